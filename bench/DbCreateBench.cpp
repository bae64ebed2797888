// How long a new installation's database takes to build from the scripts the
// program carries (starting schema + every upgrade step). The goal is a few
// seconds, so a first start never keeps the operator waiting long.
#include "BenchMain.h"
#include "uNewInstallation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_BuildNewDatabase(benchmark::State& state) {
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("new%1.fdb").arg(n++));
        TResultRec result;
        if (!TNewInstallation::BuildDatabase(path, result)) {
            state.SkipWithError(result.Info.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildNewDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return RunBenchmarksIn<QCoreApplication>(argc, argv);
}
