/*
 * Runs the window of one scale, from loading its configuration to saving its place and last values
 * on closing. The constructor builds the runtime scale, the driver and the helper objects and
 * joins them by callbacks, but the port is opened on the first show, once the frames exist. From
 * then on the driver calls ReadingChanged, which fills the weighing item, updates the display and
 * hands control to FSequence, whose result goes back to the driver. Requests from the button and
 * the timers enter the same sequence through ActDoWeightingExecute. These parts share the runtime
 * scale and work on it in place, so connecting and closing must keep their order.
 */
#include "frmScale.h"

#include "cItemCustomScaleWeighing.h"
#include "cItemUser.h"
#include "cManagerCustomScale.h"
#include "cManagerDbSettings.h"
#include "cManagerDictionaries.h"
#include "cManagerMeasurers.h"
#include "cManagerPlayerSound.h"
#include "cManagerScaleTransmission.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "frmOneScaleChannels.h"
#include "frmProgress.h"
#include "frmScaleDisplay.h"
#include "frmScaleLayout.h"
#include "frmScaleMemory.h"
#include "frmScaleModules.h"
#include "frmScalePanel.h"
#include "frmScaleStatusBar.h"
#include "tkvLCameraModule.h"
#include "tkvPLCModule.h"
#include "uCodePage.h"
#include "uDeviceModuleFactory.h"
#include "uDriverTextRouting.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uScaleAlertMails.h"
#include "uScaleFtpImport.h"
#include "uScaleLog.h"
#include "uScaleWindowTimers.h"
#include "uTimeSource.h"
#include "uWeighingExportSteps.h"
#include "uWeighingSaveWorker.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The scale's configuration, photo included, into the runtime scale.
void LoadScale(TCustomScaleWeighing& target) {
    TResultRec result;
    TManagerCustomScale::GetInstance()->LoadScale(target, true, result);
}

} // namespace

// FSequence is built from *FCustomScale, so FCustomScale must stand before it in the class: C++
// initialises members in the order of their declaration, not in the order of this list. A null
// time means the system clock.
TFormScale::TFormScale(qint32 scaleId, const QString& caption, QWidget* parent, ITimeSource* time)
    : TFormAncestorForScale(parent), FScaleId(scaleId),
      FCustomScale(std::make_unique<TCustomScaleWeighing>()), FSequence(*FCustomScale, FState) {
    setObjectName(QStringLiteral("FormScale"));
    FLayout = std::make_unique<TScaleWindowLayout>(this);
    FDisplay = std::make_unique<TScaleReadingDisplay>(*FLayout);
    FTime = time ? time : &ITimeSource::System();
    // Holds a reference to the clock, so FTime must be set first. The driver and the alert mails
    // get the same clock later.
    FTimers = std::make_unique<TScaleWindowTimers>(*FCustomScale, FState, *FTime);
    FScaleLog = std::make_unique<TScaleLog>(scaleId);
    // Comes last because it uses the layout, the display, the timers and the log made above.
    CreateSteps(caption);
}

// The driver's callbacks capture this window, and the driver itself lives until FTransmission is
// destroyed after this body. They are emptied first so that a late reading or error cannot call
// into a window that is half gone.
TFormScale::~TFormScale() {
    if (TTransmission* driver = Driver()) {
        driver->OnChange = nullptr;
        driver->OnLog = nullptr;
        driver->OnRecord = nullptr;
        driver->OnDataReceived = nullptr;
        driver->OnError = nullptr;
        driver->OnSendProgress = nullptr;
    }
    // The channel panel keeps the driver's pack selection: it goes while
    // the driver is still there.
    delete FChannelPanel;
    FChannelPanel = nullptr;
    // The frames edit the runtime scale's values: they go first.
    delete FPanel;
    FPanel = nullptr;
    // A progress window that was closed has already deleted itself; the guarded pointer is then
    // null and the delete does nothing.
    delete FSendProgress.data();
}

// Returns null before CreateSteps has made FTransmission and also when that holds no driver, so
// callers test the result. FTransmission keeps the ownership.
TTransmission* TFormScale::Driver() const {
    return FTransmission ? FTransmission->Driver.get() : nullptr;
}

