#pragma once

#include "cManagerScaleTransmission.h"
#include "uHourlyLog.h"
#include "uTimeSource.h"

#include <QString>

#include <functional>
#include <memory>

// What the TCP modules beside a scale's indicator (PLC, measuring cameras,
// network printer) share: host and port that change only while closed, a
// 300 ms poll tick, a 2000 ms time-out tick that retries and reconnects
// without end, a change event and an hourly log kept while LogEnabled.
//
// Poll tick: both timers off, then the module's request; when none could go
// out, the time-out timer. Time-out tick (the module's own rule first, see
// each module): a closed connection is opened again; an open one is asked
// again up to twice, then closed so that the next tick reconnects.
//
// Everything runs on the owner's thread on the event loop; the one wait is
// Open's (keeps the loop running up to 1500 ms while the connection comes up).
class TDeviceModule : public IScaleModule {
public:
    static constexpr int PollIntervalMs = 300;
    static constexpr int TimeoutIntervalMs = 2000;
    static constexpr int ConnectWaitMs = 1500;
    static constexpr int MaxRetryCount = 9999;

    ~TDeviceModule() override;
    TDeviceModule(const TDeviceModule&) = delete;
    TDeviceModule& operator=(const TDeviceModule&) = delete;

    // Stores host and port (port as decimal text) only while the connection
    // is closed; false, and nothing changed, otherwise.
    bool SetAddress(const QString& host, const QString& port);
    // Starts a connection when closed and both host and port are set; with
    // wait, keeps the event loop running until it is up (1500 ms at most).
    // errorText: "-" when nothing was started, the reason a start failed,
    // empty when connected. True when connected.
    bool Open(bool wait, QString& errorText);
    // SetAddress, then Open with waiting (the settings page's connection test).
    bool SetAddressAndOpen(const QString& host, const QString& port, QString& errorText);
    // Opens (waiting) when closed; when that fails the time-out timer keeps
    // reconnecting.
    void Start();

    // IScaleModule: both timers off and the connection closed.
    void Stop() override;
    void ClearCallbacks() override { OnChange = nullptr; }

    qint32 ScaleId() const { return m_scaleId; }
    QString Host() const { return m_host; }
    QString Port() const { return m_port; }
    int RetryCount() const { return m_retryCount; }
    bool LogEnabled() const { return m_logEnabled; }
    void SetLogEnabled(bool enabled) { m_logEnabled = enabled; }

    // The connection or the module's data may have changed.
    std::function<void(TDeviceModule* sender)> OnChange;

    // The connection: up, or neither up nor coming up.
    virtual bool IsConnected() const = 0;
    virtual bool IsClosed() const = 0;
    // Why the last connection failed or dropped (empty when it did not).
    virtual QString ConnectionError() const = 0;

protected:
    // logFolder: below the logs folder, with {y} {m} {d} (THourlyLog);
    // openLogText: Open's log line.
    TDeviceModule(qint32 scaleId, const QString& logFolder, QString openLogText, ITimeSource* time,
                  const QString& logsFolder);

    // Starts connecting; the reason when it could not start, else empty.
    virtual QString BeginConnect(const QString& host, quint16 port) = 0;
    virtual void CloseConnection() = 0;
    // The module's request; false when nothing went out.
    virtual bool SendRequest() = 0;
    virtual void TimeoutTick() = 0;

    // The shared part of a new connection: time-out off, retries 0, log, and
    // the poll tick (or the time-out tick when not connected after all).
    void ConnectionEstablished();
    // The shared part of a time-out tick after the module's own rule.
    void ReconnectOrRetry(const QString& reconnectLogText, const std::function<void()>& onRetriesExhausted);
    // A good answer: retries 0, change event, the next poll tick.
    void GoodAnswer();

    // Writing the log leaves the module as it was, so reads may log too.
    void Log(const QString& text, const QByteArray& data) const;
    void FireChange();
    ITimer& PollTimer() { return *m_pollTimer; }
    ITimer& TimeoutTimer() { return *m_timeoutTimer; }
    ITimeSource& Time() { return *m_time; }
    void ResetRetries() { m_retryCount = 0; }

private:
    void PollTick();

    qint32 m_scaleId;
    QString m_openLogText;
    ITimeSource* m_time;
    QString m_host;
    QString m_port;
    int m_retryCount = 0;
    bool m_logEnabled = false;
    std::unique_ptr<ITimer> m_pollTimer;
    std::unique_ptr<ITimer> m_timeoutTimer;
    mutable THourlyLog m_log;
};
