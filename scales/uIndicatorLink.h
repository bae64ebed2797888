#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

#include <functional>
#include <memory>

class QAbstractSocket;
class QTcpSocket;

// Keep-alive on a connected socket, probing after 3000 ms of silence and
// every 1000 ms after that, so a peer that vanished without closing shows as
// a lost connection within seconds. Call it once the socket is connected.
void SetTcpKeepAlive(QAbstractSocket& socket);

// Serial line parameters as the port takes them.
struct TSerialLineSettings {
    qint32 BaudRate = 9600;
    QSerialPort::DataBits DataBits = QSerialPort::Data8;
    QSerialPort::FlowControl FlowControl = QSerialPort::NoFlowControl;
    QSerialPort::Parity Parity = QSerialPort::NoParity;
    QSerialPort::StopBits StopBits = QSerialPort::OneStop;

    bool operator==(const TSerialLineSettings&) const = default;
};

// Where a driver's bytes come from and go to. Serial ports, sockets and the
// in-memory link of the tests all look the same to the transport above.
// Events are delivered on the owner's thread.
class IIndicatorLink {
public:
    virtual ~IIndicatorLink() = default;

    // Serial: opens the port now (true = open; OnOpened(0) already raised).
    // TCP: starts connecting (true = attempt started; OnOpened follows).
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Bytes can flow (port open, socket connected).
    virtual bool IsConnected() const = 0;
    // Nothing is going on: a socket neither connecting nor connected.
    virtual bool IsClosed() const = 0;
    virtual qint64 Write(const QByteArray& data) = 0;

    // Where to connect: a device name for serial links, host and port for TCP.
    virtual void SetEndpoint(const QString& nameOrHost, quint16 port) = 0;
    virtual void SetLineSettings(const TSerialLineSettings&) {}
    virtual QString LastErrorText() const { return {}; }

    std::function<void(int errorCode)> OnOpened;
    std::function<void()> OnClosed;
    std::function<void(const QByteArray&)> OnBytes;
};

// A serial port. Line settings are applied at the next open.
class TSerialLink : public IIndicatorLink {
public:
    TSerialLink();
    ~TSerialLink() override;

    bool Open() override;
    void Close() override;
    bool IsConnected() const override;
    bool IsClosed() const override { return !IsConnected(); }
    qint64 Write(const QByteArray& data) override;
    void SetEndpoint(const QString& name, quint16) override;
    void SetLineSettings(const TSerialLineSettings& settings) override;
    QString LastErrorText() const override;

    QSerialPort& Port() { return *ComPort; }

private:
    std::unique_ptr<QSerialPort> ComPort;
    TSerialLineSettings Settings;
};

// A TCP client socket with keep-alive (3000 ms idle, 1000 ms between probes).
class TTcpLink : public IIndicatorLink {
public:
    TTcpLink();
    ~TTcpLink() override;

    bool Open() override;
    void Close() override;
    bool IsConnected() const override;
    bool IsClosed() const override;
    qint64 Write(const QByteArray& data) override;
    void SetEndpoint(const QString& host, quint16 port) override;
    QString LastErrorText() const override;

    QTcpSocket& Socket() { return *Sock; }

private:
    std::unique_ptr<QTcpSocket> Sock;
    QString Host;
    quint16 PortNr = 0;
};

// In-memory link for tests: the test plays the indicator. With SerialLike the
// link opens at once; otherwise it behaves like a socket that connects when
// the test calls CompleteConnect (or at once when AutoConnect is set).
class TFakeLink : public IIndicatorLink {
public:
    explicit TFakeLink(bool serialLike) : SerialLike(serialLike) {}

    bool Open() override;
    void Close() override;
    bool IsConnected() const override { return State == Connected; }
    bool IsClosed() const override { return State == Unconnected; }
    qint64 Write(const QByteArray& data) override;
    void SetEndpoint(const QString& nameOrHost, quint16 port) override {
        Endpoint = nameOrHost;
        EndpointPort = port;
    }
    void SetLineSettings(const TSerialLineSettings& settings) override { LineSettings = settings; }

    // Test side.
    void PeerSend(const QByteArray& data);
    void PeerClose();
    void CompleteConnect(int errorCode = 0);
    QByteArray TakeWritten();

    bool SerialLike;
    bool FailOpen = false;
    bool AutoConnect = true;
    int OpenCalls = 0;
    QString Endpoint;
    quint16 EndpointPort = 0;
    TSerialLineSettings LineSettings;
    QByteArray Written;

private:
    enum { Unconnected, Connecting, Connected } State = Unconnected;
};
