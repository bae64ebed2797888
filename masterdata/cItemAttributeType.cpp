/*
 * Implements attribute types and their variant with export settings. Setters go through Change, so
 * writing an equal value does not mark the item modified, while CopyFrom assigns the fields
 * directly. The data type code decides whether a value can be unique and how long its text may be.
 * The export variant adds the list of fixed weighing columns and turns Excel column letters into
 * numbers.
 */
#include "cItemAttributeType.h"

#include "uAttributeDataType.h"
#include "uMessageTexts.h"
#include "uTextFieldLength.h"

TAttributeType::TAttributeType() = default;

void TAttributeType::CopyFrom(const TAttributeType& source) {
    // AssignBase takes over the source's modified flag. Using the setters for the fields below
    // could mark the copy modified on top of that.
    AssignBase(source);
    idDataType_ = source.idDataType_;
    isActive_ = source.isActive_;
    idKind_ = source.idKind_;
    isSum_ = source.isSum_;
    isAvg_ = source.isAvg_;
    isMin_ = source.isMin_;
    isMax_ = source.isMax_;
}

void TAttributeType::SetIsActive(bool value) {
    Change(isActive_, value);
}
void TAttributeType::SetIdDataType(qint32 value) {
    Change(idDataType_, value);
}
void TAttributeType::SetIdKind(qint32 value) {
    Change(idKind_, value);
}
void TAttributeType::SetIsSum(bool value) {
    Change(isSum_, value);
}
void TAttributeType::SetIsAvg(bool value) {
    Change(isAvg_, value);
}
void TAttributeType::SetIsMin(bool value) {
    Change(isMin_, value);
}
void TAttributeType::SetIsMax(bool value) {
    Change(isMax_, value);
}

bool TAttributeType::CanBeUnique() const {
    return TAttributeDataType::CanBeUnique(idDataType_);
}

const QList<TExportAttributeType::SystemColumn>& TExportAttributeType::SystemColumns() {
    using namespace TAttributeDataType;
    // Built once on the first call and shared by all callers, so the returned reference stays
    // valid. IDs -990 and -991 share a caption and differ in data type.
    static const QList<SystemColumn> columns = {
        {-950, TMessageTextId::strtxtExportAttrUnit, ShortText},
        {-960, TMessageTextId::strtxtManagerReports058, Number4},
        {-970, TMessageTextId::strtxtManagerReports057, Number4},
        {-980, TMessageTextId::strtxtManagerReports056, Number4},
        {-990, TMessageTextId::strtxtManagerReports055, DateTime},
        {-991, TMessageTextId::strtxtManagerReports055, Date},
        {-989, TMessageTextId::strtxtManagerReports089, Time},
        {-1000, TMessageTextId::strtxtManagerReports028, ShortText},
        {-1010, TMessageTextId::strtxtManagerReports015, ShortText},
    };
    return columns;
}

TExportAttributeType::TExportAttributeType() = default;

void TExportAttributeType::CopyFrom(const TExportAttributeType& source) {
    // CopyFrom is not virtual: called through a TAttributeType reference, it copies only the
    // shared fields and leaves out the export settings below.
    TAttributeType::CopyFrom(source);
    isExportMsSql_ = source.isExportMsSql_;
    isExportCsv_ = source.isExportCsv_;
    isExportExcel_ = source.isExportExcel_;
    exportExcelColumn_ = source.exportExcelColumn_;
    exportPrinterColumn_ = source.exportPrinterColumn_;
}

void TExportAttributeType::SetIsExportMsSql(bool value) {
    Change(isExportMsSql_, value);
}
void TExportAttributeType::SetIsExportCsv(bool value) {
    Change(isExportCsv_, value);
}
void TExportAttributeType::SetIsExportExcel(bool value) {
    Change(isExportExcel_, value);
}
void TExportAttributeType::SetExportExcelColumn(const QString& value) {
    Change(exportExcelColumn_, value);
}
void TExportAttributeType::SetExportPrinterColumn(const QString& value) {
    Change(exportPrinterColumn_, value);
}

qint32 TExportAttributeType::GetExcelColumnNumber() const {
    const QString column = exportExcelColumn_.trimmed().toUpper();
    // Gives 1 to 26 for A to Z and 0 for any other character.
    auto letter = [](QChar c) {
        return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? c.unicode() - 'A' + 1 : 0;
    };
    if (column.size() == 1)
        return letter(column.at(0));
    // Two letters count only with A in front: "AB" gives 26 + 2 = 28, while "BA" and "A1" fall
    // through to 0, as does an empty text.
    if (column.size() == 2 && column.at(0) == QLatin1Char('A') && letter(column.at(1)) > 0)
        return 26 + letter(column.at(1));
    return 0;
}

// The name must match as a whole apart from case, so "AttrValueRTF" gets 0 here, although
// OwnFieldCaption accepts it by its prefix.
int TAttributeType::OwnTextLimit(const QString& propertyName) const {
    if (propertyName.compare(QLatin1String("AttrValue"), Qt::CaseInsensitive) != 0)
        return 0;
    switch (idDataType_) {
    case TAttributeDataType::ShortText:
        return TextFieldLength::ShortText;
    case TAttributeDataType::LongText:
    case TAttributeDataType::FormattedText:
        return TextFieldLength::LongText;
    default:
        return 0;
    }
}

QString TAttributeType::OwnFieldCaption(const QString& propertyName) const {
    if (propertyName.startsWith(QLatin1String("AttrValue"), Qt::CaseInsensitive))
        return Name().trimmed();
    return {};
}
