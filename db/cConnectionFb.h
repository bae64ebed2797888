#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QTimer>

#include <functional>
#include <ibase.h>

class QSqlQuery;

// The program's one connection to its Firebird database, shared by every
// service through GetInstance().
//
// A local database is the embedded engine on "<data folder>/database/Vagomir.fdb"
// (no server needed), opened as SYSDBA with LocalAdminPassword; a remote one is
// "server:path" with the given account. The attachment always speaks UTF8 (the
// server transliterates to the database's own character set); DB_CHARSET_SELECT
// must still answer a character set, else the database is not ours and the
// connection stays closed.
//
// Loss of the server is recognised in one place, HandleError(), from
// Firebird's network and shutdown error codes. Every query and transaction of
// the services goes through Exec()/BeginTransaction()/Commit()/Rollback() so
// that a loss is always noticed: the listener then gets state 0, and a timer
// retries every ReconnectInterval ms (state -1 before each attempt, 1 once
// connected again) until it succeeds or Disconnect() is called.
//
// A local database file that is missing, unreadable or read-only is named
// with its reason before the engine is asked. While attached, the file's
// device and inode are kept: a file removed or replaced under the running
// program (CheckDatabaseFile before each save) counts as a lost connection,
// so nothing is stored into an unlinked file that vanishes at exit.
//
// A server is first tried on a worker thread with the client library's own
// connect time-out (QIBASE has none), so a server that accepts and never
// answers costs at most ConnectTimeout seconds and the windows keep working
// meanwhile; the shared attachment is opened only after that answered.
class TConnectionFb : public QObject {
    Q_OBJECT
public:
    // Listener of state changes: 1 connected, 0 lost, -1 reconnecting.
    using TConnectionStateEvent = std::function<void(QObject* sender, int state, const QString& text)>;

    static constexpr int kDefaultReconnectIntervalMs = 7000;
    static constexpr int kDefaultConnectTimeoutS = 10;
    static constexpr const char* kLocalDatabaseFile = "Vagomir.fdb";
    static constexpr const char* kLocalUser = "SYSDBA";

    // 0: the current instance or nullptr; 1: create on first use; 2: forget
    // the instance (returns nullptr). Anything else throws
    // std::invalid_argument "Illegal request <n> in AccessInstance".
    static TConnectionFb* AccessInstance(int request);
    static TConnectionFb* GetInstance() { return AccessInstance(1); }
    static void ReleaseInstance();

    TConnectionFb();
    ~TConnectionFb() override;

    // Opens the database; true when open afterwards. For a local database the
    // passed server, path, user and password are ignored. Called while
    // connected with the same arguments it changes nothing; with different
    // arguments it closes the old attachment and opens the new one, so a
    // changed database setting never leaves the program on the old database.
    bool Connect(const QString& server, const QString& databasePath, const QString& user,
                 const QString& password, bool isLocal);
    // Stops reconnecting and closes the attachment.
    void Disconnect();
    // Tries the arguments on a temporary attachment, the same way Connect
    // would open them (local: the local database file); the shared
    // connection is not touched.
    bool TestConnection(const QString& server, const QString& databasePath, const QString& user,
                        const QString& password, bool isLocal = false);
    // Writes the database structure with isql-fb. The password goes to the
    // tool through its environment, never its command line. A local database
    // is released while the tool runs and opened again afterwards. True when
    // the tool succeeded and the file exists.
    bool ExtractDdl(const QString& outputFilePath);
    // One reconnect attempt (the timer's tick).
    void ReconnectTick();
    // Before a save: true while the attached local file is still the one at
    // its path (always true for a server). A file removed or replaced is a
    // lost connection: the listener hears state 0 and reconnecting starts.
    bool CheckDatabaseFile();
    // Why a local database file cannot serve (missing, unreadable,
    // read-only); empty when it can. A file without any write permission
    // counts as read-only for root too: its owner made it so.
    static QString LocalFileProblem(const QString& path);

    QSqlDatabase Connection() const;
    bool IsConnected() const;
    // The client library's handle of the open attachment (0 when there is
    // none), for code that works on it through the client API itself.
    isc_db_handle NativeHandle() const;
    // Called once before the attachment is closed or replaced (Disconnect, a
    // Connect to other arguments, a lost connection, the end), then
    // forgotten: whatever works on NativeHandle() lets go of it there.
    void SetBeforeDetach(std::function<void()> hook) { beforeDetach_ = std::move(hook); }

    // The central query wrappers: run the query and, when it fails, check the
    // attachment for a loss.
    bool Exec(QSqlQuery& query);
    bool Exec(QSqlQuery& query, const QString& sql);
    bool BeginTransaction();
    bool Commit();
    bool Rollback(); // only when a transaction is running; true when none is
    bool InTransaction() const { return inTransaction_; }
    // Inspects a failed operation's error: when the attachment is gone, the
    // connection is closed and the reconnect cycle starts. True on a loss.
    bool HandleError(const QSqlError& error);

    QString SavedUser() const { return savedUser_; }
    QString SavedPassword() const { return savedPassword_; }
    QString SavedServer() const { return savedServer_; }
    QString SavedDatabase() const { return savedDatabase_; }
    bool SavedIsLocal() const { return savedIsLocal_; }
    int FailedCount() const { return failedCount_; }
    // Trimmed answer of DB_CHARSET_SELECT of the last successful Connect.
    QString DbCharSet() const { return dbCharSet_; }
    // The text of the last failed Connect or TestConnection (no secrets).
    QString LastError() const { return lastError_; }

    void SetLocalAdminPassword(const QString& password) { localAdminPassword_ = password; }
    void SetOnStateChange(TConnectionStateEvent handler) { onStateChange_ = std::move(handler); }
    // Tests shorten the 7 s interval.
    void SetReconnectInterval(int ms) { reconnectTimer_.setInterval(ms); }
    int ReconnectInterval() const { return reconnectTimer_.interval(); }
    // Longest wait for a server's answer when connecting (seconds).
    void SetConnectTimeout(int seconds) { connectTimeoutS_ = seconds; }
    int ConnectTimeout() const { return connectTimeoutS_; }
    // The database as the user knows it: the local file, or "server:path".
    QString DatabaseName(const QString& server, const QString& databasePath, bool isLocal) const;
    bool IsReconnecting() const { return reconnectTimer_.isActive(); }

    // The local database file: the data folder's database folder + Vagomir.fdb.
    static QString LocalDatabasePath();

private:
    // Attaches db with the arguments and checks DB_CHARSET_SELECT. On
    // failure db is closed and error says why.
    bool OpenAttachment(QSqlDatabase& db, const QString& server, const QString& path, const QString& user,
                        const QString& password, QString& charset, QString& error) const;
    bool RememberFileIdentity();
    bool IsAttachmentLost();
    void OnConnectionLost();
    void FireState(QObject* sender, int state, const QString& text);
    void FireBeforeDetach();

    QString connectionName_;
    QString savedUser_;
    QString savedPassword_;
    QString savedServer_;
    QString savedDatabase_;
    bool savedIsLocal_ = false;
    int failedCount_ = 0;
    QString localAdminPassword_;
    QString dbCharSet_;
    QString lastError_;
    bool inTransaction_ = false;
    bool hasConnected_ = false;
    bool connecting_ = false;
    int connectTimeoutS_ = kDefaultConnectTimeoutS;
    // Device and inode of the attached local file (0/0: none kept).
    quint64 fileDevice_ = 0;
    quint64 fileInode_ = 0;
    QTimer reconnectTimer_;
    TConnectionStateEvent onStateChange_;
    std::function<void()> beforeDetach_;
};
