/*
 * Tests the single-line attribute frames, the check box frame and the factory that builds them,
 * without a database. The helpers make an unmodified value with a known id and bind a frame to it;
 * a test then types, clicks or calls the frame and reads the value back. Further tests follow keys
 * to the host's handler, the effect of a reset on each kind of value, and the focus and layout of
 * frames inside a scroll area. A frame holds only a pointer to its value, so a value is declared
 * ahead of its frame and outlives it.
 */
#include "cItemElementType.h"
#include "cItemWeightingAttribTypeValue.h"
#include "frameAttributeCheckBox.h"
#include "frameAttributeDateEdit.h"
#include "frameAttributeFactory.h"
#include "frameAttributeSpinEdit.h"
#include "frameAttributeTextEdit.h"
#include "frameAttributeTimeEdit.h"
#include "support/WaitUntil.h"
#include "uAttributeDataType.h"
#include "uResultRec.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace DT = TAttributeDataType;

namespace {

// Builds an element value as if loaded from storage: it has an id other than 0 and is unmodified.
// The flag is cleared last, after the setters, so that a test sees only changes made through the
// frame.
std::unique_ptr<TElemAttribTypeValue> ElementValue(qint32 dataType, const QVariant& value,
                                                   qint32 idAttributeType = 501) {
    auto item = std::make_unique<TElemAttribTypeValue>();
    item->SetName(QStringLiteral("Attribute %1").arg(dataType));
    item->SetIdDataType(dataType);
    item->SetIdAttributeType(idAttributeType);
    item->SetAttrValue(value);
    item->SetId(77);
    item->SetIsModified(false);
    return item;
}

// Counterpart of ElementValue for weighings. The isConstant argument decides whether a later reset
// may clear the value; the id 88 differs from 0 so that the reset of the id shows.
std::unique_ptr<TWeightingAttribTypeValue> WeighingValue(qint32 dataType, const QVariant& value,
                                                         bool isConstant, qint32 idAttributeType = 601) {
    auto item = std::make_unique<TWeightingAttribTypeValue>();
    item->SetName(QStringLiteral("Weighing attribute %1").arg(dataType));
    item->SetIdDataType(dataType);
    item->SetIdAttributeType(idAttributeType);
    item->SetIdWeightingType(7);
    item->SetIsConstant(isConstant);
    item->SetAttrValue(value);
    item->SetId(88);
    item->SetIsModified(false);
    return item;
}

// Builds a frame through the factory at component size 1. Without an owner the returned pointer
// alone keeps the frame alive; for a data type that has no frame it is null.
std::unique_ptr<TFormAncestorForAttribute> Frame(qint32 dataType, TAttributeType* value,
                                                 QWidget* owner = nullptr) {
    return std::unique_ptr<TFormAncestorForAttribute>(CreateAttributeFrame(dataType, owner, 1, value));
}

// Records what the host's key handler receives.
struct HostKeys {
    QList<int> keys;
    QList<QWidget*> senders;
    // The default matches none of the keys sent here, so a host takes nothing unless a test asks
    // for it.
    int consume = -1; // a key the host takes for itself
    void Attach(TFormAncestorForAttribute& frame) {
        // The handler keeps a pointer to this recorder, so the recorder must live as long as keys
        // may arrive. The key comes by reference and is recorded before it may be set to 0; a key
        // the host takes therefore still appears in the list.
        frame.OnEditorKeyDown = [this](QWidget* sender, int& key, Qt::KeyboardModifiers) {
            keys.append(key);
            senders.append(sender);
            if (key == consume)
                key = 0;
        };
    }
};

} // namespace

