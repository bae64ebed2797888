/*
 * Checks TRtfConverter in both directions: RTF to plain text, RTF to a QTextDocument, and a
 * document back to RTF. The helpers flatten a document into text, alignments and a look for each
 * character, so two documents can be compared by what a user would see and not by how their
 * formats are stored. The malformed cases hold the two readers to the same text, so a change to
 * how one treats an odd token has to be made for the other as well.
 */
#include "support/ScopedEnv.h"
#include "uRtfConverter.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// What the rich editor of the old program wrote: a header with font and
// colour tables and a generator destination before the text.
const QString Header = QStringLiteral(
    R"({\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\fnil Tahoma;}}{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"
    R"({\*\generator Riched20;}\viewkind4\uc1\pard\f0\fs16 )");

// The effective formatting of one character, as a user would see it.
struct TCharLook {
    QChar Char;
    bool Bold;
    bool Italic;
    bool Underline;
    qreal PointSize;
    QColor Color;
    qreal Offset;
    bool operator==(const TCharLook&) const = default;
};

// GoogleTest prints values with this operator, so a failed comparison of looks shows readable
// characters and formats instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TCharLook& look) {
    return out << "'" << QString(look.Char).toStdString() << "' b" << look.Bold << " i" << look.Italic << " u"
               << look.Underline << " pt" << look.PointSize << " " << look.Color.name().toStdString()
               << " off" << look.Offset;
}

// Gives one entry for each UTF-16 unit, so an emoji takes two, and a neutral '\n' entry after each
// block, which makes a moved paragraph border show up as a difference.
QList<TCharLook> Looks(const QTextDocument& document) {
    QList<TCharLook> looks;
    const qreal defaultSize = document.defaultFont().pointSizeF();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const QColor color =
                f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
            // A character without a size of its own takes the document's default. Text with no
            // size in a document of 8 points therefore equals text set to 8 points, which is what
            // a round trip through \fs16 produces.
            const qreal size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultSize;
            for (const QChar c : fragment.text())
                looks.append({c, f.fontWeight() > QFont::Medium, f.fontItalic(), f.fontUnderline(), size,
                              color, f.baselineOffset()});
        }
        looks.append({QChar('\n'), false, false, false, 0, QColor(), 0});
    }
    return looks;
}

// The blocks' text with line breaks as "\n" (toPlainText would also turn
// no-break spaces into spaces).
QString TextOf(const QTextDocument& document) {
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text().replace(QChar::LineSeparator, '\n'));
    return blocks.join('\n');
}

// The mask drops the vertical flags, so only left, right, centred or justified is compared.
QList<Qt::Alignment> Alignments(const QTextDocument& document) {
    QList<Qt::Alignment> result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        result.append(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    return result;
}

} // namespace

