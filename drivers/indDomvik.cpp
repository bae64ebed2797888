/*
 * Polls the QLN1 for gross, net and tare one value at a time and combines the answers into one
 * reading; the second protocol only listens to 22-byte display frames. For the QLN1, NextCommand
 * stores the request in Asked, Parse routes the bytes by it, and each value read moves Step on to
 * the next. The values are kept between replies, and a reading is given only while all three are
 * known. Fields left unset in a result leave the transport's values as they are.
 */
#include "indDomvik.h"

#include <climits>

using IndParse::Mid;

// Positions below count from 0 within the receive buffer.

namespace {

constexpr char Stx = '\x02';
constexpr char Eot = '\x04';

} // namespace

// ---- QLN1 ----

void TDomvikQln1Protocol::Restart() {
    Gross.reset();
    Net.reset();
    Tare.reset();
    Stability.Reset();
}

// The first pending request wins, in the order zero, tare, alibi. Cleared flags are copied back to
// the transport by the adapter, so the others wait for later polls.
std::optional<TCommand> TDomvikQln1Protocol::NextCommand(TRequests& requests, const TCommandInput& input) {
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        return TCommand{"<FZ>", Asked};
    }
    if (requests.Tare) {
        // With a tare present the key clears it and the tare is read next;
        // otherwise a tare is taken and the net follows. Either way the
        // values are read afresh.
        requests.Tare = false;
        Asked = ECommand::Tare;
        // input.Tare is the transport's tare, so Restart() does not change the choice below. With
        // 2.5 the tare is cleared and read next, then the gross completes the reading; with 0 the
        // net is read next, then the tare.
        Step = input.Tare > 0 ? 2 : 1;
        Restart();
        return TCommand{input.Tare > 0 ? "<Ft>" : "<FT>", Asked};
    }
    if (requests.Alibi) {
        requests.Alibi = false;
        Asked = ECommand::Alibi;
        return TCommand{"<FP>", Asked};
    }
    Asked = ECommand::Read;
    // For address 1 the steps 0, 1 and 2 send "<GB1>", "<GN1>" and "<GT1>".
    const char* value = Step == 2 ? "<GT" : Step == 1 ? "<GN" : "<GB";
    return TCommand{value + QByteArray::number(input.Address) + '>', Asked};
}

TParseResult TDomvikQln1Protocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    // A record may hold ">" anywhere: it is looked for before any reply is
    // cut at its end mark.
    if (Asked == ECommand::Alibi)
        return ParseRecord(rx);
    if (Asked == ECommand::Zero || Asked == ECommand::Tare) {
        const bool echoed = Asked == ECommand::Zero ? rx == "<FZ>" : (rx == "<FT>" || rx == "<Ft>");
        // The echo must be the whole buffer. Up to 30 bytes are kept in case the rest is still
        // coming; beyond that they are dropped.
        if (!echoed)
            return TParseResult::Wait(rx.size() > 30 ? rx.size() : 0);
        Asked = ECommand::Read;
        return TParseResult::Frame(rx.size());
    }
    return ParseRead(rx, nowMs);
}

TParseResult TDomvikQln1Protocol::ParseRecord(QByteArrayView rx) {
    const qsizetype start = rx.indexOf(Stx);
    // Without an STX no byte can belong to a record, so all are dropped; with one, only the bytes
    // before it go while the record fills up.
    if (start < 0)
        return TParseResult::Wait(rx.size());
    const QByteArrayView record = rx.sliced(start);
    if (record.size() < RecordLength)
        return TParseResult::Wait(start);
    const auto gross = IndParse::Weight(Mid(record, 49, 8));
    const auto tare = IndParse::Weight(Mid(record, 58, 8));
    const auto net = IndParse::Weight(Mid(record, 67, 8));
    TFrameReading reading;
    // A record is the reading only when all three weights are in it.
    if (gross && tare && net) {
        // The initialiser takes gross, net, tare, whereas the record holds gross, tare, net.
        reading.Weights = TFrameWeights{*gross, *net, *tare};
        reading.OutOfRange = false;
        reading.Stable = true;
        reading.Valid = true;
    } else {
        reading.Valid = false;
    }
    // Ten digits can exceed a qint32, so the range is checked before the cast. A number that fails
    // leaves the field unset, and the 0 stored when the record was asked for stands.
    if (const auto number = IndParse::Integer(Mid(record, 2, 10));
        number && *number >= 0 && *number <= INT_MAX)
        reading.AlibiNbr = static_cast<qint32>(*number);
    Asked = ECommand::Read;
    return TParseResult::Frame(rx.size(), reading);
}

