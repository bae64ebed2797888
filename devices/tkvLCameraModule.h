#pragma once

#include "tkvSocketDeviceModule.h"

// Receives the measured values of a measuring camera: text lines ending
// CR LF. The module never sends; each poll and time-out tick drops a line
// still without its CR LF.
class TLCameraModule : public TSocketDeviceModule {
public:
    TLCameraModule(qint32 cameraNr, qint32 scaleId, ITimeSource* time = nullptr,
                   const QString& logsFolder = {});

    qint32 CameraNr() const { return m_cameraNr; }
    // The last complete line without its CR LF (empty when none came since
    // it was last taken).
    QString LastLine() const;
    // LastLine, emptied: the station logic takes each value once.
    QString TakeLastLine();

protected:
    bool SendRequest() override;
    void BytesReceived(const QByteArray& bytes) override;

private:
    qint32 m_cameraNr;
    QByteArray m_rxBuffer;
    QByteArray m_lastLine;
};
