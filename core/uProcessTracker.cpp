#include "uProcessTracker.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/types.h>

QList<TProcessTracker::TEntry>& TProcessTracker::Entries() {
    static QList<TEntry> entries;
    return entries;
}

// Field 22 of /proc/<pid>/stat is the start time of the process; with the
// ID it tells a recorded process from a later one that reuses the ID.
bool TProcessTracker::ReadStartTicks(qint64 pid, quint64& ticks, char* state) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = file.readAll();
    // The command name (field 2) is in parentheses and may hold blanks.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // fields[0] is field 3 (state), so field 22 is fields[19].
    if (fields.size() < 20)
        return false;
    bool ok = false;
    ticks = fields[19].toULongLong(&ok);
    if (state)
        *state = fields[0].isEmpty() ? '?' : fields[0].at(0);
    return ok;
}

qint64 TProcessTracker::StartDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder) {
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, workingFolder, &pid) || pid <= 0)
        return 0;
    TEntry entry;
    entry.Pid = pid;
    entry.ExeName = QFileInfo(program).fileName();
    ReadStartTicks(pid, entry.StartTicks);
    auto& entries = Entries();
    entries.removeIf([](const TEntry& old) { return !IsRunning(old.Pid); });
    entries.append(entry);
    return pid;
}

bool TProcessTracker::IsRunning(qint64 pid) {
    quint64 ticks = 0;
    char state = '?';
    if (!ReadStartTicks(pid, ticks, &state))
        return false;
    return state != 'Z' && state != 'X';
}

int TProcessTracker::TerminateByName(const QString& exeName) {
    const QString wanted = exeName.trimmed();
    int signalled = 0;
    auto& entries = Entries();
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const TEntry entry = entries[i];
        quint64 ticks = 0;
        char state = '?';
        const bool alive = ReadStartTicks(entry.Pid, ticks, &state) && state != 'Z' && state != 'X';
        if (!alive || ticks != entry.StartTicks) {
            entries.removeAt(i);
            continue;
        }
        if (entry.ExeName.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (::kill(pid_t(entry.Pid), SIGTERM) == 0)
            ++signalled;
        entries.removeAt(i);
    }
    return signalled;
}
