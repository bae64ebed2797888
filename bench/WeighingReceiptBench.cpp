// A weighing receipt written to PDF on the large weighing database, as a
// station does after each weighing: the weighing read by its key with its
// values and channel packs, the template laid out and the file written.
// Median of the repetitions and the slowest, in milliseconds, all of it on
// the calling thread; a station gathers on the window thread and makes the
// rest on the receipts' own thread.
#include "TestPaths.h"
#include "WeighingBenchDatabase.h"
#include "cConnectionFb.h"
#include "cItemScale.h"
#include "cManagerReceipt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace BenchWeighings;

constexpr int kReceipts = 30;

// Weighings spread over the whole database, so no two receipts read the same
// rows; deleted ones (every 50th) are passed over, a station prints live ones.
QList<qint32> ReceiptWeighings() {
    QList<qint32> ids;
    for (int n = 1; ids.size() < kReceipts; ++n) {
        const int row = int((qint64(n) * 7919) % WeighingCount());
        if (row % 50 != 0)
            ids.append(1000 + row);
    }
    return ids;
}

// One receipt of the weighing into the folder: how it ended, and the
// milliseconds of the part measured.
using TMakeReceipt =
    std::function<TResultRec(qint32 idWeighing, const QString& folder, double& milliseconds)>;

double MillisecondsOf(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

void MeasureReceipts(benchmark::State& state, const TMakeReceipt& make) {
    QString error;
    if (!PrepareDatabase(error) || !TConnectionFb::GetInstance()->Connect({}, {}, {}, {}, true)) {
        state.SkipWithError(qPrintable(error.isEmpty() ? QStringLiteral("no connection") : error));
        return;
    }
    const QList<qint32> weighings = ReceiptWeighings();
    QStringList idTexts;
    for (qint32 id : weighings)
        idTexts << QString::number(id);
    QSqlQuery query(TConnectionFb::GetInstance()->Connection());
    if (!GiveValueType(query, QStringLiteral("ID IN (%1)").arg(idTexts.join(QLatin1Char(','))))) {
        state.SkipWithError("the receipts' weighing type and values could not be given");
        return;
    }
    auto scale = std::make_shared<TScale>();
    scale->SetId(1);
    scale->SetAccuracy(2);
    scale->SetReceiptFooter1(QStringLiteral("Thank you"));
    TManagerReceipt::TSources& sources = TManagerReceipt::GetInstance()->Sources();
    sources.ScaleById = [scale](qint32) -> std::shared_ptr<const TScale> { return scale; };
    sources.ReportsFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates")); };
    QTemporaryDir folder;
    std::vector<double> times;
    qsizetype next = 0;
    for (auto _ : state) {
        const qint32 id = weighings[next++ % weighings.size()];
        double milliseconds = 0;
        const TResultRec result = make(id, folder.path(), milliseconds);
        times.push_back(milliseconds);
        if (!result.IsOk) {
            state.SkipWithError(qPrintable(result.Info));
            break;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["max_ms"] = times.empty() ? 0 : times.back();
    state.counters["weighings"] = WeighingCount();
    TManagerReceipt::ReleaseInstance();
    TConnectionFb::ReleaseInstance();
}

// The whole receipt on the calling thread.
void BM_ReceiptToPdf(benchmark::State& state) {
    MeasureReceipts(state, [](qint32 id, const QString& folder, double& milliseconds) {
        QElapsedTimer clock;
        clock.start();
        const TResultRec result = TManagerReceipt::GetInstance()->PrintReceipt(
            id, false, TManagerReceipt::MainOnly, folder, QString(), true, false, true);
        milliseconds = MillisecondsOf(clock);
        return result;
    });
}

// What a station's receipt still costs the window thread: gathering it and
// handing it to the receipts' thread. The receipt is finished and its
// outcome read outside the time measured.
void BM_ReceiptWindowThreadShare(benchmark::State& state) {
    MeasureReceipts(state, [](qint32 id, const QString& folder, double& milliseconds) {
        TResultRec outcome;
        outcome.Info = QStringLiteral("no outcome came back");
        TManagerReceipt* receipts = TManagerReceipt::GetInstance();
        QElapsedTimer clock;
        clock.start();
        receipts->PrintReceiptInBackground(id, false, TManagerReceipt::MainOnly, folder, QString(), true,
                                           false, QCoreApplication::instance(),
                                           [&outcome](const TResultRec& result) { outcome = result; });
        milliseconds = MillisecondsOf(clock);
        receipts->WaitForBackground();
        QCoreApplication::processEvents();
        return outcome;
    });
}

} // namespace

BENCHMARK(BM_ReceiptToPdf)->Unit(benchmark::kMillisecond)->Iterations(kReceipts);
BENCHMARK(BM_ReceiptWindowThreadShare)->Unit(benchmark::kMillisecond)->Iterations(kReceipts);

int main(int argc, char** argv) {
    return BenchWeighings::RunOnEmbeddedEngine(argc, argv);
}
