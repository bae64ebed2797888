/*
 * Lets one process per application id and user be the first, decided by a lock file, and passes
 * the arguments of later starts to it. The first one listens on a local socket; a later one
 * connects, writes its arguments and gets false from Start. A message is UTF-8 text with CR LF
 * after each argument and a closing zero byte. The receiver gathers the bytes of a connection and
 * parses them when the sender disconnects.
 */
#include "uSingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
// Goes into the lock file and the socket name alike, so that users of one machine do not meet each
// other's instance.
QString UserTag() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QString::number(qHash(QDir::homePath()));
    return user;
}
constexpr int HandOverTimeoutMs = 3000;
} // namespace

TSingleInstance::TSingleInstance(const QString& appId, QObject* parent) : QObject(parent), FAppId(appId) {
    QString safeId = appId;
    safeId.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    FServerName = QStringLiteral("vagomir-%1-%2").arg(safeId, UserTag());
}

TSingleInstance::~TSingleInstance() {
    if (FServer)
        FServer->close();
}

bool TSingleInstance::Start(const QStringList& arguments) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    FLock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + FServerName + QStringLiteral(".lock"));
    // Zero means the lock never goes stale by age, for it is held as long as the program runs.
    FLock->setStaleLockTime(0);
    if (FLock->tryLock(0)) {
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
    // False says only that the lock was not obtained; a hand-over that could not connect gives the
    // same result.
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
    // One byte stays reserved for the closing zero, so the whole message fits the receiver's
    // limit.
    if (text.size() > MaxMessageBytes - 1) {
        text.truncate(MaxMessageBytes - 1);
        // Never end inside a multi-byte character.
        while (!text.isEmpty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.chop(1);
        // With a text ending in C5 BC, the loop drops BC and this line drops the lead byte C5.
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
    // "a\r\nb\r\n" splits into "a", "b" and an empty tail, which is removed; an empty message
    // gives no arguments.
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
