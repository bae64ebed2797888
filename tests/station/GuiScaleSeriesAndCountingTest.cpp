// The scale window's series buttons (the series receipt, the series ended
// on the scale, the next series name) and its counting tab (calibration and
// the rows of the counting receipt), on a real database. The receipt
// printer and the series operations are recorders installed where the
// receipt and series areas install theirs.
#include "GuiScaleWindowFixture.h"
#include "ScaleSettingsMessages.h"
#include "frameAttributeSeriesID.h"
#include "frmScaleLayout.h"
#include "frmScalePanel.h"
#include "frmScaleStatusBar.h"
#include "support/TestOutput.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uSeriesSource.h"
#include "uTimeSource.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The open series of the database, as the series manager lists them.
class TDbSeriesSource : public TSeriesSource {
public:
    // Replaces whatever the list held and ignores the two filter arguments. The result is true
    // only when at least one series was found, so a failed query and an empty table both give
    // false. Db must be set before the first call.
    bool LoadSeries(qint32, bool, QList<std::shared_ptr<TItemDBBase>>& list) override {
        list.clear();
        QSqlQuery query(Db->Connection());
        query.exec(QStringLiteral(
            "SELECT ID, NAME FROM WEIGHTING_SERIES WHERE IS_ACTIVE = 1 AND IS_DELETED = 0 ORDER BY NAME"));
        while (query.next()) {
            auto item = std::make_shared<TItemDBBase>();
            item->SetId(query.value(0).toInt());
            item->SetName(query.value(1).toString());
            list.append(item);
        }
        return !list.isEmpty();
    }
    TConnectionFb* Db = nullptr;
};

constexpr qint32 SeriesType = 710;
const QString NextName = QStringLiteral("2026/12/18/4");

// Opens a window whose single active weighing type is a series type and records what the series
// buttons cause. Series receipts go to seriesReceipts and ended series to ended, so a test reads
// both lists after triggering a button. Everything is seeded and installed before the window
// opens.
class GuiScaleSeries : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        source.Db = connection;
        // The source is a member of this fixture and is installed by address, so TearDown has to
        // uninstall it before the fixture is destroyed.
        TSeriesSource::Install(&source);
        TManagerSettings* settings = TManagerSettings::GetInstance();
        if (!settings->Settings())
            ASSERT_TRUE(settings->LoadSettings().IsOk);
        settings->Settings()->SetIsSeriesAutoPrint(true);
        TManagerCustomScale* logic = TManagerCustomScale::GetInstance();
        // Ordinary weighing receipts succeed and are not recorded; only series receipts are
        // counted. A series receipt fails when receiptError is set, with that text as its reason.
        // The answer is given inside the call, so a test needs no waiting for it.
        logic->PrintReceipt = [this](const TReceiptRequest& request, TManagerCustomScale::TReceiptDone done) {
            if (request.AsSeries)
                seriesReceipts.append(request);
            TResultRec result;
            result.IsOk = !request.AsSeries || receiptError.isEmpty();
            result.Info = request.AsSeries ? receiptError : QString();
            done(result);
        };
        logic->UpdateEweighingSeries = [this](qint32 idScale, qint32 idSeries) {
            ended.append({idScale, idSeries});
            return idSeries;
        };
        logic->NextSeriesName = [] { return NextName; };

        // A series scale keeps its values, the series among them, for the next weighing.
        AddScale(TManagerCustomScale::VirtualScaleId, QString(),
                 {{"ACCURACY", "2"}, {"CLEAR_VALUES_AFTER_WEIGHT", "0"}});
        AddWeighingType(TManagerCustomScale::VirtualScaleId, SeriesType, QStringLiteral("Batches"));
        // AddWeighingType inserts its assignment with IS_SERIES = 0, so the type becomes a series
        // type only through this update.
        Sql(QStringLiteral("UPDATE SCALE_WEIGHT_TYPES SET IS_SERIES = 1 WHERE ID_WEIGHTING_TYPE = %1")
                .arg(SeriesType));
        // The virtual scale's own types would be chosen first.
        Sql(QStringLiteral("UPDATE SCALE_WEIGHT_TYPES SET IS_ACTIVE = 0 WHERE ID_SCALE = %1 AND "
                           "ID_WEIGHTING_TYPE <> %2")
                .arg(TManagerCustomScale::VirtualScaleId)
                .arg(SeriesType));
        window = Open(TManagerCustomScale::VirtualScaleId);
        frame = window->Panel().SeriesFrame();
        ASSERT_NE(frame, nullptr);
    }

    void TearDown() override {
        // ScaleWindowDbTest::TearDown does not release the settings manager, so the flag is put
        // back by hand. Settings can still be null here when SetUp stopped early.
        if (TManagerSettings::GetInstance()->Settings())
            TManagerSettings::GetInstance()->Settings()->SetIsSeriesAutoPrint(false);
        TSeriesSource::Install(nullptr);
        ScaleWindowDbTest::TearDown();
    }

    // One weighing of 40 into the series of that name, which is then chosen
    // in the series frame as the operator finds it there.
    qint32 WeighInto(const QString& seriesName) {
        frame->SetSeriesText(seriesName);
        window->Layout().trbNetValue->setValue(40);
        window->Layout().btnDoWeighting->click();
        // The id and the series row exist only once the save is answered; reading them sooner
        // would give the previous weighing and a list without the new series. The EXPECT form is
        // used because a fatal assertion cannot return from a function with a value.
        EXPECT_WAIT_UNTIL(SaveAnswered(window), SaveMs);
        const qint32 id = window->CustomScale().WeightingItem.IdLastSavedWeighing;
        frame->LoadSeries(0, seriesName);
        return id;
    }
    qint32 SeriesId(const QString& name) {
        return Scalar(QStringLiteral("SELECT ID FROM WEIGHTING_SERIES WHERE NAME = '%1'").arg(name)).toInt();
    }

    TDbSeriesSource source;
    TFormScale* window = nullptr;
    TFormAttributeSeriesID* frame = nullptr;
    QList<TReceiptRequest> seriesReceipts;
    QString receiptError;
    // Scale id and series id of each ended series, in call order.
    QList<QPair<qint32, qint32>> ended;
};

