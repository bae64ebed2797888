/*
 * Sends one weighing to a SOAP web service and turns the outcome into a TSubmitWeightsReply.
 * SubmitWeights checks the address, builds and logs the envelope and posts it without blocking;
 * the finished handler logs the body, parses it and lets transport errors replace the parsed
 * result unless it is a fault. The result reaches done from the event loop, also for a refused
 * address. Both ways are bound to this object, so done is not called once the client is destroyed.
 */
#include "uWeighingScaleWsClient.h"

#include <QDateTime>
#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString SoapEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// An XML schema decimal: no exponent, "." as separator, the shortest text
// that reads back as the same number.
QString Decimal(double value) {
    // 'f' keeps large values free of an exponent: 1000000 gives "1000000", not "1e+06".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

TWeighingScaleWsClient::TWeighingScaleWsClient(QObject* parent) : QObject(parent) {}

QByteArray TWeighingScaleWsClient::BuildEnvelope(const TSubmitWeightsRequest& request) {
    const QString ns = QString::fromLatin1(Namespace);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(SoapEnvelopeNs, QStringLiteral("soap"));
    xml.writeStartElement(SoapEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(SoapEnvelopeNs, QStringLiteral("Body"));
    // Declared before SubmitWeights is written, so that element and its five children go out
    // without a prefix.
    xml.writeDefaultNamespace(ns);
    xml.writeStartElement(ns, QStringLiteral("SubmitWeights"));
    xml.writeTextElement(ns, QStringLiteral("jobNo"), request.JobNo);
    xml.writeTextElement(ns, QStringLiteral("operatorId"), request.OperatorId);
    xml.writeTextElement(ns, QStringLiteral("tareWeight"), Decimal(request.TareWeight));
    xml.writeTextElement(ns, QStringLiteral("netWeight"), Decimal(request.NetWeight));
    xml.writeTextElement(ns, QStringLiteral("grossWeight"), Decimal(request.GrossWeight));
    xml.writeEndDocument();
    return bytes;
}

// Answered is set only at the end, for a readable body without a fault whose return_value is true,
// 1, false or 0. "1" gives Answered and ReturnValue true, "0" gives Answered alone, and "yes"
// gives an error text.
TSubmitWeightsReply TWeighingScaleWsClient::ParseResponse(const QByteArray& body) {
    TSubmitWeightsReply reply;
    QXmlStreamReader xml(body);
    bool inFault = false;
    bool hasValue = false;
    QString value;
    while (!xml.atEnd()) {
        xml.readNext();
        const bool isFaultElement =
            xml.name() == QLatin1String("Fault") && xml.namespaceUri() == SoapEnvelopeNs;
        // End tags must be looked at before the filter below skips them. While inFault is set, a
        // return_value in the fault's details is not taken as the answer.
        if (xml.isEndElement() && isFaultElement)
            inFault = false;
        if (!xml.isStartElement())
            continue;
        if (isFaultElement) {
            inFault = true;
            reply.Fault = true;
            reply.Error = QStringLiteral("SOAP fault");
        } else if (inFault && xml.name() == QLatin1String("faultstring")) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            if (!text.isEmpty())
                reply.Error = text;
        } else if (!inFault && xml.name() == QLatin1String("return_value")) {
            // Without IncludeChildElements a nested element is a reader error, so such a value is
            // refused below.
            value = xml.readElementText().trimmed();
            hasValue = true;
        } else if (!inFault && xml.name() == QLatin1String("returnMessage")) {
            reply.ReturnMessage = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // Asked before hasError, so a fault that was read still counts when the body breaks off after
    // it.
    if (reply.Fault)
        return reply;
    // A reader error also ends the loop, so an empty or cut-off body lands here, even if
    // return_value was read before the break.
    if (xml.hasError() || !hasValue) {
        reply.Error = QStringLiteral("The web service's answer could not be read");
        return reply;
    }
    if (value == QLatin1String("true") || value == QLatin1String("1")) {
        reply.ReturnValue = true;
    } else if (value != QLatin1String("false") && value != QLatin1String("0")) {
        reply.Error = QStringLiteral("The web service answered \"%1\" instead of true or false").arg(value);
        return reply;
    }
    reply.Answered = true;
    return reply;
}

void TWeighingScaleWsClient::SubmitWeights(const TSubmitWeightsRequest& request, TDone done) {
    const QUrl url(request.Address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Posted to the event loop so that done does not run inside SubmitWeights, just as with a
        // real answer.
        QTimer::singleShot(0, this, [done = std::move(done), address = request.Address] {
            TSubmitWeightsReply reply;
            reply.Error = QStringLiteral("\"%1\" is not an http or https address").arg(address);
            done(reply);
        });
        return;
    }
    const QByteArray envelope = BuildEnvelope(request);
    // Written before the post, so the request is on disk even when no answer comes.
    WriteLogFile(request.LogFolder, QStringLiteral("request"), envelope);

    QNetworkRequest post(url);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    post.setRawHeader(QByteArrayLiteral("SOAPAction"), QByteArray("\"") + SoapAction + '"');
    post.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = m_network.post(post, envelope);
    // Copied so that the error text names the limit this request was given, even if m_timeoutMs
    // changes meanwhile.
    const int timeoutMs = m_timeoutMs;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, timeoutMs, folder = request.LogFolder, done = std::move(done)] {
                reply->deleteLater();
                const QByteArray body = reply->readAll();
                if (!body.isEmpty())
                    WriteLogFile(folder, QStringLiteral("response"), body);
                TSubmitWeightsReply answer = ParseResponse(body);
                // A fault comes with HTTP 500; its own text says more than
                // the status does.
                if (reply->error() == QNetworkReply::OperationCanceledError) {
                    // The transfer time-out aborts the reply with this error code. The fresh
                    // answer drops what ParseResponse made of the empty or partial body.
                    answer = {};
                    answer.Error =
                        QStringLiteral("The web service did not answer within %1 ms").arg(timeoutMs);
                } else if (reply->error() != QNetworkReply::NoError && !answer.Fault) {
                    answer = {};
                    answer.Error = reply->errorString();
                }
                done(answer);
            });
}

// An empty folder turns logging off. Day folders carry no leading zeros (March is "3"), while file
// names do, as in "09_05_07_042 SubmitWeights request.xml". A failure only warns, so logging
// cannot stop a submission.
void TWeighingScaleWsClient::WriteLogFile(const QString& folder, const QString& word,
                                          const QByteArray& bytes) const {
    if (folder.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QString dayFolder = QDir(folder).filePath(
        QStringLiteral("%1/%2/%3").arg(now.date().year()).arg(now.date().month()).arg(now.date().day()));
    const QString path = dayFolder + QLatin1Char('/') + now.toString(QStringLiteral("hh_mm_ss_zzz")) +
                         QStringLiteral(" SubmitWeights ") + word + QStringLiteral(".xml");
    QSaveFile file(path);
    // The order matters: QSaveFile does not create folders, so mkpath comes first, and the file
    // gets its name only at commit, after a complete write.
    if (!QDir().mkpath(dayFolder) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit())
        qWarning("The web service's %s file %s could not be written", qPrintable(word), qPrintable(path));
}
