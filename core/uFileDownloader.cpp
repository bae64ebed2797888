/*
 * Asks a server whether its copy of a file is newer, and fetches a file so that the target changes
 * only after every check has passed. The check blocks in a local event loop, while the download
 * runs on signals: Start prepares the folder, the temporary file and the counters, OnReadyRead
 * writes and hashes each block, and OnFinished judges the outcome. Every failure after the start
 * goes through Fail, so each run that is not cut off by the destructor ends in one Finished signal
 * with the result already filled in.
 */
#include "uFileDownloader.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace {

constexpr int kProgressIntervalMs = 100;
// An interval of this length or more between two progress updates is left out of the elapsed time,
// so a long stall does not drag the shown speed down.
constexpr int kLongestCountedIntervalMs = 60000;
constexpr int kTransferTimeoutMs = 30000;

// Gives 0 when no HTTP answer arrived, because the attribute is then an invalid variant.
// OnFinished uses this to tell a connection failure from a refusal by the server.
int HttpStatus(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QNetworkRequest MakeRequest(const QString& url, const QSslConfiguration& tls, int timeoutMs) {
    QNetworkRequest request{QUrl(url)};
    request.setSslConfiguration(tls);
    request.setTransferTimeout(timeoutMs);
    // Byte counts are compared with the announced length: no transparent
    // decompression in between.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

// The value of the last Last-Modified header. Repeated headers may arrive
// joined by ", ", and a date holds a comma itself: the last one starts after
// the last "GMT,".
QString LastModifiedText(const QNetworkReply& reply) {
    QString value;
    for (const auto& [name, text] : reply.rawHeaderPairs())
        if (QString::fromLatin1(name).contains(QLatin1String("Last-Modified"), Qt::CaseInsensitive))
            value = QString::fromLatin1(text);
    const qsizetype joined = value.lastIndexOf(QLatin1String("GMT,"), -1, Qt::CaseInsensitive);
    if (joined >= 0)
        value = value.mid(joined + 4);
    return value.trimmed();
}

} // namespace

namespace FileDownload {

QString ExtractUrlFileName(const QString& url) {
    qsizetype last = -1;
    // A separator that does not occur gives -1, so text without one is returned from position 0.
    // An address ending in "/" gives an empty name, which Start refuses.
    for (const QChar separator : {QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('/')})
        last = std::max(last, url.lastIndexOf(separator));
    return url.mid(last + 1);
}

bool IsFolderWritable(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral("chk.tmp")));
    // NewOnly makes the open fail when chk.tmp already exists, so a file of that name is neither
    // truncated nor removed by the probe.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

QDateTime ParseHttpDate(const QString& text, const QDateTime& now) {
    static const QStringList kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    bool ok[5] = {};
    const int day = text.mid(5, 2).toInt(&ok[0]);
    // An unknown month name gives index -1 and so month 0, which the check below rejects. The
    // names are compared with case.
    const int month = int(kMonths.indexOf(text.mid(8, 3))) + 1;
    const int year = text.mid(12, 4).toInt(&ok[1]);
    const int hour = text.mid(17, 2).toInt(&ok[2]);
    const int minute = text.mid(20, 2).toInt(&ok[3]);
    const int second = text.mid(23, 2).toInt(&ok[4]);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) || month < 1 || !date.isValid() || !time.isValid())
        return now.toUTC();
    return QDateTime(date, time, Qt::UTC);
}

