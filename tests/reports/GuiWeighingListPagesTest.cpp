/*
 * Checks the pages around the weighing list: details, statistics, chart, notepad and pictures,
 * along with the printed statistics reports. The fixture saves four weighings through the scale
 * manager, marks one deleted and adds two photos, so each expected count and sum follows from
 * those rows. A test opens the list, waits for its loading to end, then changes the focus, filter,
 * unit or scale and looks at what the page shows. Side pages are installed before the list is
 * created, and the list is destroyed before the managers it reads from.
 */
#include "ReportTestSupport.h"
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerChartWeightingList.h"
#include "cManagerCustomScale.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerPhotoWeightingList.h"
#include "cManagerReports.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingList.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "frmReportPreview.h"
#include "frmWeightingList.h"
#include "frmWeightingListChart.h"
#include "frmWeightingListGrid.h"
#include "frmWeightingListNotepad.h"
#include "frmWeightingListPhotos.h"
#include "frmWeightingListSidePages.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "support/WindowTexts.h"
#include "uIniXml.h"
#include "uListKitView.h"
#include "uListStatisticsReports.h"
#include "uMessageTexts.h"
#include "uNewInstallation.h"
#include "uWeighingListReportHooks.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineSeries>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Ids for two weighing types and the attribute type that carries the vehicle text; SetUp writes
// the rows they refer to.
constexpr qint32 kType = 700;
constexpr qint32 kOtherType = 701;
constexpr qint32 kVehicle = 401;

