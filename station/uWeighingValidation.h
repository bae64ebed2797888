#pragma once

#include "cItemCustomScaleWeighing.h"

#include <QString>

class TManagerCustomScale;
class TTransmission;

// What the check before a weighing reads: the weighing in progress, the
// weighing kind chosen in the two-pass frame, the attribute values, the
// scale settings and the indicator's reading.
struct TWeighingValidationInput {
    qint32 ScaleId = 0;
    qint32 IdWeightingType = 0;
    double ValueGross = 0;
    double ValueTare = 0;
    double ValueNet = 0;
    QString WgtIdent;
    // The weighing type is a two-pass type (the weight frame's flag).
    bool IsTwoPassType = false;
    // 0 single, 1 first pass, 2 second pass.
    qint32 WeighingKind = 0;
    bool IsWgtOnlyWithTare = false;
    bool IsThresholdWeighing = false;
    double WeighingThresholdValue = 0;
    // The lowest gross since the last weighing.
    double MinGross = TCustomScale::NoMinGross;
    bool HasDriver = false;
    bool DriverPrintMode = false;
    double DriverGross = 0;
    // Not owned; may be nullptr (no attributes).
    const TWeightingAttribTypeValueList* Values = nullptr;

    // Everything from the runtime scale and its driver (nullptr: none).
    static TWeighingValidationInput From(const TCustomScaleWeighing& scale, const TTransmission* driver,
                                         qint32 weighingKind, bool isTwoPassType);
};

// The outcome of the check. A failure other than check 6 carries the status
// title and text and asks for a type-7 event-log row.
struct TWeighingValidationResult {
    bool IsOk = false;
    // 1..7: the check that failed; 0 when all passed.
    int FailedCheck = 0;
    QString Title;
    QString Text;
    bool WriteLog = false;
};

namespace TWeighingValidation {

constexpr qint32 VirtualScaleId = 2;
// Message type of the event-log rows of refused weighings.
constexpr qint32 LogMessageType = 7;

// The seven checks in order; the first failing one decides:
// 1 weighing type, 2 tare required, 3 no negative value (not in PRINT mode),
// 4 identifier of a two-pass weighing, 5 required attribute values,
// 6 a driver (or the virtual scale; fails without message or log row),
// 7 weighing threshold with the load taken off since the last weighing.
TWeighingValidationResult Validate(const TWeighingValidationInput& input);

// A required value is missing: Null; for dictionary items (16) and elements
// (21) also not above 0; for texts (17, 18, 24) also blank.
bool IsRequiredValueMissing(const TWeightingAttribTypeValue& value);

// Writes the failure's event-log row (type 7, "Weighing validation error",
// the text as log data) for the scale and its last saved weighing through
// the weighing service. Nothing for a result that asks for no row. The new
// row's ID, 0 when none was written.
qint32 WriteLogRow(TManagerCustomScale& logic, const TCustomScaleWeighing& scale,
                   const TWeighingValidationResult& result);

} // namespace TWeighingValidation
