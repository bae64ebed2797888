// Weighing reports to PDF on the large weighing database: a stored report of
// 10,000 weighings run as its button runs it (the definition read from the
// store, the report procedure's rows of the period and type, the table with
// its statistics, the layout and the file), and a station's total report of
// a block. Median of the repetitions and the slowest, in milliseconds; both
// run on the thread that calls them.
#include "TestPaths.h"
#include "WeighingBenchDatabase.h"
#include "cConnectionFb.h"
#include "cManagerReports.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace BenchWeighings;

constexpr int kReported = 10000;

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

// The fields every definition here shows: the number, date, scale, weights
// and the value attributes.
const QList<qint32> kShownFields = {-7, -2, -6, -5, -4, -3, 400, 401, 402, 403, 404};

// A definition as the wizard stores it, over the value type with the shown
// fields and the criteria `criteria` sets; found by name when an earlier run
// stored it.
qint32 StoredDefinition(const QString& name, const std::function<void(TInputForReport&)>& criteria,
                        QString& error) {
    TManagerReports* manager = TManagerReports::GetInstance();
    manager->MarkTemplatesForReload();
    for (const TItemSerializeDbPtr& definition : manager->GetTemplates())
        if (definition->Name() == name)
            return definition->Id();
    manager->Input().Reset();
    manager->Input().SetIdWeightingType(kValueType);
    criteria(manager->Input());
    manager->LoadReportFields();
    for (const TReportFieldPtr& field : manager->ReportFields())
        field->SetChecked(kShownFields.contains(field->IdField()));
    TResultRec saved;
    manager->SaveTemplate(name, false, false, saved);
    if (!saved.IsOk)
        error = saved.Info;
    manager->MarkTemplatesForReload();
    return saved.IsOk ? saved.Value : 0;
}

