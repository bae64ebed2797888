#pragma once

#include <QDateTime>
#include <QString>

class TConnectionFb;

// The copy the upgrade chain leaves behind, so a failed upgrade never costs
// the customer's data. A local database is detached and copied beside
// itself (<name>.before-<version>.fdb, flushed to disk, never over an
// existing file) and attached again. A server database is backed up by the
// server itself through its services manager, next to the database on the
// server; while other stations are attached the upgrade is refused, since
// they would go on working on a database that changes under them.
class TAppUpdateSafety {
public:
    explicit TAppUpdateSafety(TConnectionFb& connection) : connection_(connection) {}

    // Makes the copy of the attached database at dbVersion; copyPath names
    // it (for a server: the path on the server). False with error set when
    // no copy could be made; the connection is attached again either way.
    bool MakeCopy(const QString& dbVersion, QString& copyPath, QString& error);

    // "<folder>/<name>.before-<version>.fdb"; when that exists, the first
    // free "<name>.before-<version>-N.fdb".
    static QString LocalCopyPath(const QString& dbPath, const QString& version);
    // The server's backup file beside the database, stamped with the time
    // (the server's folder cannot be checked for an existing file from here).
    static QString ServerBackupPath(const QString& dbPath, const QString& version, const QDateTime& now);
    // Copies a file through a temporary one that is synced and renamed; an
    // existing destination is never replaced.
    static bool CopyFile(const QString& from, const QString& to, QString& error);
    // Backup through the services manager of server ("host" or
    // "host/port"). Blocks until the server has finished.
    static bool BackupOnServer(const QString& server, const QString& dbPath, const QString& user,
                               const QString& password, const QString& backupPath, QString& error);
    // Attachments of other users of the database (engine-internal ones
    // aside); -1 with error set when the question fails.
    int OtherAttachments(QString& error);

private:
    bool CopyLocal(const QString& version, QString& copyPath, QString& error);
    bool BackupRemote(const QString& version, QString& copyPath, QString& error);

    TConnectionFb& connection_;
};
