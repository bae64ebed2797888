/*
 * Puts a weighing's texts through TDbTextCheck, with the field lengths and the database character
 * set, and answers with the first refusal or with IsOk. The ident comes first, then the series
 * text, then the attribute values.
 */
#include "uWeighingTextCheck.h"

#include "cItemCustomScaleWeighing.h"
#include "uDbTextCheck.h"
#include "uMessageTexts.h"
#include "uTextFieldLength.h"
#include "uWeighingValueBinding.h"

namespace WeighingTextCheck {

namespace {

TResultRec Refused(const QString& reason) {
    TResultRec result;
    result.Info = reason;
    return result;
}

} // namespace

// Blanks at the ends do not count towards the length: "  A12 " is checked as three characters.
QString StoredSeriesText(const QString& seriesText) {
    return seriesText.trimmed();
}

TResultRec Check(const TCustomScaleWeighing& scale, const QString& seriesText, const QString& fbCharSet) {
    const TCustomWeighting& weighing = scale.WeightingItem;
    if (const QString reason =
            TDbTextCheck::Refusal(weighing.FieldCaption(QStringLiteral("WgtIdent")), weighing.WgtIdent(),
                                  TextFieldLength::WeighingIdent, fbCharSet);
        !reason.isEmpty())
        return Refused(reason);
    if (const QString reason = TDbTextCheck::Refusal(strtxtFieldSeriesText(), StoredSeriesText(seriesText),
                                                     TextFieldLength::SeriesName, fbCharSet);
        !reason.isEmpty())
        return Refused(reason);
    for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues) {
        // What the save writes: every changed value, deleted ones too.
        if (value->IsDeleted() && !value->IsModified())
            continue;
        const QString caption = value->FieldCaption(QStringLiteral("AttrValue"));
        // One value can be stored as several texts, each with its own maximum length, so they are
        // checked singly under the same caption.
        for (const TAttributeDataType::TStoredText& text : WeighingValueBinding::StoredTexts(*value))
            if (const QString reason = TDbTextCheck::Refusal(caption, text.Text, text.MaxLength, fbCharSet);
                !reason.isEmpty())
                return Refused(reason);
    }
    TResultRec result;
    result.IsOk = true;
    return result;
}

} // namespace WeighingTextCheck