// The order of the steps matters. The configuration is loaded first, because the log level, the
// tabs, the driver and the display settings are read from it; the driver comes before the modules
// and the sequence that use it; the panel comes before WireSequence, which sets callbacks on it.
void TFormScale::CreateSteps(const QString& caption) {
    setWindowTitle(caption.isEmpty() ? tr("Scale") : caption);
    FLayout->lblDisplayValueNG->hide();

    TCustomWeighting& weighing = FCustomScale->WeightingItem;
    // The load below gets no id of its own, only the runtime scale, so the scale must carry its id
    // before it is loaded.
    FCustomScale->SetId(FScaleId);
    weighing.SetIdScale(FScaleId);
    LoadScale(*FCustomScale);
    FScaleLog->SetLevel(FCustomScale->LogAdditionalInfo2File());
    // Uses the weighing type that the load has put into the weighing item, so it cannot move above
    // the load.
    TManagerCustomScale::GetInstance()->BuildAttributeValues(weighing.IdWeightingType(),
                                                             FCustomScale->ListAttributeValues);

    // The virtual scale takes its weight from the slider and not from driver readings, so it alone
    // gets the test panel.
    if (FScaleId == VirtualScaleId) {
        FLayout->pnlWeightingTest->show();
        FDisplay->ShowVirtualScale(strtxtFormScale003(), strtxtFormScale007());
    } else {
        FLayout->pnlWeightingTest->setEnabled(false);
        FLayout->pnlWeightingTest->hide();
    }
    ApplyModes();
    FTransmission = std::make_unique<TManagerScaleTransmission>(
        static_cast<const TScale*>(FCustomScale.get()), DeviceModuleFactory(FTime), FTime);
    FModules = std::make_unique<TScaleWindowModules>(*FTransmission, *FCustomScale, *FLayout->statusBarInfo);
    FSequence.SetDriver(Driver());
    FSequence.SetTimers(FTimers.get());
    // The save waits on the database, which the window thread that all scale
    // windows share must never do.
    FSaveWorker = std::make_unique<TWeighingSaveWorker>();
    // The worker's lines reach the scale log at level 2, the same level at which WithStationLog
    // lends the log to the station logic.
    FSaveWorker->SetLog([this](const QString& prefix, const QString& data, bool hex) {
        if (FCustomScale->LogAdditionalInfo2File() == 2)
            FScaleLog->Write(TScaleLog::Steps, prefix, data.toUtf8(), hex);
    });
    FSequence.SetSaveWorker(FSaveWorker.get());
    ApplyDisplaySettings();
    CreateChannelPanel();

    // The sequence hooks and the reading handler call the panel without testing for null, so it
    // must exist before either can run.
    FPanel = new TScaleAttributePanel(*FLayout, *FCustomScale, this);
    WireSequence();
    // Starts disabled; the panel's OnWeighingTypeState enables it once a weighing type is chosen.
    FLayout->actDoWeighting->setEnabled(false);
    connect(FLayout->actDoWeighting, &QAction::triggered, this, &TFormScale::ActDoWeightingExecute);
    connect(FLayout->actDoTare, &QAction::triggered, this, &TFormScale::ActDoTareExecute);
    connect(FLayout->actDoZero, &QAction::triggered, this, &TFormScale::ActDoZeroExecute);
    connect(FLayout->actCountingCalibration, &QAction::triggered, this,
            &TFormScale::ActCountingCalibrationExecute);
    connect(FLayout->actCountingModePrint, &QAction::triggered, this,
            &TFormScale::ActCountingModePrintExecute);
    connect(FLayout->trbNetValue, &QSlider::valueChanged, this, &TFormScale::TrbNetValueChanged);
    connect(FLayout->pcMain, &QTabWidget::currentChanged, this, &TFormScale::PcMainChange);
    ResetAfterWeighing(false);
    ApplyTareZero();

    // The stored amount is set before the signal is connected, so showing it does not write it
    // back.
    FLayout->seCalibItemAmount->setValue(weighing.CountingCalibAmount);
    connect(FLayout->seCalibItemAmount, &QSpinBox::valueChanged, this,
            [this](int value) { FCustomScale->WeightingItem.CountingCalibAmount = value; });

    RestoreRememberedValues();
    FTimers->SetupThresholdDwell();
    LoadScalePhoto();
}

void TFormScale::ApplyModes() {
    const bool normal = FCustomScale->NormalWeighing();
    const bool counting = FCustomScale->CountingWeighing();
    const bool preview = FCustomScale->PreviewWeighing();
    QTabWidget* tabs = FLayout->pcMain;
    tabs->setTabVisible(tabs->indexOf(FLayout->tsWeightingMode), normal);
    tabs->setTabVisible(tabs->indexOf(FLayout->tsCountingMode), counting);
    tabs->setTabVisible(tabs->indexOf(FLayout->tsPreviewMode), preview);
    // The tab bar is hidden when exactly one mode is on, as there is nothing to choose. Weighing
    // plus counting gives 2 and keeps the bar; counting alone gives 1 and hides it.
    tabs->tabBar()->setVisible(int(normal) + int(counting) + int(preview) != 1);
    // With several modes on, weighing wins over counting and counting over preview. FormShow may
    // still change to the tab remembered from the last session.
    QWidget* active = normal     ? FLayout->tsWeightingMode
                      : counting ? FLayout->tsCountingMode
                      : preview  ? FLayout->tsPreviewMode
                                 : FLayout->tsWeightingMode;
    tabs->setCurrentWidget(active);
    FLayout->HighlightActiveTab();
}

void TFormScale::ApplyDisplaySettings() {
    FLayout->SetValueFontSize(FCustomScale->FontValueHeight());
    FLayout->lblUnits->setVisible(FCustomScale->ShowUnit());
    FLayout->SetUnitFontSize(FCustomScale->FontUnitHeight());
    const QString unit = TManagerDictionaries::GetInstance()->GetUnitName(FCustomScale->IdUnit());
    FLayout->lblUnits->setText(unit.isEmpty() ? QStringLiteral("-") : unit);
}

// A command needs both the scale's setting and the measurer's support. If tare is set but the
// measurer supports zero only, and zero is not set, the panel is shown at first, both buttons go
// hidden, and the last check hides the panel again. The virtual scale and the multi-channel
// measurer get neither command.
void TFormScale::ApplyTareZero() {
    const TCustomScaleWeighing& scale = *FCustomScale;
    const bool special = FScaleId == VirtualScaleId || scale.IdMeasurer() == MultiChannelMeasurer;
    TManagerMeasurers& measurers = TManagerMeasurers::GetInstance();
    FLayout->pnlTareZero->setVisible(!special && (scale.IsTareEnabled() || scale.IsZeroEnabled()));
    FLayout->actDoTare->setEnabled(!special && scale.IsTareEnabled() &&
                                   measurers.SupportsTare(scale.IdMeasurer()));
    FLayout->actDoZero->setEnabled(!special && scale.IsZeroEnabled() &&
                                   measurers.SupportsZero(scale.IdMeasurer()));
    // The check that follows reads isHidden, each button's own flag. isVisible would be false for
    // both here, because the window is not on screen yet.
    FLayout->btnTare->setVisible(FLayout->actDoTare->isEnabled());
    FLayout->btnZero->setVisible(FLayout->actDoZero->isEnabled());
    // A panel whose indicator takes neither command would be an empty box.
    if (FLayout->btnTare->isHidden() && FLayout->btnZero->isHidden())
        FLayout->pnlTareZero->hide();
}

