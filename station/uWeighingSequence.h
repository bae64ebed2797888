#pragma once

#include "uResultRec.h"
#include "uWeighingTriggers.h"
#include "uWeighingValidation.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TManagerCustomScale;
class TScaleWindowTimers;
class TTransmission;
class TWeighingSaveWorker;

// What the sequence asks of the scale window it works for. Every hook is
// optional; an unset one reads as the default given.
struct TWeighingWindowHooks {
    // The weighing kind of the two-pass frame: 0 single, 1 first pass,
    // 2 second pass (default 0).
    std::function<qint32()> WeighingKind;
    // The chosen weighing type is a two-pass type (default false).
    std::function<bool()> IsTwoPassType;
    // The hand tare, else the element tare (default 0).
    std::function<double()> HandTare;
    // The text of the series frame (default empty).
    std::function<QString()> SeriesText;
    // The window offers tare (the automatic tare needs it; default false).
    std::function<bool()> TareButtonVisible;
    // Status bar: kind 0 plain, 1 information, 2 error.
    std::function<void(int kind, const QString& title, const QString& text)> ShowStatus;
    // Web-service spacers: 1 green (sent), 0 white (not active), -1 red.
    std::function<void(int state)> SetWebServiceState;
    // The timed "WEIGHING OK" notice (2 s).
    std::function<void(const QString& text)> ShowTimedNotice;
    // The weighing sound, once.
    std::function<void()> PlaySound;
    // The live-view statistics from the save result's average block.
    std::function<void(const TResultRec& saveResult)> FillLiveViewStatistics;
    // The preview list of the stored weighing.
    std::function<void(qint32 idWeighing)> UpdatePreview;
    // Every attribute frame starts a new value row; clear empties the values
    // that are not constant and the hand tare.
    std::function<void(bool clear)> ResetFrames;
    // The first editor takes the focus when the window is the active one.
    std::function<void()> FocusFirstEditor;
};

// The steps of a weighing that belong to peripherals and exports. Each is
// skipped when it is not plugged in; the sequence also skips those the
// scale's settings switch off where it knows the switch.
struct TWeighingSteps {
    // Camera window: one snapshot per camera into the weighing's photos.
    std::function<void(TCustomScaleWeighing& scale)> TakeSnapshots;
    // Web service: reads the weighing at once and calls done once it is
    // over, with 1 sent, 0 not active, -1 failed (text: the service's
    // message or the error); the exports wait for it.
    using TWebServiceDone = std::function<void(int state, const QString& text)>;
    std::function<void(TCustomScaleWeighing& scale, qint32 idWeighing, TWebServiceDone done)>
        SubmitWebService;
    // File and table exports and the printer module, each with a result of
    // its own that starts as a success: one that has nothing to do (switched
    // off) leaves it so, a failure sets IsOk false with its reason in Info,
    // and the window reports it. The printer module is only asked when the
    // scale's printer export is on.
    using TExport = std::function<void(TCustomScaleWeighing& scale, qint32 idWeighing, bool withoutDb,
                                       TResultRec& result)>;
    // The MS SQL table is written away from the window's thread: done gets
    // the result once it is over (it may also be called at once).
    using TExportDone = std::function<void(const TResultRec& result)>;
    using TAsyncExport =
        std::function<void(TCustomScaleWeighing& scale, qint32 idWeighing, bool withoutDb, TExportDone done)>;
    TExport ExportCsv;
    TAsyncExport ExportMsSql;
    TExport ExportExcel;
    TExport SendToPrinterModule;
    // The PLC module learns that a weighing was stored.
    std::function<void(qint32 idWeighing)> NotifyPlc;
    // The camera window checks whether its periodic restart is due.
    std::function<void()> CameraRestartCheck;
};

// The weighing process of one scale window without its widgets: the button
// and PRINT-key requests, the rules that arm the window on readings, the
// take of an armed weighing, the sequence that validates, stores through the
// station logic and runs the later steps, and the reset for the next weighing.
//
// One weighing at a time: from its start to its end (save, notice, photos,
// exports) a weighing in progress refuses another request, and readings that
// arrive meanwhile neither arm nor take a weighing. Nothing here runs a
// nested event loop.
//
// The result the window shows is the station logic's: a refused or failed
// save never shows "Weighing OK", never tells the PLC, and drops the photos
// the attempt took, so the next weighing does not carry them.
class TWeighingSequence {
public:
    using TLogLine = std::function<void(const QString& prefix, const QString& data)>;

    TWeighingSequence(TCustomScaleWeighing& scale, TWeighingState& state);

