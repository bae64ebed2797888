/*
 * Sends e-mails over SMTP with libcurl and reports each outcome as a text that is empty on
 * success. A TEmailServer holds the connection data; TEmailHelper checks it, splits and checks the
 * recipients, builds headers and MIME parts and runs the transfer. The curl handle is made at the
 * first mail that passes the checks and is kept, so further mails of the same helper can use the
 * same connection. SendAsync gives a batch its own helper on a worker thread, and SendAndWait puts
 * a local event loop around that.
 */
#include "uEmailHelper.h"

#include "cItemSettings.h"
#include "uHelpFunctions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

// The usual SMTP port, used by Url when no port is given.
constexpr int DefaultPort = 25;

using TSlist = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using TMime = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

// libcurl must be initialised before the first handle, and that step is not thread-safe in every
// build; call_once lets any number of helpers on any thread ask for it.
void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A line break inside an address would end the SMTP command or header line and start another, so
// such text has to be detected.
bool HasControlCharacter(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// An address as it may stand in an SMTP command and a header.
bool IsAddressText(const QString& address) {
    // Refuses just the characters that would break the bracketed, comma-separated form SendMail
    // writes; whether the mailbox exists is left to the server.
    return !address.isEmpty() && !HasControlCharacter(address) && !address.contains(u'<') &&
           !address.contains(u'>') && !address.contains(u',') && !address.contains(u' ');
}

// libcurl copies the line, so callers may pass temporaries. On failure the list stays as it was.
void Append(TSlist& list, const QByteArray& line) {
    // The head stays the same; null only when nothing could be appended.
    if (curl_slist* head = curl_slist_append(list.get(), line.constData())) {
        // Released first because head is normally the pointer already held: a plain reset would
        // free the list that was just extended.
        list.release();
        list.reset(head);
    }
}

} // namespace

QString TEmailHelper::PlainLoginRefusedText() {
    return QCoreApplication::translate(
        "TEmailHelper",
        "A login to the SMTP server without TLS is refused: choose TLS or authentication \"None\".");
}

QString TEmailHelper::NoRecipientText() {
    return QCoreApplication::translate("TEmailHelper", "No recipient address.");
}

TEmailServer TEmailServer::FromSettings(const TItemSettings& settings) {
    TEmailServer server;
    server.Host = settings.EmailHost().trimmed();
    server.Sender = settings.EmailSender().trimmed();
    // Zero or a negative port becomes an empty text, which CheckServer accepts and Url turns into
    // 25.
    server.Port = settings.EmailPort() > 0 ? QString::number(settings.EmailPort()) : QString();
    // Not trimmed, unlike host and sender, since blanks may be part of a password.
    server.Password = settings.EmailPassw();
    server.AuthType = settings.EmailAuthType();
    server.SslMethod = settings.EmailAuthMethod();
    server.SslMode = settings.EmailAuthSecurity();
    server.UseTls = settings.EmailUseTLS();
    return server;
}

TEmailHelper::TEmailHelper(const TEmailServer& server) : m_server(server) {
    InitLibrary();
}