void TFormScale::CreateChannelPanel() {
    if (FCustomScale->IdMeasurer() != MultiChannelMeasurer)
        return;
    // The panel gets a function instead of the driver pointer, so it looks the driver up at each
    // use and must expect null.
    FChannelPanel = new TFormOneScaleChannels(
        FLayout->tsWeightingMode, [this] { return Driver(); }, *FCustomScale);
    FChannelPanel->OnRefused = [this](const QString& reason) {
        ShowStatusMessage(TScaleStatusBar::ImgError, reason, reason);
    };
    FLayout->PlaceChannelPanel(FChannelPanel);
}

// ReadingChanged calls this ahead of its early returns, so the channel panel is also brought up to
// date when the link is down or the reading is not valid.
void TFormScale::RefreshChannelPanel(TTransmission& driver) {
    if (!FChannelPanel)
        return;
    // A pack's last values are not the indicator's any more once the link is gone.
    if (!driver.Alive)
        driver.ClearChannelPacks();
    FChannelPanel->Refresh();
}

void TFormScale::RestoreRememberedValues() {
    TCustomWeighting& weighing = FCustomScale->WeightingItem;
    if (FCustomScale->IsAutoTrackingWgt()) {
        // Starts from the configured value and replaces it only if a remembered one is found.
        // FormClose saves this value under the same condition, automatic tracking.
        double gross = weighing.LastValueGross;
        if (TScaleWindowMemory::LoadLastGross(FScaleId, gross))
            weighing.LastValueGross = gross;
    }
    QDateTime lastDate;
    qint32 alertId = 0;
    if (TScaleWindowMemory::LoadLastWeighing(FScaleId, lastDate, alertId)) {
        weighing.LastWeighingDate = lastDate;
        // The stored alert id is not taken over as it stands: it is judged together with the date
        // of the last weighing and the present time.
        FState.LastNoWgtAlertId =
            TScaleWindowTimers::RestoredLastNoWgtAlertId(lastDate, alertId, QDateTime::currentDateTime());
    }
}

void TFormScale::LoadScalePhoto() {
    QPixmap photo;
    // An empty photo, or bytes that cannot be read as PNG, leaves the panel hidden.
    const bool loaded =
        !FCustomScale->ScalePhoto().isEmpty() && photo.loadFromData(FCustomScale->ScalePhoto(), "PNG");
    FLayout->pnlScalePhoto->setVisible(loaded);
    if (!loaded)
        return;
    // The photo follows the display's minimum height but keeps at least 60 pixels. A minimum of
    // 120 gives a photo 108 high in a panel 128 wide; a minimum of 40 would give 28, so 60 and 80
    // are used.
    const int height = qMax(60, FLayout->pnlDisplay->minimumHeight() - 12);
    FLayout->imgScalePhoto->setPixmap(photo.scaledToHeight(height, Qt::SmoothTransformation));
    FLayout->pnlScalePhoto->setFixedWidth(height + 20);
}

// The hooks keep the sequence free of widgets: it asks for the hand tare, the series or the
// weighing kind when it needs them, so it sees the operator's latest input. They use FPanel when
// called, and the panel must therefore live as long as the sequence can run.
void TFormScale::WireSequence() {
    TWeighingWindowHooks& hooks = FSequence.Window;
    hooks.WeighingKind = [this] { return FPanel->GetWeighingKind(); };
    hooks.IsTwoPassType = [this] { return FPanel->IsTwoPassWeighingType(); };
    hooks.HandTare = [this] { return FPanel->GetHandTare(); };
    hooks.SeriesText = [this] { return FPanel->GetSeriesText(); };
    // Both flags are needed, because hiding the panel does not set the button's own hidden flag.
    hooks.TareButtonVisible = [this] {
        return !FLayout->btnTare->isHidden() && !FLayout->pnlTareZero->isHidden();
    };
    hooks.ShowStatus = [this](int kind, const QString& title, const QString& text) {
        ShowStatusMessage(kind, title, text);
    };
    hooks.SetWebServiceState = [this](int state) { FLayout->SetWebServiceState(state); };
    hooks.ShowTimedNotice = [this](const QString& text) { ShowTimedMessage(this, text, false, 2000); };
    // The player is made at the first sound, so FormClose has to test whether there is one to
    // stop.
    hooks.PlaySound = [this] {
        if (!FSoundPlayer)
            FSoundPlayer = std::make_unique<TManagerPlayerSound>();
        FSoundPlayer->Start();
    };
    hooks.ResetFrames = [this](bool clear) { FPanel->ClearAttributeFrames(clear); };
    hooks.UpdatePreview = [this](qint32) { FPanel->RefreshPreviewList(true); };
    // The focus moves only when this window is the active one. A weighing that ends in a
    // background window would otherwise take the keyboard from the scale the operator is working
    // at.
    hooks.FocusFirstEditor = [this] {
        QMdiSubWindow* frame = SubWindow();
        if (frame && frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame)
            FPanel->FocusFirstEditor();
    };
    FSequence.OnScaleLog = [this](const QString& prefix, const QString& data) {
        WriteCommLog(prefix, data.toUtf8(), false);
    };
    // The user is looked up at each call, so a change of login while the window is open is seen. 0
    // stands for no user.
    FSequence.CurrentUserId = [] {
        TUser* user = TManagerUsers::GetInstance()->CurrentUser();
        return user ? user->Id() : 0;
    };

    // Two cases leave the button disabled. If there are types but none is chosen, it is just
    // greyed; if the scale has no type at all, the status bar says why.
    FPanel->OnWeighingTypeState = [this](bool chosen) {
        FLayout->actDoWeighting->setEnabled(chosen);
        // A greyed button alone does not tell the operator what is missing.
        if (!chosen && !FPanel->HasWeighingTypes()) {
            const QString why = NoWeighingTypeText();
            ShowStatusMessage(TScaleStatusBar::ImgInfo, why, why);
        }
    };
    // The connection has this window as its context object, so Qt drops it when the window is
    // destroyed even though the notifier belongs to the manager.
    connect(TManagerWeightingTypes::GetInstance()->Notifier(), &TWeightingTypesNotifier::ScaleWeightingsSaved,
            this, [this] { FPanel->ReloadWeighingTypes(); });
    FPanel->OnRefreshed = [this] { ResetAfterWeighing(false); };
    FPanel->OnReceiptWarning = [this](const QString& warning) {
        // The title has to fit one line, so "A", a line break and "B" become "A B" there; the full
        // text keeps its line breaks.
        QString line = warning;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        ShowStatusMessage(TScaleStatusBar::ImgError, line, warning);
    };
    FPanel->OnTextProblem = [this](const QString& reason) {
        ShowStatusMessage(TScaleStatusBar::ImgError, reason, reason);
    };
    // The result tells the panel whether the button took the focus. It is false when the button is
    // disabled or hidden, which includes the modes where HideWeighingButton has hidden PnlMeasure.
    FPanel->FocusWeighingButton = [this] {
        if (FLayout->PnlMeasure->isHidden() || FLayout->btnDoWeighting->isHidden() ||
            !FLayout->btnDoWeighting->isEnabled())
            return false;
        FLayout->btnDoWeighting->setFocus();
        return true;
    };
    // A timer's request takes the same way as the button, so it also passes the tests for a
    // weighing in progress and for a live reading.
    FTimers->RequestWeighing = [this] { ActDoWeightingExecute(); };
    FTimers->ShowPrintPrompt = [this] { FDisplay->ShowIdlePrompt(strtxtFormScale006()); };
    FTimers->IsWeighingInProgress = [this] { return FSequence.IsWeighingInProgress(); };
    WireFtpImport(*FTimers, *FCustomScale, this);
    // Made here, before the window is first shown, because the driver's OnError callback set in
    // ConnectDriver uses it.
    FAlertMails = new TScaleAlertMails(FScaleId, FCustomScale->Name(), FState, *FTime, this);
    FAlertMails->Wire(*FTimers);
}