// Scales 1 "Truck scale" and 2 "Platform"; today four weighings: one on
// scale 1, two on scale 2 (the second with a channel pack), and a deleted
// one on scale 2; photos of the first two.
class GuiWeighingListPages : public LocalDatabaseTest {
protected:
    // Scales, types and their links come first, then the settings, then the weighings, because
    // saving a weighing uses all of these.
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Fixes the decimal point, so that texts such as "2.8" compare equal on a machine with any
        // regional settings.
        QLocale::setDefault(QLocale::c());
        Sql("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (1, 'Truck scale', 0)");
        Sql("UPDATE SCALES SET NAME = 'Platform' WHERE ID = 2");
        for (const auto& [id, name] : {std::pair{kType, "Trucks"}, std::pair{kOtherType, "Pallets"}})
            Sql(QStringLiteral(
                    "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, '%2', 1, 0)")
                    .arg(id)
                    .arg(QLatin1String(name)));
        // Scale 1 gets one type and scale 2 gets both, so the type box offers a different choice
        // for each scale.
        for (const auto& [scale, type] : {std::pair{1, kType}, std::pair{2, kType}, std::pair{2, kOtherType}})
            Sql(QStringLiteral("INSERT INTO SCALE_WEIGHT_TYPES (ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, "
                               "IS_DEFAULT, IS_DELETED) VALUES (%1, %2, 1, 0, 0)")
                    .arg(scale)
                    .arg(type));
        // Works whether or not the database already holds an attribute type with this id.
        Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, IS_ACTIVE, "
                           "IS_DELETED) VALUES (%1, 'Vehicle', 17, 1, 0) MATCHING (ID)")
                .arg(kVehicle));
        for (qint32 type : {kType, kOtherType})
            Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                               "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, 0, 0)")
                    .arg(type)
                    .arg(kVehicle));
        const QString file = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
        {
            TIniXml xml(file);
            // Both scales are switched on in the settings file as well; their rows in the database
            // do not carry these keys.
            for (qint32 id : {1, 2}) {
                xml.WriteBool(TServiceScale::ScaleKeyPath(id, QStringLiteral("IS_ACTIVE")), true);
                xml.WriteInteger(TServiceScale::ScaleKeyPath(id, QStringLiteral("ACCURACY")), 1);
            }
        }
        // Points the scale manager at the file just written, before the first weighing is saved.
        TManagerScales::GetInstance()->SetSettingsFileName(file);
        manager = TManagerCustomScale::GetInstance();
        // Numbering and series get fixed answers and the receipt callback is left empty, so saving
        // a weighing depends on no outside settings for them.
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
        TFormWeightingList::WeighingDialog() = {};
        TUser admin;
        admin.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(admin);

        // Tests refer to these by position. Net values are gross minus tare: ids[0] 1000, ids[1]
        // 800, ids[2] 2000, ids[3] 300.
        ids << Store(1, kType, 1200, 200, "WX 123", false);
        ids << Store(2, kType, 800.5, 0.5, "KR 777", false);
        ids << Store(2, kOtherType, 2500, 500, "PACK 1", true);
        ids << Store(2, kType, 300, 0, "GONE", false);
        // Saved like the others and flagged afterwards, so the deleted weighing is complete and
        // can still be drawn on the chart.
        Sql(QStringLiteral("UPDATE WEIGHTINGS SET IS_DELETED = 1 WHERE ID = %1").arg(ids[3]));
        // PACK 1 gets no photo, which makes the pair of scale 2 and the other type come out empty
        // on the pictures page.
        AddPhoto(ids[0], Qt::darkGreen);
        AddPhoto(ids[1], Qt::darkBlue);
        InstallWeighingListSidePages();
    }
    // The list window is deleted before the managers are released. The callbacks are cleared
    // because they outlive a test, and one test installs a weighing dialog that refers to a local
    // variable of its own.
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        delete TFormWeightingList::Instance();
        WeighingListReportHooks() = {};
        TWeightingListStatisticsPage::Previews() = {};
        TManagerReports::FreeInstance();
        TFormWeightingList::WeighingDialog() = {};
        TManagerChartWeightingList::ReleaseInstance();
        TManagerPhotoWeightingList::ReleaseInstance();
        TManagerWeightingList::ReleaseInstance();
        TManagerCustomScale::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        TManagerWeightingTypes::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // A failed query and an empty result both give an invalid value, which reads as 0 or an empty
    // text and so fails the comparison in the caller.
    QVariant Scalar(const QString& sql) {
        QSqlQuery query(connection->Connection());
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

    // Saves through the manager instead of by SQL, so the weighing gets its number and attribute
    // values the way the program gives them. Returns the new id.
    qint32 Store(qint32 idScale, qint32 idType, double gross, double tare, const char* vehicle,
                 bool withPack) {
        TCustomScaleWeighing scale;
        scale.SetId(idScale);
        scale.SetIdUnit(23);
        scale.SetAccuracy(1);
        scale.WeightingItem.SetIdScale(idScale);
        scale.WeightingItem.SetIdWeightingType(idType);
        scale.WeightingItem.SetValueGross(gross);
        scale.WeightingItem.SetValueTare(tare);
        scale.WeightingItem.SetValueReal(gross);
        scale.WeightingItem.HandStatus = 1;
        // The two channels add up to the gross of the weighing that uses them: 1200 + 1300 = 2500.
        if (withPack) {
            auto pack = std::make_shared<TPackChannels>(1);
            pack->Channels[0]->Value = 1200;
            pack->Channels[1]->Value = 1300;
            scale.WeightingItem.PackChannels.append(pack);
        }
        // Builds the list of attribute values for the type; it has to run first, or there would be
        // no vehicle entry to find and fill on the next line.
        manager->BuildAttributeValues(idType, scale.ListAttributeValues);
        scale.FindAttributeValue(kVehicle)->SetAttrValue(QString::fromLatin1(vehicle));
        TResultRec result;
        manager->SaveWeighing(0, 1, result, scale, QString());
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        return result.ValueID;
    }

    // The picture is encoded as JPEG in memory and stored in the row itself with no file path, so
    // the page has to read it from the database. One plain colour per photo makes the cards easy
    // to tell apart.
    void AddPhoto(qint32 idWeighing, Qt::GlobalColor color) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(color);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        QSqlQuery query(connection->Connection());
        query.prepare(QStringLiteral("INSERT INTO WEIGHTINGS_PHOTOS (ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE, "
                                     "FILE_PATH, FILE_PHOTO, IS_DELETED) VALUES (?, 1, 0, NULL, ?, 0)"));
        query.addBindValue(idWeighing);
        query.addBindValue(jpeg);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    // The list loads in the background, so the refresh is followed by a wait of up to 10 seconds.
    // The window is sized but not shown; tests that need it visible call show themselves.
    static TFormWeightingList* OpenedList() {
        TFormWeightingList* form = TFormWeightingList::GetInstance();
        form->resize(1200, 700);
        form->actElemRefreshExecute();
        EXPECT_TRUE(QTest::qWaitFor([form] { return !form->IsListLoading(); }, 10000));
        return form;
    }
    static bool FocusWeighing(TFormWeightingList* form, qint32 id) { return form->FocusId(id); }
    static QStringList TopCaptions(const QAbstractItemModel* model) {
        QStringList captions;
        for (int row = 0; row < model->rowCount(); ++row)
            captions << model->index(row, 0).data().toString();
        return captions;
    }
    // The value shown beside a caption anywhere in the tree.
    static QString ValueOf(const QAbstractItemModel* model, const QString& caption) {
        for (int top = 0; top < model->rowCount(); ++top) {
            const QModelIndex group = model->index(top, 0);
            if (group.data().toString() == caption)
                return model->index(top, 1).data().toString();
            for (int row = 0; row < model->rowCount(group); ++row)
                if (model->index(row, 0, group).data().toString() == caption)
                    return model->index(row, 1, group).data().toString();
        }
        return QStringLiteral("<none>");
    }
    // Must be called before the action that brings up the box, since a modal box holds up the
    // caller until it is answered. Each handler notes the label texts and closes its box with OK.
    // The list is held by reference, so it has to live until the boxes have appeared.
    static void AnswerMessages(QStringList& texts, int count) {
        for (int i = 0; i < count; ++i)
            WhenModalShown<TFormAppMessages>(
                [&texts](TFormAppMessages* box) {
                    for (QLabel* label : box->findChildren<QLabel*>())
                        if (!label->text().isEmpty())
                            texts << label->text();
                    box->done(TFormAppMessages::mrOk);
                },
                2000);
    }

    // Points to the shared instance, which TearDown releases; the fixture does not own it.
    TManagerCustomScale* manager = nullptr;
    // Ids of the four weighings in the order stored, the deleted one last.
    QList<qint32> ids;
};

} // namespace

