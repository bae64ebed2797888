/*
 * Turns one copied indicator reading and the window's state into decisions: whether a weighing is
 * armed, whether an armed one is taken, waits or first asks for an alibi number, and whether an
 * automatic tare is due. From copies the driver's fields once, and the deciding functions get that
 * copy, the scale and the state as const, so they can be called repeatedly without effect. The two
 * Note functions are the ones that write: they set and clear the flag that keeps weigh on change
 * from taking a load again after its reading was lost.
 */
#include "uWeighingTriggers.h"

#include "Transmission.h"
#include "uHelpFunctions.h"

#include <cmath>

TScaleReading TScaleReading::From(const TTransmission* driver) {
    // The defaults stand for no driver: Valid stays false, so TakeDecision answers Wait for such a
    // reading.
    TScaleReading reading;
    if (!driver)
        return reading;
    reading.HasDriver = true;
    reading.Valid = driver->Valid;
    reading.Stable = driver->Stable;
    reading.PrintMode = driver->PrintMode;
    reading.AlibiEnabled = driver->AlibiEnabled;
    reading.AlibiRequest = driver->AlibiRequest;
    reading.TareRequest = driver->TareRequest;
    reading.Gross = driver->Gross;
    reading.Net = driver->Net;
    reading.Tare = driver->Tare;
    reading.AlibiNbr = driver->AlibiNbr;
    return reading;
}

namespace TWeighingTriggers {

namespace {

bool AutoStableArms(const TCustomScaleWeighing& scale, const TScaleReading& reading,
                    const TWeighingState& state) {
    const double threshold = scale.WeighingThresholdValue();
    // The load must have been off the scale since the last weighing. With a threshold of 100, a
    // gross of 500 arms after the dwell if MinGross fell to 20. If MinGross stayed at 480, the
    // same load is still there and nothing arms.
    return scale.IsAutoStableWeighing() && reading.Stable && scale.IsThresholdWeighing() &&
           THelpFunctions::CompareFloat(reading.Gross, threshold) > 0 && state.ThresholdDwellDone &&
           THelpFunctions::CompareFloat(scale.MinGross(), threshold) <= 0;
}

bool WeighOnChangeArms(const TCustomScaleWeighing& scale, const TScaleReading& reading,
                       const TWeighingState& state) {
    if (!scale.IsAutoTrackingWgt() || !(scale.AutoTrackingType() == 1 || reading.Stable))
        return false;
    // The first readings after a link-up are the load weighed before.
    if (state.ReadingLostUnderWeighedLoad && scale.WeightingItem.IsLoadWeighed)
        return false;
    const double last = scale.WeightingItem.LastValueGross;
    const double threshold = scale.AutoTrackingThreshold();
    if (THelpFunctions::CompareFloat(threshold, 0) == 0)
        return THelpFunctions::CompareFloat(std::fabs(reading.Gross), last) != 0;
    // The distance counts in both directions. With a last value of 1000 and a threshold of 50, a
    // gross of 950 or 1050 arms and 1020 does not. A negative threshold arms nothing.
    if (threshold > 0)
        return THelpFunctions::CompareFloat(std::fabs(reading.Gross - last), threshold) >= 0;
    return false;
}

} // namespace

TArmingRule ArmingRule(const TCustomScaleWeighing& scale, const TScaleReading& reading,
                       const TWeighingState& state) {
    if (state.WeighingRequested || scale.WeightingItem.IdWeightingType() <= 0)
        return TArmingRule::None;
    // The PRINT key comes first and needs neither a stable reading nor the threshold; TakeDecision
    // still checks validity and stability later.
    if (reading.PrintMode)
        return TArmingRule::PrintKey;
    if (AutoStableArms(scale, reading, state))
        return TArmingRule::AutoStable;
    if (WeighOnChangeArms(scale, reading, state))
        return TArmingRule::WeighOnChange;
    return TArmingRule::None;
}

bool MayWeighUnstable(const TCustomScaleWeighing& scale, const TWeighingState& state) {
    return (scale.IsAutoTrackingWgt() && scale.AutoTrackingType() == 1) ||
           (state.AutoSaveArmed && scale.AutoSaveWgtInSecType() == 1);
}

TTakeDecision TakeDecision(const TCustomScaleWeighing& scale, const TScaleReading& reading,
                           const TWeighingState& state) {
    if (!reading.Valid || !(reading.Stable || MayWeighUnstable(scale, state)))
        return TTakeDecision::Wait;
    if (reading.IsReadyToWeigh())
        return TTakeDecision::Weigh;
    // An indicator without alibi memory is always ready, so only an alibi
    // indicator gets here: while its request is out, wait for the answer.
    return reading.AlibiRequest ? TTakeDecision::Wait : TTakeDecision::RequestAlibi;
}

void NoteReadingLost(TWeighingState& state, const TCustomScaleWeighing& scale) {
    if (scale.WeightingItem.IsLoadWeighed)
        state.ReadingLostUnderWeighedLoad = true;
}

void NoteReadingHandled(TWeighingState& state, const TCustomScaleWeighing& scale, qint32 stored) {
    // While the load still counts as weighed and nothing was stored, the flag survives further
    // readings, so a changed value after link-up does not arm weigh on change.
    if (stored != 0 || !scale.WeightingItem.IsLoadWeighed)
        state.ReadingLostUnderWeighedLoad = false;
}

bool AutoTareDue(const TCustomScaleWeighing& scale, const TScaleReading& reading, const TWeighingState& state,
                 bool tareButtonVisible) {
    if (scale.IdMeasurer() != AutoTareMeasurer || state.WeighingRequested || state.AutoTareDone)
        return false;
    // With a tare of 5000 and a gross of 20 the net is -4980. If PlotValue is 20, a gross from -40
    // to 40 counts as empty.
    return !reading.AlibiRequest && tareButtonVisible && !reading.TareRequest &&
           THelpFunctions::CompareFloat(reading.Tare, 0) != 0 && reading.Net < 0 && reading.Stable &&
           THelpFunctions::CompareFloat(std::fabs(reading.Gross), 2 * scale.PlotValue()) <= 0;
}

} // namespace TWeighingTriggers
