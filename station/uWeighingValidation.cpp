/*
 * Decides whether a weighing may go ahead and can record a refusal in the event log. From flattens
 * the scale, its current weighing and the driver into one input, Validate runs its checks on that
 * input alone and stops at the first failure, and WriteLogRow turns the result into a row. Any
 * result can be passed to WriteLogRow, because it skips passed and silent ones itself.
 */
#include "uWeighingValidation.h"

#include "Transmission.h"
#include "cManagerCustomScale.h"
#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

TWeighingValidationInput TWeighingValidationInput::From(const TCustomScaleWeighing& scale,
                                                        const TTransmission* driver, qint32 weighingKind,
                                                        bool isTwoPassType) {
    TWeighingValidationInput input;
    const TCustomWeighting& weighing = scale.WeightingItem;
    input.ScaleId = scale.Id();
    input.IdWeightingType = weighing.IdWeightingType();
    input.ValueGross = weighing.ValueGross();
    input.ValueTare = weighing.ValueTare();
    input.ValueNet = weighing.ValueNet();
    input.WgtIdent = weighing.WgtIdent();
    input.IsTwoPassType = isTwoPassType;
    input.WeighingKind = weighingKind;
    input.IsWgtOnlyWithTare = scale.IsWgtOnlyWithTare();
    input.IsThresholdWeighing = scale.IsThresholdWeighing();
    input.WeighingThresholdValue = scale.WeighingThresholdValue();
    input.MinGross = scale.MinGross();
    input.HasDriver = driver != nullptr;
    input.DriverPrintMode = driver && driver->PrintMode;
    // The 0 is a filler: without a driver, Validate returns before it compares this gross with the
    // threshold.
    input.DriverGross = driver ? driver->Gross : 0;
    // The list is borrowed from the scale, so the input must not be used after the scale is gone.
    input.Values = &scale.ListAttributeValues;
    return input;
}

namespace TWeighingValidation {

namespace {

// Failures built here ask for a log row. The missing-driver failure is built by hand in Validate
// so that it stays silent.
TWeighingValidationResult Failure(int check, const QString& title, const QString& text) {
    TWeighingValidationResult result;
    result.FailedCheck = check;
    result.Title = title;
    result.Text = text;
    result.WriteLog = true;
    return result;
}

} // namespace

bool IsRequiredValueMissing(const TWeightingAttribTypeValue& value) {
    namespace D = TAttributeDataType;
    const QVariant v = value.AttrValue();
    if (!v.isValid() || v.isNull())
        return true;
    switch (value.IdDataType()) {
    case D::DictionaryItem:
    case D::Element:
        return !(THelpFunctions::VarToIntDef(v) > 0);
    case D::ShortText:
    case D::LongText:
    case D::FormattedText:
        return v.toString().trimmed().isEmpty();
    default:
        // For the other data types any value that is not null will do, so a 0 counts as filled in.
        return false;
    }
}

TWeighingValidationResult Validate(const TWeighingValidationInput& input) {
    if (input.IdWeightingType <= 0)
        return Failure(1, strtxtFormScale017(), strtxtFormScale005());
    if (input.IsWgtOnlyWithTare && THelpFunctions::CompareFloat(input.ValueTare, 0) == 0)
        return Failure(2, strtxtFormSettings029(), strtxtFormSettings029());
    // Values are compared with plain zero, so even a tiny negative one fails. Without a driver
    // this check is skipped.
    if (input.HasDriver && !input.DriverPrintMode &&
        (input.ValueGross < 0 || input.ValueTare < 0 || input.ValueNet < 0))
        return Failure(3, strtxtFormSettings027(), strtxtFormSettings027());
    if (input.IsTwoPassType && (input.WeighingKind == 1 || input.WeighingKind == 2) &&
        input.WgtIdent.trimmed().isEmpty())
        return Failure(4, strtxtFormSettings026(), strtxtFormSettings026());
    if (input.Values) {
        for (const TWeightingAttribTypeValuePtr& value : *input.Values) {
            // Empty pointers, deleted values and optional ones are passed over. The first required
            // value found missing ends the check, so one message names one attribute.
            if (!value || value->IsDeleted() || !value->IsRequired() || !IsRequiredValueMissing(*value))
                continue;
            const QString text = FormatMessageText(strtxtFormScale025(), {value->Name()});
            return Failure(5, text, text);
        }
    }
    if (!input.HasDriver) {
        // The virtual scale has passed the checks above like any other, but without a driver it
        // leaves before the threshold check.
        if (input.ScaleId == VirtualScaleId) {
            TWeighingValidationResult ok;
            ok.IsOk = true;
            return ok;
        }
        TWeighingValidationResult silent;
        silent.FailedCheck = 6;
        return silent;
    }
    // With a threshold of 200 and a driver gross of 5000, a MinGross of 0 passes. A MinGross of
    // 4800 fails, because the earlier load never left the scale.
    if (input.IsThresholdWeighing &&
        !(THelpFunctions::CompareFloat(input.DriverGross, input.WeighingThresholdValue) > 0 &&
          THelpFunctions::CompareFloat(input.MinGross, input.WeighingThresholdValue) <= 0))
        return Failure(7, strtxtFormScale023(), strtxtFormScale024());
    TWeighingValidationResult ok;
    ok.IsOk = true;
    return ok;
}

qint32 WriteLogRow(TManagerCustomScale& logic, const TCustomScaleWeighing& scale,
                   const TWeighingValidationResult& result) {
    if (result.IsOk || !result.WriteLog)
        return 0;
    return logic.Service().InsertWeighingLog(scale.WeightingItem.IdLastSavedWeighing, scale.Id(),
                                             LogMessageType, strtxtValidationInfo(), result.Text, 0);
}

} // namespace TWeighingValidation
