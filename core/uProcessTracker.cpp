#include "uProcessTracker.h"

#include "uTermSignals.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

namespace {

// QProcess::startDetached (Qt 6.4) runs no child-process modifier, and this
// program keeps the ending signals blocked (it reads them itself): a
// started program would inherit the blocked set and could not be ended by
// them. So the detached start is done here, the same way (a session of its
// own, a grandchild that init adopts), with the signals unblocked before
// exec. Between fork and exec only async-signal-safe calls run.
qint64 SpawnDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    const QString path =
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return 0;
    const QByteArray file = QFile::encodeName(path);
    QList<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words << argument.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(workingFolder);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        TTermSignals::UnblockInChild();
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            if (folder.isEmpty() || ::chdir(folder.constData()) == 0)
                ::execv(file.constData(), argv.data());
            // Only reached when the program could not start.
            const qint64 failed = -1;
            [[maybe_unused]] const auto ignored = ::write(report[1], &failed, sizeof failed);
            ::_exit(127);
        }
        const qint64 started = grandchild;
        [[maybe_unused]] const auto ignored = ::write(report[1], &started, sizeof started);
        ::_exit(0);
    }
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return 0;
    }
    // The grandchild's ID, then end of file once exec closed the pipe, or
    // a failure mark when exec did not happen.
    qint64 values[2] = {0, 0};
    qsizetype got = 0;
    while (got < qsizetype(sizeof values)) {
        const ssize_t n = ::read(report[0], reinterpret_cast<char*>(values) + got, sizeof values - got);
        if (n > 0)
            got += n;
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(report[0]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (got < qsizetype(sizeof(qint64)) || values[0] <= 0 || got == qsizetype(sizeof values))
        return 0;
    return values[0];
}

} // namespace

qint64 TProcessTracker::StartDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder) {
    const qint64 pid = SpawnDetached(program, arguments, workingFolder);
    if (pid <= 0)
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
