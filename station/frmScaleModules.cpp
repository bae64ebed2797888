/*
 * Connects a scale's outside devices (PLC, two cameras, printer and card reader) to its window.
 * Connect starts those that the scale's settings switch on and hooks their callbacks, which set
 * status bar icons and pass card texts to OnCard. The modules belong to the transmission and are
 * looked up there when needed. The callbacks hold this object, so Stop, which the destructor also
 * runs, must detach them while the transmission still exists.
 */
#include "frmScaleModules.h"

#include "cItemScale.h"
#include "cManagerScaleTransmission.h"
#include "frmScaleStatusBar.h"
#include "tkvCardReader.h"
#include "tkvLCameraModule.h"
#include "tkvPLCModule.h"
#include "tkvPrinterOuterModule.h"

namespace {
constexpr int ModulePanel = 1;
constexpr int CameraPanel = 2;
constexpr int TcpReaderType = 3;
} // namespace

TScaleWindowModules::TScaleWindowModules(TManagerScaleTransmission& transmission, const TScale& scale,
                                         TScaleStatusBar& statusBar)
    : m_transmission(transmission), m_scale(scale), m_statusBar(statusBar) {}

TScaleWindowModules::~TScaleWindowModules() {
    Stop();
}

// Gives null when the slot is empty or holds another kind of module, so callers have to check. The
// other lookups work the same way.
TPLCLogicModule* TScaleWindowModules::Plc() const {
    return dynamic_cast<TPLCLogicModule*>(m_transmission.PLCModule.get());
}

// Any number other than 1 means the second camera.
TLCameraModule* TScaleWindowModules::Camera(int cameraNr) const {
    return dynamic_cast<TLCameraModule*>(cameraNr == 1 ? m_transmission.LCameraModule1.get()
                                                       : m_transmission.LCameraModule2.get());
}

TPrinterOuterModule* TScaleWindowModules::Printer() const {
    return dynamic_cast<TPrinterOuterModule*>(m_transmission.PrinterModule.get());
}

TCardReaderTrans* TScaleWindowModules::CardReader() const {
    return dynamic_cast<TCardReaderTrans*>(m_transmission.CardReader.get());
}

// Opens no connection: it only sets address and log. The caller hooks OnChange next and then calls
// the module's own Start, so that the first change is not missed. False means no module or a
// refused address.
bool TScaleWindowModules::Start(TDeviceModule* module, const QString& host, qint32 port, bool logEnabled) {
    if (!module || !module->SetAddress(host, QString::number(port)))
        return false;
    module->SetLogEnabled(logEnabled);
    return true;
}

// The devices are independent of each other: one that is switched off, absent or refused is
// skipped and the rest still start.
void TScaleWindowModules::Connect() {
    TPLCLogicModule* plc = Plc();
    if (m_scale.ImportPLCActive() &&
        Start(plc, m_scale.ImportPLCHost(), m_scale.ImportPLCPort(), m_scale.ImportPLCLogActive())) {
        plc->OnChange = [this, plc](TDeviceModule*) { ModuleChanged(plc->DataValid()); };
        plc->Start();
    }
    struct TCameraSwitch {
        int Nr;
        bool Active;
        QString Host;
        qint32 Port;
        bool Log;
    };
    const TCameraSwitch cameras[] = {
        {1, m_scale.ImportLCamera1Active(), m_scale.ImportLCamera1Host(), m_scale.ImportLCamera1Port(),
         m_scale.ImportLCamera1LogActive()},
        {2, m_scale.ImportLCamera2Active(), m_scale.ImportLCamera2Host(), m_scale.ImportLCamera2Port(),
         m_scale.ImportLCamera2LogActive()},
    };
    for (const TCameraSwitch& c : cameras) {
        TLCameraModule* camera = Camera(c.Nr);
        if (c.Active && Start(camera, c.Host, c.Port, c.Log)) {
            // The callback does not say which camera changed, because the shared icon is worked
            // out from both again.
            camera->OnChange = [this](TDeviceModule*) { CameraModuleChanged(); };
            camera->Start();
        }
    }
    TPrinterOuterModule* printer = Printer();
    if (m_scale.ExportPrinterIsActive() &&
        Start(printer, m_scale.ExportPrinterIP(), m_scale.ExportPrinterPort(),
              m_scale.ExportPrinterLogActive())) {
        // The printer has no icon in the status bar, so its changes are ignored.
        printer->OnChange = [](TDeviceModule*) {};
        printer->Start();
    }
    TCardReaderTrans* reader = CardReader();
    const TItemSettingModuleReader& readerSettings = m_scale.ReaderSettings();
    if (reader && readerSettings.ReaderIsActive() &&
        reader->Configure(TcpReaderType, QString(), readerSettings.IsLogActive(),
                          QString::number(readerSettings.ReaderIpPort()), readerSettings.ReaderIp())) {
        reader->OnCardRead = [this](TCardReaderTrans*, const QString& cardText) {
            // Shown before OnCard runs, so a message from the handler can replace it.
            m_statusBar.ShowStatusMessage(TScaleStatusBar::ImgPlain, QStringLiteral("TAG: ") + cardText,
                                          QStringLiteral("TAG: ") + cardText);
            if (OnCard)
                OnCard(cardText);
        };
        reader->OnChange = [this, reader](TCardReaderTrans*) { ModuleChanged(reader->IsConnected()); };
        reader->Open();
    }
}

void TScaleWindowModules::WeighingSaved() {
    if (TPLCLogicModule* plc = Plc())
        plc->SignalWeighingSaved();
}

void TScaleWindowModules::Stop() {
    // No card text reaches the window after this; a later Connect needs OnCard set again.
    OnCard = nullptr;
    for (IScaleModule* module : {m_transmission.LCameraModule1.get(), m_transmission.LCameraModule2.get(),
                                 m_transmission.PLCModule.get(), m_transmission.PrinterModule.get(),
                                 m_transmission.CardReader.get()}) {
        if (!module)
            continue;
        // Callbacks go first, so that a change raised while the module stops cannot reach this
        // object or the status bar.
        module->ClearCallbacks();
        module->Stop();
    }
}

// The PLC and the card reader share this panel, so it shows the state of whichever reported last.
void TScaleWindowModules::ModuleChanged(bool connected) {
    m_statusBar.SetPanelImage(ModulePanel,
                              connected ? TScaleStatusBar::ImgModuleUp : TScaleStatusBar::ImgModuleDown);
}

void TScaleWindowModules::CameraModuleChanged() {
    // Up only when every camera the scale switches on is connected.
    auto up = [this](int nr, bool active) {
        TLCameraModule* camera = Camera(nr);
        // A camera that is switched off counts as up, so it cannot hold the icon down. With camera
        // 1 connected and camera 2 off the icon is up; with camera 2 on but not connected it is
        // down.
        return !active || (camera && camera->Connected());
    };
    const bool connected = up(1, m_scale.ImportLCamera1Active()) && up(2, m_scale.ImportLCamera2Active());
    m_statusBar.SetPanelImage(CameraPanel,
                              connected ? TScaleStatusBar::ImgModuleUp : TScaleStatusBar::ImgModuleDown);
}