TEST(GuiAttributeFrames, FactoryGivesTheFrameOfEachDataType) {
    struct Case {
        qint32 dataType;
        const char* frameClass; // nullptr: no frame
    };
    const Case cases[] = {
        {DT::Integer, "TFormAttributeSpinEdit"},
        {DT::Number2, "TFormAttributeSpinEdit"},
        {DT::Number4, "TFormAttributeSpinEdit"},
        {DT::Number1, "TFormAttributeSpinEdit"},
        {DT::Date, "TFormAttributeDateEdit"},
        {DT::DateTime, "TFormAttributeDateEdit"},
        {DT::Time, "TFormAttributeTimeEdit"},
        {DT::ShortText, "TFormAttributeTextEdit"},
        {DT::YesNo, "TFormAttributeCheckBox"},
        {DT::Files, nullptr},
        {DT::Pictures, nullptr},
        {0, nullptr},
        {99, nullptr},
    };
    for (const Case& c : cases) {
        auto value = ElementValue(c.dataType, QVariant());
        auto frame = Frame(c.dataType, value.get());
        if (!c.frameClass) {
            EXPECT_EQ(frame, nullptr) << c.dataType;
            continue;
        }
        ASSERT_NE(frame, nullptr) << c.dataType;
        // The name comes from the object's own meta-object, so a related class returned through
        // the base pointer would not pass.
        EXPECT_STREQ(frame->metaObject()->className(), c.frameClass) << c.dataType;
        EXPECT_EQ(frame->BoundValue, value.get());
        EXPECT_EQ(frame->GetAttributeTypeId(), 501);
    }

    // A frame kind built elsewhere joins by registering; unregistering removes it again.
    const qint32 elsewhere = 1234;
    // Registrations live outside the test, so the id must be free at the start and is given back
    // at the end.
    ASSERT_FALSE(TAttributeFrameFactory::IsRegistered(elsewhere));
    TAttributeFrameFactory::Register(
        elsewhere, [](const TAttributeFrameArgs& a) -> TFormAncestorForAttribute* {
            return new TFormAttributeTextEdit(a.Owner, a.ComponentSize, a.ScaleId, a.Value);
        });
    auto value = ElementValue(DT::ShortText, "x");
    QWidget owner;
    // The frame becomes a child of the owner, which deletes it; that is why a plain pointer is
    // enough. The last argument, 5, travels through the factory arguments to the frame's ScaleId.
    TFormAncestorForAttribute* frame = CreateAttributeFrame(elsewhere, &owner, 1, value.get(), 5);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parentWidget(), &owner);
    EXPECT_EQ(static_cast<TFormAttributeTextEdit*>(frame)->ScaleId, 5);
    // Registering an empty creator is how an entry is removed.
    TAttributeFrameFactory::Register(elsewhere, nullptr);
    EXPECT_FALSE(TAttributeFrameFactory::IsRegistered(elsewhere));
}

TEST(GuiAttributeFrames, BindingShowsTheValueAndLeavesItUnmodified) {
    struct Case {
        qint32 dataType;
        QVariant value;
        // Matched as a part of the editor's text. The date row looks for the year alone and so
        // does not depend on the order of day and month.
        QString shown;
    };
    const Case cases[] = {
        {DT::ShortText, QStringLiteral("Gravel 0-16"), QStringLiteral("Gravel 0-16")},
        {DT::Integer, 42, QStringLiteral("42")},
        {DT::Number2, 12.5, QStringLiteral("12.5")},
        {DT::Number4, 0.1234, QStringLiteral("0.1234")},
        {DT::Number1, 7.0, QStringLiteral("7")},
        {DT::Date, QDate(2026, 3, 4), QStringLiteral("2026")},
        {DT::Time, QTime(13, 14, 15), QStringLiteral("13:14:15")},
    };
    for (const Case& c : cases) {
        auto value = ElementValue(c.dataType, c.value);
        // Raised on purpose: the check below would pass without any work if the flag were already
        // down.
        value->SetIsModified(true);
        auto frame = Frame(c.dataType, value.get());
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(value->IsModified()) << c.dataType;
        // Showing a value may round or format it, but nothing of that may be written back.
        EXPECT_TRUE(TElemAttribTypeValue::SameValue(value->AttrValue(), c.value)) << c.dataType;
        const auto* caption = frame->findChild<QLabel*>("lblAttrName");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), value->Name());
        const auto* line = frame->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->text().contains(c.shown)) << c.dataType << " shows " << line->text().toStdString();
    }

    // Yes/no stands apart from the table because its frame carries the name on the check box
    // itself and has no line edit to read.
    auto yes = ElementValue(DT::YesNo, true);
    auto box = Frame(DT::YesNo, yes.get());
    auto* checkBox = box->findChild<QCheckBox*>();
    EXPECT_TRUE(checkBox->isChecked());
    EXPECT_EQ(checkBox->text(), yes->Name());
}

