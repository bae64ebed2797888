/*
 * Drives the report date dialog through its real widgets, then runs a saved report through that
 * dialog against a test database. Because a modal dialog blocks its caller, each test first
 * registers a handler with WhenModalShown and then makes the call that opens the dialog; the
 * handler edits fields, clicks buttons and closes it. Results are read afterwards from the dates
 * object, from captured locals or from the preview window. The tests share the language setting
 * and the report manager singleton, so the first is set back inside its test and the second is
 * freed in the fixture's teardown.
 */
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cItemDates.h"
#include "cManagerReports.h"
#include "frmAppMessages.h"
#include "frmDatesItem.h"
#include "frmReportPreview.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uMessageTexts.h"
#include "uReportShellHooks.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Looks the editor up by object name and returns null if no child has it; callers dereference the
// result directly, so renaming a widget in the form means updating these strings.
QDateTimeEdit* Editor(TFormDatesItem* form, const char* name) {
    return form->findChild<QDateTimeEdit*>(QString::fromLatin1(name));
}

void Click(TFormDatesItem* form, const char* name) {
    form->findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

TEST(GuiReportDates, OneDateOrARangeWithTimes) {
    TModalWatchdog watchdog;
    const QDateTime start(QDate(2026, 5, 1), QTime(6, 0));
    const QDateTime stop(QDate(2026, 5, 31), QTime(22, 0));

    TItemDates single;
    single.SetItemDate1(start);
    single.SetItemDate2(stop);
    // Starts as true so that the later EXPECT_FALSE also fails if the handler never ran.
    bool shownSecond = true;
    WhenModalShown<TFormDatesItem>([&](TFormDatesItem* form) {
        shownSecond = Editor(form, "deDate2")->isVisible();
        TestOutput::SaveScreenshot(form, "report-date-single.png");
        Editor(form, "deDate1")->setDateTime(QDateTime(QDate(2026, 5, 7), QTime(0, 0)));
        Click(form, "actOk");
    });
    EXPECT_TRUE(TFormDatesItem::Execute(nullptr, &single));
    EXPECT_FALSE(shownSecond);
    EXPECT_EQ(single.ItemDate1().date(), QDate(2026, 5, 7));
    EXPECT_EQ(single.ItemDate2(), stop) << "the hidden end stays as it was";

    TItemDates range;
    // WithTime is the only setting that differs from the first case, and it brings both the second
    // editor and the hours and minutes in the display format.
    range.WithTime = true;
    range.SetItemDate1(start);
    range.SetItemDate2(stop);
    QString warning;
    WhenModalShown<TFormDatesItem>([&](TFormDatesItem* form) {
        EXPECT_TRUE(Editor(form, "deDate2")->isVisible());
        EXPECT_TRUE(Editor(form, "deDate1")->displayFormat().contains("HH:mm"));
        TestOutput::SaveScreenshot(form, "report-date-range.png");
        // An end before the start is refused and the dialog stays open.
        Editor(form, "deDate2")->setDateTime(start.addDays(-1));
        // Registered from inside the outer handler and before the click, since the warning box
        // opens during that click and blocks it until done() is called.
        WhenModalShown<TFormAppMessages>([&](TFormAppMessages* box) {
            // Gathers the text of every label, so the check doesn't depend on which one holds the
            // message.
            for (QLabel* label : box->findChildren<QLabel*>())
                warning += label->text();
            box->done(QDialog::Accepted);
        });
        Click(form, "actOk");
        EXPECT_TRUE(form->isVisible());
        // One hour past the original end, 31 May 23:00, so the final check can tell an accepted
        // edit from an untouched value.
        Editor(form, "deDate2")->setDateTime(stop.addSecs(3600));
        Click(form, "actOk");
    });
    EXPECT_TRUE(TFormDatesItem::Execute(nullptr, &range));
    EXPECT_TRUE(warning.contains("before its start")) << warning.toStdString();
    EXPECT_EQ(range.ItemDate2(), stop.addSecs(3600));

    // Cancel: the caller runs nothing (the edits stay in the object).
    WhenModalShown<TFormDatesItem>([](TFormDatesItem* form) { Click(form, "actCancel"); });
    // The range is valid by now (1 May 06:00 to 31 May 23:00), so false can come only from the
    // cancel button.
    EXPECT_FALSE(TFormDatesItem::Execute(nullptr, &range));
}

TEST(GuiReportDates, SpeaksPolish) {
    TModalWatchdog watchdog;
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
    TItemDates dates;
    dates.WithTime = true;
    QString title;
    QStringList buttons;
    WhenModalShown<TFormDatesItem>([&](TFormDatesItem* form) {
        title = form->windowTitle();
        for (QPushButton* button : form->findChildren<QPushButton*>())
            buttons << button->text();
        form->reject();
    });
    TFormDatesItem::Execute(nullptr, &dates);
    // The language lives in a singleton, so English is restored before the checks, which work on
    // copies taken while the dialog was open.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
    EXPECT_EQ(title, "Data raportu");
    EXPECT_TRUE(buttons.contains("Anuluj")) << buttons.join(',').toStdString();
}

class GuiDbStoredReport : public LocalDatabaseTest {
public:
    // A failed ASSERT_TRUE returns from this helper only; the calling test carries on with the
    // failure recorded.
    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    void TearDown() override {
        TManagerReports::FreeInstance();
        LocalDatabaseTest::TearDown();
    }
};

// Flattens pages, items and lines into one string with a newline after each line, so a search
// finds only text that lies within a single line.
QString DocumentText(const TReportDocument& document) {
    QString text;
    for (const TDisplayPage& page : document.Pages)
        for (const TDisplayItem& item : page.Items)
            for (const TDisplayTextLine& line : item.Lines)
                text += line.Text + '\n';
    return text;
}

TEST_F(GuiDbStoredReport, AStoredReportAsksForItsDatesAndLeavesTheWizardAlone) {
    TModalWatchdog watchdog;
    Exec("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (9001, 'Line scale', 0)");
    // Both weighings, 4 May here and 20 May below, fall inside the stored range of 1 to 31 May;
    // only a later start chosen in the dialog can separate them.
    Exec("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, VALUE_NET, "
         "VALUE_GROSS, "
         "VALUE_TARE, IS_DELETED, CREATION_DATE) VALUES (9601, 'W9601', 9001, 295, 23, 10, 20, 10, 0, "
         "'2026-05-04 08:00:00')");
    Exec("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, VALUE_NET, "
         "VALUE_GROSS, "
         "VALUE_TARE, IS_DELETED, CREATION_DATE) VALUES (9602, 'W9602', 9001, 295, 23, 30, 40, 10, 0, "
         "'2026-05-20 08:00:00')");
    TManagerReports* manager = TManagerReports::GetInstance();
    manager->Service().SetLiveViewParam([](qint32) { return QString(); });
    TManagerReports::TLookups lookups;
    lookups.TemplatesFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates/")); };
    lookups.MinAttributeType = [] { return 0; };
    lookups.MaxAttributeType = [] { return 0; };
    manager->SetLookups(lookups);
    TInputForReport& input = manager->Input();
    // Matches the weighting type of both inserted rows; this is the value in the input when the
    // template is saved.
    input.SetIdWeightingType(295);
    input.SetDateType(3);
    input.SetDateStart(QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
    input.SetDateStop(QDateTime(QDate(2026, 5, 31), QTime(23, 59)));
    input.SetIdSortField(-7);
    auto number = std::make_shared<TReportField>(1);
    number->SetIdField(-7);
    number->SetIdAttributeType(-7);
    number->SetIdDataType(17);
    number->SetName("Weighing number");
    number->SetChecked(true);
    auto net = std::make_shared<TReportField>(2);
    net->SetIdField(-3);
    net->SetIdAttributeType(-3);
    net->SetIdDataType(12);
    net->SetName("Net");
    net->SetChecked(true);
    manager->ReportFields() = {number, net};
    TResultRec saved;
    manager->SaveTemplate("May with dates", true, true, saved);
    // Fatal on failure, because saved.Value identifies the template for both report runs below.
    ASSERT_TRUE(saved.IsOk) << saved.Info.toStdString();
    manager->MarkTemplatesForReload();
    ASSERT_EQ(manager->MenuTemplates().size(), 1);

    // The wizard moves on meanwhile.
    input.SetIdWeightingType(296);

    WhenModalShown<TFormDatesItem>([](TFormDatesItem* form) {
        // 10 May lies between the two weighings: W9601 of 4 May drops out and W9602 of 20 May
        // stays.
        form->findChild<QDateTimeEdit*>("deDate1")->setDateTime(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        form->findChild<QPushButton*>("actOk")->click();
    });
    RunCustomReport(saved.Value, 1);
    TFormReportPreview* preview = nullptr;
    // The lambda searches the top-level windows afresh on each poll and skips hidden previews. The
    // cast on its last return gives both returns the same type, which lambda return deduction
    // requires.
    WAIT_UNTIL((preview =
                    [] {
                        for (QWidget* widget : QApplication::topLevelWidgets())
                            if (auto* found = qobject_cast<TFormReportPreview*>(widget);
                                found && found->isVisible())
                                return found;
                        return static_cast<TFormReportPreview*>(nullptr);
                    }()) != nullptr,
               10000);
    // The window can be visible before its document exists, so this wait must come before the
    // dereference below.
    WAIT_UNTIL(preview->Document() != nullptr, 20000);
    const QString text = DocumentText(*preview->Document());
    EXPECT_TRUE(text.contains("W9602")) << text.toStdString();
    EXPECT_FALSE(text.contains("W9601")) << "before the start chosen in the dialog";
    TestOutput::SaveScreenshot(preview, "stored-report-preview.png");
    // Closed here so that the last loop, which expects no visible preview, doesn't find this one.
    preview->close();
    // Still 296 and 1 May, not the template's 295 or the dialog's 10 May: the run left the shared
    // input alone.
    EXPECT_EQ(manager->Input().IdWeightingType(), 296);
    EXPECT_EQ(manager->Input().DateStart(), QDateTime(QDate(2026, 5, 1), QTime(0, 0)));

    // Cancel in the date dialog: no report.
    WhenModalShown<TFormDatesItem>([](TFormDatesItem* form) { form->reject(); });
    RunCustomReport(saved.Value, 1);
    // Keeps the event loop running briefly, giving a wrongly started preview a chance to appear
    // before the windows are checked.
    QTest::qWait(50);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TFormReportPreview*>(widget) && widget->isVisible());
}

} // namespace
