/*
 * Makes the copy of a database that is taken before an upgrade. MakeCopy starts from a live
 * connection and picks the way: a local file is detached, copied and attached again, while a
 * server database is backed up through the services manager with the connection left open. Both
 * ways run their blocking part through RunCopy, which brings the result and the error text back to
 * the waiting caller. Failures travel as a false return with text in error.
 */
#include "cAppUpdateSafety.h"

#include "cConnectionFb.h"
#include "cConnectionFbProbe.h"
#include "uMessageTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>

#include <memory>
#include <mutex>

namespace {

// Each fb_interpret call writes one message and moves cursor to the next, so the loop ends when
// the vector is used up. The messages are joined with single spaces into one line of text.
QString StatusText(const ISC_STATUS* status) {
    QString text;
    char buffer[512];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

// Services parameter blocks: attach items carry a 1-byte length, action
// items a 2-byte little-endian one.
void AddShort(QByteArray& block, char tag, const QByteArray& value) {
    // A six-character user name becomes the tag, the byte 6 and then the six characters.
    block.append(tag);
    block.append(char(value.size()));
    block.append(value.left(255));
}

// A 300-byte path (0x012C) is written as the tag, then 0x2C, 0x01 and the 300 bytes.
void AddLong(QByteArray& block, char tag, const QByteArray& value) {
    block.append(tag);
    block.append(char(value.size() & 0xff));
    block.append(char((value.size() >> 8) & 0xff));
    block.append(value);
}

// "/d/a.FDB" gives "/d/a"; a path with another ending comes back whole, so the new suffix is then
// added after it.
QString DropFdbSuffix(const QString& path) {
    return path.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive) ? path.chopped(4) : path;
}

} // namespace

QString TAppUpdateSafety::LocalCopyPath(const QString& dbPath, const QString& version) {
    const QString stem = DropFdbSuffix(dbPath) + QStringLiteral(".before-") + version;
    QString candidate = stem + QStringLiteral(".fdb");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + QStringLiteral("-%1.fdb").arg(n);
    return candidate;
}

// The stamp goes down to the second, so two calls for the same database and version within one
// second give the same name.
QString TAppUpdateSafety::ServerBackupPath(const QString& dbPath, const QString& version,
                                           const QDateTime& now) {
    return DropFdbSuffix(dbPath) + QStringLiteral(".before-") + version + QLatin1Char('-') +
           now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".fbk");
}

// The source is opened first, so a missing or unreadable database leaves nothing behind at the
// destination.
bool TAppUpdateSafety::CopyFile(const QString& from, const QString& to, QString& error) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(from, source.errorString());
        return false;
    }
    // This check has to stand before the commit, because QSaveFile itself would replace an
    // existing file.
    if (QFileInfo::exists(to)) {
        error = QStringLiteral("%1 exists.").arg(to);
        return false;
    }
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("%1: %2").arg(to, target.errorString());
        return false;
    }
    // One MiB per round keeps memory use flat whatever the size of the database. The buffer needs
    // no initial value, since only the bytes just read are written out.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(chunk.data(), chunk.size());
        // A negative count is a read error and zero is the end of the file; mixing them up would
        // pass a cut-off copy as complete.
        if (got < 0) {
            error = QStringLiteral("%1: %2").arg(from, source.errorString());
            target.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        // A short write, on a full disk for instance, counts as a failure. Cancelling makes sure
        // the partial data never gets the final name.
        if (target.write(chunk.constData(), got) != got) {
            error = QStringLiteral("%1: %2").arg(to, target.errorString());
            target.cancelWriting();
            return false;
        }
    }
    // QSaveFile syncs the data before it renames the file into place.
    if (!target.commit()) {
        error = QStringLiteral("%1: %2").arg(to, target.errorString());
        return false;
    }
    return true;
}

// The order is fixed: attach to the service, start the backup, read its output to the end, detach.
// The isc_ calls return nonzero on failure, so a true condition below is the error branch. The
// backup path is resolved by the server, not by this machine.
bool TAppUpdateSafety::BackupOnServer(const QString& server, const QString& dbPath, const QString& user,
                                      const QString& password, const QString& backupPath, QString& error) {
    // With server "host/3051" the service name is "host/3051:service_mgr".
    const QByteArray service = (server + QStringLiteral(":service_mgr")).toLocal8Bit();
    QByteArray attach;
    attach.append(char(isc_spb_version));
    attach.append(char(isc_spb_current_version));
    AddShort(attach, isc_spb_user_name, user.toUtf8());
    AddShort(attach, isc_spb_password, password.toUtf8());
    ISC_STATUS_ARRAY status{};
    isc_svc_handle handle = 0;
    if (isc_service_attach(status, 0, service.constData(), &handle, short(attach.size()),
                           attach.constData())) {
        error = StatusText(status);
        return false;
    }
    QByteArray request;
    request.append(char(isc_action_svc_backup));
    AddLong(request, isc_spb_dbname, dbPath.toUtf8());
    AddLong(request, isc_spb_bkp_file, backupPath.toUtf8());
    // Verbose output gives the loop below lines to read, and so a way to follow the backup until
    // it ends.
    request.append(char(isc_spb_verbose));
    bool ok = isc_service_start(status, &handle, nullptr, ushort(request.size()), request.constData()) == 0;
    if (!ok)
        error = StatusText(status);
    // The server's output, line by line, until the empty line that ends it;
    // gbak's own errors come as lines too.
    QStringList lastLines;
    while (ok) {
        const char items[] = {isc_info_svc_line};
        char buffer[2048];
        if (isc_service_query(status, &handle, nullptr, 0, nullptr, sizeof items, items, sizeof buffer,
                              buffer)) {
            error = StatusText(status);
            ok = false;
            break;
        }
        // A reply holds the item tag in byte 0, the length in bytes 1 and 2, low byte first, and
        // the text from byte 3. In a buffer of 2048 bytes that leaves at most 2045 for the text.
        if (buffer[0] != isc_info_svc_line)
            break;
        const int length = int(isc_vax_integer(buffer + 1, 2));
        if (length <= 0)
            break;
        const QString line = QString::fromUtf8(buffer + 3, qMin(length, int(sizeof buffer) - 3));
        // Only the last five lines are kept, as a fallback message for a failure that gave no text
        // of its own.
        lastLines.append(line);
        if (lastLines.size() > 5)
            lastLines.removeFirst();
        // The match is case-sensitive. Clearing ok also ends the loop, so the first error line is
        // the one reported.
        if (line.contains(QLatin1String("ERROR"), Qt::CaseSensitive)) {
            ok = false;
            error = line;
        }
    }
    if (!ok && error.isEmpty())
        error = lastLines.join(QLatin1Char('\n'));
    // Detaching uses its own status vector and its result is not looked at: the outcome of the
    // backup is already settled in ok.
    ISC_STATUS_ARRAY detach{};
    isc_service_detach(detach, &handle);
    return ok;
}