bool IsNewerOnServer(const QString& localFile, const QString& url, TResultRec& result,
                     const QSslConfiguration& tls, int timeoutMs) {
    result = TResultRec{};
    // Set before the early returns: a false return with IsOk set means "not newer", while a failed
    // request clears IsOk.
    result.IsOk = true;
    if (localFile.isEmpty() || url.isEmpty())
        return false;
    const QFileInfo local(localFile);
    if (!local.exists()) {
        result.Value = 1;
        return true;
    }
    const QDateTime localTime = local.lastModified().toUTC();

    QNetworkAccessManager network;
    QNetworkRequest request = MakeRequest(url, tls, timeoutMs);
    request.setRawHeader("Range", "bytes=0-0");
    // Declared after the manager, which is the reply's parent, so the reply is destroyed first and
    // is not deleted twice.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop wait;
    QObject::connect(reply.get(), &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // The transfer timeout also ends in finished, so the loop quits without an answer too; the
    // status is then 0 if no headers had arrived.
    wait.exec(QEventLoop::ExcludeUserInputEvents);

    const int status = HttpStatus(*reply);
    // 206 is the answer to a range request. A server that ignores Range and sends the whole file
    // with 200 therefore fails the check.
    if (status != 206) {
        result.IsOk = false;
        result.Value = status;
        result.Info = QStringLiteral("Downloading HEADER failed - expected 206, got %1").arg(status);
        return false;
    }
    const QString lastModified = LastModifiedText(*reply);
    if (lastModified.isEmpty())
        return false;
    // A date that cannot be read counts as the current time, so the server's copy is then taken as
    // newer unless the local file is dated in the future.
    const bool newer = ParseHttpDate(lastModified) > localTime;
    result.Value = newer ? 1 : 0;
    return newer;
}

} // namespace FileDownload

// The configured hash is trimmed and put in lower case because OnFinished compares it as text with
// the lower-case output of toHex.
TFileDownloader::TFileDownloader(const QString& folder, const QString& url, const QString& expectedSha256,
                                 QObject* parent, const QSslConfiguration& tls)
    : QObject(parent), m_folder(QDir::cleanPath(folder)), m_url(url),
      m_fileName(FileDownload::ExtractUrlFileName(url)), m_expectedSha256(expectedSha256.trimmed().toLower()),
      m_tls(tls), m_network(new QNetworkAccessManager(this)) {}

// The reply is disconnected before the abort, since abort emits finished at once and would run
// OnFinished on an object that is being destroyed.
TFileDownloader::~TFileDownloader() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    if (m_file)
        m_file->cancelWriting();
}

QString TFileDownloader::TargetPath() const {
    return QDir(m_folder).filePath(m_fileName);
}

QString TFileDownloader::FormatSpeed(qint64 receivedBytes, qint64 elapsedMs) {
    if (elapsedMs <= 0)
        return QString();
    // The bytes are cut to whole KB first: 1536 bytes in 1000 ms show as "1.00 KB/s", and 2048
    // bytes in 500 ms as "4.00 KB/s".
    const double kbPerSecond = double(receivedBytes / 1024) / (double(elapsedMs) / 1000.0);
    return QString::number(kbPerSecond, 'f', 2) + QStringLiteral(" KB/s");
}

bool TFileDownloader::Start(TResultRec& result) {
    result = TResultRec{};
    // "." and ".." would make TargetPath name a folder.
    if (m_fileName.isEmpty() || m_fileName == QLatin1String(".") || m_fileName == QLatin1String("..")) {
        result.Info = tr("The address %1 names no file.").arg(m_url);
        return false;
    }
    if (m_expectedSha256.isEmpty()) {
        result.Info = tr("No SHA-256 is configured for %1: nothing is downloaded.").arg(m_fileName);
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        result.Info = tr("Unable to create directory in provided path.");
        return false;
    }
    if (!FileDownload::IsFolderWritable(m_folder)) {
        result.Info = tr("Unable to save file in provided path.");
        return false;
    }
    m_file = std::make_unique<QSaveFile>(TargetPath());
    if (!m_file->open(QIODevice::WriteOnly)) {
        result.Info = tr("Unable to save file in provided path.");
        m_file.reset();
        return false;
    }
    // Clears what an earlier run left behind, so the same object can be started again. The invalid
    // timer makes the first block report progress at once.
    m_hash.reset();
    m_received = 0;
    m_elapsedMs = 0;
    m_sinceUpdate.invalidate();
    m_aborted = false;
    m_writeFailed = false;
    m_result = TResultRec{};
    m_reply = m_network->get(MakeRequest(m_url, m_tls, kTransferTimeoutMs));
    connect(m_reply, &QNetworkReply::readyRead, this, &TFileDownloader::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &TFileDownloader::OnFinished);
    result.IsOk = true;
    return true;
}

