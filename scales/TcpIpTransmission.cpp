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
    // Armed before the link opens: a link that connects at once answers it
    // from inside Open.
    ConnectTimer->Start();
    if (!Link->Open()) {
        ConnectTimer->Stop();
        return false;
    }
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
    // The check is answered. Left running, it would restart the time-out of
    // a session lost before it fires and so delay the reconnect.
    if (errorCode == 0)
        ConnectTimer->Stop();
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