QString TFormScale::NoWeighingTypeText() {
    return tr("This scale has no weighing type: assign one on its page of the settings or in the weighing "
              "types window.");
}

qint32 TFormScale::WithStationLog(const std::function<qint32()>& step) {
    // The station logic has one log callback for the whole program; it
    // points at this window's log only while this window's step runs.
    TServiceCustomScale& service = TManagerCustomScale::GetInstance()->Service();
    // The callback is taken only if it is free. In a nested call own is false, so the inner step
    // neither replaces the outer callback nor clears it on the way out.
    const bool own = FCustomScale->LogAdditionalInfo2File() == 2 && !service.OnLog;
    if (own)
        service.OnLog = [this](const QString& prefix, const QString& data, bool hex) {
            FScaleLog->Write(TScaleLog::Steps, prefix, data.toUtf8(), hex);
        };
    const qint32 result = step();
    if (own)
        service.OnLog = nullptr;
    return result;
}

// ---- showing ----

void TFormScale::showEvent(QShowEvent* event) {
    TFormAncestorForScale::showEvent(event);
    // Qt sends a show event each time the window is shown again; the set-up must run for the first
    // one only.
    if (FShown)
        return;
    // Set before FormShow, so that a show event raised during the set-up does not start it a
    // second time.
    FShown = true;
    FormShow();
}

// The frames are created before the driver is connected, and the remembered values are loaded
// before they are shown. Changing this order would let readings meet missing frames or leave the
// editors without the remembered values.
void TFormScale::FormShow() {
    RestoreWindowPlace();
    // Creation of the frames.
    FDisplay->ShowStable(false);
    if (FScaleId != VirtualScaleId) {
        FLayout->pnlScaleInfo->lblGrossNet->hide();
        FLayout->pnlScaleInfo2->lblGrossNet->hide();
    }
    FPanel->CreateWeightFrame(FCustomScale->IsHandTareEnabled());
    if (FCustomScale->WeightingItem.IdWeightingType() > 0)
        FPanel->BuildAttributeFrames(false);
    // Once the port is open, readings can call ReadingChanged, which asks the panel for the
    // weighing kind and the hand tare; the frames above must be there by then.
    ConnectDriver();
    FPanel->SelectDefaultWeighingType();
    TScaleWindowMemory::LoadRememberedValues(*FCustomScale);
    FPanel->ShowValues();
    FCustomScale->WeightingItem.IdProduct = TManagerDbSettings::GetInstance()->GetScaleProductId(FScaleId);
    FPanel->FocusFirstEditor();
    FTimers->StartAutoSave(Driver() && Driver()->PrintMode);
    FTimers->StartImportFtp();
    FAlertMails->Start(*FTimers);

    // The remembered tab is used only if its mode is still on. If counting was the last tab and
    // has since been switched off in the settings, the tab chosen by ApplyModes stays.
    const TScaleWindowMemory::Mode mode = TScaleWindowMemory::LoadLastMode(FScaleId);
    QWidget* tab = mode == TScaleWindowMemory::ModeWeighing   ? FLayout->tsWeightingMode
                   : mode == TScaleWindowMemory::ModeCounting ? FLayout->tsCountingMode
                   : mode == TScaleWindowMemory::ModePreview  ? FLayout->tsPreviewMode
                                                              : nullptr;
    QTabWidget* tabs = FLayout->pcMain;
    if (tab && tabs->isTabVisible(tabs->indexOf(tab)) && tabs->currentWidget() != tab)
        tabs->setCurrentWidget(tab);
    // Changing the tab sizes the preview columns through PcMainChange, but no signal comes when
    // the tab stays the same, so it is done here too.
    FormResize();
    // Switched on at the very end, when the frames show their values; FormClose switches it off
    // again before it stops anything.
    FPanel->SetFramesLive(true);
}

