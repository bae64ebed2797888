#pragma once

#include "cItemWeightingType.h"
#include "uBaseControlBind.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// One column offered to or chosen for a report. IdField is a built-in number
// (uReportFieldTable.h), an attribute type id, or 1000 + a grid column; the
// report table carries the field in "field_" + (IdAttributeType + 100).
class TReportField : public TWeightingAttribType {
    Q_OBJECT
    Q_PROPERTY(qint32 IdField READ IdField WRITE SetIdField)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(QString ValueStr READ ValueStr WRITE SetValueStr)
    Q_PROPERTY(qint32 IdValue READ IdValue WRITE SetIdValue)

public:
    explicit TReportField(qint32 orderKey = 0);

    // The attribute part, the order key, the four published fields and the
    // chart flags.
    void Assign(const TReportField& other);

    qint32 IdField() const { return idField_; }
    bool Checked() const { return checked_; }
    QString ValueStr() const { return valueStr_; }
    qint32 IdValue() const { return idValue_; }
    qint32 OrderKey() const { return orderKey_; }
    // The place a stored report definition gave the field (0 when it does
    // not mention it); the field list is ordered by it, then by OrderKey.
    qint32 StoredPosition() const { return storedPosition_; }
    bool IsChartGroup() const { return isChartGroup_; }
    bool IsChartValue() const { return isChartValue_; }

    void SetIdField(qint32 value);
    void SetChecked(bool value);
    void SetValueStr(const QString& value);
    void SetIdValue(qint32 value);
    void SetOrderKey(qint32 value) { orderKey_ = value; }
    void SetStoredPosition(qint32 value) { storedPosition_ = value; }
    void SetIsChartGroup(bool value) { isChartGroup_ = value; }
    void SetIsChartValue(bool value) { isChartValue_ = value; }

    // Report types 0 and 1: chosen; 2 (chart): chosen with a chart role.
    bool IsIncluded(qint32 reportType) const;

    // The report table's column of an attribute type id.
    static QString ColumnName(qint32 idAttributeType);
    QString ColumnName() const { return ColumnName(IdAttributeType()); }

private:
    qint32 idField_ = 0;
    bool checked_ = false;
    QString valueStr_;
    qint32 idValue_ = 0;
    qint32 orderKey_ = 0;
    qint32 storedPosition_ = 0;
    bool isChartGroup_ = false;
    bool isChartValue_ = false;
};

using TReportFieldPtr = std::shared_ptr<TReportField>;
using TReportFieldList = QList<TReportFieldPtr>;

// One row of a report's statistics block.
struct TItemReportStats {
    QString Caption;
    QVariant Value;
    static TItemReportStats CreateWith(const QString& caption, const QVariant& value) {
        return TItemReportStats{caption, value};
    }
};
using TReportStatsList = QList<TItemReportStats>;

// What a report data fill hands back. A fill that failed says so in Error:
// it is never a report without rows.
struct TResultForReport {
    qint32 RowCount = 0;
    double GrossRiseSum = 0;
    double GrossFallSum = 0;
    bool IsCancelled = false;
    QString Text;
    QString Error;

    bool IsFailed() const { return !Error.isEmpty(); }
    void Clear() { *this = TResultForReport{}; }
};