// Running through the rows reads the focused row at once but the database
// only once the moves stop, for the row focused last; a weighing with
// channel packs gets the "Detailed mass" group, one without does not.
TEST_F(GuiWeighingListPages, DetailsLoadOnceForTheLastOfQuickMoves) {
    TFormWeightingList* form = OpenedList();
    auto* details = form->findChild<TWeightingListDetailsPage*>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(form->SidePages()->currentWidget(), details);
    // The real delay is checked before it is shortened, so the test covers the 300 ms without
    // having to wait for them.
    EXPECT_EQ(details->TimerDetailLayout.interval(), 300);
    EXPECT_TRUE(details->TimerDetailLayout.isSingleShot());
    details->TimerDetailLayout.setInterval(20); // the same rule in test time

    // Ten moves, each to a row other than the one before, ending on ids[1]; that is the row the
    // single load must be for.
    const QList<qint32> order = {ids[0], ids[1], ids[2], ids[1], ids[0],
                                 ids[2], ids[0], ids[1], ids[2], ids[1]};
    for (qint32 id : order)
        ASSERT_TRUE(FocusWeighing(form, id));
    // The moves are made in one go, so the timer is still running and the database has not been
    // read for any of them.
    EXPECT_EQ(details->LoadCount(), 0);
    EXPECT_TRUE(details->TimerDetailLayout.isActive());
    ASSERT_TRUE(QTest::qWaitFor([details] { return details->LoadCount() > 0; }, 5000));
    // Waits three more timer intervals, long enough for a second, unwanted load to show up in the
    // count.
    QTest::qWait(60);
    EXPECT_EQ(details->LoadCount(), 1);
    const QAbstractItemModel* tree = details->vstDetails->model();
    // The number is compared with the database because it is given out on saving and is not known
    // to the test beforehand.
    EXPECT_EQ(
        ValueOf(tree, strtxtFormWeightingList005()),
        Scalar(QStringLiteral("SELECT WEIGHT_NBR FROM WEIGHTINGS WHERE ID = %1").arg(ids[1])).toString());
    // The caption is the name of the attribute type with a colon added.
    EXPECT_EQ(ValueOf(tree, QStringLiteral("Vehicle:")), QStringLiteral("KR 777"));
    EXPECT_FALSE(TopCaptions(tree).contains(strtxtManagerWeightVSTDetail019()));

    // A move after the pause starts a load of its own, so the count goes from 1 to 2.
    ASSERT_TRUE(FocusWeighing(form, ids[2]));
    ASSERT_TRUE(QTest::qWaitFor([details] { return details->LoadCount() == 2; }, 5000));
    EXPECT_TRUE(TopCaptions(tree).contains(strtxtManagerWeightVSTDetail019()));
    EXPECT_TRUE(details->vstDetails->isExpanded(tree->index(0, 0)));
    form->show(); // showing refreshes the list once
    EXPECT_TRUE(QTest::qWaitFor([form] { return !form->IsListLoading(); }, 10000));
    // The refresh caused by showing the window reloads the rows, so the weighing with the pack is
    // focused again for the picture.
    ASSERT_TRUE(FocusWeighing(form, ids[2]));
    QTest::qWait(20);
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("weighing-list-details.png")));
}

