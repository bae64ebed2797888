/*
 * Queues encoded label texts and writes them to the printer in order. QueuePrintText only stores a
 * text; the next poll or time-out tick sends it through SendRequest.
 */
#include "tkvPrinterOuterModule.h"

#include "uCodePage.h"

TPrinterOuterModule::TPrinterOuterModule(qint32 scaleId, ITimeSource* time, const QString& logsFolder)
    : TSocketDeviceModule(scaleId, QStringLiteral("PrinterOuter_%1/{y}/{m}/{d}").arg(scaleId),
                          QStringLiteral("PrinterOuterOpen"), QStringLiteral("TimerTimerOutPrinterOuter"),
                          time, logsFolder) {}

bool TPrinterOuterModule::QueuePrintText(const QString& text) {
    if (!IsConnected())
        return false;
    m_pending.append(TCodePage::FromUnicode(text));
    return true;
}

bool TPrinterOuterModule::SendRequest() {
    m_rxBuffer.clear();
    if (!IsConnected())
        return false;
    while (!m_pending.isEmpty()) {
        const QByteArray& text = m_pending.first();
        Log(QStringLiteral("SEND:"), text);
        // An incomplete write ends the loop with the text still first, so later texts cannot
        // overtake it.
        if (Write(text) != text.size())
            break;
        m_pending.removeFirst();
    }
    // Started even when nothing was sent, so the queue is looked at again without any answer from
    // the printer.
    TimeoutTimer().Start();
    return true;
}

void TPrinterOuterModule::BytesReceived(const QByteArray& bytes) {
    TimeoutTimer().Stop();
    Log(QStringLiteral("RECEIVED:"), bytes);
    GoodSocketAnswer();
}