TParseResult TDomvikQln1Protocol::ParseRead(QByteArrayView rx, qint64 nowMs) {
    // A reply ends with the tag of the value read, at position 6 or later:
    // 12 bytes with a number in front, 7 with an out-of-range display.
    qsizetype tagAt = -1;
    // The earliest tag wins. Searching from 3 leaves room for the three characters of an
    // out-of-range display, so at least 7 bytes end at the tag.
    for (const char* tag : {"<GB>", "<GN>", "<GT>"}) {
        const qsizetype at = rx.indexOf(tag, 3);
        if (at >= 0 && (tagAt < 0 || at < tagAt))
            tagAt = at;
    }
    if (tagAt < 0)
        return TParseResult::Wait(rx.size() > 30 ? rx.size() : 0);
    const qsizetype end = tagAt + 4;
    // Eight characters and a tag make 12: with the tag at 8, end is 12 and the tag's letter sits
    // at 10. With the tag at 3, end is 7 and the short form applies.
    const qsizetype length = end >= 12 ? 12 : 7;
    const QByteArrayView reply = rx.sliced(end - length, length);
    TFrameReading reading;
    // A weight reply clears the number of an earlier alibi record.
    reading.AlibiNbr = 0;
    if (length == 7) {
        const QByteArrayView shown = Mid(reply, 0, 3);
        if (shown == "___" || shown == "---")
            reading.OutOfRange = true;
        // Step has not moved, here or after an unreadable number, so the next read asks for the
        // same value.
        return TParseResult::Frame(rx.size(), reading);
    }
    reading.OutOfRange = false;
    const auto value = IndParse::Weight(Mid(reply, 0, 8));
    if (!value) {
        reading.Valid = false;
        return TParseResult::Frame(rx.size(), reading);
    }
    // The value read replaces its own; the one not read follows from the
    // other two.
    switch (reply.at(10)) {
    case 'B':
        Gross = *value;
        if (Tare)
            Net = *Gross - *Tare;
        Step = 1;
        break;
    case 'N':
        Net = *value;
        if (Tare)
            Gross = *Tare + *Net;
        Step = 2;
        break;
    default:
        Tare = *value;
        if (Net)
            Gross = *Tare + *Net;
        else if (Gross)
            Net = *Gross - *Tare;
        Step = 0;
        break;
    }
    if (Gross && Net && Tare) {
        reading.Valid = true;
        reading.Weights = TFrameWeights{*Gross, *Net, *Tare};
        Stability.Update(*Net, *Gross, nowMs);
        reading.Stable = Stability.StableFor(nowMs, StableAfterMs);
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- display ----

std::optional<qsizetype> TDomvikDisplayProtocol::FindFrame(QByteArrayView rx) const {
    // By default each STX moves the start, so a broken-off frame before a whole one is skipped;
    // with FromFirstStart the first STX holds. The first EOT after a start decides, and the span
    // must be exactly 22 bytes. An EOT before any STX is passed over.
    qsizetype start = -1;
    for (qsizetype i = 0; i < rx.size(); ++i) {
        if (rx[i] == Stx && (start < 0 || !FromFirstStart))
            start = i;
        else if (rx[i] == Eot && start >= 0)
            return i - start + 1 == FrameLength ? std::optional<qsizetype>(start) : std::nullopt;
    }
    return std::nullopt;
}

TParseResult TDomvikDisplayProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    const std::optional<qsizetype> start = FindFrame(rx);
    if (!start)
        return TParseResult::Wait();
    const QByteArrayView frame = rx.sliced(*start, FrameLength);
    // CR and LF stand just before the EOT at 21. On a mismatch nothing is consumed.
    if (frame[19] != '\r' || frame[20] != '\n')
        return TParseResult::Wait();
    TFrameReading reading;
    const QByteArrayView shown = IndParse::TrimControl(Mid(frame, 1, 7));
    if (shown == "______" || shown == "@@@@@@") {
        reading.OutOfRange = true;
        return TParseResult::Frame(rx.size(), reading);
    }
    reading.OutOfRange = false;
    const auto value = IndParse::Weight(shown);
    reading.Valid = value.has_value();
    if (value) {
        // Any other character leaves Kind unset, so the last known kind stays.
        if (frame[17] == '1')
            reading.Kind = 1;
        else if (frame[17] == '0')
            reading.Kind = 2;
        reading.Weights = TFrameWeights{*value, *value, 0};
        // The tracker is fed whatever the marker says, but a stable reading needs both a calm
        // marker and a value steady for StableAfterMs.
        Stability.Update(*value, *value, nowMs);
        const char marker = frame[12];
        const bool calm = marker == '&' || marker == '\'' || marker == '%';
        reading.Stable = calm && Stability.StableFor(nowMs, StableAfterMs);
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- the family's driver classes ----

std::span<const TDriverRow> DomvikDriverRows() {
    using namespace DriverVariant;
    // Only the TCP display row passes FirstStart. The rows are static because the returned span
    // refers to them.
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