// The statistics follow the rows that pass the filter, in the display
// unit, but are built only while their page is the side page shown.
TEST_F(GuiWeighingListPages, StatisticsAreBuiltOnlyWhileShown) {
    TFormWeightingList* form = OpenedList();
    auto* statistics = form->findChild<TWeightingListStatisticsPage*>();
    ASSERT_NE(statistics, nullptr);
    // The report actions stay hidden here because this test does not install the statistics
    // reports.
    EXPECT_FALSE(statistics->actStatisticsPreview->isVisible());
    EXPECT_FALSE(statistics->actStatisticsWgtPreview->isVisible());
    const int scale = form->Column(QStringLiteral("columnScale"));
    // The filter and the unit are both changed while another side page is in front. Events are
    // processed after each change, so a queued build would have run and been counted.
    form->Grid()->SetFilterText(scale, QStringLiteral("Platform"));
    QCoreApplication::processEvents();
    form->SetDisplayUnit(26);
    QCoreApplication::processEvents();
    EXPECT_EQ(statistics->BuildCount(), 0);

    // Bringing the page to the front builds it at once, with the filter and unit set earlier
    // already applied.
    form->SidePages()->setCurrentWidget(statistics);
    ASSERT_EQ(statistics->BuildCount(), 1);
    const QAbstractItemModel* tree = statistics->vstStatistics->model();
    // KR 777 and PACK 1; the deleted weighing of the scale is not counted.
    EXPECT_EQ(ValueOf(tree, strtxtManagerWeightVSTDetail005()), QStringLiteral("2"));
    // Net of the two rows: 800 + 2000 = 2800 kg, shown as 2.8.
    EXPECT_EQ(ValueOf(tree, strtxtManagerReports059()), QStringLiteral("2.8")); // in t

    form->Grid()->SetFilterText(scale, QStringLiteral("Truck"));
    // With the page in front a filter change does rebuild it, but a little later, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([statistics] { return statistics->BuildCount() == 2; }, 2000));
    EXPECT_EQ(ValueOf(tree, strtxtManagerWeightVSTDetail005()), QStringLiteral("1"));
    // The one truck weighing is 1200 - 200 = 1000 kg net, shown as 1.
    EXPECT_EQ(ValueOf(tree, strtxtManagerReports059()), QStringLiteral("1"));

    // Once the page is out of sight, changes no longer build it and the count stays at 2.
    form->SidePages()->setCurrentIndex(0);
    form->Grid()->SetFilterText(scale, QString());
    form->SetDisplayUnit(23);
    QTest::qWait(20);
    EXPECT_EQ(statistics->BuildCount(), 2);
}

