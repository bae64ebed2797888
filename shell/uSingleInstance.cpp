#include "uSingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {
constexpr int HandOverTimeoutMs = 3000;

// The same folder reached by another spelling (a trailing slash, a link)
// is the same installation.
QString CanonicalFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}
} // namespace

TSingleInstance::TSingleInstance(const QString& dataFolder, const QString& appId, QObject* parent)
    : QObject(parent), FDataFolder(dataFolder) {
    QDir().mkpath(FDataFolder);
    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(appId.toUtf8());
    key.addData(CanonicalFolder(FDataFolder).toUtf8());
    // The user's own runtime folder keeps the socket out of other users'
    // reach; a short name keeps the path inside the socket address limit.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    FServerName = QStringLiteral("%1/vagomir-%2-%3.sock")
                      .arg(folder, QString::fromLatin1(key.result().toHex().left(20)))
                      .arg(::getuid());
}

TSingleInstance::~TSingleInstance() {
    if (FServer)
        FServer->close();
}

bool TSingleInstance::Start(const QStringList& arguments) {
    FLock = std::make_unique<QLockFile>(QDir(FDataFolder).filePath(QString::fromLatin1(LockFileName)));
    FLock->setStaleLockTime(0);
    const bool locked = FLock->tryLock(0);
    if (!locked && FLock->error() != QLockFile::LockFailedError) {
        // A data folder the lock cannot be written to: run, unguarded.
        FIsFirst = true;
        return true;
    }
    if (locked) {
        FIsFirst = true;
        // A socket left behind by a crashed first instance would block listen().
        QLocalServer::removeServer(FServerName);
        FServer = new QLocalServer(this);
        FServer->setSocketOptions(QLocalServer::UserAccessOption);
        connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
        // Without the socket the program still runs, only unguarded for hand-overs.
        FServer->listen(FServerName);
        return true;
    }
    FIsFirst = false;
    QLocalSocket socket;
    socket.connectToServer(FServerName);
    if (socket.waitForConnected(HandOverTimeoutMs)) {
        socket.write(BuildMessage(arguments));
        socket.waitForBytesWritten(HandOverTimeoutMs);
        socket.disconnectFromServer();
    }
    return false;
}

QByteArray TSingleInstance::BuildMessage(const QStringList& arguments) {
    QByteArray text;
    for (const QString& argument : arguments)
        text += argument.toUtf8() + "\r\n";
    if (text.size() > MaxMessageBytes - 1) {
        text.truncate(MaxMessageBytes - 1);
        // Never end inside a multi-byte character.
        while (!text.isEmpty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.chop(1);
        if (!text.isEmpty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0)
            text.chop(1);
    }
    text.append('\0');
    return text;
}

QStringList TSingleInstance::ParseMessage(const QByteArray& message) {
    QByteArray text = message.left(MaxMessageBytes);
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    QStringList arguments = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
    if (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    return arguments;
}

void TSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            *buffer += socket->readAll();
            if (buffer->size() > MaxMessageBytes)
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            socket->deleteLater();
            emit HandOverReceived(ParseMessage(*buffer));
        });
    }
}
