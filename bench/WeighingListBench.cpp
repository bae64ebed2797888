// Opening the weighings list on a large database: one day and one month
// through the list manager and the window's grid model, the filter row over
// a month, and the window's memory with a month loaded. Two databases: one
// with 100,000 weighings (about six weeks) and one with 1,000,000 (about a
// year), filled once by a generator block on the server side and kept in the
// build folder (bench-data/) for later runs.
#include "cConnectionFb.h"
#include "cManagerScales.h"
#include "cManagerWeightingList.h"
#include "frmWeightingList.h"
#include "frmWeightingListGrid.h"
#include "support/FirebirdTestDb.h"
#include "uListKitView.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

const QDateTime kFirst(QDate(2025, 1, 1), QTime(0, 0));
constexpr int kAttrStatus = 400;
constexpr int kAttrVehicle = 401;

// Seconds between two weighings so that the count spreads over the span.
int SpacingSeconds(int count) {
    return count >= 1000000 ? 31 : 37; // about a year, about six weeks
}

long RssKb() {
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

bool Exec(QSqlQuery& query, const QString& sql) {
    if (query.exec(sql))
        return true;
    fprintf(stderr, "%s\n%s\n", qPrintable(query.lastError().text()), qPrintable(sql));
    return false;
}

// The data folder of a database with count weighings; filled on first use.
QString PrepareFolder(int count, QString& error) {
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/weighing-list-%1/").arg(count);
    const QString marker = folder + QStringLiteral("filled");
    qputenv("VAGOMIR_DATA_DIR", folder.toLocal8Bit());
    const QString database = TConnectionFb::LocalDatabasePath();
    if (QFile::exists(marker) && QFile::exists(database))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (!FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Full, database, error))
        return {};
    TConnectionFb* connection = TConnectionFb::GetInstance();
    if (!connection->Connect({}, {}, {}, {}, true)) {
        error = QStringLiteral("no connection");
        return {};
    }
    QSqlQuery query(connection->Connection());
    bool ok = Exec(query, "INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (1, 'Truck scale', 0)");
    for (const auto& [id, name] : {std::pair{kAttrStatus, "Status"}, std::pair{kAttrVehicle, "Vehicle"}})
        ok = ok &&
             Exec(query, QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, "
                                        "IS_ACTIVE, IS_DELETED) VALUES (%1, '%2', 17, 1, 0) MATCHING (ID)")
                             .arg(id)
                             .arg(QString::fromLatin1(name)));
    // One block on the server: no round trip per row.
    const QString fill =
        QStringLiteral("EXECUTE BLOCK AS "
                       "DECLARE I INTEGER = 0; DECLARE D TIMESTAMP; DECLARE G DOUBLE PRECISION; "
                       "BEGIN "
                       "  WHILE (I < %1) DO BEGIN "
                       "    D = DATEADD(I * %2 SECOND TO TIMESTAMP '%3'); "
                       "    G = 1000 + MOD(I * 7919, 39000); "
                       "    INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, "
                       "      VALUE_NET, VALUE_GROSS, VALUE_TARE, VALUE_REAL, ALIBI_NBR, IS_HAND_TARE, "
                       "      HAND_STATUS, WEIGHING_KIND, IS_DELETED, ID_AUTHOR, CREATION_DATE, ID_EDITOR, "
                       "      EDIT_DATE) "
                       "    VALUES (1000 + :I, (:I + 1) || '/B', IIF(MOD(:I, 3) = 0, 2, 1), 0, "
                       "      IIF(MOD(:I, 10) = 0, 25, 23), :G - 800, :G, 800, :G - 800, NULL, 0, 0, 0, "
                       "      IIF(MOD(:I, 50) = 0, 1, 0), 1, :D, 1, :D); "
                       "    INSERT INTO WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING, VAL_1, VAL_2) "
                       "    VALUES (1000 + :I, MOD(:I, 4), 'WX ' || MOD(:I, 997)); "
                       "    I = I + 1; "
                       "  END "
                       "END")
            .arg(count)
            .arg(SpacingSeconds(count))
            .arg(kFirst.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    ok = ok && connection->BeginTransaction() && Exec(query, fill) && connection->Commit();
    TConnectionFb::ReleaseInstance();
    if (!ok) {
        error = QStringLiteral("filling failed");
        return {};
    }
    QFile(marker).open(QIODevice::WriteOnly);
    return folder;
}