TEST(GuiAttributeFrames, EditsWriteTypedValues) {
    auto text = ElementValue(DT::ShortText, QVariant());
    auto textFrame = Frame(DT::ShortText, text.get());
    QTest::keyClicks(textFrame->findChild<QLineEdit*>(), "AB 123");
    EXPECT_EQ(text->AttrValue(), QVariant("AB 123"));
    EXPECT_TRUE(text->IsModified());

    auto integer = ElementValue(DT::Integer, 0);
    auto intFrame = Frame(DT::Integer, integer.get());
    auto* spin = intFrame->findChild<QSpinBox*>();
    // Without the selection the typed characters would join the 0 already shown instead of
    // replacing it.
    spin->selectAll();
    QTest::keyClicks(spin, "-250");
    // The stored type is checked as well, because toInt would also accept the text "-250".
    EXPECT_EQ(integer->AttrValue().typeId(), QMetaType::Int);
    EXPECT_EQ(integer->AttrValue().toInt(), -250);

    auto real = ElementValue(DT::Number4, 0.0);
    auto realFrame = Frame(DT::Number4, real.get());
    auto* realSpin = realFrame->findChild<QDoubleSpinBox*>();
    realSpin->selectAll();
    QTest::keyClicks(realSpin, "1234567.8912");
    // All four decimals have to survive next to a seven-digit whole part.
    EXPECT_DOUBLE_EQ(real->AttrValue().toDouble(), 1234567.8912);

    auto yes = ElementValue(DT::YesNo, false);
    auto boxFrame = Frame(DT::YesNo, yes.get());
    QTest::mouseClick(boxFrame->findChild<QCheckBox*>(), Qt::LeftButton);
    EXPECT_EQ(yes->AttrValue(), QVariant(true));

    auto time = ElementValue(DT::Time, QTime(8, 0));
    auto timeFrame = Frame(DT::Time, time.get());
    // Set from code rather than typed: a change of the editor's time is enough to write the value,
    // seconds included.
    timeFrame->findChild<QTimeEdit*>()->setTime(QTime(17, 45, 30));
    EXPECT_EQ(time->AttrValue().toTime(), QTime(17, 45, 30));
}

TEST(GuiAttributeFrames, NumberFramesShowOnlyTheDecimalsAValueNeeds) {
    struct Case {
        int digits;
        int decimals;
        double value;
        // Trailing zeros are dropped and halves round away from zero: 2.25 with one decimal reads
        // "2.3", 2.125 with two reads "2.13", and 3.0 with four reads just "3".
        QString text;
    };
    // Digits other than 1 and 4 mean two decimals ("0.##").
    const Case cases[] = {{1, 1, 2.25, "2.3"}, {2, 2, 2.5, "2.5"},   {3, 2, 2.125, "2.13"},
                          {4, 4, 3.0, "3"},    {0, 2, 10.1, "10.1"}, {2, 2, -0.5, "-0.5"}};
    for (const Case& c : cases) {
        auto value = ElementValue(DT::Number2, c.value);
        // The number of decimals comes from the digits argument, not from the value's data type,
        // which is the same in each row. Digits 3 and 0 both end with two decimals.
        std::unique_ptr<TFormAttributeSpinEdit> frame(
            TFormAttributeSpinEdit::CreateFloat(nullptr, 1, c.digits, value.get()));
        auto* spin = qobject_cast<QDoubleSpinBox*>(frame->spinEdit);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->decimals(), c.decimals) << c.digits;
        EXPECT_EQ(spin->text(), c.text) << c.digits;
    }
}

TEST(GuiAttributeFrames, TextFrameTakesAtMostOneHundredCharacters) {
    auto value = ElementValue(DT::ShortText, QVariant());
    auto frame = Frame(DT::ShortText, value.get());
    // Types 101 characters; the last one is dropped.
    QTest::keyClicks(frame->findChild<QLineEdit*>(), QString(101, QLatin1Char('k')));
    EXPECT_EQ(value->AttrValue().toString(), QString(100, QLatin1Char('k')));
}

