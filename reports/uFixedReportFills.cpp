// The fills of the fixed-layout reports: each runs one fixed query over a
// period and keeps its columns as the query delivers them.
#include "cConnectionFb.h"
#include "cServiceReports.h"
#include "uReportTexts.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Decides a column's type from the field's metadata, not from its values, so a column without rows
// is typed too. A type not listed here, such as a string or a byte array, is shown as text.
TReportColumnType ColumnTypeOf(const QSqlField& field) {
    switch (field.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TReportColumnType::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return TReportColumnType::Decimal;
    case QMetaType::QDate:
        return TReportColumnType::Date;
    case QMetaType::QDateTime:
        return TReportColumnType::DateTime;
    case QMetaType::QTime:
        return TReportColumnType::Time;
    default:
        return TReportColumnType::Text;
    }
}

// An unset date is bound as a null that still carries the date-time type, so the query gets NULL
// for it and not an invalid date.
QVariant DateParameter(const QDateTime& value) {
    return value.isValid() ? QVariant(value) : QVariant(QMetaType::fromType<QDateTime>());
}

// Where the hourly summary's columns get their headings; the scale's name
// only groups the rows.
struct THourlyColumn {
    // Must equal a column alias in the query of FillHourlySummaryReport, where it is looked up; a
    // name that is not found is skipped without an error.
    const char* Name;
    // UTF-8 text that replaces the field name as the heading.
    const char* Label;
};
constexpr THourlyColumn HourlyColumns[] = {
    {"value_hour", "Uur"},
    {"value_start", "Eerste steekproef"},
    {"value_stop", "Laatste steekproef"},
    {"value_prod_code", "Prod. Code"},
    {"value_prod", "Product naam"},
    {"value_volume", "Nominaal"},
    {"value_line_nr", "Naam Lijn"},
    {"value_count", "Stpr."},
    {"value_det_count", "Aantal"},
    {"value_houravg", "Gem."},
    {"value_houravg_proc", "Gem. %"},
    {"value_t2min", "<T2-"},
    {"value_t1min", "<T1-"},
    {"value_t1min_proc", "<T1- %"},
};

} // namespace

// Runs the query and copies its columns and rows into the table. Result and table are both cleared
// first, so nothing of an earlier fill survives. Each failure puts a text in result.Error and
// returns with no rows in the table; callers check the result before using the rows.
void TServiceReports::FillFromQuery(const QString& sql, const QVariantMap& params, TReportTable& table,
                                    TResultForReport& result) {
    result.Clear();
    table.Clear();
    // The service's own connection goes first; the shared one is only the fallback.
    TConnectionFb* db = connection_ ? connection_ : TConnectionFb::AccessInstance(0);
    if (!db || !db->IsConnected()) {
        result.Error = ReportTexts::NotConnected();
        return;
    }
    QSqlQuery query(db->Connection());
    // The rows are read once from first to last, so the driver need not cache them. This has to be
    // set before the query is executed.
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        result.Error = query.lastError().text();
        return;
    }
    // The map's keys come without the colon that the placeholder names need: "DATE_START" is bound
    // to ":DATE_START".
    for (auto it = params.begin(); it != params.end(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!db->Exec(query)) {
        // The driver may report no text; the general one keeps the failure from ending with an
        // empty error.
        result.Error =
            query.lastError().text().isEmpty() ? ReportTexts::QueryFailed() : query.lastError().text();
        return;
    }
    // The columns come from the executed query and not from a row, so an empty result still has
    // its columns and headings.
    const QSqlRecord record = query.record();
    for (int c = 0; c < record.count(); ++c) {
        const QSqlField field = record.field(c);
        const TReportColumnType type = ColumnTypeOf(field);
        // Only text columns carry a length. A driver that does not know it reports a negative
        // number, which becomes 0.
        const int column = table.AddColumn(
            field.name(), type, type == TReportColumnType::Text ? int(qMax(0, field.length())) : 0);
        if (column < 0)
            continue;
        table.Column(column).Label = field.name();
        table.Column(column).DisplayWidth = DisplayWidthOf(table.Column(column));
    }
    while (query.next()) {
        const int row = table.AppendRow();
        for (int c = 0; c < record.count() && c < table.ColumnCount(); ++c)
            table.SetStoredValue(row, c, query.value(c));
    }
    // next() returns false at the end of the rows and also when fetching fails. The rows read
    // before a failure are dropped, so that a partial report cannot pass for a complete one.
    if (query.lastError().isValid()) {
        result.Error = query.lastError().text();
        table.Clear();
        return;
    }
    result.RowCount = table.RowCount();
}

