#include "indSatisTScale.h"

#include <algorithm>

using IndParse::At;
using IndParse::Mid;

// Positions in comments count from 1, as the indicators' manuals write
// them; Mid() and At() take 0-based offsets.

// ---- the status line ----

TStatusLine TStatusLine::Read(QByteArrayView line, TLayout layout) {
    TStatusLine read;
    read.Status = Mid(line, 0, 2).toByteArray();
    read.NetKind = Mid(line, 3, 2) == "NT";
    const QByteArrayView weight = Mid(line, layout.WeightAt, 7);
    if (layout.MinusOnly)
        read.Weight = IndParse::Weight(At(line, layout.SignAt) == '-' ? "-" : "", weight);
    else
        read.Weight = IndParse::Weight(Mid(line, layout.SignAt, 1), weight);
    return read;
}

void TStatusLine::Store(TFrameReading& reading) const {
    reading.Kind = NetKind ? 1 : 2;
    reading.Weights = TFrameWeights{*Weight, *Weight, 0};
}

namespace {

// The line a stream buffer holds: the first line when it ends exactly at
// the line length, else the line after the first LF (a stray LF brings the
// next line to the front; without one the buffer's start). Nothing while
// that line is not whole; what goes before it is junk.
struct TStreamLine {
    std::optional<QByteArrayView> Line;
    qsizetype Junk = 0;
};

TStreamLine CutStreamLine(QByteArrayView rx, int length) {
    const qsizetype afterLf = rx.indexOf('\n') + 1; // 0 when none
    const qsizetype from = afterLf == length ? 0 : afterLf;
    if (rx.size() - from < length)
        return {std::nullopt, rx.size() > length ? rx.size() : 0};
    const QByteArrayView line = rx.sliced(from, length);
    if (!line.endsWith('\n'))
        return {std::nullopt, from};
    return {line, 0};
}

// Stable once the weights have not changed for longer than the threshold.
bool StableNow(const TFrameReading& reading, TStabilityTracker& stability, qint64 nowMs, qint64 thresholdMs) {
    stability.Update(reading.Weights->Net, reading.Weights->Gross, nowMs);
    return stability.StableFor(nowMs, thresholdMs);
}

} // namespace

// ---- BWS-M on request ----

std::optional<TCommand> TTScaleBwsmProtocol::NextCommand(TRequests& requests, const TCommandInput&) {
    QByteArray command;
    if (requests.Zero) {
        requests.Zero = false;
        command = "Z";
    } else if (requests.Tare) {
        requests.Tare = false;
        command = "T";
    }
    // The read always follows, and its reply is the one parsed.
    return TCommand{command + "R", ECommand::Read};
}

// Reply (from 1): status 1-2, kind 4-5, sign 6, weight 7-13, ending LF, at
// least 17 characters.
TParseResult TTScaleBwsmProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    if (rx.size() < 17 || !rx.endsWith('\n'))
        return TParseResult::Wait();
    // Line noise must not pass for a reply: the status and the kind are
    // capital letters, the rest printable text before the line end.
    const auto capitals = [](QByteArrayView field) {
        return field.size() == 2 &&
               std::all_of(field.begin(), field.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    const QByteArrayView text = rx.chopped(rx.endsWith("\r\n") ? 2 : 1);
    if (!capitals(Mid(rx, 0, 2)) || !capitals(Mid(rx, 3, 2)) ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        return TParseResult::Wait(rx.size());
    const TStatusLine line = TStatusLine::Read(rx, {5, 6});
    TFrameReading reading;
    reading.Valid = line.Weight.has_value();
    if (line.Weight) {
        reading.OutOfRange = false;
        line.Store(reading);
        reading.Stable = StableNow(reading, Stability, nowMs, StableAfterMs) && line.Status == "ST";
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- streamed status line ----

TParseResult TStatusLineStreamProtocol::Parse(TReceived received, qint64 nowMs) {
    const TStreamLine cut = CutStreamLine(received.Bytes, LineLength);
    if (!cut.Line)
        return TParseResult::Wait(cut.Junk);
    const TStatusLine line = TStatusLine::Read(*cut.Line, {});
    TFrameReading reading;
    if (Overload)
        reading.OutOfRange = line.Status == "OL";
    reading.Valid = line.Weight.has_value();
    if (line.Weight) {
        if (!Overload)
            reading.OutOfRange = false;
        line.Store(reading);
        reading.Stable = StableNow(reading, Stability, nowMs, StableAfterMs) && line.Status == "ST";
    }
    return TParseResult::Frame(received.Bytes.size(), reading);
}

// ---- Satis weight line ----

TParseResult TSatisWeightLineProtocol::Parse(TReceived received, qint64 nowMs) {
    const TStreamLine cut = CutStreamLine(received.Bytes, LineLength);
    if (!cut.Line)
        return TParseResult::Wait(cut.Junk);
    TFrameReading reading;
    if (const auto weight = IndParse::Weight(Mid(*cut.Line, 0, 8))) {
        BadLines = 0;
        reading.Valid = true;
        reading.Weights = TFrameWeights{*weight, *weight, 0};
        reading.Stable = StableNow(reading, Stability, nowMs, StableAfterMs);
    } else {
        reading.Valid = false;
        ++BadLines;
    }
    reading.OutOfRange = BadLines > 3;
    return TParseResult::Frame(received.Bytes.size(), reading);
}

// ---- Satis print frame ----

// Frame (from 1): status 1-2, sign 7, weight 8-14, CR LF at 17-18; the last
// complete one in the buffer counts.
TParseResult TSatisPrintProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    const qsizetype cr = rx.lastIndexOf(QByteArrayView("\r\n"));
    const QByteArrayView frame = Mid(rx, cr >= FrameLength - 2 ? cr - (FrameLength - 2) : 0, FrameLength);
    if (frame.size() != FrameLength || !frame.endsWith("\r\n"))
        return TParseResult::Wait();
    const TStatusLine line = TStatusLine::Read(frame, {});
    const QByteArray& status = line.Status;
    TFrameReading reading;
    if (status == "OL" || status == "UL") {
        reading.OutOfRange = true;
    } else if (status == "ST" || status == "US" || status == "ZR") {
        reading.OutOfRange = false;
        reading.Stable = status == "ST";
        reading.Valid = line.Weight.has_value();
        if (line.Weight)
            reading.Weights = TFrameWeights{*line.Weight, *line.Weight, 0};
    } else {
        return TParseResult::Wait();
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- the family's driver classes ----

std::span<const TDriverRow> SatisTScaleDriverRows() {
    using namespace DriverVariant;
    using Stream = TStatusLineStreamProtocol;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerial_TScale_BWS_M", Request, O1, C1, Cmd, R1, T1, MakeProtocol<TTScaleBwsmProtocol>),
        SerialDriver("TSerial_TScale_BWS_M_Auto", Continuous, O1, C1, P1, R1, T1, MakeProtocol<Stream>),
        SerialDriver("TSerial_Satis_STB_7_F1", Continuous, O1, C1, P1, R1, T1, MakeProtocol<Stream>,
                     Stream::ReadsOverload),
        SerialDriver("TSerial_Satis_STB_7_F2", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TSatisWeightLineProtocol>),
        SerialDriver("TSerial_Satis_STB_7_Print1", Print, O2, C1, P2, R5, T3,
                     MakeProtocol<TSatisPrintProtocol>),
    };
    return rows;
}
