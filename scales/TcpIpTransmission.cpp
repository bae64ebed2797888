#include "TcpIpTransmission.h"

TTcpIpTransmission::TTcpIpTransmission(TTransmissionEnv env)
    : TTransmission(env.Time), Link(env.Link ? std::move(env.Link) : std::make_unique<TTcpLink>()) {
    ConnectTimer = Time().CreateTimer();
    ConnectTimer->SetInterval(Time().ConnectCheckInterval());
    ConnectTimer->SetHandler([this] { ConnectTimerTick(); });
    Link->OnOpened = [this](int error) { SessionConnected(error); };
    Link->OnClosed = [this] { SessionClosed(); };
    Link->OnBytes = [this](const QByteArray& data) { ReceiveData(data); };
}

TTcpIpTransmission::~TTcpIpTransmission() {
    ConnectTimer->Stop();
    Link->OnBytes = nullptr;
    Link->OnOpened = nullptr;
    Link->OnClosed = nullptr;
    Link->Close();
}

bool TTcpIpTransmission::OpenLink() {
    if (!Link->IsClosed())
        return true;
    Link->SetEndpoint(Host, Port);
    if (!Link->Open())
        return false;
    ConnectTimer->Start();
    return true;
}

void TTcpIpTransmission::CloseLink() {
    // A connect check left running would restart the time-out after the
    // owner closed the driver, and that reconnects it.
    ConnectTimer->Stop();
    ClosingLink = true;
    Link->Close();
    ClosingLink = false;
}

void TTcpIpTransmission::SessionConnected(int errorCode) {
    LinkUp(errorCode == 0);
}

void TTcpIpTransmission::SessionClosed() {
    LinkLost();
    if (Link->IsConnected())
        CloseLink();
}

void TTcpIpTransmission::ConnectTimerTick() {
    ConnectTimer->Stop();
    if (!Link->IsConnected())
        ResponseTimer->Start();
}

void TTcpIpTransmission::SetHost(const QString& value) {
    if (!Link->IsClosed())
        return;
    Host = value;
    Link->SetEndpoint(Host, Port);
}

void TTcpIpTransmission::SetPort(quint16 value) {
    if (!Link->IsClosed())
        return;
    Port = value;
    Link->SetEndpoint(Host, Port);
}

QTcpSocket* TTcpIpTransmission::Socket() {
    auto* tcp = dynamic_cast<TTcpLink*>(Link.get());
    return tcp ? &tcp->Socket() : nullptr;
}