TEST(GuiAttributeFrames, EmptiedDateIsNullNotTheDayZero) {
    for (const qint32 dataType : {DT::Date, DT::DateTime}) {
        auto value = ElementValue(dataType, QDateTime(QDate(2026, 5, 6), QTime(7, 8)));
        auto frame = Frame(dataType, value.get());
        auto* edit = frame->findChild<TEmptyableDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        // A date must be there first, or emptying it would change nothing.
        ASSERT_FALSE(edit->IsEmpty());

        // Select everything, then Delete: the user empties the date.
        edit->findChild<QLineEdit*>()->selectAll();
        // The selection is made in the inner line edit, but the key goes to the date editor, which
        // is the one that has to treat Delete on a full selection as emptying.
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_TRUE(edit->IsEmpty()) << dataType;
        // Reporting empty is not enough: no leftover separators or day zero may stay on the
        // screen.
        EXPECT_TRUE(edit->text().trimmed().isEmpty()) << dataType;
        EXPECT_TRUE(value->AttrValue().isNull())
            << dataType << ": " << value->AttrValue().toString().toStdString();
        EXPECT_TRUE(value->IsModified());

        // A new date again, then Null pushed back from the value shows blank.
        QTest::keyClick(edit, Qt::Key_Up);
        // Stepping up from the empty state starts at today instead of at the earliest date of the
        // range.
        EXPECT_EQ(value->AttrValue().toDate(), QDate::currentDate()) << dataType;
        value->SetAttrValue(NullVariant());
        // Pushes the value set from code into the editor, and Null must appear there as blank,
        // just as after Delete.
        frame->ShowValue();
        EXPECT_TRUE(edit->IsEmpty());
    }
}

TEST(GuiAttributeFrames, ResetFollowsTheClearTableOfEachFrameKind) {
    // Picks the helper that builds the value, and for weighings the constant flag.
    enum Owner { Element, Weighing, ConstantWeighing };
    struct Case {
        const char* name;
        qint32 dataType;
        Owner owner;
        QVariant value;
        bool clear;
        QVariant expected; // the value afterwards
        // True where the value was kept and counts as content. A number that was cleared to 0 ends
        // unmodified, while a 0 that was kept ends modified, so the result alone does not decide
        // it.
        bool modified;
    };
    const QVariant null = NullVariant();
    const Case cases[] = {
        // A constant weighing value is the station's remembered value: never cleared,
        // saved again with the next weighing when it holds something.
        {"constant text kept", DT::ShortText, ConstantWeighing, "ABC", true, "ABC", true},
        {"constant empty text", DT::ShortText, ConstantWeighing, "", true, "", false},
        {"constant null text", DT::ShortText, ConstantWeighing, null, true, null, false},
        {"weighing text cleared", DT::ShortText, Weighing, "ABC", true, "", false},
        {"element text cleared", DT::ShortText, Element, "ABC", true, "", false},
        {"text kept", DT::ShortText, Weighing, "ABC", false, "ABC", true},
        // Numbers and yes/no always count as content, 0 and false too.
        {"number 0 kept", DT::Integer, Weighing, 0, false, 0, true},
        {"number cleared", DT::Number2, Weighing, 2.5, true, 0, false},
        {"no kept", DT::YesNo, Weighing, false, false, false, true},
        {"yes cleared", DT::YesNo, Element, true, true, false, false},
        {"constant yes kept", DT::YesNo, ConstantWeighing, true, true, true, true},
        // Dates and times clear to Null; Null and the day 0 are no content.
        {"date cleared", DT::Date, Weighing, QDate(2026, 1, 2), true, null, false},
        {"date kept", DT::Date, Weighing, QDate(2026, 1, 2), false, QDate(2026, 1, 2), true},
        {"no date kept", DT::DateTime, ConstantWeighing, null, true, null, false},
        {"time cleared", DT::Time, Element, QTime(6, 30), true, null, false},
        {"midnight is a time", DT::Time, Weighing, QTime(0, 0), false, QTime(0, 0), true},
    };
    for (const Case& c : cases) {
        // Owns either kind of value through their common base, while the plain pointer below has
        // the type the factory wants. Declared before the frame, so the frame is destroyed first.
        std::unique_ptr<TItemDBBase> holder;
        TAttributeType* value = nullptr;
        if (c.owner == Element) {
            auto v = ElementValue(c.dataType, c.value);
            value = v.get();
            holder = std::move(v);
        } else {
            auto v = WeighingValue(c.dataType, c.value, c.owner == ConstantWeighing);
            value = v.get();
            holder = std::move(v);
        }
        auto frame = Frame(c.dataType, value);
        ASSERT_NE(frame, nullptr) << c.name;
        frame->ResetValue(c.clear);
        // Read by property name, so one line serves both value classes.
        const QVariant after = value->property("AttrValue");
        // The id goes from 77 or 88 to 0 in each case, whether the value was cleared or kept.
        EXPECT_EQ(value->Id(), 0) << c.name;
        // Null is compared on its own, because the table tells an empty text from Null: a cleared
        // text becomes "", a cleared date becomes Null.
        EXPECT_EQ(after.isNull(), c.expected.isNull()) << c.name;
        if (!c.expected.isNull()) {
            EXPECT_TRUE(TElemAttribTypeValue::SameValue(after, c.expected))
                << c.name << ": " << after.toString().toStdString();
        }
        EXPECT_EQ(value->IsModified(), c.modified) << c.name;
    }
}

