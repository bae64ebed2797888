#pragma once

#include "uTimeSource.h"
#include "uWeighingTriggers.h"

#include <QDateTime>
#include <QList>
#include <functional>
#include <memory>

// The timers of one scale window: the threshold dwell behind automatic
// stable weighing, the periodic auto-save, the no-weighing alert check, the
// FTP import and the PRINT-mode idle prompt. Every timer is one-shot on the
// injected time source: its tick stops it, does the work and starts it again
// where the work asks for it, so tests step a manual clock instead of
// sleeping.
//
// The work outside this class (arming a weighing, showing the prompt, the
// alert rules and mail, the import) goes through the hooks below; a hook that
// is not plugged in is skipped.
class TScaleWindowTimers {
public:
    static constexpr int AutoSaveFirstTickMs = 1000;
    static constexpr int AlertNoWgtIntervalMs = 45000;
    static constexpr int PrintIdleIntervalMs = 3500;
    // A remembered alert survives a reopen within this many whole hours.
    static constexpr qint64 AlertMemoryHours = 2;

    TScaleWindowTimers(TCustomScaleWeighing& scale, TWeighingState& state, ITimeSource& time);
    ~TScaleWindowTimers();
    TScaleWindowTimers(const TScaleWindowTimers&) = delete;
    TScaleWindowTimers& operator=(const TScaleWindowTimers&) = delete;

    // Window creation: with the threshold off or a dwell below 1 s the dwell
    // counts as done from the start; otherwise not done, and the dwell timer
    // gets the scale's time.
    void SetupThresholdDwell();
    // Every valid reading's gross: clears the weighing's IsLoadWeighed once
    // the load went down, and (re)starts the dwell when the gross rises above
    // the threshold; a drop to the threshold or below cancels it.
    void TrackThresholdDwell(double gross);
    bool IsDwellRunning() const;

    // Window show: auto-save applies when it is switched on with an interval
    // above 0 and the indicator is not a PRINT-mode one; arms it and ticks
    // after 1 s. False when it does not apply.
    bool StartAutoSave(bool driverInPrintMode);
    // After each weighing while armed: the next tick a full interval later.
    void RestartAutoSave();
    bool IsAutoSaveRunning() const;

    // Window show, when no-weighing alerts apply: check every 45 s.
    void StartAlertNoWgt();
    bool IsAlertNoWgtRunning() const;

    // Window show: the import runs when switched on with a host and an
    // interval above 0. False when it does not apply.
    bool StartImportFtp();
    bool IsImportFtpRunning() const;

    // After a weighing on a PRINT-mode indicator (never for the virtual
    // scale): the prompt returns after 3.5 s.
    void RestartPrintIdle();
    void StopPrintIdle();
    bool IsPrintIdleRunning() const;

    // Window close: the alert check and the idle prompt stop.
    void StopOnClose();

    // The alert rule remembered at the last close, kept only when fewer than
    // two whole hours lie between the last weighing and now.
    static qint32 RestoredLastNoWgtAlertId(const QDateTime& lastWeighingDate, qint32 storedId,
                                           const QDateTime& now);

    // ---- hooks ----
    // The auto-save tick asks for a weighing as the button does.
    std::function<void()> RequestWeighing;
    // The idle tick shows the PRINT prompt again.
    std::function<void()> ShowPrintPrompt;
    // IDs of the scale's due no-weighing rules, first rule first.
    std::function<QList<qint32>(const QDateTime& lastWeighingDate)> DueNoWgtAlerts;
    // Sends the no-weighing mail of that rule.
    std::function<void(qint32 ruleId)> SendNoWgtAlert;
    // Imports the weighings of the scale's FTP folder and calls done when
    // it ended (at once or later); the timer waits for it.
    std::function<void(std::function<void()> done)> ImportFromFtp;
    // True while a weighing is being taken: the import waits for the next
    // tick rather than saving weighings in the middle of it.
    std::function<bool()> IsWeighingInProgress;

private:
    void DwellTick();
    void AutoSaveTick();
    void AlertNoWgtTick();
    void ImportFtpTick();
    void PrintIdleTick();

    TCustomScaleWeighing& m_scale;
    TWeighingState& m_state;
    std::unique_ptr<ITimer> m_dwell;
    bool m_dwellTagged = false;
    std::unique_ptr<ITimer> m_autoSave;
    std::unique_ptr<ITimer> m_alertNoWgt;
    std::unique_ptr<ITimer> m_importFtp;
    std::unique_ptr<ITimer> m_printIdle;
    // An import's end that comes after the window closed does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
