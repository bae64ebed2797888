#pragma once

#include <QSerialPort>
#include <QString>

#include <memory>
#include <vector>

// A connection kind: 1 serial port, 2 TCP/IP, 3 virtual (no indicator).
class TMeasurerConnection {
public:
    TMeasurerConnection(qint32 id, const QString& name) : Id(id), Name(name) {}
    qint32 Id = 0;
    QString Name;
};

// A selectable indicator type and what it can do. Id is the driver
// identifier of the factory table.
class TMeasurer {
public:
    qint32 Id = 0;
    QString Name;
    bool AlibiAvailable = false;
    bool TareAvailable = false;
    bool ZeroAvailable = false;
    bool TcpIpAvailable = false;
    // Fixed address of the indicator; -1: use the scale's own setting.
    qint32 PortNbr = -1;
};

// An id/name pair of a serial-line list.
struct TMeasurerListItem {
    qint32 Id = 0;
    QString Name;
};

// One "caption: value" line of the indicator set-up table.
class TItemMeasurerSetting {
public:
    QString Caption;
    QString Value;
};

enum TConnectionKind : qint32 { ConnectionSerial = 1, ConnectionTcpIp = 2, ConnectionVirtual = 3 };

// Builds the catalogue lists and the hint texts in code.
class TServiceMeasurer {
public:
    void FillConnectionKinds(std::vector<std::unique_ptr<TMeasurerConnection>>& list) const;
    void FillMeasurers(std::vector<std::unique_ptr<TMeasurer>>& list) const;
    QString GetMeasurerHint(qint32 id, qint32 connectionKind) const;
};

// Process-wide catalogue of indicator types, connection kinds and serial-line
// parameters. Built once; the main window releases it at shut-down.
class TManagerMeasurers {
public:
    // The rate used for the "Custom" baud-rate entry: no setting gives one,
    // so it is the indicators' common default.
    static constexpr qint32 CustomBaudRate = 9600;

    static TManagerMeasurers& GetInstance();
    static void ReleaseInstance();

    const std::vector<std::unique_ptr<TMeasurer>>& GetMeasurers();
    const std::vector<std::unique_ptr<TMeasurerConnection>>& GetConnectionKinds();
    const TMeasurer* FindMeasurer(qint32 id);
    bool SupportsAlibi(qint32 id);
    bool SupportsTare(qint32 id);
    bool SupportsZero(qint32 id);

    static qint32 BaudRateIdToPortValue(qint32 id);
    static QSerialPort::DataBits DataBitsIdToPortValue(qint32 id);
    static QSerialPort::FlowControl FlowControlIdToPortValue(qint32 id);
    static QSerialPort::Parity ParityIdToPortValue(qint32 id);
    static QSerialPort::StopBits StopBitsIdToPortValue(qint32 id);

    QString GetMeasurerHint(qint32 id, qint32 connectionKind) const;
    void DescribeMeasurerSettings(qint32 id, qint32 connectionKind, std::vector<TItemMeasurerSetting>& list);

    const std::vector<TMeasurerListItem> BaudRates;
    const std::vector<TMeasurerListItem> DataBits;
    const std::vector<TMeasurerListItem> FlowControls;
    const std::vector<TMeasurerListItem> Parities;
    const std::vector<TMeasurerListItem> StopBits;

private:
    TManagerMeasurers();

    bool ReloadConnectionKinds = true;
    bool ReloadMeasurers = true;
    TServiceMeasurer Service;
    std::vector<std::unique_ptr<TMeasurerConnection>> ConnectionKinds;
    std::vector<std::unique_ptr<TMeasurer>> Measurers;
};