void TFileDownloader::Abort() {
    if (!m_reply)
        return;
    // The flag must be set before the abort, because abort emits finished at once and OnFinished
    // reads the flag to choose the message.
    m_aborted = true;
    m_reply->abort();
}

void TFileDownloader::OnReadyRead() {
    // Read before the status is looked at, so the body of an error page is drained but is neither
    // counted, hashed nor written.
    const QByteArray block = m_reply->readAll();
    if (HttpStatus(*m_reply) != 200)
        return;
    m_received += block.size();
    m_hash.addData(block);
    // A failed write is only noted here. The transfer runs on, and OnFinished reports the failure
    // once the length has been checked.
    if (!m_writeFailed && m_file->write(block) != block.size())
        m_writeFailed = true;

    if (m_sinceUpdate.isValid() && m_sinceUpdate.elapsed() <= kProgressIntervalMs)
        return;
    if (m_sinceUpdate.isValid()) {
        // Only time between updates is added up: updates 150 ms and 120 ms apart make 270 ms. The
        // first block merely starts the timer, so its speed text is empty.
        const qint64 interval = m_sinceUpdate.restart();
        if (interval < kLongestCountedIntervalMs)
            m_elapsedMs += interval;
    } else {
        m_sinceUpdate.start();
    }
    const QVariant total = m_reply->header(QNetworkRequest::ContentLengthHeader);
    emit Progress(m_received, total.isValid() ? total.toLongLong() : -1,
                  FormatSpeed(m_received, m_elapsedMs));
}

void TFileDownloader::OnFinished() {
    QNetworkReply* reply = m_reply;
    // Cleared before any outcome is reported, so IsRunning is false inside a Finished handler. The
    // reply is deleted later because this slot runs within its own signal.
    m_reply = nullptr;
    reply->deleteLater();
    const int status = HttpStatus(*reply);
    // Tested first, since a stopped transfer may already carry status 200 and would otherwise be
    // reported as incomplete.
    if (m_aborted)
        return Fail(tr("The download of %1 was stopped.").arg(m_fileName));
    if (status != 200)
        return Fail(reply->error() != QNetworkReply::NoError && status == 0
                        ? tr("The download of %1 failed: %2").arg(m_fileName, reply->errorString())
                        : tr("The server answered %1 for %2.").arg(status).arg(m_fileName));
    const QVariant total = reply->header(QNetworkRequest::ContentLengthHeader);
    // The announced length is required: an answer without Content-Length is refused even when the
    // transfer itself ended without an error.
    if (reply->error() != QNetworkReply::NoError || !total.isValid() || total.toLongLong() != m_received)
        return Fail(tr("The transfer of %1 ended after %2 of %3 bytes.")
                        .arg(m_fileName)
                        .arg(m_received)
                        .arg(total.isValid() ? QString::number(total.toLongLong()) : tr("unknown")));
    if (m_writeFailed)
        return Fail(tr("Unable to save file in provided path."));
    const QString actual = QString::fromLatin1(m_hash.result().toHex());
    if (actual != m_expectedSha256)
        return Fail(
            tr("The SHA-256 of %1 is %2, not the configured %3.").arg(m_fileName, actual, m_expectedSha256));
    if (!m_file->commit()) {
        // Dropped before Fail, which then finds no file to cancel.
        m_file.reset();
        return Fail(tr("Unable to save file in provided path."));
    }
    m_file.reset();
    // The file is released and the result set before the signal, because a handler may read Result
    // or the new file straight away.
    m_result.IsOk = true;
    emit Finished(true);
}

void TFileDownloader::Fail(const QString& why) {
    if (m_file) {
        // The temporary file goes; the target is left as it was.
        m_file->cancelWriting();
        m_file.reset();
    }
    m_result.IsOk = false;
    m_result.Info = why + QLatin1Char(' ') + tr("The copy at hand is kept.");
    emit Finished(false);
}
