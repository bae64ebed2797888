/*
 * Triggers the main window's fixed report commands on a test database and follows each one through
 * the period dialog to a preview, a message or nothing. The fixture installs the shell hooks, a
 * rights stub and the template folder, and the tests then set the right's level and apply it to
 * the window. A dialog blocks the trigger that opens it, so its handler has to be registered first
 * and leaves its findings in captured variables.
 */
#include "TestPaths.h"
#include "cItemDates.h"
#include "cManagerReports.h"
#include "frmAppMessages.h"
#include "frmDatesItem.h"
#include "frmMainVagomir.h"
#include "frmReportPreview.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uAccessRightsProvider.h"
#include "uFixedReports.h"
#include "uMessageTexts.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives Level for right 44 and None for other rights. The hooks keep a pointer to this object, so
// a test can change Level after SetUp, before it applies the rights.
class TReportsRight : public TAccessRightsProvider {
public:
    int Level = AccessLevel::None;
    int GetAccessLevel(int idRight) override { return idRight == 44 ? Level : AccessLevel::None; }
};

// Gives the first visible preview or null. Hidden ones are passed over, because a closed window
// may still be among the top-level widgets.
TFormReportPreview* ShownPreview() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TFormReportPreview*>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

// Joins the text lines of each page in document order, one per row, so a search for a phrase works
// only within a single line.
QString DocumentText(const TReportDocument& document) {
    QString text;
    for (const TDisplayPage& page : document.Pages)
        for (const TDisplayItem& item : page.Items)
            for (const TDisplayTextLine& line : item.Lines)
                text += line.Text + '\n';
    return text;
}

// The main window's two hidden report commands: a period with times, then
// the report's preview; refused without the reports right.
class GuiDbFixedReportButtons : public LocalDatabaseTest {
public:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // The hooks are static and outlive a test, so they are emptied before new ones go in. The
        // install call comes after this, or the reset would wipe whatever it had set.
        TFormMainVagomir::Hooks() = {};
        TFormMainVagomir::Hooks().Rights = &rights;
        InstallFixedReportShellHooks();
        TManagerReports::TLookups lookups;
        lookups.TemplatesFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates/")); };
        TManagerReports::GetInstance()->SetLookups(lookups);
    }
    void TearDown() override {
        TManagerReports::FreeInstance();
        // Drops the pointer to the rights member, which dies with the fixture.
        TFormMainVagomir::Hooks() = {};
        LocalDatabaseTest::TearDown();
    }
    // One carton of peas scanned on 5 May.
    void Carton() {
        Sql("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
            "VALUES (9511, 'Frozen Peas', 2, 1, 0)");
        Sql("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, ID_UNIT, VALUE_NET, VALUE_GROSS, "
            "VALUE_TARE, IS_DELETED, CREATION_DATE) VALUES (9701, '9701/2026', 1, 23, 12.5, 12.5, 0, 0, "
            "'2026-05-05 07:00:00')");
        // Ties weighing 9701 to element 9511; this row is how the product name gets into the
        // report.
        Sql("INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_ID_ELEMENT, IS_DELETED) "
            "VALUES (9701, 9, 9511, 0)");
    }
    TReportsRight rights;
};

TEST_F(GuiDbFixedReportButtons, AskForAPeriodWithTimesThenPreviewTheReport) {
    TModalWatchdog watchdog;
    Carton();
    // Read-only access is enough to run a report.
    rights.Level = AccessLevel::ReadOnly;
    TFormMainVagomir window;
    window.OnConnectionState(1, strtxtFormMain001());
    window.ApplyAccessRights();
    for (const char* name : {"actReportDeskaTeltek", "actReportBarcodeScanner"}) {
        ASSERT_NE(window.Action(name), nullptr) << name;
        EXPECT_FALSE(window.Action(name)->isVisible()) << name << " stays off the ribbon";
    }

    bool withTimes = false;
    // The dialog is gone once the trigger returns, so whether the second date field was visible
    // has to be noted here.
    WhenModalShown<TFormDatesItem>([&](TFormDatesItem* form) {
        withTimes = form->findChild<QDateTimeEdit*>("deDate2")->isVisible();
        // From 06:00 to 18:00 on 5 May takes in the carton weighed at 07:00.
        form->findChild<QDateTimeEdit*>("deDate1")->setDateTime(QDateTime(QDate(2026, 5, 5), QTime(6, 0)));
        form->findChild<QDateTimeEdit*>("deDate2")->setDateTime(QDateTime(QDate(2026, 5, 5), QTime(18, 0)));
        form->findChild<QPushButton*>("actOk")->click();
    });
    window.Action("actReportBarcodeScanner")->trigger();
    EXPECT_TRUE(withTimes);
    TFormReportPreview* preview = nullptr;
    // The window appears before its document is ready, hence two waits.
    WAIT_UNTIL((preview = ShownPreview()) != nullptr, 10000);
    WAIT_UNTIL(preview->Document() != nullptr, 20000);
    const QString text = DocumentText(*preview->Document());
    EXPECT_TRUE(text.contains("Daily Barcode Scanner Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Frozen Peas"));
    EXPECT_TRUE(text.contains("Time Start 06:00:00 - End 18:00:00")) << text.toStdString();
    TestOutput::SaveScreenshot(preview, "fixed-report-barcode-preview.png");
    // Must be closed here, or the last check of this test would find this preview.
    preview->close();

    // Nothing in the period: the reason, no preview.
    QString shown;
    // The day after the carton, so the period holds no weighing.
    WhenModalShown<TFormDatesItem>([](TFormDatesItem* form) {
        form->findChild<QDateTimeEdit*>("deDate1")->setDateTime(QDateTime(QDate(2026, 5, 6), QTime(0, 0)));
        form->findChild<QDateTimeEdit*>("deDate2")->setDateTime(QDateTime(QDate(2026, 5, 6), QTime(23, 0)));
        form->findChild<QPushButton*>("actOk")->click();
    });
    // Registered before the trigger as well, since the message follows the period dialog within
    // that same call.
    WhenModalShown<TFormAppMessages>(
        [&](TFormAppMessages* box) {
            for (QLabel* label : box->findChildren<QLabel*>())
                shown += label->text();
            box->done(TFormAppMessages::mrOk);
        },
        10000);
    window.Action("actReportDeskaTeltek")->trigger();
    EXPECT_TRUE(shown.contains(strtxtManagerReports010())) << shown.toStdString();

    // Cancel: no report.
    WhenModalShown<TFormDatesItem>([](TFormDatesItem* form) { form->reject(); });
    window.Action("actReportBarcodeScanner")->trigger();
    // Gives a late preview time to appear before its absence is checked.
    QTest::qWait(50);
    EXPECT_EQ(ShownPreview(), nullptr);
}

TEST_F(GuiDbFixedReportButtons, WithoutTheReportsRightNothingIsAsked) {
    TModalWatchdog watchdog;
    rights.Level = AccessLevel::None;
    TFormMainVagomir window;
    window.OnConnectionState(1, strtxtFormMain001());
    window.ApplyAccessRights();
    bool asked = false;
    WhenModalShown<TFormDatesItem>(
        [&](TFormDatesItem* form) {
            asked = true;
            form->reject();
        },
        300);
    window.Action("actReportBarcodeScanner")->trigger();
    // Waits longer than the 300 given to the handler, so that a dialog opened late would still be
    // noticed while the captured flag exists.
    QTest::qWait(350);
    EXPECT_FALSE(asked);
}

} // namespace