    // The window's driver; nullptr for none (the virtual scale).
    void SetDriver(TTransmission* driver) { m_driver = driver; }
    TTransmission* Driver() const { return m_driver; }
    // The window's timers (dwell, auto-save and PRINT idle); may stay unset.
    void SetTimers(TScaleWindowTimers* timers) { m_timers = timers; }
    // The station logic; the process-wide one unless set (tests).
    void SetStationLogic(TManagerCustomScale* logic) { m_logic = logic; }
    // Stores off the window thread when set (the scale window's worker): the
    // weighing stays in progress, with the status saying it is being saved,
    // until the worker answers; DoWeighting then returns 0 and the outcome
    // (status, log, preview, exports, PLC) follows the answer. Unset: the
    // save runs in the call.
    void SetSaveWorker(TWeighingSaveWorker* worker) { m_saveWorker = worker; }
    // A weighing handed to the worker whose answer has not come yet.
    bool IsSaving() const { return m_saving; }

    TWeighingWindowHooks Window;
    TWeighingSteps Steps;
    // The scale log of this window. Step lines go out only at log level 2,
    // the result line at levels 1 and 2 (the scale's LogAdditionalInfo2File).
    TLogLine OnScaleLog;
    // The logged-in user stored as author; the station logic's user when unset.
    std::function<qint32()> CurrentUserId;

    bool IsWeighingInProgress() const { return m_inProgress; }

    // The weighing button, Ctrl+Space and the auto-save tick. The virtual
    // scale weighs at once at virtualPosition (the track bar); any other scale
    // is validated and armed for its next reading. Returns the stored
    // weighing's ID (virtual scale), else 0. Refused while a weighing runs.
    qint32 RequestWeighing(double virtualPosition = 0);
    // Tare and zero buttons: the driver sends the request with its next poll.
    void RequestTare();
    void RequestZero();

    // The reading handler's tail for a valid reading: threshold dwell, lowest
    // gross, arming, taking an armed weighing, telling the PLC about a stored
    // one, and the automatic tare of indicator type 67. Returns the stored
    // weighing's ID, else 0.
    qint32 HandleValidReading();
    // Lost communication or a reading out of range drops an armed weighing.
    void CancelArmed() { m_state.WeighingRequested = false; }

    // Takes the weighing now. Returns the stored weighing's ID, else 0 (also
    // when another weighing is in progress).
    qint32 DoWeighting();
    // Prepares the next weighing; afterWeighing also restarts the lowest
    // gross and honours ClearValuesAfterWeight.
    void ResetAfterWeighing(bool afterWeighing);

    // The last arming rule that fired (for the window's log and tests).
    TArmingRule LastArmingRule() const { return m_lastRule; }
    // The validation of the last request or weighing.
    const TWeighingValidationResult& LastValidation() const { return m_lastValidation; }
    // Failures of the later steps of the last stored weighing ("CSV: …").
    const QStringList& LastExportErrors() const { return m_exportErrors; }

private:
    bool Validate();
    bool StableAndAlibiGuards();
    qint32 RunSteps(bool& stored);
    std::function<void(const QString&)> ReceiptFailed();
    qint32 StartSaveOnWorker(qint32 action, qint32 user, const QString& seriesText, bool& stored);
    void OnSavedOnWorker(qint32 action, const TResultRec& result, TCustomScaleWeighing& saved);
    // The save's answer: status, log, preview and the later steps of a
    // stored weighing (saved: the worker's copy as it was stored). The
    // weighing's ID, else 0.
    qint32 AfterSave(TResultRec& save, bool& stored, const TCustomScaleWeighing* saved = nullptr);
    void TakeStoredState(const TCustomScaleWeighing& saved);
    void FinishWeighing(bool stored);
    void RunLaterSteps(qint32 idWeighing, const TResultRec& save, const TCustomScaleWeighing& stored);
    void RunExports(qint32 idWeighing, const TResultRec& save);
    void RunExport(const TWeighingSteps::TExport& step, const QString& name, qint32 idWeighing);
    void ExportDone(const QString& name, const TResultRec& result);
    void CompleteWeighing(const TResultRec& save);
    template <class F> auto Continuation(F step);
    void Log(int level, const QString& prefix, const QString& data) const;
    void Status(int kind, const QString& title, const QString& text) const;
    qint32 Kind() const;
    TManagerCustomScale& Logic() const;

    TCustomScaleWeighing& m_scale;
    TWeighingState& m_state;
    TTransmission* m_driver = nullptr;
    TScaleWindowTimers* m_timers = nullptr;
    TManagerCustomScale* m_logic = nullptr;
    TWeighingSaveWorker* m_saveWorker = nullptr;
    bool m_inProgress = false;
    bool m_saving = false;
    bool m_notifyPlcOnStore = false;
    TArmingRule m_lastRule = TArmingRule::None;
    TWeighingValidationResult m_lastValidation;
    QStringList m_exportErrors;
    // The stored weighing the later steps export.
    std::unique_ptr<TCustomScaleWeighing> m_stored;
    // Expires with the sequence: a step's callback after that does nothing.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};
