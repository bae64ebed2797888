/*
 * Turns the weighings of chosen series into a table and into chart points. PrepareTable gathers
 * everything that comes from the program's managers into a request, FillTable works from that
 * request alone, and SetTable or AddChartPoints takes over the filled table.
 * LoadSeriesWeighingsTable and BuildSeriesChart run these steps in one call; a caller that fills
 * on another thread runs them one by one.
 */
#include "cManagerWeightingSeries.h"

#include "cManagerElemAttribTypes.h"
#include "cManagerSettings.h"
#include "cManagerWeightingTypes.h"
#include "cServiceCustomScale.h"
#include "uMessageTexts.h"

#include <QSet>

std::unique_ptr<TManagerWeightingSeries> TManagerWeightingSeries::instance_;

TManagerWeightingSeries* TManagerWeightingSeries::GetInstance() {
    if (!instance_)
        instance_.reset(new TManagerWeightingSeries());
    return instance_.get();
}

void TManagerWeightingSeries::ReleaseInstance() {
    instance_.reset();
}

// The data source keeps the address of table_, which is declared before it and so exists first and
// is destroyed last.
TManagerWeightingSeries::TManagerWeightingSeries() : dataSource_(&table_) {}

QString TManagerWeightingSeries::GetNextSeriesNbr() {
    return service_.GetNextSeriesNbr(TManagerSettings::GetInstance()->Settings()->IdSeriesFormatNum());
}

qint32 TManagerWeightingSeries::GetFirstWeighingId(qint32 seriesId) {
    TItemWeighingSeriesList list;
    service_.LoadSeriesWeighings(0, seriesId, 0, true, list);
    return list.isEmpty() ? 0 : list.first()->Id();
}

void TManagerWeightingSeries::GetChartAxisChoices(qint32 weightingTypeId,
                                                  QList<std::shared_ptr<TItemDBBase>>& list) {
    list.clear();
    list.append(std::make_shared<TItemDBBase>(TWeighingSeriesForChart::AxisRunningNumber,
                                              strtxtManagerWeightingSeries002()));
    list.append(std::make_shared<TItemDBBase>(TWeighingSeriesForChart::AxisWeighingDate,
                                              strtxtManagerWeightingSeries003()));
    static const QSet<qint32> numericTypes = {11, 12, 27, 28};
    TWeightingAttribTypeList attributes;
    TManagerWeightingTypes::GetInstance()->GetWeightingAttribTypes(weightingTypeId, attributes);
    for (const TWeightingAttribTypePtr& attribute : attributes)
        if (numericTypes.contains(attribute->IdDataType()))
            list.append(std::make_shared<TItemDBBase>(attribute->IdAttributeType(), attribute->Name()));
}

TManagerWeightingSeries::TTableRequest
TManagerWeightingSeries::PrepareTable(qint32 weightingTypeId, qint32 onlyFieldId,
                                      const QList<TSeriesRef>& series) {
    TTableRequest request;
    request.IdWeightingType = weightingTypeId;
    for (const TSeriesRef& ref : series)
        request.SeriesIds << ref.first;
    reports_.LoadReportFields(weightingTypeId, onlyFieldId, nullptr, request.Fields, false, true, false);
    // LiveViewParam may be unset. The map then stays empty, and FillTable's lookups give empty
    // strings.
    if (const auto& param = TServiceCustomScale::LiveViewParam()) {
        for (qint32 id : {7, 8, 10})
            request.LiveViewParams.insert(id, param(id).trimmed());
    }
    // Parameter 8 names the attribute type for the piece count. When it is missing or blank,
    // PieceCountType stays null.
    const QString pieceCount = request.LiveViewParams.value(8);
    if (!pieceCount.isEmpty())
        request.PieceCountType = TManagerElemAttribTypes::GetInstance()->FindAttributeType(pieceCount, 17);
    return request;
}

