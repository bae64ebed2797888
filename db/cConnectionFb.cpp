/*
 * Keeps one Firebird attachment through Qt's QIBASE driver, together with the parameters of the
 * last successful Connect. Statements and transactions go through Exec, BeginTransaction, Commit
 * and Rollback; when one fails, HandleError pings the server to tell a lost attachment from an
 * ordinary SQL error. A loss closes the attachment and starts a timer, whose tick connects again
 * with the saved parameters until it succeeds. The inTransaction_ flag is shared by all these
 * paths, and whichever one clears it reports the end to TransactionEnd.
 */
#include "cConnectionFb.h"

#include "uFbClient.h"

#include "cConnectionFbProbe.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uTransactionEnd.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStandardPaths>

#include <ibase.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <utility>

Q_LOGGING_CATEGORY(lcDb, "vagomir.db")

namespace {

// Set and cleared only in AccessInstance; the destructor goes through it too, so the pointer does
// not outlive the object.
TConnectionFb* gInstance = nullptr;
// Numbers the Qt connection names of instances and of TestConnection alike, so no two share a name
// and replace each other's entry.
std::atomic<int> gConnectionCounter{0};

// The attachment handle QIBASE holds for db; false when the driver gives none
// of the client library's handle size.
bool AttachmentHandle(const QSqlDatabase& db, isc_db_handle& handle) {
    // The handle arrives as an untyped QVariant. Its size is compared before the bytes are read as
    // isc_db_handle, since a driver with another handle type would otherwise be misread.
    const QVariant value = db.driver()->handle();
    if (!value.isValid() || value.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return false;
    handle = *static_cast<const isc_db_handle*>(value.constData());
    return true;
}

} // namespace

// Request 0 returns the instance or null, 1 creates it when needed, and 2 only forgets the pointer
// without deleting the object. Other values throw.
TConnectionFb* TConnectionFb::AccessInstance(int request) {
    switch (request) {
    case 0:
        return gInstance;
    case 1:
        if (!gInstance)
            gInstance = new TConnectionFb();
        return gInstance;
    case 2:
        gInstance = nullptr;
        return nullptr;
    default:
        throw std::invalid_argument(
            QStringLiteral("Illegal request %1 in AccessInstance").arg(request).toStdString());
    }
}

// The destructor clears the pointer through request 2, so a later request 1 creates a new object.
// With no instance this deletes null, which does nothing.
void TConnectionFb::ReleaseInstance() {
    delete AccessInstance(0);
}

TConnectionFb::TConnectionFb() : connectionName_(QStringLiteral("vagomir_fb_%1").arg(++gConnectionCounter)) {
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName_);
    reconnectTimer_.setInterval(kDefaultReconnectIntervalMs);
    // A single shot means that the next try is counted from the end of the failed one, as
    // ReconnectTick starts the timer again itself; slow attempts cannot pile up.
    reconnectTimer_.setSingleShot(true);
    connect(&reconnectTimer_, &QTimer::timeout, this, &TConnectionFb::ReconnectTick);
}

TConnectionFb::~TConnectionFb() {
    if (gInstance == this)
        AccessInstance(2);
    reconnectTimer_.stop();
    // The attachment must be closed before its name is removed from Qt's list in the next step.
    Disconnect();
    QSqlDatabase::removeDatabase(connectionName_);
}

QString TConnectionFb::LocalDatabasePath() {
    return THelpFunctions::GetDatabaseFolder() + QLatin1String(kLocalDatabaseFile);
}

QSqlDatabase TConnectionFb::Connection() const {
    // The false keeps Qt from opening a closed connection on its own, which would bypass the
    // checks in OpenAttachment and make IsConnected change what it asks about.
    return QSqlDatabase::database(connectionName_, false);
}

bool TConnectionFb::IsConnected() const {
    return Connection().isOpen();
}