TEmailHelper::~TEmailHelper() {
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

// Semicolons and line breaks both separate. With useBcc "A; B;;C" gives A in To and B and C in
// Bcc; without it all three are in To. The first address always goes to To, so an empty To means
// there is no address at all, which SendMail relies on.
TEmailHelper::TRecipients TEmailHelper::SplitRecipients(const QString& text, bool useBcc) {
    QString joined = text;
    joined.replace(u'\n', u';').replace(u'\r', u';');
    TRecipients recipients;
    for (const QString& piece : joined.split(u';')) {
        const QString address = piece.trimmed();
        if (address.isEmpty())
            continue;
        if (recipients.To.isEmpty() || !useBcc)
            recipients.To << address;
        else
            recipients.Bcc << address;
    }
    return recipients;
}

// CR LF stands first in the pattern so that it counts as one break and not two.
QString TEmailHelper::HtmlBody(const QString& body) {
    // Device and error texts are quoted in bodies: they travel as text,
    // never as markup.
    const QStringList lines = body.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QString html;
    for (const QString& line : lines)
        html += line.toHtmlEscaped() + QLatin1String("<br>\r\n");
    return html;
}

// Printable ASCII passes unchanged; anything else, line breaks included, makes the whole text
// base64 and so cannot start a new header line. A single "Ü" is the bytes C3 9C and becomes
// =?UTF-8?B?w5w=?=.
QByteArray TEmailHelper::EncodeHeaderWord(const QString& text) {
    bool plain = true;
    for (QChar c : text)
        plain = plain && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (plain)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// Returns an empty text when the server data can be used. An empty port is allowed, while "0",
// "65536" and "25a" are refused. AuthType 1 stands for no login, here as in Configure.
QString TEmailHelper::CheckServer() const {
    if (!THelpFunctions::IsPlainHostName(m_server.Host))
        return QCoreApplication::translate("TEmailHelper", "The SMTP server address or port is not valid.");
    if (!m_server.Port.isEmpty()) {
        bool ok = false;
        const int port = m_server.Port.toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return QCoreApplication::translate("TEmailHelper",
                                               "The SMTP server address or port is not valid.");
    }
    if (!IsAddressText(m_server.Sender))
        return QCoreApplication::translate("TEmailHelper", "The e-mail address is not valid: %1")
            .arg(m_server.Sender);
    // Without TLS a login would cross the network in the clear.
    if (m_server.UseTls == 0 && m_server.AuthType != 1)
        return PlainLoginRefusedText();
    return QString();
}

// UseTls 1 speaks TLS from the first byte. Other values start in plain SMTP, and from 2 upwards
// Configure demands the switch to TLS.
QString TEmailHelper::Url() const {
    const QString scheme = m_server.UseTls == 1 ? QStringLiteral("smtps") : QStringLiteral("smtp");
    const QString port = m_server.Port.isEmpty() ? QString::number(DefaultPort) : m_server.Port;
    return scheme + QLatin1String("://") + m_server.Host + u':' + port;
}

// Sets what stays the same for the life of the handle and so runs once; SendMail sets the options
// of the single message. libcurl copies string options, which is why temporaries are fine here.
void TEmailHelper::Configure() {
    CURL* curl = m_curl;
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_URL, Url().toUtf8().constData());
    // Handles are used on worker threads, where libcurl's signal-based timeouts must not be used.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_server.ConnectTimeoutMs));
    // libcurl takes whole seconds: 2500 ms become 2, and the floor of 1 keeps 500 ms from turning
    // into 0.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     static_cast<long>(qMax(1, m_server.StallTimeoutMs / 1000)));
    // Gives up when less than one byte per second moves for the stall time. There is no limit on
    // the total time, so a large attachment may take as long as it keeps moving.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(qMax(1, m_server.StallTimeoutMs / 1000)));
    // Whatever protocol the settings name, nothing older than TLS 1.2.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // The certificate must come from a known authority and match the host name. A server with a
    // private authority needs that authority's certificate in CaFile.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_server.CaFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(m_server.CaFile).constData());
    // The transfer fails if the server does not offer TLS, instead of going on unencrypted.
    if (m_server.UseTls >= 2)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (m_server.AuthType != 1) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_server.Sender.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_server.Password.toUtf8().constData());
        // Type 2 lets libcurl choose among the mechanisms the server offers; the remaining types
        // insist on LOGIN.
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, m_server.AuthType == 2 ? "AUTH=*" : "AUTH=LOGIN");
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ('<' + m_server.Sender.toUtf8() + '>').constData());
}

