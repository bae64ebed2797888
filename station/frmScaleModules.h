#pragma once

#include <QString>

#include <functional>

class TCardReaderTrans;
class TDeviceModule;
class TLCameraModule;
class TManagerScaleTransmission;
class TPLCLogicModule;
class TPrinterOuterModule;
class TScale;
class TScaleStatusBar;

// The scale window's side of its peripheral modules: gives each module the
// scale's address and log switch, hooks its events, starts it, shows the
// connection states in the status bar and stops everything when the window
// closes.
class TScaleWindowModules {
public:
    TScaleWindowModules(TManagerScaleTransmission& transmission, const TScale& scale,
                        TScaleStatusBar& statusBar);
    ~TScaleWindowModules();

    // The card reader's card, after the window showed it.
    std::function<void(const QString& cardText)> OnCard;

    // Addresses, events and start of every module the scale switches on.
    void Connect();
    // The PLC learns that a weighing was stored (nothing without a PLC).
    void WeighingSaved();
    // Modules stopped and the card reader closed; no event reaches the
    // window afterwards.
    void Stop();

    TPLCLogicModule* Plc() const;
    TLCameraModule* Camera(int cameraNr) const;
    TPrinterOuterModule* Printer() const;
    TCardReaderTrans* CardReader() const;

private:
    void ModuleChanged(bool connected);
    void CameraModuleChanged();
    static bool Start(TDeviceModule* module, const QString& host, qint32 port, bool logEnabled);

    TManagerScaleTransmission& m_transmission;
    const TScale& m_scale;
    TScaleStatusBar& m_statusBar;
};