// The statistics reports: the statistics block alone on a portrait page,
// or below the rows the grid shows (filter applied) on a landscape page;
// the page's actions show once the reports are installed and preview.
TEST_F(GuiWeighingListPages, StatisticsReportsPrintTheBlockAloneOrBelowTheShownRows) {
    // Has to come before the list is opened, so that the page finds the reports and shows its two
    // actions.
    InstallListStatisticsReports();
    TManagerReports* reports = TManagerReports::GetInstance();
    // Everything the reports would ask the rest of the program for gets a fixed answer: empty
    // heading texts, no attribute range, templates from the source tree and a clock that stands
    // still.
    reports->SetLookups(
        {.HeadTexts = [](const TInputForReport&) { return TReportHeadTexts(); },
         .MinAttributeType = [] { return 0; },
         .MaxAttributeType = [] { return 0; },
         .TemplatesFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates/")); },
         .Now = [] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); }});
    TFormWeightingList* form = OpenedList();
    auto* statistics = form->findChild<TWeightingListStatisticsPage*>();
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->actStatisticsPreview->isVisible());
    EXPECT_TRUE(statistics->actStatisticsWgtPreview->isVisible());
    form->Grid()->SetFilterText(form->Column(QStringLiteral("columnScale")), QStringLiteral("Platform"));
    QCoreApplication::processEvents();
    form->SidePages()->setCurrentWidget(statistics);
    const QAbstractItemModel* tree = statistics->vstStatistics->model();
    ASSERT_EQ(ValueOf(tree, strtxtManagerWeightVSTDetail005()), QStringLiteral("2"));
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("weighing-list-statistics.png")));

    struct TCase {
        const char* Name;
        bool WithGrid;
        bool Landscape;
    };
    // The report without the grid is expected upright and the one with the grid lying, so both
    // flags change together.
    for (const TCase c : {TCase{"alone", false, false}, TCase{"with grid", true, true}}) {
        SCOPED_TRACE(c.Name);
        // The report goes to a PDF in a folder of its own for each case, so the second run cannot
        // be mistaken for the first.
        TReportOutput output;
        output.ExportPdf = true;
        output.PdfFolder = dataFolder.filePath(QString::fromLatin1(c.Name));
        const TWeightVSTDetailRows& rows = statistics->Model()->Rows();
        // The statistics form one group, and the lines to be printed are its children.
        ASSERT_EQ(rows.size(), 1u);
        const TResultRec result = TListReports::ShowStatistics(*form, rows, c.WithGrid, output);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        // The layout option keeps a caption and its value on the same line, which the search for
        // the count further down depends on.
        const QString text = ToolOutput("pdftotext", {"-layout", reports->LastPdfPath(), "-"});
        // Guards the loop below, which would pass without checking anything if the group had no
        // lines.
        ASSERT_GT(rows.front()->Children.size(), 5u);
        for (const auto& row : rows.front()->Children)
            EXPECT_TRUE(text.contains(row->Caption)) << row->Caption.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(strtxtManagerWeightVSTDetail005() + "\\s+2\\b")))
            << text.toStdString();
        // Only the rows that pass the filter, and only below the grid.
        EXPECT_EQ(text.contains("KR 777"), c.WithGrid) << text.toStdString();
        EXPECT_EQ(text.contains("PACK 1"), c.WithGrid);
        // The truck weighing is filtered out of the grid, so it must be missing from both reports.
        EXPECT_FALSE(text.contains("WX 123"));
        const QString info = ToolOutput("pdfinfo", {reports->LastPdfPath()});
        // Takes width and height from the "Page size" line; the page lies flat when the width is
        // the larger of the two.
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        EXPECT_EQ(size.captured(1).toDouble() > size.captured(2).toDouble(), c.Landscape);
    }

    // The preview opens as a child of the list window and does not block, so the test can find it
    // and close it.
    statistics->actStatisticsPreview->trigger();
    auto* preview = form->findChild<TFormReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    preview->close();
}

