#pragma once

#include <QString>
#include <QStringList>

// Where a scale's FTP import logs in: "host" or "host:port", the folder the
// terminal drops its files into, and the login. The password lives only in
// memory and is never written into a log or a message.
struct TFtpLogin {
    QString HostPort;
    QString Folder;
    QString User;
    QString Password;
};

// One FTP session as the station logic's import uses it; the device layer
// implements it. Every call blocks until the server answered or gave up, so
// the import runs them on a worker thread, one call at a time. Cancel may
// come from any thread: a running call then gives up soon.
class IFtpSession {
public:
    virtual ~IFtpSession() = default;

    // Logs in and enters the folder (created when missing); true at once
    // while the session is open.
    virtual bool Connect(const TFtpLogin& login) = 0;
    // The names in a remote folder. keepAll: names of empty files stay.
    virtual bool ListFiles(const QString& folder, bool keepAll, QStringList& names) = 0;
    // The remote file's bytes into localFile.
    virtual bool DownloadFile(const QString& localFile, const QString& remotePath) = 0;
    virtual bool DeleteFile(const QString& remotePath) = 0;
    // Ends the session when open; failures are swallowed.
    virtual void Quit() = 0;
    virtual void Cancel() = 0;
    // Why the last call failed, without the password.
    virtual QString LastError() const = 0;
};
