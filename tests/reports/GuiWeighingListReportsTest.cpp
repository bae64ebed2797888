/*
 * These tests check the two reports of the weighing list form from the stored rows through to the
 * printed text. The fixture fills a temporary database, points the manager singletons at it and
 * installs the report hooks. A test then opens the form, triggers a report action, picks up the
 * preview window that appears, exports it to PDF and reads the text back. The managers are shared
 * by the whole process, so setup has to configure them before a form opens and teardown has to
 * release them for the next test.
 */
#include "MessageAnswers.h"
#include "ReportTestSupport.h"
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomScale.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerReports.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingList.h"
#include "cManagerWeightingTypes.h"
#include "frmMainVagomir.h"
#include "frmReportPreview.h"
#include "frmWeightingList.h"
#include "support/FirebirdTestDb.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uIniXml.h"
#include "uListKitView.h"
#include "uReportShellHooks.h"
#include "uWeighingListReportHooks.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr qint32 kType = 700;
// The grid test spells this id out in the column name column_CUSTOM_401, so the two must change
// together.
constexpr qint32 kVehicle = 401;

// Yesterday on scale 1, weighings of one type with a vehicle: "WX 1" (net
// 1000, 08:00) and "WX 2" (3000, 09:00) close block 7 of the fourth custom
// value; "WX 3" (2000, 10:00) and "KR 9" (500, 11:00) are block 8. The
// report area's hooks are installed as at program start.
class GuiWeighingListReports : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base setup only returns from that function, so it has to
        // be checked here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The reports are compared as text, such as "Net: 4000", so number formatting must not
        // follow the machine's locale. TearDown puts the system locale back.
        QLocale::setDefault(QLocale::c());
        Sql("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (1, 'Truck scale', 0)");
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Trucks', 1, 0)")
                .arg(kType));
        Sql(QStringLiteral("INSERT INTO SCALE_WEIGHT_TYPES (ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, "
                           "IS_DEFAULT, IS_DELETED) VALUES (1, %1, 1, 1, 0)")
                .arg(kType));
        Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, IS_ACTIVE, "
                           "IS_DELETED) VALUES (%1, 'Vehicle', 17, 1, 0) MATCHING (ID)")
                .arg(kVehicle));
        Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                           "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, 0, 0)")
                .arg(kType)
                .arg(kVehicle));
        const QString file = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
        {
            // The inner block ends the life of this object before the scales manager is given the
            // file name below.
            TIniXml xml(file);
            xml.WriteBool(TServiceScale::ScaleKeyPath(1, QStringLiteral("IS_ACTIVE")), true);
            xml.WriteInteger(TServiceScale::ScaleKeyPath(1, QStringLiteral("ACCURACY")), 0);
        }
        TManagerScales::GetInstance()->SetSettingsFileName(file);
        scales = TManagerCustomScale::GetInstance();
        // Fixed answers stand in for the numbering settings, and the receipt and dialog callbacks
        // are emptied, so saving a weighing here calls neither of those two.
        scales->NumberingFormat = [] { return 1; };
        scales->SeriesFormat = [] { return 0; };
        scales->PrintReceipt = {};
        TFormWeightingList::WeighingDialog() = {};
        // The current user is set before the first weighing is saved and before any form opens.
        TUser admin;
        admin.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(admin);

        // The date is taken once and kept, so the stored rows and the list's start date agree even
        // if the test runs past midnight. Being yesterday, all four hours are already over
        // whenever the test runs.
        yesterday = QDate::currentDate().addDays(-1);
        Store("WX 1", 1000, 8, 7);
        Store("WX 2", 3000, 9, 7);
        Store("WX 3", 2000, 10, 8);
        Store("KR 9", 500, 11, 8);

        TManagerReports* reports = TManagerReports::GetInstance();
        TManagerReports::TLookups lookups;
        // Templates are read from the source tree, so the test needs no installed copy.
        lookups.TemplatesFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates/")); };
        reports->SetLookups(lookups);
        InstallReportShellHooks();
    }
    void TearDown() override {
        // The form goes first, while the managers it works with still exist; the hooks are emptied
        // next, and only then are the singletons released.
        delete TFormWeightingList::Instance();
        WeighingListReportHooks() = {};
        TFormMainVagomir::Hooks() = {};
        TManagerReports::FreeInstance();
        TManagerWeightingList::ReleaseInstance();
        TManagerCustomScale::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        TManagerWeightingTypes::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        QLocale::setDefault(QLocale::system());
        LocalDatabaseTest::TearDown();
    }

    void Store(const char* vehicle, double net, int hour, int block) {
        TCustomScaleWeighing scale;
        scale.SetId(1);
        scale.SetIdUnit(23);
        scale.SetAccuracy(0);
        scale.WeightingItem.SetIdScale(1);
        scale.WeightingItem.SetIdWeightingType(kType);
        // Gross is built from the wanted net plus a fixed tare of 100: for "WX 1" that is 1100 -
        // 100 = 1000.
        scale.WeightingItem.SetValueGross(net + 100);
        scale.WeightingItem.SetValueTare(100);
        scale.WeightingItem.SetValueReal(net + 100);
        scale.WeightingItem.HandStatus = 1;
        // This has to come before the lookup below, whose result is used without a null check. The
        // vehicle value is found because setup linked attribute 401 to type 700.
        scales->BuildAttributeValues(kType, scale.ListAttributeValues);
        scale.FindAttributeValue(kVehicle)->SetAttrValue(QString::fromLatin1(vehicle));
        TResultRec result;
        scales->SaveWeighing(0, 1, result, scale, QString());
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        ids[QString::fromLatin1(vehicle)] = result.ValueID;
        // The creation time and the block number are written straight to the saved row, which
        // gives each weighing a known hour and block whatever the save stored.
        Sql(QStringLiteral("UPDATE WEIGHTINGS SET CREATION_DATE = '%1', CUSTOM_INT_4 = %2 WHERE ID = %3")
                .arg(QDateTime(yesterday, QTime(hour, 0)).toString("yyyy-MM-dd hh:mm:ss"))
                .arg(block)
                .arg(result.ValueID));
    }

    // The total definition of the type: weighing number, vehicle and net.
    void StoreTotalDefinition() {
        TManagerReports* reports = TManagerReports::GetInstance();
        reports->Input().Reset();
        reports->Input().SetIdWeightingType(kType);
        reports->Input().SetIdSortField(-7);
        reports->LoadReportFields();
        int checked = 0;
        for (const TReportFieldPtr& field : reports->ReportFields()) {
            // The count after the loop proves that the wanted fields were all offered; a missing
            // one would otherwise just leave a column out of the report.
            const bool wanted = field->IdAttributeType() == -7 || field->IdAttributeType() == -3 ||
                                field->IdAttributeType() == kVehicle;
            field->SetChecked(wanted);
            checked += wanted ? 1 : 0;
        }
        ASSERT_EQ(checked, 3);
        TResultRec result;
        reports->SaveTemplate("Block total", false, false, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        // The total flag is set on an edit copy and then stored with the whole list. Index 0 means
        // the template saved above has to be the first one.
        reports->CopyTemplatesForEdit();
        reports->EditTemplates()[0]->SetIsTotal(true);
        reports->SaveTemplateList(true, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    }

    TFormWeightingList* OpenedList() {
        TFormWeightingList* form = TFormWeightingList::GetInstance();
        form->resize(1200, 700);
        form->show();
        // The start is moved back to yesterday's midnight so that the 08:00 row and the later ones
        // fall inside the period.
        form->deDateStart->setDateTime(QDateTime(yesterday, QTime(0, 0)));
        form->actElemRefreshExecute();
        // Loading goes on after the refresh call returns, so events are processed for up to 10
        // seconds until it ends. A timeout is recorded as a failure, but the form is still
        // returned.
        EXPECT_TRUE(QTest::qWaitFor([form] { return !form->IsListLoading(); }, 10000));
        return form;
    }

    // The preview the report opened, laid out.
    static TFormReportPreview* Preview() {
        TFormReportPreview* preview = nullptr;
        (void)QTest::qWaitFor(
            [&preview] {
                // The preview is a window of its own and no pointer to it is handed back, so it is
                // searched for among the visible top-level widgets until its document exists.
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* found = qobject_cast<TFormReportPreview*>(widget); found && found->isVisible())
                        preview = found;
                return preview && preview->Document();
            },
            20000);
        return preview;
    }
    // What the preview writes as a PDF, as text in reading order.
    QString PdfTextOf(TFormReportPreview* preview, const QString& name) {
        const QString path = out.filePath(name);
        // The spy is attached before the export starts so that it records the signal, whose first
        // argument tells whether the export succeeded.
        QSignalSpy finished(preview, &TFormReportPreview::Finished);
        preview->StartExport(TReportDocumentExport::TFormat::Pdf, path);
        EXPECT_TRUE(finished.wait(20000));
        EXPECT_TRUE(!finished.isEmpty() && finished.first().at(0).toBool());
        return ToolOutput("pdftotext", {"-layout", path, "-"});
    }
    static void ExpectInOrder(const QString& text, const QStringList& parts) {
        // Starting at -1 makes a missing first part fail too, since indexOf returns -1 and that is
        // not greater. Each search begins at the start of the text, so it is the first occurrences
        // that must be in rising order.
        qsizetype at = -1;
        for (const QString& part : parts) {
            const qsizetype found = text.indexOf(part);
            EXPECT_GT(found, at) << part.toStdString() << " in\n" << text.toStdString();
            at = found;
        }
    }

    // Borrowed from the singleton, which TearDown releases.
    TManagerCustomScale* scales = nullptr;
    QDate yesterday;
    // Database ids of the stored weighings, keyed by vehicle text.
    QHash<QString, qint32> ids;
    QTemporaryDir out;
};

} // namespace