// Returns the message for the first problem found, or an empty text when the file can be read and
// written.
QString TConnectionFb::LocalFileProblem(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // EACCES here means that a folder on the way may not be searched, so the file may well exist;
    // it is reported as unreadable and not as missing.
    if (::stat(name.constData(), &info) != 0)
        return errno == EACCES ? strtxtDbFileUnreadable() : strtxtDbFileMissing();
    // access() lets root through regardless of the mode, so the permission bits are looked at as
    // well. A file with mode 0444 is thus reported as read-only by the next check even for root.
    if (::access(name.constData(), R_OK) != 0 || (info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0)
        return strtxtDbFileUnreadable();
    if (::access(name.constData(), W_OK) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return strtxtDbFileReadOnly();
    return {};
}

// Server "host/3051" and path "/d/a.fdb" give "host/3051:/d/a.fdb"; an empty server gives the bare
// path. For a local database the arguments are ignored.
QString TConnectionFb::DatabaseName(const QString& server, const QString& databasePath, bool isLocal) const {
    if (isLocal)
        return LocalDatabasePath();
    return server.trimmed().isEmpty() ? databasePath.trimmed()
                                      : server.trimmed() + QLatin1Char(':') + databasePath.trimmed();
}

// Shared by Connect and TestConnection, so a test applies the same rules as a real connection. An
// empty server stands for a local file, which is checked on disk; otherwise the server is probed
// first with the time limit. On failure error holds the reason and db is closed.
bool TConnectionFb::OpenAttachment(QSqlDatabase& db, const QString& server, const QString& path,
                                   const QString& user, const QString& password, QString& charset,
                                   QString& error) const {
    if (server.isEmpty()) {
        error = LocalFileProblem(path);
        if (!error.isEmpty())
            return false;
    } else if (!TConnectionFbProbe::Check(server, path, user, password, connectTimeoutS_, error)) {
        return false;
    }
    db.setHostName(server); // "host" or "host/port"
    db.setDatabaseName(path);
    db.setUserName(user);
    db.setPassword(password);
    // Text is exchanged with the client as UTF-8 whatever character set the database itself uses;
    // that one is read below into charset.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        error = db.lastError().text();
        return false;
    }
    {
        // The procedure doubles as a test that this is a database of the expected schema: a
        // failing call, no row or an empty name refuses the connection. The block ends the query's
        // life before db may be closed below.
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("EXECUTE PROCEDURE DB_CHARSET_SELECT")) || !query.next()) {
            error = QStringLiteral("DB_CHARSET_SELECT failed: %1").arg(query.lastError().text());
        } else {
            charset = query.value(0).toString().trimmed();
            if (charset.isEmpty())
                error = QStringLiteral("The database reports no character set.");
        }
    }
    if (!error.isEmpty()) {
        db.close();
        return false;
    }
    return true;
}

// For a local database the file, user and password are fixed and the arguments are ignored. The
// parameters are copied before anything else, so a caller may pass the saved ones, as
// ReconnectTick does. They are stored only on success, so a failed attempt leaves the last working
// set in place.
bool TConnectionFb::Connect(const QString& server, const QString& databasePath, const QString& user,
                            const QString& password, bool isLocal) {
    const QString useServer = isLocal ? QString() : server.trimmed();
    const QString usePath = isLocal ? LocalDatabasePath() : databasePath.trimmed();
    const QString useUser = isLocal ? QString::fromLatin1(kLocalUser) : user;
    const QString usePassword = isLocal ? localAdminPassword_ : password;

    if (IsConnected()) {
        // Asking again for the attachment that is already open changes nothing and keeps a running
        // transaction. Any difference detaches first, which rolls that transaction back.
        if (hasConnected_ && useServer == savedServer_ && usePath == savedDatabase_ &&
            useUser == savedUser_ && usePassword == savedPassword_ && isLocal == savedIsLocal_)
            return true;
        Disconnect();
    }

    // Another call can arrive while the first is still in OpenAttachment. It is turned away
    // without touching the failure count, so the attempt under way goes on undisturbed.
    if (connecting_) {
        // A probe of this connection is running; its outcome is reported.
        lastError_ = strtxtConnectionRestoring();
        return false;
    }
    connecting_ = true;
    QSqlDatabase db = Connection();
    QString charset;
    QString error;
    const bool opened = OpenAttachment(db, useServer, usePath, useUser, usePassword, charset, error) &&
                        (!isLocal || RememberFileIdentity());
    connecting_ = false;
    if (!opened) {
        lastError_ = error;
        ++failedCount_;
        qCWarning(lcDb) << "Connect to" << (useServer.isEmpty() ? usePath : useServer + ':' + usePath)
                        << "failed:" << error;
        return false;
    }
    dbCharSet_ = charset;
    savedServer_ = useServer;
    savedDatabase_ = usePath;
    savedUser_ = useUser;
    savedPassword_ = usePassword;
    savedIsLocal_ = isLocal;
    hasConnected_ = true;
    failedCount_ = 0;
    // A transaction of the attachment before is gone with it.
    if (std::exchange(inTransaction_, false))
        TransactionEnd::Finish(*this, false);
    lastError_.clear();
    return true;
}

// Stopping the timer keeps a wanted disconnect from being undone by a pending reconnect. The hook
// runs while the attachment is still open, so its work can still use it. The open transaction is
// rolled back before closing and then reported as not stored.
void TConnectionFb::Disconnect() {
    reconnectTimer_.stop();
    QSqlDatabase db = Connection();
    FireBeforeDetach();
    if (db.isOpen()) {
        if (inTransaction_)
            db.rollback();
        db.close();
    }
    if (std::exchange(inTransaction_, false))
        TransactionEnd::Finish(*this, false);
    // Device 0 with inode 0 means that no file identity is known; CheckDatabaseFile then skips its
    // comparison.
    fileDevice_ = fileInode_ = 0;
}

