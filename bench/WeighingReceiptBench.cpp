// A weighing receipt written to PDF on the large weighing database, as a
// station does after each weighing: the weighing read by its key with its
// values and channel packs, the template laid out and the file written.
// Median of the repetitions and the slowest, in milliseconds; a receipt runs
// on the window thread that the scale windows share.
#include "WeighingBenchDatabase.h"
#include "cConnectionFb.h"
#include "cItemScale.h"
#include "cManagerReceipt.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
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

void BM_ReceiptToPdf(benchmark::State& state) {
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
    sources.ReportsFolder = [] { return QStringLiteral(VAGOMIR_SOURCE_DIR "/reportlayer/templates"); };
    QTemporaryDir folder;
    std::vector<double> times;
    qsizetype next = 0;
    for (auto _ : state) {
        const qint32 id = weighings[next++ % weighings.size()];
        QElapsedTimer clock;
        clock.start();
        const TResultRec result = TManagerReceipt::GetInstance()->PrintReceipt(
            id, false, TManagerReceipt::MainOnly, folder.path(), QString(), true, false, true);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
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

} // namespace

BENCHMARK(BM_ReceiptToPdf)->Unit(benchmark::kMillisecond)->Iterations(kReceipts);

int main(int argc, char** argv) {
    return BenchWeighings::RunOnEmbeddedEngine(argc, argv);
}