// "Report" prints the grid as the user sees it: only the rows the filter
// leaves, in the order the grid is sorted, with the filter named.
TEST_F(GuiWeighingListReports, TheGridReportHoldsTheRowsAsShown) {
    TFormWeightingList* form = OpenedList();
    ASSERT_TRUE(form->actReportWeight->isVisible());
    const int vehicle = form->Column("column_CUSTOM_401");
    // The lower-case filter text has to match the upper-case "WX" values, which leaves three of
    // the four rows.
    form->Grid()->SetFilterText(vehicle, QStringLiteral("wx"));
    // Net descending gives 3000, 2000, 1000, so WX 2, WX 3, WX 1. This differs from the order in
    // time, so a report that ignored the grid's sorting would fail.
    form->Grid()->View()->sortByColumn(form->Column("columnValueNet"), Qt::DescendingOrder);
    ASSERT_EQ(form->GridModel()->rowCount(), 3);

    // It must exist before the action is triggered, because a modal message box would otherwise
    // wait for a click.
    TMessageAnswers answers;
    form->actReportWeight->trigger();
    TFormReportPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const QString text = PdfTextOf(preview, "grid.pdf");
    ExpectInOrder(text, {"WX 2", "WX 3", "WX 1"});
    EXPECT_FALSE(text.contains("KR 9")) << "filtered out";
    EXPECT_TRUE(text.contains("Vehicle = wx")) << text.toStdString();
    TestOutput::SaveScreenshot(preview, "weighing-list-grid-report.png");
    preview->close();
    // A grid wider than the widest template says which columns it left out.
    for (const QString& message : answers.Texts)
        EXPECT_TRUE(message.contains("left out")) << message.toStdString();
}

