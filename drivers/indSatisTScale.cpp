#include "indSatisTScale.h"

#include <algorithm>

using IndParse::At;
using IndParse::Mid;

// Positions in comments count from 1, as the indicators' manuals write
// them; Mid() and At() take 0-based offsets.

// ---- the status line ----

TStatusLine TStatusLine::Read(const QByteArray& line, TLayout layout) {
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

void TStatusLine::Store(TTransmission& t) const {
    t.WeightKind = NetKind ? 1 : 2;
    t.Gross = t.Net = *Weight;
    t.Tare = 0;
}

namespace {

// The line a stream buffer holds: the first line when it ends exactly at
// the line length, else the line after the first LF (a stray LF brings the
// next line to the front; without one the buffer's start). True when the
// buffer is then exactly one line.
bool CutStreamLine(QByteArray& rx, int length) {
    const qsizetype afterLf = rx.indexOf('\n') + 1; // 0 when none
    const QByteArray candidate = afterLf == length ? rx.left(length) : rx.mid(afterLf, length);
    if (candidate.size() == length)
        rx = candidate;
    return rx.size() == length && rx.endsWith('\n');
}

// Stable once the weights have not changed for longer than the threshold,
// and, where the indicator says so, when it reports "ST".
bool StableNow(TTransmission& t, TStabilityTracker& stability, qint64 thresholdMs) {
    const qint64 now = t.MillisecondsSinceCreate();
    stability.Update(t.Net, t.Gross, now);
    return stability.StableFor(now, thresholdMs);
}

} // namespace

// ---- BWS-M on request ----

std::optional<QByteArray> TTScaleBwsmProtocol::NextCommand(TTransmission& t) {
    QByteArray command;
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        command = "Z";
    } else if (t.TareRequest) {
        t.TareRequest = false;
        command = "T";
    }
    // The read always follows, and its reply is the one parsed.
    t.LastCommand = TTransmission::CmdRead;
    return command + "R";
}

// Reply (from 1): status 1-2, kind 4-5, sign 6, weight 7-13, ending LF, at
// least 17 characters.
bool TTScaleBwsmProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (rx.size() < 17 || !rx.endsWith('\n'))
        return false;
    // Line noise must not pass for a reply: the status and the kind are
    // capital letters, the rest printable text before the line end.
    const auto capitals = [](QByteArrayView field) {
        return field.size() == 2 &&
               std::all_of(field.begin(), field.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    const QByteArrayView text = QByteArrayView(rx).chopped(rx.endsWith("\r\n") ? 2 : 1);
    if (!capitals(Mid(rx, 0, 2)) || !capitals(Mid(rx, 3, 2)) ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
        rx.clear();
        return false;
    }
    const TStatusLine line = TStatusLine::Read(rx, {5, 6});
    if (line.Weight) {
        t.Valid = true;
        t.OutOfRange = false;
        line.Store(t);
        t.Stable = StableNow(t, Stability, StableAfterMs) && line.Status == "ST";
    } else {
        t.Valid = false;
    }
    rx.clear();
    return true;
}

// ---- streamed status line ----

bool TStatusLineStreamProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (!CutStreamLine(rx, LineLength)) {
        if (rx.size() > LineLength)
            rx.clear();
        return false;
    }
    const TStatusLine line = TStatusLine::Read(rx, {});
    if (Overload)
        t.OutOfRange = line.Status == "OL";
    if (line.Weight) {
        t.Valid = true;
        if (!Overload)
            t.OutOfRange = false;
        line.Store(t);
        t.Stable = StableNow(t, Stability, StableAfterMs) && line.Status == "ST";
    } else {
        t.Valid = false;
    }
    rx.clear();
    return true;
}

// ---- Satis weight line ----

bool TSatisWeightLineProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (!CutStreamLine(rx, LineLength)) {
        if (rx.size() > LineLength)
            rx.clear();
        return false;
    }
    if (const auto weight = IndParse::Weight(Mid(rx, 0, 8))) {
        BadLines = 0;
        t.Valid = true;
        t.Gross = t.Net = *weight;
        t.Tare = 0;
        t.Stable = StableNow(t, Stability, StableAfterMs);
    } else {
        t.Valid = false;
        ++BadLines;
    }
    t.OutOfRange = BadLines > 3;
    rx.clear();
    return true;
}

// ---- Satis print frame ----

// Frame (from 1): status 1-2, sign 7, weight 8-14, CR LF at 17-18; the last
// complete one in the buffer counts.
bool TSatisPrintProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const int crlf = TTransmission::LastPos("\r\n", rx);
    const QByteArray frame = rx.mid(crlf > FrameLength - 1 ? crlf - (FrameLength - 1) : 0, FrameLength);
    if (frame.size() != FrameLength || !frame.endsWith("\r\n"))
        return false;
    const TStatusLine line = TStatusLine::Read(frame, {});
    const QByteArray& status = line.Status;
    if (status == "OL" || status == "UL") {
        t.OutOfRange = true;
    } else if (status == "ST" || status == "US" || status == "ZR") {
        t.OutOfRange = false;
        t.Stable = status == "ST";
        if (line.Weight) {
            t.Valid = true;
            t.Gross = t.Net = *line.Weight;
            t.Tare = 0;
        } else {
            t.Valid = false;
        }
    } else {
        return false;
    }
    rx.clear();
    return true;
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
