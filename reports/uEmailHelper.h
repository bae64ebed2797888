#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class TItemSettings;
typedef void CURL;

// The SMTP server and login of one mailing job.
struct TEmailServer {
    QString Host;
    QString Sender; // the From address, and the login name
    QString Port;   // decimal text; empty: 25
    QString Password;
    int AuthType = 0;  // 0 LOGIN, 1 none, 2 what the server offers (SASL)
    int SslMethod = 3; // the protocol chosen in the settings; never below TLS 1.2 here
    int SslMode = 0;
    int UseTls = 0; // 0 none, 1 implicit TLS, 2 and 3 STARTTLS required
    // The authorities trusted for the server's certificate; empty: the
    // system's store.
    QString CaFile;
    int ConnectTimeoutMs = 15000;
    // No byte and no answer for this long ends the job.
    int StallTimeoutMs = 30000;

    static TEmailServer FromSettings(const TItemSettings& settings);
};

// One message: recipients separated by ";" or line breaks, a plain-text
// body (sent as HTML, one "<br>" per line), an optional attachment.
struct TEmailMessage {
    QString Recipients;
    QString Body;
    QString Subject;
    QString AttachmentFile; // a missing file is left out
    bool UseBcc = false;    // the recipients after the first one as Bcc
};

// Sends e-mails over one SMTP connection, opened by the first message and
// kept for the next ones until the helper goes. TLS 1.2 at least, the
// server's certificate and name checked; a login is never sent over plain
// SMTP. Never throws: a failure comes back as its text, and no text holds
// the password.
//
// Calls block: use the helper on a worker (SendAsync) and from one thread
// at a time.
class TEmailHelper {
public:
    // The product's short title in the mails' texts.
    static constexpr const char* ProductTitle = "Brenvo ZQ";

    explicit TEmailHelper(const TEmailServer& server);
    ~TEmailHelper();
    TEmailHelper(const TEmailHelper&) = delete;
    TEmailHelper& operator=(const TEmailHelper&) = delete;

    // Empty on success, else why the message was not sent.
    QString SendMail(const TEmailMessage& message);

    // Sends the messages in order over one connection on a worker thread;
    // done gets one error text per message (empty: sent) on context's
    // thread, nothing when context is gone by then.
    static void SendAsync(const TEmailServer& server, const QList<TEmailMessage>& messages, QObject* context,
                          std::function<void(const QStringList& errors)> done);
    // Sends on a worker and waits for it in a local event loop, so the
    // window goes on painting; for the test buttons.
    static QStringList SendAndWait(const TEmailServer& server, const QList<TEmailMessage>& messages);

    // Why a login over plain SMTP, and a message without a recipient, are refused.
    static QString PlainLoginRefusedText();
    static QString NoRecipientText();

    // ---- the message's parts, open for tests
    struct TRecipients {
        QStringList To;
        QStringList Bcc;
    };
    // Line breaks count as ";"; pieces are trimmed, empty ones skipped.
    static TRecipients SplitRecipients(const QString& text, bool useBcc);
    // The text HTML-escaped, each line with "<br>".
    static QString HtmlBody(const QString& body);
    // "=?UTF-8?B?…?=" for a text that is not plain ASCII.
    static QByteArray EncodeHeaderWord(const QString& text);

private:
    QString CheckServer() const;
    QString Url() const;
    void Configure();

    TEmailServer m_server;
    CURL* m_curl = nullptr;
};
