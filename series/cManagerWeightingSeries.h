#pragma once

#include "cDataSourceReportTable.h"
#include "cItemSeries.h"
#include "cServiceReports.h"
#include "cServiceSeries.h"
#include "uReportTable.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <memory>

// What the scale window, the touch kiosk, the series weighings window and
// the receipts ask about series: the next series name, the first weighing
// of a series, the series weighings as a table and as a chart, and the
// e-weighing series procedures.
class TManagerWeightingSeries {
public:
    // A series the window ticked: its ID and name.
    using TSeriesRef = QPair<qint32, QString>;

    static TManagerWeightingSeries* GetInstance();
    static void ReleaseInstance();

    TServiceSeries& Service() { return service_; }
    TServiceReports& Reports() { return reports_; }

    void GetProductionSeries(const QString& productionNr, TResultRec& result) {
        service_.GetProductionSeries(productionNr, result);
    }
    qint32 UpdateEweighingSeries(qint32 scaleId, qint32 seriesId) {
        return service_.UpdateEweighingSeries(scaleId, seriesId);
    }
    bool SetEweighingSeriesCurrent(qint32 weighingId, qint32 scaleId, qint32 hourNbrWgt, double target,
                                   bool updateData, bool closeNbr) {
        return service_.SetEweighingSeriesCurrent(weighingId, scaleId, hourNbrWgt, target, updateData,
                                                  closeNbr);
    }
    bool FinishEweighingSeriesWeighing(qint32 weighingId, qint32 seriesId, qint32 customValue,
                                       qint32 scaleId) {
        return service_.FinishEweighingSeriesWeighing(weighingId, seriesId, customValue, scaleId);
    }
    void FindSeriesByAttribute(qint32 attrTypeId, qint32 attrId, TResultRec& result) {
        service_.FindSeriesByAttribute(attrTypeId, attrId, result);
    }

    // The next series name under the numbering format of the settings.
    QString GetNextSeriesNbr();
    // The first weighing of the series; 0 when it has none.
    qint32 GetFirstWeighingId(qint32 seriesId);
    // The X-axis choices of a weighing type's chart: -1 "Next number",
    // -2 "Weighing date", then its numeric attributes in the type's order.
    void GetChartAxisChoices(qint32 weightingTypeId, QList<std::shared_ptr<TItemDBBase>>& list);

    // Fills the manager's table with the weighings of the series (every
    // field the weighing type offers, the series name in field_92). False
    // with the reason in error when the fill failed (the table is then
    // empty).
    bool LoadSeriesWeighingsTable(qint32 weightingTypeId, const QList<TSeriesRef>& series, QString& error);
    // Adds to each of the chart's series the points of its weighings: Y the
    // net, X by the chart's axis choice (running number, the weighing date
    // in milliseconds since 1970, or the attribute's value). Choice 0 adds
    // nothing. False with the reason when the fill failed.
    bool BuildSeriesChart(TWeighingSeriesForChart& chart, QString& error);
    // Empties the table (the window closed).
    void CloseTable();

    const TReportTable& Table() const { return table_; }
    TDataSourceReportTable* DataSource() { return &dataSource_; }

    // What a table fill needs from the program, read on the window thread
    // so the fill itself can run anywhere.
    struct TTableRequest {
        qint32 IdWeightingType = 0;
        QList<qint32> SeriesIds;
        TReportFieldList Fields;
        QMap<qint32, QString> LiveViewParams;
        TAttributeTypePtr PieceCountType;
    };
    TTableRequest PrepareTable(qint32 weightingTypeId, qint32 onlyFieldId, const QList<TSeriesRef>& series);
    // Fills table from the request, reading through rows (the shared
    // connection's when null). False with the reason when it failed (the
    // table is then empty).
    static bool FillTable(const TTableRequest& request, const TServiceReports::TRowsFactory& rows,
                          TReportTable& table, QString& error);
    // The window's table after a fill.
    void SetTable(const TReportTable& table);
    // Adds the points of the table's rows to the chart's series.
    static void AddChartPoints(TWeighingSeriesForChart& chart, const TReportTable& table);

    static QString ColumnSeriesName() { return QStringLiteral("field_92"); }
    static QString ColumnNet() { return QStringLiteral("field_97"); }

private:
    TManagerWeightingSeries();

    TServiceSeries service_;
    TServiceReports reports_;
    TReportTable table_;
    TDataSourceReportTable dataSource_;

    static std::unique_ptr<TManagerWeightingSeries> instance_;
};
