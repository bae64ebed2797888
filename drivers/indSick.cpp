#include "indSick.h"

#include "uIndParse.h"

namespace {

constexpr char Stx = '\x02';
constexpr char Etx = '\x03';
constexpr char Eot = '\x04';

} // namespace

TParseResult TSickClv620Protocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    // Every complete frame in the buffer, in order; an STX that starts again
    // before the ETX drops the torn frame in front of it.
    TFrameReading reading;
    qsizetype consumedTo = -1;
    for (qsizetype etx = rx.indexOf(Etx); etx >= 0; etx = rx.indexOf(Etx, etx + 1)) {
        const qsizetype stx = rx.lastIndexOf(Stx, etx);
        if (stx <= consumedTo)
            continue; // an ETX without its STX
        // Two EOTs in a row hold an empty code, which is handed over as one.
        reading.Payloads += rx.sliced(stx + 1, etx - stx - 1).toByteArray().split(Eot);
        consumedTo = etx;
    }
    if (consumedTo < 0)
        return TParseResult::Wait();
    // What follows the last ETX is its one trailing character, or the start
    // of the next frame, which stays.
    const qsizetype next = rx.indexOf(Stx, consumedTo + 1);
    return TParseResult::Frame(next >= 0 ? next : rx.size(), reading);
}

std::span<const TDriverRow> SickDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        TcpDriver("TTcpIp_BarcodeReader_SICK_CLV620_Cont", Print, O4, C1, P3, R5, T3,
                  MakeProtocol<TSickClv620Protocol>),
    };
    return rows;
}
