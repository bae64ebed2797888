/*
 * Turns a checkweigher's buffered bytes into text payloads and lists the serial and TCP drivers
 * that use this parser. Parse works only up to the last CR LF, cuts that part at each LF and
 * returns the surviving pieces together, so one frame can carry several lines.
 */
#include "indTeltek.h"

#include "uIndParse.h"

TParseResult TTeltekC60Protocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    const qsizetype lastEnd = rx.lastIndexOf(QByteArrayView("\r\n"));
    if (lastEnd < 0)
        return TParseResult::Wait();
    const QByteArrayView text = rx.first(lastEnd + 2);
    // The pieces between LFs: a blank one is skipped, one without its CR
    // before the last is dropped.
    TFrameReading reading;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype lf = text.indexOf('\n', from);
        QByteArrayView piece = text.sliced(from, (lf < 0 ? text.size() : lf) - from);
        from = lf < 0 ? text.size() : lf + 1;
        if (IndParse::TrimControl(piece).isEmpty())
            continue;
        // Blank pieces after this one don't count: in "A\nB\n\r\n", A is dropped but B is kept
        // without its CR.
        const bool last = IndParse::TrimControl(text.sliced(from)).isEmpty();
        if (!piece.endsWith('\r') && !last)
            continue;
        if (piece.endsWith('\r'))
            piece.chop(1);
        reading.Payloads.append(piece.toByteArray());
    }
    // Only blank lines had ended, so their bytes go without a frame.
    if (reading.Payloads.isEmpty())
        return TParseResult::Wait(lastEnd + 2);
    return TParseResult::Frame(lastEnd + 2, reading);
}

std::span<const TDriverRow> TeltekDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerial_TELTEKC60Checkweigher", Print, O2, C1, P2, R5, T3,
                     MakeProtocol<TTeltekC60Protocol>),
        TcpDriver("TTcpIp_TELTEKC60Checkweigher", Print, O4, C1, P3, R5, T3,
                  MakeProtocol<TTeltekC60Protocol>),
    };
    return rows;
}