// Notes device and inode of the file just opened, which tell it apart from another file later put
// under the same name. When they cannot be read the attachment is closed again, and Connect counts
// as failed.
bool TConnectionFb::RememberFileIdentity() {
    struct stat info {};
    if (::stat(QFile::encodeName(LocalDatabasePath()).constData(), &info) != 0) {
        Connection().close();
        return false;
    }
    fileDevice_ = quint64(info.st_dev);
    fileInode_ = quint64(info.st_ino);
    return true;
}

// An open file stays usable to its holder on Linux after it was deleted or replaced, so the engine
// would go on working on data that no longer has this name. A changed inode under the same path is
// therefore treated as a lost connection.
bool TConnectionFb::CheckDatabaseFile() {
    if (!IsConnected())
        return false;
    if (!savedIsLocal_ || (fileDevice_ == 0 && fileInode_ == 0))
        return true;
    struct stat info {};
    if (::stat(QFile::encodeName(savedDatabase_).constData(), &info) == 0 &&
        quint64(info.st_dev) == fileDevice_ && quint64(info.st_ino) == fileInode_)
        return true;
    qCWarning(lcDb) << "The database file" << savedDatabase_ << "was removed or replaced";
    OnConnectionLost();
    return false;
}

// Works on a temporary connection of its own, so the current attachment and the saved parameters
// are untouched; only lastError_ is overwritten, and it is empty after a successful test.
bool TConnectionFb::TestConnection(const QString& server, const QString& databasePath, const QString& user,
                                   const QString& password, bool isLocal) {
    const QString name = QStringLiteral("vagomir_fb_test_%1").arg(++gConnectionCounter);
    bool ok = false;
    {
        // The inner block destroys db before removeDatabase, which requires that no QSqlDatabase
        // object still refers to that name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        QString charset;
        QString error;
        ok = isLocal ? OpenAttachment(db, QString(), LocalDatabasePath(), QString::fromLatin1(kLocalUser),
                                      localAdminPassword_, charset, error)
                     : OpenAttachment(db, server.trimmed(), databasePath.trimmed(), user, password, charset,
                                      error);
        lastError_ = error;
        if (!ok)
            qCWarning(lcDb) << "Connection test failed:" << error;
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool TConnectionFb::ExtractDdl(const QString& outputFilePath) {
    if (!IsConnected())
        return false;
    const bool isLocal = savedIsLocal_;
    bool ok = false;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (tool.isEmpty()) {
        lastError_ = QStringLiteral("isql-fb was not found.");
    } else {
        const QString databaseArg = isLocal ? savedDatabase_ : savedServer_ + ':' + savedDatabase_;
        // The embedded engine holds the file exclusively: let the tool have it.
        if (isLocal)
            Disconnect();
        // With the old output gone, the existence check at the end can only be met by a file of
        // this run.
        QFile::remove(outputFilePath);

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // User and password go in through the environment, which keeps them out of the argument
        // list that other processes can see.
        env.insert(QStringLiteral("ISC_USER"), savedUser_);
        env.insert(QStringLiteral("ISC_PASSWORD"), savedPassword_);
        process.setProcessEnvironment(env);
        process.setProgram(tool);
        process.setArguments({QStringLiteral("-x"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                              QStringLiteral("-o"), outputFilePath, databaseArg});
        // With no input to read, the tool cannot sit waiting for a prompt to be answered.
        process.setStandardInputFile(QProcess::nullDevice());
        QEventLoop loop;
        connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // A process that fails to start never emits finished, so without this the loop would not
        // end. Other errors are followed by finished and need nothing here.
        connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                loop.quit();
        });
        process.start();
        // The window stays responsive while the tool works.
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        // A tool that failed half-way may leave a partial file: only a clean
        // exit counts.
        ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
             process.error() == QProcess::UnknownError && QFile::exists(outputFilePath);
        if (!ok)
            lastError_ = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    }
    // Attaches again after success and failure alike, since the local database was detached for
    // the tool.
    if (isLocal && !IsConnected())
        Connect(savedServer_, savedDatabase_, savedUser_, savedPassword_, true);
    return ok;
}

// Listeners hear state -1 with the number of the attempt, then 1 on success. After three failures
// the text ends in "(4)"; Connect sets the count back to zero once it succeeds.
void TConnectionFb::ReconnectTick() {
    reconnectTimer_.stop();
    FireState(&reconnectTimer_, -1,
              QStringLiteral("%1 (%2)").arg(strtxtConnectionRestoring()).arg(failedCount_ + 1));
    if (Connect(savedServer_, savedDatabase_, savedUser_,
                savedIsLocal_ ? localAdminPassword_ : savedPassword_, savedIsLocal_)) {
        FireState(&reconnectTimer_, 1, strtxtFormMain001());
    } else {
        reconnectTimer_.start();
    }
}

// The failure stays readable in the query's own lastError; the false return does not tell whether
// the connection was lost too.
bool TConnectionFb::Exec(QSqlQuery& query) {
    if (query.exec())
        return true;
    HandleError(query.lastError());
    return false;
}

bool TConnectionFb::Exec(QSqlQuery& query, const QString& sql) {
    if (query.exec(sql))
        return true;
    HandleError(query.lastError());
    return false;
}

// Calls do not nest: a second one joins the open transaction and returns true, and the first
// Commit or Rollback ends it for everyone.
bool TConnectionFb::BeginTransaction() {
    QSqlDatabase db = Connection();
    if (!db.isOpen())
        return false;
    if (inTransaction_)
        return true;
    if (!db.transaction()) {
        HandleError(db.lastError());
        return false;
    }
    inTransaction_ = true;
    return true;
}

bool TConnectionFb::Commit() {
    QSqlDatabase db = Connection();
    if (!inTransaction_)
        return false;
    // Cleared before the commit so that OnConnectionLost, reached through HandleError, finds no
    // open transaction and the end is reported once, from here.
    inTransaction_ = false;
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        // A rollback makes sense only while the attachment lives; when HandleError returns true it
        // has already been closed.
        if (!HandleError(error))
            db.rollback();
        TransactionEnd::Finish(*this, false);
        return false;
    }
    TransactionEnd::Finish(*this, true);
    return true;
}

