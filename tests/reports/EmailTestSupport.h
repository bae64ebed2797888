#pragma once

#include "support/SmtpPeer.h"
#include "uEmailHelper.h"

#include <QByteArray>
#include <QString>
#include <QTcpServer>

// A loopback port on which nothing listens.
inline QString ClosedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QString::number(port);
}

// A server entry for the peer: plain SMTP without a login unless told.
inline TEmailServer PeerServer(SmtpPeer& peer, int useTls = 0, int authType = 1) {
    TEmailServer server;
    server.Host = QStringLiteral("127.0.0.1");
    server.Port = QString::number(peer.WaitReady());
    server.Sender = QStringLiteral("waga@vagomir.test");
    server.Password = QStringLiteral("Haslo-123");
    server.UseTls = useTls;
    server.AuthType = authType;
    server.CaFile = peer.CaFile();
    server.ConnectTimeoutMs = 5000;
    server.StallTimeoutMs = 5000;
    return server;
}