void TFormScale::RestoreWindowPlace() {
    std::shared_ptr<TScale> configured = TManagerScales::GetInstance()->GetScaleById(FScaleId);
    if (!configured)
        return;
    // Inside the MDI area the place belongs to the subwindow that frames this form; otherwise the
    // form itself is moved.
    QWidget* frame = SubWindow() ? static_cast<QWidget*>(SubWindow()) : this;
    const QPoint pos = configured->FormPos();
    const QPoint size = configured->FormSize();
    QRect place = frame->geometry();
    // A coordinate counts from -9 upwards unless it equals NoStoredPosition, so -10 keeps the
    // present edge. The four values are tested one by one, and a window with a stored size but no
    // stored position is only resized.
    const auto usable = [](int value) { return value != NoStoredPosition && value >= -9; };
    if (usable(pos.x()))
        place.moveLeft(pos.x());
    if (usable(pos.y()))
        place.moveTop(pos.y());
    if (size.x() > 0)
        place.setWidth(size.x());
    if (size.y() > 0)
        place.setHeight(size.y());
    frame->setGeometry(place);
    if (configured->UnableToClose())
        DisableSystemClose();
}

// Takes away the close button and greys the menu entry, so the operator sees that the window stays
// open. The refusal itself is made by FormCloseQuery, which also covers other ways of closing.
void TFormScale::DisableSystemClose() {
    QMdiSubWindow* frame = SubWindow();
    if (!frame)
        return;
    frame->setWindowFlags(frame->windowFlags() & ~Qt::WindowCloseButtonHint);
    // The Close entry is found by its Ctrl+F4 shortcut or by its translated text. The ampersand is
    // removed on both sides, because it only marks the access key: "&Close" and "C&lose" both
    // compare as "Close".
    if (QMenu* menu = frame->systemMenu())
        for (QAction* action : menu->actions())
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4) ||
                action->text().remove(QLatin1Char('&')) ==
                    QMdiSubWindow::tr("Close").remove(QLatin1Char('&')))
                action->setEnabled(false);
}

// The shortcut is cleared as well as the action disabled, because OnWeighingTypeState can enable
// the action again later. The key would then start a weighing although the button is hidden.
void TFormScale::HideWeighingButton() {
    FLayout->actDoWeighting->setShortcut(QKeySequence());
    FLayout->actDoWeighting->setEnabled(false);
    FLayout->PnlMeasure->hide();
}

void TFormScale::ConnectDriver() {
    if (FScaleId == VirtualScaleId) {
        // No signal comes until the slider is moved, so the display is filled once from its
        // present position.
        TrbNetValueChanged();
        return;
    }
    TTransmission* driver = Driver();
    if (!driver) {
        HideWeighingButton();
        return;
    }
    // The value returned by ReadingChanged, 0 or the result of the handled weighing, goes back to
    // the driver.
    driver->OnChange = [this] { return ReadingChanged(); };
    driver->OnLog = [this](const QString& prefix, const QByteArray& data, bool hex) {
        WriteCommLog(prefix, data, hex);
    };
    // The driver passes data before info, while AddLogRow takes info before data; the swap here is
    // needed.
    driver->OnRecord = [this](int kind, const QByteArray& data, const QByteArray& info) {
        AddLogRow(kind, QString::fromUtf8(info), QString::fromUtf8(data));
    };
    driver->OnError = [this](int code, const QByteArray& text) {
        FAlertMails->SendIndicatorErrorMail(code, QString::fromUtf8(text));
    };
    ConnectModules();
    FTextRouting = std::make_unique<TDriverTextRouting>(*FCustomScale);
    FTextRouting->FreeAttributeFrames = [this] { FPanel->FreeAttributeFrames(); };
    FTextRouting->RebuildAttributeFrames = [this] { FPanel->BuildAttributeFrames(true); };
    // The PNW terminal's records take the PLC's registers and the cameras' readings.
    FTextRouting->Plc = FModules->Plc();
    FTextRouting->Camera1 = FModules->Camera(1);
    FTextRouting->Camera2 = FModules->Camera(2);
    driver->OnDataReceived = [this, driver](const QByteArray& text, bool, TDriverTextAnswer& answer) {
        FTextRouting->Route(*driver, text, answer);
    };
    // The callbacks, the modules and the text routing are all set before the port opens, so the
    // first text or reading finds them in place.
    if (driver->Open()) {
        if (driver->PrintMode)
            FDisplay->ShowPrompt(QString());
    } else {
        // The driver keeps trying to open; the reason stays on the status
        // bar, and the display shows no connection until readings come.
        const bool tcp = FCustomScale->IdMeasurerConnection() == 2;
        // Connection kind 2 is described by address and port, the others by the COM port. The
        // driver's own reason, if it gives one, follows on a new line.
        QString text =
            tcp ? FormatMessageText(strtxtTCPIP_Open_Error(),
                                    {FCustomScale->TcpIp(), QString::number(FCustomScale->TcpIpPort())})
                : FormatMessageText(strtxtCOM_Open_Error(), {FCustomScale->PortCom()});
        const QString reason = driver->LinkErrorText();
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        FDisplay->ShowAlarm(strtxtNoTransmissionWithScale());
        ShowStatusMessage(TScaleStatusBar::ImgError, tcp ? strtxtFormScale021() : strtxtFormScale016(), text);
    }
    // This and the test for the automatic modes below run whether or not the port opened: the
    // driver keeps trying, and the button must be gone by the time readings come.
    if (driver->PrintMode) {
        HideWeighingButton();
        FDisplay->ShowPrompt(strtxtFormScale006());
    }
    if (FCustomScale->IsAutoStableWeighing() || FCustomScale->IsAutoTrackingWgt())
        HideWeighingButton();
}

