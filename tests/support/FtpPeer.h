#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <signal.h>

// The independent FTP server of the FTP tests (peers/ftp_peer.py,
// pyftpdlib) on loopback, serving a temporary root folder to one user.
// Commands() are the commands it received, "MKD import/", "PASS" without
// its argument.
class FtpPeer {
public:
    static constexpr const char* User = "scale";
    static constexpr const char* Password = "s3cret-Pa55";

    FtpPeer() {
        m_process.setProgram(
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")}));
        m_process.setArguments({QStringLiteral(VAGOMIR_SOURCE_DIR "/tests/support/peers/ftp_peer.py"),
                                m_root.path(), QString::fromLatin1(User), QString::fromLatin1(Password)});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
    }
    ~FtpPeer() {
        Resume();
        m_process.kill();
        m_process.waitForFinished(3000);
    }

    // Waits for the server to listen; its port, or 0.
    quint16 WaitReady() {
        if (!m_process.waitForStarted(5000))
            return 0;
        for (int i = 0; i < 100 && m_port == 0; ++i) {
            if (!m_process.canReadLine())
                m_process.waitForReadyRead(100);
            ReadLines();
        }
        return m_port;
    }
    QString HostPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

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
        ReadLines();
        return m_commands;
    }
    void ClearCommands() {
        ReadLines();
        m_commands.clear();
    }

    // "fail RETR a.txt" / "clear"; waits until the server confirms it.
    bool Command(const QByteArray& line) {
        m_process.write(line + "\n");
        m_process.waitForBytesWritten(1000);
        const QString done = QStringLiteral("DONE ") + QString::fromUtf8(line);
        for (int i = 0; i < 50 && !m_done.contains(done); ++i)
            ReadLines();
        return m_done.contains(done);
    }
    // The server process stops (accepts, answers nothing) and goes on.
    void Pause() {
        if (!m_paused && m_process.processId() > 0)
            ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP);
        m_paused = true;
    }
    void Resume() {
        if (m_paused && m_process.processId() > 0)
            ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT);
        m_paused = false;
    }

private:
    void ReadLines() {
        // The server writes a command's line before it answers, so what the
        // client has seen is in the pipe by now.
        while (m_process.waitForReadyRead(20)) {
        }
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("READY ")))
                m_port = static_cast<quint16>(line.mid(6).toUInt());
            else if (line.startsWith(QLatin1String("CMD ")))
                m_commands << line.mid(4).trimmed();
            else if (line.startsWith(QLatin1String("DONE ")))
                m_done << line;
        }
    }

    QTemporaryDir m_root;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_paused = false;
    QStringList m_commands;
    QStringList m_done;
};