TEST(RtfConverterText, ReadsTextEscapesAndSkipsWhatIsNotText) {
    struct Case {
        QString rtf;
        QString text;
    };
    // Two cases are worth tracing. The units -10179 and -8704 are 16-bit values written as signed
    // numbers: adding 65536 gives 0xD83D and 0xDE00, the surrogate pair of one emoji. After \bin3
    // the next three characters are data even though they are braces, so only the fourth "}"
    // closes the \pict group and the "b" behind it is text again.
    const std::vector<Case> cases = {
        {Header + R"(one\par two\par })", "one\ntwo"},
        {Header + R"(a\line b\tab c\par })", "a\nb\tc"},
        {Header + R"(\{x\}\\\par })", "{x}\\"},
        // \'hh in the document's code page, \u with its fallback skipped
        {Header + R"(Zak\'b3ad \u321\'a3\'f3d\'9f \u380?x\par })", QString::fromUtf8("Zakład Łódź żx")},
        // \ansicpg of the document wins over the installation's page
        {R"({\rtf1\ansi\ansicpg1251 \'e0\'e1\par})", QString::fromUtf8("аб")},
        // \uc0: no fallback follows; \uc2: two fallback characters
        {R"({\rtf1\uc0\u26085\u26412 x\par})", QString::fromUtf8("日本x")},
        {R"({\rtf1\uc2\u26085??y\par})", QString::fromUtf8("日y")},
        // a surrogate pair written as two negative units
        {R"({\rtf1\u-10179?\u-8704?\par})", QString::fromUtf8("\xF0\x9F\x98\x80")},
        // unknown destinations, \* destinations, binary data and unknown words
        {R"({\rtf1{\info{\title T}}{\*\unknowndest hidden}\foo12 a{\pict\bin3 }}}}b\par})", "ab"},
        {R"({\rtf1 a{\*\bkmkstart x}b\bin4 wxyzc\par})", "abc"},
        // a last paragraph without \par counts when it holds text
        {R"({\rtf1 one\par two})", "one\ntwo"},
        // nothing after the document's closing brace belongs to it
        {R"({\rtf1 in\par}out)", "in"},
        {R"(  {\rtf1 lead\par})", "lead"},
        {"plain text\nsecond", "plain text\nsecond"},
        {"", ""},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(TRtfConverter::RtfToPlainText(cases[i].rtf), cases[i].text) << "case " << i;
}

// White space may come before the opening brace and the rest of the document may be missing, but
// other text in front or a missing backslash means it isn't RTF.
TEST(RtfConverterText, LooksLikeRtf) {
    EXPECT_TRUE(TRtfConverter::LooksLikeRtf(R"({\rtf1 x})"));
    EXPECT_TRUE(TRtfConverter::LooksLikeRtf(" \r\n{\\rtf"));
    EXPECT_FALSE(TRtfConverter::LooksLikeRtf("{rtf1}"));
    EXPECT_FALSE(TRtfConverter::LooksLikeRtf("text {\\rtf1}"));
    EXPECT_FALSE(TRtfConverter::LooksLikeRtf(""));
}

TEST(RtfConverterText, InstallationCodePageDecodesBytesWithoutAnsicpg) {
    // The bytes are chosen so that the page matters: 0xA3 is "£" in windows-1252 but "Ł" in
    // windows-1250. The document names no page, so the one from the variable has to be used.
    ScopedEnv page("VAGOMIR_CODEPAGE", "windows-1252");
    EXPECT_EQ(TRtfConverter::RtfToPlainText(R"({\rtf1\ansi \'e9\'a3\par})"), QString::fromUtf8("é£"));
}

TEST(RtfConverterDocument, ReadsCharacterAndParagraphFormatting) {
    QTextDocument document;
    // Sizes are in half-points, so \fs16 is 8 points and \fs32 is 16. The colour table opens with
    // an empty entry, which makes \cf1 red and \cf2 blue, while \cf0 goes back to no colour. \pard
    // ends the alignment of the paragraph before it, and a closing brace restores the formatting
    // from before the group, so "z" stands on the normal baseline.
    TRtfConverter::RtfToDocument(Header + R"(\qc\b B\b0\i I\i0\ul U\ulnone\par)"
                                          R"(\pard\qr\fs32\cf1 R\cf2 G\cf0\fs16 n\par)"
                                          R"(\pard{\up6 x}{\dn6 y}z\par })",
                                 document);
    ASSERT_EQ(document.toPlainText(), "BIU\nRGn\nxyz");
    EXPECT_EQ(Alignments(document), (QList<Qt::Alignment>{Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft}));
    const QList<TCharLook> looks = Looks(document);
    const QList<TCharLook> expected = {
        {'B', true, false, false, 8, QColor(), 0},
        {'I', false, true, false, 8, QColor(), 0},
        {'U', false, false, true, 8, QColor(), 0},
        {'\n', false, false, false, 0, QColor(), 0},
        {'R', false, false, false, 16, QColor(255, 0, 0), 0},
        {'G', false, false, false, 16, QColor(0, 0, 255), 0},
        {'n', false, false, false, 8, QColor(), 0},
        {'\n', false, false, false, 0, QColor(), 0},
        // 6 half-points of an 8-point font raise or lower by 3/8 of its height
        {'x', false, false, false, 8, QColor(), 37.5},
        {'y', false, false, false, 8, QColor(), -37.5},
        {'z', false, false, false, 8, QColor(), 0},
        {'\n', false, false, false, 0, QColor(), 0},
    };
    EXPECT_EQ(looks, expected);
}

TEST(RtfConverterDocument, NonRtfLoadsAsPlainTextAndReplacesTheContent) {
    QTextDocument document;
    document.setPlainText("old");
    // Without the {\rtf start, braces and backslashes are ordinary characters and must not be
    // taken as RTF.
    TRtfConverter::RtfToDocument("a {b}\\c\nd", document);
    EXPECT_EQ(document.toPlainText(), "a {b}\\c\nd");
    TRtfConverter::RtfToDocument(R"({\rtf1 new\par})", document);
    EXPECT_EQ(document.toPlainText(), "new");
}

TEST(RtfConverterDocument, WhatTheEditorMakesRoundTrips) {
    QTextDocument original;
    original.setDefaultFont(QFont("Tahoma", 8));
    QTextCursor cursor(&original);
    // Builds a new format for each piece of text, so a piece carries only what its own lambda sets
    // and nothing from the piece before.
    auto put = [&](const QString& text, auto&& change) {
        QTextCharFormat f;
        change(f);
        cursor.insertText(text, f);
    };
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    put("plain {braces} \\ back\tslash ", [](QTextCharFormat&) {});
    put("bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    put(QString::fromUtf8(" Łódź żółć "), [](QTextCharFormat& f) { f.setFontItalic(true); });
    put(QString::fromUtf8("日本 \xF0\x9F\x98\x80"), [](QTextCharFormat& f) { f.setFontUnderline(true); });
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    put("big red", [](QTextCharFormat& f) {
        f.setFontPointSize(14);
        f.setForeground(QColor(200, 10, 20));
    });
    // QChar::LineSeparator breaks the line inside a block, so it has to come back as a line break
    // and not as a new paragraph.
    put(QString("H") + QChar::LineSeparator + "2O",
        [](QTextCharFormat& f) { f.setForeground(QColor(0, 128, 0)); });
    // Offsets are a percentage of the font height, but RTF holds whole half-points. Both values
    // here fit: 37.5% of 8 points and 25% of 12 points are each 3 points, or 6 half-points. An
    // offset that needs rounding would not compare equal after the round trip.
    put("up", [](QTextCharFormat& f) { f.setBaselineOffset(37.5); });
    put("down", [](QTextCharFormat& f) {
        f.setFontPointSize(12);
        f.setBaselineOffset(-25);
    });
    // The first call makes a block that stays empty and the second the block for the last text, so
    // the round trip has to keep an empty paragraph. The default format also ends the right
    // alignment.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertBlock(QTextBlockFormat());
    put(QString::fromUtf8("last\u00A0one"), [](QTextCharFormat&) {});

    const QString rtf = TRtfConverter::DocumentToRtf(original);
    QTextDocument copy;
    // The copy needs the same default font as the original, since Looks falls back on it for text
    // without a size.
    copy.setDefaultFont(QFont("Tahoma", 8));
    TRtfConverter::RtfToDocument(rtf, copy);

    EXPECT_EQ(copy.toPlainText(), original.toPlainText()) << rtf.toStdString();
    EXPECT_EQ(Alignments(copy), Alignments(original));
    // This also catches a lost no-break space, which toPlainText turns into a plain space on both
    // sides.
    EXPECT_EQ(Looks(copy), Looks(original)) << rtf.toStdString();
    // Written again, the document gives the same text.
    EXPECT_EQ(TRtfConverter::DocumentToRtf(copy), rtf);
}

TEST(RtfConverterDocument, WrittenRtfIsWhatOtherReadersExpect) {
    QTextDocument document;
    document.setDefaultFont(QFont("Tahoma", 8));
    QTextCursor cursor(&document);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QString::fromUtf8("ł{"));
    cursor.insertText(QString::fromUtf8("日"), red);
    const QString rtf = TRtfConverter::DocumentToRtf(document);
    EXPECT_TRUE(rtf.startsWith(R"({\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\fnil Tahoma;}})"))
        << rtf.toStdString();
    // The entry before the first semicolon is empty and stands for the default colour, so the
    // first real colour has number 1 and the red text is written with \cf1.
    EXPECT_TRUE(rtf.contains(R"({\colortbl ;\red255\green0\blue0;})")) << rtf.toStdString();
    // ł is in the code page, 日 only as a Unicode escape with a fallback
    EXPECT_TRUE(rtf.contains(R"(\fs16 \'b3\{\cf1 \u26085?\par)")) << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith("}"));
    EXPECT_TRUE(rtf.isSimpleText()) << "RTF is 7-bit text";
}

