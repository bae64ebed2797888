/*
 * Runs FTP calls on one reusable libcurl handle. A public operation fills a TCall with a URL,
 * commands and a target; Perform turns it into options, blocks until libcurl is done and leaves
 * the reason for a failure in m_lastError. Connect must come before ListFiles, while the download
 * and delete calls can reopen a closed session from the stored login. Paths are percent-encoded in
 * URLs but go unescaped into commands, so control characters are refused first.
 */
#include "uConnectionFtp.h"

#include "uHelpFunctions.h"

#include <QSaveFile>
#include <QThread>
#include <QUrl>

#include <chrono>
#include <curl/curl.h>
#include <mutex>

namespace {

using TClock = std::chrono::steady_clock;

// A control character would end the FTP command it is part of.
bool HasControlCharacter(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// "\" and "//" become "/", as the terminals write remote paths both ways.
QString SlashPath(QString path) {
    path.replace(u'\\', u'/');
    // One pass only halves a run of slashes, hence the loop: "a////b" becomes "a//b" and then
    // "a/b".
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    return path;
}

size_t AppendToBuffer(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* target) {
    const qint64 written = static_cast<QSaveFile*>(target)->write(data, static_cast<qint64>(size * count));
    // A count smaller than the block makes libcurl abort with a write error, so a failed write is
    // reported as 0 bytes taken.
    return written < 0 ? 0 : static_cast<size_t>(written);
}

} // namespace

// What one curl_easy_perform does, and what it watches while it runs.
struct TConnectionFtp::TCall {
    QString Url;
    QStringList Quote;     // before the URL's folders are entered
    QStringList PostQuote; // in the URL's folder, after the transfer
    bool NoBody = false;
    bool ListOnly = false;
    QByteArray* Buffer = nullptr;
    QSaveFile* File = nullptr;
    // The size a NoBody call learnt; -1 when the server did not say.
    curl_off_t ContentLength = -1;

    // Progress watch.
    const std::atomic<bool>* Cancelled = nullptr;
    int StallMs = StallTimeoutMs;
    // -1 differs from any real sum, 0 included, so the first callback counts as progress.
    curl_off_t LastBytes = -1;
    TClock::time_point LastProgress = TClock::now();
    bool Stalled = false;

