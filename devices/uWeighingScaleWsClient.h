#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <functional>

// What one SubmitWeights call sends.
struct TSubmitWeightsRequest {
    QString Address; // the service's endpoint, an http or https URL
    QString JobNo;
    QString OperatorId;
    double TareWeight = 0;
    double NetWeight = 0;
    double GrossWeight = 0;
    // Where the request and response files go (below it: <yyyy>/<m>/<d>/);
    // empty: none are written.
    QString LogFolder;
};

// How it ended. Answered: the service gave its Boolean (ReturnValue) and
// returnMessage. Otherwise Error says why there is no answer (no
// connection, time-out, HTTP status, a SOAP fault, an unreadable answer).
struct TSubmitWeightsReply {
    bool Answered = false;
    bool Fault = false; // the service answered with a SOAP fault
    bool ReturnValue = false;
    QString ReturnMessage;
    QString Error;
};

// The client of the ERP's weighing web service: one SOAP 1.1
// document/literal operation, SubmitWeights, posted over HTTP(S) with the
// usual certificate checks. The call is asynchronous: the answer, or the
// end of the transfer time-out, calls back on the event loop. With a log
// folder the bytes sent and received are copied into files; a file that
// cannot be written never fails the call.
class TWeighingScaleWsClient : public QObject {
public:
    static constexpr int DefaultTransferTimeoutMs = 15000;
    static constexpr const char* Namespace = "urn:microsoft-dynamics-schemas/codeunit/WeighingScaleWS";
    static constexpr const char* SoapAction =
        "urn:microsoft-dynamics-schemas/codeunit/WeighingScaleWS:SubmitWeights";

    using TDone = std::function<void(const TSubmitWeightsReply& reply)>;

    explicit TWeighingScaleWsClient(QObject* parent = nullptr);

    // A transfer that does not finish within ms is given up (tests: short).
    void SetTransferTimeout(int ms) { m_timeoutMs = ms; }

    // Sends the request; done is called exactly once, always from the event
    // loop (also for an address that is no URL).
    void SubmitWeights(const TSubmitWeightsRequest& request, TDone done);

    // The SOAP envelope of the request, UTF-8.
    static QByteArray BuildEnvelope(const TSubmitWeightsRequest& request);
    // The answer's body read: the Boolean and returnMessage, or the fault's
    // text; Error set when it is neither.
    static TSubmitWeightsReply ParseResponse(const QByteArray& body);

private:
    void WriteLogFile(const QString& folder, const QString& word, const QByteArray& bytes) const;

    QNetworkAccessManager m_network;
    int m_timeoutMs = DefaultTransferTimeoutMs;
};
