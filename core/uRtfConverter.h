#pragma once

#include <QString>

class QTextDocument;

// Formatted-text attribute values are stored as RTF, which other readers of
// the database expect. Qt reads and writes no RTF, so this is a small reader
// and writer of the subset the rich-text editor produces: plain text, bold,
// italic, underline, font size, colour, raised/lowered characters (\up, \dn)
// and paragraphs aligned left, centred, right or justified.
//
// The reader skips every control word and destination it does not know, and
// survives any input: unbalanced braces, cut escapes, huge numbers and deep
// nesting give some text, never a crash or a hang. \'hh bytes are decoded in
// the document's \ansicpg when known, else in the installation's code page;
// the writer uses the installation's code page and \uN for characters it
// cannot hold.
struct TRtfConverter {
    // Replaces the document's content. Text that is not RTF (LooksLikeRtf
    // false) is loaded as plain text, as a rich editor would.
    static void RtfToDocument(const QString& rtf, QTextDocument& document);
    // The document as RTF; sizes without an explicit value are written with
    // the document's default font size so other readers show the same.
    static QString DocumentToRtf(const QTextDocument& document);
    // The text of an RTF document: paragraphs and line breaks as "\n", no
    // trailing newline for the last paragraph. Text that is not RTF comes
    // back unchanged.
    static QString RtfToPlainText(const QString& rtf);
    // Plain text as it stands in an RTF body: control characters escaped,
    // characters of the code page as its bytes (\'hh), any other as \uN?.
    // Other writers of RTF (the report exports) escape through this.
    static QString EscapeText(const QString& text, const QString& codePage);
    // True when text starts (after white space) with an RTF group "{\rtf".
    static bool LooksLikeRtf(const QString& text);
};
