#pragma once

#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;

// One running copy of the program per installation (data folder). The first
// start takes a lock file in the data folder and listens on a local socket
// named after the application identifier and the data folder; a later start
// of the same installation finds the lock, hands its command line to the
// running copy over the socket and ends. The running copy then comes to the
// front (HandOverReceived). Installations in other data folders run side by
// side.
//
// The lock file closes the race of two starts at the same instant; the
// socket lives in the user's own runtime folder and accepts only
// connections of the same user.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // Largest hand-over message in bytes, terminator included.
    static constexpr int MaxMessageBytes = 4096;
    static constexpr const char* DefaultAppId = "{6B0F3E2A-51C7-4D8B-9A4E-2F7C1D8E5A90}";
    static constexpr const char* LockFileName = "instance.lock";

    explicit TSingleInstance(const QString& dataFolder,
                             const QString& appId = QString::fromLatin1(DefaultAppId),
                             QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True: this is the first instance of the installation, now guarding (or
    // running unguarded when the lock cannot be taken for another reason
    // than a running instance). False: another instance runs; the arguments
    // were handed to it (when it could be reached) and this start should end.
    bool Start(const QStringList& arguments);
    bool IsFirst() const { return FIsFirst; }
    const QString& ServerName() const { return FServerName; }

    // The hand-over text: every argument followed by CR LF, cut so that the
    // UTF-8 text and its terminating zero fit into MaxMessageBytes.
    static QByteArray BuildMessage(const QStringList& arguments);
    static QStringList ParseMessage(const QByteArray& message);

signals:
    void HandOverReceived(const QStringList& arguments);

private:
    void OnNewConnection();

    QString FDataFolder;
    QString FServerName;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr;
    bool FIsFirst = false;
};
