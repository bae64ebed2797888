#pragma once

#include "ScriptPeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// The independent FTP server of the FTP tests (peers/ftp_peer.py,
// pyftpdlib) on loopback, serving a temporary root folder to one user.
// Commands() are the commands it received, "MKD import/", "PASS" without
// its argument; Command() takes "fail RETR a.txt" / "clear".
class FtpPeer final : public ScriptPeer {
public:
    static constexpr const char* User = "scale";
    static constexpr const char* Password = "s3cret-Pa55";

    FtpPeer() {
        Start(QStringLiteral("ftp_peer.py"),
              {m_root.path(), QString::fromLatin1(User), QString::fromLatin1(Password)});
    }

    // The server goes before the folder it serves.
    ~FtpPeer() override { Stop(); }

    QString HostPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

    // The served folder; paths below it are the server's paths.
    QString Root() const { return m_root.path(); }
    QString Path(const QString& remotePath) const { return m_root.path() + u'/' + remotePath; }
    bool Exists(const QString& remotePath) const { return QFileInfo::exists(Path(remotePath)); }
    void Put(const QString& remotePath, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(Path(remotePath)).path());
        QFile file(Path(remotePath));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // The commands received so far, "CMD " left out and blanks trimmed.
    const QStringList& Commands() {
        DrainLines();
        return m_commands;
    }
    void ClearCommands() {
        DrainLines();
        m_commands.clear();
    }

private:
    // The server writes a command's line before it answers, so what the
    // client has seen is in the pipe by now.
    void OnLine(const QString& line) override {
        if (line.startsWith(QLatin1String("CMD ")))
            m_commands << line.mid(4).trimmed();
    }

    QTemporaryDir m_root;
    QStringList m_commands;
};