// Opens the database of count weighings for one benchmark; false skips it.
bool Open(benchmark::State& state, int count) {
    QString error;
    if (PrepareFolder(count, error).isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    if (!TConnectionFb::GetInstance()->Connect({}, {}, {}, {}, true)) {
        state.SkipWithError("no connection");
        return false;
    }
    return true;
}

void Close() {
    delete TFormWeightingList::Instance();
    TManagerWeightingList::ReleaseInstance();
    TManagerScales::ReleaseInstance();
    TConnectionFb::ReleaseInstance();
}

// A day in the middle of the filled span, and the month around it.
QDateTime DayStart(int count) {
    return kFirst.addSecs(qint64(count) * SpacingSeconds(count) / 2).date().startOfDay();
}

// The list manager loads the range, the window's grid model reads every row
// once (as the filter row and the footer do).
void OpenRange(benchmark::State& state, int count, int days) {
    if (!Open(state, count))
        return;
    const QDateTime start = DayStart(count);
    const QDateTime stop = start.addDays(days).addMSecs(-1);
    TDataSourceWeightingListView view(TDataSourceWeightingListView::BuildColumns(false));
    view.SetSource(&TManagerWeightingList::GetInstance()->DataSource());
    view.ReloadLookups();
    const int net = view.ColumnByName(QStringLiteral("columnValueNet"));
    int rows = 0;
    for (auto _ : state) {
        TManagerWeightingList::GetInstance()->RefreshList(start, stop);
        double sum = 0;
        rows = view.rowCount();
        for (int row = 0; row < rows; ++row)
            sum += view.index(row, net).data(Qt::EditRole).toDouble();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = rows;
    Close();
}

// The window with a month loaded and the filter row typed into.
void FilterMonth(benchmark::State& state, int count) {
    if (!Open(state, count))
        return;
    TFormWeightingList* form = TFormWeightingList::GetInstance();
    form->deDateStart->setDateTime(DayStart(count));
    form->deDateStop->setDateTime(DayStart(count).addDays(30).addMSecs(-1));
    form->actElemRefreshExecute();
    const int vehicle = form->Column(QStringLiteral("column_CUSTOM_401"));
    int shown = 0;
    for (auto _ : state) {
        form->Grid()->SetFilterText(vehicle, QStringLiteral("WX 99"));
        shown = form->Grid()->View()->model()->rowCount();
        form->Grid()->SetFilterText(vehicle, QString());
    }
    state.counters["rows"] = form->Source()->rowCount();
    state.counters["shown"] = shown;
    Close();
}

// Memory the window holds with a month loaded (resident set growth).
void WindowMemoryMonth(benchmark::State& state, int count) {
    if (!Open(state, count))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = RssKb();
        state.ResumeTiming();
        TFormWeightingList* form = TFormWeightingList::GetInstance();
        form->resize(1200, 700);
        form->deDateStart->setDateTime(DayStart(count));
        form->deDateStop->setDateTime(DayStart(count).addDays(30).addMSecs(-1));
        form->actElemRefreshExecute();
        form->grab(); // painted once, as on screen
        state.PauseTiming();
        state.counters["rows"] = form->Source()->rowCount();
        state.counters["rss_delta_kb"] = double(RssKb() - before);
        delete form;
        TManagerWeightingList::GetInstance()->CloseList();
        state.ResumeTiming();
    }
    Close();
}

void BM_OpenDay_1M(benchmark::State& state) {
    OpenRange(state, 1000000, 1);
}
void BM_OpenMonth_1M(benchmark::State& state) {
    OpenRange(state, 1000000, 30);
}
void BM_FilterRowMonth_1M(benchmark::State& state) {
    FilterMonth(state, 1000000);
}
void BM_WindowMemoryMonth_1M(benchmark::State& state) {
    WindowMemoryMonth(state, 1000000);
}
void BM_OpenDay_100k(benchmark::State& state) {
    OpenRange(state, 100000, 1);
}
void BM_OpenMonth_100k(benchmark::State& state) {
    OpenRange(state, 100000, 30);
}
void BM_FilterRowMonth_100k(benchmark::State& state) {
    FilterMonth(state, 100000);
}

} // namespace

BENCHMARK(BM_OpenDay_100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenMonth_100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FilterRowMonth_100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenDay_1M)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenMonth_1M)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FilterRowMonth_1M)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowMemoryMonth_1M)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
