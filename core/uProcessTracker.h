#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The outside programs this program started (remote-support tools, helper
// tools). Only processes recorded here may be ended by name: the program
// never touches processes it did not start, nor other users' processes.
class TProcessTracker {
public:
    TProcessTracker() = delete;

    // Starts the program detached in workingFolder and records it.
    // Returns the process ID, or 0 when it could not be started.
    static qint64 StartDetached(const QString& program, const QStringList& arguments,
                                const QString& workingFolder);
    // Sends SIGTERM to every recorded, still running process whose program
    // file name equals exeName (without regard to case). A recorded ID now
    // used by another process (same ID, other start time) is left alone.
    // Returns how many were signalled.
    static int TerminateByName(const QString& exeName);
    // True while the recorded process is alive (not ended, not a zombie).
    static bool IsRunning(qint64 pid);

private:
    struct TEntry {
        qint64 Pid = 0;
        QString ExeName;
        quint64 StartTicks = 0;
    };
    static QList<TEntry>& Entries();
    static bool ReadStartTicks(qint64 pid, quint64& ticks, char* state = nullptr);
};
