/*
 * Keeps one device connection going with two timers, while the derived class supplies the
 * connecting, the request and the time-out rule. Once a connection is up, the derived class calls
 * ConnectionEstablished, which starts the poll timer. PollTick sends a request, and a good answer
 * comes back through GoodAnswer, which starts the next poll. When no answer comes, the time-out
 * timer runs the derived TimeoutTick, which hands over to ReconnectOrRetry.
 */
#include "tkvDeviceModule.h"

#include "uEventLoopWait.h"

TDeviceModule::TDeviceModule(qint32 scaleId, const QString& logFolder, QString openLogText, ITimeSource* time,
                             const QString& logsFolder)
    : m_scaleId(scaleId), m_openLogText(std::move(openLogText)), m_time(time ? time : &ITimeSource::System()),
      m_log(
          logFolder, [this] { return m_time->LocalNow(); }, logsFolder) {
    m_pollTimer = m_time->CreateTimer();
    m_pollTimer->SetInterval(PollIntervalMs);
    m_pollTimer->SetHandler([this] { PollTick(); });
    m_timeoutTimer = m_time->CreateTimer();
    m_timeoutTimer->SetInterval(TimeoutIntervalMs);
    m_timeoutTimer->SetHandler([this] {
        m_pollTimer->Stop();
        m_timeoutTimer->Stop();
        TimeoutTick();
    });
}

// Stops only the timers: CloseConnection is pure virtual and the derived part is already gone
// here, so derived destructors must call Stop themselves.
TDeviceModule::~TDeviceModule() {
    m_pollTimer->Stop();
    m_timeoutTimer->Stop();
}

bool TDeviceModule::SetAddress(const QString& host, const QString& port) {
    if (!IsClosed())
        return false;
    m_host = host;
    m_port = port;
    return true;
}

bool TDeviceModule::Open(bool wait, QString& errorText) {
    errorText = QStringLiteral("-");
    if (IsClosed() && !m_host.isEmpty() && !m_port.isEmpty()) {
        bool portOk = false;
        // Spaces around the number are accepted; "70000" parses but exceeds 65535, so it gives
        // "Invalid port: 70000" and no connection is started.
        const uint port = m_port.trimmed().toUInt(&portOk);
        if (!portOk || port == 0 || port > 65535) {
            errorText = QStringLiteral("Invalid port: %1").arg(m_port);
        } else {
            const QString failure = BeginConnect(m_host, static_cast<quint16>(port));
            if (!failure.isEmpty())
                errorText = failure;
        }
    }
    Log(m_openLogText, errorText.toUtf8());
    // IsClosed ends the wait early when the attempt fails. Other handlers run meanwhile, so
    // ConnectionEstablished may already have started polling when this returns.
    if (wait)
        WaitOnEventLoop(*m_time, ConnectWaitMs, [this] { return IsConnected() || IsClosed(); });
    if (!IsConnected())
        return false;
    errorText.clear();
    return true;
}

bool TDeviceModule::SetAddressAndOpen(const QString& host, const QString& port, QString& errorText) {
    SetAddress(host, port);
    return Open(true, errorText);
}

void TDeviceModule::Start() {
    if (!IsClosed())
        return;
    QString errorText;
    if (!Open(true, errorText) && !IsConnected())
        m_timeoutTimer->Start();
}

void TDeviceModule::Stop() {
    m_pollTimer->Stop();
    m_timeoutTimer->Stop();
    CloseConnection();
}

// When SendRequest returns true, the derived class has to see to it that an answer or a time-out
// follows, because both timers are off here.
void TDeviceModule::PollTick() {
    m_pollTimer->Stop();
    m_timeoutTimer->Stop();
    if (!SendRequest())
        m_timeoutTimer->Start();
}

void TDeviceModule::ConnectionEstablished() {
    m_timeoutTimer->Stop();
    m_retryCount = 0;
    Log(QStringLiteral("AfterConnect"), {});
    if (IsConnected())
        m_pollTimer->Start();
    else
        m_timeoutTimer->Start();
}

void TDeviceModule::ReconnectOrRetry(const QString& reconnectLogText,
                                     const std::function<void()>& onRetriesExhausted) {
    if (IsClosed()) {
        if (!reconnectLogText.isEmpty())
            Log(reconnectLogText, {});
        QString errorText;
        Open(false, errorText);
        FireChange();
        m_timeoutTimer->Start();
        return;
    }
    // Counts from 0: the first two ticks ask again and leave 1 and 2, the third finds 2 and
    // closes. The count goes back to 0 on a new connection or a good answer, not on closing.
    if (m_retryCount < 2) {
        m_retryCount = qMin(m_retryCount + 1, MaxRetryCount);
        if (!SendRequest())
            m_timeoutTimer->Start();
        return;
    }
    if (onRetriesExhausted)
        onRetriesExhausted();
    FireChange();
    CloseConnection();
    // Fails on the closed connection; it only drops what the module holds
    // of an answer in progress.
    SendRequest();
    m_timeoutTimer->Start();
}

// The caller must have stopped the time-out timer already, since only the poll timer is started
// here.
void TDeviceModule::GoodAnswer() {
    m_retryCount = 0;
    FireChange();
    m_pollTimer->Start();
}

void TDeviceModule::Log(const QString& text, const QByteArray& data) const {
    if (m_logEnabled)
        m_log.Append(text, data);
}

void TDeviceModule::FireChange() {
    if (OnChange)
        OnChange(this);
}
