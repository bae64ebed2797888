// The scale window's save worker on a Firebird server of its own: the
// window's event loop keeps running while a save waits on a row another
// program holds or on a server that stopped answering, and the weighing is
// stored once when the wait ends.
#include "cConnectionFb.h"
#include "cManagerCustomScale.h"
#include "support/FirebirdTestDb.h"
#include "support/LoopProbe.h"
#include "support/SuiteFirebirdServer.h"
#include "support/TempDataFolder.h"
#include "uDbTextCheck.h"
#include "uMessageTexts.h"
#include "uWeighingSaveWorker.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

constexpr qint32 kType = 700;
constexpr qint32 kScale = 2;

class DbWeighingSaveWorker : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SuiteFirebirdServer::Start(); }
    static void TearDownTestSuite() { SuiteFirebirdServer::Stop(); }

    void SetUp() override {
        REQUIRE_SUITE_FIREBIRD_SERVER();
        server = SuiteFirebirdServer::Get();
        QString error;
        const QString path = SuiteFirebirdServer::CopyForTest(FirebirdTestDb::Kind::Full, error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        connection = TConnectionFb::GetInstance();
        ASSERT_TRUE(connection->Connect(server->Server(), path, server->User(), server->Password(), false))
            << connection->LastError().toStdString();
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'T', 1, 0)")
                .arg(kType));
        databasePath = path;
    }
    void TearDown() override {
        if (stopped)
            ::kill(pid_t(server->ProcessId()), SIGCONT);
        TManagerCustomScale::ReleaseInstance();
        TConnectionFb::ReleaseInstance();
    }

    void Sql(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }
    int Count(const QString& sql) {
        QSqlQuery query(connection->Connection());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }

    static std::shared_ptr<TCustomScaleWeighing> NewWeighing(double gross) {
        auto scale = std::make_shared<TCustomScaleWeighing>();
        scale->SetId(kScale);
        scale->SetIdUnit(23);
        scale->WeightingItem.ResetForNewWeighing();
        scale->WeightingItem.SetIdScale(kScale);
        scale->WeightingItem.SetIdWeightingType(kType);
        scale->WeightingItem.SetValueGross(gross);
        return scale;
    }

    struct TAnswer {
        bool Came = false;
        bool Slow = false;
        TResultRec Result;
    };
    void Save(TWeighingSaveWorker& worker, double gross, TAnswer& answer) {
        TManagerCustomScale::TSaveJob job;
        job.IdUser = 1;
        worker.Save(
            TManagerCustomScale::TSaveStart::Store, job, NewWeighing(gross),
            [&answer](const TResultRec& result, std::shared_ptr<TCustomScaleWeighing>) {
                answer.Came = true;
                answer.Result = result;
            },
            [&answer] { answer.Slow = true; });
    }

    FirebirdTestServer* server = nullptr;
    TConnectionFb* connection = nullptr;
    QString databasePath;
    bool stopped = false;
};

// Another program holds the year's counter row past a statement's lock
// time-out; the window's loop runs on, and the save is stored once the row
// is free.
TEST_F(DbWeighingSaveWorker, TheWindowLoopRunsWhileASaveWaitsOnAHeldRow) {
    TWeighingSaveWorker worker;
    TAnswer first;
    Save(worker, 100, first);
    LoopProbe().RunUntil([&] { return first.Came; }, 30000);
    ASSERT_TRUE(first.Result.IsOk) << first.Result.Info.toStdString();

    // Another program, on a thread of its own so the window's loop does no
    // database call itself: it holds the row past the lock time-out.
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        TConnectionFb other;
        if (!other.Connect(server->Server(), databasePath, server->User(), server->Password(), false) ||
            !other.BeginTransaction())
            return;
        QSqlQuery hold(other.Connection());
        holding = hold.exec(QStringLiteral("UPDATE WEIGHTING_NBR SET ACTUAL_WEIGHT_NBR = ACTUAL_WEIGHT_NBR"));
        std::this_thread::sleep_for(std::chrono::seconds(TServiceCustomScale::LockTimeoutS + 2));
        other.Rollback();
        other.Disconnect();
    });
    LoopProbe().RunUntil([&] { return holding.load(); }, 10000);
    ASSERT_TRUE(holding.load());

    worker.SetSlowAnswerMs(1000);
    TAnswer second;
    Save(worker, 200, second);
    LoopProbe probe;
    probe.RunUntil([&] { return second.Came; }, 60000);
    holder.join();
    ASSERT_TRUE(second.Came);
    EXPECT_TRUE(second.Result.IsOk) << second.Result.Info.toStdString();
    EXPECT_TRUE(second.Slow) << "the window heard that the save waits";
    EXPECT_LT(probe.Longest(), LoopProbe::kStallMs);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")), 2);
}

