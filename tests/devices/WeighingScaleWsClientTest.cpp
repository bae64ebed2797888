/*
 * Tests the SOAP client that submits weighing results, against a stub server inside the same
 * process. A test sets up the request and the stub's mode, makes the call and waits on the event
 * loop for the callback with the reply. The stub keeps the headers, bodies and last answer, so the
 * tests can compare what went over the wire with what the client reports and logs. Failures arrive
 * through the same callback as answers, with the Answered flag telling them apart.
 */
#include "support/SoapStubServer.h"
#include "support/WaitUntil.h"
#include "uWeighingScaleWsClient.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <optional>

namespace {

class WeighingScaleWsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stub.Start());
        // Keeps the case of the silent service short; its expected error text quotes these 200 ms.
        client.SetTransferTimeout(200);
        request.Address = stub.Url();
        // The markup characters and the Polish letter below show whether the body is escaped and
        // encoded properly.
        request.JobNo = QStringLiteral("JOB-7 <&>");
        request.OperatorId = QStringLiteral("Łucja");
        // These weights are exact in binary, so their decimal text has no rounding digits; 2.5 and
        // 1234.125 add up to 1236.625.
        request.TareWeight = 2.5;
        request.NetWeight = 1234.125;
        request.GrossWeight = 1236.625;
    }
    // The reply of one call, waited for on the event loop.
    std::optional<TSubmitWeightsReply> Call() {
        std::optional<TSubmitWeightsReply> reply;
        client.SubmitWeights(request, [&](const TSubmitWeightsReply& r) { reply = r; });
        EXPECT_WAIT_UNTIL(reply.has_value(), 5000);
        return reply;
    }

    SoapStubServer stub;
    TWeighingScaleWsClient client;
    TSubmitWeightsRequest request;
};

} // namespace