// Fills the table and also gathers the product names into result.Text. The next fill with the same
// result clears that text, so a caller who needs it must copy it first.
void TServiceReports::FillC80Report(bool sumAll, bool onlyGood, TReportTable& table, TResultForReport& result,
                                    const QDateTime& dateStart, const QDateTime& dateStop) {
    FillFromQuery(
        QStringLiteral("select * from REPORT_TELTEK_C80_WGT(:DATE_START, :DATE_STOP, :ID_SCALE_IN, "
                       ":ID_WEIGHTING_TYPE_IN, :SUM_ALL, :ONLY_GOOD) order by prod_code, prod_name"),
        {{QStringLiteral("DATE_START"), DateParameter(dateStart)},
         {QStringLiteral("DATE_STOP"), DateParameter(dateStop)},
         {QStringLiteral("ID_SCALE_IN"), 0},
         {QStringLiteral("ID_WEIGHTING_TYPE_IN"), 295},
         {QStringLiteral("SUM_ALL"), sumAll ? 1 : 0},
         {QStringLiteral("ONLY_GOOD"), onlyGood ? 1 : 0}},
        table, result);
    const int name = table.ColumnIndex(QStringLiteral("PROD_NAME"));
    if (name < 0)
        return;
    QStringList names;
    // Blank names are left out and repeated ones stay, in the order of the rows: "Ham ", "" and
    // "Beef" give "Ham, Beef".
    for (int row = 0; row < table.RowCount(); ++row) {
        const QString text = table.At(row, name).toString().trimmed();
        if (!text.isEmpty())
            names.append(text);
    }
    result.Text = names.join(QStringLiteral(", "));
}

void TServiceReports::FillBarcodeScannerReport(TReportTable& table, TResultForReport& result,
                                               const QDateTime& dateStart, const QDateTime& dateStop) {
    FillFromQuery(QStringLiteral("select * from REPORT_BARCODE_SCANNER_WGT(:DATE_START, :DATE_STOP)"),
                  {{QStringLiteral("DATE_START"), DateParameter(dateStart)},
                   {QStringLiteral("DATE_STOP"), DateParameter(dateStop)}},
                  table, result);
}

// Grouping also uses the weighing series, which is not selected, so one hour can show several rows
// for the same product. The average percentage is 100 when on target: 10 pieces with target 500
// and a sum of 5100.0 give (5100 - 5000) / 5000 * 100 + 100 = 102. The casts in the T1 percentage
// keep the fraction when whole counts are divided: 3 of 40 gives 7.5. Zero divisors give 0.
void TServiceReports::FillHourlySummaryReport(TReportTable& table, TResultForReport& result,
                                              const QDateTime& dateStart, const QDateTime& dateStop) {
    FillFromQuery(
        QStringLiteral(
            "select value_hour, min(value_start) as value_start, max(value_stop) as value_stop, "
            "value_prod_code, value_prod, scale_name, value_target as value_volume, value_line_nr, "
            "count(*) as value_count, sum(value_det_count) as value_det_count, "
            "round(avg(value_houravg), 1) as value_houravg, "
            "case max(value_target)*sum(value_det_count) when 0 then 0 else "
            "round((sum(value_det_sum) - (max(value_target)*sum(value_det_count)))/"
            "(max(value_target)*sum(value_det_count))*100, 2) + 100 end as value_houravg_proc, "
            "sum(coalesce(value_t2min, 0)) as value_t2min, sum(coalesce(value_t1min, 0)) as value_t1min, "
            "case sum(value_det_count) when 0 then 0 else "
            "round(cast(sum(coalesce(value_t1min, 0)) as decimal(15,4))/"
            "cast(sum(value_det_count) as decimal(15,4))*100, 2) end as value_t1min_proc "
            "from EWEIGHING_REPORT_WEIGHTINGS(:DATE_START, :DATE_STOP, :ID_SCALE_IN, :ID_WEIGHTING_TYPE_IN, "
            ":IS_SERIES, :ID_UNIT_OUT) "
            "group by ID_WEIGHTING_SERIES, scale_name, value_hour, value_prod, value_prod_code, "
            "value_line_nr, "
            "value_volume order by scale_name, value_hour, value_start"),
        {{QStringLiteral("DATE_START"), DateParameter(dateStart)},
         {QStringLiteral("DATE_STOP"), DateParameter(dateStop)},
         {QStringLiteral("ID_SCALE_IN"), 0},
         {QStringLiteral("ID_WEIGHTING_TYPE_IN"), 299},
         {QStringLiteral("IS_SERIES"), 0},
         {QStringLiteral("ID_UNIT_OUT"), 23}},
        table, result);
    // FillFromQuery has set every label to the field name; these headings replace it. After a
    // failed fill the names are not found and nothing changes.
    for (const THourlyColumn& column : HourlyColumns) {
        const int index = table.ColumnIndex(QString::fromLatin1(column.Name));
        if (index >= 0)
            table.Column(index).Label = QString::fromUtf8(column.Label);
    }
    const int scale = table.ColumnIndex(QStringLiteral("scale_name"));
    // Hidden only: the column stays in the table, so the template can still group by it, and the
    // query sorts by it first to keep a scale's rows together.
    if (scale >= 0)
        table.Column(scale).Visible = false;
}
