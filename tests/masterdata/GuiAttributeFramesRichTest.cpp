/*
 * Tests the rich-text attribute frame in its two modes: long text, which stores plain text only,
 * and formatted text, which stores RTF together with its plain text. RichFixture fills a value,
 * lets the factory bind a frame to it and records the keys passed to the host. The tests then
 * type, click the format buttons or insert text, and read the outcome back from the value, from
 * the editor, or from a second frame loaded with what the first one wrote.
 */
#include "cItemElementType.h"
#include "cItemWeightingAttribTypeValue.h"
#include "frameAttributeFactory.h"
#include "frameAttributeRichEdit.h"
#include "uAttributeDataType.h"
#include "uRtfConverter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace DT = TAttributeDataType;

namespace {

// A value and its rich-text frame, long text (18) or formatted text (24).
struct RichFixture {
    // Both texts must be in the value before the factory call, because the frame shows them when
    // it is built.
    explicit RichFixture(bool formatted, const QVariant& plain = QVariant(),
                         const QVariant& rtf = QVariant()) {
        value.SetName("Remarks");
        value.SetIdDataType(formatted ? DT::FormattedText : DT::LongText);
        value.SetIdAttributeType(701);
        value.SetAttrValue(plain);
        value.SetAttrValueRTF(rtf);
        // Not 0, so that a reset to 0 can be seen.
        value.SetId(9);
        // Cleared after the setters, so a modified flag seen later comes from the frame or from an
        // edit.
        value.SetIsModified(false);
        // The factory returns the base type; the cast holds because both data types chosen above
        // give the rich-text frame.
        frame.reset(static_cast<TFormAttributeRichEdit*>(
            CreateAttributeFrame(value.IdDataType(), nullptr, 1, &value)));
        // The handler keeps a pointer to this fixture, so a fixture must stay where it was built.
        frame->OnEditorKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers) { hostKeys.append(key); };
    }
    QTextEdit* Editor() const { return frame->richEdit; }
    QString Rtf() const { return value.AttrValueRTF().toString(); }

    // Declared before the frame and therefore destroyed after it: the frame works on a plain
    // pointer to this value.
    TElemAttribTypeValue value;
    std::unique_ptr<TFormAttributeRichEdit> frame;
    QList<int> hostKeys;
};

} // namespace

TEST(GuiAttributeRichFrame, LongTextIsPlainAndEnterIsANewLine) {
    RichFixture f(false, "first");
    EXPECT_FALSE(f.frame->IsFormatted);
    // The frame is never shown here, so isVisible would be false for each button; isVisibleTo asks
    // whether the button would appear along with the frame.
    EXPECT_FALSE(f.frame->btnUpCase->isVisibleTo(f.frame.get()));
    EXPECT_EQ(f.Editor()->toPlainText(), "first");
    EXPECT_FALSE(f.value.IsModified());

    // The cursor stands at the start after loading, and typing there would put the new line in
    // front of "first".
    f.Editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.Editor(), Qt::Key_Return);
    QTest::keyClicks(f.Editor(), "second");
    EXPECT_EQ(f.value.AttrValue().toString(), "first\nsecond");
    EXPECT_TRUE(f.value.AttrValueRTF().isNull());
    // Enter is used up by the editor here, while the single-line frames hand it to the host.
    EXPECT_TRUE(f.hostKeys.isEmpty());
}

TEST(GuiAttributeRichFrame, FormattedTextStoresRtfAndItsPlainText) {
    const QString stored =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 plain \\b bold\\b0\\par}");
    RichFixture f(true, "plain bold", stored);
    EXPECT_TRUE(f.frame->btnUpCase->isVisibleTo(f.frame.get()));
    EXPECT_EQ(f.Editor()->toPlainText(), "plain bold");
    EXPECT_FALSE(f.value.IsModified());
    // The stored formatting is shown.
    QTextCursor bold(f.Editor()->document());
    // A cursor reports the format of the character before it. Position 8 lies behind the "o" of
    // "bold", as "plain " takes positions 0 to 5.
    bold.setPosition(8);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);

    f.Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.Editor(), " more");
    EXPECT_TRUE(TRtfConverter::LooksLikeRtf(f.Rtf())) << f.Rtf().toStdString();
    // The RTF and the plain text are written by the same edit, so both have to give the same
    // words.
    EXPECT_EQ(TRtfConverter::RtfToPlainText(f.Rtf()), "plain bold more");
    EXPECT_EQ(f.value.AttrValue().toString(), "plain bold more");
    EXPECT_TRUE(f.value.IsModified());

    // What was written reads back into a new frame the same.
    RichFixture again(true, f.value.AttrValue(), f.value.AttrValueRTF());
    EXPECT_EQ(again.Editor()->toPlainText(), "plain bold more");
    QTextCursor boldAgain(again.Editor()->document());
    boldAgain.setPosition(8);
    EXPECT_EQ(boldAgain.charFormat().fontWeight(), QFont::Bold);
}