TEST_F(GuiScaleSeries, ClosingPrintsTheSeriesReceiptEndsTheSeriesAndOffersTheNextName) {
    const qint32 weighing = WeighInto(QStringLiteral("Batch A"));
    ASSERT_GT(weighing, 0);
    const qint32 series = SeriesId(QStringLiteral("Batch A"));
    // The series must be the selected one before closing, since the ended pair is compared with
    // its id further down.
    ASSERT_EQ(window->Panel().GetSelectedSeriesId(), series);

    // Has to exist before the trigger, because the question is asked while the action runs. Left
    // at its default it agrees; the next test sets Answer to false to decline.
    TMessageBoxAnswers boxes;
    frame->actClose->trigger();

    EXPECT_EQ(boxes.Texts, QStringList{strtxtFormScale022()});
    ASSERT_EQ(seriesReceipts.size(), 1);
    const TReceiptRequest& request = seriesReceipts.first();
    // The series receipt is asked for by the id of the window's last weighing, with AsSeries set,
    // and goes to the printer silently rather than to a PDF.
    EXPECT_EQ(request.IdWeighing, weighing);
    EXPECT_EQ(request.ReceiptSelector, 0);
    EXPECT_TRUE(request.Print);
    EXPECT_TRUE(request.Silent);
    EXPECT_FALSE(request.IsPdfActive);
    EXPECT_TRUE(request.PdfFolder.isEmpty());
    EXPECT_EQ(ended, (QList<QPair<qint32, qint32>>{{TManagerCustomScale::VirtualScaleId, series}}));
    EXPECT_EQ(frame->SeriesText(), NextName);
}

TEST_F(GuiScaleSeries, NoToTheQuestionChangesNothing) {
    WeighInto(QStringLiteral("Batch A"));
    TMessageBoxAnswers boxes;
    boxes.Answer = false;
    frame->actClose->trigger();

    EXPECT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(seriesReceipts.isEmpty());
    EXPECT_TRUE(ended.isEmpty());
    // After a refusal the series stays both shown and selected, so the operator can go on weighing
    // into it.
    EXPECT_EQ(frame->SeriesText(), QStringLiteral("Batch A"));
    EXPECT_EQ(window->Panel().GetSelectedSeriesId(), SeriesId(QStringLiteral("Batch A")));
}

// The first three flags set the scene and the last three fields are the expected outcome. That the
// series ends exactly once is the same for each case, so it is asserted in the test body and has
// no field.
struct TSeriesButtonCase {
    const char* Name;
    bool Weigh;         // the window stored a weighing first
    bool AutoPrint;     // series receipts print themselves
    bool NewSeries;     // the new-series button rather than the close button
    int Questions;      // questions asked
    int Receipts;       // series receipts asked for
    bool NextNameShown; // the frame offers the next name
};

class GuiScaleSeriesButtons : public GuiScaleSeries,
                              public ::testing::WithParamInterface<TSeriesButtonCase> {};

