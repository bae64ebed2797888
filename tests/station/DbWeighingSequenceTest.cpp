/*
 * Drives the weighing sequence of a scale window against a database, with a fake indicator, a
 * manual clock and hooks that record what the sequence calls. A weighing is first armed, by
 * RequestWeighing, by the auto-save timer or by the indicator's print mode, and the next
 * acceptable reading passed in through Read is then stored. After storing come the web service,
 * the exports and the notice, and until they are over a further start is refused. The tests
 * compare returned ids, database rows and the recorded calls, and play late answers by keeping the
 * callbacks and calling them by hand.
 */
#include "StationFakes.h"
#include "cConnectionFb.h"
#include "cManagerCustomScale.h"
#include "support/FirebirdTestDb.h"
#include "uMessageTexts.h"
#include "uScaleWindowTimers.h"
#include "uWeighingSequence.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

constexpr qint32 kScale = 3;
constexpr qint32 kType = 700;
constexpr qint32 kTicket = 1001; // required, unique short text
constexpr qint32 kNote = 1002;   // optional short text

// In these tests kind 1 stands for a success and kind 2 for a refusal or a reported export
// failure.
struct StatusLine {
    int Kind;
    QString Title;
    QString Text;
};

// The scale window's weighing process on scale 3 with a fake indicator, a
// real database and recording hooks.
class DbWeighingSequence : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql(QStringLiteral("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (%1, 'Scale 3', 0)")
                .arg(kScale));
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Goods', 1, 0)")
                .arg(kType));
        // Only Ticket can stop a weighing: left empty it fails the required check, repeated it
        // fails the unique one.
        AddAttribute(kTicket, QStringLiteral("Ticket"), 0, true, true);
        AddAttribute(kNote, QStringLiteral("Note"), 1, false, false);

        manager = TManagerCustomScale::GetInstance();
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};

        scale.SetId(kScale);
        scale.SetIdUnit(23);
        scale.SetIdMeasurer(1);
        scale.SetIdMeasurerConnection(1);
        scale.SetAccuracy(2);
        // At 2 the sequence logs its steps as well as the result line; the first test lowers it to
        // 1 to see the difference.
        scale.SetLogAdditionalInfo2File(2);
        scale.WeightingItem.SetIdScale(kScale);
        scale.WeightingItem.SetIdWeightingType(kType);
        manager->BuildAttributeValues(kType, scale.ListAttributeValues);
        ASSERT_EQ(scale.ListAttributeValues.size(), 2);

        sequence.SetDriver(&driver);
        sequence.SetTimers(&timers);
        sequence.CurrentUserId = [] { return 1; };
        sequence.Window.ShowStatus = [this](int kind, const QString& title, const QString& text) {
            statuses.push_back({kind, title, text});
        };
        sequence.Window.ShowTimedNotice = [this](const QString& text) { notices << text; };
        sequence.Window.PlaySound = [this] { ++sounds; };
        // Plays the window's part: with clear set, the non-constant values are emptied, so a test
        // that switches clearing on must set its ticket again before the next weighing.
        sequence.Window.ResetFrames = [this](bool clear) {
            resets << clear;
            for (const auto& value : scale.ListAttributeValues)
                if (clear && !value->IsConstant())
                    value->SetAttrValue(NullVariant());
        };
        sequence.OnScaleLog = [this](const QString& prefix, const QString& data) {
            logLines << prefix + QLatin1Char(' ') + data;
        };
        sequence.Steps.NotifyPlc = [this](qint32 id) { plc << id; };
    }
    void TearDown() override {
        // GoogleTest calls this after an early return from SetUp too, when the manager may not
        // have been created.
        TManagerCustomScale::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    void AddAttribute(qint32 id, const QString& name, int order, bool unique, bool required) {
        Sql(QStringLiteral(
                "UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, "
                "IS_DELETED) VALUES (%1, '%2', 17, 0, 1, 0) MATCHING (ID)")
                .arg(id)
                .arg(name));
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
                "IS_UNIQUE, IS_REQUIRED, IS_DELETED) VALUES (%1, %2, %3, %4, %5, 0)")
                .arg(kType)
                .arg(id)
                .arg(order)
                .arg(unique ? 1 : 0)
                .arg(required ? 1 : 0));
    }

    // The attribute must have been built in SetUp, as the looked-up pointer is used unchecked.
    void Ticket(const QString& text) { scale.FindAttributeValue(kTicket)->SetAttrValue(text); }
    // One valid reading as the window handles it: the weighing takes the
    // values, then the sequence sees the reading.
    qint32 Read(double gross, bool stable) {
        // The driver supplies the stable flag and the weighing item the values that are stored.
        // With tare 0 the net equals the gross. The result is the id of the stored weighing, or 0
        // when nothing was stored.
        driver.Set(gross, stable);
        scale.WeightingItem.SetValueGross(gross);
        scale.WeightingItem.SetValueReal(gross);
        scale.WeightingItem.SetValueTare(0);
        scale.WeightingItem.SetValueNet(gross);
        return sequence.HandleValidReading();
    }
    int CountWeighings() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")).toInt(); }
    // Looks through the statuses since the last clear, so a title shown briefly and then replaced
    // is still found.
    bool AnyStatusTitled(const QString& title) const {
        for (const StatusLine& s : statuses)
            if (s.Title == title)
                return true;
        return false;
    }

    TManagerCustomScale* manager = nullptr;
    TManualTimeSource time;
    FakeTransmission driver{&time};
    TCustomScaleWeighing scale;
    TWeighingState state;
    // The order of the members matters: timers and sequence work on scale, state and time, so they
    // come after them and are destroyed first.
    TScaleWindowTimers timers{scale, state, time};
    TWeighingSequence sequence{scale, state};

    std::vector<StatusLine> statuses;
    QStringList notices;
    int sounds = 0;
    QList<bool> resets;
    QStringList logLines;
    QList<qint32> plc;
};

} // namespace