// ---- readings ----

int TFormScale::ReadingChanged() {
    TTransmission* driver = Driver();
    // A reading that arrives while another is being handled, for instance from an event loop run
    // by that handling, is dropped; it would overwrite the weighing item in the middle of a step.
    // Readings during closing are dropped too.
    if (!driver || FClosing || FInReading)
        return 0;
    FInReading = true;
    // Clears the flag on each way out, early returns included. If it stayed set, the window would
    // ignore all later readings.
    struct TLeave {
        bool& Flag;
        ~TLeave() { Flag = false; }
    } leave{FInReading};

    RefreshChannelPanel(*driver);
    // Stands before the returns below, so that the triggers also learn of an invalid reading when
    // the link is down or the load is out of range.
    if (!driver->Valid)
        TWeighingTriggers::NoteReadingLost(FState, *FCustomScale);
    // An armed weighing is cancelled here, so it cannot be taken at whatever weight follows. A
    // dead link takes precedence in the message: with Alive false and OutOfRange true, the alarm
    // says that there is no transmission.
    if (!driver->Alive || driver->OutOfRange) {
        FSequence.CancelArmed();
        FDisplay->ShowAlarm(driver->Alive ? strtxtBeyondRangeInfo() : strtxtNoTransmissionWithScale());
        return 0;
    }
    // In print mode the first call after the link is back only changes the alarm into the prompt;
    // no weight is taken from it.
    if (driver->PrintMode && FDisplay->InfoShows(strtxtNoTransmissionWithScale())) {
        FDisplay->ShowPrompt(strtxtFormScale006());
        return 0;
    }
    // The info text is cleared except in print mode while the print idle timer is not running, so
    // that the prompt stays in view until then.
    if (!(driver->PrintMode && !FTimers->IsPrintIdleRunning()))
        FDisplay->ClearInfo();
    // A live but invalid reading still clears an old alarm above, while the weighing item keeps
    // the values of the last valid reading.
    if (!driver->Valid)
        return 0;

    TCustomWeighting& weighing = FCustomScale->WeightingItem;
    // Works out net and tare from the indicator's values, the hand tare and the first weighing,
    // according to the weighing kind.
    const TReadingTare tare =
        ComputeReadingTare(FPanel->GetWeighingKind(), FPanel->GetHandTare(), weighing.ValueFirstWeighing,
                           driver->Tare, driver->Gross, driver->Net);
    weighing.SetIsHandTare(tare.IsHandTare);
    // The real value keeps the net exactly as the indicator gave it; the net and tare set next are
    // the computed ones and can differ from it.
    weighing.SetValueReal(driver->Net);
    weighing.SetValueNet(tare.Net);
    weighing.SetValueTare(tare.Tare);
    weighing.SetValueGross(driver->Gross);
    weighing.SetAlibiNbr(driver->AlibiNbr);
    // A driver without an alibi memory has no record time: the weighing is
    // dated now rather than at an empty date.
    weighing.WeighingDate =
        driver->RecordDateTime.isValid() ? driver->RecordDateTime : QDateTime::currentDateTime();

    FDisplay->ShowStable(driver->Stable);
    const auto pieces = [this](double weight) {
        const TCustomWeighting& w = FCustomScale->WeightingItem;
        return FCustomScale->GetPieceCountText(weight, w.IsCountingCalibrated, w.CountingPieceWeight);
    };
    FDisplay->ShowWeight(driver->WeightKind, tare.Net, driver->Gross, tare.ShownTare,
                         FCustomScale->Accuracy(), pieces(tare.Net), pieces(driver->Gross));
    // The sequence works on the same weighing item, so it runs after the values above are filled
    // in. The triggers are told afterwards, because they need to know what was stored.
    const qint32 stored = WithStationLog([this] { return FSequence.HandleValidReading(); });
    TWeighingTriggers::NoteReadingHandled(FState, *FCustomScale, stored);
    return stored;
}

void TFormScale::ActDoWeightingExecute() {
    // A second press, or a timer's request, while a weighing is under way is ignored.
    if (FSequence.IsWeighingInProgress())
        return;
    // Takes the focus off an editor in this window, so that an edit still open there ends before
    // the weighing begins.
    setFocus();
    // Without a live reading nothing is armed: a weighing armed now would be
    // taken at whatever reading comes once the link is back, unseen by the
    // operator who asked for it.
    TTransmission* driver = Driver();
    // The virtual scale passes without this test, as its weight comes from the slider and is there
    // at any time.
    if (driver && FScaleId != VirtualScaleId && (!driver->Alive || driver->OutOfRange)) {
        const QString why = driver->Alive ? strtxtBeyondRangeInfo() : strtxtNoTransmissionWithScale();
        // While the port or socket is down, its own error stays with the reason.
        QString text = why;
        if (!driver->IsConnected() && !driver->LinkErrorText().isEmpty())
            text += QLatin1Char('\n') + driver->LinkErrorText();
        ShowStatusMessage(TScaleStatusBar::ImgError, why, text);
        return;
    }
    WithStationLog([this] { return FSequence.RequestWeighing(FLayout->trbNetValue->value()); });
}

void TFormScale::ActDoTareExecute() {
    FSequence.RequestTare();
}

void TFormScale::ActDoZeroExecute() {
    FSequence.RequestZero();
}