TEST(RtfConverterDocument, EmptyDocumentRoundTripsAsEmpty) {
    QTextDocument empty;
    const QString rtf = TRtfConverter::DocumentToRtf(empty);
    EXPECT_EQ(TRtfConverter::RtfToPlainText(rtf), "");
    QTextDocument copy;
    copy.setPlainText("x");
    TRtfConverter::RtfToDocument(rtf, copy);
    EXPECT_TRUE(copy.isEmpty());
    // An empty QTextDocument still has one block, so a closing \par in the RTF must not add a
    // second.
    EXPECT_EQ(copy.blockCount(), 1);
}

// Damaged or hostile values must give some text, never a crash or a hang.
TEST(RtfConverterMalformed, NeverCrashesOrHangs) {
    struct Case {
        QString rtf;
        QString text;
    };
    const std::vector<Case> cases = {
        {R"({\rtf1 open{{{ text)", "open text"},
        {R"({\rtf1 a}}}} b)", "a"},
        {R"({\rtf1 cut\'4)", "cut4"},
        {R"({\rtf1 cut\')", "cut"},
        {R"({\rtf1 bad\'zzhex\par})", "badzzhex"},
        {R"({\rtf1 end\)", "end"},
        {R"({\rtf1 \u)", ""},
        {R"({\rtf1 \u99999999999999999999999?x})", QString(QChar(0xFFFF)) + "x"},
        {R"({\rtf1 \u-99999999999999999999999?x\u0?\u10?y})", "x\ny"},
        {R"({\rtf1 \fs99999999999999 \up-5 \dn99999999999 \cf99999999 \uc99999999 \u65 abcdefghijklmnopqrstuvwxyz})",
         "Aqrstuvwxyz"},
        {R"({\rtf1 \bin99999999999 everything after is binary})", ""},
        {R"({\rtf1 \bin-5 x})", "x"},
        {R"({\rtf1 {\colortbl ;\red999\green-4\blue;;}\cf1 c\cf2 d})", "cd"},
        {R"({\rtf1 \u8233?split\u-1072?x})", "\nsplit" + QString(QChar(0xFBD0)) + "x"},
        {R"({\rtf1 \)" + QString(200, 'z') + R"(abcdef12 tail})", "tail"},
        {R"({\rtf1 a)" + QString(100000, '{') + "b", "ab"},
        {R"({\rtf1 deep)" + QString(100000, '{') + "x" + QString(100000, '}') + "y}", "deepxy"},
    };
    // The cases with 100000 braces also guard the way groups are nested: a reader that calls
    // itself for each group could run out of stack here.
    for (size_t i = 0; i < cases.size(); ++i) {
        QTextDocument document;
        TRtfConverter::RtfToDocument(cases[i].rtf, document);
        const QString text = TRtfConverter::RtfToPlainText(cases[i].rtf);
        EXPECT_EQ(text, cases[i].text) << "case " << i;
        // The document holds the same text the plain reading gives.
        EXPECT_EQ(TextOf(document), text) << "case " << i;
    }
}

