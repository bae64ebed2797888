#pragma once

#include "Transmission.h"
#include "uIndicatorLink.h"

// What a transport is built with. Empty fields mean the program's own: the
// system clock and a real port or socket. Tests pass a manual clock and a
// fake link.
struct TTransmissionEnv {
    ITimeSource* Time = nullptr;
    std::unique_ptr<IIndicatorLink> Link;
};

// Transport base of every serial driver: owns the port and resets the reading
// state when the port opens.
class TSerialTransmission : public TTransmission {
public:
    explicit TSerialTransmission(TTransmissionEnv env = {});
    ~TSerialTransmission() override;

    bool IsConnected() const override { return Link->IsConnected(); }
    bool IsLinkClosed() const override { return !Link->IsConnected(); }
    bool OpenLink() override;
    void CloseLink() override;
    qint64 WriteLink(const QByteArray& data) override { return Link->Write(data); }
    bool IsTcp() const override { return false; }
    QString LinkDescription() const override { return QString::fromLatin1(PortName); }
    QString LinkErrorText() const override { return Link->LastErrorText(); }

    void PortAfterOpen();
    void PortAfterClose();

    // Each applies only while the port is closed and the value differs.
    void SetBaudRate(qint32 value);
    void SetDataBits(QSerialPort::DataBits value);
    void SetFlowControl(QSerialPort::FlowControl value);
    void SetParity(QSerialPort::Parity value);
    void SetStopBits(QSerialPort::StopBits value);
    const TSerialLineSettings& LineSettings() const { return Line; }

    // The real port, or null when the link is not a serial port (tests).
    QSerialPort* ComPort();
    IIndicatorLink& LinkObject() { return *Link; }

    QByteArray PortName;

protected:
    std::unique_ptr<IIndicatorLink> Link;

private:
    template <typename T> void ApplyLine(T TSerialLineSettings::*field, T value);
    TSerialLineSettings Line;
};
