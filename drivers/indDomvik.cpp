#include "indDomvik.h"

#include <climits>

using IndParse::Mid;

// Positions below count from 0 within the receive buffer.

namespace {

constexpr char Stx = '\x02';
constexpr char Eot = '\x04';

} // namespace

// ---- QLN1 ----

std::optional<QByteArray> TDomvikQln1Protocol::NextCommand(TTransmission& t) {
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return QByteArray("<FZ>");
    }
    if (t.TareRequest) {
        // With a tare present the key clears it and the tare is read next;
        // otherwise a tare is taken and the net follows.
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        Step = t.Tare > 0 ? 2 : 1;
        return QByteArray(t.Tare > 0 ? "<Ft>" : "<FT>");
    }
    if (t.AlibiRequest) {
        t.AlibiRequest = false;
        t.AlibiNbr = 0;
        t.LastCommand = TTransmission::CmdAlibi;
        return QByteArray("<FP>");
    }
    t.LastCommand = TTransmission::CmdRead;
    const char* value = Step == 2 ? "<GT" : Step == 1 ? "<GN" : "<GB";
    return value + QByteArray::number(t.Address) + '>';
}

bool TDomvikQln1Protocol::ParseFrame(TTransmission& t) {
    // A record may hold ">" anywhere: it is looked for before any reply is
    // cut at its end mark.
    if (t.LastCommand == TTransmission::CmdAlibi)
        return ParseRecord(t);
    QByteArray& rx = t.RxText;
    if (t.LastCommand == TTransmission::CmdZero || t.LastCommand == TTransmission::CmdTare) {
        const bool echoed =
            t.LastCommand == TTransmission::CmdZero ? rx == "<FZ>" : (rx == "<FT>" || rx == "<Ft>");
        if (!echoed) {
            if (rx.size() > 30)
                rx.clear();
            return false;
        }
        rx.clear();
        t.LastCommand = TTransmission::CmdRead;
        return true;
    }
    return ParseRead(t);
}

bool TDomvikQln1Protocol::ParseRecord(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype start = rx.indexOf(Stx);
    if (start < 0) {
        rx.clear();
        return false;
    }
    rx.remove(0, start);
    if (rx.size() < RecordLength)
        return false;
    const auto gross = IndParse::Weight(Mid(rx, 49, 8));
    const auto tare = IndParse::Weight(Mid(rx, 58, 8));
    const auto net = IndParse::Weight(Mid(rx, 67, 8));
    // A record is the reading only when all three weights are in it.
    if (gross && tare && net) {
        t.Gross = *gross;
        t.Tare = *tare;
        t.Net = *net;
        t.OutOfRange = false;
        t.Stable = true;
        t.Valid = true;
    } else {
        t.Valid = false;
    }
    if (const auto number = IndParse::Integer(Mid(rx, 2, 10)); number && *number >= 0 && *number <= INT_MAX)
        t.AlibiNbr = static_cast<qint32>(*number);
    t.LastCommand = TTransmission::CmdRead;
    rx.clear();
    return true;
}

bool TDomvikQln1Protocol::ParseRead(TTransmission& t) {
    QByteArray& rx = t.RxText;
    // A reply ends with the tag of the value read, at position 6 or later:
    // 12 bytes with a number in front, 7 with an out-of-range display.
    qsizetype tagAt = -1;
    for (const char* tag : {"<GB>", "<GN>", "<GT>"}) {
        const qsizetype at = rx.indexOf(tag, 3);
        if (at >= 0 && (tagAt < 0 || at < tagAt))
            tagAt = at;
    }
    if (tagAt < 0) {
        if (rx.size() > 30)
            rx.clear();
        return false;
    }
    const qsizetype end = tagAt + 4;
    const qsizetype length = end >= 12 ? 12 : 7;
    rx = rx.mid(end - length, length);
    t.LastCommand = TTransmission::CmdRead;
    t.AlibiNbr = 0;
    if (length == 7) {
        const QByteArrayView shown = Mid(rx, 0, 3);
        if (shown == "___" || shown == "---")
            t.OutOfRange = true;
        rx.clear();
        return true;
    }
    t.OutOfRange = false;
    if (const auto value = IndParse::Weight(Mid(rx, 0, 8))) {
        t.Valid = true;
        switch (rx.at(10)) {
        case 'B':
            t.Gross = *value;
            t.Net = t.Gross - t.Tare;
            Step = 1;
            break;
        case 'N':
            t.Net = *value;
            t.Gross = t.Tare + t.Net;
            Step = 2;
            break;
        default:
            t.Tare = *value;
            t.Gross = t.Tare + t.Net;
            Step = 0;
            break;
        }
        const qint64 now = t.MillisecondsSinceCreate();
        Stability.Update(t.Net, t.Gross, now);
        t.Stable = Stability.StableFor(now, StableAfterMs);
    } else {
        t.Valid = false;
    }
    rx.clear();
    return true;
}

// ---- display ----

void TDomvikDisplayProtocol::CutFrame(QByteArray& rx) const {
    qsizetype start = -1;
    for (qsizetype i = 0; i < rx.size(); ++i) {
        if (rx[i] == Stx && (start < 0 || !FromFirstStart)) {
            start = i;
        } else if (rx[i] == Eot && start >= 0) {
            if (i - start + 1 == FrameLength)
                rx = rx.mid(start, FrameLength);
            return;
        }
    }
}

bool TDomvikDisplayProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    CutFrame(rx);
    if (rx.size() != FrameLength || rx[0] != Stx || rx[21] != Eot || rx[19] != '\r' || rx[20] != '\n')
        return false;
    const QByteArrayView shown = IndParse::TrimControl(Mid(rx, 1, 7));
    if (shown == "______" || shown == "@@@@@@") {
        t.OutOfRange = true;
    } else {
        t.OutOfRange = false;
        if (const auto value = IndParse::Weight(shown)) {
            t.Valid = true;
            if (rx[17] == '1')
                t.WeightKind = 1;
            else if (rx[17] == '0')
                t.WeightKind = 2;
            t.Gross = t.Net = *value;
            t.Tare = 0;
            const qint64 now = t.MillisecondsSinceCreate();
            Stability.Update(t.Net, t.Gross, now);
            const char marker = rx[12];
            const bool calm = marker == '&' || marker == '\'' || marker == '%';
            t.Stable = calm && Stability.StableFor(now, StableAfterMs);
        } else {
            t.Valid = false;
        }
    }
    rx.clear();
    return true;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> DomvikDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialDomvik_QLN1", Request, O1, C1, Cmd, R1, T1, MakeProtocol<TDomvikQln1Protocol>),
        TcpDriver("TTcpIpDomvik_QLN1", Request, O4, C1, Cmd, R3, T2, MakeProtocol<TDomvikQln1Protocol>),
        SerialDriver("TSerialDomvik_Display", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TDomvikDisplayProtocol>),
        TcpDriver("TTcpIpDomvik_Display", Continuous, O4, C1, P1, R3, T2,
                  MakeProtocol<TDomvikDisplayProtocol>, TDomvikDisplayProtocol::FirstStart),
    };
    return rows;
}