// Zero means that this connection is the only user attachment. Exec goes through the connection
// object, so a lost attachment is noticed there as well.
int TAppUpdateSafety::OtherAttachments(QString& error) {
    QSqlQuery query(connection_.Connection());
    if (!connection_.Exec(query, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE "
                                                "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                                                "MON$SYSTEM_FLAG = 0")) ||
        !query.next()) {
        error = query.lastError().text();
        return -1;
    }
    return query.value(0).toInt();
}

// Both outputs are cleared first, so nothing from an earlier call can be taken for this one's
// result.
bool TAppUpdateSafety::MakeCopy(const QString& dbVersion, QString& copyPath, QString& error) {
    copyPath.clear();
    error.clear();
    if (!connection_.IsConnected()) {
        error = connection_.LastError();
        return false;
    }
    return connection_.SavedIsLocal() ? CopyLocal(dbVersion, copyPath, error)
                                      : BackupRemote(dbVersion, copyPath, error);
}

namespace {
// Lock guards Ok and Error, which the copy writes and the waiting side reads.
struct TOutcome {
    std::mutex Lock;
    bool Ok = false;
    QString Error;
};

// Runs a blocking copy off the event loop and waits for its end.
bool RunCopy(const std::function<bool(QString&)>& copy, QString& error) {
    // The lambda shares ownership of the outcome, so it stays valid for the copy even if this
    // function returns first. If the wait did not end properly, the result is false whatever Ok
    // says.
    auto outcome = std::make_shared<TOutcome>();
    const bool ended = TConnectionFbProbe::RunOffEventLoop([outcome, copy] {
        QString why;
        const bool ok = copy(why);
        std::lock_guard<std::mutex> guard(outcome->Lock);
        outcome->Ok = ok;
        outcome->Error = why;
    });
    std::lock_guard<std::mutex> guard(outcome->Lock);
    error = outcome->Error;
    return ended && outcome->Ok;
}
} // namespace

// Paths are passed to the copy by value, so it touches neither the connection nor the caller's
// strings. Attaching again is tried whether the copy worked or not, and a failed attach makes the
// whole call fail. When both go wrong, the copy's error is the one kept.
bool TAppUpdateSafety::CopyLocal(const QString& version, QString& copyPath, QString& error) {
    const QString path = connection_.SavedDatabase();
    copyPath = LocalCopyPath(path, version);
    // The engine holds the file while attached: the copy is taken of a
    // closed database.
    connection_.Disconnect();
    const QString target = copyPath;
    const bool copied = RunCopy([path, target](QString& why) { return CopyFile(path, target, why); }, error);
    if (!connection_.Connect(connection_.SavedServer(), path, connection_.SavedUser(),
                             connection_.SavedPassword(), true)) {
        if (error.isEmpty())
            error = connection_.LastError();
        return false;
    }
    if (!copied)
        copyPath.clear();
    return copied;
}

// The other stations are counted before anything is written: -1 stops with the query's error, and
// a count of 2, say, stops with a message that carries the 2. Unlike CopyLocal this keeps the
// connection attached, as the server does the reading.
bool TAppUpdateSafety::BackupRemote(const QString& version, QString& copyPath, QString& error) {
    const int others = OtherAttachments(error);
    if (others < 0)
        return false;
    if (others > 0) {
        error = FormatMessageText(strtxtAppUpdateOtherStations(), {others});
        return false;
    }
    copyPath = ServerBackupPath(connection_.SavedDatabase(), version, QDateTime::currentDateTime());
    const QString server = connection_.SavedServer();
    const QString path = connection_.SavedDatabase();
    const QString user = connection_.SavedUser();
    const QString password = connection_.SavedPassword();
    const QString target = copyPath;
    const bool ok =
        RunCopy([server, path, user, password,
                 target](QString& why) { return BackupOnServer(server, path, user, password, target, why); },
                error);
    if (!ok)
        copyPath.clear();
    return ok;
}
