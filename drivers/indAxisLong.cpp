#include "indAxisLong.h"

#include "uIndParse.h"

using IndParse::At;
using IndParse::Mid;

// The weight line (from 1): sign at 1, weight at 3-10, anything at 11-14
// (a unit), CR at 15, LF at 16. Only the line that ends at the last LF so far
// counts; the lines of the printout before it are its header.
bool TAxisLongPrintProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype end = rx.lastIndexOf('\n') + 1; // one past the last LF, 0 when none
    if (end < LineLength) {
        // A printout line ending in LF alone never reaches this: the base's
        // cap bounds such a buffer.
        if (rx.size() > 2 * LineLength)
            rx.clear();
        return false;
    }
    const QByteArray line = rx.mid(end - LineLength, LineLength);
    if (At(line, 14) != '\r')
        return false;
    t.OutOfRange = false;
    t.WeightKind = 1;
    // A printed weight is a settled one; a line without a number is none.
    if (const auto weight = IndParse::Weight(Mid(line, 2, 8))) {
        t.Net = t.Gross = At(line, 0) == '-' ? -*weight : *weight;
        t.Tare = 0;
        t.Valid = true;
        t.Stable = true;
    } else {
        t.ClearWeights();
        t.Valid = false;
        t.Stable = false;
    }
    rx.clear();
    return true;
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