TEST(RtfConverterMalformed, RandomTokenSoup) {
    // A fixed seed keeps failures reproducible; the tokens are the ones the
    // reader treats specially, glued in random order.
    const QStringList tokens = {"{",           "}",
                                "\\",          "\\'",
                                "\\'a",        "\\'e9",
                                "\\u",         "\\u-",
                                "\\u321",      "\\uc3",
                                "\\uc0",       "\\bin",
                                "\\bin2 ",     "\\*",
                                "\\par",       "\\line",
                                "\\b",         "\\b0",
                                "\\fs",        "\\fs-",
                                "\\up",        "\\dn12",
                                "\\cf3",       "\\qc",
                                "\\pard",      "\\plain",
                                " ",           "x",
                                ";",           "\\red9",
                                "{\\colortbl", "{\\fonttbl",
                                "\\rtf1",      "99999999999",
                                "\r\n",        QString(QChar(0xFDD0)),
                                "\\~",         "\\ansicpg1251"};
    QRandomGenerator random(20240611);
    for (int round = 0; round < 1500; ++round) {
        // The closing brace is never added and the tokens include loose braces, so groups are
        // often left open or closed too early. With no space after \rtf1, a first token of digits
        // becomes part of that control word.
        QString rtf = QStringLiteral("{\\rtf1");
        // The upper bound is exclusive, so a round glues 1 to 59 tokens.
        const int count = random.bounded(1, 60);
        for (int k = 0; k < count; ++k)
            rtf += tokens.at(random.bounded(tokens.size()));
        QTextDocument document;
        TRtfConverter::RtfToDocument(rtf, document);
        const QString text = TRtfConverter::RtfToPlainText(rtf);
        ASSERT_EQ(TextOf(document), text) << rtf.toStdString();
        // What was read is written and read again to the same text.
        ASSERT_EQ(TRtfConverter::RtfToPlainText(TRtfConverter::DocumentToRtf(document)), text)
            << rtf.toStdString();
    }
}

TEST(RtfConverterText, EscapeTextForOtherWritersOfRtf) {
    struct Case {
        const char* text;
        const char* codePage;
        const char* escaped;
    };
    const Case cases[] = {
        {"a{b}\\c", "windows-1250", "a\\{b\\}\\\\c"},
        {"ż", "windows-1250", "\\'bf"},
        {"ż", "windows-1252", "\\u380?"},
        {"a\tb", "windows-1250", "a\\tab b"},
        {"😀", "windows-1250", "\\u-10179?\\u-8704?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRtfConverter::EscapeText(QString::fromUtf8(c.text), QString::fromLatin1(c.codePage))
                      .toStdString(),
                  std::string(c.escaped))
            << c.text;
}
