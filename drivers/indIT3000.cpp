#include "indIT3000.h"

#include "uIndParse.h"

#include <climits>

using IndParse::At;
using IndParse::Mid;

// Positions below count from 0 within the receive buffer.

namespace {

const QByteArray CrLf("\r\n");

// A two-digit part of the record's date or time; 0 when it is no number.
int DatePart(QByteArrayView text) {
    const auto value = IndParse::Integer(text);
    return value && *value >= 0 && *value < 100 ? static_cast<int>(*value) : 0;
}

// The date and time the terminal stored the record at (minutes exact).
// A date or time that cannot exist gives none.
QDateTime RecordTime(const QByteArray& rx) {
    const QDate date(2000 + DatePart(Mid(rx, 11, 2)), DatePart(Mid(rx, 8, 2)), DatePart(Mid(rx, 5, 2)));
    const QTime time(DatePart(Mid(rx, 13, 2)), DatePart(Mid(rx, 16, 2)));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace

// ---- request ----

QByteArray TIT3000Protocol::ClockCommand(const QDateTime& now) {
    return "<ST" + now.toString(QStringLiteral("dd.MM.yyHH:mm:ss")).toLatin1() + '>';
}

std::optional<QByteArray> TIT3000Protocol::NextCommand(TTransmission& t) {
    if (t.SetClockRequest) {
        t.SetClockRequest = false;
        t.LastCommand = TTransmission::CmdSetClock;
        return ClockCommand(t.Time().LocalNow());
    }
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return QByteArray("<SZ>");
    }
    if (t.TareRequest) {
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        return QByteArray(t.Tare > 0 ? "<TC>" : "<TA>");
    }
    if (t.AlibiRequest) {
        t.AlibiRequest = false;
        t.AlibiNbr = 0;
        t.RecordDateTime = QDateTime();
        t.LastCommand = TTransmission::CmdAlibi;
        return QByteArray("<RN>");
    }
    t.LastCommand = TTransmission::CmdRead;
    return QByteArray("<RM>");
}

bool TIT3000Protocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    // Every reply starts with "<": what comes before it is not the terminal's.
    const qsizetype start = rx.indexOf('<');
    if (start < 0) {
        rx.clear();
        return false;
    }
    rx.remove(0, start);
    switch (t.LastCommand) {
    case TTransmission::CmdSetClock:
        // Any line completes the clock command; taken at its end, so the
        // rest of it is not left to look like the start of the next reply.
        if (!rx.endsWith(CrLf))
            return false;
        t.LastCommand = TTransmission::CmdRead;
        rx.clear();
        return true;
    case TTransmission::CmdZero:
    case TTransmission::CmdTare:
        if (rx.size() <= 4 || !rx.endsWith(CrLf))
            return false;
        t.LastCommand = TTransmission::CmdRead;
        rx.clear();
        return true;
    case TTransmission::CmdRead:
    case TTransmission::CmdAlibi:
        return ParseWeight(t);
    default:
        if (rx.size() > 66)
            rx.clear();
        return false;
    }
}

bool TIT3000Protocol::ParseWeight(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (rx.size() <= 4 || !rx.endsWith(CrLf))
        return false;
    if (rx.startsWith("<12>")) {
        t.OutOfRange = true;
        t.Valid = false;
        t.ClearWeights();
        rx.clear();
        return true;
    }
    const auto gross = IndParse::Weight(Mid(rx, 23, 8));
    const auto tare = IndParse::Weight(Mid(rx, 31, 8));
    const auto net = IndParse::Weight(Mid(rx, 39, 8));
    if (gross && tare && net) {
        t.AlibiNbr = 0;
        t.RecordDateTime = QDateTime();
        t.Gross = *gross;
        t.Tare = *tare;
        t.Net = *net;
        t.OutOfRange = false;
        t.Valid = true;
        // A record asked for while the weight moves is not taken: the
        // window asks again.
        t.Stable = At(rx, 3) != '1';
        if (t.Stable && t.LastCommand == TTransmission::CmdAlibi) {
            t.LastCommand = TTransmission::CmdRead;
            t.RecordDateTime = RecordTime(rx);
            if (const auto number = IndParse::Integer(Mid(rx, 18, 4)); number && *number >= 0)
                t.AlibiNbr = static_cast<qint32>(*number);
        }
    } else {
        t.Valid = false;
    }
    rx.clear();
    return true;
}

