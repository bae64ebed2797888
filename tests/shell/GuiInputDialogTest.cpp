/*
 * Operates the input dialogs and the progress window through their widgets and checks the model,
 * the texts and the events that result. Execute blocks while a dialog is open, so a test first
 * registers a callback with WhenModalShown; the callback types, clicks and closes the dialog, and
 * the model is checked after Execute returns. Values go in and come out through the fixture's
 * TItemInputForm. The progress window is created and stepped directly, with the event loop run
 * where deletion, posted events or a language change must take effect. Resources are rebuilt for
 * each test, so a language set in one does not reach the next.
 */
#include "cItemDBBase.h"
#include "cItemInputForm.h"
#include "frmAppMessages.h"
#include "frmInputCmb.h"
#include "frmInputText.h"
#include "frmProgress.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uMessageTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the touch screen window and counts the return events it receives. Qt passes
// user-defined event types to customEvent, so no signals or slots are needed; a posted event is
// counted only once the event loop has run.
class FakeKiosk : public QObject {
public:
    int returns = 0;

protected:
    void customEvent(QEvent* event) override {
        if (event->type() == kTouchScreenReturnEvent)
            ++returns;
    }
};

class GuiInputDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Releasing first forces a new instance, which drops state such as the active language
        // left by an earlier test.
        TFormResources::ReleaseInstance();
        TFormResources::GetInstance();
    }
    void TearDown() override {
        // The kiosk is a local variable of its test, so the global pointer must not be carried
        // into the next one.
        SetTouchScreenWindow(nullptr);
        TFormResources::ReleaseInstance();
    }

    // Searches the whole widget tree by object name and gives null if the name or type does not
    // match. Callers use the result unchecked, so the names must stay in step with the forms.
    template <typename T> static T* Child(QWidget* parent, const char* name) {
        return parent->findChild<T*>(QLatin1String(name));
    }
    static void ClickOk(QWidget* dialog) { Child<QPushButton>(dialog, "BtnOk")->click(); }

    TItemInputForm model;
};

TEST_F(GuiInputDialogTest, BlankTextIsRefusedAndTheModelKeepsWhatWasTyped) {
    model.SetFormCaption(QStringLiteral("Hasło"));
    model.TextProperty()->SetItemCaption(QStringLiteral("Podaj hasło"));
    QString warning;
    bool stillOpenAfterWarning = false;
    WhenModalShown<TFormInputText>([&](TFormInputText* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Hasło"));
        EXPECT_EQ(Child<QLabel>(form, "LblCaption")->text(), QStringLiteral("Podaj hasło"));
        // Three spaces rather than no input: text that is blank but not empty must be refused as
        // well.
        QTest::keyClicks(Child<QLineEdit>(form, "EdtText"), QStringLiteral("   "));
        // Registered inside the first callback and before the click, because ClickOk returns only
        // after the warning box it opens has been closed.
        WhenModalShown<TFormAppMessages>([&](TFormAppMessages* box) {
            warning = Child<QLabel>(box, "LblText")->text();
            box->done(TFormAppMessages::mrOk);
        });
        ClickOk(form);
        stillOpenAfterWarning = form->isVisible();
        EXPECT_EQ(form->focusWidget(), Child<QLineEdit>(form, "EdtText"));
        Child<QPushButton>(form, "BtnCancel")->click();
    });
    EXPECT_FALSE(TFormInputText::Execute(nullptr, &model));
    EXPECT_EQ(warning, QStringLiteral("Pole nie może być puste!"));
    EXPECT_TRUE(stillOpenAfterWarning);
    // Execute returned false, yet the typed spaces are in the model: cancelling does not restore
    // the earlier value, so callers must go by the return value.
    EXPECT_EQ(model.TextProperty()->ItemValue().toString(), QStringLiteral("   "));
}

