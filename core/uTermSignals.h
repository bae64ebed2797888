#pragma once

#include <QObject>

#include <atomic>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP end the program by its normal closing road.
// Block() runs first in main, before any thread exists, so every thread
// (the database engine's included) inherits the blocked set and no handler
// of a library ever sees these signals; a TTermSignals object then reads
// them through a signalfd on the event loop and reports the first one.
// Started programs get the signals unblocked again (UnblockInChild).
//
// Two safety nets: a watchdog ends the process when the closing road does
// not finish in time, and the database client's own shutdown on a signal
// is refused and turned into the same closing road.
class TTermSignals : public QObject {
    Q_OBJECT
public:
    // Blocks the three signals in the calling thread (and so in every
    // thread created after it).
    static void Block();
    // Unblocks them; only async-signal-safe calls, for a child between fork
    // and exec.
    static void UnblockInChild();

    explicit TTermSignals(QObject* parent = nullptr);
    ~TTermSignals() override;
    bool IsListening() const { return FNotifier != nullptr; }

    // Ends the process with exitCode after ms unless it has ended by then.
    static void StartWatchdog(int ms, int exitCode);

signals:
    // The first of the signals (its number); later ones are not reported.
    void Received(int signalNumber);

private:
    void OnReadable();
    static int ConfirmClientShutdown(int reason, int mask, void* arg);

    int FFd = -1;
    QSocketNotifier* FNotifier = nullptr;
    bool FReported = false;
};
