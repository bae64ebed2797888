#include "uWeighingSequence.h"

#include "Transmission.h"
#include "cManagerCustomScale.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uScaleWindowTimers.h"
#include "uWeighingSaveWorker.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace {

const QString kStepPrefix = QStringLiteral("DoWeighing:");
const QString kResultPrefix = QStringLiteral("DoWeighting");

// Level of the scale log at which a line is written.
constexpr int kResultLevel = 1;
constexpr int kStepLevel = 2;

QString OneLine(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return text.split(breaks, Qt::SkipEmptyParts).join(QStringLiteral(" | "));
}

} // namespace

TWeighingSequence::TWeighingSequence(TCustomScaleWeighing& scale, TWeighingState& state)
    : m_scale(scale), m_state(state) {}

TManagerCustomScale& TWeighingSequence::Logic() const {
    return m_logic ? *m_logic : *TManagerCustomScale::GetInstance();
}

qint32 TWeighingSequence::Kind() const {
    return Window.WeighingKind ? Window.WeighingKind() : TWeighting::KindSingle;
}

void TWeighingSequence::Log(int level, const QString& prefix, const QString& data) const {
    const int logLevel = m_scale.LogAdditionalInfo2File();
    if (!OnScaleLog || logLevel <= 0 || logLevel < level)
        return;
    OnScaleLog(prefix, data);
}

void TWeighingSequence::Status(int kind, const QString& title, const QString& text) const {
    if (Window.ShowStatus)
        Window.ShowStatus(kind, title, text);
}

bool TWeighingSequence::Validate() {
    const bool twoPass = Window.IsTwoPassType ? Window.IsTwoPassType() : false;
    m_lastValidation =
        TWeighingValidation::Validate(TWeighingValidationInput::From(m_scale, m_driver, Kind(), twoPass));
    if (m_lastValidation.IsOk)
        return true;
    if (m_lastValidation.WriteLog) {
        TWeighingValidation::WriteLogRow(Logic(), m_scale, m_lastValidation);
        Status(2, m_lastValidation.Title, m_lastValidation.Text);
    }
    return false;
}

qint32 TWeighingSequence::RequestWeighing(double virtualPosition) {
    if (m_inProgress)
        return 0;
    if (Window.SetWebServiceState)
        Window.SetWebServiceState(0);
    if (m_scale.Id() == TManagerCustomScale::VirtualScaleId) {
        TCustomWeighting& weighing = m_scale.WeightingItem;
        weighing.SetValueReal(virtualPosition);
        weighing.SetValueGross(virtualPosition);
        const qint32 kind = Kind();
        double tare = 0;
        if (kind == TWeighting::KindDouble)
            tare = weighing.ValueFirstWeighing;
        else if (kind != TWeighting::KindFirstPass)
            tare = Window.HandTare ? Window.HandTare() : 0;
        weighing.SetValueTare(tare);
        // The larger weight is the gross, as the save stores it.
        weighing.SetValueNet(std::fabs(virtualPosition - tare));
        weighing.SetIsHandTare(true);
        return DoWeighting();
    }
    if (Validate())
        m_state.WeighingRequested = true;
    return 0;
}

void TWeighingSequence::RequestTare() {
    if (m_driver)
        m_driver->TareRequest = true;
}

void TWeighingSequence::RequestZero() {
    if (m_driver)
        m_driver->ZeroRequest = true;
}

qint32 TWeighingSequence::HandleValidReading() {
    if (!m_driver)
        return 0;
    const TScaleReading reading = TScaleReading::From(m_driver);
    if (m_timers)
        m_timers->TrackThresholdDwell(reading.Gross);
    m_scale.TrackMinimumWeight(false, reading.Gross);
    // A reading during a weighing neither arms nor takes another one.
    if (m_inProgress)
        return 0;

    qint32 stored = 0;
    if (!m_state.WeighingRequested) {
        m_lastRule = TWeighingTriggers::ArmingRule(m_scale, reading, m_state);
        if (m_lastRule != TArmingRule::None)
            m_state.WeighingRequested = true;
    }
    if (m_state.WeighingRequested) {
        switch (TWeighingTriggers::TakeDecision(m_scale, reading, m_state)) {
        case TTakeDecision::Weigh:
            m_state.WeighingRequested = false;
            // A save handed to the worker tells the PLC when it is stored.
            m_notifyPlcOnStore = m_saveWorker != nullptr;
            stored = DoWeighting();
            break;
        case TTakeDecision::RequestAlibi:
            m_driver->AlibiRequest = true;
            break;
        case TTakeDecision::Wait:
            break;
        }
    }
    if (stored > 0 && m_scale.ImportPLCActive() && Steps.NotifyPlc)
        Steps.NotifyPlc(stored);

    const bool tareVisible = Window.TareButtonVisible ? Window.TareButtonVisible() : false;
    if (TWeighingTriggers::AutoTareDue(m_scale, TScaleReading::From(m_driver), m_state, tareVisible)) {
        m_state.AutoTareDone = true;
        m_driver->TareRequest = true;
    }
    return stored;
}