TEST_F(GuiInputDialogTest, MaskedTextIsShownAsStarsAndReturnedUnchanged) {
    model.TextProperty()->IsPassword = true;
    model.TextProperty()->MaxLength = 8;
    WhenModalShown<TFormInputText>([](TFormInputText* form) {
        auto* edit = Child<QLineEdit>(form, "EdtText");
        // MaxLength 8 cuts the typing after " Pa55!x ", which gives the eight stars below. The
        // spaces at both ends count as characters and must come back untrimmed.
        QTest::keyClicks(edit, QStringLiteral(" Pa55!x y-too-long"));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->displayText(), QStringLiteral("********"));
        EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("gui_input_text.png")));
        ClickOk(form);
    });
    EXPECT_TRUE(TFormInputText::Execute(nullptr, &model));
    EXPECT_EQ(model.TextProperty()->GetValueAsString(), QStringLiteral(" Pa55!x "));
}

TEST_F(GuiInputDialogTest, OnlyVisibleCheckBoxesAreShownAndBound) {
    model.TextProperty()->SetItemValue(QStringLiteral("nazwa"));
    model.BoolProperty1()->SetItemVisible(true);
    model.BoolProperty1()->SetItemCaption(QStringLiteral("Aktywny"));
    // Given a value but not made visible, so this option must neither appear nor change.
    model.BoolProperty2()->SetItemValue(true);
    WhenModalShown<TFormInputText>([](TFormInputText* form) {
        auto* first = Child<QCheckBox>(form, "ChbBool1");
        auto* second = Child<QCheckBox>(form, "ChbBool2");
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->text(), QStringLiteral("Aktywny"));
        EXPECT_FALSE(first->isChecked()) << "Null reads as unchecked";
        EXPECT_FALSE(second->isVisible());
        first->click();
        // click() also toggles a hidden check box. The model still holds true afterwards, which
        // shows that the hidden box is not written back.
        second->click();
        ClickOk(form);
    });
    EXPECT_TRUE(TFormInputText::Execute(nullptr, &model));
    EXPECT_TRUE(model.BoolProperty1()->GetValueAsBoolean());
    EXPECT_EQ(model.BoolProperty2()->ItemValue(), QVariant(true)) << "a hidden option keeps its value";
    EXPECT_EQ(model.TextProperty()->GetValueAsString(), QStringLiteral("nazwa"));
}

TEST_F(GuiInputDialogTest, EscapeAndCancelGiveNoResult) {
    // A text that would pass the blank check, so the false result comes from Escape and not from a
    // refused value.
    model.TextProperty()->SetItemValue(QStringLiteral("x"));
    WhenModalShown<TFormInputText>([](TFormInputText* form) { QTest::keyClick(form, Qt::Key_Escape); });
    EXPECT_FALSE(TFormInputText::Execute(nullptr, &model));
    WhenModalShown<TFormInputCmb>([](TFormInputCmb* form) { QTest::keyClick(form, Qt::Key_Escape); });
    EXPECT_FALSE(TFormInputCmb::Execute(nullptr, &model, {}));
}

// A list with built-in and unsaved entries: only IDs above 0 can be chosen.
class GuiInputCmbTest : public GuiInputDialogTest {
protected:
    void SetUp() override {
        GuiInputDialogTest::SetUp();
        // IDs 0 and -1 must be filtered out, which leaves "Waga 3" at index 0 and "Waga 5" at
        // index 1.
        for (auto [id, name] : {std::pair{0, "nowy"}, {3, "Waga 3"}, {-1, "zła"}, {5, "Waga 5"}})
            owned.push_back(std::make_unique<TItemDBBase>(id, QString::fromUtf8(name)));
        // The list passed to the dialog holds plain pointers; owned keeps the objects alive until
        // the test ends.
        for (auto& item : owned)
            items << item.get();
        model.IntProperty()->SetItemCaption(QStringLiteral("Wybierz wagę"));
    }
    std::vector<std::unique_ptr<TItemDBBase>> owned;
    QList<TItemDBBase*> items;
};

TEST_F(GuiInputCmbTest, PresetEntryIsShownAndOkReturnsIt) {
    // The preset is an ID, not a position: 5 selects "Waga 5", the second of the two entries
    // shown.
    model.IntProperty()->SetItemValue(5);
    QStringList entries;
    QString shown;
    WhenModalShown<TFormInputCmb>([&](TFormInputCmb* form) {
        auto* combo = Child<QComboBox>(form, "CmbItems");
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        shown = combo->currentText();
        EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("gui_input_cmb.png")));
        ClickOk(form);
    });
    EXPECT_TRUE(TFormInputCmb::Execute(nullptr, &model, items));
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Waga 3"), QStringLiteral("Waga 5")}));
    EXPECT_EQ(shown, QStringLiteral("Waga 5"));
    EXPECT_EQ(model.IntProperty()->GetValueAsInteger(), 5);
}

