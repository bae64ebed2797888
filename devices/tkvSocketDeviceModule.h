#pragma once

#include "tkvDeviceModule.h"
#include "uIndicatorLink.h"

// A device module on a plain TCP connection (measuring camera, network
// printer). Its time-out tick first brings Connected in line with the
// connection (a change fires OnChange) and, while connected, starts the
// retries afresh; then the shared rule reconnects a closed connection.
class TSocketDeviceModule : public TDeviceModule {
public:
    ~TSocketDeviceModule() override;

    // The module's view of its connection, kept by its ticks and answers.
    bool Connected() const { return m_connected; }

    bool IsClosed() const override { return m_link.IsClosed(); }
    bool IsConnected() const override { return m_link.IsConnected(); }
    QString ConnectionError() const override { return m_link.LastErrorText(); }

protected:
    TSocketDeviceModule(qint32 scaleId, const QString& logFolder, QString openLogText, QString timeoutLogText,
                        ITimeSource* time, const QString& logsFolder);

    QString BeginConnect(const QString& host, quint16 port) override;
    void CloseConnection() override { m_link.Close(); }
    void TimeoutTick() override;

    virtual void BytesReceived(const QByteArray& bytes) = 0;
    // An answer that counts: Connected, retries 0, change event, poll tick.
    void GoodSocketAnswer();
    qint64 Write(const QByteArray& bytes) { return m_link.Write(bytes); }

private:
    TTcpLink m_link;
    QString m_timeoutLogText;
    bool m_connected = false;
};