TEST(GuiAttributeRichFrame, RaisedAndLoweredButtonsExcludeEachOther) {
    RichFixture f(true);
    QTest::keyClicks(f.Editor(), "m2");
    QTextCursor cursor = f.Editor()->textCursor();
    // Selects just the "2" of "m2", leaving the "m" as an unchanged neighbour to compare with.
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    f.Editor()->setTextCursor(cursor);

    f.frame->btnDownCase->click();
    EXPECT_TRUE(f.Rtf().contains("\\dn6")) << f.Rtf().toStdString();
    // Clicked while the lowered button is still down: the raised one has to release it and replace
    // its offset, not add a second.
    f.frame->btnUpCase->click();
    EXPECT_FALSE(f.frame->btnDownCase->isChecked());
    EXPECT_TRUE(f.frame->btnUpCase->isChecked());
    EXPECT_TRUE(f.Rtf().contains("\\up6")) << f.Rtf().toStdString();
    EXPECT_FALSE(f.Rtf().contains("\\dn6"));
    // The raised character keeps its size.
    QTextCursor check(f.Editor()->document());
    check.setPosition(2);
    // At the start of a block a cursor reports the character after it, here the plain "m".
    EXPECT_EQ(check.charFormat().fontPointSize(),
              QTextCursor(f.Editor()->document()).charFormat().fontPointSize());

    f.frame->btnUpCase->click(); // released: back on the line
    EXPECT_FALSE(f.Rtf().contains("\\up6")) << f.Rtf().toStdString();
    EXPECT_EQ(f.value.AttrValue().toString(), "m2");
}

TEST(GuiAttributeRichFrame, ParagraphAlignment) {
    RichFixture f(true);
    QTest::keyClicks(f.Editor(), "title");
    f.frame->btnJustCenter->click();
    // The mask drops the vertical bits, which would otherwise spoil the comparison.
    EXPECT_EQ(f.Editor()->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_TRUE(f.Rtf().contains("\\qc")) << f.Rtf().toStdString();
    f.frame->SetParagraphAlignment(1);
    EXPECT_TRUE(f.Rtf().contains("\\qr")) << f.Rtf().toStdString();
    f.frame->btnJustLeft->click();
    // Left alignment shows in the RTF as the absence of the other two marks.
    EXPECT_FALSE(f.Rtf().contains("\\qc"));
    EXPECT_FALSE(f.Rtf().contains("\\qr"));
}

TEST(GuiAttributeRichFrame, AtMostFiveHundredCharactersOfTextAndALongerPasteIsRefusedWhole) {
    // Exactly 500 characters; the "b" marks the last place that still fits.
    const QString kept = QString(499, QLatin1Char('a')) + "b";
    for (const bool formatted : {false, true}) {
        SCOPED_TRACE(formatted);
        RichFixture f(formatted);
        QStringList refusals;
        f.value.OnBindError = [&refusals](const QString&, const QString& message) { refusals << message; };
        QTest::keyClicks(f.Editor(), QString(499, QLatin1Char('a')));
        // The "b" becomes character 500 and is taken; the "c" would be number 501 and causes the
        // single refusal.
        QTest::keyClicks(f.Editor(), "bc");
        EXPECT_EQ(f.value.AttrValue().toString(), kept);
        EXPECT_EQ(f.Editor()->toPlainText(), kept) << "typing stops at the limit";
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_TRUE(refusals.last().contains("Remarks")) << refusals.last().toStdString();
        EXPECT_TRUE(refusals.last().contains("500")) << refusals.last().toStdString();

        // A paste over the limit is refused whole, never cut: the text stays.
        f.Editor()->selectAll();
        // Replaces the whole selection, so the result would be 600 characters, not 1100. The
        // refusal has to bring the selected text back as well.
        f.Editor()->insertPlainText(QString(600, QLatin1Char('z')));
        EXPECT_EQ(f.Editor()->toPlainText(), kept);
        EXPECT_EQ(f.value.AttrValue().toString(), kept);
        if (formatted)
            EXPECT_EQ(TRtfConverter::RtfToPlainText(f.Rtf()), kept);
        f.Editor()->moveCursor(QTextCursor::End);
        // The message names the length the text would have had: 500 + 3 = 503. It is the third
        // refusal, after the typed "c" and the 600 characters.
        f.Editor()->insertPlainText(QStringLiteral("xyz"));
        EXPECT_EQ(f.Editor()->toPlainText(), kept);
        EXPECT_EQ(refusals.size(), 3);
        EXPECT_TRUE(refusals.last().contains("503")) << refusals.last().toStdString();

        // Shortening is always taken.
        QTest::keyClick(f.Editor(), Qt::Key_Backspace);
        EXPECT_EQ(f.value.AttrValue().toString(), QString(499, QLatin1Char('a')));
    }
}

TEST(GuiAttributeRichFrame, ResetClearsBothTextsOrKeepsTheConstantOne) {
    RichFixture element(true, "text", "{\\rtf1 text}");
    element.frame->ResetValue(true);
    EXPECT_EQ(element.value.Id(), 0);
    EXPECT_EQ(element.value.AttrValue().toString(), "");
    EXPECT_EQ(element.value.AttrValueRTF().toString(), "");
    EXPECT_TRUE(element.Editor()->toPlainText().isEmpty());
    EXPECT_FALSE(element.value.IsModified());

    TWeightingAttribTypeValue constant;
    constant.SetIdDataType(DT::LongText);
    constant.SetIsConstant(true);
    constant.SetAttrValue("kept");
    std::unique_ptr<TFormAncestorForAttribute> frame(
        CreateAttributeFrame(DT::LongText, nullptr, 1, &constant));
    // Asked to clear, but a constant value keeps its text and is marked modified, so that it is
    // saved again.
    frame->ResetValue(true);
    EXPECT_EQ(constant.AttrValue().toString(), "kept");
    EXPECT_TRUE(constant.IsModified());
    // With no text left there is nothing to save again, so the same value ends unmodified.
    constant.SetAttrValue("");
    frame->ResetValue(false);
    EXPECT_FALSE(constant.IsModified());
}