bool TManagerWeightingSeries::FillTable(const TTableRequest& request,
                                        const TServiceReports::TRowsFactory& rows, TReportTable& table,
                                        QString& error) {
    // A local service instead of reports_, so a fill shares no state with the manager.
    TServiceReports reports;
    reports.SetLiveViewParam([&request](qint32 id) { return request.LiveViewParams.value(id); });
    TServiceReports::TMasterData masterData;
    // These callbacks answer from the request or with nothing, which keeps the fill away from the
    // managers. FindAttributeType ignores its arguments and returns the type looked up beforehand.
    masterData.Attributes = [](qint32) { return TWeightingAttribTypeList(); };
    masterData.AttributeTypeName = [](qint32) { return QString(); };
    masterData.FindAttributeType = [&request](const QString&, qint32) { return request.PieceCountType; };
    reports.SetMasterData(masterData);
    if (rows)
        reports.SetRowsFactory(rows);
    TInputForReport input;
    input.SetupForSeries(request.IdWeightingType, request.SeriesIds);
    input.Fields = request.Fields;
    TResultForReport result;
    reports.FillWeightingsReport(input, table, result, nullptr);
    error = result.Error;
    if (result.IsFailed()) {
        table.Clear();
        return false;
    }
    return true;
}

void TManagerWeightingSeries::SetTable(const TReportTable& table) {
    // The content is assigned and the address stays, so the data source only needs a refresh.
    table_ = table;
    dataSource_.Refresh();
}

bool TManagerWeightingSeries::LoadSeriesWeighingsTable(qint32 weightingTypeId,
                                                       const QList<TSeriesRef>& series, QString& error) {
    TReportTable table;
    const bool ok = FillTable(PrepareTable(weightingTypeId, 0, series), {}, table, error);
    // Also done after a failure: the table is empty then, and the window shows no old rows.
    SetTable(table);
    return ok;
}

bool TManagerWeightingSeries::BuildSeriesChart(TWeighingSeriesForChart& chart, QString& error) {
    error.clear();
    if (chart.AxisChoice == TWeighingSeriesForChart::AxisNone)
        return true;
    QList<TSeriesRef> refs;
    for (const TWeighingChartSeries& line : chart.Series)
        refs << TSeriesRef(line.Id, line.Name);
    // A table of its own, so drawing a chart leaves the manager's table alone.
    TReportTable table;
    if (!FillTable(PrepareTable(chart.IdWeightingType, chart.AxisChoice, refs), {}, table, error))
        return false;
    AddChartPoints(chart, table);
    return true;
}

void TManagerWeightingSeries::AddChartPoints(TWeighingSeriesForChart& chart, const TReportTable& table) {
    if (chart.AxisChoice == TWeighingSeriesForChart::AxisNone)
        return;
    const int nameColumn = table.ColumnIndex(ColumnSeriesName());
    const int netColumn = table.ColumnIndex(ColumnNet());
    // Attribute and date columns are named by the choice plus 100: the weighing date (-2) is
    // field_98, attribute type 12 is field_112. The running number has no column and is counted
    // below.
    const int xColumn = chart.AxisChoice == TWeighingSeriesForChart::AxisRunningNumber
                            ? -1
                            : table.ColumnIndex(QStringLiteral("field_%1").arg(chart.AxisChoice + 100));
    if (nameColumn < 0 || netColumn < 0)
        return;
    for (int row = 0; row < table.RowCount(); ++row) {
        // Rows are matched to the chart's lines by series name, since the name column is what the
        // table is searched for here; a row whose name fits no line is skipped.
        const QString name = table.At(row, nameColumn).toString();
        auto line = std::find_if(chart.Series.begin(), chart.Series.end(),
                                 [&name](const TWeighingChartSeries& s) { return s.Name == name; });
        if (line == chart.Series.end())
            continue;
        TWeighingSeriesValue point;
        point.Y = table.At(row, netColumn).toDouble();
        if (chart.AxisChoice == TWeighingSeriesForChart::AxisRunningNumber) {
            // Counted per line before the point is appended: the first point of an empty line gets
            // 1, the fourth gets 4.
            point.X = line->Values.size() + 1;
        } else {
            const QVariant x = xColumn >= 0 ? table.At(row, xColumn) : QVariant();
            point.X = x.typeId() == QMetaType::QDateTime ? double(x.toDateTime().toMSecsSinceEpoch())
                                                         : x.toDouble();
        }
        line->Values.append(point);
    }
}

void TManagerWeightingSeries::CloseTable() {
    table_.Clear();
    dataSource_.Refresh();
}
