/*
 * Sends a weighing to the scale's network printer as filled-in template text. Send checks the
 * printer and the settings, has a copy of the weighing built, fills the template from that copy
 * and passes the text to the queue function, whose answer becomes the result.
 */
#include "uWeighingLabelExport.h"

#include "uHelpFunctions.h"
#include "uWeighingExportCopy.h"

namespace {

QString WithoutControlCharacters(QString text) {
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

} // namespace

bool TWeighingLabelExport::IsConfigured(const TCustomScaleWeighing& scale) {
    return scale.ExportPrinterIsActive() && !scale.ExportPrinterScript().isEmpty() &&
           (!scale.MeasurerIsPrinting() || scale.WeightingItem.IsPrintRequested);
}

QString TWeighingLabelExport::FillTemplate(const QString& script, const TCustomScaleWeighing& copy,
                                           const TExportAttributeTypeList& columns) {
    QString text = script;
    for (const TExportAttributeTypePtr& column : columns) {
        if (!column)
            continue;
        const QString word = column->ExportPrinterColumn().trimmed();
        // A placeholder whose column has no value for this weighing stays in the text as it is.
        if (word.isEmpty() || !WeighingExport::HasValue(copy, *column))
            continue;
        // Both blanks belong to the match: with the value 12.50, "Wt: NET kg" becomes
        // "Wt:12.50kg". Two placeholders in a row therefore need two blanks between them.
        text.replace(QLatin1Char(' ') + word + QLatin1Char(' '),
                     WithoutControlCharacters(WeighingExport::ValueText(copy, *column)), Qt::CaseInsensitive);
    }
    return text;
}

void TWeighingLabelExport::Send(const TCustomScaleWeighing& scale, qint32 idWeighing, bool withoutDb,
                                const TQueue& queue, TResultRec& result,
                                const TExportAttributeTypeList* columns) {
    THelpFunctions::InitResultRec(result);
    if (!queue) {
        result.Info = QStringLiteral("The scale has no network printer");
        return;
    }
    TCustomScaleWeighing copy;
    // The print request is read from the passed scale, before the copy exists.
    if (!WeighingExport::BeginExport(scale, idWeighing, withoutDb, IsConfigured(scale), copy, result))
        return;
    TExportAttributeTypeList own;
    const TExportAttributeTypeList* list = WeighingExport::Columns(columns, own, result);
    if (!list)
        return;
    result.IsOk = queue(FillTemplate(scale.ExportPrinterScript(), copy, *list));
    if (!result.IsOk)
        result.Info = QStringLiteral("The network printer is not connected");
}
