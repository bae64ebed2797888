/*
 * Runs a private Firebird server process for tests, with its configuration, lock folder and
 * databases below one temporary folder. Start checks that the needed programs are there, has
 * Prepare set up the root, port and password once, launches the binary and polls the port until it
 * accepts a connection. Prepare uses isql-fb to create the security database before the server
 * first runs. Both programs get the same FIREBIRD and FIREBIRD_LOCK variables, which is what ties
 * them to the private root.
 */
#include "FirebirdTestServer.h"

#include "uEmbeddedFirebird.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

const QString kServerBinary = QStringLiteral("/usr/sbin/firebird");

QString IsqlPath() {
    return QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
}

int FreeLoopbackPort() {
    // Listening on port 0 lets the system pick a free port. The probe closes on return, which
    // leaves the number for the server to bind; 0 means that listening failed.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

QString RandomPassword() {
    // Letters and digits only, so the password can stand between quotes in an SQL statement
    // without escaping. Look-alikes such as l, I, O, 0 and 1 are left out.
    static const char kChars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    for (int i = 0; i < 20; ++i)
        password += QLatin1Char(kChars[QRandomGenerator::system()->bounded(int(sizeof kChars - 1))]);
    return password;
}

} // namespace

FirebirdTestServer::FirebirdTestServer() = default;

// Ends the server while dir_, which holds its files, still exists.
FirebirdTestServer::~FirebirdTestServer() {
    Stop();
}

QString FirebirdTestServer::Unavailable() {
    if (!QFileInfo(kServerBinary).isExecutable())
        return QStringLiteral("%1 is missing (Debian package firebird3.0-server)").arg(kServerBinary);
    if (IsqlPath().isEmpty())
        return QStringLiteral("isql-fb is missing (Debian package firebird3.0-utils)");
    if (!QFileInfo::exists(TEmbeddedFirebird::SystemRoot() + QStringLiteral("/intl/libfbintl.so")))
        return QStringLiteral("the Firebird character-set module is missing");
    return {};
}

QString FirebirdTestServer::Server() const {
    return QStringLiteral("127.0.0.1/%1").arg(port_);
}

QString FirebirdTestServer::DataFolder() const {
    return dir_.path() + QStringLiteral("/data/");
}

bool FirebirdTestServer::IsRunning() const {
    return process_.state() == QProcess::Running;
}

bool FirebirdTestServer::RunIsql(const QStringList& arguments, const QByteArray& input, QString& error) {
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), dir_.path() + QStringLiteral("/root"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.path() + QStringLiteral("/lock"));
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql stops at the first failing statement and exits with a non-zero code, which the
    // check below relies on.
    isql.start(IsqlPath(), QStringList{QStringLiteral("-q"), QStringLiteral("-b")} + arguments);
    if (!isql.waitForStarted(10000)) {
        error = QStringLiteral("isql-fb did not start");
        return false;
    }
    isql.write(input);
    // Closing the channel gives isql its end of input; without it isql would wait for more
    // statements until the time-out.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
        error = QStringLiteral("isql-fb failed: %1").arg(QString::fromLocal8Bit(isql.readAll()));
        return false;
    }
    return true;
}

// prepared_ is set only at the very end, so a call after a failure goes through all steps again,
// with a new port and password.
bool FirebirdTestServer::Prepare(QString& error) {
    if (prepared_)
        return true;
    if (!dir_.isValid()) {
        error = QStringLiteral("No temporary folder");
        return false;
    }
    const QString root = dir_.path() + QStringLiteral("/root/");
    for (const QString& sub : {QStringLiteral("lock"), QStringLiteral("data")})
        QDir().mkpath(dir_.path() + '/' + sub);
    port_ = FreeLoopbackPort();
    if (port_ == 0) {
        error = QStringLiteral("No free loopback port");
        return false;
    }
    password_ = RandomPassword();
    const QString security = root + QStringLiteral("security3.fdb");
    const QByteArray config = QStringLiteral("RemoteServicePort = %1\n"
                                             "RemoteBindAddress = 127.0.0.1\n"
                                             "SecurityDatabase = %2\n"
                                             "AuthServer = Srp\n"
                                             "UserManager = Srp\n")
                                  .arg(port_)
                                  .arg(security)
                                  .toUtf8();
    // The root comes before the isql calls because isql reads its configuration there. That
    // configuration already names the security database, which the first isql call then creates.
    if (!TEmbeddedFirebird::BuildRoot(root, config, error))
        return false;

    // A security database of our own with a SYSDBA password made up now.
    if (!RunIsql({}, QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\n").arg(security).toUtf8(), error) ||
        !RunIsql({QStringLiteral("-user"), QStringLiteral("SYSDBA"), security},
                 QStringLiteral("CREATE OR ALTER USER SYSDBA PASSWORD '%1' USING PLUGIN Srp;\nCOMMIT;\n")
                     .arg(password_)
                     .toUtf8(),
                 error))
        return false;
    prepared_ = true;
    return true;
}

bool FirebirdTestServer::Start(QString& error) {
    if (const QString why = Unavailable(); !why.isEmpty()) {
        error = why;
        return false;
    }
    if (IsRunning())
        return true;
    if (!Prepare(error))
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), dir_.path() + QStringLiteral("/root"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.path() + QStringLiteral("/lock"));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(kServerBinary, {});
    if (!process_.waitForStarted(10000)) {
        error = QStringLiteral("The Firebird server did not start: %1").arg(process_.errorString());
        return false;
    }
    // Ready once the port accepts connections.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        // A server that has ended, for example over a bad configuration, is reported at once with
        // its output instead of after the full 20 seconds.
        if (process_.state() != QProcess::Running) {
            error = QStringLiteral("The Firebird server ended: %1")
                        .arg(QString::fromLocal8Bit(process_.readAll()));
            return false;
        }
        // Each attempt uses a fresh socket, which closes again at the end of the round; nothing is
        // sent over it.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port_));
        if (socket.waitForConnected(500))
            return true;
        QThread::msleep(50);
    }
    error = QStringLiteral("The Firebird server does not answer on port %1").arg(port_);
    // A server that runs but does not answer is ended here, so a later Start launches a new
    // process instead of returning early at IsRunning.
    Stop();
    return false;
}

void FirebirdTestServer::Stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    // The server first gets ten seconds to shut down by itself. A process suspended by a test does
    // not act on the terminate signal, but kill ends it even then.
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}
