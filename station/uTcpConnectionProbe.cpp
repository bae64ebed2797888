/*
 * Connect, socket error, time-out and unusable input all end in one shared finish function, which
 * clears up the socket before it reports the outcome.
 */
#include "uTcpConnectionProbe.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

void ProbeTcpConnection(const QString& host, qint32 port, QObject* context,
                        std::function<void(const QString& failure)> done, int timeoutMs) {
    auto* socket = new QTcpSocket(context);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    // Connected, error and time-out may follow one another; only the first counts.
    auto finish = std::make_shared<std::function<void(const QString&)>>();
    *finish = [socket, done = std::move(done)](const QString& failure) mutable {
        if (!done)
            return;
        // A moved-from std::function has unspecified content, so done is emptied explicitly; a
        // later signal, or one raised by abort, then stops at the check above.
        auto report = std::move(done);
        done = nullptr;
        socket->abort();
        // Deferred, because this can run inside a signal of the socket or its child timer.
        socket->deleteLater();
        report(failure);
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [finish] { (*finish)(QString()); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [finish, socket](QAbstractSocket::SocketError) { (*finish)(socket->errorString()); });
    QObject::connect(timer, &QTimer::timeout, socket, [finish] {
        (*finish)(QCoreApplication::translate("TcpConnectionProbe", "No answer within the time limit"));
    });
    // Port 65536 would wrap to 0 in the cast below. The zero timer lets this function return
    // before done runs.
    if (port <= 0 || port > 65535 || host.trimmed().isEmpty()) {
        QTimer::singleShot(0, socket, [finish] {
            (*finish)(QCoreApplication::translate("TcpConnectionProbe", "No address or port given"));
        });
        return;
    }
    timer->start(timeoutMs);
    socket->connectToHost(host.trimmed(), static_cast<quint16>(port));
}
