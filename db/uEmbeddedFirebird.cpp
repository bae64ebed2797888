/*
 * Prepares a private root and lock folder for the embedded Firebird engine and checks, after an
 * attach, that the engine really locked the database file. Activate points the process environment
 * at both folders and then fills them; files whose content is already right are not rewritten on a
 * later start. ConfirmExclusiveAttach relies on a probe in a forked child that asks for a shared
 * lock, and disconnects when the probe does not confirm the engine's lock. Failures come back as
 * false with a text in the caller's string.
 */
#include "uEmbeddedFirebird.h"

#include "cConnectionFb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef VAGOMIR_FIREBIRD_SYSTEM_ROOT
// Applies only when the build defines no path of its own. Such a path must be a string literal,
// because SystemRoot wraps it in QStringLiteral.
#define VAGOMIR_FIREBIRD_SYSTEM_ROOT "/usr/lib/x86_64-linux-gnu/firebird/3.0"
#endif

namespace {

// Compares the whole content first. A missing or unreadable file fails the open and is simply
// written.
bool WriteIfChanged(const QString& path, const QByteArray& content, QString& error) {
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    current.close();
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed or short
    // write leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool CopyIfChanged(const QString& source, const QString& target, QString& error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read %1: %2").arg(source, in.errorString());
        return false;
    }
    return WriteIfChanged(target, in.readAll(), error);
}

// mkpath also succeeds for a folder that exists, so the permissions are set on each call and a
// folder left open to others is narrowed to its owner.
bool MakePrivateFolder(const QString& path, QString& error) {
    if (!QDir().mkpath(path) ||
        !QFile::setPermissions(path,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        error = QStringLiteral("Cannot create the folder %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

QString TEmbeddedFirebird::RootFolder(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("firebird"));
}

QString TEmbeddedFirebird::LockFolder(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("firebird-lock"));
}

QString TEmbeddedFirebird::SystemRoot() {
    return QStringLiteral(VAGOMIR_FIREBIRD_SYSTEM_ROOT);
}

bool TEmbeddedFirebird::BuildRoot(const QString& folder, const QByteArray& extraConfig, QString& error) {
    const QDir root(folder);
    const QDir system(SystemRoot());
    if (!MakePrivateFolder(folder, error) || !QDir().mkpath(root.filePath(QStringLiteral("intl")))) {
        // Only MakePrivateFolder sets a text of its own; a failure to create intl gets one here.
        error = error.isEmpty() ? QStringLiteral("Cannot create the folder %1").arg(folder) : error;
        return false;
    }
    // The line break lets extraConfig begin on its own line.
    const QByteArray config = QByteArrayLiteral("ServerMode = Super\n") + extraConfig;
    if (!WriteIfChanged(root.filePath(QStringLiteral("firebird.conf")), config, error) ||
        !CopyIfChanged(system.filePath(QStringLiteral("intl/libfbintl.so")),
                       root.filePath(QStringLiteral("intl/libfbintl.so")), error) ||
        !CopyIfChanged(system.filePath(QStringLiteral("intl/fbintl.conf")),
                       root.filePath(QStringLiteral("intl/fbintl.conf")), error))
        return false;
    // Without the plugin list and the messages the engine still runs: it
    // then uses its built-in plugins and shows error codes without texts.
    CopyIfChanged(system.filePath(QStringLiteral("plugins.conf")),
                  root.filePath(QStringLiteral("plugins.conf")), error);
    const QString messages = root.filePath(QStringLiteral("firebird.msg"));
    // exists follows a link to its target, so a working link from an earlier run is left alone.
    if (!QFileInfo::exists(messages))
        QFile::link(system.filePath(QStringLiteral("firebird.msg")), messages);
    // The optional copy above may have left a text in error, and success must come with an empty
    // one.
    error.clear();
    return true;
}

bool TEmbeddedFirebird::Activate(const QString& dataFolder, QString& error) {
    const QString root = RootFolder(dataFolder);
    const QString lock = LockFolder(dataFolder);
    // Set first: even a root that cannot be completed must not send the
    // engine to the shared lock folder.
    qputenv("FIREBIRD", QFile::encodeName(root));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    // When the lock folder fails, the root is not built at all, though the environment already
    // names both folders.
    return MakePrivateFolder(lock, error) && BuildRoot(root, {}, error);
}

bool TEmbeddedFirebird::HoldsExclusiveLock(const QString& databaseFile, QString& reason) {
    // Encoded before the fork: in the child of a process with several threads, allocating memory
    // could hang on a lock another thread held.
    const QByteArray path = QFile::encodeName(databaseFile);
    // A child process of its own: a lock taken and dropped here could
    // otherwise release locks this process holds on the file.
    const pid_t child = ::fork();
    // The child answers through its exit code: 0 the shared lock was granted, 1 it was refused
    // because another holds the file, 2 the file would not open, 3 flock failed otherwise. _exit
    // skips the exit handlers and buffers inherited from the parent.
    if (child == 0) {
        // A fresh open is needed: flock belongs to the open file, so a descriptor inherited from
        // the engine would share its lock instead of colliding with it.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            ::_exit(2);
        // LOCK_NB makes a refusal return at once. Without it the child would wait until the engine
        // lets go, and the parent would wait for the child.
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
            ::_exit(0);
        ::_exit(errno == EWOULDBLOCK ? 1 : 3);
    }
    if (child < 0) {
        reason = QCoreApplication::translate("TEmbeddedFirebird", "the lock probe could not start");
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait; it is repeated so that status gets filled and the child is
    // reaped.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal has no exit code; -1 sends it to the default branch.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    switch (code) {
    case 1:
        return true;
    case 0:
        reason = QCoreApplication::translate("TEmbeddedFirebird",
                                             "the database engine does not hold the file exclusively");
        return false;
    case 2:
        reason = QCoreApplication::translate("TEmbeddedFirebird", "the file cannot be opened");
        return false;
    default:
        reason = QCoreApplication::translate("TEmbeddedFirebird", "the lock probe failed");
        return false;
    }
}

// Call it only once the file is attached: before that there is no engine lock to find. A probe
// that could not run counts as no lock, so the connection is closed in doubt. refusal is left
// untouched on success.
bool TEmbeddedFirebird::ConfirmExclusiveAttach(const QString& databaseFile, QString& refusal) {
    QString reason;
    if (HoldsExclusiveLock(databaseFile, reason))
        return true;
    if (TConnectionFb* connection = TConnectionFb::AccessInstance(0))
        connection->Disconnect();
    refusal = QCoreApplication::translate(
                  "TEmbeddedFirebird", "The database %1 was closed again: %2. Another program could open it "
                                       "at the same time and damage it.")
                  .arg(QDir::toNativeSeparators(databaseFile), reason);
    return false;
}
