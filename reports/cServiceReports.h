#pragma once

#include "cItemAttributeType.h"
#include "cItemReports.h"
#include "uReportTable.h"
#include "uResultRec.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TConnectionFb;
class IReportRows;

// Turns report criteria into the report table: the fields a weighing type
// offers, the weighings' rows with computed columns, the filter, the
// statistics block, the summary grouping, the sort and the row numbers.
class TServiceReports {
public:
    // Text and whether it is a caption; a negative answer cancels the fill.
    using TProgress = std::function<int(const QString& text, bool isCaption)>;
    // The trimmed value of an active live-view parameter (7 gap limit in
    // minutes, 8 piece-count attribute, 10 per-piece weight attribute).
    using TLiveViewParam = std::function<QString(qint32 paramId)>;
    // Where the field list and the fill look up master data; the managers
    // unless a test gives its own.
    struct TMasterData {
        std::function<TWeightingAttribTypeList(qint32 idWeightingType)> Attributes;
        std::function<QString(qint32 idAttributeType)> AttributeTypeName;
        std::function<TAttributeTypePtr(const QString& name, qint32 dataType)> FindAttributeType;
    };
    // The rows of a report query; the fill reads either the report
    // procedure or a definition's own query through it.
    using TRowsFactory = std::function<std::unique_ptr<IReportRows>(
        const QString& sql, const QVariantMap& params, bool isCustom, QString& error)>;

    explicit TServiceReports(TConnectionFb* connection = nullptr);
    ~TServiceReports();

    void SetProgress(TProgress progress) { progress_ = std::move(progress); }
    void SetLiveViewParam(TLiveViewParam param) { liveViewParam_ = std::move(param); }
    void SetMasterData(TMasterData masterData) { masterData_ = std::move(masterData); }
    void SetRowsFactory(TRowsFactory factory) { rowsFactory_ = std::move(factory); }

    static QString StandardQuery();

    void LoadReportFields(qint32 idWeightingType, qint32 onlyFieldId, TAttributeTypeList* attributeTypes,
                          TReportFieldList& fields, bool withAnalysisFields, bool withSeriesField,
                          bool withTwoPassFields);

    // Builds the report table. A failure is an error in result (never a
    // report without rows); a cancel sets IsCancelled.
    void FillWeightingsReport(TInputForReport& input, TReportTable& table, TResultForReport& result,
                              TReportStatsList* stats);

    // The period of a weighing's block (CUSTOM_INT_4: given, or that of
    // idWeighing) on a scale into input as a date range with the scale.
    // A failed query or a block without weighings fails the result.
    void LoadTotalReportRange(qint32 customValue4, qint32 idScale, qint32 idWeighing, qint32 idWeightingType,
                              TInputForReport& input, TResultRec& result);

    // 1, 2, 3 ... into the column in the current row order.
    static void NumberRows(TReportTable& table, const QString& columnName);
    // The characters a column is shown in, by its type and text size.
    static int DisplayWidthOf(const TReportColumn& column);

    // ---- the fixed-layout reports' fills (uFixedReportFills.cpp): fixed
    // queries over one period, an invalid date meaning no bound; the rows
    // with their columns as the query delivers them. A failed query is an
    // error in result and leaves no rows.
    // The checkweigher's products: per product, or one row over all of them
    // (sumAll), of all packs or the good ones only; result.Text: the names.
    void FillC80Report(bool sumAll, bool onlyGood, TReportTable& table, TResultForReport& result,
                       const QDateTime& dateStart, const QDateTime& dateStop);
    void FillBarcodeScannerReport(TReportTable& table, TResultForReport& result, const QDateTime& dateStart,
                                  const QDateTime& dateStop);
    // The e-weighing lines' samples per series, scale, hour and product.
    void FillHourlySummaryReport(TReportTable& table, TResultForReport& result, const QDateTime& dateStart,
                                 const QDateTime& dateStop);

    // The statistics block over the filtered table's net column.
    static void CalculateStatistics(const TInputForReport& input, const TReportTable& table,
                                    TReportStatsList& stats);

    struct TGroupFlags {
        bool HoursWanted = false;
        bool WithWeightAverage = false;
        bool WithHourAverage = false;
        bool WithSecondsPerWeighing = false;
        bool WithMinutesPerWeighing = false;
        bool WithSeconds = false;
        bool WithMinutes = false;
    };
    // One row per group of equal key columns; false only when cancelled.
    bool GroupReportTable(const TInputForReport& input, TReportTable& table,
                          const QStringList& auxiliaryColumns, qint32 idP10, qint32 idP8,
                          const TGroupFlags& flags);
    // Whether a row and a work row agree in every key column: texts without
    // regard to case, decimals within 1e-6, nulls equal to nulls.
    static bool SameGroup(const TReportTable& source, int sourceStoredRow, const TReportTable& work,
                          int workRow, const QList<int>& keyColumns);

private:
    void FillFromQuery(const QString& sql, const QVariantMap& params, TReportTable& table,
                       TResultForReport& result);
    int Progress(const QString& text, bool isCaption) const;
    QString LiveViewParam(qint32 id) const;

    TConnectionFb* connection_;
    TProgress progress_;
    TLiveViewParam liveViewParam_;
    TMasterData masterData_;
    TRowsFactory rowsFactory_;
};

// The rows of a report query, read forward.
class IReportRows {
public:
    virtual ~IReportRows() = default;
    // False at the end or on an error (then error is set).
    virtual bool Next(QString& error) = 0;
    // Column index by name without regard to case; -1 when missing.
    virtual int IndexOf(const QString& name) const = 0;
    virtual QVariant Value(int index) const = 0;
};
