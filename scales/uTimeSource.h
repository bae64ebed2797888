#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

// One-shot timer as the drivers use it: every handler stops its own timer
// first, so a repeating timer is never needed. The handler runs on the thread
// that owns the time source.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    virtual int Interval() const = 0;
    virtual void SetInterval(int ms) = 0;
    virtual void SetHandler(std::function<void()> handler) = 0;
};

// Monotonic clock plus timer factory. Drivers take time only from here, so
// tests can step it instead of sleeping, and a wall-clock change (daylight
// saving, NTP step) never disturbs "stable for N ms".
class ITimeSource {
public:
    virtual ~ITimeSource() = default;
    virtual qint64 NowMs() const = 0;
    virtual std::unique_ptr<ITimer> CreateTimer() = 0;
    // How long a TCP driver waits for its connection before the time-out
    // path takes over. A fixed 2500 ms on the program's clock; a test clock
    // may shorten it so end-to-end tests of a peer that is gone stay short.
    virtual int ConnectCheckInterval() const { return DefaultConnectCheckInterval; }

    static constexpr int DefaultConnectCheckInterval = 2500;

    // The local date and time, for what goes out as a date (an indicator's
    // clock). Durations never come from here: they use NowMs.
    virtual QDateTime LocalNow() const { return QDateTime::currentDateTime(); }

    // The program's source: QElapsedTimer and single-shot QTimers.
    static ITimeSource& System();
};

// The program's clock and timers with a connect check of one's own: for
// end-to-end tests against real peers.
class TRealTimeSource : public ITimeSource {
public:
    explicit TRealTimeSource(int connectCheckMs) : ConnectCheckMs(connectCheckMs) {}
    qint64 NowMs() const override { return System().NowMs(); }
    std::unique_ptr<ITimer> CreateTimer() override { return System().CreateTimer(); }
    int ConnectCheckInterval() const override { return ConnectCheckMs; }

private:
    int ConnectCheckMs;
};

// A clock that moves only when told. Advance() fires every timer that falls
// due on the way, in order of due time, with the clock set to that moment.
class TManualTimeSource : public ITimeSource {
public:
    TManualTimeSource();
    ~TManualTimeSource() override;

    qint64 NowMs() const override { return Now; }
    std::unique_ptr<ITimer> CreateTimer() override;
    int ConnectCheckInterval() const override { return ConnectCheckMs; }
    int ConnectCheckMs = DefaultConnectCheckInterval;
    // The local time at the clock's start; it moves with Advance.
    QDateTime LocalAtStart = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    QDateTime LocalNow() const override { return LocalAtStart.addMSecs(Now); }

    void Advance(qint64 ms);
    // Time until the next active timer falls due, or -1 when none is active.
    qint64 NextDueIn() const;

    struct TimerState;

private:
    qint64 Now = 0;
    std::shared_ptr<std::vector<TimerState*>> Timers;
};
