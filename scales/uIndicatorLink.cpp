#include "uIndicatorLink.h"

#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

// ---- serial ----

TSerialLink::TSerialLink() : ComPort(std::make_unique<QSerialPort>()) {
    QObject::connect(ComPort.get(), &QSerialPort::readyRead, [this] {
        const QByteArray data = ComPort->readAll();
        if (!data.isEmpty() && OnBytes)
            OnBytes(data);
    });
    // An unplugged adapter reports a resource error, a line that hung up
    // (its other end closed) a read error on every read; either leaves the
    // port half-open. Close it: the driver drops the reading it carried and
    // its time-out reopens the port once it is back.
    QObject::connect(ComPort.get(), &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) && ComPort->isOpen())
            Close();
    });
}

TSerialLink::~TSerialLink() {
    ComPort->disconnect();
    if (ComPort->isOpen())
        ComPort->close();
}

bool TSerialLink::Open() {
    if (ComPort->isOpen())
        return true;
    ComPort->setBaudRate(Settings.BaudRate);
    ComPort->setDataBits(Settings.DataBits);
    ComPort->setParity(Settings.Parity);
    ComPort->setStopBits(Settings.StopBits);
    ComPort->setFlowControl(Settings.FlowControl);
    // open() applies the settings and fails on one the port cannot take
    // (1.5 stop bits on Linux, for one).
    if (!ComPort->open(QIODevice::ReadWrite))
        return false;
    if (OnOpened)
        OnOpened(0);
    return true;
}

void TSerialLink::Close() {
    if (!ComPort->isOpen())
        return;
    ComPort->close();
    if (OnClosed)
        OnClosed();
}

bool TSerialLink::IsConnected() const {
    return ComPort->isOpen();
}

qint64 TSerialLink::Write(const QByteArray& data) {
    return ComPort->isOpen() ? ComPort->write(data) : -1;
}

void TSerialLink::SetEndpoint(const QString& name, quint16) {
    ComPort->setPortName(name);
}

void TSerialLink::SetLineSettings(const TSerialLineSettings& settings) {
    Settings = settings;
}

QString TSerialLink::LastErrorText() const {
    return ComPort->errorString();
}

// ---- TCP ----

TTcpLink::TTcpLink() : Sock(std::make_unique<QTcpSocket>()) {
    QObject::connect(Sock.get(), &QTcpSocket::connected, [this] {
        SetTcpKeepAlive(*Sock);
        if (OnOpened)
            OnOpened(0);
    });
    QObject::connect(Sock.get(), &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
        // A failed attempt: the socket falls back to unconnected without a
        // disconnected() signal, so report it as an open with an error.
        if (Sock->state() != QAbstractSocket::ConnectedState && OnOpened)
            OnOpened(static_cast<int>(error) + 1);
    });
    QObject::connect(Sock.get(), &QTcpSocket::disconnected, [this] {
        if (OnClosed)
            OnClosed();
    });
    QObject::connect(Sock.get(), &QTcpSocket::readyRead, [this] {
        const QByteArray data = Sock->readAll();
        if (!data.isEmpty() && OnBytes)
            OnBytes(data);
    });
}

TTcpLink::~TTcpLink() {
    Sock->disconnect();
    Sock->abort();
}

void SetTcpKeepAlive(QAbstractSocket& socket) {
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0)
        return;
    int idleSeconds = 3;
    int intervalSeconds = 1;
    setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds);
    setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds);
}

bool TTcpLink::Open() {
    if (Sock->state() != QAbstractSocket::UnconnectedState)
        return true;
    if (Host.isEmpty() || PortNr == 0)
        return false;
    Sock->connectToHost(Host, PortNr);
    return true;
}

void TTcpLink::Close() {
    if (Sock->state() == QAbstractSocket::UnconnectedState)
        return;
    // abort() drops unsent data at once; a driver closing its link has
    // nothing left worth sending, and a graceful close could linger.
    Sock->abort();
}

bool TTcpLink::IsConnected() const {
    return Sock->state() == QAbstractSocket::ConnectedState;
}

bool TTcpLink::IsClosed() const {
    return Sock->state() == QAbstractSocket::UnconnectedState;
}

qint64 TTcpLink::Write(const QByteArray& data) {
    return IsConnected() ? Sock->write(data) : -1;
}

void TTcpLink::SetEndpoint(const QString& host, quint16 port) {
    Host = host;
    PortNr = port;
}

QString TTcpLink::LastErrorText() const {
    return Sock->errorString();
}

// ---- fake ----

bool TFakeLink::Open() {
    ++OpenCalls;
    if (State != Unconnected)
        return true;
    if (FailOpen)
        return false;
    if (SerialLike || AutoConnect) {
        State = Connected;
        if (OnOpened)
            OnOpened(0);
    } else {
        State = Connecting;
    }
    return true;
}

void TFakeLink::Close() {
    const bool wasConnected = State == Connected;
    State = Unconnected;
    if (wasConnected && OnClosed)
        OnClosed();
}

qint64 TFakeLink::Write(const QByteArray& data) {
    if (State != Connected)
        return -1;
    Written += data;
    return data.size();
}

void TFakeLink::PeerSend(const QByteArray& data) {
    if (State == Connected && OnBytes)
        OnBytes(data);
}

void TFakeLink::PeerClose() {
    Close();
}

void TFakeLink::CompleteConnect(int errorCode) {
    if (State != Connecting)
        return;
    State = errorCode == 0 ? Connected : Unconnected;
    if (OnOpened)
        OnOpened(errorCode);
}

QByteArray TFakeLink::TakeWritten() {
    QByteArray out;
    out.swap(Written);
    return out;
}
