/*
 * Turns the bytes of two Radwag indicators into readings. The C31 protocol either picks the newest
 * frame out of a stream or, built with OnRequest, polls and takes the whole buffer as the answer.
 * In that mode NextCommand notes in Asked what went out, and ParseReply relies on it to tell an
 * acknowledgement from a weight. The C315 protocol sends nothing, keeps no state and searches a
 * printout backwards for its last line with text.
 */
#include "indRadwag.h"

#include "uIndParse.h"

#include <algorithm>

using IndParse::At;
using IndParse::Mid;

namespace {

const QByteArrayView CrLf("\r\n");

bool IsOutOfRangeMark(char c) {
    return c == 'v' || c == '^';
}

// Sign at 6, digits 7-15 (from 1).
std::optional<double> C31Weight(QByteArrayView frame) {
    return IndParse::Weight(Mid(frame, 5, 1), Mid(frame, 6, 9));
}

// The fixed length covers the CR LF too, so the offsets read later, up to 14, lie inside the
// frame.
bool IsC31Frame(QByteArrayView frame) {
    return frame.size() == TRadwagC31Protocol::FrameLength && frame.startsWith('S') && frame.endsWith(CrLf);
}

} // namespace

// ---- C31 ----

std::optional<TCommand> TRadwagC31Protocol::NextCommand(TRequests& requests, const TCommandInput&) {
    // One request is served per call and its flag cleared: with both set, the zero goes out now
    // and the tare at the next call.
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        return TCommand{"Z\r\n", Asked};
    }
    if (requests.Tare) {
        requests.Tare = false;
        Asked = ECommand::Tare;
        return TCommand{"T\r\n", Asked};
    }
    Asked = ECommand::Read;
    return TCommand{"SI\r\n", Asked};
}

TParseResult TRadwagC31Protocol::Parse(TReceived received, qint64) {
    return Request ? ParseReply(received.Bytes) : ParseStreamed(received.Bytes);
}

TParseResult TRadwagC31Protocol::ParseStreamed(QByteArrayView rx) {
    const qsizetype end = rx.lastIndexOf(CrLf);
    const qsizetype frameEnd = end < 0 ? -1 : end + CrLf.size();
    // Example: with the last CR LF at 40 in a 50-byte buffer, frameEnd is 42 and the frame is
    // bytes 21 to 41. The other slice only keeps the range legal and then fails the check, as a CR
    // LF closing 21 bytes would have made frameEnd 21.
    const QByteArrayView frame = frameEnd >= FrameLength
                                     ? rx.sliced(frameEnd - FrameLength, FrameLength)
                                     : rx.first(std::min<qsizetype>(rx.size(), FrameLength));
    if (!IsC31Frame(frame))
        return TParseResult::Wait();
    TFrameReading reading;
    const char mark = At(frame, 3);
    if (IsOutOfRangeMark(mark)) {
        reading.OutOfRange = true;
    } else {
        reading.OutOfRange = false;
        reading.Stable = mark == ' ';
        reading.Kind = 1;
        const auto weight = C31Weight(frame);
        reading.Valid = weight.has_value();
        if (weight)
            reading.Weights = TFrameWeights{*weight, *weight, 0};
    }
    // A partly received frame behind the newest one is consumed with it.
    return TParseResult::Frame(rx.size(), reading);
}

// The whole buffer is the reply.
TParseResult TRadwagC31Protocol::ParseReply(QByteArrayView rx) {
    if (Asked != ECommand::Read) {
        // Any line of a few characters acknowledges; the reading stays.
        if (rx.size() <= 4 || !rx.endsWith(CrLf))
            return TParseResult::Wait();
        // Without this step back, the next weight frame would be taken for another
        // acknowledgement.
        Asked = ECommand::Read;
        return TParseResult::Frame(rx.size());
    }
    if (!IsC31Frame(rx))
        return TParseResult::Wait();
    TFrameReading reading;
    const char mark = At(rx, 3);
    if (IsOutOfRangeMark(mark)) {
        reading.OutOfRange = true;
        reading.Valid = false;
        reading.Weights = TFrameWeights{};
    } else if (const auto weight = C31Weight(rx)) {
        reading.Weights = TFrameWeights{*weight, *weight, 0};
        reading.OutOfRange = false;
        reading.Valid = true;
        reading.Stable = mark == ' ';
    } else {
        reading.Valid = false;
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- C315 ----

TParseResult TRadwagC315Protocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    // A line end after a line's worth of text: a printout may be complete.
    if (rx.lastIndexOf(CrLf) < 14)
        return TParseResult::Wait();
    // The last line that is not blank.
    QByteArrayView line;
    for (qsizetype stop = rx.size(); stop >= 0 && line.isEmpty();) {
        // With stop at 0 the start would be -1, which Qt reads as the last byte, so the search
        // would begin at the end again.
        const qsizetype lf = stop > 0 ? rx.lastIndexOf('\n', stop - 1) : -1;
        const QByteArrayView piece = rx.sliced(lf + 1, stop - lf - 1);
        if (!IndParse::TrimControl(piece).isEmpty())
            line = piece;
        if (lf < 0)
            break;
        // The LF itself is left out, so the next piece ends with its CR. For a 17-character line,
        // LF, CR, LF, stop goes 20, 19, 17 and the third piece is the line.
        stop = lf;
    }
    if (line.size() != LineLength || line.at(LineLength - 1) != '\r')
        return TParseResult::Wait();
    // Checked for being empty below, because first(1) and sliced(1) need at least one character.
    const QByteArrayView weight = IndParse::TrimControl(Mid(line, 0, 13));
    if (weight.isEmpty())
        return TParseResult::Wait();
    TFrameReading reading;
    // Blanks between the sign and the digits do not count.
    if (const auto value = IndParse::Weight(weight.first(1), weight.sliced(1))) {
        reading.OutOfRange = false;
        reading.Stable = true;
        reading.Valid = true;
        reading.Weights = TFrameWeights{*value, *value, 0};
    } else {
        // Text that is no number, such as a mark in place of the digits, counts as out of range.
        reading.OutOfRange = true;
        reading.Stable = false;
        reading.Valid = false;
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- the family's driver classes ----

std::span<const TDriverRow> RadwagDriverRows() {
    using namespace DriverVariant;
    // Static, because the returned span and the driver registry's row pointers refer to these
    // elements after the call.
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
