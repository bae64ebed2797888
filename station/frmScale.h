#pragma once

#include "frmAncestorForScale.h"
#include "uWeighingSequence.h"
#include "uWeighingTriggers.h"

#include <QPointer>

#include <functional>
#include <memory>

class ITimeSource;
class TCustomScaleWeighing;
class TDriverTextRouting;
class TFormOneScaleChannels;
class TFormProgress;
class TManagerPlayerSound;
class TManagerScaleTransmission;
class TScaleAttributePanel;
class TScaleLog;
class TScaleReadingDisplay;
class TScaleWindowLayout;
class TScaleWindowModules;
class TScaleAlertMails;
class TScaleWindowTimers;
class TTransmission;
class TWeighingSaveWorker;

// The window of one configured scale in the main window's workspace: the
// live reading, the attribute frames of the weighing in progress and the
// buttons that take, tare and zero. It owns the scale's runtime copy, its
// driver and modules, its timers; it keeps its tab, the last weighing and
// its place between openings.
class TFormScale : public TFormAncestorForScale {
    Q_OBJECT
public:
    static constexpr qint32 VirtualScaleId = 2;
    static constexpr qint32 MultiChannelMeasurer = 84;
    static constexpr qint32 ReadWriteMeasurer = 77;
    static constexpr qint32 TableUploadMeasurer = 79;
    static constexpr int NoStoredPosition = -1000;

    // Built hidden; shown by the main window. time: the timers' clock (the
    // program's clock when null).
    TFormScale(qint32 scaleId, const QString& caption, QWidget* parent = nullptr,
               ITimeSource* time = nullptr);
    ~TFormScale() override;

    qint32 GetScaleId() const override { return FScaleId; }
    // The scale window takes cards from its own reader only.
    void CardRead(const QString&, const TCardUser*) override {}
    int SendElementsToIndicator(qint32 tableNr, const TElementSendList& list) override;
    void ScaleWindowNotify() override {}

    // The driver's reading event: display, weighing values, triggers.
    // Returns the ID of a weighing it took (above 0 or -1), else 0.
    int ReadingChanged();
    void ActDoWeightingExecute();
    void ActDoTareExecute();
    void ActDoZeroExecute();
    // Counting tab: the piece weight from the reading and the preview of
    // the counting receipt.
    void ActCountingCalibrationExecute();
    void ActCountingModePrintExecute();
    // The virtual scale's slider moved.
    void TrbNetValueChanged();
    // Prepares the window for the next weighing.
    void ResetAfterWeighing(bool afterWeighing);

    void ShowStatusMessage(int kind, const QString& title, const QString& text);
    // What the status bar says while the scale offers no weighing type.
    static QString NoWeighingTypeText();
    void AddLogRow(int kind, const QString& infoText, const QString& logData);
    void WriteCommLog(const QString& prefix, const QByteArray& data, bool hexDump);
    void HideWeighingButton();

    TScaleWindowLayout& Layout() const { return *FLayout; }
    TScaleAttributePanel& Panel() const { return *FPanel; }
    // The channel panel of a multi-channel indicator, else null.
    TFormOneScaleChannels* ChannelPanel() const { return FChannelPanel; }
    TCustomScaleWeighing& CustomScale() const { return *FCustomScale; }
    TTransmission* Driver() const;
    TWeighingState& State() { return FState; }
    TScaleWindowTimers& Timers() const { return *FTimers; }
    TWeighingSequence& Sequence() { return FSequence; }
    // Stores this window's weighings off the window thread.
    TWeighingSaveWorker& SaveWorker() const { return *FSaveWorker; }
    TScaleWindowModules& Modules() const { return *FModules; }
    // This window's own scale log.
    TScaleLog& ScaleLog() const { return *FScaleLog; }
    bool IsShownOnce() const { return FShown; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateSteps(const QString& caption);
    void ApplyModes();
    void ApplyDisplaySettings();
    void ApplyTareZero();
    void CreateChannelPanel();
    void RefreshChannelPanel(TTransmission& driver);
    void LoadScalePhoto();
    void RestoreRememberedValues();
    void FormShow();
    void RestoreWindowPlace();
    void DisableSystemClose();
    void ConnectDriver();
    // The peripheral modules' addresses, events and start (after the driver's events).
    void ConnectModules();
    bool FormCloseQuery();
    void FormClose();
    void SaveWindowPlace();
    void FormResize();
    void PcMainChange();
    void SendProgressChanged(const QString& text, bool more);
    void WireSequence();
    // Runs a step of the sequence with the station logic's step lines going
    // into this window's log only.
    qint32 WithStationLog(const std::function<qint32()>& step);

    qint32 FScaleId;
    std::unique_ptr<TCustomScaleWeighing> FCustomScale;
    std::unique_ptr<TManagerScaleTransmission> FTransmission;
    // Declared after FTransmission: it goes first.
    std::unique_ptr<TScaleWindowModules> FModules;
    std::unique_ptr<TScaleWindowLayout> FLayout;
    std::unique_ptr<TScaleReadingDisplay> FDisplay;
    TScaleAttributePanel* FPanel = nullptr;
    TFormOneScaleChannels* FChannelPanel = nullptr;
    TWeighingState FState;
    std::unique_ptr<TScaleWindowTimers> FTimers;
    TScaleAlertMails* FAlertMails = nullptr; // owned as a child
    // The clock of the window's timers and of its driver.
    ITimeSource* FTime = nullptr;
    TWeighingSequence FSequence;
    // Declared after FSequence: it goes first, and an answer that comes
    // later finds no sequence to deliver to.
    std::unique_ptr<TWeighingSaveWorker> FSaveWorker;
    std::unique_ptr<TScaleLog> FScaleLog;
    // Made at the first sound: most scales never play one.
    std::unique_ptr<TManagerPlayerSound> FSoundPlayer;
    QPointer<TFormProgress> FSendProgress;
    // Where the driver's texts go; made with the driver.
    std::unique_ptr<TDriverTextRouting> FTextRouting;
    bool FShown = false;
    bool FClosing = false;
    bool FInReading = false;
};
