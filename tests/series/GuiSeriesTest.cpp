/*
 * Drives the series list window and the series weighings window against a real database and
 * compares what they show with seeded rows. The fixture inserts three series and four weighings;
 * tests fetch a window through its GetInstance, trigger its actions directly and read the outcome
 * from grid models, the chart, collected message texts or SQL counts. An answer to a message box
 * has to be queued before the action that raises it. A reload of the weighings window finishes
 * through the event loop, so a test that needs the rows waits for IsLoading to drop.
 */
#include "masterdata/MasterDataWindowTest.h"

#include "cManagerSeries.h"
#include "cManagerWeightingSeries.h"
#include "frmSeries.h"
#include "frmWeightingSeries.h"
#include "support/TestOutput.h"
#include "support/WindowTexts.h"
#include "uCheckComboBox.h"
#include "uListKitView.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFile>
#include <QLegendMarker>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <QTreeView>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

namespace {

// Shared by the scale assignment, the seeded weighings and the type chosen in the window; if they
// differed, the window would not list the seeded rows.
constexpr qint32 kType = 295;

// The series windows on a real database, in Polish, with a logged-in user
// whose levels come from an in-memory group. Series "Alpha" holds three
// weighings of the weighing type that a scale weighs in series, "Beta" one,
// "Empty" none.
class GuiSeries : public MasterDataWindowTest {
protected:
    void SetUp() override {
        MasterDataWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
        // Level 10 allows editing; the read-only test logs in again with level 8.
        LogIn(1, {{48, 10}, {49, 10}});
        Sql("INSERT INTO SCALE_WEIGHT_TYPES (ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_SERIES, IS_DELETED) "
            "VALUES (2, ?, 1, 1, 0)",
            {kType});
        // The series come first because each weighing below stores the generated id of its series.
        alpha = AddSeries("Alpha");
        beta = AddSeries("Beta");
        empty = AddSeries("Empty");
        // Alpha's nets add up to 60.75 with a mean of 20.25, and its times lie 0, 1 and 26 hours
        // after the first. Beta's weighing falls between Alpha's first two, so ordering by time
        // alone would mix the series.
        AddWeighing(9701, alpha, 10.5, "2024-05-01 08:00:00");
        AddWeighing(9702, alpha, 20.0, "2024-05-01 09:00:00");
        AddWeighing(9703, alpha, 30.25, "2024-05-02 10:00:00");
        AddWeighing(9704, beta, 40.0, "2024-05-01 08:30:00");
    }
    void TearDown() override {
        // Both windows go before the managers released below, whose data they show.
        delete TFormSeries::GetInstance();
        delete TFormWeightingSeries::GetInstance();
        // The hook is static and may hold a lambda that refers to a local variable of the finished
        // test, so it must not survive into the next one.
        TFormSeries::PreviewSeriesReceipt() = {};
        TManagerWeightingSeries::ReleaseInstance();
        TManagerSeries::ReleaseInstance();
        MasterDataWindowTest::TearDown();
    }

    qint32 AddSeries(const QString& name) {
        // RETURNING hands back the id the database generated, so the tests need no fixed series
        // ids.
        return Sql("insert into WEIGHTING_SERIES (NAME, IS_ACTIVE, IS_DELETED, ID_AUTHOR, CREATION_DATE) "
                   "values (?, 1, 0, 1, CURRENT_TIMESTAMP) "
                   "returning ID",
                   {name})
            .toInt();
    }
    void AddWeighing(qint32 id, qint32 series, double net, const char* at) {
        Sql("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, VALUE_NET, "
            "VALUE_GROSS, "
            "VALUE_TARE, IS_DELETED, CREATION_DATE, ID_WEIGHTING_SERIES) VALUES (?, ?, 2, ?, 23, ?, ?, 1, 0, "
            "?, ?)",
            {id, QStringLiteral("%1/2024").arg(id), kType, net, net + 1, QString::fromLatin1(at), series});
    }
    static int RowOf(TGridView* grid, const QString& name) {
        // Searches the source model, so the result is a source row, as FocusSourceRow and
        // CanEditRow expect, whatever order the view shows. Gives -1 when no series has the name.
        QAbstractItemModel* source = grid->SourceModel();
        for (int row = 0; row < source->rowCount(); ++row)
            if (source->index(row, TDataSourceSeries::colName).data().toString() == name)
                return row;
        return -1;
    }
    static void Tick(TFormWeightingSeries* form, const QStringList& names) {
        // Sets the state of each entry, so series ticked earlier but not named now are cleared. A
        // name missing from the list is ignored without an error.
        for (int i = 0; i < form->chCmbSeries->count(); ++i)
            form->chCmbSeries->SetChecked(i, names.contains(form->chCmbSeries->itemText(i)));
    }
    // A refresh that loads reads off the window thread; its result arrives
    // through the event loop.
    static void Refresh(TFormWeightingSeries* form) {
        form->actElemRefreshExecute();
        // The wait runs the event loop that delivers the result, and gives up with a test failure
        // after 20 seconds instead of hanging.
        EXPECT_TRUE(QTest::qWaitFor([form] { return !form->IsLoading(); }, 20000));
    }
    static void Look(QWidget* window, const QString& name) {
        window->resize(1000, 560);
        window->show();
        QTest::qWait(20);
        const QStringList english = TWindowTexts::Untranslated(window);
        // Any text still left untranslated fails the test, and the message lists the texts
        // separated by bars.
        EXPECT_TRUE(english.isEmpty()) << english.join(QStringLiteral(" | ")).toStdString();
        TestOutput::SaveScreenshot(window, name + QStringLiteral(".png"));
    }

