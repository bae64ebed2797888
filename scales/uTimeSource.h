#pragma once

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

    // The program's source: QElapsedTimer and single-shot QTimers.
    static ITimeSource& System();
};

// A clock that moves only when told. Advance() fires every timer that falls
// due on the way, in order of due time, with the clock set to that moment.
class TManualTimeSource : public ITimeSource {
public:
    TManualTimeSource();
    ~TManualTimeSource() override;

    qint64 NowMs() const override { return Now; }
    std::unique_ptr<ITimer> CreateTimer() override;

    void Advance(qint64 ms);
    // Time until the next active timer falls due, or -1 when none is active.
    qint64 NextDueIn() const;

    struct TimerState;

private:
    qint64 Now = 0;
    std::shared_ptr<std::vector<TimerState*>> Timers;
};