    // libcurl calls this throughout the transfer, also while nothing arrives, and a return other
    // than 0 aborts the call. Bytes of both directions are added up. With StallMs at 30000, a sum
    // stuck at 4096 sets Stalled at the first callback more than 30 s after the change was seen,
    // which lets Perform tell a time-out from a cancel.
    static int Progress(void* self, curl_off_t, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
        auto& call = *static_cast<TCall*>(self);
        if (call.Cancelled && call.Cancelled->load())
            return 1;
        const TClock::time_point now = TClock::now();
        if (dlNow + ulNow != call.LastBytes) {
            call.LastBytes = dlNow + ulNow;
            call.LastProgress = now;
        } else if (now - call.LastProgress > std::chrono::milliseconds(call.StallMs)) {
            call.Stalled = true;
            return 1;
        }
        return 0;
    }
};

TConnectionFtp::TConnectionFtp() = default;

TConnectionFtp::~TConnectionFtp() {
    Quit();
}

void TConnectionFtp::InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Values below 1 become 1, since libcurl takes a connect time-out of 0 as its own default. A
// change counts from the next Perform on.
void TConnectionFtp::SetTimeouts(int connectMs, int stallMs) {
    m_connectTimeoutMs = qMax(1, connectMs);
    m_stallTimeoutMs = qMax(1, stallMs);
}

// host and port are written even when the result is false, so use them only on true. "ftp1" gives
// port 21 and "ftp1:2121" gives 2121; "ftp1:", "ftp1:0" and a text with a second colon fail.
bool TConnectionFtp::SplitHostPort(const QString& hostPort, QString& host, int& port) {
    const QString text = hostPort.trimmed();
    const qsizetype colon = text.indexOf(u':');
    host = colon < 0 ? text : text.left(colon);
    port = DefaultPort;
    if (colon >= 0) {
        bool ok = false;
        port = text.mid(colon + 1).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return false;
    }
    return THelpFunctions::IsPlainHostName(host);
}

// "\data\in" becomes "/data/in/". No leading slash is added: "in" becomes "in/", which Login
// enters from the folder the server starts in, while ListFiles walks it from the root.
QString TConnectionFtp::NormaliseFolder(const QString& folder) {
    QString normalised = folder.trimmed();
    if (normalised.isEmpty())
        return QStringLiteral("/");
    if (!normalised.endsWith(u'/') && !normalised.endsWith(u'\\'))
        normalised += u'/';
    return SlashPath(normalised);
}

bool TConnectionFtp::CheckText(const QString& text) {
    if (!HasControlCharacter(text))
        return true;
    m_lastError = QStringLiteral("A folder or file name holds a control character.");
    return false;
}

// Folders {"in", "day 1"} and file "a#1.jpg" give "%2Fin/day%201/a%231.jpg" after host and port;
// unescaped, the "#" would cut the name off. With folders but no file name the URL ends in a
// slash, which libcurl takes as a folder.
QString TConnectionFtp::Url(const QStringList& folders, const QString& fileName) const {
    // "%2F" makes libcurl change to "/" first, so paths count from the
    // server's root rather than from the login folder.
    QString url = QStringLiteral("ftp://%1:%2/").arg(m_host).arg(m_port) + QStringLiteral("%2F");
    const auto escaped = [](const QString& part) {
        return QString::fromLatin1(QUrl::toPercentEncoding(part));
    };
    for (const QString& folder : folders)
        url += escaped(folder) + u'/';
    return url + escaped(fileName);
}

bool TConnectionFtp::Perform(TCall& call) {
    // Nothing in this class clears the flag, so a cancelled session refuses its later calls here.
    if (m_cancelled) {
        m_lastError = QStringLiteral("Cancelled.");
        return false;
    }
    if (!m_curl)
        m_curl = curl_easy_init();
    if (!m_curl) {
        m_lastError = QStringLiteral("The FTP library could not start a session.");
        return false;
    }
    CURL* curl = m_curl;
    // A reset keeps the open connection, so the session goes on.
    curl_easy_reset(curl);
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = call.Url.toUtf8();
    const QByteArray user = m_login.User.toUtf8();
    const QByteArray password = m_login.Password.toUtf8();
    curl_slist* quote = nullptr;
    curl_slist* postQuote = nullptr;
    for (const QString& command : call.Quote)
        quote = curl_slist_append(quote, command.toUtf8().constData());
    for (const QString& command : call.PostQuote)
        postQuote = curl_slist_append(postQuote, command.toUtf8().constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // Time-outs must not raise signals in a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_connectTimeoutMs));
    // This option counts whole seconds, so the value is rounded up: 1500 ms gives 2, and 1 ms
    // gives 1 rather than 0.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     static_cast<long>((m_stallTimeoutMs + 999) / 1000));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // The progress callback runs only with NOPROGRESS off; without it neither Cancel nor the stall
    // watch could end a running call.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TCall::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &call);
    if (quote)
        curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    if (postQuote)
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, postQuote);
    if (call.NoBody)
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (call.ListOnly)
        curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    if (call.Buffer) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendToBuffer);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, call.Buffer);
    } else if (call.File) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, call.File);
    } else {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    }
    // What libcurl reports of a file as header lines is not wanted anywhere.
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Discard);
    call.Cancelled = &m_cancelled;
    call.StallMs = m_stallTimeoutMs;
    // The clock starts here and not when the TCall was built, so earlier time does not count as a
    // stall.
    call.LastProgress = TClock::now();

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &call.ContentLength);
    curl_slist_free_all(quote);
    curl_slist_free_all(postQuote);
    // The options point into buffers that end here.
    curl_easy_reset(curl);
    if (code == CURLE_OK)
        return true;
    // Stall and cancel both abort through the callback with the same curl code, so the flags are
    // asked before libcurl's own text.
    if (call.Stalled)
        m_lastError =
            QStringLiteral("The FTP server did not answer within %1 s.").arg(m_stallTimeoutMs / 1000.0);
    else if (m_cancelled)
        m_lastError = QStringLiteral("Cancelled.");
    else
        m_lastError = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code)).trimmed();
    return false;
}

bool TConnectionFtp::Login(const TFtpLogin& login) {
    QString host;
    int port = DefaultPort;
    if (!SplitHostPort(login.HostPort, host, port)) {
        m_lastError = QStringLiteral("The FTP host \"%1\" is not a host name with an optional port.")
                          .arg(login.HostPort.trimmed());
        return false;
    }
    const QString folder = NormaliseFolder(login.Folder);
    if (!CheckText(folder))
        return false;
    if (HasControlCharacter(login.User) || HasControlCharacter(login.Password)) {
        m_lastError = QStringLiteral("The FTP user or password holds a control character.");
        return false;
    }
    m_host = host;
    m_port = port;
    m_login = login;
    m_login.Folder = folder;

    // Each part is made when missing (a failure is fine: it may exist) and
    // entered; "*" lets libcurl go on after a failed command. Entering a
    // named part must work, or the folder is not there.
    TCall call;
    if (folder == QLatin1String("/")) {
        call.Quote << QStringLiteral("CWD /");
    } else {
        // "/in/day/" splits into "", "in", "day" and "", which sends MKD /, CWD /, MKD in/, CWD
        // in/, MKD day/, CWD day/, MKD /, CWD /. Only the two CWDs without "*", into "in" and
        // "day", can fail the call.
        for (const QString& part : folder.split(u'/')) {
            call.Quote << QStringLiteral("*MKD %1/").arg(part);
            call.Quote << (part.isEmpty() ? QStringLiteral("*CWD /") : QStringLiteral("CWD %1/").arg(part));
        }
    }
    call.Url = QStringLiteral("ftp://%1:%2/").arg(m_host).arg(m_port);
    call.NoBody = true;
    return Perform(call);
}

