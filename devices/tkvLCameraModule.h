#pragma once

#include "tkvSocketDeviceModule.h"
#include "uScaleImportSources.h"

// Receives the measured values of a measuring camera: text lines ending
// CR LF. The module never sends; each poll and time-out tick drops a line
// still without its CR LF. The station logic takes each reading once
// through ICameraReadingSource.
class TLCameraModule : public TSocketDeviceModule, public ICameraReadingSource {
public:
    TLCameraModule(qint32 cameraNr, qint32 scaleId, ITimeSource* time = nullptr,
                   const QString& logsFolder = {});

    qint32 CameraNr() const { return m_cameraNr; }
    // The last complete line without its CR LF (empty when none came since
    // it was last taken).
    QString LastLine() const;
    // LastLine, emptied: the station logic takes each value once.
    QString TakeLastLine();

    QString ReadingText() const override { return LastLine(); }
    void ClearReading() override { m_lastLine.clear(); }

protected:
    bool SendRequest() override;
    void BytesReceived(const QByteArray& bytes) override;

private:
    qint32 m_cameraNr;
    QByteArray m_rxBuffer;
    QByteArray m_lastLine;
};