TEST_F(DbWeighingSequence, ButtonArmsAndTheNextStableReadingStoresExactlyOneWeighing) {
    // Each of these three switches has its own trace below: a sound, an id sent to the PLC and a
    // reset with clear set.
    scale.SetBeeperIsOutputActive(true);
    scale.SetImportPLCActive(true);
    scale.SetClearValuesAfterWeight(true);
    Ticket(QStringLiteral("T-1"));
    EXPECT_EQ(Read(12.30, false), 0);
    // With an indicator the button only arms, so it returns 0; the id comes from the reading that
    // is stored.
    EXPECT_EQ(sequence.RequestWeighing(), 0);
    EXPECT_TRUE(state.WeighingRequested);
    EXPECT_EQ(Read(12.30, false), 0) << "an unstable reading is not weighed";
    EXPECT_TRUE(state.WeighingRequested);
    EXPECT_EQ(CountWeighings(), 0);

    const qint32 id = Read(12.34, true);
    ASSERT_GT(id, 0) << (statuses.empty() ? std::string() : statuses.back().Text.toStdString());
    EXPECT_FALSE(state.WeighingRequested);
    EXPECT_EQ(Read(12.34, true), 0) << "a disarmed window takes nothing more";
    EXPECT_EQ(CountWeighings(), 1);

    QSqlQuery row(connection->Connection());
    ASSERT_TRUE(row.exec(QStringLiteral(
                             "SELECT VALUE_NET, ID_UNIT, ID_AUTHOR, ID_SCALE FROM WEIGHTINGS WHERE ID = %1")
                             .arg(id)) &&
                row.next());
    EXPECT_DOUBLE_EQ(row.value(0).toDouble(), 12.34);
    EXPECT_EQ(row.value(1).toInt(), 23);
    EXPECT_EQ(row.value(2).toInt(), 1);
    EXPECT_EQ(row.value(3).toInt(), kScale);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT VALUE_TEXT_100 FROM WEIGHT_ATTR_VALUES WHERE ID_WEIGHTING = %1 AND "
                              "ID_ATTRIBUTE_TYPE = %2")
                   .arg(id)
                   .arg(kTicket))
            .toString(),
        QStringLiteral("T-1"));

    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().Kind, 1);
    EXPECT_EQ(statuses.back().Title, strtxtFormScale014());
    EXPECT_EQ(statuses.back().Text, strtxtFormScale001());
    EXPECT_EQ(notices, QStringList{strtxtFormScale001()});
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(plc, QList<qint32>{id});
    EXPECT_EQ(resets, QList<bool>{true});
    EXPECT_DOUBLE_EQ(scale.WeightingItem.LastValueGross, 12.34);
    EXPECT_DOUBLE_EQ(scale.MinGross(), 12.34) << "the lowest gross (12.30 before) started again";
    EXPECT_TRUE(scale.WeightingItem.IsLoadWeighed);

    ASSERT_GE(logLines.size(), 2);
    EXPECT_EQ(logLines.first(), QStringLiteral("DoWeighing: START"));
    EXPECT_EQ(logLines.last(), QStringLiteral("DoWeighing: END"));
    // Value and ValueID both carry the new id; arg replaces every %1, so id 7 gives "Value: 7,
    // ValueID: 7".
    EXPECT_TRUE(
        logLines.contains(QStringLiteral("DoWeighting IsOk: 1, Value: %1, ValueID: %1, ValueSerieID: 0, "
                                         "ValueDbl_1: 0, ValueDbl_2: 0, CustomValue1: 0, Info: ")
                              .arg(id)))
        << logLines.join('\n').toStdString();
    for (const char* step : {"STEP 1", "STEP 2 EXPORT BEGIN", "STEP 2 EXPORT END", "STEP 3", "STEP 4"})
        EXPECT_TRUE(logLines.contains(QStringLiteral("DoWeighing: ") + step)) << step;

    // At log level 1 only the result line is written.
    scale.SetLogAdditionalInfo2File(1);
    logLines.clear();
    // Ticket is unique, and the reset has emptied it, so a new value is needed in order to arm
    // again.
    Ticket(QStringLiteral("T-2"));
    sequence.RequestWeighing();
    const qint32 second = Read(12.40, true);
    ASSERT_GT(second, id);
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines.first().startsWith(QStringLiteral("DoWeighting IsOk: 1")));

    // Each weighing keeps its own value rows.
    const QString ticketOf = QStringLiteral(
        "SELECT VALUE_TEXT_100 FROM WEIGHT_ATTR_VALUES WHERE ID_WEIGHTING = %1 AND ID_ATTRIBUTE_TYPE = %2");
    EXPECT_EQ(Scalar(ticketOf.arg(id).arg(kTicket)).toString(), QStringLiteral("T-1"));
    EXPECT_EQ(Scalar(ticketOf.arg(second).arg(kTicket)).toString(), QStringLiteral("T-2"));
}

