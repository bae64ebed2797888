#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <signal.h>

// The independent Modbus TCP server of the PLC tests (peers/modbus_peer.py,
// pymodbus): holding registers 0..10 start as 100..110. Lines() are the
// requests it served ("READ 0 11", "WRITE 10 1").
class ModbusPeer {
public:
    ModbusPeer() {
        // The system's Python, where python3-pymodbus lives.
        m_process.setProgram(
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")}));
        m_process.setArguments({QStringLiteral(VAGOMIR_SOURCE_DIR "/tests/support/peers/modbus_peer.py")});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
    }
    ~ModbusPeer() {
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

    // The requests served so far.
    const QStringList& Lines() {
        ReadLines();
        return m_lines;
    }
    qsizetype Count(const QString& line) { return Lines().count(line); }

    // Sends a command and waits until the server confirms it; false when it did not.
    bool Command(const QByteArray& line) {
        m_process.write(line + "\n");
        m_process.waitForBytesWritten(1000);
        const QString done = QStringLiteral("DONE ") + QString::fromUtf8(line);
        for (int i = 0; i < 50 && !Lines().contains(done); ++i)
            m_process.waitForReadyRead(100);
        return Lines().contains(done);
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

private:
    void ReadLines() {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("READY ")))
                m_port = static_cast<quint16>(line.mid(6).toUInt());
            else if (!line.isEmpty())
                m_lines << line;
        }
    }

    QProcess m_process;
    QStringList m_lines;
    quint16 m_port = 0;
    bool m_paused = false;
};
