#pragma once

#include <QObject>

#include <functional>
#include <memory>

// SIGTERM, SIGINT and SIGHUP end the program by its normal closing road.
// Block() runs first in main, before any thread exists, so every thread
// (the database engine's included) inherits the blocked set and no handler
// of a library ever sees these signals. A TTermSignals object then waits for
// them on a thread of its own and reports the first one on the event loop.
// Started programs get the signals unblocked again (UnblockInChild).
//
// The same thread is the watchdog: from the first signal on, the closing
// road has WatchdogMs to end the process; past that the thread writes a line
// to the log and ends the process itself with 128 + the signal's number. It
// needs nothing of the event loop, so a window thread blocked in a database
// call cannot hold it up. The database client's own shutdown on a signal is
// refused and turned into the same closing road.
class TTermSignals : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultWatchdogMs = 20000;

    // Blocks the three signals in the calling thread (and so in every
    // thread created after it).
    static void Block();
    // Unblocks them; only async-signal-safe calls, for a child between fork
    // and exec.
    static void UnblockInChild();

    explicit TTermSignals(QObject* parent = nullptr, int watchdogMs = kDefaultWatchdogMs);
    // Without a signal the waiting thread is stopped. After one, the
    // watchdog stays armed until the process has ended.
    ~TTermSignals() override;
    bool IsListening() const;

    // Called on the watchdog's thread just before it ends the process (the
    // signal's number): a line for the program's own log. Set it before the
    // first signal.
    void SetOnWatchdog(std::function<void(int signalNumber)> hook);

signals:
    // The first of the signals (its number); later ones are not reported.
    void Received(int signalNumber);

private:
    struct TWatch;
    void Report(int signalNumber);
    static int ConfirmClientShutdown(int reason, int mask, void* arg);

    std::shared_ptr<TWatch> FWatch;
};