TEST_F(GuiInputCmbTest, NothingChosenIsRefusedUntilAnEntryIsPicked) {
    // The placeholder differs from the expected empty text, so the check fails if the callback
    // never runs.
    QString shownBefore = QStringLiteral("?");
    QString warning;
    WhenModalShown<TFormInputCmb>([&](TFormInputCmb* form) {
        auto* combo = Child<QComboBox>(form, "CmbItems");
        shownBefore = combo->currentText();
        WhenModalShown<TFormAppMessages>([&](TFormAppMessages* box) {
            warning = Child<QLabel>(box, "LblText")->text();
            box->done(TFormAppMessages::mrOk);
        });
        ClickOk(form);
        EXPECT_TRUE(form->isVisible());
        // Index 0 is the first entry left after filtering, "Waga 3", so the model ends up with ID
        // 3. The second OK then closes the dialog.
        combo->setCurrentIndex(0);
        ClickOk(form);
    });
    EXPECT_TRUE(TFormInputCmb::Execute(nullptr, &model, items));
    EXPECT_EQ(shownBefore, QString()) << "no preset: nothing looks chosen";
    EXPECT_EQ(warning, QStringLiteral("Pole nie może być puste!"));
    EXPECT_EQ(model.IntProperty()->GetValueAsInteger(), 3);
}

TEST_F(GuiInputDialogTest, ProgressStepsStopAtTheMaximumOrStartAgain) {
    struct Case {
        bool useBarStep;
        QList<int> positions;
    };
    // Seven steps against a maximum of 5. Without the bar step the position stays at 5; with it,
    // the step after 5 goes to 0 and the next one to 1.
    const Case cases[] = {
        {false, {1, 2, 3, 4, 5, 5, 5}},
        {true, {1, 2, 3, 4, 5, 0, 1}},
    };
    for (const Case& c : cases) {
        auto* progress = new TFormProgress(nullptr, QString(), 5, false, false, false);
        QList<int> positions;
        for (int i = 0; i < 7; ++i) {
            progress->StepIt(c.useBarStep, QString::number(i));
            positions << progress->Position();
        }
        EXPECT_EQ(positions, c.positions) << c.useBarStep;
        delete progress;
    }
}

TEST_F(GuiInputDialogTest, ProgressTextFollowsTheBaseCaption) {
    auto* designed = new TFormProgress(nullptr, QString(), 10, false, true, false);
    auto* label = Child<QLabel>(designed, "LblCaption");
    // An empty caption argument keeps the text the label was designed with, and that text becomes
    // the base for later messages.
    EXPECT_EQ(designed->BaseCaption(), label->text());
    // With a step of 3, the single StepIt below moves the position from 0 to 3. It also puts its
    // text after the base caption, separated by one space.
    designed->SetStep(3);
    designed->StepIt(false, QStringLiteral("Waga 1"));
    EXPECT_EQ(label->text(), designed->BaseCaption() + QStringLiteral(" Waga 1"));
    EXPECT_EQ(designed->Position(), 3);
    // The test never calls show() itself; after stepping, the window must be on screen anyway.
    EXPECT_TRUE(designed->isVisible());
    EXPECT_TRUE(TestOutput::SaveScreenshot(designed, QStringLiteral("gui_progress.png")));
    delete designed;

    // A given caption replaces the designed one as the base: "Import" and "1/10" become "Import
    // 1/10". The fifth argument is false here, unlike above, and the cancel button is hidden.
    auto* custom = new TFormProgress(nullptr, QStringLiteral("Import"), 10, false, false, false);
    custom->ShowText(QStringLiteral("1/10"));
    EXPECT_EQ(Child<QLabel>(custom, "LblCaption")->text(), QStringLiteral("Import 1/10"));
    EXPECT_FALSE(Child<QPushButton>(custom, "BtnCancel")->isVisible());
    delete custom;
}

