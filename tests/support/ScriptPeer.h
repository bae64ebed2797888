#pragma once

#include "TestPaths.h"
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <signal.h>

// An independent server of the tests, written in Python (tests/support/peers),
// on loopback. The script says "READY <port>" once it listens, "DONE <line>"
// after a command read from its input, and anything else is its own report,
// handed to OnLine.
class ScriptPeer {
public:
    ScriptPeer(const ScriptPeer&) = delete;
    ScriptPeer& operator=(const ScriptPeer&) = delete;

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
    quint16 Port() const { return m_port; }

    // Sends a command and waits until the server confirms it; false when it did not.
    bool Command(const QByteArray& line) {
        m_process.write(line + "\n");
        m_process.waitForBytesWritten(1000);
        const QString done = QStringLiteral("DONE ") + QString::fromUtf8(line);
        for (int i = 0; i < 50 && !m_done.contains(done); ++i) {
            if (!m_process.canReadLine())
                m_process.waitForReadyRead(100);
            ReadLines();
        }
        return m_done.contains(done);
    }
    // The server process stops (answers nothing, keeps its connections) and goes on.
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

protected:
    ScriptPeer() = default;
    virtual ~ScriptPeer() { Stop(); }

    // Ends the server; a derived peer calls it before its own members go.
    void Stop() {
        Resume();
        m_process.kill();
        m_process.waitForFinished(3000);
    }

    // Starts tests/support/peers/<script> with the system's Python, where
    // the test peers' packages live.
    void Start(const QString& script, const QStringList& arguments) {
        m_process.setProgram(
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")}));
        m_process.setArguments(
            QStringList{TestPaths::Source(QStringLiteral("/tests/support/peers/")) + script} + arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
    }

    // The lines already in the pipe.
    void ReadLines() {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("READY ")))
                m_port = static_cast<quint16>(line.mid(6).toUInt());
            else if (line.startsWith(QLatin1String("DONE ")))
                m_done << line;
            else if (!line.isEmpty())
                OnLine(line);
        }
    }
    // Also what arrives while the server keeps writing.
    void DrainLines() {
        while (m_process.waitForReadyRead(20)) {
        }
        ReadLines();
    }

    virtual void OnLine(const QString& line) = 0;

private:
    QProcess m_process;
    quint16 m_port = 0;
    bool m_paused = false;
    QStringList m_done;
};
