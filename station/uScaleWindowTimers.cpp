/*
 * Runs the timers of a scale window, whose ticks stop their own timer first and then decide
 * whether it starts again. Readings drive the dwell through TrackThresholdDwell, while the Start
 * methods set the periodic timers going. Results are shared through TWeighingState:
 * ThresholdDwellDone for the dwell, AutoSaveArmed for auto-save and LastNoWgtAlertId for the alert
 * already mailed. Work that may throw runs under a TRestartOnExit guard, so the timer comes back
 * on every way out.
 */
#include "uScaleWindowTimers.h"

#include "cManagerCustomScale.h"
#include "uHelpFunctions.h"

namespace {

// Starts a timer when the scope ends, also when the work in between throws:
// a failing mail or import must not stop the timer for good.
class TRestartOnExit {
public:
    explicit TRestartOnExit(ITimer& timer) : m_timer(timer) {}
    ~TRestartOnExit() {
        if (m_armed)
            m_timer.Start();
    }
    void Cancel() { m_armed = false; }

private:
    ITimer& m_timer;
    bool m_armed = true;
};

} // namespace

TScaleWindowTimers::TScaleWindowTimers(TCustomScaleWeighing& scale, TWeighingState& state, ITimeSource& time)
    : m_scale(scale), m_state(state), m_dwell(time.CreateTimer()), m_autoSave(time.CreateTimer()),
      m_alertNoWgt(time.CreateTimer()), m_importFtp(time.CreateTimer()), m_printIdle(time.CreateTimer()) {
    m_dwell->SetHandler([this] { DwellTick(); });
    m_autoSave->SetHandler([this] { AutoSaveTick(); });
    m_alertNoWgt->SetHandler([this] { AlertNoWgtTick(); });
    m_alertNoWgt->SetInterval(AlertNoWgtIntervalMs);
    m_importFtp->SetHandler([this] { ImportFtpTick(); });
    m_printIdle->SetHandler([this] { PrintIdleTick(); });
    m_printIdle->SetInterval(PrintIdleIntervalMs);
}

TScaleWindowTimers::~TScaleWindowTimers() {
    // The handlers hold this object's pointer, so no timer may fire once it is being destroyed.
    for (ITimer* timer :
         {m_dwell.get(), m_autoSave.get(), m_alertNoWgt.get(), m_importFtp.get(), m_printIdle.get()})
        timer->Stop();
}

void TScaleWindowTimers::SetupThresholdDwell() {
    m_dwell->Stop();
    m_dwellTagged = false;
    if (!m_scale.IsThresholdWeighing() || m_scale.WeighingThresholdValueTime() < 1) {
        m_state.ThresholdDwellDone = true;
        return;
    }
    m_state.ThresholdDwellDone = false;
    // Seconds become milliseconds, so a dwell of 3 gives 3000. The timer is only prepared here;
    // the first reading above the threshold starts it.
    m_dwell->SetInterval(m_scale.WeighingThresholdValueTime() * 1000);
}

void TScaleWindowTimers::TrackThresholdDwell(double gross) {
    const double threshold = m_scale.WeighingThresholdValue();
    TCustomWeighting& weighing = m_scale.WeightingItem;
    if (weighing.IsLoadWeighed) {
        // With threshold weighing the load counts as gone at the threshold, not at zero: with a
        // threshold of 50, a gross of 50 clears the flag, while without threshold weighing it
        // takes 0 or less.
        const bool wentDown = m_scale.IsThresholdWeighing()
                                  ? THelpFunctions::CompareFloat(gross, threshold) <= 0
                                  : THelpFunctions::CompareFloat(gross, 0) <= 0;
        if (wentDown)
            weighing.IsLoadWeighed = false;
    }
    if (!m_scale.IsThresholdWeighing() || m_scale.WeighingThresholdValueTime() <= 0)
        return;
    if (THelpFunctions::CompareFloat(gross, threshold) > 0) {
        // The tag marks that this stay above the threshold has had its dwell. With a threshold of
        // 50, a reading of 60 starts the timer; once it has ticked, a reading of 61 finds it
        // inactive but tagged and leaves ThresholdDwellDone true. Without the tag each such
        // reading would start the dwell over. A reading of 50 removes the tag, so the next rise
        // dwells again.
        if (!m_dwell->IsActive() && !m_dwellTagged) {
            m_dwellTagged = true;
            m_dwell->Start();
            m_state.ThresholdDwellDone = false;
        }
        return;
    }
    m_dwellTagged = false;
    m_dwell->Stop();
    m_state.ThresholdDwellDone = false;
}

bool TScaleWindowTimers::IsDwellRunning() const {
    return m_dwell->IsActive();
}

void TScaleWindowTimers::DwellTick() {
    m_dwellTagged = true;
    m_dwell->Stop();
    m_state.ThresholdDwellDone = true;
}

bool TScaleWindowTimers::StartAutoSave(bool driverInPrintMode) {
    if (!m_scale.IsAutoSaveWgtInSec() || m_scale.AutoSaveWgtInSecValue() <= 0 || driverInPrintMode)
        return false;
    m_state.AutoSaveArmed = true;
    m_autoSave->Stop();
    m_autoSave->SetInterval(AutoSaveFirstTickMs);
    m_autoSave->Start();
    return true;
}

