/*
 * Serves canned answers over TLS so that a test can steer a client through complete, truncated and
 * stalled transfers. Start prepares the certificates and only then listens, so no connection
 * arrives before they are loaded. Each connection is encrypted with them, collects a request head,
 * passes it to Handler and writes the response that comes back.
 */
#include "TestHttpsServer.h"

#include "TestCertificates.h"

#include <QHostAddress>
#include <QSslSocket>

#include <memory>

namespace {

QByteArray ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

bool TTestHttpsServer::Start(QString& error) {
    if (!QSslSocket::supportsSsl()) {
        error = QStringLiteral("Qt has no TLS backend here");
        return false;
    }
    TTestCertificates certificates;
    if (!certificates.Make(error))
        return false;
    FCa = QSslCertificate(certificates.CaPem);
    FCertificate = QSslCertificate(certificates.CertificatePem);
    FKey = QSslKey(certificates.KeyPem, QSsl::Ec);
    // Unreadable PEM text yields null objects instead of an error, so this is where it shows.
    if (FCa.isNull() || FCertificate.isNull() || FKey.isNull()) {
        error = QStringLiteral("Qt did not take the test certificates");
        return false;
    }
    if (!listen(QHostAddress::LocalHost, 0)) {
        error = errorString();
        return false;
    }
    return true;
}

QString TTestHttpsServer::Url(const QString& path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

// Needs a successful Start first, as the authority is empty until then.
QSslConfiguration TTestHttpsServer::ClientTls() const {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({FCa});
    return tls;
}

void TTestHttpsServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        socket->deleteLater();
        return;
    }
    socket->setLocalCertificate(FCertificate);
    socket->setPrivateKey(FKey);
    // Shared with the lambda below, so the partial head survives between reads and is released
    // with the connection.
    auto head = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, socket, [this, socket, head] {
        head->append(socket->readAll());
        // Until a Handler is set, a request is neither recorded nor answered.
        if (!head->contains("\r\n\r\n") || !Handler)
            return;
        Requests.append(*head);
        const TResponse response = Handler(*head);
        head->clear();
        // The announced length and the bytes sent are independent: a Body of 1000 bytes with
        // SendBytes 400 announces 1000, delivers 400 and closes, which the client sees as a broken
        // transfer.
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.Status) + ' ' +
                         ReasonPhrase(response.Status) + "\r\nContent-Length: " +
                         QByteArray::number(response.AnnouncedLength >= 0 ? response.AnnouncedLength
                                                                          : response.Body.size()) +
                         "\r\nConnection: close\r\n";
        for (const auto& [name, value] : response.Headers)
            out += name + ": " + value + "\r\n";
        out += "\r\n";
        out += response.SendBytes >= 0 ? response.Body.left(response.SendBytes) : response.Body;
        socket->write(out);
        if (!response.HoldOpen)
            socket->disconnectFromHost();
    });
    // Starts the handshake last, once the certificate, key and signal handlers are in place.
    socket->startServerEncryption();
}
