/*
 * Copies values from a PLC and up to two measuring cameras into the attribute values of one
 * weighing. The two entry points share no state but that weighing, yet both write to types 430,
 * 431, 432 and 434, so where both imports are active the later call overwrites the earlier one.
 * Running the PLC first also lets its register 3 supply the total in 433 from which the camera
 * difference is taken.
 */
#include "uScaleImports.h"

#include "cItemCustomScaleWeighing.h"
#include "uHelpFunctions.h"

namespace {

constexpr qint32 FirstPlcAttribute = 430;
constexpr qint32 PlcRegisters = 10;
constexpr qint32 DifferenceAttribute = 434;
constexpr qint32 TotalAttribute = 433;

struct TCameraAttributes {
    qint32 Number;
    qint32 Reading;
    qint32 Calibrated;
};

// The camera's reading into its attribute and its calibrated value, which
// is returned; the reading is taken.
double TakeCameraReading(ICameraReadingSource& camera, const TCameraAttributes& attributes,
                         TCustomScaleWeighing& scale) {
    double reading = 0;
    if (const TWeightingAttribTypeValuePtr value = scale.FindAttributeValue(attributes.Reading)) {
        value->SetAttrValue(camera.ReadingText());
        reading = THelpFunctions::StrToFloatAnySep(camera.ReadingText(), 0);
    }
    // Without the reading attribute, or with text that is not a number, the lookup still runs,
    // with a reading of 0.
    const double calibrated = scale.LookupCameraCalibration(attributes.Number, reading);
    if (const TWeightingAttribTypeValuePtr value = scale.FindAttributeValue(attributes.Calibrated))
        value->SetAttrValue(QString::number(calibrated, 'f', 4));
    camera.ClearReading();
    return calibrated;
}

} // namespace

namespace ScaleImports {

qint32 ApplyPlcValues(const IPlcRegisterSource* plc, TCustomScaleWeighing* scale) {
    if (!scale || !plc || !scale->ImportPLCActive())
        return 0;
    qint32 set = 0;
    for (const TWeightingAttribTypeValuePtr& value : scale->ListAttributeValues) {
        // Type 433 gives index 3 and so register 3, while 429 gives -1 and is passed over.
        const qint32 index = value->IdAttributeType() - FirstPlcAttribute;
        if (value->IsDeleted() || index < 0 || index >= PlcRegisters)
            continue;
        value->SetAttrValue(QString::number(plc->RegisterValue(index)));
        ++set;
    }
    return set;
}

void ApplyLCameraValues(ICameraReadingSource* camera1, ICameraReadingSource* camera2, QString& text,
                        TCustomScaleWeighing* scale) {
    text.clear();
    if (!scale || (!camera1 && !camera2) ||
        (!scale->ImportLCamera1Active() && !scale->ImportLCamera2Active()))
        return;
    // A camera that is absent or switched off keeps 0 here and takes nothing off the total.
    double calibrated1 = 0;
    double calibrated2 = 0;
    if (camera1 && scale->ImportLCamera1Active())
        calibrated1 = TakeCameraReading(*camera1, {1, 429, 431}, *scale);
    if (camera2 && scale->ImportLCamera2Active())
        calibrated2 = TakeCameraReading(*camera2, {2, 430, 432}, *scale);
    const TWeightingAttribTypeValuePtr difference = scale->FindAttributeValue(DifferenceAttribute);
    if (!difference)
        return;
    const TWeightingAttribTypeValuePtr total = scale->FindAttributeValue(TotalAttribute);
    const double base = total ? THelpFunctions::VarToFloatAny(total->AttrValue(), 0) : 0;
    // With 100 in 433 and calibrated values of 12.5 and 7.3 the text is 80.2; without 433 the base
    // is 0 and it is -19.8.
    text = QString::number(base - calibrated1 - calibrated2, 'f', 1);
    difference->SetAttrValue(text);
}

} // namespace ScaleImports
