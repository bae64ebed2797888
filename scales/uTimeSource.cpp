/*
 * Provides a millisecond clock and one-shot timers in two forms. One runs on Qt's event loop and a
 * monotonic clock; the other stands still until Advance moves it. Manual timers enter their state
 * in a list shared with their source: Start stamps the due time from the source's clock, and
 * Advance fires what falls due, in order.
 */
#include "uTimeSource.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

class TQtTimer : public ITimer {
public:
    TQtTimer() {
        Timer.setSingleShot(true);
        Timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            if (Handler)
                Handler();
        });
    }
    void Start() override { Timer.start(); }
    void Stop() override { Timer.stop(); }
    bool IsActive() const override { return Timer.isActive(); }
    int Interval() const override { return Timer.interval(); }
    void SetInterval(int ms) override { Timer.setInterval(ms); }
    void SetHandler(std::function<void()> handler) override { Handler = std::move(handler); }

private:
    QTimer Timer;
    std::function<void()> Handler;
};

class TSystemTimeSource : public ITimeSource {
public:
    // Times count from here, the first call of System(), so just the differences between them mean
    // something.
    TSystemTimeSource() { Clock.start(); }
    qint64 NowMs() const override { return Clock.elapsed(); }
    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<TQtTimer>(); }

private:
    QElapsedTimer Clock;
};

} // namespace

ITimeSource& ITimeSource::System() {
    static TSystemTimeSource source;
    return source;
}

struct TManualTimeSource::TimerState {
    const TManualTimeSource* Owner = nullptr;
    bool Active = false;
    int IntervalMs = 0;
    qint64 DueAt = 0;
    quint64 Order = 0; // start order breaks ties between timers due at once
    std::function<void()> Handler;
};

namespace {

quint64 NextStartOrder() {
    static quint64 counter = 0;
    return ++counter;
}

class TManualTimer : public ITimer {
public:
    TManualTimer(const TManualTimeSource* owner,
                 std::shared_ptr<std::vector<TManualTimeSource::TimerState*>> list)
        : List(std::move(list)) {
        State.Owner = owner;
        // The list holds the address of State until the destructor removes it. Sharing the list
        // lets a timer outlive its source and still unregister; Start needs the source alive, as
        // it reads its clock.
        List->push_back(&State);
    }
    ~TManualTimer() override { std::erase(*List, &State); }

    void Start() override {
        State.Active = true;
        State.DueAt = State.Owner->NowMs() + State.IntervalMs;
        State.Order = NextStartOrder();
    }
    void Stop() override { State.Active = false; }
    bool IsActive() const override { return State.Active; }
    int Interval() const override { return State.IntervalMs; }
    // Counts from the next Start; a running timer keeps its DueAt.
    void SetInterval(int ms) override { State.IntervalMs = ms; }
    void SetHandler(std::function<void()> handler) override { State.Handler = std::move(handler); }

private:
    std::shared_ptr<std::vector<TManualTimeSource::TimerState*>> List;
    TManualTimeSource::TimerState State;
};

} // namespace

TManualTimeSource::TManualTimeSource() : Timers(std::make_shared<std::vector<TimerState*>>()) {}

TManualTimeSource::~TManualTimeSource() = default;

std::unique_ptr<ITimer> TManualTimeSource::CreateTimer() {
    return std::make_unique<TManualTimer>(this, Timers);
}

// Gives -1 when no timer runs and 0 when one is overdue. At Now 100, timers due at 150 and 130
// give 30.
qint64 TManualTimeSource::NextDueIn() const {
    qint64 best = -1;
    for (const TimerState* t : *Timers)
        if (t->Active && (best < 0 || t->DueAt - Now < best))
            best = std::max<qint64>(0, t->DueAt - Now);
    return best;
}

// A 40 ms timer whose handler restarts it, advanced by 100 from 0, fires at 40 and 80 and is next
// due at 120.
void TManualTimeSource::Advance(qint64 ms) {
    const qint64 target = Now + std::max<qint64>(0, ms);
    for (;;) {
        // Searched afresh after each handler, which may have started, stopped, created or
        // destroyed timers.
        TimerState* next = nullptr;
        for (TimerState* t : *Timers)
            if (t->Active && t->DueAt <= target &&
                (!next || t->DueAt < next->DueAt || (t->DueAt == next->DueAt && t->Order < next->Order)))
                next = t;
        if (!next)
            break;
        Now = std::max(Now, next->DueAt);
        next->Active = false; // one-shot: the handler may start it again
        if (next->Handler)
            next->Handler();
    }
    Now = target;
}
