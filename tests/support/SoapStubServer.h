/*
 * Stands in for the remote end of a SOAP call, driven by socket signals, so the thread that owns
 * the server must keep processing events. Start lets the system choose a port and Url reports it,
 * which makes Url useful only after Start has succeeded. Bytes gather per connection until a
 * request is whole; it is then recorded, announced through OnRequest and answered.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A SubmitWeights service on 127.0.0.1 for tests: reads each request whole
// (head and body by its Content-Length), keeps it, and answers as Mode says.
class SoapStubServer : public QTcpServer {
public:
    // Fault sends status 500 with a well-formed SOAP fault, while Http500 sends the same status
    // with a body that is not SOAP, so a client's two error paths can be told apart.
    enum class TMode { Accept, Reject, Fault, Http500, Silent };

    TMode Mode = TMode::Accept;
    QByteArray Message = "OK";
    QList<QByteArray> Heads;
    QList<QByteArray> Bodies;
    // The exact bytes of the last answer sent.
    QByteArray LastAnswer;
    // Called when a request has come in whole, before it is answered.
    std::function<void()> OnRequest;

    bool Start() { return listen(QHostAddress::LocalHost); }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/ws/WeighingScaleWS").arg(serverPort()); }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto* buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            qsizetype length = 0;
            // Splitting at the line feed leaves a carriage return on each line, which trimmed()
            // removes before the conversion. The name with its colon is 15 characters; without
            // such a header the length stays 0.
            for (const QByteArray& line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            // TCP may deliver a request in pieces. With a head of 200 bytes and a length of 300,
            // nothing happens until 504 bytes are there, the 4 being the blank line's separator.
            if (buffer->size() < end + 4 + length)
                return;
            Heads << head;
            Bodies << buffer->mid(end + 4, length);
            buffer->clear();
            // Runs after the request is recorded and before Answer reads Mode and Message, so the
            // callback can still choose the reply to this very request.
            if (OnRequest)
                OnRequest();
            Answer(socket);
        });
    }

private:
    void Answer(QTcpSocket* socket) {
        QByteArray status = "200 OK";
        QByteArray body;
        const QByteArray envelope = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                    "<Soap:Envelope xmlns:Soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                    "<Soap:Body>%1</Soap:Body></Soap:Envelope>";
        switch (Mode) {
        case TMode::Silent:
            // Leaves the connection open and LastAnswer as it was, so the client is left waiting.
            return;
        case TMode::Accept:
        case TMode::Reject:
            body = QByteArray(envelope).replace(
                "%1",
                "<SubmitWeights_Result xmlns=\"urn:microsoft-dynamics-schemas/codeunit/WeighingScaleWS\">"
                "<return_value>" +
                    QByteArray(Mode == TMode::Accept ? "true" : "false") + "</return_value><returnMessage>" +
                    Message + "</returnMessage></SubmitWeights_Result>");
            break;
        case TMode::Fault:
            status = "500 Internal Server Error";
            body = QByteArray(envelope).replace("%1", "<Soap:Fault><faultcode>Soap:Server</faultcode>"
                                                      "<faultstring xml:lang=\"en-US\">" +
                                                          Message + "</faultstring></Soap:Fault>");
            break;
        case TMode::Http500:
            status = "500 Internal Server Error";
            body = "<html>broken</html>";
            break;
        }
        LastAnswer = body;
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending bytes are written.
        socket->disconnectFromHost();
    }
};