TEST_F(WeighingScaleWsClientTest, TheServiceGetsTheBodyInOrderInItsNamespace) {
    ASSERT_TRUE(Call());
    ASSERT_EQ(stub.Bodies.size(), 1);
    const QByteArray head = stub.Heads.first();
    EXPECT_TRUE(head.startsWith("POST /ws/WeighingScaleWS HTTP/1.1")) << head.constData();
    EXPECT_TRUE(head.contains(
        "SOAPAction: \"urn:microsoft-dynamics-schemas/codeunit/WeighingScaleWS:SubmitWeights\"\r\n"))
        << head.constData();
    // Header names are case-insensitive in HTTP, so the head is lowered before the comparison.
    EXPECT_TRUE(head.toLower().contains("content-type: text/xml; charset=utf-8")) << head.constData();

    QXmlStreamReader xml(stub.Bodies.first());
    QStringList path;
    QList<QPair<QString, QString>> parameters;
    // Walks the body once: the outer elements go into path, and the children of SubmitWeights
    // become name and value pairs. Keeping both as lists makes the order part of the check.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("SubmitWeights")) {
            EXPECT_EQ(xml.namespaceUri().toString(), QString::fromLatin1(TWeighingScaleWsClient::Namespace));
            // Stops at the end tag of SubmitWeights, since readElementText has already consumed
            // the end tag of each parameter.
            while (xml.readNextStartElement()) {
                EXPECT_EQ(xml.namespaceUri().toString(),
                          QString::fromLatin1(TWeighingScaleWsClient::Namespace));
                const QString name = xml.name().toString();
                parameters.append({name, xml.readElementText()});
            }
        } else {
            path << xml.namespaceUri().toString() + QLatin1Char(' ') + xml.name().toString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(path, (QStringList{QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/ Envelope"),
                                 QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/ Body")}));
    const QList<QPair<QString, QString>> expected{{"jobNo", "JOB-7 <&>"},
                                                  {"operatorId", "Łucja"},
                                                  {"tareWeight", "2.5"},
                                                  {"netWeight", "1234.125"},
                                                  {"grossWeight", "1236.625"}};
    EXPECT_EQ(parameters, expected);
}

TEST_F(WeighingScaleWsClientTest, EachAnswerOfTheServiceIsToldApart) {
    // Answered means that the service gave a result, even a refusal. A refusal has its reason in
    // ReturnMessage, while a fault, an HTTP error or a time-out leaves that empty and fills Error.
    struct Case {
        SoapStubServer::TMode Mode;
        QByteArray Message;
        bool Answered;
        bool ReturnValue;
        QString ReturnMessage;
        QString ErrorPart; // in Error, when not answered
    } cases[] = {
        {SoapStubServer::TMode::Accept, "OK", true, true, "OK", {}},
        {SoapStubServer::TMode::Reject, " Job not found ", true, false, " Job not found ", {}},
        {SoapStubServer::TMode::Fault, "Codeunit error 42", false, false, {}, "Codeunit error 42"},
        {SoapStubServer::TMode::Http500, {}, false, false, {}, "Internal Server Error"},
        {SoapStubServer::TMode::Silent, {}, false, false, {}, "did not answer within 200 ms"},
    };
    // One client and one stub serve all cases in turn, so a failed call must not spoil the next
    // one.
    for (const Case& c : cases) {
        stub.Mode = c.Mode;
        stub.Message = c.Message;
        const std::optional<TSubmitWeightsReply> reply = Call();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->Answered, c.Answered) << int(c.Mode);
        EXPECT_EQ(reply->ReturnValue, c.ReturnValue) << int(c.Mode);
        EXPECT_EQ(reply->ReturnMessage, c.ReturnMessage) << int(c.Mode);
        if (c.Answered)
            EXPECT_TRUE(reply->Error.isEmpty()) << reply->Error.toStdString();
        else
            EXPECT_TRUE(reply->Error.contains(c.ErrorPart))
                << int(c.Mode) << ": " << reply->Error.toStdString();
    }
}

TEST_F(WeighingScaleWsClientTest, NoPeerOrNoUrlIsAnErrorOnTheEventLoop) {
    // Read before close(), because a closed server no longer reports its port.
    const quint16 port = stub.serverPort();
    stub.close();
    // A refused connection, a text that is no URL and a scheme other than HTTP must all end the
    // same way.
    for (const QString& address : {QStringLiteral("http://127.0.0.1:%1/ws").arg(port),
                                   QStringLiteral("not a url"), QStringLiteral("ftp://127.0.0.1/ws")}) {
        request.Address = address;
        bool called = false;
        std::optional<TSubmitWeightsReply> reply;
        client.SubmitWeights(request, [&](const TSubmitWeightsReply& r) {
            called = true;
            reply = r;
        });
        // Even an address that can be rejected at once is reported later, so a caller can finish
        // its own set-up before the callback runs.
        EXPECT_FALSE(called) << "never from inside the call";
        WAIT_UNTIL(reply.has_value(), 5000);
        EXPECT_FALSE(reply->Answered) << address.toStdString();
        EXPECT_FALSE(reply->Error.isEmpty()) << address.toStdString();
    }
}

TEST_F(WeighingScaleWsClientTest, RequestAndResponseFilesHoldTheExactBytes) {
    QTemporaryDir logs;
    ASSERT_TRUE(logs.isValid());
    request.LogFolder = logs.path();
    ASSERT_TRUE(Call());
    const QDate today = QDate::currentDate();
    // Month and day have no leading zero, so the third of May ends in 5/3.
    const QString day =
        logs.filePath(QStringLiteral("%1/%2/%3").arg(today.year()).arg(today.month()).arg(today.day()));
    QMap<QString, QByteArray> files;
    for (QDirIterator it(day, QDir::Files); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        files.insert(it.fileName(), file.readAll());
    }
    ASSERT_EQ(files.size(), 2) << day.toStdString();
    // The name starts with hours, minutes, seconds and milliseconds, for example 09_05_07_042,
    // followed by the method and the direction.
    const QRegularExpression name(
        QStringLiteral("^\\d\\d_\\d\\d_\\d\\d_\\d\\d\\d SubmitWeights (request|response)\\.xml$"));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        EXPECT_TRUE(name.match(it.key()).hasMatch()) << it.key().toStdString();
        // The request file must equal the body that the stub received, and the response file the
        // answer that it sent, byte for byte.
        EXPECT_EQ(it.value(),
                  it.key().endsWith(QLatin1String("request.xml")) ? stub.Bodies.first() : stub.LastAnswer);
    }

    // A log folder that cannot be made leaves the call as it is.
    request.LogFolder = logs.filePath(QStringLiteral("request.xml-blocker"));
    // An ordinary file takes the path meant for the folder, so creating the day folders below it
    // has to fail. The call must still be answered, as logging is only a side effect.
    QFile blocker(request.LogFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::optional<TSubmitWeightsReply> reply = Call();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->Answered);
    EXPECT_TRUE(reply->ReturnValue);
}