TEST_F(GuiInputDialogTest, CancelOnlySetsTheFlagAndEscapeDoesNotHideTheWindow) {
    QPointer<TFormProgress> progress = new TFormProgress(nullptr, QString(), 10, false, true, false);
    progress->ShowText(QString());
    // Escape would normally reject a dialog and hide it; here it must neither close the window nor
    // count as cancelling.
    QTest::keyClick(progress.data(), Qt::Key_Escape);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(progress->Cancelled());
    // The button only raises a flag. The loop doing the work has to read Cancelled() and delete
    // the window itself, as the test does at the end.
    Child<QPushButton>(progress, "BtnCancel")->click();
    EXPECT_TRUE(progress->Cancelled());
    EXPECT_TRUE(progress->isVisible()) << "the loop that owns the window closes it";
    delete progress;
}

TEST_F(GuiInputDialogTest, ClosingTheSharedProgressClearsItAndReturnsTheKiosk) {
    FakeKiosk kiosk;
    SetTouchScreenWindow(&kiosk);
    // Precondition: with a shared window left over from elsewhere, the checks below would say
    // nothing about this one.
    ASSERT_EQ(TFormProgress::Shared(), nullptr);
    QPointer<TFormProgress> progress = new TFormProgress(nullptr, QString(), 3, true, false, true);
    EXPECT_EQ(TFormProgress::Shared(), progress.data());
    TFormProgress* destroyedWith = nullptr;
    progress->OnDestroy = [&](TFormProgress* window) { destroyedWith = window; };
    // Kept because the QPointer turns null on deletion. It is only compared with the pointer
    // passed to OnDestroy, never dereferenced.
    TFormProgress* const raw = progress.data();
    progress->ShowText(QString());

    progress->close();
    // The window deletes itself, but that need not have happened when close() returns, so the test
    // waits for the QPointer to become null.
    WAIT_UNTIL(progress.isNull(), 5000);
    EXPECT_EQ(destroyedWith, raw);
    EXPECT_EQ(TFormProgress::Shared(), nullptr);
    // The return event may arrive after the window is gone, so the count is waited for as well.
    WAIT_EQ(kiosk.returns, 1, 5000);

    // Without a kiosk closing posts nothing.
    SetTouchScreenWindow(nullptr);
    QPointer<TFormProgress> unshared = new TFormProgress(nullptr, QString(), 3, false, false, false);
    unshared->close();
    WAIT_UNTIL(unshared.isNull(), 5000);
    // Gives a wrongly posted event the chance to arrive before the count is read; it must still be
    // 1 from the first window.
    QCoreApplication::processEvents();
    EXPECT_EQ(kiosk.returns, 1);
}

} // namespace

namespace {

// Open windows follow a language change; a language without its own window
// texts shows the Polish ones.
TEST_F(GuiInputDialogTest, OpenWindowsAreRetranslatedWhenTheLanguageChanges) {
    auto* progress = new TFormProgress(nullptr, QString(), 10, false, true, false);
    progress->ShowText(QStringLiteral("Waga 1"));
    auto* label = Child<QLabel>(progress, "LblCaption");
    auto* cancel = Child<QPushButton>(progress, "BtnCancel");
    struct Case {
        int language;
        QString label;
        QString cancel;
    };
    // Language 3 has no window texts of its own. It follows English, so the labels must really
    // change back to Polish and not just stay as they were. "Waga 1" must survive each change,
    // because only the base caption is translated.
    const Case cases[] = {
        {1, QStringLiteral("PROSZĘ CZEKAĆ . . . Waga 1"), QStringLiteral("Anuluj")},
        {2, QStringLiteral("PLEASE WAIT . . . Waga 1"), QStringLiteral("Cancel")},
        {3, QStringLiteral("PROSZĘ CZEKAĆ . . . Waga 1"), QStringLiteral("Anuluj")},
    };
    for (const Case& c : cases) {
        TFormResources::GetInstance()->SetActiveLanguage(c.language);
        // Lets the open window handle the language change before its texts are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(label->text(), c.label) << c.language;
        EXPECT_EQ(cancel->text(), c.cancel) << c.language;
    }
    delete progress;
}

} // namespace