// An open session returns true without looking at login; call Quit first to change server or user.
bool TConnectionFtp::Connect(const TFtpLogin& login) {
    if (m_open)
        return true;
    if (Login(login)) {
        m_open = true;
        return true;
    }
    // A failed login leaves no half-open session behind.
    const QString error = m_lastError;
    if (m_curl) {
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
    }
    m_lastError = error;
    return false;
}

bool TConnectionFtp::Reconnect() {
    if (m_open)
        return true;
    if (m_host.isEmpty()) {
        m_lastError = QStringLiteral("Not connected.");
        return false;
    }
    return Connect(m_login);
}

// names is emptied first, so a failed listing returns none. Unlike the file calls, this one does
// not reopen a closed session.
bool TConnectionFtp::ListFiles(const QString& folder, bool keepAll, QStringList& names) {
    names.clear();
    if (!m_open) {
        m_lastError = QStringLiteral("Not connected.");
        return false;
    }
    const QString normalised = NormaliseFolder(folder);
    if (!CheckText(normalised))
        return false;
    const QStringList parts = normalised.split(u'/', Qt::SkipEmptyParts);
    QByteArray listing;
    TCall call;
    call.Url = Url(parts);
    call.ListOnly = true;
    call.Buffer = &listing;
    if (!Perform(call))
        return false;
    for (const QByteArray& line : listing.split('\n')) {
        const QString name = QString::fromUtf8(line).remove(u'\r');
        if (!name.isEmpty())
            names << name;
    }
    if (keepAll)
        return true;
    // Terminals leave a file empty while they still write it. A name whose
    // size cannot be asked (a folder) stays.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        // Each name costs a further server call. A size of 0 removes the name; 5120 or the unknown
        // -1 keeps it. Going backwards keeps the indexes still to visit valid after a removal.
        TCall size;
        size.Url = Url(parts, names.at(i));
        size.NoBody = true;
        if (Perform(size) && size.ContentLength == 0)
            names.removeAt(i);
    }
    return true;
}

// "/in/a.jpg" gives folders {"in"} and name "a.jpg"; "/in/" is refused. The text is checked before
// Reconnect, so a control character opens no connection.
bool TConnectionFtp::OpenRemoteFile(const QString& remotePath, QStringList& folders, QString& fileName) {
    const QString path = SlashPath(remotePath.trimmed());
    if (!CheckText(path) || !Reconnect())
        return false;
    folders = path.split(u'/', Qt::SkipEmptyParts);
    if (folders.isEmpty() || path.endsWith(u'/')) {
        m_lastError = QStringLiteral("No file name in \"%1\".").arg(path);
        return false;
    }
    fileName = folders.takeLast();
    return true;
}

bool TConnectionFtp::DownloadFile(const QString& localFile, const QString& remotePath) {
    QStringList parts;
    QString fileName;
    if (!OpenRemoteFile(remotePath, parts, fileName))
        return false;
    // An interrupted transfer leaves the local file as it was.
    QSaveFile file(localFile);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = file.errorString();
        return false;
    }
    TCall call;
    call.Url = Url(parts, fileName);
    call.File = &file;
    if (!Perform(call)) {
        file.cancelWriting();
        return false;
    }
    // QSaveFile has written to a temporary file so far; commit puts it in the place of localFile.
    if (!file.commit()) {
        m_lastError = file.errorString();
        return false;
    }
    return true;
}

// The URL leads into the file's folder, and DELE follows there with the bare name. Without a "*"
// before the command, a refusal by the server fails the call.
bool TConnectionFtp::DeleteFile(const QString& remotePath) {
    QStringList parts;
    QString fileName;
    if (!OpenRemoteFile(remotePath, parts, fileName))
        return false;
    TCall call;
    call.Url = Url(parts);
    call.NoBody = true;
    call.PostQuote << QStringLiteral("DELE %1").arg(fileName);
    return Perform(call);
}

// Host and login stay stored, so Reconnect can open the session again. A repeated Quit does
// nothing more, which lets the destructor call it in any state.
void TConnectionFtp::Quit() {
    m_open = false;
    if (m_curl) {
        // Closing the handle says QUIT on its open connection.
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
    }
}

QString TConnectionFtp::TestConnection(const TFtpLogin& login, int connectTimeoutMs, int stallTimeoutMs) {
    TConnectionFtp connection;
    connection.SetTimeouts(connectTimeoutMs, stallTimeoutMs);
    QString resultText = QStringLiteral("ERROR");
    if (connection.Connect(login))
        resultText.clear();
    else if (!connection.LastError().isEmpty())
        resultText = connection.LastError();
    connection.Quit();
    return resultText;
}

void TConnectionFtp::TestConnectionAsync(const TFtpLogin& login, QObject* context,
                                         std::function<void(const QString& failure)> done) {
    // The worker writes the shared text before finished is emitted and the handler reads it
    // afterwards, so no lock is needed. login is captured by value, as the caller's may be gone
    // when the thread runs.
    auto failure = std::make_shared<QString>();
    QThread* worker = QThread::create([login, failure] { *failure = TestConnection(login); });
    QObject::connect(worker, &QThread::finished, context, [failure, done] {
        if (done)
            done(*failure);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // Started last, so that a quick test cannot finish before the handlers are connected.
    worker->start();
}
