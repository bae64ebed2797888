#pragma once

// The Domvik, IT3000 and Brenvo Olrikvan models and the frame pieces they
// share. Each family's table lives in a file of its own (uSim<Family>.cpp).
#include "uIndicatorSimulator.h"

#include <QByteArray>

#include <cmath>

namespace SimFrame {

// A weight as the indicators print it: sign separate, digits right-aligned
// in a fixed field, '.' as decimal mark.
inline QByteArray Field(double value, int decimals, int width) {
    return QByteArray::number(std::fabs(value), 'f', decimals).rightJustified(width, '0', true);
}

inline char Sign(double value, char plus = ' ') {
    return value < 0 ? '-' : plus;
}

inline QByteArray Status(const TSimState& s) {
    return s.Overload ? "OL" : (s.Stable ? "ST" : "US");
}

// A sign and a weight right-aligned in a field of blanks.
inline QByteArray Signed(double value, int decimals, int width, char plus = ' ') {
    return Sign(value, plus) +
           QByteArray::number(std::fabs(value), 'f', decimals).rightJustified(width, ' ', true);
}

// The alibi record several indicators answer "PID" with: status at 3,
// gross at 8, tare at 23, the record number at 42, CR LF; the number counts
// up with every record.
inline QByteArray PidRecord(TSimState& s) {
    return "PID" + Status(s) + "   " + Signed(s.Gross, 3, 9, '+') + "     " + Signed(s.Tare, 3, 9, '+') +
           "         " + QByteArray::number(++s.AlibiNbr).rightJustified(6, '0') + "  \r\n";
}

} // namespace SimFrame

TSimFamily DomvikFamily();
TSimFamily IT3000Family();
TSimFamily BrenvoOlrikvanFamily();
