/*
 * Ties a serial link to the driver base: the link's open, close and byte callbacks lead to LinkUp,
 * LinkLost and ReceiveData. ClosingLink tells a close made by the driver from a lost port. Line
 * holds the port settings and is handed to the link at construction and after each accepted
 * change.
 */
#include "SerialTransmission.h"

TSerialTransmission::TSerialTransmission(TTransmissionEnv env)
    : TTransmission(env.Time), Link(env.Link ? std::move(env.Link) : std::make_unique<TSerialLink>()) {
    Link->OnOpened = [this](int error) {
        if (error == 0)
            PortAfterOpen();
    };
    Link->OnClosed = [this] { PortAfterClose(); };
    Link->OnBytes = [this](const QByteArray& data) { ReceiveData(data); };
    Link->SetLineSettings(Line);
}

// The callbacks are removed first, so that closing the link cannot call back into an object being
// destroyed.
TSerialTransmission::~TSerialTransmission() {
    Link->OnBytes = nullptr;
    Link->OnOpened = nullptr;
    Link->OnClosed = nullptr;
    Link->Close();
}

bool TSerialTransmission::OpenLink() {
    if (Link->IsConnected())
        return true;
    Link->SetEndpoint(QString::fromLatin1(PortName), 0);
    return Link->Open() && Link->IsConnected();
}

void TSerialTransmission::PortAfterOpen() {
    LinkUp(true);
}

// While the flag is set, LinkLost returns early and does not arm the response timer.
void TSerialTransmission::CloseLink() {
    ClosingLink = true;
    Link->Close();
    ClosingLink = false;
}

void TSerialTransmission::PortAfterClose() {
    LinkLost();
}

// A change made while connected is dropped, not kept for the next open.
template <typename T> void TSerialTransmission::ApplyLine(T TSerialLineSettings::*field, T value) {
    if (Link->IsConnected() || Line.*field == value)
        return;
    Line.*field = value;
    Link->SetLineSettings(Line);
}

void TSerialTransmission::SetBaudRate(qint32 value) {
    ApplyLine(&TSerialLineSettings::BaudRate, value);
}
void TSerialTransmission::SetDataBits(QSerialPort::DataBits value) {
    ApplyLine(&TSerialLineSettings::DataBits, value);
}
void TSerialTransmission::SetFlowControl(QSerialPort::FlowControl value) {
    ApplyLine(&TSerialLineSettings::FlowControl, value);
}
void TSerialTransmission::SetParity(QSerialPort::Parity value) {
    ApplyLine(&TSerialLineSettings::Parity, value);
}
void TSerialTransmission::SetStopBits(QSerialPort::StopBits value) {
    ApplyLine(&TSerialLineSettings::StopBits, value);
}

QSerialPort* TSerialTransmission::ComPort() {
    auto* serial = dynamic_cast<TSerialLink*>(Link.get());
    return serial ? &serial->Port() : nullptr;
}
