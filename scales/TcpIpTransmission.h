#pragma once

#include "SerialTransmission.h"

class QTcpSocket;

// Transport base of every TCP/IP driver: owns the socket and the connect
// check (2500 ms on the program's clock, ITimeSource::ConnectCheckInterval),
// and resets the reading state when a connection is made.
class TTcpIpTransmission : public TTransmission {
public:
    explicit TTcpIpTransmission(TTransmissionEnv env = {});
    ~TTcpIpTransmission() override;

    bool IsConnected() const override { return Link->IsConnected(); }
    bool IsLinkClosed() const override { return Link->IsClosed(); }
    // Starts connecting when the socket is closed and arms the connect check.
    bool OpenLink() override;
    void CloseLink() override;
    qint64 WriteLink(const QByteArray& data) override { return Link->Write(data); }
    bool IsTcp() const override { return true; }
    QString LinkDescription() const override { return QStringLiteral("%1:%2").arg(Host).arg(Port); }
    QString LinkErrorText() const override { return Link->LastErrorText(); }

    void SessionConnected(int errorCode);
    void SessionClosed();
    void ConnectTimerTick();

    // Apply only while the socket is closed.
    void SetHost(const QString& value);
    void SetPort(quint16 value);

    // The real socket, or null when the link is not a socket (tests).
    QTcpSocket* Socket();
    IIndicatorLink& LinkObject() { return *Link; }

    QString Host;
    quint16 Port = 0;
    std::unique_ptr<ITimer> ConnectTimer;

protected:
    std::unique_ptr<IIndicatorLink> Link;
};