// The server stops answering (SIGSTOP) while a save runs: the window's loop
// runs on and hears that the server is silent; after SIGCONT the weighing is
// stored once and the window gets that answer.
TEST_F(DbWeighingSaveWorker, ASaveOnAStoppedServerIsStoredOnceWhenItAnswersAgain) {
    TWeighingSaveWorker worker;
    TAnswer first;
    Save(worker, 100, first); // the worker's attachment is open from here on
    LoopProbe().RunUntil([&] { return first.Came; }, 30000);
    ASSERT_TRUE(first.Result.IsOk) << first.Result.Info.toStdString();

    worker.SetSlowAnswerMs(1000);
    ASSERT_EQ(::kill(pid_t(server->ProcessId()), SIGSTOP), 0);
    stopped = true;
    TAnswer second;
    Save(worker, 200, second);
    LoopProbe probe;
    probe.RunUntil([&] { return second.Slow; }, 10000);
    EXPECT_TRUE(second.Slow);
    EXPECT_FALSE(second.Came);
    ::kill(pid_t(server->ProcessId()), SIGCONT);
    stopped = false;
    probe.RunUntil([&] { return second.Came; }, 60000);
    ASSERT_TRUE(second.Came);
    EXPECT_TRUE(second.Result.IsOk) << second.Result.Info.toStdString();
    EXPECT_LT(probe.Longest(), LoopProbe::kStallMs);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE VALUE_GROSS = 200")), 1);
}

// A save refused for a reason of the database reaches the window in the
// operator's words, never in the server's.
TEST_F(DbWeighingSaveWorker, AFailureReachesTheWindowInTheOperatorsWords) {
    Sql(QStringLiteral("CREATE EXCEPTION E_TEST 'raw server text'"));
    Sql(QStringLiteral(
        "CREATE TRIGGER T_REFUSE FOR WEIGHTINGS BEFORE INSERT AS BEGIN EXCEPTION E_TEST; END"));
    TWeighingSaveWorker worker;
    TAnswer answer;
    Save(worker, 100, answer);
    LoopProbe().RunUntil([&] { return answer.Came; }, 30000);
    ASSERT_TRUE(answer.Came);
    EXPECT_FALSE(answer.Result.IsOk);
    EXPECT_EQ(answer.Result.Info, strtxtWeighingSaveFailed());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")), 0);
}

// A list-column filler that fails leaves its reason in the exceptions log
// and in the stored weighing's log, at the scale's default log level; the
// weighing is stored all the same.
TEST_F(DbWeighingSaveWorker, AFailingFillerLeavesItsReasonInTheLogs) {
    TempDataFolder data;
    const QString exceptions = data.writeFile(QStringLiteral("logs/qlx_exceptions.slog"), QByteArray());
    Sql(QStringLiteral("CREATE EXCEPTION E_FILLER 'filler broken'"));
    Sql(QStringLiteral("CREATE OR ALTER PROCEDURE WEIGHT_ATTR_CUSTOM_2_INSERT (ID_WGT INTEGER) AS BEGIN "
                       "EXCEPTION E_FILLER; END"));
    TServiceCustomScale service;
    auto scale = NewWeighing(300);
    TResultRec result;
    service.DoWeighing(0, 1, result, *scale, QString(), 0, 1);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QFile log(exceptions);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("WEIGHT_ATTR_CUSTOM_2_INSERT"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("filler broken"))) << written.toStdString();
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE TYPE_MSG = %1 AND ID_WEIGHTING = %2")
                  .arg(TServiceCustomScale::FillerLogType)
                  .arg(result.ValueID)),
        1);
}

// A text the database cannot store refuses the weighing on the worker as
// on the window thread: the reason names the field, nothing of the weighing
// is written, and the refusal leaves one weighing-log row, written by the
// worker so the window thread never waits for it.
TEST_F(DbWeighingSaveWorker, ATextRefusedOnTheWorkerLeavesOneLogRowAndNoWeighing) {
    struct TCase {
        const char* Name;
        QString Ident;
        QString Series;
        QString Field;
    };
    const TCase cases[] = {
        {"ident past its field", QString(51, QLatin1Char('A')), QString(), strtxtFieldWeighingIdent()},
        {"Cyrillic series text", QString(), QStringLiteral("Серия"), strtxtFieldSeriesText()},
    };
    TManagerCustomScale* logic = TManagerCustomScale::GetInstance();
    TWeighingSaveWorker worker;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto scale = NewWeighing(100);
        scale->WeightingItem.SetWgtIdent(c.Ident);
        TResultRec started;
        const TManagerCustomScale::TSaveStart start = logic->StartSave(0, started, *scale);
        ASSERT_EQ(start, TManagerCustomScale::TSaveStart::Store) << started.Info.toStdString();
        const int logRows = Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_LOG"));
        TAnswer answer;
        worker.Save(start, logic->MakeSaveJob(0, 1, c.Series), scale,
                    [&answer](const TResultRec& result, std::shared_ptr<TCustomScaleWeighing>) {
                        answer.Came = true;
                        answer.Result = result;
                    });
        LoopProbe().RunUntil([&] { return answer.Came; }, 30000);
        ASSERT_TRUE(answer.Came);
        EXPECT_FALSE(answer.Result.IsOk);
        EXPECT_TRUE(answer.Result.Info.contains(c.Field)) << answer.Result.Info.toStdString();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_LOG")), logRows + 1);
        QSqlQuery row(connection->Connection());
        ASSERT_TRUE(row.exec(QStringLiteral("SELECT FIRST 1 TYPE_MSG, ID_SCALE, LOG_DATA FROM WEIGHTINGS_LOG "
                                            "ORDER BY ID DESC")) &&
                    row.next());
        EXPECT_EQ(row.value(0).toInt(), TManagerCustomScale::TextRefusalLogType);
        EXPECT_EQ(row.value(1).toInt(), kScale);
        EXPECT_EQ(row.value(2).toString(),
                  TDbTextCheck::Storable(answer.Result.Info, TDbTextCheck::DatabaseCharSet()));
    }
}

} // namespace
