/*
 * Supplies the exports with a private copy of a weighing and with the texts of its columns.
 * BeginExport decides whether there is work to do and calls BuildCopy, Columns finds the column
 * list, and the text functions are then called per column on the finished copy. Column IDs below 0
 * stand for fields of the weighing itself, and the others are looked up among its attribute
 * values. Labels take ValueText, while data files take FileValueText, which changes just the
 * numbers and leaves the rest to ValueText.
 */
#include "uWeighingExportCopy.h"

#include "cManagerCustomScale.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uWeighingCsvExport.h"

#include <QLocale>

namespace WeighingExport {

bool BuildCopy(const TCustomScaleWeighing& scale, qint32 idWeighing, TCustomScaleWeighing& copy,
               TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (idWeighing < 1) {
        copy.CopyFrom(scale);
    } else {
        // The qualified call copies only the scale part, so the weighing the window currently
        // holds does not mix with the stored one. The ID must be set before LoadWeighing, which
        // receives it through the copy alone.
        copy.TCustomScale::CopyFrom(scale);
        copy.WeightingItem.SetId(idWeighing);
        TManagerCustomScale::GetInstance()->LoadWeighing(copy, true, result);
        if (!result.IsOk) {
            if (result.Info.isEmpty())
                result.Info = QStringLiteral("Weighing %1 could not be read").arg(idWeighing);
            return false;
        }
    }
    // Has to follow the loading, since it works on the attribute values that are in the copy by
    // then.
    if (!TWeighingCsvExport::PrepareProductColumns(copy)) {
        result.IsOk = false;
        result.Info = QStringLiteral("The product of weighing %1 could not be read").arg(idWeighing);
        return false;
    }
    result.IsOk = true;
    return true;
}

// False alone does not mean failure: callers stop on it and leave result as it is, where IsOk
// separates "nothing to do" from an error. The copy may be used only after true.
bool BeginExport(const TCustomScaleWeighing& scale, qint32 idWeighing, bool withoutDb, bool configured,
                 TCustomScaleWeighing& copy, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!HasWeighing(idWeighing, withoutDb) || !configured) {
        result.IsOk = true;
        return false;
    }
    return BuildCopy(scale, idWeighing, copy, result);
}

// The returned pointer may refer to own, so the caller has to keep own alive as long as it uses
// the list.
const TExportAttributeTypeList* Columns(const TExportAttributeTypeList* columns,
                                        TExportAttributeTypeList& own, TResultRec& result) {
    if (columns)
        return columns;
    if (!TManagerElemAttribTypes::GetInstance()->LoadActiveExportAttributeTypes(own)) {
        result.IsOk = false;
        result.Info = QStringLiteral("The export columns could not be read");
        return nullptr;
    }
    return &own;
}

QString HeaderText(const TCustomScaleWeighing& source, const TExportAttributeType& column) {
    // The two date columns -991 and -990 share one header, although ValueText formats them
    // differently. A new system column needs a case here and in ValueText, or it would be looked
    // up as an attribute.
    switch (column.Id()) {
    case -1010:
        return strtxtManagerReports015();
    case -1000:
        return strtxtManagerReports060();
    case -991:
    case -990:
        return strtxtManagerReports055();
    case -989:
        return strtxtManagerReports089();
    case -980:
        return strtxtManagerReports056();
    case -970:
        return strtxtManagerReports057();
    case -960:
        return strtxtManagerReports058();
    case -950:
        return strtxtExportAttrUnit();
    default:
        break;
    }
    const TWeightingAttribTypeValuePtr value = source.FindAttributeValue(column.Id());
    return value && !value->Name().isEmpty() ? value->Name() : column.Name();
}

// Only the listed decimal types are formatted as numbers. Any other type gives -1, which makes
// FileValueText keep the plain text.
int NumberDecimals(const TWeightingAttribTypeValue& value) {
    switch (value.IdDataType()) {
    case TAttributeDataType::Number1:
        return 1;
    case TAttributeDataType::Number2:
        return 2;
    case TAttributeDataType::Number4:
        return 4;
    default:
        return -1;
    }
}

QString NumberText(double value, int decimals) {
    // QString::number ignores the locale and writes a point without grouping, so the replacement
    // below meets one point at most. With two decimals and a comma as mark, 1234.5 becomes
    // "1234,50". A negative count still reaches the rounding but prints no decimals.
    QString text = QString::number(THelpFunctions::RoundToDecimals(decimals, value), 'f', qMax(0, decimals));
    const QChar mark = TManagerSettings::GetInstance()->GetExportDecimalMark();
    if (mark != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), mark);
    return text;
}

bool HasValue(const TCustomScaleWeighing& source, const TExportAttributeType& column) {
    return column.Id() < 0 || source.FindAttributeValue(column.Id()) != nullptr;
}

QString ValueText(const TCustomScaleWeighing& source, const TExportAttributeType& column) {
    const TCustomWeighting& w = source.WeightingItem;
    const QDateTime created = w.DateAuthor();
    switch (column.Id()) {
    case -1010:
        return TManagerScales::GetInstance()->GetScaleName(w.IdScale());
    case -1000:
        return w.Nbr();
    case -991:
        return THelpFunctions::FormatDateTimeDef(source.ExportDateFormat(), source.ExportIsDateFormat(),
                                                 false, created);
    case -990:
        return THelpFunctions::FormatDateTimeDef(source.ExportDateFormat(), source.ExportIsDateFormat(), true,
                                                 created);
    case -989:
        // The time follows the application's default locale, not the scale's export date format
        // used by the two date columns.
        return QLocale().toString(created.time(), QLocale::LongFormat);
    case -980:
        return THelpFunctions::FloatToStrDec(source.Accuracy(), w.ValueGross());
    case -970:
        return THelpFunctions::FloatToStrDec(source.Accuracy(), w.ValueTare());
    case -960:
        return THelpFunctions::FloatToStrDec(source.Accuracy(), w.ValueNet());
    case -950:
        return TManagerDictionaries::GetInstance()->GetUnitName(w.IdUnit());
    default: {
        const TWeightingAttribTypeValuePtr value = source.FindAttributeValue(column.Id());
        return value ? value->AttrValueAsString() : QString();
    }
    }
}

QString FileValueText(const TCustomScaleWeighing& source, const TExportAttributeType& column) {
    const TCustomWeighting& w = source.WeightingItem;
    switch (column.Id()) {
    case -980:
        return NumberText(w.ValueGross(), source.Accuracy());
    case -970:
        return NumberText(w.ValueTare(), source.Accuracy());
    case -960:
        return NumberText(w.ValueNet(), source.Accuracy());
    default:
        break;
    }
    // System columns other than the weights skip this lookup and take their text from ValueText.
    if (column.Id() >= 0)
        if (const TWeightingAttribTypeValuePtr value = source.FindAttributeValue(column.Id())) {
            bool isNumber = false;
            const double number = value->AttrValue().toDouble(&isNumber);
            const int decimals = NumberDecimals(*value);
            // Both tests must hold: a decimal type whose content does not parse, such as "n/a", is
            // written as its text and not as 0.
            if (decimals >= 0 && isNumber)
                return NumberText(number, decimals);
        }
    return ValueText(source, column);
}

} // namespace WeighingExport
