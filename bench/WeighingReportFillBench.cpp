// A 10,000-weighing report with five attributes filled from rows shaped as
// the report procedure delivers them (one row per weighing and attribute):
// the pivot, the computed columns, the sort and the numbering, once as a
// detailed list and once grouped by product. The rows come from memory, so
// the figure is the fill's own work, not the database's.
#include "BenchMain.h"
#include "cServiceReports.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// Each weighing yields six rows, so one fill reads 60,000 rows.
constexpr int kWeighings = 10000;

// The only changing state is the row number. Values are computed from it on request, so no table
// of 60,000 rows has to be held and every run sees the same data.
class TMemoryRows final : public IReportRows {
public:
    // Per weighing: the net row and five attributes (text, element, integer,
    // decimal, date).
    TMemoryRows()
        : names_({"ID_WEIGHTING", "ID_DICT_DATA_TYPE", "ID_ATTRIBUTE_TYPE", "VALUE_FLOAT", "VALUE_INT",
                  "VALUE_STR", "VALUE_DATE", "VALUE_NET", "WEIGHT_NBR", "CREATION_DATE", "WGT_COUNT",
                  "CREATION_DATE_MIN", "CREATION_DATE_MAX"}) {}
    // The counter starts at -1, so Next must be called once before Value; row 59,999 is the last
    // one delivered.
    bool Next(QString&) override { return ++row_ < kWeighings * 6; }
    // A column's position in names_ is also its case number in Value, so both have to change
    // together. An unknown name gives -1, for which Value returns an invalid QVariant.
    int IndexOf(const QString& name) const override {
        for (int i = 0; i < names_.size(); ++i)
            if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant Value(int index) const override {
        // Row 8, for example, is weighing 1, part 2: code 21, type 9 and the text "Product 1".
        const int weighing = row_ / 6;
        const int part = row_ % 6;
        // Both arrays are indexed by part and must stay in step; part 0 is the net row.
        static const int types[] = {-3, 10, 9, 17, 23, 13};
        static const int codes[] = {12, 17, 21, 11, 27, 13};
        // Weighings are 37 seconds apart, so weighing 100 falls at 07:01:40 and the whole set
        // spans a little over four days.
        const QDateTime at = QDateTime(QDate(2026, 5, 1), QTime(6, 0)).addSecs(weighing * 37);
        switch (index) {
        case 0:
            return 100000 + weighing;
        case 1:
            return codes[part];
        case 2:
            return types[part];
        case 3:
            // A row fills just one of the four value columns (cases 3 to 6), chosen by its part;
            // the others stay null.
            return part == 0 ? QVariant(weighing % 997 + 0.25) : part == 4 ? QVariant(12.5) : QVariant();
        case 4:
            return part == 3 ? QVariant(weighing % 7) : QVariant();
        case 5:
            return part == 1   ? QVariant(QStringLiteral("note %1").arg(weighing % 50))
                   : part == 2 ? QVariant(QStringLiteral("Product %1").arg(weighing % 20))
                               : QVariant();
        case 6:
            return part == 5 ? QVariant(at) : QVariant();
        case 7:
            // The net is repeated on all six rows of a weighing and equals the part 0 value of
            // case 3.
            return double(weighing % 997 + 0.25);
        case 8:
            return QStringLiteral("%1/2026").arg(weighing + 1);
        case 9:
        case 11:
        case 12:
            return at;
        case 10:
            return 1;
        default:
            return QVariant();
        }
    }

private:
    QStringList names_;
    int row_ = -1;
};

TReportFieldPtr Field(qint32 id, qint32 dataType) {
    auto field = std::make_shared<TReportField>();
    field->SetIdField(id);
    field->SetIdAttributeType(id);
    field->SetIdDataType(dataType);
    field->SetIsActive(true);
    field->SetChecked(true);
    return field;
}

void Fill(benchmark::State& state, int reportType) {
    TServiceReports service;
    service.SetLiveViewParam([](qint32) { return QString(); });
    // The rows can't be rewound, so each call hands over a new cursor that starts before the first
    // row.
    service.SetRowsFactory([](const QString&, const QVariantMap&, bool, QString&) {
        return std::unique_ptr<IReportRows>(new TMemoryRows);
    });
    TInputForReport input;
    input.Fields = {Field(-17, 11), Field(-7, 17), Field(-3, 12), Field(10, 17),
                    Field(9, 21),   Field(17, 11), Field(23, 27), Field(13, 13)};
    // The grouped report replaces the whole field list. Field -3 is in both lists, so the sort
    // field set below serves either report.
    if (reportType == 1) {
        input.Fields = {Field(9, 21), Field(-3, 12), Field(-27, 11), Field(-31, 27)};
        input.SetReportType(1);
    }
    input.SetIdSortField(-3);
    for (auto _ : state) {
        TReportTable table;
        TResultForReport result;
        service.FillWeightingsReport(input, table, result, nullptr);
        // An empty report counts as a failure, since its short time would otherwise pass for a
        // fast fill.
        if (result.IsFailed() || result.RowCount == 0)
            state.SkipWithError("the fill failed");
        benchmark::DoNotOptimize(result.RowCount);
    }
}

void BM_DetailedReport(benchmark::State& state) {
    Fill(state, 0);
}
void BM_GroupedReport(benchmark::State& state) {
    Fill(state, 1);
}

BENCHMARK(BM_DetailedReport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GroupedReport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksIn<QCoreApplication>(argc, argv);
}
