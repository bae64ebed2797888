#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of its own for tests of the remote path: the Debian
// server binary started directly on a free loopback port, with a private
// root folder (configuration, security database with a SYSDBA password made
// up for this run, character-set module) and lock folder, so it neither
// needs nor disturbs a system server. Databases for it live in DataFolder().
class FirebirdTestServer {
public:
    FirebirdTestServer();
    ~FirebirdTestServer();
    FirebirdTestServer(const FirebirdTestServer&) = delete;
    FirebirdTestServer& operator=(const FirebirdTestServer&) = delete;

    // Empty when a server can run here, else why not (binary missing …).
    static QString Unavailable();

    // Prepares the root on the first call; starts the server and waits until
    // it accepts connections. Start after Stop reuses root and port.
    bool Start(QString& error);
    void Stop();
    bool IsRunning() const;

    // "127.0.0.1/<port>": what a connection takes as its server.
    QString Server() const;
    int Port() const { return port_; }
    // The server process (to stop and continue it: a server that hangs).
    qint64 ProcessId() const { return process_.processId(); }
    QString User() const { return QStringLiteral("SYSDBA"); }
    QString Password() const { return password_; }
    // A folder for the databases the server opens (ends with '/').
    QString DataFolder() const;

private:
    bool Prepare(QString& error);
    bool RunIsql(const QStringList& arguments, const QByteArray& input, QString& error);

    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    QString password_;
    bool prepared_ = false;
};