// The chart draws net and gross of the listed weighings and the deleted
// ones apart; the mouse on a net point shows its net value; the scale box
// narrows the chart; the chart saves as a bitmap.
TEST_F(GuiWeighingListPages, ChartDrawsTheListAndHoverShowsTheNetValue) {
    TFormWeightingList* form = OpenedList();
    form->show();
    // The chart page has its own tool bar, and the actions for adding to and saving the list are
    // hidden while it is in front.
    form->Pages()->setCurrentWidget(form->ChartPage());
    EXPECT_TRUE(form->ChartBar()->isVisible());
    EXPECT_FALSE(form->actElemAdd->isVisible());
    EXPECT_FALSE(form->actSaveList->isVisible());
    // With the chart in front, the common refresh action loads the chart.
    form->actElemRefreshExecute();
    TWeightingListChartPage* chart = form->ChartPage();
    // Three weighings are drawn as net and gross; the deleted one appears in its own series and in
    // neither of these.
    ASSERT_EQ(chart->NetPoints()->count(), 3);
    EXPECT_EQ(chart->GrossLine()->count(), 3);
    ASSERT_EQ(chart->DeletedPoints()->count(), 1);
    // The deleted weighing has no tare, so its value is its gross of 300.
    EXPECT_DOUBLE_EQ(chart->DeletedPoints()->at(0).y(), 300);
    EXPECT_EQ(chart->NetLine()->name(), QStringLiteral("Net - line"));

    QTest::qWait(20);
    const QPointF net = chart->NetPoints()->at(0); // 1000 kg, its gross 1200 well apart
    // The point goes from series values to a place in the chart, from there to the scene and on to
    // view pixels, which is what a mouse event needs.
    const QPoint at = chart->View()->mapFromScene(
        chart->Chart()->mapToScene(chart->Chart()->mapToPosition(net, chart->NetPoints())));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), chart->View()->viewport()->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent to the viewport, because that is the widget of a graphics view that receives the mouse.
    QCoreApplication::sendEvent(chart->View()->viewport(), &move);
    // The hint shows the net of 1000 and not the gross of 1200 drawn at the same weighing.
    EXPECT_EQ(chart->CurrentHint(), QStringLiteral("1000"));
    EXPECT_EQ(chart->HintAt(QPoint(2, 2)), QString()); // no point there, no hint
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("weighing-list-chart.png")));

    const QString bitmap = dataFolder.filePath(QStringLiteral("chart.bmp"));
    ASSERT_TRUE(chart->SaveTo(bitmap));
    EXPECT_EQ(QImageReader(bitmap).format(), QByteArray("bmp"));

    TWeightingListChartBar* bar = form->ChartBar();
    // The entry is found by scale id, not by position, as the box also holds an entry for all
    // scales.
    bar->cmbChartScale->setCurrentIndex(bar->cmbChartScale->findData(1));
    EXPECT_EQ(bar->cmbWeightingType->count(), 2); // "All types" and the one type of scale 1
    form->actElemRefreshExecute();
    // Scale 1 has one weighing, and the deleted one belongs to scale 2, so it disappears from the
    // chart too.
    EXPECT_EQ(chart->NetPoints()->count(), 1);
    EXPECT_EQ(chart->DeletedPoints()->count(), 0);
    // Stepping: scale 2, then "All scales" again after the last.
    bar->actChartScaleNext->trigger();
    // Stepping redraws the chart by itself; no refresh is called between the trigger and the
    // count.
    EXPECT_EQ(bar->ScaleId(), 2);
    EXPECT_EQ(chart->NetPoints()->count(), 2);
    bar->actChartScaleNext->trigger();
    EXPECT_EQ(bar->ScaleId(), 0);
    // Stepping back from "All scales" goes round to the last scale.
    bar->actChartScalePrevious->trigger();
    EXPECT_EQ(bar->ScaleId(), 2);
}

