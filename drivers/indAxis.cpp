#include "indAxis.h"

using IndParse::At;
using IndParse::Mid;

namespace {

const QByteArray CrLf("\r\n");

// Where the models put things (positions from 1).
struct TAxisReply {
    int Length;       // with CR LF
    int SteadyMarkAt; // "S" there: steady; 0: the model sends no such mark
    int SignAt;
    int DigitsFrom;
    int DigitsTo;
    qint64 StableAfterMs;
    const char* Read;
    const char* Tare; // nullptr: the model has no tare command
};

const TAxisReply Replies[] = {
    {17, 1, 2, 3, 11, 1000, "Sx3", "ST"},   // ME03
    {16, 0, 1, 2, 10, 2000, "SI", nullptr}, // BA15C
};

std::optional<double> WeightAt(const QByteArray& frame, int signAt, int digitsFrom, int digitsTo) {
    return IndParse::Weight(Mid(frame, signAt - 1, 1), Mid(frame, digitsFrom - 1, digitsTo - digitsFrom + 1));
}

} // namespace

// ---- continuous ----

bool TAxisContProtocol::ParseFrame(TTransmission& t) {
    const QByteArray& rx = t.RxText;
    const qsizetype end = rx.lastIndexOf(CrLf);
    const qsizetype frameEnd = end < 0 ? -1 : end + CrLf.size();
    const QByteArray frame =
        frameEnd >= FrameLength ? rx.mid(frameEnd - FrameLength, FrameLength) : rx.left(FrameLength);
    if (frame.size() != FrameLength || !frame.endsWith(CrLf))
        return false;
    if (frame.indexOf(CrLf) < FrameLength - CrLf.size()) {
        // The end of a shorter line inside the frame.
        t.OutOfRange = true;
    } else {
        t.OutOfRange = false;
        t.WeightKind = 1;
        if (const auto weight = WeightAt(frame, 1, 2, 10)) {
            t.Valid = true;
            t.Gross = t.Net = *weight;
            t.Tare = 0;
            // The new weight is stored before the test: a weight that has
            // just changed is never steady.
            const qint64 now = t.MillisecondsSinceCreate();
            Stability.Update(t.Net, t.Gross, now);
            t.Stable = Stability.StableFor(now, StableAfterMs);
        } else {
            t.Valid = false;
        }
    }
    t.RxText.clear();
    return true;
}

// ---- request ----

std::optional<QByteArray> TAxisReqProtocol::NextCommand(TTransmission& t) {
    const TAxisReply& r = Replies[Model];
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return QByteArray("SZ\r\n");
    }
    if (t.TareRequest && r.Tare) {
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        return QByteArray(r.Tare) + CrLf;
    }
    t.LastCommand = TTransmission::CmdRead;
    return QByteArray(r.Read) + CrLf;
}

bool TAxisReqProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (t.LastCommand == TTransmission::CmdZero || t.LastCommand == TTransmission::CmdTare) {
        // Whatever comes first acknowledges; the reading stays.
        rx.clear();
        t.LastCommand = TTransmission::CmdRead;
        return true;
    }
    const TAxisReply& r = Replies[Model];
    if (rx.size() != r.Length || !rx.endsWith(CrLf))
        return false;
    t.WeightKind = 1;
    if (const auto weight = WeightAt(rx, r.SignAt, r.DigitsFrom, r.DigitsTo)) {
        t.Net = *weight;
        t.Gross = t.Net + t.Tare;
        t.OutOfRange = false;
        t.Valid = true;
        const qint64 now = t.MillisecondsSinceCreate();
        Stability.Update(t.Net, t.Net, now);
        t.Stable = Stability.StableFor(now, r.StableAfterMs) &&
                   (r.SteadyMarkAt == 0 || At(rx, r.SteadyMarkAt - 1) == 'S');
    } else {
        t.Valid = false;
        t.OutOfRange = true;
        t.ClearWeights();
    }
    rx.clear();
    t.LastCommand = TTransmission::CmdRead;
    return true;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> AxisDriverRows() {
    using namespace DriverVariant;
    using Req = TAxisReqProtocol;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialAxis_Cont1", Continuous, O1, C1, P1, R1, T1, MakeProtocol<TAxisContProtocol>),
        SerialDriver("TSerialAxis_ME03_Req", Request, O1, C1, Cmd, R4, T1, MakeProtocol<Req>, Req::Me03),
        TcpDriver("TTcpIP_Axis_ME03_Req", Request, O4, C1, Cmd, R4, T2, MakeProtocol<Req>, Req::Me03),
        SerialDriver("TSerialAxis_BA15C_Req", Request, O1, C1, Cmd, R4, T1, MakeProtocol<Req>, Req::Ba15c),
        TcpDriver("TTcpIP_Axis_BA15C_Req", Request, O4, C1, Cmd, R4, T2, MakeProtocol<Req>, Req::Ba15c),
    };
    return rows;
}
