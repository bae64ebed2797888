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
#include "BenchMain.h"
#include "cConnectionFb.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "cManagerWeightingList.h"
#include "frmWeightingList.h"
#include "frmWeightingListGrid.h"
#include "support/FirebirdTestDb.h"
#include "uEmbeddedFirebird.h"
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
#include <ibase.h>

namespace {

const QDateTime kFirst(QDate(2025, 1, 1), QTime(0, 0));
constexpr int kCustomColumns = 50; // CUSTOM_400..449 <- VAL_1..VAL_50
constexpr int kTickMs = 300;
constexpr int kFillChunk = 50000;

int WeighingCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("VAGOMIR_BENCH_WEIGHINGS", &ok);
    return ok && count > 0 ? count : 1000000;
}

// Seconds between two weighings: a million spread over about a year.
int SpacingSeconds() {
    return std::max(1, int(31LL * 1000000 / WeighingCount()));
}

bool Exec(QSqlQuery& query, const QString& sql) {
    if (query.exec(sql))
        return true;
    fprintf(stderr, "%s\n%s\n", qPrintable(query.lastError().text()), qPrintable(sql.left(400)));
    return false;
}

// One block on the server per chunk of weighings, each committed: no round
// trip per row, no undo log over the whole fill.
QString FillBlock(int from, int to) {
    QString columns;
    QString values;
    for (int k = 1; k <= kCustomColumns; ++k) {
        columns += QStringLiteral(", VAL_%1").arg(k);
        if (k == 1)
            values += QStringLiteral(", MOD(:I, 4)"); // the status
        else if (k == 2)
            values += QStringLiteral(", 'WX ' || MOD(:I * 7, 997)"); // a vehicle
        else
            values += QStringLiteral(", 'F%1-' || MOD(:I, %2)").arg(k).arg(20 + 37 * k);
    }
    return QStringLiteral(
               "EXECUTE BLOCK AS "
               "DECLARE I INTEGER = %1; DECLARE D TIMESTAMP; DECLARE G DOUBLE PRECISION; "
               "BEGIN "
               "  WHILE (I < %2) DO BEGIN "
               "    D = DATEADD(I * %3 SECOND TO TIMESTAMP '%4'); "
               "    G = 1000 + MOD(I * 7919, 39000); "
               "    INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, "
               "      VALUE_NET, VALUE_GROSS, VALUE_TARE, VALUE_REAL, ALIBI_NBR, IS_HAND_TARE, "
               "      HAND_STATUS, WEIGHING_KIND, IS_DELETED, ID_AUTHOR, CREATION_DATE, ID_EDITOR, "
               "      EDIT_DATE) "
               "    VALUES (1000 + :I, (:I + 1) || '/B', IIF(MOD(:I, 3) = 0, 2, 1), 0, "
               "      IIF(MOD(:I, 10) = 0, 25, 23), :G - 800, :G, 800, :G - 800, NULL, 0, 0, 0, "
               "      IIF(MOD(:I, 50) = 0, 1, 0), 1, :D, 1, :D); "
               "    INSERT INTO WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING%5) VALUES (1000 + :I%6); "
               "    I = I + 1; "
               "  END "
               "END")
        .arg(from)
        .arg(to)
        .arg(SpacingSeconds())
        .arg(kFirst.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(columns, values);
}

QString DataFolder() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/bench-data/weighing-list-%1-custom/").arg(WeighingCount());
}

// The data folder of the database; filled on first use.
bool PrepareDatabase(QString& error) {
    const QString folder = DataFolder();
    const QString marker = folder + QStringLiteral("filled");
    qputenv("VAGOMIR_DATA_DIR", folder.toLocal8Bit());
    const QString database = TConnectionFb::LocalDatabasePath();
    if (QFile::exists(marker) && QFile::exists(database))
        return true;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (!FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Full, database, error))
        return false;
    TConnectionFb* connection = TConnectionFb::GetInstance();
    if (!connection->Connect({}, {}, {}, {}, true)) {
        error = QStringLiteral("no connection: ") + connection->LastError();
        return false;
    }
    QSqlQuery query(connection->Connection());
    bool ok = Exec(query, "INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (1, 'Truck scale', 0)");
    for (int k = 0; ok && k < kCustomColumns; ++k)
        ok = Exec(query,
                  QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, "
                                 "IS_ACTIVE, IS_DELETED) VALUES (%1, 'Field %2', 17, 1, 0) MATCHING (ID)")
                      .arg(400 + k)
                      .arg(k + 1));
    QElapsedTimer filling;
    filling.start();
    for (int from = 0; ok && from < WeighingCount(); from += kFillChunk)
        ok = connection->BeginTransaction() &&
             Exec(query, FillBlock(from, std::min(from + kFillChunk, WeighingCount()))) &&
             connection->Commit();
    fprintf(stderr, "filled %d weighings in %.0f s\n", WeighingCount(), filling.elapsed() / 1000.0);
    TConnectionFb::ReleaseInstance();
    if (!ok) {
        error = QStringLiteral("filling failed");
        return false;
    }
    QFile(marker).open(QIODevice::WriteOnly);
    return true;
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The embedded engine with a root of this run's own, as the program and
    // the tests have it; isql-fb, started from here, uses the same.
    QTemporaryDir engineFolder;
    QString engineError;
    if (!engineFolder.isValid() || !TEmbeddedFirebird::Activate(engineFolder.path(), engineError))
        fprintf(stderr, "The embedded database engine is not prepared: %s\n", qPrintable(engineError));
    const int status = RunBenchmarksIn<QApplication>(argc, argv);
    fb_shutdown(0, fb_shutrsn_app_stopped);
    return status;
}