TEST_F(DbWeighingSequence, EmptyRequiredAttributeIsRefusedWithItsMessageAndALogRow) {
    Read(5, true);
    EXPECT_EQ(sequence.RequestWeighing(), 0);
    // The required check runs before arming, so no later reading can pick this request up.
    EXPECT_FALSE(state.WeighingRequested);
    const QString text = FormatMessageText(strtxtFormScale025(), {QStringLiteral("Ticket")});
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].Kind, 2);
    EXPECT_EQ(statuses[0].Text, text);
    QSqlQuery log(connection->Connection());
    // Refusals by validation are logged with TYPE_MSG 7; the second next() below makes sure there
    // is exactly one such row.
    ASSERT_TRUE(
        log.exec(QStringLiteral("SELECT ID_SCALE, INFO, LOG_DATA FROM WEIGHTINGS_LOG WHERE TYPE_MSG = 7")));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toInt(), kScale);
    EXPECT_EQ(log.value(1).toString(), strtxtValidationInfo());
    EXPECT_EQ(log.value(2).toString(), text);
    EXPECT_FALSE(log.next());
    EXPECT_EQ(CountWeighings(), 0);
}

TEST_F(DbWeighingSequence, DuplicateUniqueValueNeverShowsWeighingOkAndDropsTheAttemptsPhotos) {
    scale.SetCameraHandlingEnabled(true);
    scale.SetCameraSavePictures(true);
    scale.SetImportPLCActive(true);
    int snapshots = 0;
    // The photo's file is not created here; the test follows only the list on the weighing item
    // and the number of calls.
    sequence.Steps.TakeSnapshots = [&](TCustomScaleWeighing& s) {
        ++snapshots;
        auto photo = std::make_shared<TPhotoDB>();
        photo->SetCameraNbr(1);
        photo->SetFilePath(dataFolder.filePath(QStringLiteral("missing-%1.jpg").arg(snapshots)));
        s.WeightingItem.Photos.append(photo);
    };
    int exports = 0;
    sequence.Steps.ExportCsv = [&](TCustomScaleWeighing&, qint32, bool, TResultRec&) { ++exports; };

    Ticket(QStringLiteral("T-1"));
    sequence.RequestWeighing();
    const qint32 first = Read(20, true);
    ASSERT_GT(first, 0);
    // A stored weighing empties the list too, so photos do not carry over to the next one.
    EXPECT_TRUE(scale.WeightingItem.Photos.isEmpty());

    Ticket(QStringLiteral("T-1"));
    statuses.clear();
    notices.clear();
    // Arming does not look for duplicates: the reading still takes its photos before the repeated
    // value is refused, hence the 2 snapshots expected below.
    sequence.RequestWeighing();
    EXPECT_EQ(Read(21, true), 0) << "the duplicate is not a stored weighing";
    EXPECT_EQ(CountWeighings(), 1);
    EXPECT_EQ(snapshots, 2);
    EXPECT_TRUE(scale.WeightingItem.Photos.isEmpty()) << "the refused attempt's photos are dropped";
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().Kind, 2);
    // The reason is part of the status line itself.
    EXPECT_EQ(statuses.back().Title, strtxtFormScale015() + QLatin1Char(' ') + statuses.back().Text);
    EXPECT_TRUE(statuses.back().Text.contains(QStringLiteral("T-1"))) << statuses.back().Text.toStdString();
    EXPECT_FALSE(AnyStatusTitled(strtxtFormScale014()));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(plc, QList<qint32>{first}) << "the PLC hears of the stored weighing only";
    EXPECT_EQ(exports, 1);
    // A refusal has -1 in both id fields and the reason after Info, the same text as in the status
    // line.
    EXPECT_TRUE(
        logLines.contains(QStringLiteral("DoWeighting IsOk: 0, Value: -1, ValueID: -1, ValueSerieID: 0, "
                                         "ValueDbl_1: 0, ValueDbl_2: 0, CustomValue1: 0, Info: ") +
                          statuses.back().Text));

    // Corrected, the next attempt takes fresh photos and is stored.
    Ticket(QStringLiteral("T-2"));
    sequence.RequestWeighing();
    const qint32 second = Read(21, true);
    EXPECT_GT(second, first);
    EXPECT_EQ(snapshots, 3);
    EXPECT_EQ(statuses.back().Title, strtxtFormScale014());
}