// All checks come before any network traffic, and one invalid address refuses the whole message,
// so no recipient gets it.
QString TEmailHelper::SendMail(const TEmailMessage& message) {
    const QString refused = CheckServer();
    if (!refused.isEmpty())
        return refused;
    const TRecipients recipients = SplitRecipients(message.Recipients, message.UseBcc);
    if (recipients.To.isEmpty())
        return NoRecipientText();
    for (const QStringList* list : {&recipients.To, &recipients.Bcc})
        for (const QString& address : *list)
            if (!IsAddressText(address))
                return QCoreApplication::translate("TEmailHelper", "The e-mail address is not valid: %1")
                    .arg(address);

    // If no handle can be made, m_curl stays null and the next mail tries again.
    if (!m_curl) {
        m_curl = curl_easy_init();
        if (!m_curl)
            return QCoreApplication::translate("TEmailHelper",
                                               "The SMTP server address or port is not valid.");
        Configure();
    }
    CURL* curl = m_curl;

    // libcurl keeps only a pointer to this list and to the headers, so both must live until the
    // transfer is over.
    TSlist rcpt(nullptr, &curl_slist_free_all);
    for (const QStringList* list : {&recipients.To, &recipients.Bcc})
        for (const QString& address : *list)
            Append(rcpt, '<' + address.toUtf8() + '>');
    // Bcc addresses go to the envelope only, never into a header.
    TSlist headers(nullptr, &curl_slist_free_all);
    Append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    Append(headers, "From: <" + m_server.Sender.toUtf8() + '>');
    Append(headers, "To: " + ('<' + recipients.To.join(QStringLiteral(">, <")) + '>').toUtf8());
    Append(headers, "Subject: " + EncodeHeaderWord(message.Subject));

    TMime mime(curl_mime_init(curl), &curl_mime_free);
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray html = HtmlBody(message.Body).toUtf8();
    curl_mime_data(text, html.constData(), static_cast<size_t>(html.size()));
    curl_mime_type(text, "text/html; charset=UTF-8");
    curl_mime_encoder(text, "base64");
    const QFileInfo attachment(message.AttachmentFile);
    // A path that names no existing file is passed over, and the mail goes out without an
    // attachment.
    if (!message.AttachmentFile.isEmpty() && attachment.isFile()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        curl_mime_filedata(file, QFile::encodeName(attachment.absoluteFilePath()).constData());
        // Must follow curl_mime_filedata, which sets a file name of its own. The file itself is
        // read during the transfer, so it has to exist until then.
        curl_mime_filename(file, EncodeHeaderWord(attachment.fileName()).constData());
        curl_mime_type(file, "application/octet-stream");
        curl_mime_encoder(file, "base64");
    }

    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
    const CURLcode code = curl_easy_perform(curl);
    // The handle outlives this call but the buffer, lists and MIME parts do not, so their pointers
    // are taken out before returning.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
    if (code == CURLE_OK)
        return QString();
    // The error buffer is more specific but can be empty; the general text for the code then takes
    // its place.
    const QString detail = QString::fromUtf8(errorText).trimmed();
    return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

// Returns at once. The done function later gets one entry per message, in order, empty for a mail
// that was sent. It runs on the context's thread, which needs an event loop; if the context is
// gone by then, the mails are still sent but done is not called.
void TEmailHelper::SendAsync(const TEmailServer& server, const QList<TEmailMessage>& messages,
                             QObject* context, std::function<void(const QStringList& errors)> done) {
    InitLibrary(); // on the calling thread, before the worker's handle
    // Shared by the worker and the finished handler. No lock is needed, since the handler reads
    // the list only after the worker has stopped writing.
    auto errors = std::make_shared<QStringList>();
    QThread* worker = QThread::create([server, messages, errors] {
        // The handle, and with it the connection, lives on this thread only.
        TEmailHelper helper(server);
        for (const TEmailMessage& message : messages)
            *errors << helper.SendMail(message);
    });
    QObject::connect(worker, &QThread::finished, context, [errors, done] {
        if (done)
            done(*errors);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

// Blocks until the batch is through, so the callback may refer to the local variables. The local
// loop is also the context, which brings the callback to this thread.
QStringList TEmailHelper::SendAndWait(const TEmailServer& server, const QList<TEmailMessage>& messages) {
    QEventLoop loop;
    QStringList result;
    bool finished = false;
    SendAsync(server, messages, &loop, [&](const QStringList& errors) {
        result = errors;
        finished = true;
        loop.quit();
    });
    // Entering the loop after its quit would wait for ever, hence the flag. While it runs,
    // painting and timers go on, but clicks and keys are held back.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}