qint32 TWeighingSequence::DoWeighting() {
    if (m_inProgress)
        return 0;
    m_inProgress = true;
    m_exportErrors.clear();
    bool stored = false;
    qint32 id = 0;
    try {
        id = RunSteps(stored);
    } catch (...) {
        m_saving = false;
        FinishWeighing(stored);
        throw;
    }
    // A stored weighing is finished by its later steps, which may wait for
    // the web service; one still being saved by its answer.
    if (!stored && !m_saving)
        FinishWeighing(false);
    return id;
}

void TWeighingSequence::FinishWeighing(bool stored) {
    if (!m_inProgress)
        return;
    // Also after a step threw: no weighing stays "in progress" for good, and
    // photos of an attempt that stored nothing never reach the next weighing.
    struct TLeave {
        bool& Flag;
        ~TLeave() { Flag = false; }
    } leave{m_inProgress};
    Log(kStepLevel, kStepPrefix, QStringLiteral("END"));
    if (!stored)
        m_scale.WeightingItem.Photos.clear();
    if (m_state.AutoSaveArmed && m_timers)
        m_timers->RestartAutoSave();
    if (Steps.CameraRestartCheck)
        Steps.CameraRestartCheck();
}

qint32 TWeighingSequence::RunSteps(bool& stored) {
    Log(kStepLevel, kStepPrefix, QStringLiteral("START"));
    m_state.WeighingRequested = false;
    if (!Validate())
        return 0;
    if (m_driver && !StableAndAlibiGuards())
        return 0;

    TCustomWeighting& weighing = m_scale.WeightingItem;
    if (m_scale.CameraHandlingEnabled() && m_scale.CameraSavePictures() && weighing.Photos.isEmpty() &&
        Steps.TakeSnapshots)
        Steps.TakeSnapshots(m_scale);

    const qint32 kind = Kind();
    weighing.SetWeighingKind(kind);
    qint32 action = 0;
    if (kind == TWeighting::KindDouble)
        action = 2;
    else
        weighing.SetId(0);
    Log(kStepLevel, kStepPrefix, QStringLiteral("STEP 1"));
    weighing.TakePackChannels(m_driver);

    const qint32 user =
        CurrentUserId ? CurrentUserId() : (Logic().CurrentUserId ? Logic().CurrentUserId() : 0);
    const QString seriesText = Window.SeriesText ? Window.SeriesText() : QString();
    if (m_saveWorker)
        return StartSaveOnWorker(action, user, seriesText, stored);
    TResultRec save;
    Logic().SaveWeighing(action, user, save, m_scale, seriesText, ReceiptFailed());
    return AfterSave(save, stored);
}

std::function<void(const QString&)> TWeighingSequence::ReceiptFailed() {
    // A receipt that fails after the save returned is shown as the stored
    // weighing's problem, as one known at once is.
    return [alive = std::weak_ptr<char>(m_alive), this](const QString& warning) {
        if (alive.expired())
            return;
        Log(kStepLevel, kStepPrefix, QStringLiteral("RECEIPT ERROR ") + OneLine(warning));
        Status(2, strtxtFormScale014(), OneLine(warning));
    };
}

qint32 TWeighingSequence::StartSaveOnWorker(qint32 action, qint32 user, const QString& seriesText,
                                            bool& stored) {
    TResultRec save;
    const TManagerCustomScale::TSaveStart start = Logic().StartSave(action, save, m_scale);
    if (start == TManagerCustomScale::TSaveStart::Answered)
        return AfterSave(save, stored);
    // The worker stores a copy: readings keep changing the window's weighing
    // meanwhile, and the operator may edit the next one.
    auto work = std::make_shared<TCustomScaleWeighing>();
    work->CopyFrom(m_scale);
    // The offered series number too: without it the save would not take the
    // next free number when another station stored that name meanwhile.
    work->NumberedSeriesName = m_scale.NumberedSeriesName;
    work->NumberedSeriesStored = m_scale.NumberedSeriesStored;
    m_saving = true;
    Status(1, strtxtWeighingSavingTitle(), strtxtWeighingSaving());
    auto alive = std::weak_ptr<char>(m_alive);
    m_saveWorker->Save(
        start, Logic().MakeSaveJob(action, user, seriesText), std::move(work),
        [alive, this, action](const TResultRec& result, std::shared_ptr<TCustomScaleWeighing> saved) {
            if (!alive.expired())
                OnSavedOnWorker(action, result, *saved);
        },
        [alive, this] {
            if (!alive.expired())
                Status(2, strtxtWeighingSaveSlow(), strtxtWeighingSaveSlow());
        });
    return 0;
}