// The criteria of one weighing report. The published properties are the
// names report definitions are stored under and the report wizard binds to;
// the rest is set in code for one run.
class TInputForReport : public TBaseControlBind {
    Q_OBJECT
    Q_PROPERTY(QDateTime DateStart READ DateStart WRITE SetDateStart)
    Q_PROPERTY(QDateTime DateStop READ DateStop WRITE SetDateStop)
    Q_PROPERTY(qint32 IdScale READ IdScale WRITE SetIdScale)
    Q_PROPERTY(qint32 IdWeightingType READ IdWeightingType WRITE SetIdWeightingType)
    Q_PROPERTY(qint32 IdSortField READ IdSortField WRITE SetIdSortField)
    Q_PROPERTY(bool SortAscending READ SortAscending WRITE SetSortAscending)
    Q_PROPERTY(bool SortDescending READ GetSortDescending WRITE SetSortDescending)
    Q_PROPERTY(bool IsPortrait READ IsPortrait WRITE SetIsPortrait)
    Q_PROPERTY(bool IsLandscape READ GetIsLandscape WRITE SetIsLandscape)
    Q_PROPERTY(qint32 DateType READ DateType WRITE SetDateType)
    Q_PROPERTY(QDateTime CustomDate READ CustomDate WRITE SetCustomDate)
    Q_PROPERTY(qint32 IdUnitOut READ IdUnitOut WRITE SetIdUnitOut)
    Q_PROPERTY(qint32 IdRoundingOut READ IdRoundingOut WRITE SetIdRoundingOut)
    Q_PROPERTY(qint32 ReportType READ ReportType WRITE SetReportType)
    Q_PROPERTY(bool WithStatistics READ WithStatistics WRITE SetWithStatistics)
    Q_PROPERTY(qint32 ReportAlignCol READ ReportAlignCol WRITE SetReportAlignCol)
    Q_PROPERTY(QString CustomSqlCommand_1_255 READ CustomSqlPart0 WRITE SetCustomSqlPart0)
    Q_PROPERTY(QString CustomSqlCommand_256_510 READ CustomSqlPart1 WRITE SetCustomSqlPart1)
    Q_PROPERTY(QString CustomSqlCommand_511_765 READ CustomSqlPart2 WRITE SetCustomSqlPart2)
    Q_PROPERTY(QString CustomSqlCommand_766_1020 READ CustomSqlPart3 WRITE SetCustomSqlPart3)
    Q_PROPERTY(QString CustomSqlCommand_1021_1275 READ CustomSqlPart4 WRITE SetCustomSqlPart4)
    Q_PROPERTY(QString CustomSqlCommand_1276_1530 READ CustomSqlPart5 WRITE SetCustomSqlPart5)
    Q_PROPERTY(QString CustomSqlCommand_1531_1785 READ CustomSqlPart6 WRITE SetCustomSqlPart6)

public:
    static constexpr int CustomSqlPartCount = 7;
    static constexpr int CustomSqlPartLength = 255;
    static constexpr int CustomSqlMaxLength = CustomSqlPartCount * CustomSqlPartLength; // 1785

    using TClock = std::function<QDateTime()>;

    explicit TInputForReport(QObject* parent = nullptr);

    // The defaults of every criterion; Fields and SeriesIds are emptied.
    void Reset();

    // The period by DateType; invalid (no limit) for an unknown type.
    QDateTime GetDateStart() const;
    QDateTime GetDateStop() const;
    // The report table's sort keys: "field_92:AN;" in series mode,
    // then the sort column with ":AN" or ":DN".
    QString GetSortIndexSpec() const;

    void JoinCustomSqlCommand();
    // Refuses (false, error set, parts unchanged) a query longer than the
    // seven parts hold instead of cutting it.
    bool SplitCustomSqlCommand(QString& error);

    TReportFieldPtr FindCheckedField(qint32 idAttributeType) const;
    QString GetFieldName(qint32 idAttributeType) const;
    TReportFieldPtr FindCheckedFieldByName(const QString& name, qint32 dataType) const;

    // A series chart: the given series, ordered by weighing date.
    void SetupForSeries(qint32 idWeightingType, const QList<qint32>& seriesIds);