// "Report "Total"" is offered only once a total definition exists; it
// prints the focused weighing's block of the fourth custom value and
// leaves the wizard's criteria alone.
TEST_F(GuiWeighingListReports, TheTotalReportHoldsTheFocusedWeighingsBlock) {
    TFormWeightingList* form = OpenedList();
    EXPECT_FALSE(form->actReportTotal->isVisible()) << "no total definition yet";
    // The form is closed before the definition is stored, and the check below is made on a newly
    // opened one.
    delete form;

    StoreTotalDefinition();
    TManagerReports::GetInstance()->Input().Reset();
    // A type id unlike the 700 of the list serves as a marker: if the report wrote its own
    // criteria into the shared input, the last check would no longer find 999.
    TManagerReports::GetInstance()->Input().SetIdWeightingType(999);
    form = OpenedList();
    ASSERT_TRUE(form->actReportTotal->isVisible());
    ASSERT_TRUE(form->actReportTotal->isEnabled());
    // WX 1 belongs to block 7, so WX 2 is expected with it, and their nets add up to 1000 + 3000 =
    // 4000.
    ASSERT_TRUE(form->FocusId(ids["WX 1"]));

    TMessageAnswers answers;
    form->actReportTotal->trigger();
    TFormReportPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const QString text = PdfTextOf(preview, "total.pdf");
    ExpectInOrder(text, {"WX 1", "WX 2"});
    EXPECT_FALSE(text.contains("WX 3")) << text.toStdString();
    EXPECT_FALSE(text.contains("KR 9"));
    EXPECT_TRUE(text.contains("Net: 4000")) << text.toStdString();
    preview->close();
    EXPECT_TRUE(answers.Texts.isEmpty()) << answers.Texts.join('|').toStdString();
    EXPECT_EQ(TManagerReports::GetInstance()->Input().IdWeightingType(), 999);
}