TEST_F(DbWeighingSequence, AWeighingInProgressRefusesEverySecondStart) {
    Ticket(QStringLiteral("T-1"));
    QList<qint32> nested;
    bool sawInProgress = false;
    // The timed notice lets events run; a reading, a key and the auto-save
    // arrive while the weighing is still in progress.
    sequence.Window.ShowTimedNotice = [&](const QString&) {
        // The hook runs inside Read(25, true), before that call has returned, and replaces the
        // recording one from SetUp.
        sawInProgress = sequence.IsWeighingInProgress();
        driver.PrintMode = true; // a PRINT press would arm on any reading
        // The three ways to start a weighing, each refused with 0: a reading, the button and a
        // direct call. Were one let through, a weighing could start again from within its own
        // notice.
        nested << Read(30, true) << sequence.RequestWeighing() << sequence.DoWeighting();
        driver.PrintMode = false;
    };
    sequence.RequestWeighing();
    const qint32 id = Read(25, true);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(sawInProgress);
    EXPECT_EQ(nested, (QList<qint32>{0, 0, 0}));
    EXPECT_FALSE(state.WeighingRequested) << "nothing armed meanwhile";
    EXPECT_FALSE(sequence.IsWeighingInProgress());
    EXPECT_EQ(CountWeighings(), 1);
    EXPECT_EQ(logLines.count(QStringLiteral("DoWeighing: START")), 1);
}