// Without an open transaction there is nothing to undo, and that counts as success.
bool TConnectionFb::Rollback() {
    if (!inTransaction_)
        return true;
    inTransaction_ = false;
    QSqlDatabase db = Connection();
    const bool rolledBack = db.rollback();
    if (!rolledBack)
        HandleError(db.lastError());
    // Gone either way: what was written in it is not stored.
    TransactionEnd::Finish(*this, false);
    return rolledBack;
}

// True means that the loss was found and already handled, with the connection closed and the
// reconnect timer running. An ordinary SQL error or an already closed connection gives false.
bool TConnectionFb::HandleError(const QSqlError& error) {
    if (!error.isValid() || !IsConnected())
        return false;
    if (!IsAttachmentLost())
        return false;
    qCWarning(lcDb) << "Database connection lost:" << error.text();
    OnConnectionLost();
    return true;
}

// Zero stands for no usable handle, either because nothing is attached or because the driver's
// handle has another size.
isc_db_handle TConnectionFb::NativeHandle() const {
    if (!IsConnected())
        return 0;
    isc_db_handle handle = 0;
    AttachmentHandle(Connection(), handle);
    return handle;
}

// Asks the server with fb_ping instead of judging by the failed statement's error. A ping that
// fails for a reason outside the loss codes does not count as a loss, and neither does a handle
// that cannot be read.
bool TConnectionFb::IsAttachmentLost() {
    isc_db_handle db = 0;
    if (!AttachmentHandle(Connection(), db))
        return false;
    if (!db)
        return true;
    ISC_STATUS_ARRAY status{};
    if (fb_ping(status, &db) == 0)
        return false;
    // Walk the status vector: clusters of (argument type, value).
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end; i += 2) {
        if ((status[i] == isc_arg_gds) && FbClient::IsLossCode(status[i + 1]))
            return true;
        if (status[i] == isc_arg_cstring)
            ++i; // length, then pointer
    }
    return false;
}

// Unlike Disconnect this ends with the timer running. The state is reported after closing, so a
// listener that asks IsConnected already gets false, and the countdown starts only after the
// listener has returned.
void TConnectionFb::OnConnectionLost() {
    QSqlDatabase db = Connection();
    FireBeforeDetach();
    if (inTransaction_)
        db.rollback();
    const bool hadTransaction = std::exchange(inTransaction_, false);
    db.close();
    fileDevice_ = fileInode_ = 0;
    if (hadTransaction)
        TransactionEnd::Finish(*this, false);
    FireState(this, 0, strtxtConnectionDBIsLost());
    reconnectTimer_.stop();
    reconnectTimer_.start();
}

// Each hook runs at most once; a later detach needs a new one to be set.
void TConnectionFb::FireBeforeDetach() {
    // Taken out first: the hook may set the next one.
    if (const auto hook = std::exchange(beforeDetach_, nullptr))
        hook();
}

// Sender tells the sources apart: the timer for reconnect attempts, this object for the loss
// itself. States used here are 0 for lost, -1 for trying and 1 for restored.
void TConnectionFb::FireState(QObject* sender, int state, const QString& text) {
    if (onStateChange_)
        onStateChange_(sender, state, text);
}