void TScaleWindowTimers::RestartAutoSave() {
    if (!m_state.AutoSaveArmed)
        return;
    m_autoSave->Stop();
    m_autoSave->SetInterval(m_scale.AutoSaveWgtInSecValue() * 1000);
    m_autoSave->Start();
}

bool TScaleWindowTimers::IsAutoSaveRunning() const {
    return m_autoSave->IsActive();
}

void TScaleWindowTimers::AutoSaveTick() {
    m_autoSave->Stop();
    // This return comes before the guard exists, so a disarmed auto-save stays stopped.
    if (!m_state.AutoSaveArmed)
        return;
    // Replaces the short first interval, so that the restart at the end of the scope waits the
    // full time.
    m_autoSave->SetInterval(m_scale.AutoSaveWgtInSecValue() * 1000);
    TRestartOnExit restart(*m_autoSave);
    if (RequestWeighing)
        RequestWeighing();
    // A weighing taken inside the request restarted the timer already.
    if (m_autoSave->IsActive())
        restart.Cancel();
}

void TScaleWindowTimers::StartAlertNoWgt() {
    m_alertNoWgt->Stop();
    m_alertNoWgt->Start();
}

bool TScaleWindowTimers::IsAlertNoWgtRunning() const {
    return m_alertNoWgt->IsActive();
}

void TScaleWindowTimers::AlertNoWgtTick() {
    m_alertNoWgt->Stop();
    // Created before the hooks run, so the early returns below also lead to another check.
    TRestartOnExit restart(*m_alertNoWgt);
    const QList<qint32> due =
        DueNoWgtAlerts ? DueNoWgtAlerts(m_scale.WeightingItem.LastWeighingDate) : QList<qint32>();
    if (due.isEmpty()) {
        // Forgetting the rule once nothing is due lets the same rule mail again when it next comes
        // due.
        m_state.LastNoWgtAlertId = 0;
        return;
    }
    // A rule is mailed once for as long as it stays first. With rules 4 and 7 due, only 4 is
    // mailed; 7 gets its turn when it moves to the front.
    if (due.first() == m_state.LastNoWgtAlertId)
        return;
    // Remembered before the send, because a failed mail may reset this to 0 to be tried again;
    // setting it afterwards could overwrite that reset.
    m_state.LastNoWgtAlertId = due.first();
    if (SendNoWgtAlert)
        SendNoWgtAlert(due.first());
}

bool TScaleWindowTimers::StartImportFtp() {
    if (!m_scale.ImportFtpActive() || m_scale.ImportFtpHostPort().trimmed().isEmpty() ||
        m_scale.ImportFtpInterval() <= 0)
        return false;
    m_importFtp->Stop();
    m_importFtp->SetInterval(m_scale.ImportFtpInterval() * 1000);
    m_importFtp->Start();
    return true;
}

bool TScaleWindowTimers::IsImportFtpRunning() const {
    return m_importFtp->IsActive();
}

void TScaleWindowTimers::ImportFtpTick() {
    m_importFtp->Stop();
    // An import switched off in the meantime is not restarted, since the guard is created only
    // after this check.
    if (!m_scale.ImportFtpActive())
        return;
    TRestartOnExit restart(*m_importFtp);
    if (IsWeighingInProgress && IsWeighingInProgress())
        return;
    if (!ImportFromFtp)
        return;
    // The import ends later, its transfers beside the window thread: the
    // next interval counts from its end, so two imports never overlap.
    ImportFromFtp([this, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.lock())
            m_importFtp->Start();
    });
    // Cancelled only after the call, so that a throwing import still restarts the timer. If done
    // already ran inside the call, the timer is active and stays so.
    restart.Cancel();
}

void TScaleWindowTimers::RestartPrintIdle() {
    if (m_scale.Id() == TManagerCustomScale::VirtualScaleId)
        return;
    m_printIdle->Stop();
    m_printIdle->Start();
}

void TScaleWindowTimers::StopPrintIdle() {
    m_printIdle->Stop();
}

bool TScaleWindowTimers::IsPrintIdleRunning() const {
    return m_printIdle->IsActive();
}

void TScaleWindowTimers::PrintIdleTick() {
    m_printIdle->Stop();
    if (ShowPrintPrompt)
        ShowPrintPrompt();
}

void TScaleWindowTimers::StopOnClose() {
    m_alertNoWgt->Stop();
    m_printIdle->Stop();
}

qint32 TScaleWindowTimers::RestoredLastNoWgtAlertId(const QDateTime& lastWeighingDate, qint32 storedId,
                                                    const QDateTime& now) {
    if (!lastWeighingDate.isValid())
        return 0;
    // The division drops the started hour: 7199 s give 1 and keep the stored rule, 7200 s give 2
    // and drop it. A last weighing later than now gives zero or less and keeps it too.
    const qint64 wholeHours = lastWeighingDate.secsTo(now) / 3600;
    return wholeHours < AlertMemoryHours ? storedId : 0;
}