void TWeighingSequence::OnSavedOnWorker(qint32 action, const TResultRec& result,
                                        TCustomScaleWeighing& saved) {
    m_saving = false;
    TResultRec save = result;
    Logic().CompleteSave(action, save, saved, ReceiptFailed());
    const bool notifyPlc = std::exchange(m_notifyPlcOnStore, false);
    bool stored = false;
    const qint32 id = AfterSave(save, stored, &saved);
    if (!stored) {
        FinishWeighing(false);
        return;
    }
    if (id > 0 && notifyPlc && m_scale.ImportPLCActive() && Steps.NotifyPlc)
        Steps.NotifyPlc(id);
}

void TWeighingSequence::TakeStoredState(const TCustomScaleWeighing& saved) {
    // What the save changed of its copy, the window's weighing takes over.
    const TCustomWeighting& from = saved.WeightingItem;
    TCustomWeighting& to = m_scale.WeightingItem;
    to.IdLastSavedWeighing = from.IdLastSavedWeighing;
    to.IdLastSeries = from.IdLastSeries;
    to.LastValueGross = from.LastValueGross;
    to.LastValueNet = from.LastValueNet;
    to.LastWeighingDate = from.LastWeighingDate;
    to.SavedAsNew = from.SavedAsNew;
    to.SetSeriesName(from.SeriesName());
    m_scale.NumberedSeriesName = saved.NumberedSeriesName;
    m_scale.NumberedSeriesStored = saved.NumberedSeriesStored;
    to.SetIsModified(false);
    m_scale.SetIsModified(false);
}

qint32 TWeighingSequence::AfterSave(TResultRec& save, bool& stored, const TCustomScaleWeighing* saved) {
    // A save without a weighing ID stored nothing, whatever IsOk says; only
    // a station working without database answers a success without one.
    stored = save.IsOk && (save.ValueID > 0 || m_scale.WeighingWithoutDBSaved());
    if (!stored && save.Info.trimmed().isEmpty())
        save.Info = strtxtFormScale002();
    // One line: database errors come in several.
    Log(kResultLevel, kResultPrefix, OneLine(save.ToLogLine()));
    if (!stored) {
        // The reason belongs on the status line itself, not only behind a
        // double click.
        Status(2, strtxtFormScale015() + QLatin1Char(' ') + OneLine(save.Info), save.Info);
        return 0;
    }
    if (saved)
        TakeStoredState(*saved);
    const qint32 id = save.ValueID > 0 ? save.ValueID : 0;
    TCustomWeighting& weighing = m_scale.WeightingItem;
    weighing.IsLoadWeighed = true;
    if (Window.UpdatePreview)
        Window.UpdatePreview(id);
    Log(kStepLevel, kStepPrefix, QStringLiteral("STEP 2 EXPORT BEGIN"));
    m_state.AutoTareDone = false;

    RunLaterSteps(id, save, saved ? *saved : m_scale);
    return id;
}

void TWeighingSequence::CompleteWeighing(const TResultRec& save) {
    // What went wrong after the weighing was stored (its receipt, a photo
    // file, an export) is shown with the stored weighing, never instead of it.
    QStringList problems;
    if (!save.InfoMessage.isEmpty())
        problems << OneLine(save.InfoMessage);
    if (!m_exportErrors.isEmpty())
        problems << strtxtExportDataError() + QStringLiteral(": ") + m_exportErrors.join("; ");
    if (problems.isEmpty())
        Status(1, strtxtFormScale014(), strtxtFormScale001());
    else
        Status(2, strtxtFormScale014(), problems.join(QStringLiteral("; ")));
    if (Window.FillLiveViewStatistics)
        Window.FillLiveViewStatistics(save);
    Log(kStepLevel, kStepPrefix, QStringLiteral("STEP 4"));

    const bool printMode = m_driver && m_driver->PrintMode;
    if (!m_scale.IsAutoTrackingWgt() && !m_state.AutoSaveArmed && !printMode) {
        if (Window.ShowTimedNotice)
            Window.ShowTimedNotice(strtxtFormScale001());
        if (m_scale.BeeperIsOutputActive() && Window.PlaySound)
            Window.PlaySound();
    }
    if (printMode && m_timers)
        m_timers->RestartPrintIdle();
    m_state.LastNoWgtAlertId = 0;
    ResetAfterWeighing(true);
    if (Window.FocusFirstEditor)
        Window.FocusFirstEditor();
    FinishWeighing(true);
}