TEST(GuiAttributeFrames, ClearingShowsTheEmptyValueInTheEditor) {
    auto text = WeighingValue(DT::ShortText, "old", false);
    auto textFrame = Frame(DT::ShortText, text.get());
    // The table test above looks at the value only; here the editor has to follow the reset too.
    textFrame->ResetValue(true);
    EXPECT_TRUE(textFrame->findChild<QLineEdit*>()->text().isEmpty());

    auto date = WeighingValue(DT::Date, QDate(2026, 1, 2), false);
    auto dateFrame = Frame(DT::Date, date.get());
    dateFrame->ResetValue(true);
    EXPECT_TRUE(dateFrame->findChild<TEmptyableDateTimeEdit*>()->IsEmpty());
}

TEST(GuiAttributeFrames, SingleLineEditorsPassEnterToTheHostOnly) {
    struct Case {
        qint32 dataType;
        QVariant value;
    };
    const Case cases[] = {{DT::ShortText, "abc"},
                          {DT::Integer, 5},
                          {DT::Number2, 1.5},
                          {DT::Date, QDate(2026, 1, 2)},
                          {DT::Time, QTime(1, 2)}};
    for (const Case& c : cases) {
        auto value = ElementValue(c.dataType, c.value);
        auto frame = Frame(c.dataType, value.get());
        HostKeys host;
        host.Attach(*frame);
        QWidget* editor = nullptr;
        // Takes the direct child that is not the caption. Going no deeper keeps out the line edit
        // inside a spin box or date editor.
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QLabel*>(child))
                editor = child;
        ASSERT_NE(editor, nullptr);
        // The signal is named as text because the editor is known here only as a QWidget and its
        // real class changes from case to case.
        QSignalSpy finished(editor, SIGNAL(editingFinished()));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Escape);
        // The extra parentheses keep the commas of the list from splitting the macro's arguments.
        EXPECT_EQ(host.keys, (QList<int>{Qt::Key_Return, Qt::Key_Escape})) << c.dataType;
        EXPECT_EQ(host.senders.value(0), editor);
        // The editor never saw Enter.
        EXPECT_EQ(finished.count(), 0) << c.dataType;
        // Neither Enter nor Escape may alter the value.
        EXPECT_TRUE(TElemAttribTypeValue::SameValue(value->AttrValue(), c.value)) << c.dataType;
    }
}

TEST(GuiAttributeFrames, HostMayTakeAKeyAndCheckBoxKeepsItsKeys) {
    auto text = ElementValue(DT::ShortText, QVariant());
    auto textFrame = Frame(DT::ShortText, text.get());
    HostKeys host;
    // Limits the taking to F5, so the other key in this test shows the normal path.
    host.consume = Qt::Key_F5;
    host.Attach(*textFrame);
    auto* edit = textFrame->findChild<QLineEdit*>();
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_F5);
    // Both keys are recorded, since the handler notes a key before it takes it.
    EXPECT_EQ(host.keys, (QList<int>{Qt::Key_A, Qt::Key_F5}));
    // Only the "a" arrives in the editor, in lower case because no Shift is sent.
    EXPECT_EQ(text->AttrValue().toString(), "a");

    // The check box forwards too, and still toggles with Space.
    auto yes = ElementValue(DT::YesNo, false);
    auto boxFrame = Frame(DT::YesNo, yes.get());
    HostKeys boxHost;
    boxHost.Attach(*boxFrame);
    auto* box = boxFrame->findChild<QCheckBox*>();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(boxHost.keys, (QList<int>{Qt::Key_Return, Qt::Key_Space}));
    // One toggle from false to true: Space did it, and Enter was only passed on. Had Enter toggled
    // too, the value would be false again.
    EXPECT_EQ(yes->AttrValue(), QVariant(true));

    // Read-only: neither the mouse nor Space change it, Enter still moves on.
    boxFrame->SetReadOnly(true);
    QTest::keyClick(box, Qt::Key_Space);
    // Starting from true, an accepted Space would have given false.
    EXPECT_EQ(yes->AttrValue(), QVariant(true));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(boxHost.keys.last(), Qt::Key_Return);
}