    qint32 alpha = 0, beta = 0, empty = 0;
    TModalWatchdog watchdog;
};

TEST_F(GuiSeries, ReadOnlyLevelSeesTheListButChangesNothing) {
    // The second login has to come before the window is created, so that its actions are set up
    // for the lower level.
    LogIn(2, {{48, 8}});
    TFormSeries* form = TFormSeries::GetInstance();
    EXPECT_EQ(RowOf(form->Grid(), "Alpha") >= 0, true);
    EXPECT_FALSE(form->actSeriesAdd->isEnabled());
    EXPECT_FALSE(form->actSeriesDel->isEnabled());
    EXPECT_FALSE(form->actSeriesSave->isEnabled());
    EXPECT_FALSE(form->CanEditRow(RowOf(form->Grid(), "Alpha")));
}

TEST_F(GuiSeries, ClosingAsksToSaveAndANamelessSeriesKeepsTheWindowOpen) {
    TFormSeries* form = TFormSeries::GetInstance();
    QAbstractItemModel* source = form->Grid()->SourceModel();
    // Editing the source model directly leaves an unsaved change, which is what makes CloseQuery
    // ask.
    ASSERT_TRUE(
        source->setData(source->index(RowOf(form->Grid(), "Alpha"), TDataSourceSeries::colName), "Alfa"));

    // No: the change goes.
    AnswerNextMessage(false);
    // Declining to save still lets the window close; the count below shows that the new name never
    // reached the database.
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_EQ(messages, QStringList{strtxtModyficationQuestion()});
    EXPECT_EQ(Count("select count(*) from WEIGHTING_SERIES where NAME = 'Alfa'"), 0);

    // Yes with a nameless new series: a warning, the window stays on that row.
    delete form;
    // Texts accumulate over the whole test, so the first window's question is dropped before the
    // second comparison.
    messages.clear();
    form = TFormSeries::GetInstance();
    form->actSeriesAddExecute();
    // Adding moves the focus to the new row, and the row is remembered to check that the failed
    // save returns to it.
    const int added = form->Grid()->CurrentSourceRow();
    ASSERT_GE(added, 0);
    // Two answers are queued: Yes to the save question, then the confirmation of the warning about
    // the missing name.
    AnswerNextMessage(true);
    AnswerNextMessage(true);
    const bool closes = form->CloseQuery();
    EXPECT_FALSE(closes);
    EXPECT_EQ(messages, (QStringList{strtxtModyficationQuestion(), strtxtManagerWeightingSeries001()}));
    EXPECT_EQ(form->Grid()->CurrentSourceRow(), added);
    // The three seeded series are the ones counted here; a fourth would mean the nameless row had
    // been stored.
    EXPECT_EQ(Count("select count(*) from WEIGHTING_SERIES where ID > 300"), 3);
}

TEST_F(GuiSeries, SaveShowsTheDeactivationAndPreviewStartsAtTheFirstWeighing) {
    QList<qint32> previewed;
    // Records the weighing id handed to the preview instead of showing a receipt.
    TFormSeries::PreviewSeriesReceipt() = [&previewed](qint32 id) { previewed << id; };
    TFormSeries* form = TFormSeries::GetInstance();
    // "Empty" has no weighing and must not call the hook, so the list ends up with just 9701,
    // Alpha's first weighing.
    for (const char* name : {"Empty", "Alpha"}) {
        form->Grid()->FocusSourceRow(RowOf(form->Grid(), QString::fromLatin1(name)));
        form->actSeriesPrintExecute();
    }
    EXPECT_EQ(previewed, QList<qint32>{9701});

    // Deleting a series with weighings keeps it, closed.
    form->Grid()->FocusSourceRow(RowOf(form->Grid(), "Alpha"));
    form->actSeriesDelExecute();
    form->Grid()->FocusSourceRow(RowOf(form->Grid(), "Empty"));
    form->actSeriesDelExecute();
    AnswerNextMessage();
    EXPECT_TRUE(form->actSeriesSaveExecute());
    // One message for two deletions: Alpha has weighings and is deactivated, while Empty is
    // removed without a notice.
    EXPECT_EQ(messages, QStringList{strtxtDeactivationMessage001()});
    // The row is looked up again because saving may have changed the list.
    const int row = RowOf(form->Grid(), "Alpha");
    ASSERT_GE(row, 0);
    EXPECT_FALSE(form->Grid()->SourceModel()->index(row, TDataSourceSeries::colIsEnabled).data().toBool());
    EXPECT_EQ(RowOf(form->Grid(), "Empty"), -1);
    Look(form, QStringLiteral("series-list-pl"));
}

TEST_F(GuiSeries, WeighingsWindowWarnsWithoutChoicesAndGroupsBySeries) {
    TFormWeightingSeries* form = TFormWeightingSeries::GetInstance();
    ASSERT_GE(form->cmbWeightingType->findData(kType), 0);
    form->cmbWeightingType->setCurrentIndex(form->cmbWeightingType->findData(kType));
    // No series is ticked yet, so the action warns instead of loading, and the test calls it
    // directly rather than through Refresh.
    AnswerNextMessage();
    form->actElemRefreshExecute();
    EXPECT_EQ(messages, QStringList{strtxtFormWeightingSeries004()});

    Tick(form, {"Alpha", "Beta", "Empty"});
    form->chbGroupSeries->setChecked(true);
    Refresh(form);
    QStandardItemModel* grid = form->GridModel();
    ASSERT_EQ(grid->rowCount(), 2); // a group per series with weighings
    const TReportTable& table = TManagerWeightingSeries::GetInstance()->Table();
    const int net = table.ColumnIndex(TManagerWeightingSeries::ColumnNet());
    ASSERT_GE(net, 0);
    // Hidden columns are skipped so that the first entry is what the user sees first in the group
    // row.
    QStringList head;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!form->gridWeightings->isColumnHidden(c))
            head << grid->item(0, c)->text();
    EXPECT_EQ(head.value(0), "Alpha");
    EXPECT_EQ(grid->item(0, 0)->rowCount(), 3);
    const QString summary = grid->item(0, net)->text();
    // The group row carries sum and mean: 10.5 + 20 + 30.25 = 60.75, and 60.75 / 3 = 20.25, both
    // with four decimals in the current locale.
    EXPECT_TRUE(summary.contains(QLocale().toString(60.75, 'f', 4))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QLocale().toString(20.25, 'f', 4))) << summary.toStdString();
    EXPECT_TRUE(
        form->gridWeightings->isColumnHidden(table.ColumnIndex(TManagerWeightingSeries::ColumnSeriesName())));
    Look(form, QStringLiteral("series-weighings-grouped-pl"));

    // The list leaves as text, CSV or a workbook; other kinds write nothing.
    for (const char* name : {"list.txt", "list.csv", "list.xls", "list.dat"}) {
        const QString path = dataFolder.filePath(QString::fromLatin1(name));
        const TResultRec result = form->SaveListTo(path);
        // An unknown extension such as .dat still reports success; the missing file is the only
        // sign that nothing was written.
        EXPECT_TRUE(result.IsOk) << name << ": " << result.Info.toStdString();
        EXPECT_EQ(QFile::exists(path), QString::fromLatin1(name) != "list.dat") << name;
    }
    QFile csv(dataFolder.filePath("list.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    // One header plus three Alpha rows and one Beta row; the group rows do not appear in the file.
    EXPECT_EQ(lines.size(), 1 + 4);
    // Quotes only where a value needs them: every row has the header's fields.
    EXPECT_EQ(lines.value(1).split(';').size(), lines.value(0).split(';').size())
        << lines.value(1).toStdString();
}

TEST_F(GuiSeries, ChartDrawsALinePerSeriesWithWeighingsOverTheChosenAxis) {
    TFormWeightingSeries* form = TFormWeightingSeries::GetInstance();
    form->cmbWeightingType->setCurrentIndex(form->cmbWeightingType->findData(kType));
    form->pcMainWeightings->setCurrentWidget(form->tsChart);
    EXPECT_FALSE(form->actSaveList->isVisible());
    Tick(form, {"Alpha", "Beta", "Empty"});
    QChart* chart = form->chartWeightings->chart();

    struct Case {
        qint32 axis;
        QList<double> alphaX;
    };
    // Built in local time, like the seeded timestamps, so the test holds in any time zone.
    const double first = double(QDateTime(QDate(2024, 5, 1), QTime(8, 0)).toMSecsSinceEpoch());
    // Axis -1 numbers the weighings 1, 2, 3. Axis -2 uses milliseconds: 09:00 is 3600000 after the
    // first, and 10:00 the next day is 26 times that.
    for (const Case& c :
         QList<Case>{{-1, {1, 2, 3}}, {-2, {first, first + 3600000.0, first + 26 * 3600000.0}}}) {
        form->cmbAxisX->setCurrentIndex(form->cmbAxisX->findData(c.axis));
        Refresh(form);
        const TWeighingSeriesForChart& model = form->ChartModel();
        // The model keeps a place for all three ticked series, although the chart below draws just
        // two.
        ASSERT_EQ(model.Series.size(), 3);
        QList<double> xs, ys;
        for (const TWeighingSeriesValue& value : model.Series[0].Values) {
            xs << value.X;
            ys << value.Y;
        }
        EXPECT_EQ(xs, c.alphaX) << c.axis;
        EXPECT_EQ(ys, (QList<double>{10.5, 20.0, 30.25})) << c.axis;
        EXPECT_TRUE(model.Series[2].Values.isEmpty());
        // "Empty" has no line and no legend entry.
        ASSERT_EQ(chart->series().size(), 2) << c.axis;
        EXPECT_EQ(chart->legend()->markers().size(), 2);
        // Without an axis or with another kind the cast gives null, so this holds only when the
        // time axis appears for -2 and not for -1.
        EXPECT_EQ(qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0)) != nullptr,
                  c.axis == -2);
    }
    Look(form, QStringLiteral("series-chart-pl"));
    const QString bitmap = dataFolder.filePath("chart.bmp");
    EXPECT_TRUE(form->SaveChartTo(bitmap));
    // Loading the file back proves it is a readable image and not merely present.
    EXPECT_TRUE(QImage(bitmap).width() > 0);

    // Without a weighing type nothing is loaded.
    form->cmbWeightingType->setCurrentIndex(-1);
    AnswerNextMessage();
    form->actElemRefreshExecute();
    EXPECT_EQ(messages, QStringList{strtxtFormWeightingSeries001()});
}

TEST_F(GuiSeries, ARefreshReadsOffTheWindowThreadAndAClosedWindowGetsNothing) {
    TFormWeightingSeries* form = TFormWeightingSeries::GetInstance();
    form->cmbWeightingType->setCurrentIndex(form->cmbWeightingType->findData(kType));
    Tick(form, {"Alpha", "Beta"});
    form->actElemRefreshExecute();
    // The result arrives through the event loop, which does not run between these lines, so the
    // loading state can be checked without a race.
    EXPECT_TRUE(form->IsLoading());
    EXPECT_FALSE(form->actElemRefresh->isEnabled());
    EXPECT_EQ(form->GridModel()->rowCount(), 0);
    // Closed while reading: the window waits for the reader and its rows go nowhere.
    delete form;
    // Running the event loop gives a late result the chance to arrive, so the empty table below
    // means something.
    QTest::qWait(50);
    EXPECT_EQ(TManagerWeightingSeries::GetInstance()->Table().RowCount(), 0);
}

} // namespace