TEST_F(DbWeighingSequence, FailedExportIsReportedOnTheStoredWeighing) {
    std::vector<std::pair<QString, qint32>> calls;
    // Builds a step that notes its name and weighing id. On success it leaves the result as it
    // came in, so the sequence has to pass one that already counts as successful; excel with no
    // error entry depends on that.
    auto record = [&](const QString& name, bool ok, const QString& info = {}) {
        return
            [&calls, name, ok, info](TCustomScaleWeighing&, qint32 id, bool withoutDb, TResultRec& result) {
                EXPECT_FALSE(withoutDb);
                calls.push_back({name, id});
                if (!ok) {
                    result.IsOk = false;
                    result.Info = info;
                }
            };
    };
    sequence.Steps.ExportCsv = record("csv", false, QStringLiteral("folder is read-only"));
    // The MS SQL step answers through a callback instead of a result argument, so the recorder is
    // wrapped: the wrapper prepares a successful result and hands it to done at once.
    sequence.Steps.ExportMsSql = [mssql = record("mssql", true)](TCustomScaleWeighing& s, qint32 id,
                                                                 bool withoutDb,
                                                                 const TWeighingSteps::TExportDone& done) {
        TResultRec result;
        result.IsOk = true;
        mssql(s, id, withoutDb, result);
        done(result);
    };
    sequence.Steps.ExportExcel = record("excel", true);
    sequence.Steps.SendToPrinterModule = record("printer", true);
    // 99 is a value no step here sends, so it shows when the hook was not called.
    int webState = 99;
    sequence.Steps.SubmitWebService = [](TCustomScaleWeighing&, qint32,
                                         const TWeighingSteps::TWebServiceDone& done) {
        done(-1, QStringLiteral("Job not found"));
    };
    sequence.Window.SetWebServiceState = [&](int s) { webState = s; };

    Ticket(QStringLiteral("E-1"));
    sequence.RequestWeighing();
    EXPECT_EQ(webState, 0) << "the button whitens the spacers";
    const qint32 id = Read(40, true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(webState, -1);
    ASSERT_EQ(calls.size(), 3u) << "the printer module is off";
    EXPECT_EQ(calls[0], std::make_pair(QStringLiteral("csv"), id));
    EXPECT_EQ(calls[1].first, QStringLiteral("mssql"));
    EXPECT_EQ(calls[2].first, QStringLiteral("excel"));
    // Errors stand in the order in which the steps ran, the web service first, each with the name
    // of its step in front.
    EXPECT_EQ(sequence.LastExportErrors(), (QStringList{QStringLiteral("Web service: Job not found"),
                                                        QStringLiteral("CSV: folder is read-only")}));
    // The title is still that of a stored weighing; kind 2 and the text carry the export failure.
    EXPECT_EQ(statuses.back().Kind, 2);
    EXPECT_EQ(statuses.back().Title, strtxtFormScale014());
    EXPECT_TRUE(statuses.back().Text.contains(QStringLiteral("folder is read-only")));

    scale.SetExportPrinterIsActive(true);
    calls.clear();
    sequence.Steps.ExportCsv = record("csv", true);
    sequence.Steps.SubmitWebService = [](TCustomScaleWeighing&, qint32,
                                         const TWeighingSteps::TWebServiceDone& done) { done(1, QString()); };
    Ticket(QStringLiteral("E-2"));
    sequence.RequestWeighing();
    ASSERT_GT(Read(41, true), 0);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].first, QStringLiteral("printer"));
    // The error list belongs to the last weighing; the two entries from E-1 are gone.
    EXPECT_TRUE(sequence.LastExportErrors().isEmpty());
    EXPECT_EQ(statuses.back().Kind, 1);
}