// Each scale keeps one notepad; a file longer than the notepad is cut at
// 4500 characters and the user is told, and the save stores what is shown.
TEST_F(GuiWeighingListPages, NotepadKeepsOneTextPerScaleCutAt4500Characters) {
    TFormWeightingList* form = OpenedList();
    TWeightingListNotepadPage* notepad = form->NotepadPage();
    // One entry per scale and none for all scales, because a text always belongs to one scale.
    ASSERT_EQ(notepad->cmbNotepadScale->count(), 2);
    EXPECT_EQ(notepad->CurrentScaleId(), 1);
    const QString path = dataFolder.filePath(QStringLiteral("long.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 4499 + 6 + 495 = 5000 characters, but 5001 bytes, as "ą" takes two bytes in UTF-8. The
        // 4500th character is that "ą", so cutting by bytes instead of characters would split it.
        file.write(QString(4499, QLatin1Char('a')).toUtf8() + QStringLiteral("ąbcdef").toUtf8() +
                   QByteArray(495, 'z'));
    }
    QStringList texts;
    // Prepared before loading, because the load shows its message and waits for the answer.
    AnswerMessages(texts, 1);
    ASSERT_TRUE(notepad->LoadFromFile(path));
    ASSERT_EQ(texts.size(), 1);
    // The message gives the length of the file, not the limit.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("5000"))) << texts[0].toStdString();
    EXPECT_EQ(notepad->Text().size(), 4500);
    EXPECT_TRUE(notepad->Text().endsWith(QStringLiteral("aą")));
    notepad->actNotepadSaveDBExecute();
    // Counted in characters by the database, so the two-byte letter does not change the result.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CHAR_LENGTH(VALUE_STR) FROM NOTEPAD WHERE ID_SCALE = 1")).toInt(),
              4500);

    // Another scale has its own (empty) notepad; a second save keeps one row.
    notepad->SelectScale(2);
    EXPECT_TRUE(notepad->Text().isEmpty());
    notepad->SetText(QStringLiteral("Platform checked"));
    notepad->actNotepadSaveDBExecute();
    // The second save for the same scale has to replace the stored text and not add a row.
    notepad->SetText(QStringLiteral("Platform checked twice"));
    notepad->actNotepadSaveDBExecute();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NOTEPAD WHERE ID_SCALE = 2")).toInt(), 1);
    notepad->SelectScale(1);
    // The cut text comes back after working on the other scale, so the two notepads do not
    // overwrite each other.
    EXPECT_EQ(notepad->Text().size(), 4500);
    // The list's scale filter picks the notepad's scale too.
    form->actFilterScaleNextExecute();
    form->actFilterScaleNextExecute();
    // Two steps of the list's filter take the notepad from scale 1 to scale 2, with the text saved
    // there.
    EXPECT_EQ(notepad->CurrentScaleId(), 2);
    EXPECT_EQ(notepad->Text(), QStringLiteral("Platform checked twice"));

    // The editor itself holds no more than the limit.
    notepad->reNotepad->setPlainText(QString(4600, QLatin1Char('x')));
    EXPECT_EQ(notepad->Text().size(), 4500);
    const QString saved = dataFolder.filePath(QStringLiteral("saved.txt"));
    ASSERT_TRUE(notepad->SaveToFile(saved));
    // Each "x" is one byte, so the file size equals the number of characters.
    EXPECT_EQ(QFileInfo(saved).size(), 4500);
}