TEST(GuiAttributeFrames, ReadOnlyEditorsRefuseTyping) {
    auto text = ElementValue(DT::ShortText, "fixed");
    auto frame = Frame(DT::ShortText, text.get());
    frame->SetReadOnly(true);
    QTest::keyClicks(frame->findChild<QLineEdit*>(), "xyz");
    EXPECT_EQ(text->AttrValue().toString(), "fixed");
    // A refused keystroke must not raise the flag either, or an untouched value would count as
    // changed.
    EXPECT_FALSE(text->IsModified());
}

TEST(GuiAttributeFrames, FocusColourComponentSizeAndScrollBoxFocus) {
    QScrollArea area;
    auto* stack = new QWidget;
    // The scroll area takes ownership of the stack, and the stack owns the frame, so neither is
    // deleted by hand.
    area.setWidget(stack);
    area.setWidgetResizable(true);
    auto value = ElementValue(DT::ShortText, "x");
    // Size 3 instead of the usual 1, so that the font size seen below cannot be the one for size
    // 1.
    TFormAncestorForAttribute* frame = CreateAttributeFrame(DT::ShortText, stack, 3, value.get());
    auto* layout = new QVBoxLayout(stack);
    layout->addWidget(frame);
    auto* edit = frame->findChild<QLineEdit*>();
    // Taken before the editor has the focus, to compare with once the focus has left.
    const QColor normal = edit->palette().color(QPalette::Base);
    // If the normal background already had the focus colour, the colour checks below would prove
    // nothing.
    ASSERT_NE(normal, QColor(255, 255, 168));
    area.show();
    area.activateWindow();
    // Focus changes take effect only in an active window, so nothing below may run before that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));

    EXPECT_EQ(edit->font().pointSize(), 16);
    EXPECT_EQ(frame->findChild<QLabel*>()->font().pointSize(), 16);
    // The result is false even though the focus does arrive; the wait below is what shows the
    // arrival.
    EXPECT_FALSE(frame->FocusEditor());
    WAIT_UNTIL(edit->hasFocus(), 5000);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 255, 168));

    // A click on the frame's free area hands the focus to the scroll area.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 2, 2));
    WAIT_UNTIL(area.hasFocus(), 5000);
    // Losing the focus has to restore the colour that was there before, not some fixed one.
    EXPECT_EQ(edit->palette().color(QPalette::Base), normal);

    // Size 1 gives 8 points, 2 gives 12 and 3, seen above, gives 16. Size 0 is treated like size
    // 1.
    EXPECT_EQ(TFormAncestorForAttribute::PointSizeFor(1), 8);
    EXPECT_EQ(TFormAncestorForAttribute::PointSizeFor(2), 12);
    EXPECT_EQ(TFormAncestorForAttribute::PointSizeFor(0), 8);
}

TEST(GuiAttributeFrames, FrameWithoutAValueDoesNothing) {
    // With no value bound, the calls and keystrokes below have nothing to write to and have to
    // pass without effect. The id reads 0 and the name is empty.
    TFormAttributeTextEdit frame(nullptr, 1, 0, nullptr);
    EXPECT_EQ(frame.GetAttributeTypeId(), 0);
    frame.ResetValue(true);
    frame.SetValueText("abc");
    EXPECT_EQ(frame.GetAttributeName(), "");
    QTest::keyClicks(frame.edtValue, "typed");

    // Any other object is no attribute value either.
    TAttributeType plainType;
    // The base class alone holds no attribute value, so the frame treats it like a null pointer
    // and reports the id 0.
    TFormAttributeTextEdit other(nullptr, 1, 0, &plainType);
    EXPECT_EQ(other.GetAttributeTypeId(), 0);
}

