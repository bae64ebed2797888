// Time of one weighing save with five attribute values on the embedded
// database: the weighing row, its number, five values and the commit; and
// saves per second and the 95th percentile of one save when one or three
// stations (threads with their own attachments) save back to back on a
// Firebird server of their own.
#include "BenchMain.h"
#include "cConnectionFb.h"
#include "cManagerCustomScale.h"
#include "cServiceCustomScale.h"
#include "support/FirebirdTestDb.h"
#include "support/FirebirdTestServer.h"
#include "support/TempDataFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <latch>
#include <thread>
#include <vector>

namespace {

// The setup inserts this weighing type and the saves refer to it, so both use the one constant.
constexpr qint32 kType = 700;
constexpr qint32 kScale = 2;

// The template is copied before connecting, because the connection opens the file at that path.
// Each insert runs only if those before it succeeded, so the result is true only for a complete
// setup.
bool PrepareDatabase() {
    QString error;
    if (!FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Full, TConnectionFb::LocalDatabasePath(), error))
        return false;
    TConnectionFb* connection = TConnectionFb::GetInstance();
    if (!connection->Connect({}, {}, {}, {}, true))
        return false;
    QSqlQuery query(connection->Connection());
    bool ok = query.exec(QStringLiteral("INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) "
                                        "VALUES (%1, 'Bench', 1, 0)")
                             .arg(kType));
    // Attribute types 1001 to 1005 take these data types in order, with the index as list
    // position. The values array in the benchmark below follows the same order: 1001 is meant for
    // n, 1005 for 0.1234.
    const qint32 dataTypes[] = {11, 12, 17, 18, 27};
    for (int i = 0; i < 5; ++i) {
        ok = ok &&
             query.exec(QStringLiteral("INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, IS_ACTIVE, "
                                       "IS_DELETED) VALUES (%1, 'A%1', %2, 1, 0)")
                            .arg(1001 + i)
                            .arg(dataTypes[i]));
        ok = ok && query.exec(QStringLiteral(
                                  "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                                  "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, %3, 0)")
                                  .arg(kType)
                                  .arg(1001 + i)
                                  .arg(i));
    }
    return ok;
}