TEST_P(GuiScaleSeriesButtons, AskPrintEndAndNameByWhatTheWindowDid) {
    const TSeriesButtonCase& c = GetParam();
    // Overrides the value true that SetUp stored; the window is already open, so the setting has
    // to take effect at the button press.
    TManagerSettings::GetInstance()->Settings()->SetIsSeriesAutoPrint(c.AutoPrint);
    if (c.Weigh) {
        WeighInto(QStringLiteral("Batch B"));
    } else {
        // The series is inserted directly, so it can be selected although this window has stored
        // no weighing into it.
        Sql(QStringLiteral(
            "INSERT INTO WEIGHTING_SERIES (NAME, IS_ACTIVE, IS_DELETED) VALUES ('Batch B', 1, 0)"));
        frame->LoadSeries(0, QStringLiteral("Batch B"));
    }
    ASSERT_GT(window->Panel().GetSelectedSeriesId(), 0);

    TMessageBoxAnswers boxes;
    (c.NewSeries ? frame->actNew : frame->actClose)->trigger();

    EXPECT_EQ(boxes.Texts.size(), c.Questions);
    EXPECT_EQ(seriesReceipts.size(), c.Receipts);
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(frame->SeriesText(), c.NextNameShown ? NextName : QString());
}

// The question comes only from closing after a weighing, and a receipt needs both a weighing and
// auto print. CloseBeforeAnyWeighing has auto print on and still expects 0 questions and 0
// receipts. The new-series button prints without asking and leaves the name empty, while closing
// offers NextName.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GuiScaleSeriesButtons,
    ::testing::Values(TSeriesButtonCase{"CloseWithoutAutoPrint", true, false, false, 1, 0, true},
                      TSeriesButtonCase{"CloseBeforeAnyWeighing", false, true, false, 0, 0, true},
                      TSeriesButtonCase{"NewAfterAWeighing", true, true, true, 0, 1, false},
                      TSeriesButtonCase{"NewWithoutAutoPrint", true, false, true, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuiScaleSeries, AReceiptThatFailsIsLoggedAndShownAndTheSeriesStillEnds) {
    const qint32 weighing = WeighInto(QStringLiteral("Batch C"));
    receiptError = QStringLiteral("printer Office is not installed");
    TMessageBoxAnswers boxes;
    frame->actClose->trigger();

    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(frame->SeriesText(), NextName);
    // The failure is logged against the weighing the receipt was asked for, with the printer's
    // text unchanged. The status line is checked with contains, as it may put other words around
    // it.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT LOG_DATA FROM WEIGHTINGS_LOG WHERE TYPE_MSG = %1 AND ID_WEIGHTING = %2")
                   .arg(TManagerCustomScale::ReceiptLogType)
                   .arg(weighing))
            .toString(),
        receiptError);
    EXPECT_TRUE(window->Layout().statusBarInfo->LastStatusText().contains(receiptError));
}

// The name offered on closing was taken by another station before this
// window stored a weighing under it: the weighing goes into a series with
// the next number, which the frame then shows, and the next weighing joins it.
TEST_F(GuiScaleSeries, AnOfferedNameTakenMeanwhileGivesTheNextNumber) {
    const QString prefix = THelpFunctions::GetNumberPrefix(0);
    TManagerCustomScale::GetInstance()->NextSeriesName = [prefix] { return prefix + QStringLiteral("1"); };
    // No weighing has been stored in this window, so closing asks no question and no message box
    // answers are set up. It only puts the offered name into the frame.
    frame->actClose->trigger();
    ASSERT_EQ(frame->SeriesText(), prefix + QStringLiteral("1"));
    // The other station's row uses number 1 of the same prefix, so the next number left for this
    // window is 2.
    Sql(QStringLiteral("INSERT INTO WEIGHTING_SERIES (NAME, NBR, FORMAT_NUM, IS_ACTIVE, IS_DELETED) "
                       "VALUES ('%1', 1, '%2', 1, 0)")
            .arg(prefix + QStringLiteral("1"), prefix));

    // The first round meets the taken name and moves to number 2. The second uses the name the
    // frame now shows and must join that series, which is why the count below is 2 and not 1.
    for (int i = 0; i < 2; ++i) {
        window->Layout().trbNetValue->setValue(40 + i);
        window->Layout().btnDoWeighting->click();
        WAIT_UNTIL(SaveAnswered(window), SaveMs);
    }
    const QString taken = prefix + QStringLiteral("2");
    EXPECT_EQ(frame->SeriesText(), taken);
    EXPECT_EQ(window->Panel().GetSelectedSeriesId(), SeriesId(taken));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS W JOIN WEIGHTING_SERIES S "
                                    "ON S.ID = W.ID_WEIGHTING_SERIES WHERE S.NAME = '%1' AND S.NBR = 2")
                         .arg(taken))
                  .toInt(),
              2);
    // Neither weighing may end up in the other station's series.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_WEIGHTING_SERIES = %1")
                         .arg(SeriesId(prefix + QStringLiteral("1"))))
                  .toInt(),
              0);
}

