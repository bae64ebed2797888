/*
 * Collects bytes from the camera until they end in CR LF and keeps the newest line as the reading.
 * Bytes arrive through BytesReceived; a complete line goes through GoodSocketAnswer, which reports
 * the change and starts the next poll.
 */
#include "tkvLCameraModule.h"

#include "uCodePage.h"
#include "uHelpFunctions.h"

TLCameraModule::TLCameraModule(qint32 cameraNr, qint32 scaleId, ITimeSource* time, const QString& logsFolder)
    : TSocketDeviceModule(scaleId, QStringLiteral("LCamera_%1/Cam_%2/{y}/{m}/{d}").arg(scaleId).arg(cameraNr),
                          QStringLiteral("LCameraOpen"), QStringLiteral("TimerTimerOutLCamera"), time,
                          logsFolder),
      m_cameraNr(cameraNr) {}

QString TLCameraModule::LastLine() const {
    return TCodePage::ToUnicode(m_lastLine);
}

QString TLCameraModule::TakeLastLine() {
    const QString line = LastLine();
    m_lastLine.clear();
    return line;
}

// Returning false makes the poll and time-out ticks start the time-out timer, which keeps the
// cycle running although nothing is sent.
bool TLCameraModule::SendRequest() {
    m_rxBuffer.clear();
    return false;
}

void TLCameraModule::BytesReceived(const QByteArray& bytes) {
    TimeoutTimer().Stop();
    Log(QStringLiteral("RECEIVED:"), THelpFunctions::BytesToHex(bytes).toLatin1());
    m_rxBuffer += bytes;
    if (m_rxBuffer.size() <= 2 || !m_rxBuffer.endsWith("\r\n")) {
        TimeoutTimer().Start();
        return;
    }
    // Several lines in one read: the newest value counts.
    const QByteArray lines = m_rxBuffer.chopped(2);
    m_rxBuffer.clear();
    // "1.20 CR LF 1.25" has its last CR LF at index 4, so the line starts at index 6 and is
    // "1.25".
    const qsizetype previousEnd = lines.lastIndexOf("\r\n");
    const QByteArray line = previousEnd >= 0 ? lines.mid(previousEnd + 2) : lines;
    if (line.isEmpty()) {
        TimeoutTimer().Start();
        return;
    }
    m_lastLine = line;
    GoodSocketAnswer();
}
