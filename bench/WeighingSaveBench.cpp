// Time of one weighing save with five attribute values on the embedded
// database: the weighing row, its number, five values and the commit.
#include "BenchMain.h"
#include "cConnectionFb.h"
#include "cManagerCustomScale.h"
#include "support/FirebirdTestDb.h"
#include "support/TempDataFolder.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kType = 700;
constexpr qint32 kScale = 2;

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
    TempDataFolder folder;
    if (!PrepareDatabase()) {
        state.SkipWithError("no database");
        return;
    }
    TManagerCustomScale* manager = TManagerCustomScale::GetInstance();
    manager->NumberingFormat = [] { return 1; };
    manager->SeriesFormat = [] { return 0; };
    TCustomScaleWeighing scale;
    scale.SetId(kScale);
    scale.SetIdUnit(23);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scale.WeightingItem.ResetForNewWeighing();
        scale.WeightingItem.SetIdScale(kScale);
        scale.WeightingItem.SetIdWeightingType(kType);
        scale.WeightingItem.SetValueGross(1000 + n);
        scale.WeightingItem.SetValueTare(200);
        manager->BuildAttributeValues(kType, scale.ListAttributeValues);
        const QVariant values[] = {n, 1.5 * n, QStringLiteral("T-%1").arg(n), QStringLiteral("note"), 0.1234};
        for (int i = 0; i < scale.ListAttributeValues.size() && i < 5; ++i)
            scale.ListAttributeValues[i]->SetAttrValue(values[i]);
        ++n;
        state.ResumeTiming();
        TResultRec result;
        manager->SaveWeighing(0, 1, result, scale, QString());
        if (!result.IsOk) {
            state.SkipWithError(result.Info.toStdString().c_str());
            break;
        }
    }
    TManagerCustomScale::ReleaseInstance();
    TConnectionFb::ReleaseInstance();
}
BENCHMARK(BM_WeighingSaveFiveAttributes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksIn<QCoreApplication>(argc, argv);
}