    // Published criteria.
    QDateTime DateStart() const { return dateStart_; }
    QDateTime DateStop() const { return dateStop_; }
    qint32 IdScale() const { return idScale_; }
    qint32 IdWeightingType() const { return idWeightingType_; }
    qint32 IdSortField() const { return idSortField_; }
    bool SortAscending() const { return sortAscending_; }
    bool GetSortDescending() const { return !sortAscending_; }
    bool IsPortrait() const { return isPortrait_; }
    bool GetIsLandscape() const { return !isPortrait_; }
    qint32 DateType() const { return dateType_; }
    QDateTime CustomDate() const { return customDate_; }
    qint32 IdUnitOut() const { return idUnitOut_; }
    qint32 IdRoundingOut() const { return idRoundingOut_; }
    qint32 ReportType() const { return reportType_; }
    bool WithStatistics() const { return withStatistics_; }
    qint32 ReportAlignCol() const { return reportAlignCol_; }
    QString CustomSqlPart(int index) const { return customSqlParts_.value(index); }
    QString CustomSqlPart0() const { return CustomSqlPart(0); }
    QString CustomSqlPart1() const { return CustomSqlPart(1); }
    QString CustomSqlPart2() const { return CustomSqlPart(2); }
    QString CustomSqlPart3() const { return CustomSqlPart(3); }
    QString CustomSqlPart4() const { return CustomSqlPart(4); }
    QString CustomSqlPart5() const { return CustomSqlPart(5); }
    QString CustomSqlPart6() const { return CustomSqlPart(6); }

    void SetDateStart(const QDateTime& value) { dateStart_ = value; }
    void SetDateStop(const QDateTime& value) { dateStop_ = value; }
    void SetIdScale(qint32 value) { idScale_ = value; }
    void SetIdWeightingType(qint32 value);
    void SetIdSortField(qint32 value) { idSortField_ = value; }
    void SetSortAscending(bool value) { sortAscending_ = value; }
    void SetSortDescending(bool value) { sortAscending_ = !value; }
    void SetIsPortrait(bool value) { isPortrait_ = value; }
    void SetIsLandscape(bool value) { isPortrait_ = !value; }
    void SetDateType(qint32 value) { dateType_ = value; }
    // Keeps the date part only.
    void SetCustomDate(const QDateTime& value);
    void SetIdUnitOut(qint32 value) { idUnitOut_ = value; }
    void SetIdRoundingOut(qint32 value) { idRoundingOut_ = value; }
    void SetReportType(qint32 value) { reportType_ = value; }
    void SetWithStatistics(bool value) { withStatistics_ = value; }
    void SetReportAlignCol(qint32 value) { reportAlignCol_ = value; }
    void SetCustomSqlPart(int index, const QString& value);
    void SetCustomSqlPart0(const QString& v) { SetCustomSqlPart(0, v); }
    void SetCustomSqlPart1(const QString& v) { SetCustomSqlPart(1, v); }
    void SetCustomSqlPart2(const QString& v) { SetCustomSqlPart(2, v); }
    void SetCustomSqlPart3(const QString& v) { SetCustomSqlPart(3, v); }
    void SetCustomSqlPart4(const QString& v) { SetCustomSqlPart(4, v); }
    void SetCustomSqlPart5(const QString& v) { SetCustomSqlPart(5, v); }
    void SetCustomSqlPart6(const QString& v) { SetCustomSqlPart(6, v); }

    // Run fields (not stored in definitions).
    TReportFieldList Fields;
    bool IsWeightingTypeChanged = false;
    bool IsFormattedOutput = false;
    bool IsSeriesMode = false;
    QList<qint32> SeriesIds;
    qint32 IdMinAttributeType = 0;
    qint32 IdMaxAttributeType = 0;
    bool IsGridMode = false;
    QString InfoText;
    QString CustomSqlCommand;

    // "Today" for the periods; the system clock unless a test sets one.
    void SetClock(TClock clock) { clock_ = std::move(clock); }

private:
    QDateTime Now() const;

    QDateTime dateStart_;
    QDateTime dateStop_;
    qint32 idScale_ = 0;
    qint32 idWeightingType_ = 0;
    qint32 idSortField_ = 0;
    bool sortAscending_ = true;
    bool isPortrait_ = true;
    qint32 dateType_ = 0;
    QDateTime customDate_;
    qint32 idUnitOut_ = 0;
    qint32 idRoundingOut_ = 0;
    qint32 reportType_ = 0;
    bool withStatistics_ = false;
    qint32 reportAlignCol_ = 0;
    QStringList customSqlParts_;
    TClock clock_;
};
