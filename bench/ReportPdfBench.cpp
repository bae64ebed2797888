// A five-column weighing list of 10,000 and of 100,000 rows laid out and
// written to PDF page by page, as a report to PDF runs: the time of the whole
// run (median of the repetitions), the time per row and the peak memory. The
// 10,000 rows run first, so their peak is their own.
#include "BenchMain.h"
#include "uReportDataset.h"
#include "uReportLayout.h"
#include "uReportOutput.h"
#include "uReportRun.h"
#include "uResultRec.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Builds a report template in code, feeds it computed rows instead of a database and times its
// writing to PDF. The bands reach their data by name: the benchmark registers the rows as "ds",
// the name the band and the cell expressions use, and the dataset turns a field such as "c3" back
// into a column number. The template, the run and the file are made anew in each timed iteration,
// while the row source is shared by them.
constexpr int Columns = 5;

class TGeneratedRows final : public IReportDataset {
public:
    explicit TGeneratedRows(int rows) : Rows(rows) {}
    int RowCount() const override { return Rows; }
    QStringList FieldNames() const override { return {"c1", "c2", "c3", "c4", "c5"}; }
    // The number after the first character picks the column; text that is no number converts to 0
    // and is refused like 6 or more. For row 4, c2 gives "Truck PO 4" and c5 gives 4 * 1.25 + 5 =
    // 10.
    bool Value(int row, const QString& field, QVariant& value) const override {
        const int column = field.mid(1).toInt();
        if (column < 1 || column > Columns)
            return false;
        value =
            column == 2 ? QVariant(QStringLiteral("Truck PO %1").arg(row)) : QVariant(row * 1.25 + column);
        return true;
    }

private:
    const int Rows;
};

TReportObject Cell(const QString& name, int column, const QString& text, bool bold = false) {
    TReportObject object;
    object.Name = name;
    // Cells stand edge to edge: column 4 starts at 1520 and ends at 1900.
    object.Left = column * 380;
    object.Width = 380;
    object.Height = 50;
    object.Text = text;
    object.Font.Size = 9;
    object.Font.Bold = bold;
    object.Frame = {true, true, true, true, 1, Qt::black};
    return object;
}

TReportTemplate List() {
    TReportTemplate report;
    TReportBand header{TReportBandKind::PageHeader, "PageHeader1", 50};
    TReportBand rows{TReportBandKind::MasterData, "MasterDataWeightings", 50};
    rows.DataSet = "ds";
    for (int c = 0; c < Columns; ++c) {
        header.Objects.append(
            Cell(QStringLiteral("MemoHeader%1").arg(c + 1), c, QStringLiteral("Column %1").arg(c + 1), true));
        rows.Objects.append(
            Cell(QStringLiteral("MemoCol%1").arg(c + 1), c, QStringLiteral("[<ds.\"c%1\">]").arg(c + 1)));
    }
    TReportBand footer{TReportBandKind::PageFooter, "PageFooter1", 60};
    // The sum names the data band, so the text must change together with that band's name.
    footer.Objects = {Cell("MemoPage", 3, "Page [Page] from [TotalPages]"),
                      Cell("MemoPageSum", 4, "[SUM(<ds.\"c5\">, MasterDataWeightings)]")};
    TReportBand summary{TReportBandKind::Summary, "ReportSummary1", 60};
    summary.Objects = {Cell("memoSumNet", 4, "[SUM(<ds.\"c5\">, MasterDataWeightings)]", true)};
    report.Bands = {header, rows, summary, footer};
    return report;
}

void BM_RowsToPdf(benchmark::State& state) {
    const TGeneratedRows rows(int(state.range(0)));
    QTemporaryDir folder;
    for (auto _ : state) {
        TReportRun run(List());
        // The run is given a pointer, so the rows are declared outside the loop and outlive it.
        run.SetDataset("ds", &rows);
        if (!TReportPdfOutput::Write(run, folder.filePath("list.pdf")).IsOk)
            state.SkipWithError("the PDF failed");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["rows"] = double(state.range(0));
    // Rows over time, inverted to seconds per row: 10,000 rows in 2 s give 0.0002.
    state.counters["time_per_row"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Linux reports ru_maxrss in KiB, hence the division to MiB.
    state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
}
BENCHMARK(BM_RowsToPdf)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // Fonts are measured and embedded through the GUI module; no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarksIn<QGuiApplication>(argc, argv);
}
