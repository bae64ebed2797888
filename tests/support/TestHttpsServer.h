#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

#include <functional>

// An HTTPS server on 127.0.0.1 for tests, with a certificate authority of its
// own made when it starts (nothing committed that could expire). Each
// connection reads one request and gets the answer the test's handler gives.
class TTestHttpsServer : public QTcpServer {
    Q_OBJECT
public:
    struct TResponse {
        int Status = 200;
        QList<QPair<QByteArray, QByteArray>> Headers;
        QByteArray Body;
        // The Content-Length announced; -1: the body's size.
        qint64 AnnouncedLength = -1;
        // Sends only this many bytes of the body (-1: all of it)...
        qint64 SendBytes = -1;
        // ...and then holds the connection open instead of closing it.
        bool HoldOpen = false;
    };
    using THandler = std::function<TResponse(const QByteArray& requestHead)>;

    // Makes the authority and the server's certificate (127.0.0.1) and
    // listens on a free port; false with error set when it cannot.
    bool Start(QString& error);
    QString Url(const QString& path) const;
    // Trusts this server's authority and nothing else.
    QSslConfiguration ClientTls() const;

    THandler Handler;
    // The heads of the requests received, in order.
    QList<QByteArray> Requests;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate FCa;
    QSslCertificate FCertificate;
    QSslKey FKey;
};
