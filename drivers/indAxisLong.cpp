#include "indAxisLong.h"

#include "uIndParse.h"

using IndParse::At;
using IndParse::Mid;

// The weight line (from 1): sign at 1, weight at 3-10, anything at 11-14
// (a unit), CR at 15, LF at 16. Only the line that ends at the last LF so far
// counts; the lines of the printout before it are its header.
TParseResult TAxisLongPrintProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    const qsizetype end = rx.lastIndexOf('\n') + 1; // one past the last LF, 0 when none
    if (end < LineLength) {
        // A printout line ending in LF alone never reaches this: the
        // machine's cap bounds such a buffer.
        return TParseResult::Wait(rx.size() > 2 * LineLength ? rx.size() : 0);
    }
    const QByteArrayView line = rx.sliced(end - LineLength, LineLength);
    if (At(line, 14) != '\r')
        return TParseResult::Wait();
    // A printed weight is a settled one; a line without a number is none.
    std::optional<double> weight = IndParse::Weight(Mid(line, 2, 8));
    if (weight && At(line, 0) == '-')
        weight = -*weight;
    TFrameReading reading = TFrameReading::PrintedWeight(weight);
    reading.OutOfRange = false;
    reading.Kind = 1;
    return TParseResult::Frame(rx.size(), reading);
}

// ---- the family's driver classes ----

std::span<const TDriverRow> AxisLongDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialAxis_Long_PrintMode", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TAxisLongPrintProtocol>),
    };
    return rows;
}
