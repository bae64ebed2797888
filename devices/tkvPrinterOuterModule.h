#pragma once

#include "tkvSocketDeviceModule.h"

#include <QByteArray>
#include <QList>

// Sends filled label texts to a network printer, as they stand in the
// installation's code page with nothing added. A text offered while the
// printer is not connected is refused. Accepted texts wait in order; every
// poll and time-out tick sends all that wait, and a text leaves the queue
// only once the connection took it, so a label accepted just before the
// connection dropped goes out after the reconnect and none replaces another.
class TPrinterOuterModule : public TSocketDeviceModule {
public:
    explicit TPrinterOuterModule(qint32 scaleId, ITimeSource* time = nullptr, const QString& logsFolder = {});

    // True when the text was accepted (the printer is connected).
    bool QueuePrintText(const QString& text);
    qsizetype PendingCount() const { return m_pending.size(); }

protected:
    bool SendRequest() override;
    void BytesReceived(const QByteArray& bytes) override;

private:
    QByteArray m_rxBuffer;
    QList<QByteArray> m_pending;
};
