#pragma once

#include "SerialTransmission.h"
#include "Transmission.h"
#include "uResultRec.h"

#include <QString>

class TScale;

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The settings of one scale that the factory reads. The scale configuration
// fills it; it holds nothing the factory does not use.
struct TScaleTransmissionSettings {
    qint32 Id = 0;
    qint32 IdMeasurer = 0;
    qint32 IdMeasurerConnection = 0;
    QString PortCom;
    QString TcpIp;
    qint32 TcpIpPort = 0;
    qint32 Accuracy = 0;
    double PlotValue = 0;
    bool ShowValueInBrackets = false;
    bool IsPcOK = false;
    qint32 PcOKInterval = 0;
    qint32 MeasurerIntervalSend = 0;
    qint32 MeasurerIntervalTimeout = 0;
    qint32 IdMeasurerBaudRate = 0;
    qint32 IdMeasurerDataBits = 0;
    qint32 IdMeasurerFlowControl = 0;
    qint32 IdMeasurerParity = 0;
    qint32 IdMeasurerStopBits = 0;
    qint32 MeasurePortNbr = 0;
    bool IsAlibiEnabled = false;
    // Peripheral modules switched on for the scale. The PLC module follows
    // the same switch as the window, the settings page and the station logic.
    bool ImportPLCActive = false;
    bool ImportLCamera1Active = false;
    bool ImportLCamera2Active = false;
    bool ExportPrinterIsActive = false;
    bool ReaderIsActive = false;

    // What the factory reads of a configured scale.
    static TScaleTransmissionSettings FromScale(const TScale& scale);
};

// What the holder needs of a peripheral module (PLC, reading camera, printer,
// card reader): the modules live in a higher layer and plug in here.
class IScaleModule {
public:
    virtual ~IScaleModule() = default;
    // Drop every callback into the owner.
    virtual void ClearCallbacks() = 0;
    // Stop the module (close it, for a card reader).
    virtual void Stop() = 0;
};

// Creators of the peripheral modules; an empty creator makes none.
struct TScaleModuleFactory {
    std::function<std::unique_ptr<IScaleModule>(qint32 scaleId)> CreatePLCModule;
    std::function<std::unique_ptr<IScaleModule>(qint32 cameraNr, qint32 scaleId)> CreateLCameraModule;
    std::function<std::unique_ptr<IScaleModule>(qint32 scaleId)> CreatePrinterModule;
    std::function<std::unique_ptr<IScaleModule>(qint32 scaleId)> CreateCardReader;
};

// One row of the indicator-type table: the driver class for each connection
// kind (empty: none) and the record format some dialogue drivers take.
struct TScaleDriverRow {
    qint32 IdMeasurer = 0;
    const char* SerialClass = nullptr;
    const char* TcpClass = nullptr;
    qint32 FormatVariant = 0;
};

// Creates a driver class by name. Driver classes live in the drivers layer,
// which registers them here at start-up.
class TDriverRegistry {
public:
    using TCreator =
        std::function<std::unique_ptr<TTransmission>(TTransmissionEnv env, qint32 formatVariant)>;

    static TDriverRegistry& Instance();
    void Register(const QString& className, TCreator creator);
    void Unregister(const QString& className);
    bool IsRegistered(const QString& className) const;
    std::unique_ptr<TTransmission> Create(const QString& className, TTransmissionEnv env,
                                          qint32 formatVariant) const;

private:
    std::map<QString, TCreator> Creators;
};

// Per-scale holder of everything that talks to hardware for one scale
// window: the indicator driver and the optional peripheral modules. Its
// constructor is the driver factory. Opening and hooking callbacks is the
// owner's business.
class TManagerScaleTransmission {
public:
    static constexpr qint32 VirtualScaleId = 2;

    // The driver runs on the given clock (the program's when null).
    explicit TManagerScaleTransmission(const TScaleTransmissionSettings* scale,
                                       const TScaleModuleFactory& modules = {}, ITimeSource* time = nullptr);
    // The same from a configured (or runtime) scale; null makes an empty holder.
    explicit TManagerScaleTransmission(const TScale* scale, const TScaleModuleFactory& modules = {},
                                       ITimeSource* time = nullptr);
    ~TManagerScaleTransmission();
    TManagerScaleTransmission(const TManagerScaleTransmission&) = delete;
    TManagerScaleTransmission& operator=(const TManagerScaleTransmission&) = delete;

    // The table binding indicator type ids and connection kinds to classes.
    static const std::vector<TScaleDriverRow>& DriverTable();
    static const TScaleDriverRow* FindDriverRow(qint32 idMeasurer);
    // The class for a type and kind, or empty when there is none.
    static QString DriverClassFor(qint32 idMeasurer, qint32 connectionKind);

    // Creates and configures a driver for the scale; fills result with the
    // reason when there is none. Used by the constructor; tests call it with
    // their own environment.
    static std::unique_ptr<TTransmission> CreateDriver(const TScaleTransmissionSettings& scale,
                                                       TResultRec& result, TTransmissionEnv env = {});

    std::unique_ptr<TTransmission> Driver;
    std::unique_ptr<IScaleModule> PLCModule;
    std::unique_ptr<IScaleModule> LCameraModule1;
    std::unique_ptr<IScaleModule> LCameraModule2;
    std::unique_ptr<IScaleModule> PrinterModule;
    std::unique_ptr<IScaleModule> CardReader;
    // Why Driver is null, when it is and the scale asked for one.
    TResultRec DriverResult;

private:
    void Build(const TScaleTransmissionSettings& scale, const TScaleModuleFactory& modules,
               ITimeSource* time);
};
