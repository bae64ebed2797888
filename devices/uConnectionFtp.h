#pragma once

#include "uFtpSession.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

typedef void CURL;
struct curl_slist;

// An FTP session on one libcurl easy handle: the handle keeps the control
// connection between calls, transfers are passive and binary. The login
// travels as libcurl options, never inside a URL, so no error text can
// carry the password.
//
// Entering the folder of a login sends, per part of the folder, MKD (its
// failure ignored) and CWD relative to the current folder, and ends with
// MKD / and CWD / as the terminals' servers expect; it succeeds only when
// every CWD into a named part succeeded, so a folder that can be neither
// made nor entered is a failure. Remote paths are walked from "/", one part
// at a time. Host, folder and path texts that would change the URL or the
// FTP command are refused.
//
// Calls block; use them off the window thread. One thread at a time.
class TConnectionFtp : public IFtpSession {
public:
    static constexpr int DefaultPort = 21;
    static constexpr int ConnectTimeoutMs = 15000;
    static constexpr int StallTimeoutMs = 30000;

    TConnectionFtp();
    ~TConnectionFtp() override;
    TConnectionFtp(const TConnectionFtp&) = delete;
    TConnectionFtp& operator=(const TConnectionFtp&) = delete;

    // libcurl's process-wide set-up; once, on the main thread, before any
    // session is used (the devices' installation does it).
    static void InitLibrary();

    // One-shot test with a session of its own: empty on success, else
    // "ERROR" or the failure's text.
    static QString TestConnection(const TFtpLogin& login, int connectTimeoutMs = ConnectTimeoutMs,
                                  int stallTimeoutMs = StallTimeoutMs);
    // The test beside the window thread: done gets the text on context's
    // thread (nothing when context is gone by then).
    static void TestConnectionAsync(const TFtpLogin& login, QObject* context,
                                    std::function<void(const QString& failure)> done);

    bool Connect(const TFtpLogin& login) override;
    // Connect with the values of the last successful Connect.
    bool Reconnect();
    bool ListFiles(const QString& folder, bool keepAll, QStringList& names) override;
    bool DownloadFile(const QString& localFile, const QString& remotePath) override;
    bool DeleteFile(const QString& remotePath) override;
    void Quit() override;
    void Cancel() override { m_cancelled = true; }

    bool IsOpen() const { return m_open; }
    QString LastError() const override { return m_lastError; }

    // Time-outs: establishing the connection, and no progress (no byte and
    // no answer) during a call.
    void SetTimeouts(int connectMs, int stallMs);

    // "host:port" split at the first ":"; without one the default port.
    // False for a host or port that cannot be part of a URL.
    static bool SplitHostPort(const QString& hostPort, QString& host, int& port);
    // Empty becomes "/", "\" becomes "/", "//" becomes "/", and it ends
    // with "/".
    static QString NormaliseFolder(const QString& folder);

private:
    struct TCall;

    bool Login(const TFtpLogin& login);
    bool Perform(TCall& call);
    // The URL of a path below the root ("/" walks from the root).
    QString Url(const QStringList& folders, const QString& fileName = QString()) const;
    bool CheckText(const QString& text);
    // A remote file's folders and name, with the session ready to reach it;
    // false with the reason in LastError.
    bool OpenRemoteFile(const QString& remotePath, QStringList& folders, QString& fileName);

    CURL* m_curl = nullptr;
    bool m_open = false;
    QString m_host;
    int m_port = DefaultPort;
    TFtpLogin m_login;
    QString m_lastError;
    int m_connectTimeoutMs = ConnectTimeoutMs;
    int m_stallTimeoutMs = StallTimeoutMs;
    std::atomic<bool> m_cancelled{false};
};
