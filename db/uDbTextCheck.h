#pragma once

#include <QCoreApplication>
#include <QString>

// Whether a text fits the character set of the database's text columns.
//
// The attachment speaks UTF8 and the server transliterates into the
// database's own character set; a character that set lacks makes the whole
// statement fail ("Cannot transliterate between character sets"). Editors
// and searches ask here first, so the operator learns which field holds
// which character instead of losing the save to a raw database error.
class TDbTextCheck {
    Q_DECLARE_TR_FUNCTIONS(TDbTextCheck)
public:
    TDbTextCheck() = delete;

    // The distinct characters of text that a database of the Firebird
    // character set fbCharSet cannot store, in order of first appearance;
    // empty when all fit. A lone surrogate (text that is not valid UTF-16)
    // fits no set: it would reach the database as "?". Otherwise sets that
    // take any text (UTF8, NONE, OCTETS) and names this program does not
    // know check nothing: the database decides.
    static QString UnstorableChars(const QString& text, const QString& fbCharSet);
    // The same against the set the open database reported at connection.
    static QString UnstorableChars(const QString& text);

    // The message naming the field and its characters; empty when the text
    // fits the open database.
    static QString Check(const QString& fieldCaption, const QString& text);
    static QString Message(const QString& fieldCaption, const QString& chars);

    // Why text, exactly as it would be written, cannot be stored in a field
    // of maxLength characters (0: no limit) of a database of fbCharSet: its
    // characters first, then its length. Empty when it can be stored.
    static QString Refusal(const QString& fieldCaption, const QString& text, int maxLength,
                           const QString& fbCharSet);
    // The same against the open database.
    static QString Refusal(const QString& fieldCaption, const QString& text, int maxLength);
    static QString TooLongMessage(const QString& fieldCaption, qsizetype length, int maxLength);
    // Characters as the database counts them: a pair of surrogates is one.
    static qsizetype Length(const QString& text);

    // text with each character a database of fbCharSet cannot store written
    // as its code (U+041F): for a log, which must keep what it reports.
    static QString Storable(const QString& text, const QString& fbCharSet);

    // The character set of the open database, empty without a connection.
    static QString DatabaseCharSet();
};
