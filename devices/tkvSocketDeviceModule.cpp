/*
 * Ties a TCP link to the polling rules of TDeviceModule. The link's events start polling, report
 * changes and pass bytes to the derived BytesReceived, which reports a good answer through
 * GoodSocketAnswer.
 */
#include "tkvSocketDeviceModule.h"

TSocketDeviceModule::TSocketDeviceModule(qint32 scaleId, const QString& logFolder, QString openLogText,
                                         QString timeoutLogText, ITimeSource* time, const QString& logsFolder)
    : TDeviceModule(scaleId, logFolder, std::move(openLogText), time, logsFolder),
      m_timeoutLogText(std::move(timeoutLogText)) {
    m_link.OnOpened = [this](int errorCode) {
        if (errorCode != 0) {
            Log(QStringLiteral("ErrorConnection"), m_link.LastErrorText().toUtf8());
            return;
        }
        ConnectionEstablished();
        FireChange();
    };
    m_link.OnClosed = [this] {
        m_connected = false;
        FireChange();
    };
    m_link.OnBytes = [this](const QByteArray& bytes) { BytesReceived(bytes); };
}

// The callbacks are removed first so that closing the link in Stop cannot call into an object
// being destroyed.
TSocketDeviceModule::~TSocketDeviceModule() {
    m_link.OnOpened = nullptr;
    m_link.OnClosed = nullptr;
    m_link.OnBytes = nullptr;
    Stop();
}

QString TSocketDeviceModule::BeginConnect(const QString& host, quint16 port) {
    m_link.SetEndpoint(host, port);
    if (m_link.Open())
        return {};
    const QString reason = m_link.LastErrorText();
    return reason.isEmpty() ? QStringLiteral("Connection failed") : reason;
}

void TSocketDeviceModule::TimeoutTick() {
    if (m_connected != m_link.IsConnected()) {
        m_connected = m_link.IsConnected();
        FireChange();
    }
    // With retries set back on each tick, a silent but open connection is asked again without
    // being closed; only an attempt still connecting can use up its retries.
    if (m_connected)
        ResetRetries();
    ReconnectOrRetry(m_timeoutLogText, {});
}

void TSocketDeviceModule::GoodSocketAnswer() {
    m_connected = true;
    GoodAnswer();
}
