#pragma once

#include "cItemCustomScaleWeighing.h"

class TTransmission;

// What the weighing rules read of an indicator at one reading. A plain copy,
// so the rules are pure functions that tests feed without a driver.
struct TScaleReading {
    bool HasDriver = false;
    bool Valid = false;
    bool Stable = false;
    bool PrintMode = false;
    bool AlibiEnabled = false;
    bool AlibiRequest = false;
    bool TareRequest = false;
    double Gross = 0;
    double Net = 0;
    double Tare = 0;
    qint32 AlibiNbr = 0;

    // The driver's current reading; HasDriver false for nullptr.
    static TScaleReading From(const TTransmission* driver);
    // No alibi memory, or an alibi number arrived and none is being asked.
    bool IsReadyToWeigh() const { return !AlibiEnabled || (AlibiNbr > 0 && !AlibiRequest); }
};

// The scale window's weighing state that the rules, the timers and the
// sequence share. One object per window.
struct TWeighingState {
    // A weighing is armed and is taken at the next suitable reading.
    bool WeighingRequested = false;
    // The load has stayed above the threshold for the dwell time.
    bool ThresholdDwellDone = false;
    // The periodic auto-save runs.
    bool AutoSaveArmed = false;
    // The automatic tare of this load was asked already (a new window asks
    // none until its first weighing).
    bool AutoTareDone = true;
    // The no-weighing alert rule whose mail went out last; 0 none.
    qint32 LastNoWgtAlertId = 0;
    // The reading was lost (link down, silent indicator) while the weighed
    // load stood on the scale: until a reading has passed the scale's empty
    // threshold, the load on it is the one weighed before.
    bool ReadingLostUnderWeighedLoad = false;
};

// Which rule armed the window on a reading.
enum class TArmingRule { None, PrintKey, AutoStable, WeighOnChange };

// What to do with an armed window on a reading.
enum class TTakeDecision {
    Wait,         // not a reading to weigh: stay armed
    Weigh,        // disarm and run the weighing sequence
    RequestAlibi, // ask the indicator for the alibi number, stay armed
};

// The rules that turn readings into weighings. All are functions of the
// runtime scale (settings, weighing in progress, lowest gross since the last
// weighing), the reading and the window state; none changes anything.
namespace TWeighingTriggers {

// Indicator type of the request indicator that gets an automatic tare.
constexpr qint32 AutoTareMeasurer = 67;

// The first rule that arms the window, evaluated only while it is not armed:
// PRINT key, automatic stable weighing above the threshold after the dwell
// with the load taken off since the last weighing, or weigh on change of the
// gross (absolute, or by at least the tracking threshold).
TArmingRule ArmingRule(const TCustomScaleWeighing& scale, const TScaleReading& reading,
                       const TWeighingState& state);

// An unstable reading may be weighed: weigh on change or auto-save of the
// type that takes unstable readings.
bool MayWeighUnstable(const TCustomScaleWeighing& scale, const TWeighingState& state);

// For an armed window: weigh when the reading is valid and stable (or may be
// unstable) and the indicator is ready; an alibi indicator without its
// number is asked for it first.
TTakeDecision TakeDecision(const TCustomScaleWeighing& scale, const TScaleReading& reading,
                           const TWeighingState& state);

// The automatic tare of indicator type 67: a stable reading near zero gross
// (within two scale intervals) while the indicator still holds a tare and
// shows a negative net, once after each weighing, with no request pending.
// tareButtonVisible: the window offers tare at all.
// The window saw its reading go (no valid reading). A lost link is never an
// emptied scale: the load weighed before counts as still on it.
void NoteReadingLost(TWeighingState& state, const TCustomScaleWeighing& scale);
// After a valid reading was handled (stored: the weighing result): once the
// scale passed its empty threshold or a new weighing was stored, the load on
// it is no longer the one weighed before the loss.
void NoteReadingHandled(TWeighingState& state, const TCustomScaleWeighing& scale, qint32 stored);

bool AutoTareDue(const TCustomScaleWeighing& scale, const TScaleReading& reading, const TWeighingState& state,
                 bool tareButtonVisible);

} // namespace TWeighingTriggers
