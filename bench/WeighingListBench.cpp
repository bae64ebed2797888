// Opening the weighings list on a large database, as a station does: a day
// and a month in the list window, shown, with its filter row and footer.
// Per opening: the time to the first rows, the time to the last row, the
// longest a 300 ms timer on the event loop was held up meanwhile (what a
// scale window's timers and readings would wait), and the memory the rows
// take per 100,000; beside it isql-fb reading the same procedure call on
// the same database in the same run.
//
// The database (1,000,000 weighings by default, about a year; another size
// through VAGOMIR_BENCH_WEIGHINGS) has every custom list column filled and
// its attribute types named, so the window shows all of them. It is filled
// once by server-side blocks and kept in the build folder (bench-data/).
#include "WeighingBenchDatabase.h"
#include "cConnectionFb.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "cManagerWeightingList.h"
#include "frmWeightingList.h"
#include "frmWeightingListGrid.h"
#include "uListKitView.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace BenchWeighings;

constexpr int kTickMs = 300;

void ReleaseAll() {
    delete TFormWeightingList::Instance();
    TManagerWeightingList::ReleaseInstance();
    TManagerElemAttribTypes::ReleaseInstance();
    TManagerScales::ReleaseInstance();
    TConnectionFb::ReleaseInstance();
}

// A day in the middle of the filled span, and the month from it.
QDateTime RangeStart() {
    return kFirst.addSecs(qint64(WeighingCount()) * SpacingSeconds() / 2).date().startOfDay();
}

// isql-fb reading the same call, its rows written to nothing; the database
// must not be attached by this process (the embedded engine holds it alone).
double IsqlMs(const QDateTime& start, const QDateTime& stop) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (tool.isEmpty())
        return -1;
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    QProcess process;
    process.setProgram(tool);
    process.setArguments({QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                          QStringLiteral("-u"), QStringLiteral("SYSDBA"),
                          TConnectionFb::LocalDatabasePath()});
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start();
    process.write(QStringLiteral("select * from %1('%2', '%3', -1, 0);\nquit;\n")
                      .arg(QLatin1String(TServiceWeightingList::ListProcedure), start.toString(format),
                           stop.toString(format))
                      .toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        fprintf(stderr, "isql-fb: %s\n", process.readAllStandardError().constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

struct TOpening {
    double FirstMs = -1;
    double AllMs = -1;
    double LongestLateMs = 0; // the longest a tick came after its 300 ms
    int Rows = 0;
    double MiBPer100k = 0;
};

// Opens the range in the list window (shown, as on screen) and runs the
// event loop until the last row is in, with a 300 ms timer beside it.
TOpening OpenInWindow(const QDateTime& start, const QDateTime& stop) {
    TOpening result;
    TFormWeightingList* form = TFormWeightingList::GetInstance();
    form->resize(1200, 700);
    form->show();
    QCoreApplication::processEvents();
    form->deDateStart->setDateTime(start);
    form->deDateStop->setDateTime(stop);
    TDataSourceWeightingList& rows = TManagerWeightingList::GetInstance()->DataSource();

    QElapsedTimer clock;
    QEventLoop loop;
    qint64 lastTick = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        result.LongestLateMs = std::max(result.LongestLateMs, double(now - lastTick - kTickMs));
        lastTick = now;
    });
    const auto first = QObject::connect(form->Source(), &QAbstractItemModel::rowsInserted, [&] {
        if (result.FirstMs < 0)
            result.FirstMs = double(clock.nsecsElapsed()) / 1e6;
    });
    const auto done = QObject::connect(&rows, &TDataSourceWeightingList::LoadFinished, &loop, [&](bool ok) {
        result.AllMs = double(clock.nsecsElapsed()) / 1e6;
        if (!ok)
            fprintf(stderr, "the list did not load\n");
        loop.quit();
    });
    clock.start();
    tick.start();
    form->actElemRefreshExecute();
    if (form->IsListLoading())
        loop.exec();
    // The window shows the loaded list before the opening counts as done.
    form->repaint();
    tick.stop();
    // A tick due during the last stretch that has not come yet.
    result.LongestLateMs = std::max(result.LongestLateMs, double(clock.elapsed() - lastTick - kTickMs));
    QObject::disconnect(first);
    QObject::disconnect(done);
    result.Rows = rows.rowCount();
    result.MiBPer100k =
        result.Rows > 0 ? double(rows.BytesUsed()) * 100000.0 / result.Rows / (1024.0 * 1024.0) : 0;
    return result;
}

void OpenRange(benchmark::State& state, int days) {
    QString error;
    if (!PrepareDatabase(error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QDateTime start = RangeStart();
    const QDateTime stop = start.addDays(days).addMSecs(-1);
    std::vector<double> isql;
    std::vector<TOpening> openings;
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseAll();
        isql.push_back(IsqlMs(start, stop));
        if (!TConnectionFb::GetInstance()->Connect({}, {}, {}, {}, true)) {
            state.SkipWithError("no connection");
            return;
        }
        state.ResumeTiming();
        openings.push_back(OpenInWindow(start, stop));
    }
    ReleaseAll();
    // Medians of the repetitions in this run.
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    std::vector<double> first, all, late, memory;
    for (const TOpening& opening : openings) {
        first.push_back(opening.FirstMs);
        all.push_back(opening.AllMs);
        late.push_back(opening.LongestLateMs);
        memory.push_back(opening.MiBPer100k);
    }
    state.counters["rows"] = openings.empty() ? 0 : openings.back().Rows;
    state.counters["first_rows_ms"] = median(first);
    state.counters["all_rows_ms"] = median(all);
    state.counters["isql_ms"] = median(isql);
    state.counters["all_vs_isql"] = median(isql) > 0 ? median(all) / median(isql) : 0;
    state.counters["tick_late_max_ms"] = *std::max_element(late.begin(), late.end());
    state.counters["MiB_per_100k_rows"] = median(memory);
    state.counters["weighings"] = WeighingCount();
}

// The filter row over a loaded month.
void BM_FilterRowMonth(benchmark::State& state) {
    QString error;
    if (!PrepareDatabase(error) || !TConnectionFb::GetInstance()->Connect({}, {}, {}, {}, true)) {
        state.SkipWithError("no database");
        return;
    }
    OpenInWindow(RangeStart(), RangeStart().addDays(30).addMSecs(-1));
    TFormWeightingList* form = TFormWeightingList::GetInstance();
    const int vehicle = form->Column(QStringLiteral("column_CUSTOM_401"));
    int shown = 0;
    for (auto _ : state) {
        form->Grid()->SetFilterText(vehicle, QStringLiteral("WX 99"));
        shown = form->Grid()->View()->model()->rowCount();
        form->Grid()->SetFilterText(vehicle, QString());
    }
    state.counters["rows"] = form->Source()->rowCount();
    state.counters["shown"] = shown;
    ReleaseAll();
}

void BM_OpenDay(benchmark::State& state) {
    OpenRange(state, 1);
}
void BM_OpenMonth(benchmark::State& state) {
    OpenRange(state, 30);
}

} // namespace

BENCHMARK(BM_OpenDay)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenMonth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterRowMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return BenchWeighings::RunOnEmbeddedEngine(argc, argv);
}