// ------------------------------------------------------------ counting

class GuiScaleCounting : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Keeps the scale id and the receipt rows in the fixture, so a test can compare them once
        // the print action returns.
        TManagerCustomScale::GetInstance()->PrintCountingReceipt =
            [this](qint32 idScale, const QList<QPair<QString, QString>>& given) {
                printedScale = idScale;
                rows = given;
                TResultRec shown;
                shown.IsOk = true;
                return shown;
            };
        AddFakeScale({{"COUNTING_WEIGHING", "1"}});
        time.LocalAtStart = QDateTime(QDate(2026, 12, 18), QTime(6, 5));
        // Built directly instead of through Open, because Open passes no time source. The fixed
        // time lets the receipt's date row be compared exactly.
        window = new TFormScale(ScaleId, QStringLiteral("Counting"), nullptr, &time);
        window->ShowInWorkspace();
        // TFakeTransmission::Last is set by the fake's constructor, so it can be read only after
        // the window has created its driver. The pointer is borrowed; the fixture must not delete
        // it.
        driver = TFakeTransmission::Last;
        ASSERT_NE(driver, nullptr);
    }

    TManualTimeSource time;
    TFormScale* window = nullptr;
    TFakeTransmission* driver = nullptr;
    qint32 printedScale = 0;
    QList<QPair<QString, QString>> rows;
};

TEST_F(GuiScaleCounting, CalibratedCountIsPrintedWithItsFourRows) {
    const TScaleWindowLayout& layout = window->Layout();
    ASSERT_EQ(layout.pcMain->currentWidget(), layout.tsCountingMode);
    // A stable net of 2.5 for 10 pieces gives 2.5 / 10 = 0.25 per piece. The later net of 5 then
    // counts 5 / 0.25 = 20 pieces.
    driver->Feed(2.5, 2.5, true);
    layout.seCalibItemAmount->setValue(10);
    layout.actCountingCalibration->trigger();
    EXPECT_EQ(layout.lblDisplayValue1Item->text(), "0.25");
    driver->Feed(5, 5, true);
    EXPECT_EQ(layout.lblDisplayValueCount->text(), "20");
    EXPECT_TRUE(TestOutput::SaveScreenshot(window, QStringLiteral("scale_counting_tab.png")));

    layout.btnCountingModePrint->click();
    EXPECT_EQ(printedScale, ScaleId);
    // 23 is the ID_UNIT that AddScale writes for each scale.
    const QString unit = TManagerDictionaries::GetInstance()->GetUnitName(23);
    ASSERT_FALSE(unit.isEmpty());
    const QList<QPair<QString, QString>> expected{
        {strtxtManagerReports072(), THelpFunctions::DateTimeToShortStr(time.LocalNow())},
        {strtxtManagerReports069(), "5.00 " + unit},
        {strtxtManagerReports070(), "0.25 " + unit},
        {strtxtManagerReports071(), "20"}};
    // The list comparison also fixes the order of the rows: time, weight, piece weight, quantity.
    EXPECT_EQ(rows, expected);
}

TEST_F(GuiScaleCounting, UncalibratedScalePrintsDashesForPieceWeightAndQuantity) {
    driver->Feed(5, 5, true);
    window->Layout().actCountingModePrint->trigger();
    // Fatal, because the rows are indexed below. The piece weight keeps its unit after the dashes,
    // hence startsWith, while the quantity is the dashes alone.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[2].second.startsWith(QStringLiteral("--- ")));
    EXPECT_EQ(rows[3].second, QStringLiteral("---"));
}

// One refused calibration: the reading's state, the piece count, and what the window must show
// afterwards. StatusText is a function, so the message is looked up when the test runs and not
// when the cases are registered.
struct TCalibrationCase {
    const char* Name;
    bool Stable;
    bool Alive;
    int Pieces;
    const char* PieceWeight; // shown afterwards
    QString (*StatusText)();
};

class GuiScaleCalibration : public GuiScaleCounting,
                            public ::testing::WithParamInterface<TCalibrationCase> {};