void BM_WeighingSaveFiveAttributes(benchmark::State& state) {
    // Declared first, so the folder object outlives the release of the manager and the connection
    // at the end.
    TempDataFolder folder;
    if (!PrepareDatabase()) {
        state.SkipWithError("no database");
        return;
    }
    TManagerCustomScale* manager = TManagerCustomScale::GetInstance();
    // Both hooks return constants, so they add no lookup to the measured save.
    manager->NumberingFormat = [] { return 1; };
    manager->SeriesFormat = [] { return 0; };
    TCustomScaleWeighing scale;
    scale.SetId(kScale);
    scale.SetIdUnit(23);
    int n = 0;
    for (auto _ : state) {
        // Building the weighing and its attribute list is kept out of the measured time; only
        // SaveWeighing and its result record are timed.
        state.PauseTiming();
        scale.WeightingItem.ResetForNewWeighing();
        scale.WeightingItem.SetIdScale(kScale);
        scale.WeightingItem.SetIdWeightingType(kType);
        scale.WeightingItem.SetValueGross(1000 + n);
        scale.WeightingItem.SetValueTare(200);
        manager->BuildAttributeValues(kType, scale.ListAttributeValues);
        // The values vary with n: the fourth pass (n = 3) saves gross 1003 with 3, 4.5 and "T-3".
        // The loop below is bounded by both the list and the array, so a shorter list is filled as
        // far as it goes.
        const QVariant values[] = {n, 1.5 * n, QStringLiteral("T-%1").arg(n), QStringLiteral("note"), 0.1234};
        for (int i = 0; i < scale.ListAttributeValues.size() && i < 5; ++i)
            scale.ListAttributeValues[i]->SetAttrValue(values[i]);
        ++n;
        state.ResumeTiming();
        TResultRec result;
        manager->SaveWeighing(0, 1, result, scale, QString());
        if (!result.IsOk) {
            state.SkipWithError(result.Info.toStdString().c_str());
            // Leaves the loop instead of returning, so that the singletons are still released.
            break;
        }
    }
    // Google Benchmark calls this function several times. Releasing both singletons lets the next
    // call connect anew to a fresh copy of the template.
    TManagerCustomScale::ReleaseInstance();
    TConnectionFb::ReleaseInstance();
}
BENCHMARK(BM_WeighingSaveFiveAttributes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Each station saves kStationSaves weighings back to back; the counters give
// the saves per second of all stations together and the 95th percentile of
// one save's time.
void BM_WeighingSaveStations(benchmark::State& state) {
    constexpr int kStationSaves = 200;
    const int stations = int(state.range(0));
    if (!FirebirdTestServer::Unavailable().isEmpty()) {
        state.SkipWithError("no Firebird server here");
        return;
    }
    FirebirdTestServer server;
    QString error;
    if (!server.Start(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    int round = 0;
    for (auto _ : state) {
        // Every iteration gets its own database file, stations1.fdb first, so rows saved earlier
        // don't affect its times.
        const QString path = server.DataFolder() + QStringLiteral("stations%1.fdb").arg(++round);
        if (!FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Full, path, error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        {
            // The weighing type is inserted over a separate connection, closed before the stations
            // start, so all of them find it there.
            TConnectionFb setup;
            setup.Connect(server.Server(), path, server.User(), server.Password(), false);
            QSqlQuery query(setup.Connection());
            query.exec(
                QStringLiteral("INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, "
                               "'Bench', 1, 0)")
                    .arg(kType));
            setup.Disconnect();
        }
        // Each thread writes only to the element of its own number, so no lock is needed. Both
        // outer vectors get their full size here and must not be resized while threads run.
        std::vector<std::vector<qint64>> times(static_cast<size_t>(stations));
        std::vector<int> failures(size_t(stations), 0);
        // Holds the stations back until each has finished connecting, so that their saves begin
        // together.
        std::latch start(stations);
        QElapsedTimer wall;
        auto station = [&](int number) {
            // Opened inside the thread, because Qt allows a database connection to be used only
            // from the thread that created it.
            TConnectionFb connection;
            const bool connected =
                connection.Connect(server.Server(), path, server.User(), server.Password(), false);
            // A station that failed to connect must arrive here too, or the others would wait
            // forever.
            start.arrive_and_wait();
            if (!connected) {
                // Without a connection all 200 saves count as failed and no times are recorded.
                failures[size_t(number)] = kStationSaves;
                return;
            }
            TServiceCustomScale service(&connection);
            for (int i = 0; i < kStationSaves; ++i) {
                TCustomScaleWeighing scale;
                scale.SetId(kScale);
                scale.SetIdUnit(23);
                scale.WeightingItem.ResetForNewWeighing();
                scale.WeightingItem.SetIdScale(kScale);
                scale.WeightingItem.SetIdWeightingType(kType);
                // Gross values differ between stations, as i stays below 1000: save 5 of station 2
                // has 2005.
                scale.WeightingItem.SetValueGross(1000 * number + i);
                QElapsedTimer one;
                // Started after the weighing is built, so the percentile covers the DoWeighing
                // call and its result record alone.
                one.start();
                TResultRec result;
                service.DoWeighing(0, 1, result, scale, QString(), 0, 1);
                times[size_t(number)].push_back(one.nsecsElapsed());
                if (!result.IsOk)
                    ++failures[size_t(number)];
            }
            connection.Disconnect();
        };
        // The wall time starts before the threads do, so it also includes their start and
        // connecting.
        wall.start();
        std::vector<std::thread> threads;
        for (int i = 0; i < stations; ++i)
            threads.emplace_back(station, i);
        // The threads use this iteration's locals by reference, so they must all end before the
        // times are read and the locals go away.
        for (std::thread& thread : threads)
            thread.join();
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        std::vector<qint64> all;
        for (const auto& each : times)
            all.insert(all.end(), each.begin(), each.end());
        std::sort(all.begin(), all.end());
        // The value is taken at a truncated index: 600 sorted times give 599 * 0.95 = 569.05, so
        // index 569, turned from nanoseconds into milliseconds. The empty check keeps size() - 1
        // from wrapping around.
        const double p95 = all.empty() ? 0 : double(all[size_t(double(all.size() - 1) * 0.95)]) / 1e6;
        int failed = 0;
        for (int each : failures)
            failed += each;
        // Saves that failed after connecting are counted here as well, so read this figure
        // together with the failures counter.
        state.counters["saves_per_s"] = double(all.size()) / seconds;
        state.counters["p95_ms"] = p95;
        state.counters["failures"] = failed;
    }
}
// One iteration is enough, as it already holds 200 saves per station. Real time is used because
// the work happens in other threads, which the main thread's CPU time would not show.
BENCHMARK(BM_WeighingSaveStations)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksIn<QCoreApplication>(argc, argv);
}