void TFormScale::ActCountingCalibrationExecute() {
    setFocus();
    TCustomWeighting& weighing = FCustomScale->WeightingItem;
    // No reading fills the item on the virtual scale, so it is filled here. The slider gives the
    // net weight and the hand tare is added for the gross: position 500 and tare 20 give net 500
    // and gross 520.
    if (FScaleId == VirtualScaleId) {
        const double position = FLayout->trbNetValue->value();
        const double tare = FPanel->GetHandTare();
        weighing.SetValueReal(position);
        weighing.SetValueNet(position);
        weighing.SetValueTare(tare);
        weighing.SetValueGross(position + tare);
    }
    // Stays 1 when there is no driver to tell the kind of weight.
    qint32 weightKind = 1;
    if (TTransmission* driver = Driver()) {
        if (!driver->Alive) {
            ShowStatusMessage(TScaleStatusBar::ImgError, strtxtFormScale011(), strtxtFormScale020());
            return;
        }
        // An unstable reading keeps the piece weight there is.
        if (!driver->Valid || !driver->Stable) {
            ShowStatusMessage(TScaleStatusBar::ImgError, strtxtFormScale011(), strtxtFormScale008());
            return;
        }
        weightKind = driver->WeightKind;
    }
    TResultRec result;
    TManagerCustomScale::GetInstance()->CalibrateCounting(*FCustomScale, weightKind, result);
    if (result.IsOk) {
        ShowStatusMessage(TScaleStatusBar::ImgInfo, strtxtFormScale012(), strtxtFormScale009());
        ShowTimedMessage(this, strtxtFormScale009(), false, 2000);
        // A negative accuracy is taken as no decimals. With accuracy 3, a piece weight of 12.5 is
        // shown as 12.500.
        FLayout->lblDisplayValue1Item->setText(
            QString::number(weighing.CountingPieceWeight, 'f', qMax(0, FCustomScale->Accuracy())));
    } else {
        FLayout->lblDisplayValue1Item->setText(QStringLiteral("---"));
        ShowStatusMessage(TScaleStatusBar::ImgError, strtxtFormScale013(),
                          result.Info.isEmpty() ? strtxtFormScale010() : result.Info);
    }
    // Redraws the virtual scale with the piece count from the new calibration. On other scales it
    // does nothing, and the next valid reading updates the count.
    TrbNetValueChanged();
}

void TFormScale::ActCountingModePrintExecute() {
    TManagerCustomScale* logic = TManagerCustomScale::GetInstance();
    // Printing is a function set from elsewhere; until it is set, the action does nothing.
    if (!logic->PrintCountingReceipt)
        return;
    const QString unit =
        QLatin1Char(' ') + TManagerDictionaries::GetInstance()->GetUnitName(FCustomScale->IdUnit());
    // Weight, piece weight and count are taken from the labels, so the receipt shows the same
    // figures as the display, rounding included.
    const QList<QPair<QString, QString>> rows{
        {strtxtManagerReports072(), THelpFunctions::DateTimeToShortStr(FTime->LocalNow())},
        {strtxtManagerReports069(), FLayout->lblDisplayValue2->text() + unit},
        {strtxtManagerReports070(), FLayout->lblDisplayValue1Item->text() + unit},
        {strtxtManagerReports071(), FLayout->lblDisplayValueCount->text()}};
    const TResultRec result = logic->PrintCountingReceipt(FScaleId, rows);
    if (!result.IsOk && !result.Info.isEmpty())
        ShowStatusMessage(TScaleStatusBar::ImgError, result.Info, result.Info);
}

void TFormScale::TrbNetValueChanged() {
    // The slider's signal is connected for each scale; without this test a move could overwrite a
    // real reading on the display.
    if (FScaleId != VirtualScaleId)
        return;
    const double position = FLayout->trbNetValue->value();
    const TCustomWeighting& w = FCustomScale->WeightingItem;
    FDisplay->ShowValue(
        position, FCustomScale->Accuracy(),
        FCustomScale->GetPieceCountText(position, w.IsCountingCalibrated, w.CountingPieceWeight));
}

void TFormScale::ResetAfterWeighing(bool afterWeighing) {
    FSequence.ResetAfterWeighing(afterWeighing);
}

void TFormScale::ShowStatusMessage(int kind, const QString& title, const QString& text) {
    FLayout->statusBarInfo->ShowStatusMessage(kind, title, text);
}

void TFormScale::AddLogRow(int kind, const QString& infoText, const QString& logData) {
    // The row is filed under the weighing saved last, so a record that comes before the next save
    // still belongs to the previous one.
    const qint32 lastSaved = FCustomScale->WeightingItem.IdLastSavedWeighing;
    TManagerCustomScale::GetInstance()->Service().InsertWeighingLog(lastSaved, FScaleId, kind, infoText,
                                                                    logData, 0);
}

void TFormScale::WriteCommLog(const QString& prefix, const QByteArray& data, bool hexDump) {
    FScaleLog->WriteCommLog(prefix, data, hexDump);
}

// ---- elements to the indicator ----

int TFormScale::SendElementsToIndicator(qint32 tableNr, const TElementSendList& list) {
    TTransmission* driver = Driver();
    if (!driver)
        return 0;
    int count = 0;
    switch (FCustomScale->IdMeasurer()) {
    case ReadWriteMeasurer: {
        // A progress window left from an earlier upload goes first, even if the new list turns out
        // to be empty.
        delete FSendProgress.data();
        if (list.empty())
            return 0;
        // Only the first row goes to this indicator, as one queued write with
        // the next poll: one row is sent, and no progress follows.
        const TElementSendToInd& row = *list.front();
        // The product is stored in the settings as well as in the weighing item, because FormShow
        // reads it back from there when the window is opened again.
        TManagerDbSettings::GetInstance()->SetScaleProductId(FScaleId, row.IdElement);
        FCustomScale->WeightingItem.IdProduct = row.IdElement;
        // The row must carry at least five values: the first is queued by itself, the next four as
        // one group.
        driver->QueueValueToSend(row.SendValues[0]);
        driver->QueueFourValuesToSend(row.SendValues[1], row.SendValues[2], row.SendValues[3],
                                      row.SendValues[4]);
        return 1;
    }
    case TableUploadMeasurer:
        // A count of 0 or less is returned as it is, and no progress window is opened for it.
        count = driver->SetElementsToSend(tableNr, list);
        delete FSendProgress.data();
        if (count <= 0)
            return count;
        break;
    default:
        return 0;
    }
    driver->OnSendProgress = [this](const QByteArray& text, bool more) {
        SendProgressChanged(QString::fromUtf8(text), more);
    };
    FSendProgress = new TFormProgress(this, QString(), count + 1, false, false, true);
    // The window deletes itself when it is closed, by the last progress call or by the operator.
    // FSendProgress is then null, which the other methods test for.
    FSendProgress->setAttribute(Qt::WA_DeleteOnClose);
    FSendProgress->show();
    return count;
}