// ---- 17-byte lines ----

// The last complete line ending LF counts; a fragment before an LF (the
// stream was joined mid-line) is dropped, and whatever follows the line
// stays for the next one, so no line is lost however the bytes arrive.
bool TIT3000AutoProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype lf = rx.lastIndexOf('\n');
    if (lf < 0) {
        if (rx.size() > LineLength)
            rx.clear();
        return false;
    }
    const qsizetype start = lf + 1 - LineLength;
    if (start < 0 || rx.indexOf('\n', start) != lf) {
        rx.remove(0, lf + 1);
        return false;
    }
    const QByteArray line = rx.mid(start, LineLength);
    rx.remove(0, lf + 1);
    const QByteArrayView weight = IndParse::TrimControl(Mid(line, 2, 10));
    if (weight == "--------") {
        t.OutOfRange = true;
        return true;
    }
    t.OutOfRange = false;
    if (const auto value = IndParse::Weight(weight)) {
        t.Valid = true;
        t.Gross = t.Net = *value;
        t.Tare = 0;
        t.Stable = IndParse::TrimControl(Mid(line, 0, 2)) != "SD";
    } else {
        t.Valid = false;
    }
    return true;
}

// ---- Toledo continuous ----

// Frames are read in order from their STX; a candidate that does not end
// with CR at 16 was cut at a status byte that happens to be STX, and the
// search moves on past it, so a frame joined mid-way never reads as a weight.
bool TIT3000ToledoProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    bool consumed = false;
    for (;;) {
        const qsizetype start = rx.indexOf('\x02');
        if (start < 0) {
            rx.clear();
            return consumed;
        }
        rx.remove(0, start);
        if (rx.size() < FrameLength)
            return consumed;
        if (rx.at(16) != '\r') {
            rx.remove(0, 1);
            continue;
        }
        Read(t, rx.left(FrameLength));
        rx.remove(0, FrameLength);
        consumed = true;
    }
}

void TIT3000ToledoProtocol::Read(TTransmission& t, const QByteArray& frame) {
    // Status word A carries the decimal code, word B what the weight is.
    const auto a = static_cast<quint8>(frame.at(1));
    const auto b = TTransmission::ByteToBits(static_cast<quint8>(frame.at(2)));
    const bool netFrame = b[0];
    const bool negative = b[1];
    const bool outOfRange = b[2];
    const bool motion = b[3];
    if (outOfRange) {
        t.OutOfRange = true;
        return;
    }
    t.OutOfRange = false;
    auto weight = IndParse::Weight(negative ? "-" : "", Mid(frame, 4, 6));
    auto tare = IndParse::Weight(Mid(frame, 10, 6));
    if (!weight || !tare) {
        t.Valid = false;
        return;
    }
    const double factor = (a & 0x07) == 4 ? 10 : 1;
    t.Valid = true;
    t.Tare = *tare * factor;
    if (netFrame) {
        t.Net = *weight * factor;
        t.Gross = t.Net + t.Tare;
    } else {
        t.Gross = *weight * factor;
        t.Net = t.Gross - t.Tare;
    }
    t.Stable = !motion;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> IT3000DriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerial_IT3000", Request, O1, C1, Cmd, R1, T1, MakeProtocol<TIT3000Protocol>),
        TcpDriver("TTcpIP_IT3000", Request, O4, C1, Cmd, R3, T2, MakeProtocol<TIT3000Protocol>),
        SerialDriver("TSerial_IT3000_Auto", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TIT3000AutoProtocol>),
        SerialDriver("TSerial_IT3000_Toledo_Auto", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TIT3000ToledoProtocol>),
    };
    return rows;
}
