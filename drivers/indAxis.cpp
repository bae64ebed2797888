/*
 * Turns the bytes of Axis indicators into weight readings, for a streamed and a polled protocol.
 * The polled one is a dialogue: NextCommand records in Asked what it sent, and Parse uses that to
 * tell an acknowledgement from a weight, so each Parse must see the reply to the latest command.
 * Both feed their weights to a stability tracker, which decides from the elapsed time whether a
 * reading is steady. The row table at the end ties driver class names to a protocol and a model.
 */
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
    // Commands are stored without CR LF; NextCommand appends it.
    const char* Read;
    const char* Tare; // nullptr: the model has no tare command
};

// Indexed by EModel, so the order here must follow that enum.
const TAxisReply Replies[] = {
    {17, 1, 2, 3, 11, 1000, "Sx3", "ST"},   // ME03
    {16, 0, 1, 2, 10, 2000, "SI", nullptr}, // BA15C
};

std::optional<double> WeightAt(QByteArrayView frame, int signAt, int digitsFrom, int digitsTo) {
    // Turns positions from 1 into offsets from 0, both ends included: digits 3 to 11 become offset
    // 2, length 9.
    return IndParse::Weight(Mid(frame, signAt - 1, 1), Mid(frame, digitsFrom - 1, digitsTo - digitsFrom + 1));
}

} // namespace

// ---- continuous ----

TParseResult TAxisContProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    // Searching from the end picks the newest full frame: with the last CR LF at offset 30,
    // frameEnd is 32 and the frame is bytes 16 to 31. With fewer than 16 bytes up to that point,
    // the fallback slice cannot end in CR LF, so the parser waits.
    const qsizetype end = rx.lastIndexOf(QByteArrayView(CrLf));
    const qsizetype frameEnd = end < 0 ? -1 : end + CrLf.size();
    const QByteArrayView frame = frameEnd >= FrameLength ? rx.sliced(frameEnd - FrameLength, FrameLength)
                                                         : rx.first(qMin<qsizetype>(rx.size(), FrameLength));
    if (frame.size() != FrameLength || !frame.endsWith(QByteArrayView(CrLf)))
        return TParseResult::Wait();
    TFrameReading reading;
    if (frame.indexOf(QByteArrayView(CrLf)) < FrameLength - CrLf.size()) {
        // The end of a shorter line inside the frame.
        reading.OutOfRange = true;
    } else {
        reading.OutOfRange = false;
        reading.Kind = 1;
        if (const auto weight = WeightAt(frame, 1, 2, 10)) {
            reading.Valid = true;
            reading.Weights = TFrameWeights{*weight, *weight, 0};
            // The new weight is stored before the test: a weight that has
            // just changed is never steady.
            Stability.Update(*weight, *weight, nowMs);
            reading.Stable = Stability.StableFor(nowMs, StableAfterMs);
        } else {
            reading.Valid = false;
        }
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- request ----

std::optional<TCommand> TAxisReqProtocol::NextCommand(TRequests& requests, const TCommandInput&) {
    const TAxisReply& r = Replies[Model];
    // One command goes out per call, zero first; a tare asked for at the same time stays pending
    // for the next call.
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        return TCommand{"SZ\r\n", Asked};
    }
    if (requests.Tare && r.Tare) {
        requests.Tare = false;
        Asked = ECommand::Tare;
        return TCommand{QByteArray(r.Tare) + CrLf, Asked};
    }
    Asked = ECommand::Read;
    return TCommand{QByteArray(r.Read) + CrLf, Asked};
}

TParseResult TAxisReqProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    if (Asked == ECommand::Zero || Asked == ECommand::Tare) {
        // Whatever comes first acknowledges; the reading stays.
        Asked = ECommand::Read;
        return TParseResult::Frame(rx.size());
    }
    const TAxisReply& r = Replies[Model];
    // The length must match exactly, so a longer buffer waits just as a partial one does.
    if (rx.size() != r.Length || !rx.endsWith(QByteArrayView(CrLf)))
        return TParseResult::Wait();
    TFrameReading reading;
    reading.Kind = 1;
    if (const auto weight = WeightAt(rx, r.SignAt, r.DigitsFrom, r.DigitsTo)) {
        // The indicator reports no tare: the gross is the net.
        reading.Weights = TFrameWeights{*weight, *weight, 0};
        reading.OutOfRange = false;
        reading.Valid = true;
        Stability.Update(*weight, *weight, nowMs);
        // ME03 needs both 1000 ms of standing weight and its "S"; for BA15C 2000 ms alone decide.
        reading.Stable = Stability.StableFor(nowMs, r.StableAfterMs) &&
                         (r.SteadyMarkAt == 0 || At(rx, r.SteadyMarkAt - 1) == 'S');
    } else {
        // Unlike in the continuous parser, an unreadable number here also counts as out of range.
        // The tracker is not updated.
        reading.Valid = false;
        reading.OutOfRange = true;
        reading.Weights = TFrameWeights{};
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- the family's driver classes ----

std::span<const TDriverRow> AxisDriverRows() {
    using namespace DriverVariant;
    using Req = TAxisReqProtocol;
    // Static because the returned span only points at the rows. The model in a request row reaches
    // the protocol's constructor as its switches.
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialAxis_Cont1", Continuous, O1, C1, P1, R1, T1, MakeProtocol<TAxisContProtocol>),
        SerialDriver("TSerialAxis_ME03_Req", Request, O1, C1, Cmd, R4, T1, MakeProtocol<Req>, Req::Me03),
        TcpDriver("TTcpIP_Axis_ME03_Req", Request, O4, C1, Cmd, R4, T2, MakeProtocol<Req>, Req::Me03),
        SerialDriver("TSerialAxis_BA15C_Req", Request, O1, C1, Cmd, R4, T1, MakeProtocol<Req>, Req::Ba15c),
        TcpDriver("TTcpIP_Axis_BA15C_Req", Request, O4, C1, Cmd, R4, T2, MakeProtocol<Req>, Req::Ba15c),
    };
    return rows;
}