// Every refusal after a good calibration of 0.50 per piece.
TEST_P(GuiScaleCalibration, RefusalSaysWhyAndShowsThePieceWeightItLeaves) {
    const TCalibrationCase& c = GetParam();
    const TScaleWindowLayout& layout = window->Layout();
    driver->Feed(5, 5, true);
    layout.seCalibItemAmount->setValue(10);
    layout.actCountingCalibration->trigger();
    ASSERT_EQ(layout.lblDisplayValue1Item->text(), "0.50");

    // A net of 3 over 10 pieces would give 0.30, so a display still at 0.50 proves that the second
    // calibration was not taken.
    driver->Feed(3, 3, c.Stable, 1, true, c.Alive);
    layout.seCalibItemAmount->setValue(c.Pieces);
    layout.actCountingCalibration->trigger();
    EXPECT_EQ(layout.lblDisplayValue1Item->text(), c.PieceWeight);
    EXPECT_EQ(layout.statusBarInfo->LastStatusText(), c.StatusText());
}

// An unstable reading or a dead link keeps the earlier piece weight of 0.50. Zero pieces come with
// a good reading, yet they drop the calibration and the display returns to dashes.
INSTANTIATE_TEST_SUITE_P(
    Refusals, GuiScaleCalibration,
    ::testing::Values(TCalibrationCase{"Unstable", false, true, 10, "0.50", &strtxtFormScale008},
                      TCalibrationCase{"NoLink", true, false, 10, "0.50", &strtxtFormScale020},
                      TCalibrationCase{"ZeroPieces", true, true, 0, "---", &strtxtFormScale010}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

// The series text is checked as it is typed or pasted, with the save's own
// reason: Cyrillic is named on the status line and kept to be corrected, a
// paste longer than a series name is refused whole, and nothing is stored.
TEST_F(GuiScaleSeries, ASeriesTextTheDatabaseCannotStoreIsNamedOnTheStatusLineAndKept) {
    QLineEdit* edit = frame->comboBox->lineEdit();
    ASSERT_NE(edit, nullptr);
    TScaleStatusBar* status = window->Layout().statusBarInfo;
    // The count before any attempt; the checks below compare against it, so rows already in the
    // database do not matter.
    const int weighings = Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")).toInt();

    edit->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("Партия 7"));
    edit->paste();
    EXPECT_EQ(frame->SeriesText(), QStringLiteral("Партия 7")) << "the pasted text stays";
    EXPECT_TRUE(status->PanelText(0).contains(strtxtFieldSeriesText())) << status->PanelText(0).toStdString();
    // The message quotes the first character that cannot be stored, so the operator can find it in
    // the text.
    EXPECT_TRUE(status->PanelText(0).contains(QStringLiteral("\"П\""))) << status->PanelText(0).toStdString();
    EXPECT_EQ(status->PanelImage(0), TScaleStatusBar::ImgError);
    window->SubWindow()->resize(800, 560);
    EXPECT_TRUE(TestOutput::SaveScreenshot(window->SubWindow(), QStringLiteral("scale-window-series-cyrillic.png")));

    window->Layout().trbNetValue->setValue(40);
    window->Layout().btnDoWeighting->click();
    // SaveAnswered also holds for a weighing that was refused before a save, as it only asks that
    // nothing is saving or in progress. The unchanged count is what proves that nothing was
    // stored.
    EXPECT_WAIT_UNTIL(SaveAnswered(window), SaveMs);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")).toInt(), weighings) << "nothing stored";
    EXPECT_TRUE(status->PanelText(0).contains(strtxtFieldSeriesText())) << status->PanelText(0).toStdString();
    EXPECT_EQ(frame->SeriesText(), QStringLiteral("Партия 7"));

    edit->clear();
    edit->insert(QStringLiteral("Batch 7"));
    // 120 characters exceed the limit of 100 by themselves. A paste cut to fit would change the
    // field, so the untouched "Batch 7" shows that the whole paste was dropped.
    QApplication::clipboard()->setText(QString(120, QLatin1Char('9')));
    edit->paste();
    EXPECT_EQ(frame->SeriesText(), QStringLiteral("Batch 7")) << "a paste past the limit is refused, not cut";
    EXPECT_TRUE(status->PanelText(0).contains(QStringLiteral("100"))) << status->PanelText(0).toStdString();

    // After both refusals the same window must still store a valid name, which adds exactly one
    // weighing and creates the series.
    WeighInto(QStringLiteral("Batch 7"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")).toInt(), weighings + 1);
    EXPECT_GT(SeriesId(QStringLiteral("Batch 7")), 0);
}