bool TWeighingSequence::StableAndAlibiGuards() {
    const TScaleReading reading = TScaleReading::From(m_driver);
    if (!reading.Valid || !(reading.Stable || TWeighingTriggers::MayWeighUnstable(m_scale, m_state))) {
        Status(2, strtxtFormScale015(), strtxtFormScale018());
        return false;
    }
    if (reading.AlibiEnabled && reading.AlibiNbr == 0) {
        Status(2, strtxtFormScale015(), strtxtFormScale019());
        return false;
    }
    return true;
}

// The later steps run as a chain: a step that waits (the web service, the
// MS SQL table) continues it from its callback, so the window keeps
// handling events meanwhile and the weighing stays in progress until its
// label is queued. A callback that comes after the window closed does
// nothing.
template <class F> auto TWeighingSequence::Continuation(F step) {
    return [alive = std::weak_ptr<char>(m_alive), this, step = std::move(step)](auto&&... args) {
        if (alive.expired())
            return;
        try {
            step(std::forward<decltype(args)>(args)...);
        } catch (...) {
            FinishWeighing(true);
            throw;
        }
    };
}

void TWeighingSequence::RunLaterSteps(qint32 idWeighing, const TResultRec& save,
                                      const TCustomScaleWeighing& stored) {
    // The steps see the weighing as it was stored: readings that come while
    // the web service is asked change the window's scale, not this copy.
    m_stored = std::make_unique<TCustomScaleWeighing>();
    m_stored->CopyFrom(stored);
    auto afterWebService = Continuation([this, idWeighing, save](int webState, const QString& text) {
        if (Window.SetWebServiceState)
            Window.SetWebServiceState(webState);
        if (webState < 0) {
            TResultRec failed;
            THelpFunctions::InitResultRec(failed);
            failed.Info = text;
            ExportDone(QStringLiteral("Web service"), failed);
        }
        RunExports(idWeighing, save);
    });
    if (Steps.SubmitWebService)
        Steps.SubmitWebService(*m_stored, idWeighing, afterWebService);
    else
        afterWebService(0, QString());
}

void TWeighingSequence::ExportDone(const QString& name, const TResultRec& result) {
    if (result.IsOk)
        return;
    const QString line = result.Info.isEmpty() ? name : name + QStringLiteral(": ") + result.Info;
    m_exportErrors << line;
    Log(kStepLevel, kStepPrefix, QStringLiteral("EXPORT ERROR ") + line);
}

void TWeighingSequence::RunExport(const TWeighingSteps::TExport& step, const QString& name,
                                  qint32 idWeighing) {
    if (!step)
        return;
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    step(*m_stored, idWeighing, m_stored->WeighingWithoutDBSaved(), result);
    ExportDone(name, result);
}

void TWeighingSequence::RunExports(qint32 idWeighing, const TResultRec& save) {
    RunExport(Steps.ExportCsv, QStringLiteral("CSV"), idWeighing);
    auto afterMsSql = Continuation([this, idWeighing, save](const TResultRec& result) {
        ExportDone(QStringLiteral("MS SQL"), result);
        RunExport(Steps.ExportExcel, QStringLiteral("Excel"), idWeighing);
        Log(kStepLevel, kStepPrefix, QStringLiteral("STEP 2 EXPORT END"));
        if (m_stored->ExportPrinterIsActive())
            RunExport(Steps.SendToPrinterModule, QStringLiteral("Printer module"), idWeighing);
        Log(kStepLevel, kStepPrefix, QStringLiteral("STEP 3"));
        CompleteWeighing(save);
    });
    if (Steps.ExportMsSql) {
        Steps.ExportMsSql(*m_stored, idWeighing, m_stored->WeighingWithoutDBSaved(), afterMsSql);
    } else {
        TResultRec nothingToDo;
        THelpFunctions::InitResultRec(nothingToDo);
        nothingToDo.IsOk = true;
        afterMsSql(nothingToDo);
    }
}

void TWeighingSequence::ResetAfterWeighing(bool afterWeighing) {
    if (afterWeighing)
        m_scale.TrackMinimumWeight(true, 0);
    // Every value starts a new row: a value that kept the stored row's ID
    // would be written over the previous weighing's value by the next save.
    // A value that stays (constant or not cleared) goes with the next weighing.
    for (const TWeightingAttribTypeValuePtr& value : m_scale.ListAttributeValues) {
        value->SetId(0);
        value->SetIsModified(!value->AttrValue().isNull());
    }
    if (Window.ResetFrames)
        Window.ResetFrames(afterWeighing && m_scale.ClearValuesAfterWeight());
    m_scale.WeightingItem.Photos.clear();
    m_scale.WeightingItem.SetIsModified(true);
}