// The pictures page shows the photos of the period as cards; its scale
// and type boxes really narrow them.
TEST_F(GuiWeighingListPages, PicturesFollowTheScaleAndTypeBoxes) {
    TFormWeightingList* form = OpenedList();
    form->show();
    form->Pages()->setCurrentWidget(form->PhotosPage());
    QTest::qWait(10); // the ribbon lays its boxes out on the event loop
    // The pictures page shares the chart's scale and type boxes, while the zoom, which makes sense
    // for the chart alone, is hidden.
    EXPECT_TRUE(form->ChartBar()->cmbChartScale->isVisible());
    EXPECT_FALSE(form->ChartBar()->actChartZoomIn->isVisible());
    EXPECT_FALSE(form->actElemDel->isVisible());
    EXPECT_FALSE(form->cmbWeightingUnit->isVisible());
    form->actElemRefreshExecute();
    TWeightingListPhotosPage* photos = form->PhotosPage();
    EXPECT_EQ(photos->CardCount(), 2);
    QTest::qWait(20);
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("weighing-list-pictures.png")));

    struct Case {
        const char* name;
        qint32 scale;
        qint32 type;
        int cards;
    };
    // A type of 0 stands for all types. The last case is empty because the one weighing of that
    // type has no photo.
    const Case cases[] = {
        {"scale 1", 1, 0, 1}, {"scale 2", 2, 0, 1}, {"scale 2, other type", 2, kOtherType, 0}};
    TWeightingListChartBar* bar = form->ChartBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale is chosen before the type, because a change of scale refills the type box and
        // would undo a type chosen earlier.
        bar->cmbChartScale->setCurrentIndex(bar->cmbChartScale->findData(c.scale));
        bar->cmbWeightingType->setCurrentIndex(bar->cmbWeightingType->findData(c.type));
        form->actElemRefreshExecute();
        EXPECT_EQ(photos->CardCount(), c.cards);
    }

    // A double click edits the card's weighing.
    qint32 edited = 0;
    // Takes the place of the real dialog and notes which weighing it was asked to edit. It holds a
    // reference to a local variable, so it must not be called after this test; TearDown removes
    // it.
    TFormWeightingList::WeighingDialog() = [&edited](QWidget*, qint32 id) {
        edited = id;
        return false;
    };
    // Scale 1 leaves a single card, so the first one is sure to be the photo of ids[0].
    bar->cmbChartScale->setCurrentIndex(bar->cmbChartScale->findData(1));
    form->actElemRefreshExecute();
    photos->gridPhotosView->setCurrentIndex(photos->gridPhotosView->model()->index(0, 0));
    form->actElemEditExecute();
    EXPECT_EQ(edited, ids[0]);
}

// The side pages, the chart and the pictures speak Polish.
TEST_F(GuiWeighingListPages, PagesShowNoEnglishTextInPolish) {
    TResultRec named;
    QSqlDatabase db = connection->Connection();
    // Names of built-in rows come from the database and not from the window texts, so they are
    // prepared before the list is opened.
    ASSERT_TRUE(TNewInstallation::NameBuiltInRows(db, named)) << named.Info.toStdString();
    // Set before the list is created, so the pages are built in Polish from the start; TearDown
    // returns to English.
    TFormResources::GetInstance()->SetActiveLanguage(1);
    TFormWeightingList* form = OpenedList();
    form->show();
    // Each side page is brought to the front before the search, as a page such as the statistics
    // is not built until it is shown.
    for (int side = 0; side < form->SidePages()->count(); ++side) {
        form->SidePages()->setCurrentIndex(side);
        QTest::qWait(10);
        const QStringList english = TWindowTexts::Untranslated(form);
        EXPECT_TRUE(english.isEmpty()) << english.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(form->SidePages()->tabText(0), QStringLiteral("Szczegóły"));
    for (QWidget* page :
         {static_cast<QWidget*>(form->ChartPage()), static_cast<QWidget*>(form->PhotosPage())}) {
        form->Pages()->setCurrentWidget(page);
        // Loads the page first, so that texts belonging to its content are searched as well.
        form->actElemRefreshExecute();
        QTest::qWait(10);
        const QStringList english = TWindowTexts::Untranslated(form);
        EXPECT_TRUE(english.isEmpty()) << english.join(QStringLiteral(" | ")).toStdString();
        // The object name of the page goes into the file name, which gives each page its own
        // picture.
        EXPECT_TRUE(TestOutput::SaveScreenshot(
            form, QStringLiteral("weighing-list-%1-pl.png").arg(page->objectName())));
    }
    // A series is part of the chart and not a widget, so its name is checked separately.
    EXPECT_EQ(form->ChartPage()->NetPoints()->name(), QStringLiteral("Netto - punkty"));
}