TEST(GuiAttributeFrames, SetValueTextFillsAsANewModifiedValue) {
    // Starts with the id 88 and unmodified, so both changes below come from SetValueText.
    auto value = WeighingValue(DT::ShortText, QVariant(), true);
    TFormAttributeTextEdit frame(nullptr, 1, 0, value.get());
    EXPECT_EQ(frame.GetAttributeName(), value->Name());
    // Even an empty text counts as a new entry: the id drops to 0 and the value is modified. A
    // reset to an empty text, by contrast, leaves the value unmodified.
    frame.SetValueText("");
    EXPECT_EQ(value->Id(), 0);
    EXPECT_TRUE(value->IsModified());
    frame.SetValueText("LOT 7");
    EXPECT_EQ(value->AttrValue().toString(), "LOT 7");
    EXPECT_EQ(frame.edtValue->text(), "LOT 7");
}

TEST(GuiAttributeFrames, StackOfEveryKindLaysOutInCreationOrder) {
    const qint32 types[] = {DT::ShortText, DT::LongText, DT::FormattedText, DT::Integer, DT::Number2,
                            DT::Date,      DT::DateTime, DT::Time,          DT::YesNo};
    // Held by pointer so that a value keeps its address while the vector grows, as the frames
    // already point to it. Declared before the scroll area, so the values outlive the frames.
    std::vector<std::unique_ptr<TWeightingAttribTypeValue>> values;
    QScrollArea area;
    auto* stack = new QWidget;
    auto* layout = new QVBoxLayout(stack);
    // No margins and no spacing, so that one frame starts exactly where the previous one ends; the
    // position check below counts on it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QList<TFormAncestorForAttribute*> frames;
    for (const qint32 type : types) {
        values.push_back(WeighingValue(type, QVariant(), false));
        TFormAncestorForAttribute* frame = CreateAttributeFrame(type, stack, 1, values.back().get());
        ASSERT_NE(frame, nullptr) << type;
        layout->addWidget(frame);
        frames.append(frame);
    }
    // The values are filled after the frames were bound, so the frames still show nothing until
    // ShowValue runs. The indexes follow the order of the types array.
    values[0]->SetAttrValue("WX 12345");
    values[1]->SetAttrValue("Delivered to gate 2\nunload at bay 4");
    values[2]->SetAttrValueRTF("{\\rtf1\\ansi Moisture \\b 14%\\b0 , H\\dn6 2\\up0 O\\par}");
    values[3]->SetAttrValue(12);
    values[4]->SetAttrValue(1250.75);
    values[5]->SetAttrValue(QDate(2026, 12, 17));
    values[6]->SetAttrValue(QDateTime(QDate(2026, 12, 17), QTime(11, 55)));
    values[7]->SetAttrValue(QTime(6, 30));
    values[8]->SetAttrValue(true);
    for (TFormAncestorForAttribute* frame : frames)
        frame->ShowValue();
    // Takes up the spare height at the end, so that the frames above it are not stretched.
    layout->addStretch();
    area.setWidget(stack);
    area.setWidgetResizable(true);
    area.resize(TFormAncestorForAttribute::kFrameWidth + 20, 560);
    area.show();
    // Positions are read only after the window is exposed, because the layout has not placed the
    // frames before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

    int bottom = 0;
    for (TFormAncestorForAttribute* frame : frames) {
        EXPECT_EQ(frame->y(), bottom) << frame->metaObject()->className();
        // QRect::bottom() is the last row inside the rectangle, so one more is the first free row:
        // a frame at 0 with height 40 has bottom 39, and the next must start at 40.
        bottom = frame->geometry().bottom() + 1;
        // Each editor sits below its caption and leaves 3 pixels under it.
        QWidget* editor = nullptr;
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->focusPolicy() != Qt::NoFocus)
                editor = child;
        ASSERT_NE(editor, nullptr);
        // The same off-by-one is taken out here: with height 40 and an editor ending in row 36,
        // the gap is 40 - 36 - 1 = 3.
        EXPECT_EQ(frame->height() - editor->geometry().bottom() - 1, TFormAncestorForAttribute::kBottomGap)
            << frame->metaObject()->className();
        // The check box is left out because it carries its own caption and need not line up with
        // the other editors.
        if (!qobject_cast<QCheckBox*>(editor)) {
            EXPECT_EQ(editor->x(), TFormAncestorForAttribute::kEditorLeft)
                << frame->metaObject()->className();
        }
    }
    // A picture is saved only if the variable names a folder; otherwise the test leaves nothing
    // behind.
    const QString shots = qEnvironmentVariable("VAGOMIR_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        area.grab().save(shots + "/attribute-frames.png");
}
