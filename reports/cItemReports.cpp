/*
 * Keeps the criteria of a weighing report and turns them into what a run needs: a period, a sort
 * specification and a query text. The columns in Fields supply the sort column and answer the
 * lookups by attribute type or name. The query exists in two forms, the whole CustomSqlCommand and
 * its stored parts; neither follows the other until JoinCustomSqlCommand or SplitCustomSqlCommand
 * is called.
 */
#include "cItemReports.h"

#include "uReportTexts.h"

#include <QDate>
#include <QTime>

// ---------------------------------------------------------------- TReportField

TReportField::TReportField(qint32 orderKey) : orderKey_(orderKey) {}

// The fields declared here are copied directly, past the setters, so a difference in them does not
// itself call SetIsModified.
void TReportField::Assign(const TReportField& other) {
    CopyFrom(other);
    orderKey_ = other.orderKey_;
    storedPosition_ = other.storedPosition_;
    idField_ = other.idField_;
    checked_ = other.checked_;
    valueStr_ = other.valueStr_;
    idValue_ = other.idValue_;
    isChartGroup_ = other.isChartGroup_;
    isChartValue_ = other.isChartValue_;
}

void TReportField::SetIdField(qint32 value) {
    if (idField_ != value)
        SetIsModified(true);
    idField_ = value;
}

void TReportField::SetChecked(bool value) {
    if (checked_ != value)
        SetIsModified(true);
    checked_ = value;
}

void TReportField::SetValueStr(const QString& value) {
    if (valueStr_ != value)
        SetIsModified(true);
    valueStr_ = value;
}

void TReportField::SetIdValue(qint32 value) {
    if (idValue_ != value)
        SetIsModified(true);
    idValue_ = value;
}

bool TReportField::IsIncluded(qint32 reportType) const {
    switch (reportType) {
    case 0:
    case 1:
        return checked_;
    case 2:
        return checked_ && (isChartGroup_ || isChartValue_);
    // An unknown report type includes no field at all.
    default:
        return false;
    }
}

// Adding 100 keeps small negative ids free of a minus sign: -8 gives field_92, the column that
// GetSortIndexSpec puts first in series mode.
QString TReportField::ColumnName(qint32 idAttributeType) {
    return QStringLiteral("field_%1").arg(idAttributeType + 100);
}

// ------------------------------------------------------------- TInputForReport

TInputForReport::TInputForReport(QObject* parent) : TBaseControlBind(parent) {
    Reset();
}