// The report a stored-report button runs: the stretch's period, sorted by
// weighing date.
qint32 StretchDefinition(const TStretch& stretch, QString& error) {
    return StoredDefinition(
        QStringLiteral("Goods of four days"),
        [&stretch](TInputForReport& input) {
            input.SetDateType(3);
            input.SetDateStart(stretch.From());
            input.SetDateStop(stretch.To());
            input.SetIdSortField(-2);
        },
        error);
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
    QStringList fields;
    for (qint32 id : kShownFields)
        fields << QString::number(id);
    query.bindValue(":ID_ATTRIBUTE_TYPE_IN", fields.join(QLatin1Char(',')));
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

// Connects and prepares the stretch's weighings; false with the benchmark
// skipped when either fails.
bool OpenReportedStretch(benchmark::State& state, const TStretch& stretch) {
    QString error;
    if (!PrepareDatabase(error) || !TConnectionFb::GetInstance()->Connect({}, {}, {}, {}, true)) {
        state.SkipWithError(qPrintable(error.isEmpty() ? QStringLiteral("no connection") : error));
        return false;
    }
    TManagerReports::GetInstance()->SetLookups(
        {.TemplatesFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates/")); }});
    if (!PrepareReportedWeighings(stretch, error)) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    return true;
}

// Times every run of a report to PDF in a folder of its own: the median and
// the slowest run and the size of the last PDF as counters; a failed run ends the benchmark with its reason.
void TimePdfRuns(benchmark::State& state, const std::function<TResultRec(const TReportOutput&)>& run) {
    QTemporaryDir folder;
    TReportOutput output;
    output.ExportPdf = true;
    output.PdfFolder = folder.path();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const TResultRec result = run(output);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!result.IsOk) {
            state.SkipWithError(qPrintable(result.Info));
            break;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["max_ms"] = times.empty() ? 0 : times.back();
    const QFileInfoList pdfs =
        QDir(folder.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    state.counters["pdf_kib"] = pdfs.isEmpty() ? 0 : pdfs.first().size() / 1024.0;
}

void CloseReportRun() {
    TManagerReports::FreeInstance();
    TConnectionFb::ReleaseInstance();
}

// Connects, prepares the stretch and stores (or finds) its definition; 0
// with the benchmark skipped when any of it fails.
qint32 OpenStretchDefinition(benchmark::State& state, const TStretch& stretch) {
    if (!OpenReportedStretch(state, stretch))
        return 0;
    QString error;
    const qint32 definition = StretchDefinition(stretch, error);
    if (definition == 0)
        state.SkipWithError(qPrintable(error));
    return definition;
}

void BM_StoredReportToPdf(benchmark::State& state) {
    const TStretch stretch = ReportedStretch();
    const qint32 definition = OpenStretchDefinition(state, stretch);
    if (definition == 0)
        return;
    TManagerReports* manager = TManagerReports::GetInstance();
    TimePdfRuns(state, [manager, definition](const TReportOutput& output) {
        std::unique_ptr<TReportRequest> request = manager->RequestFromTemplate(definition);
        return manager->ShowReport(*request, output);
    });
    state.counters["weighings"] = kReported;
    state.counters["procedure_ms"] = ProcedureMilliseconds(stretch);
    CloseReportRun();
}

// The same 10,000 weighings as an office suite turns them into PDF: the
// report's rows exported to xlsx, then `soffice --headless --convert-to pdf`
// timed (its start included, as a user would meet it). Skipped, with the
// reason, where LibreOffice is not installed.
void BM_OfficeSuiteXlsxToPdf(benchmark::State& state) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        state.SkipWithError("LibreOffice (soffice) is not installed here: no office-suite comparison");
        return;
    }
    const qint32 definition = OpenStretchDefinition(state, ReportedStretch());
    if (definition == 0)
        return;
    TManagerReports* manager = TManagerReports::GetInstance();
    QTemporaryDir folder;
    const QString xlsx = folder.filePath(QStringLiteral("report.xlsx"));
    const TResultRec exported =
        manager->ExportToFile(*manager->RequestFromTemplate(definition), xlsx, false, nullptr);
    if (!exported.IsOk) {
        state.SkipWithError(
            qPrintable(QStringLiteral("the xlsx could not be written: %1").arg(exported.Info)));
        CloseReportRun();
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess convert;
        convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                               QStringLiteral("pdf"), QStringLiteral("--outdir"), folder.path(), xlsx});
        if (!convert.waitForFinished(600000) || convert.exitCode() != 0) {
            state.SkipWithError("soffice failed");
            break;
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["weighings"] = kReported;
    CloseReportRun();
}

// The total report a station prints when an indicator closes a totals
// period: the block of kBlockWeighings weighings of scale 1 at the start of
// the stretch (CUSTOM_INT_4 = kBlock), reported by the total definition of
// the value type, unattended to PDF. Runs the same way on the window thread.
constexpr int kBlock = 1;
constexpr int kBlockWeighings = 200;

qint32 TotalDefinition(const TStretch& stretch, QString& error) {
    TManagerReports* manager = TManagerReports::GetInstance();
    manager->MarkTemplatesForReload();
    if (const qint32 id = manager->FindTotalTemplate(kValueType); id > 0)
        return id;
    const QString name = QStringLiteral("Block total");
    if (StoredDefinition(
            name,
            [](TInputForReport& input) {
                input.SetDateType(0);
                input.SetIdSortField(-7);
            },
            error) == 0)
        return 0;
    manager->CopyTemplatesForEdit();
    for (const TItemSerializeDbPtr& definition : manager->EditTemplates())
        if (definition->Name() == name)
            definition->SetIsTotal(true);
    TResultRec saved;
    manager->SaveTemplateList(true, saved);
    manager->ClearEditTemplates();
    manager->MarkTemplatesForReload();
    if (!saved.IsOk) {
        error = saved.Info;
        return 0;
    }
    // The block: the first live weighings of scale 1 in the stretch.
    QSqlQuery query(TConnectionFb::GetInstance()->Connection());
    const QString rows = QStringLiteral("ID BETWEEN %1 AND %2")
                             .arg(1000 + stretch.FirstRow)
                             .arg(1000 + stretch.FirstRow + stretch.Rows - 1);
    if (!Exec(query, QStringLiteral("EXECUTE BLOCK AS DECLARE W INTEGER; BEGIN "
                                    "  FOR SELECT FIRST %1 ID FROM WEIGHTINGS WHERE %2 AND ID_SCALE = 1 "
                                    "      AND IS_DELETED = 0 ORDER BY ID INTO :W DO "
                                    "    UPDATE WEIGHTINGS SET CUSTOM_INT_4 = %3 WHERE ID = :W; "
                                    "END")
                         .arg(kBlockWeighings)
                         .arg(rows)
                         .arg(kBlock))) {
        error = QStringLiteral("the block could not be marked");
        return 0;
    }
    return manager->FindTotalTemplate(kValueType);
}

void BM_TotalReportToPdf(benchmark::State& state) {
    const TStretch stretch = ReportedStretch();
    if (!OpenReportedStretch(state, stretch))
        return;
    QString error;
    if (TotalDefinition(stretch, error) == 0) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    TManagerReports* manager = TManagerReports::GetInstance();
    TimePdfRuns(state, [manager](const TReportOutput& output) {
        return manager->PrintTotalReport(1, kBlock, output, 0, kValueType);
    });
    state.counters["weighings"] = kBlockWeighings;
    CloseReportRun();
}

} // namespace

BENCHMARK(BM_StoredReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_OfficeSuiteXlsxToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TotalReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char** argv) {
    return BenchWeighings::RunOnEmbeddedEngine(argc, argv);
}