void TFormScale::SendProgressChanged(const QString& text, bool more) {
    // Progress that comes after the window was closed is dropped; the upload itself is not touched
    // by this.
    if (!FSendProgress)
        return;
    if (more)
        FSendProgress->StepIt(false, text);
    else
        FSendProgress->close();
}

// ---- closing ----

void TFormScale::closeEvent(QCloseEvent* event) {
    // A further close event after FormClose has run is accepted at once, so that stopping and
    // saving are not done twice.
    if (FClosing) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TFormScale::FormCloseQuery() {
    // A forced close is asked for first, so it wins over the setting that keeps the window open.
    // Without force, a scale that is no longer in the manager's list can be closed.
    if (TakeForcedClose())
        return true;
    std::shared_ptr<TScale> configured = TManagerScales::GetInstance()->GetScaleById(FScaleId);
    return !(configured && configured->UnableToClose());
}

void TFormScale::FormClose() {
    // Set first, so that readings arriving while things are stopped return 0 from ReadingChanged.
    // Timers, modules and driver stop before the values are saved, and so no longer change what is
    // written.
    FClosing = true;
    FPanel->SetFramesLive(false);
    if (FSoundPlayer)
        FSoundPlayer->Stop();
    FTimers->StopOnClose();
    // The modules stop before the driver closes, because a card that is read hands its text to the
    // driver.
    FModules->Stop();
    if (TTransmission* driver = Driver())
        driver->Close();
    TScaleWindowMemory::SaveRememberedValues(*FCustomScale);
    SaveWindowPlace();
    const TCustomWeighting& weighing = FCustomScale->WeightingItem;
    if (FCustomScale->IsAutoTrackingWgt())
        TScaleWindowMemory::SaveLastGross(FScaleId, weighing.LastValueGross);
    TScaleWindowMemory::SaveLastWeighing(FScaleId, weighing.LastWeighingDate, FState.LastNoWgtAlertId);
    QWidget* tab = FLayout->pcMain->currentWidget();
    // Counting and preview are recognised by their pages; whatever else is current is remembered
    // as weighing.
    TScaleWindowMemory::SaveLastMode(FScaleId,
                                     tab == FLayout->tsCountingMode  ? TScaleWindowMemory::ModeCounting
                                     : tab == FLayout->tsPreviewMode ? TScaleWindowMemory::ModePreview
                                                                     : TScaleWindowMemory::ModeWeighing);
}

void TFormScale::SaveWindowPlace() {
    std::shared_ptr<TScale> configured = TManagerScales::GetInstance()->GetScaleById(FScaleId);
    if (!configured)
        return;
    const QWidget* frame = SubWindow() ? static_cast<QWidget*>(SubWindow()) : this;
    configured->SetFormPos(frame->pos());
    configured->SetFormSize(QPoint(frame->width(), frame->height()));
    // The left width has a meaning for the layout with several lines only, so it is set to 0
    // before saving when that layout is off.
    if (!configured->EweighingIsMultipleLines())
        configured->SetEweighingLeftWidth(0);
    TResultRec result;
    TManagerScales::GetInstance()->SaveScaleWindowLayout(*configured, result);
}

void TFormScale::resizeEvent(QResizeEvent* event) {
    TFormAncestorForScale::resizeEvent(event);
    FormResize();
}

void TFormScale::FormResize() {
    // Sizes the two preview columns and leaves the list alone when the preview mode is off or the
    // column count is not 2.
    QTreeWidget* list = FLayout->lstPreview;
    if (!FLayout->pcMain->isTabVisible(FLayout->pcMain->indexOf(FLayout->tsPreviewMode)) ||
        list->columnCount() != 2)
        return;
    const int width = list->viewport()->width();
    list->setColumnWidth(0, qRound(width / 2.0));
    // The second column gets what the first leaves, less 50 pixels, and never a negative width. A
    // width of 401 gives 201 and 150; a width of 80 gives 40 and, instead of -10, 0.
    list->setColumnWidth(1, qMax(0, width - list->columnWidth(0) - 50));
}

void TFormScale::PcMainChange() {
    FLayout->HighlightActiveTab();
    // A page may get its final size only when it is brought to the front, so the columns are
    // worked out again at each change of tab.
    FormResize();
}

void TFormScale::ConnectModules() {
    FModules->OnCard = [this](const QString& cardText) {
        // The card text is converted to the code page once, so the log shows the same bytes that
        // are handed to the driver.
        const QByteArray card = TCodePage::FromUnicode(cardText);
        WriteCommLog(QStringLiteral("TAG:"), card, false);
        if (TTransmission* driver = Driver())
            driver->SetTextToSend(card);
    };
    FSequence.Steps.NotifyPlc = [this](qint32) { FModules->WeighingSaved(); };
    // The printer is passed as a function, so the export steps ask for it when they print and not
    // now.
    InstallWeighingExportSteps(FSequence.Steps, [this] { return FModules->Printer(); });
    // Connecting comes last, so that a card read right away finds OnCard already set.
    FModules->Connect();
}