QDateTime TInputForReport::Now() const {
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

// clock_ is left alone, so a clock set earlier still decides the day stored in customDate_. The
// weighting type is written directly, and its change flag is cleared further down.
void TInputForReport::Reset() {
    dateStart_ = QDateTime();
    dateStop_ = QDateTime();
    idScale_ = 0;
    idWeightingType_ = 0;
    idSortField_ = 0;
    sortAscending_ = true;
    isPortrait_ = true;
    dateType_ = 0;
    SetCustomDate(Now());
    idUnitOut_ = 0;
    idRoundingOut_ = 0;
    reportType_ = 0;
    withStatistics_ = false;
    reportAlignCol_ = 0;
    // Giving fill a size also resizes the list to seven entries, which the indexed writes in
    // SetCustomSqlPart and SplitCustomSqlCommand depend on.
    customSqlParts_.fill(QString(), CustomSqlPartCount);

    Fields.clear();
    IsWeightingTypeChanged = false;
    IsFormattedOutput = false;
    IsSeriesMode = false;
    SeriesIds.clear();
    IdMinAttributeType = 0;
    IdMaxAttributeType = 0;
    IsGridMode = false;
    InfoText.clear();
    CustomSqlCommand.clear();
}

void TInputForReport::SetIdWeightingType(qint32 value) {
    // Setting the former value back does not lower the flag again; Reset does.
    if (idWeightingType_ != value)
        IsWeightingTypeChanged = true;
    idWeightingType_ = value;
}

void TInputForReport::SetCustomDate(const QDateTime& value) {
    customDate_ = value.isValid() ? QDateTime(value.date(), QTime(0, 0)) : QDateTime();
}

void TInputForReport::SetCustomSqlPart(int index, const QString& value) {
    // An index outside 0 to 6 is ignored without notice.
    if (index >= 0 && index < CustomSqlPartCount)
        customSqlParts_[index] = value;
}

namespace {

const QTime kEndOfDay(23, 59, 59, 999);

// Monday of the ISO week of a date.
QDate WeekStart(const QDate& day) {
    return day.addDays(1 - day.dayOfWeek());
}

} // namespace

// DateType 0 is today, 1 the current month, 2 the custom day, 3 the stored range as it stands and
// 4 the current week. GetDateStop uses the same numbers, so a new type has to be added to both.
QDateTime TInputForReport::GetDateStart() const {
    const QDate today = Now().date();
    switch (dateType_) {
    case 0:
        return QDateTime(today, QTime(0, 0));
    case 1:
        return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    case 2:
        return customDate_.isValid() ? QDateTime(customDate_.date(), QTime(0, 0)) : QDateTime();
    case 3:
        return dateStart_;
    case 4:
        return QDateTime(WeekStart(today), QTime(0, 0));
    default:
        return QDateTime();
    }
}

QDateTime TInputForReport::GetDateStop() const {
    const QDate today = Now().date();
    switch (dateType_) {
    case 0:
        return QDateTime(today, kEndOfDay);
    case 1:
        return QDateTime(QDate(today.year(), today.month(), today.daysInMonth()), kEndOfDay);
    case 2:
        return customDate_.isValid() ? QDateTime(customDate_.date(), kEndOfDay) : QDateTime();
    case 3:
        return dateStop_;
    case 4:
        // On a Wednesday the week runs from Monday 00:00 two days earlier to Sunday 23:59:59.999
        // four days later.
        return QDateTime(WeekStart(today).addDays(6), kEndOfDay);
    default:
        return QDateTime();
    }
}

QString TInputForReport::GetSortIndexSpec() const {
    QString spec;
    if (IsSeriesMode)
        spec = QStringLiteral("field_92:AN;");
    const QString direction = sortAscending_ ? QStringLiteral(":AN") : QStringLiteral(":DN");
    if (idSortField_ == -7)
        return spec + QStringLiteral("id_weighing") + direction + QLatin1Char(';');
    // The match is on IdField but the column name comes from the attribute type. When no field
    // matches, what remains is the series key or an empty string.
    for (const TReportFieldPtr& field : Fields) {
        if (field->IdField() == idSortField_)
            return spec + field->ColumnName() + direction;
    }
    return spec;
}

void TInputForReport::JoinCustomSqlCommand() {
    CustomSqlCommand = customSqlParts_.join(QString());
}

bool TInputForReport::SplitCustomSqlCommand(QString& error) {
    if (CustomSqlCommand.size() > CustomSqlMaxLength) {
        error = ReportTexts::QueryTooLong(int(CustomSqlCommand.size()), CustomSqlMaxLength);
        return false;
    }
    // Reading past the end gives an empty string, so old text is cleared: a query of 300
    // characters puts 255 in the first part, 45 in the second and empties the other five.
    for (int i = 0; i < CustomSqlPartCount; ++i)
        customSqlParts_[i] = CustomSqlCommand.mid(i * CustomSqlPartLength, CustomSqlPartLength);
    return true;
}

TReportFieldPtr TInputForReport::FindCheckedField(qint32 idAttributeType) const {
    for (const TReportFieldPtr& field : Fields) {
        if (!field->IsDeleted() && field->IsActive() && field->Checked() &&
            field->IdAttributeType() == idAttributeType)
            return field;
    }
    return nullptr;
}

// Unlike FindCheckedField, this also finds a column that is not chosen.
QString TInputForReport::GetFieldName(qint32 idAttributeType) const {
    for (const TReportFieldPtr& field : Fields) {
        if (!field->IsDeleted() && field->IsActive() && field->IdAttributeType() == idAttributeType)
            return field->Name();
    }
    return QString();
}

TReportFieldPtr TInputForReport::FindCheckedFieldByName(const QString& name, qint32 dataType) const {
    for (const TReportFieldPtr& field : Fields) {
        if (!field->IsDeleted() && field->IsActive() && field->IdDataType() == dataType && field->Checked() &&
            field->Name() == name)
            return field;
    }
    return nullptr;
}

void TInputForReport::SetupForSeries(qint32 idWeightingType, const QList<qint32>& seriesIds) {
    dateStart_ = QDateTime();
    dateStop_ = QDateTime();
    idScale_ = 0;
    SetIdWeightingType(idWeightingType);
    // Type 3 returns the two dates cleared above, so the series is not limited in time.
    dateType_ = 3;
    IsFormattedOutput = false;
    sortAscending_ = true;
    // GetSortIndexSpec looks this number up by IdField, so Fields must hold such a column for the
    // order to take effect; it is not added here.
    idSortField_ = -2;
    IsSeriesMode = true;
    SeriesIds = seriesIds;
}
