#include "indRadwag.h"

#include "uIndParse.h"

#include <algorithm>

using IndParse::At;
using IndParse::Mid;

namespace {

const QByteArray CrLf("\r\n");

bool IsOutOfRangeMark(char c) {
    return c == 'v' || c == '^';
}

// Sign at 6, digits 7-15 (from 1).
std::optional<double> C31Weight(const QByteArray& frame) {
    return IndParse::Weight(Mid(frame, 5, 1), Mid(frame, 6, 9));
}

bool IsC31Frame(const QByteArray& frame) {
    return frame.size() == TRadwagC31Protocol::FrameLength && frame.startsWith('S') && frame.endsWith(CrLf);
}

} // namespace

// ---- C31 ----

std::optional<QByteArray> TRadwagC31Protocol::NextCommand(TTransmission& t) {
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return QByteArray("Z\r\n");
    }
    if (t.TareRequest) {
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        return QByteArray("T\r\n");
    }
    t.LastCommand = TTransmission::CmdRead;
    return QByteArray("SI\r\n");
}

bool TRadwagC31Protocol::ParseFrame(TTransmission& t) {
    return Request ? ParseReply(t) : ParseStreamed(t);
}

bool TRadwagC31Protocol::ParseStreamed(TTransmission& t) {
    const QByteArray& rx = t.RxText;
    const qsizetype end = rx.lastIndexOf(CrLf);
    const qsizetype frameEnd = end < 0 ? -1 : end + CrLf.size();
    const QByteArray frame =
        frameEnd >= FrameLength ? rx.mid(frameEnd - FrameLength, FrameLength) : rx.left(FrameLength);
    if (!IsC31Frame(frame))
        return false;
    const char mark = At(frame, 3);
    if (IsOutOfRangeMark(mark)) {
        t.OutOfRange = true;
    } else {
        t.OutOfRange = false;
        t.Stable = mark == ' ';
        t.WeightKind = 1;
        if (const auto weight = C31Weight(frame)) {
            t.Gross = t.Net = *weight;
            t.Tare = 0;
            t.Valid = true;
        } else {
            t.Valid = false;
        }
    }
    t.RxText.clear();
    return true;
}

bool TRadwagC31Protocol::ParseReply(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (t.LastCommand == TTransmission::CmdZero || t.LastCommand == TTransmission::CmdTare) {
        // Any line of a few characters acknowledges; the reading stays.
        if (rx.size() <= 4 || !rx.endsWith(CrLf))
            return false;
        t.LastCommand = TTransmission::CmdRead;
        return true;
    }
    if (!IsC31Frame(rx))
        return false;
    const char mark = At(rx, 3);
    if (IsOutOfRangeMark(mark)) {
        t.OutOfRange = true;
        t.Valid = false;
        t.ClearWeights();
    } else if (const auto weight = C31Weight(rx)) {
        t.Gross = t.Net = *weight;
        t.Tare = 0;
        t.OutOfRange = false;
        t.Valid = true;
        t.Stable = mark == ' ';
    } else {
        t.Valid = false;
        rx.clear();
    }
    return true;
}

// ---- C315 ----

bool TRadwagC315Protocol::ParseFrame(TTransmission& t) {
    const QByteArray& rx = t.RxText;
    // A line end after a line's worth of text: a printout may be complete.
    if (TTransmission::LastPos(CrLf, rx) <= 14)
        return false;
    const QList<QByteArray> lines = rx.split('\n');
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const QByteArray& line) {
        return !IndParse::TrimControl(line).isEmpty();
    });
    if (last == lines.rend())
        return false;
    const QByteArray& line = *last;
    if (line.size() != LineLength || line.at(LineLength - 1) != '\r')
        return false;
    const QByteArrayView weight = IndParse::TrimControl(Mid(line, 0, 13));
    if (weight.isEmpty())
        return false;
    // Blanks between the sign and the digits do not count.
    if (const auto value = IndParse::Weight(weight.first(1), weight.sliced(1))) {
        t.OutOfRange = false;
        t.Stable = true;
        t.Valid = true;
        t.Gross = t.Net = *value;
        t.Tare = 0;
    } else {
        t.OutOfRange = true;
        t.Stable = false;
        t.Valid = false;
    }
    t.RxText.clear();
    return true;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> RadwagDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialRadwagPUEC31_Cont", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TRadwagC31Protocol>),
        SerialDriver("TSerialRadwagPUEC31_Req", Request, O1, C1, Cmd, R1, T1,
                     MakeProtocol<TRadwagC31Protocol>, TRadwagC31Protocol::OnRequest),
        // Over the serial line a print stays valid until the next one; over
        // TCP it is valid for its own notification only.
        SerialDriver("TSerialRadwagPUEC315_Print1", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TRadwagC315Protocol>),
        TcpDriver("TTcpIpRadwagPUEC315_Print1", Print, O4, C1, P3, R5, T3, MakeProtocol<TRadwagC315Protocol>),
    };
    return rows;
}
