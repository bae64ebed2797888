#pragma once

#include "uResultRec.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>

#include <memory>

class QNetworkAccessManager;

class QSaveFile;

// Keeps a local copy of a file from a download server up to date over HTTPS
// (the remote-support tool). The server's certificate is checked against the
// trusted roots of the TLS configuration and must name the address's host.
namespace FileDownload {

// Everything after the last "\", ":" or "/" (a query part is kept); the whole
// text when none occurs.
QString ExtractUrlFileName(const QString& url);
// True when a new file can be created in the folder (probed with "chk.tmp",
// removed again).
bool IsFolderWritable(const QString& folder);
// An RFC 1123 date ("Sun, 06 Nov 1994 08:49:37 GMT") in UTC, read at its
// fixed positions; anything that does not parse gives now.
QDateTime ParseHttpDate(const QString& text, const QDateTime& now = QDateTime::currentDateTimeUtc());

// Whether the server holds a newer copy than localFile: true without a local
// file (nothing is asked then); otherwise the first byte is requested
// ("Range: bytes=0-0") and its Last-Modified (the last one wins) is compared
// with the file's modification time, both in UTC. An answer other than 206
// fails the check with "Downloading HEADER failed - expected 206, got <code>";
// without Last-Modified the server's copy is not newer. Waits for the answer
// in a local event loop (windows keep painting), at most timeoutMs.
bool IsNewerOnServer(const QString& localFile, const QString& url, TResultRec& result,
                     const QSslConfiguration& tls = QSslConfiguration::defaultConfiguration(),
                     int timeoutMs = 30000);

} // namespace FileDownload

// Downloads one file over HTTPS into a folder. The received bytes go to a
// temporary file beside the target; the target is replaced (in one rename)
// only after a complete transfer with status 200 whose SHA-256 equals the
// configured one. Anything else keeps the copy that was there and says why.
// Without a configured SHA-256 nothing is downloaded at all: a file that
// cannot be checked is never put where it would be run.
class TFileDownloader : public QObject {
    Q_OBJECT
public:
    // expectedSha256: hexadecimal, any case.
    TFileDownloader(const QString& folder, const QString& url, const QString& expectedSha256,
                    QObject* parent = nullptr,
                    const QSslConfiguration& tls = QSslConfiguration::defaultConfiguration());
    ~TFileDownloader() override;

    QString Url() const { return m_url; }
    QString FileName() const { return m_fileName; }
    QString TargetPath() const;

    // Checks the folder (created when missing) and the configured hash, then
    // starts the transfer; false (result.Info says why) when it cannot start.
    bool Start(TResultRec& result);
    // Stops a running transfer; Finished follows with a failure.
    void Abort();
    bool IsRunning() const { return m_reply != nullptr; }
    // The outcome once Finished was emitted: IsOk only when the target was
    // replaced.
    const TResultRec& Result() const { return m_result; }

    // The transfer speed shown after the first interval, "0.00 KB/s".
    static QString FormatSpeed(qint64 receivedBytes, qint64 elapsedMs);

signals:
    // At most about ten times a second: bytes received, bytes announced (-1
    // unknown) and the speed text (empty before the first interval).
    void Progress(qint64 received, qint64 total, const QString& speed);
    void Finished(bool ok);

private:
    void OnReadyRead();
    void OnFinished();
    void Fail(const QString& why);

    QString m_folder;
    QString m_url;
    QString m_fileName;
    QString m_expectedSha256;
    QSslConfiguration m_tls;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received = 0;
    QElapsedTimer m_sinceUpdate;
    qint64 m_elapsedMs = 0;
    bool m_aborted = false;
    bool m_writeFailed = false;
    TResultRec m_result;
};
