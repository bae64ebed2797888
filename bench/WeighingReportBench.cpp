// A stored weighing report of 10,000 weighings run to PDF as its button runs
// it, on the large weighing database: the definition read from the store,
// the report procedure's rows of the period and type, the table with its
// statistics, the layout and the file. Median of the repetitions and the
// slowest, in milliseconds; the run lays out on the thread that calls it.
#include "WeighingBenchDatabase.h"
#include "cConnectionFb.h"
#include "cManagerReports.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace BenchWeighings;

constexpr int kReported = 10000;
const QString kDefinitionName = QStringLiteral("Goods of four days");

// The stretch of consecutive weighings in the middle of the database that
// holds kReported live ones (every 50th is deleted), as rows of the fill.
struct TStretch {
    int FirstRow = 0;
    int Rows = 0;
    QDateTime From() const { return kFirst.addSecs(qint64(FirstRow) * SpacingSeconds()); }
    QDateTime To() const { return kFirst.addSecs(qint64(FirstRow + Rows - 1) * SpacingSeconds()); }
};

TStretch ReportedStretch() {
    TStretch stretch;
    stretch.FirstRow = WeighingCount() / 2 / 50 * 50;
    for (int live = 0; live < kReported; ++stretch.Rows)
        live += (stretch.FirstRow + stretch.Rows) % 50 != 0;
    return stretch;
}

// The stretch's weighings of the value type, which the report asks for.
bool PrepareReportedWeighings(const TStretch& stretch, QString& error) {
    if (WeighingCount() < stretch.FirstRow + stretch.Rows) {
        error = QStringLiteral("the database holds fewer than %1 weighings after its middle").arg(kReported);
        return false;
    }
    const QString stretchRows = QStringLiteral("ID BETWEEN %1 AND %2")
                                    .arg(1000 + stretch.FirstRow)
                                    .arg(1000 + stretch.FirstRow + stretch.Rows - 1);
    QSqlQuery query(TConnectionFb::GetInstance()->Connection());
    if (!GiveValueType(query, stretchRows) ||
        !Exec(query, QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE %1 AND ID_WEIGHTING_TYPE = %2 "
                                    "AND IS_DELETED = 0")
                         .arg(stretchRows)
                         .arg(kValueType)) ||
        !query.next()) {
        error = QStringLiteral("the reported weighings could not be prepared");
        return false;
    }
    if (query.value(0).toInt() != kReported) {
        error = QStringLiteral("%1 weighings of the report's type instead of %2")
                    .arg(query.value(0).toInt())
                    .arg(kReported);
        return false;
    }
    return true;
}

// The definition as the wizard stores it: the period of the stretch, the
// type, sorted by weighing date, the number, date, scale, weights and the
// value attributes. Found by name when an earlier run stored it.
qint32 StoredDefinition(const TStretch& stretch, QString& error) {
    TManagerReports* manager = TManagerReports::GetInstance();
    manager->MarkTemplatesForReload();
    for (const auto& [id, name] : manager->MenuTemplates())
        if (name == kDefinitionName)
            return id;
    manager->Input().Reset();
    manager->Input().SetIdWeightingType(kValueType);
    manager->Input().SetDateType(3);
    manager->Input().SetDateStart(stretch.From());
    manager->Input().SetDateStop(stretch.To());
    manager->Input().SetIdSortField(-2);
    manager->LoadReportFields();
    const QList<qint32> shown = {-7,  -2,  -6,  -5,  -4, -3,
                                 400, 401, 402, 403, 404}; // as ProcedureMilliseconds asks
    for (const TReportFieldPtr& field : manager->ReportFields())
        field->SetChecked(shown.contains(field->IdField()));
    TResultRec saved;
    manager->SaveTemplate(kDefinitionName, true, false, saved);
    if (!saved.IsOk)
        error = saved.Info;
    return saved.IsOk ? saved.Value : 0;
}

// The database's share of a run: every row of the report procedure for the
// definition's period, type and fields, fetched and dropped.
double ProcedureMilliseconds(const TStretch& stretch) {
    QSqlQuery query(TConnectionFb::GetInstance()->Connection());
    query.setForwardOnly(true);
    if (!query.prepare(TServiceReports::StandardQuery()))
        return -1;
    query.bindValue(":DATE_START", stretch.From());
    query.bindValue(":DATE_STOP", stretch.To());
    query.bindValue(":ID_SCALE_IN", 0);
    query.bindValue(":ID_WEIGHTING_TYPE_IN", kValueType);
    query.bindValue(":IS_SERIES", 0);
    query.bindValue(":ID_UNIT_OUT", 0);
    query.bindValue(":ID_ATTRIBUTE_TYPE_IN", QStringLiteral("-7,-2,-6,-5,-4,-3,400,401,402,403,404"));
    query.bindValue(":ID_WEIGHTING_SERIES_IN", QString());
    query.bindValue(":WITH_USER", 0);
    QElapsedTimer clock;
    clock.start();
    if (!query.exec())
        return -1;
    while (query.next()) {
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

void BM_StoredReportToPdf(benchmark::State& state) {
    QString error;
    if (!PrepareDatabase(error) || !TConnectionFb::GetInstance()->Connect({}, {}, {}, {}, true)) {
        state.SkipWithError(qPrintable(error.isEmpty() ? QStringLiteral("no connection") : error));
        return;
    }
    const TStretch stretch = ReportedStretch();
    TManagerReports* manager = TManagerReports::GetInstance();
    manager->SetLookups(
        {.TemplatesFolder = [] { return QStringLiteral(VAGOMIR_SOURCE_DIR "/reportlayer/templates/"); }});
    qint32 definition = 0;
    if (!PrepareReportedWeighings(stretch, error) || (definition = StoredDefinition(stretch, error)) == 0) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    QTemporaryDir folder;
    TReportOutput output;
    output.ExportPdf = true;
    output.PdfFolder = folder.path();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<TReportRequest> request = manager->RequestFromTemplate(definition);
        const TResultRec result = manager->ShowReport(*request, output);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!result.IsOk) {
            state.SkipWithError(qPrintable(result.Info));
            break;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["max_ms"] = times.empty() ? 0 : times.back();
    state.counters["weighings"] = kReported;
    state.counters["procedure_ms"] = ProcedureMilliseconds(stretch);
    state.counters["pdf_kib"] = QFileInfo(manager->LastPdfPath()).size() / 1024.0;
    TManagerReports::FreeInstance();
    TConnectionFb::ReleaseInstance();
}

} // namespace

BENCHMARK(BM_StoredReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(7);

int main(int argc, char** argv) {
    return BenchWeighings::RunOnEmbeddedEngine(argc, argv);
}