TEST_F(DbWeighingSequence, ExportsWaitForTheWebServiceAndTheWeighingStaysInProgress) {
    QStringList calls;
    // Keeping the callbacks instead of calling them leaves the sequence waiting, and the test
    // decides when each answer comes.
    TWeighingSteps::TWebServiceDone webDone;
    TWeighingSteps::TExportDone msSqlDone;
    sequence.Steps.SubmitWebService = [&](TCustomScaleWeighing& s, qint32 id,
                                          const TWeighingSteps::TWebServiceDone& done) {
        calls << QStringLiteral("web %1 %2").arg(id).arg(s.FindAttributeValue(kTicket)->AttrValueAsString());
        webDone = done;
    };
    sequence.Steps.ExportCsv = [&](TCustomScaleWeighing&, qint32, bool, TResultRec&) { calls << "csv"; };
    sequence.Steps.ExportMsSql = [&](TCustomScaleWeighing&, qint32, bool,
                                     const TWeighingSteps::TExportDone& done) {
        calls << "mssql";
        msSqlDone = done;
    };
    sequence.Steps.ExportExcel = [&](TCustomScaleWeighing&, qint32, bool, TResultRec&) { calls << "excel"; };
    int webState = 99;
    sequence.Window.SetWebServiceState = [&](int s) { webState = s; };

    Ticket(QStringLiteral("W-1"));
    sequence.RequestWeighing();
    const qint32 id = Read(40, true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(calls, QStringList{QStringLiteral("web %1 W-1").arg(id)});
    EXPECT_TRUE(sequence.IsWeighingInProgress());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(sequence.RequestWeighing(), 0) << "refused while the web service is asked";
    EXPECT_EQ(Read(41, true), 0);
    EXPECT_EQ(CountWeighings(), 1);

    // The answer runs the next steps before it returns: csv finishes at once, mssql keeps its
    // callback, and excel waits behind it.
    webDone(1, QStringLiteral("OK"));
    EXPECT_EQ(webState, 1);
    EXPECT_EQ(calls.mid(1), (QStringList{"csv", "mssql"}));
    EXPECT_TRUE(sequence.IsWeighingInProgress()) << "the MS SQL table is still written";
    // A failed MS SQL export does not end the chain: excel still runs, and the failure shows up in
    // the error list and as kind 2.
    TResultRec failed;
    failed.IsOk = false;
    failed.Info = QStringLiteral("login failed");
    msSqlDone(failed);
    EXPECT_EQ(calls.mid(3), QStringList{"excel"});
    EXPECT_FALSE(sequence.IsWeighingInProgress());
    EXPECT_EQ(sequence.LastExportErrors(), QStringList{QStringLiteral("MS SQL: login failed")});
    EXPECT_EQ(statuses.back().Kind, 2);
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(DbWeighingSequence, AnAnswerAfterTheWindowClosedDoesNothing) {
    TWeighingSteps::TWebServiceDone webDone;
    int exports = 0;
    {
        // A second sequence on the same scale and state, with a life that ends at the closing
        // brace while its web service answer is still due.
        TWeighingSequence closing(scale, state);
        closing.SetDriver(&driver);
        closing.CurrentUserId = [] { return 1; };
        closing.Steps.SubmitWebService = [&](TCustomScaleWeighing&, qint32,
                                             const TWeighingSteps::TWebServiceDone& done) { webDone = done; };
        closing.Steps.ExportCsv = [&](TCustomScaleWeighing&, qint32, bool, TResultRec&) { ++exports; };
        Ticket(QStringLiteral("W-2"));
        // Read would go to the fixture's sequence, so the reading is set by hand here; DoWeighting
        // needs no arming.
        driver.Set(40, true);
        scale.WeightingItem.SetValueGross(40);
        scale.WeightingItem.SetValueNet(40);
        ASSERT_GT(closing.DoWeighting(), 0);
    }
    ASSERT_TRUE(webDone);
    // The kept callback outlives its sequence and has to notice that by itself; touching the
    // destroyed object would be undefined behaviour.
    webDone(1, QString());
    EXPECT_EQ(exports, 0);
}

TEST_F(DbWeighingSequence, VirtualScaleWeighsAtOnceFromTheTrackBar) {
    scale.SetId(TManagerCustomScale::VirtualScaleId);
    scale.WeightingItem.SetIdScale(TManagerCustomScale::VirtualScaleId);
    sequence.SetDriver(nullptr);
    sequence.Window.HandTare = [] { return 2.5; };
    Ticket(QStringLiteral("V-1"));
    // The virtual scale needs no reading: the call stores at once, 10 gross less 2.5 hand tare
    // giving 7.5 net.
    const qint32 id = sequence.RequestWeighing(10);
    ASSERT_GT(id, 0) << (statuses.empty() ? std::string() : statuses.back().Text.toStdString());
    QSqlQuery row(connection->Connection());
    ASSERT_TRUE(
        row.exec(QStringLiteral("SELECT VALUE_GROSS, VALUE_TARE, VALUE_NET, IS_HAND_TARE FROM WEIGHTINGS "
                                "WHERE ID = %1")
                     .arg(id)) &&
        row.next());
    EXPECT_DOUBLE_EQ(row.value(0).toDouble(), 10);
    EXPECT_DOUBLE_EQ(row.value(1).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 7.5);
    EXPECT_EQ(row.value(3).toInt(), 1);

    // A scale other than the virtual one without a driver is refused silently.
    scale.SetId(kScale);
    statuses.clear();
    Ticket(QStringLiteral("V-2"));
    EXPECT_EQ(sequence.RequestWeighing(10), 0);
    EXPECT_FALSE(state.WeighingRequested);
    EXPECT_TRUE(statuses.empty());
    // No status was shown, so the number of the failed check is where the reason can be read.
    EXPECT_EQ(sequence.LastValidation().FailedCheck, 6);
}

TEST_F(DbWeighingSequence, AutoSaveWithUnstableReadingsWaitsForAStableOne) {
    scale.SetIsAutoSaveWgtInSec(true);
    scale.SetAutoSaveWgtInSecValue(10);
    scale.SetAutoSaveWgtInSecType(2); // stable readings only
    // The timer itself stores nothing; when it is due it only makes the same request as the
    // button, and a reading does the rest.
    timers.RequestWeighing = [this] { sequence.RequestWeighing(); };
    Ticket(QStringLiteral("A-1"));
    ASSERT_TRUE(timers.StartAutoSave(false));
    Read(8, false);
    time.Advance(1000);
    EXPECT_TRUE(state.WeighingRequested);
    // Gross 8, 9 and 10 come in unstable, ten seconds apart. The request made earlier stays armed
    // through the further timer periods.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Read(8 + i, false), 0);
        time.Advance(10000);
    }
    EXPECT_TRUE(state.WeighingRequested);
    EXPECT_EQ(CountWeighings(), 0);

    // Moves the clock off the ten-second beat: an interval that was not restarted by the stored
    // weighing would have less than 10000 left at the last check.
    time.Advance(4000);
    ASSERT_GT(Read(11, true), 0);
    EXPECT_EQ(CountWeighings(), 1);
    EXPECT_TRUE(notices.isEmpty()) << "no notice between automatic weighings";
    EXPECT_EQ(time.NextDueIn(), 10000) << "the next automatic weighing comes a full interval later";
}

TEST_F(DbWeighingSequence, AlibiIndicatorWeighsOnceItsNumberArrived) {
    driver.AlibiEnabled = true;
    Ticket(QStringLiteral("L-1"));
    sequence.RequestWeighing();
    // Stable and armed, yet only the number is requested; the window stays armed until a reading
    // finds the number.
    EXPECT_EQ(Read(15, true), 0);
    EXPECT_TRUE(driver.AlibiRequest) << "the first armed reading asks for the alibi number";
    EXPECT_TRUE(state.WeighingRequested);
    EXPECT_EQ(Read(15, true), 0) << "still waiting for the answer";

    // Plays the indicator's answer: the number arrives at the driver and the weighing item, and
    // the request flag goes down.
    driver.AlibiNbr = 321;
    driver.AlibiRequest = false;
    scale.WeightingItem.SetAlibiNbr(321);
    const qint32 id = Read(15, true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ALIBI_NBR FROM WEIGHTINGS WHERE ID = %1").arg(id)).toInt(), 321);

    // Taken directly, the guards of the sequence still hold.
    struct Case {
        bool Stable;
        qint32 Alibi;
        QString Text;
    };
    // The first case has a number but no stable reading, the second a stable reading but no
    // number, since 0 counts as none. Each lacks one thing, so each gets its own text.
    for (const Case& c : {Case{false, 5, strtxtFormScale018()}, Case{true, 0, strtxtFormScale019()}}) {
        driver.Set(15, c.Stable);
        driver.AlibiNbr = c.Alibi;
        Ticket(QStringLiteral("L-2"));
        EXPECT_EQ(sequence.DoWeighting(), 0);
        EXPECT_EQ(statuses.back().Title, strtxtFormScale015());
        EXPECT_EQ(statuses.back().Text, c.Text);
    }
    EXPECT_EQ(CountWeighings(), 1);
}

TEST_F(DbWeighingSequence, PrintKeyWeighsEachReadingWithoutNoticeOrSound) {
    scale.SetBeeperIsOutputActive(true);
    int prompts = 0;
    timers.ShowPrintPrompt = [&] { ++prompts; };
    // In print mode a reading arms by itself, so no RequestWeighing comes before Read.
    driver.PrintMode = true;
    Ticket(QStringLiteral("P-1"));
    const qint32 id = Read(7, true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(sequence.LastArmingRule(), TArmingRule::PrintKey);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(sounds, 0);
    // The stored weighing starts the idle timer; when its interval runs out the prompt is shown
    // once.
    EXPECT_TRUE(timers.IsPrintIdleRunning());
    time.Advance(TScaleWindowTimers::PrintIdleIntervalMs);
    EXPECT_EQ(prompts, 1);
}

TEST_F(DbWeighingSequence, DatabaseFileReplacedUnderTheStationStoresNothingAndTheNumbersGoOn) {
    const QString path = TConnectionFb::LocalDatabasePath();
    const auto numberOf = [this](qint32 id) {
        return Scalar(QStringLiteral("SELECT WEIGHT_NBR FROM WEIGHTINGS WHERE ID = %1").arg(id)).toString();
    };
    Ticket(QStringLiteral("T-1"));
    sequence.RequestWeighing();
    const qint32 first = Read(10, true);
    ASSERT_GT(first, 0);
    const QString firstNumber = numberOf(first);

    // A copy takes the file's place while the station runs (a restore, a
    // sync tool): the attached file is unlinked and would vanish at exit.
    ASSERT_TRUE(QFile::copy(path, path + ".copy"));
    // On POSIX an open file lives on after removal, so the connection still holds the old one
    // while the path already names the copy.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + ".copy", path));
    statuses.clear();
    Ticket(QStringLiteral("T-2"));
    sequence.RequestWeighing();
    EXPECT_EQ(Read(11, true), 0);
    EXPECT_FALSE(AnyStatusTitled(strtxtFormScale014())) << "no Weighing OK for a weighing not stored";
    // Noticing the exchange also drops the connection, so the station must connect again before it
    // can store.
    EXPECT_FALSE(connection->IsConnected());

    // On the file at the path again, the refused weighing took no number.
    ASSERT_TRUE(connection->Connect({}, {}, {}, {}, true)) << connection->LastError().toStdString();
    statuses.clear();
    // The ticket T-2 is still set. It was not stored, so it is not a duplicate now.
    sequence.RequestWeighing();
    const qint32 second = Read(12, true);
    ASSERT_GT(second, 0) << (statuses.empty() ? std::string() : statuses.back().Text.toStdString());
    // 2, because the copy already contained the first weighing.
    EXPECT_EQ(CountWeighings(), 2);
    EXPECT_NE(numberOf(second), firstNumber);
    // The part before the slash is the running number: if the first weighing had 7, the second
    // must have 8, as a number taken by the refused one would give 9.
    EXPECT_EQ(numberOf(second).section(QLatin1Char('/'), 0, 0).toInt(),
              firstNumber.section(QLatin1Char('/'), 0, 0).toInt() + 1)
        << firstNumber.toStdString() << " then " << numberOf(second).toStdString();
}
