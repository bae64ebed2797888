#include "indFixedFrame.h"

#include <algorithm>

using IndParse::At;
using IndParse::Mid;

namespace {

using F = TFixedFrameFormat;

// Positions count from 1, as the indicators' manuals write them.
QByteArrayView Field(QByteArrayView frame, int from, int to) {
    return from > 0 ? Mid(frame, from - 1, to - from + 1) : QByteArrayView();
}

char CharAt(QByteArrayView frame, int position) {
    return position > 0 ? At(frame, position - 1) : '\0';
}

constexpr QByteArrayView CrLf("\r\n");
constexpr QByteArrayView Lf("\n");

// One row per model; the rows' switches index it. A row names only what its
// model has; the rest keeps the defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const TFixedFrameFormat Formats[TFixedFrameProtocol::ModelCount] = {
    // Yaohua XK3190: "W" or blank, "G" for gross, sign 3, digits 4-9, OL/UL at 10.
    {.Locate = F::ELocate::LastLineEnd,
     .Length = 15,
     .LocateBy = CrLf,
     .EndsWith = CrLf,
     .StartWith = "W ",
     .SignAt = 3,
     .DigitsFrom = 4,
     .DigitsTo = 9,
     .Range = F::ERange::StatusLetters,
     .StatusAt = 10,
     .GrossMarkAt = 2,
     .StableAfterMs = 2500,
     .BufferCap = 50},
    // AWO: sign 1, digits 2-9.
    {.Locate = F::ELocate::LastLineEnd,
     .Length = 11,
     .LocateBy = CrLf,
     .EndsWith = CrLf,
     .SignAt = 1,
     .DigitsFrom = 2,
     .DigitsTo = 9,
     .Range = F::ERange::ShortLine,
     .StableAfterMs = 2000,
     .BufferCap = 30},
    // CAS PB: "S" steady, signed digits 2-8, a bare LF at 12. Found by its
    // LF: the indicator ends its lines with LF alone, and a search for CR LF
    // would leave a stream that started mid-frame unread for good.
    {.Locate = F::ELocate::LastLineEnd,
     .Length = 12,
     .LocateBy = Lf,
     .EndsWith = Lf,
     .CutBuffer = true,
     .DigitsFrom = 2,
     .DigitsTo = 8,
     .Range = F::ERange::BadFrameRun,
     .WeightKind = 0,
     .SteadyMarkAt = 1,
     .StableAfterMs = 1000,
     .BufferCap = 24},
    // FB1100: pieces between EOT characters, sign 1, digits 2-8, gross.
    {.Locate = F::ELocate::EotPieces,
     .Length = 16,
     .LocateBy = CrLf,
     .EndsWith = CrLf,
     .SignAt = 1,
     .DigitsFrom = 2,
     .DigitsTo = 8,
     .Range = F::ERange::NotANumber,
     .WeightKind = 2,
     .StableAfterMs = 1500,
     .BufferCap = 80},
    // Hiweigh X3AM: "=" then sign and six digits, no line end.
    {.Locate = F::ELocate::FromMark,
     .Length = 8,
     .CutBuffer = true,
     .StartWith = "=",
     .SignAt = 2,
     .DigitsFrom = 3,
     .DigitsTo = 8,
     .Range = F::ERange::NotANumber,
     .StableAfterMs = 1500,
     .BufferCap = 16},
    // Fawag ZOT3: sign 1, digits 2-8 ("U"/"N" among them: out of range).
    {.Locate = F::ELocate::LastLineEnd,
     .Length = 10,
     .LocateBy = Lf,
     .EndsWith = CrLf,
     .CutBuffer = true,
     .SignAt = 1,
     .DigitsFrom = 2,
     .DigitsTo = 8,
     .Range = F::ERange::LettersInWeight,
     .StableAfterMs = 1500,
     .BufferCap = 18},
};
#pragma GCC diagnostic pop

} // namespace

const TFixedFrameFormat& TFixedFrameProtocol::Format(EModel model) {
    return Formats[model < ModelCount ? model : Yaohua];
}

TFixedFrameProtocol::TFixedFrameProtocol(quint32 model) : F(Format(static_cast<EModel>(model))) {}

namespace {

// The frame that ends with the last line end, and where it ends; without
// one, the start of the text (and -1).
std::pair<QByteArrayView, qsizetype> EndingWithLastLineEnd(QByteArrayView text, const TFixedFrameFormat& f) {
    const qsizetype end = text.lastIndexOf(f.LocateBy);
    const qsizetype frameEnd = end < 0 ? -1 : end + f.LocateBy.size();
    if (frameEnd >= f.Length)
        return {text.sliced(frameEnd - f.Length, f.Length), frameEnd};
    return {text.first(std::min<qsizetype>(text.size(), f.Length)), -1};
}

} // namespace

TParseResult TFixedFrameProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    switch (F.Locate) {
    case F::ELocate::FromMark: {
        const qsizetype start = rx.indexOf(F.StartWith.at(0));
        if (start < 0)
            return TParseResult::Wait();
        if (rx.size() - start < F.Length)
            return TParseResult::Wait();
        const QByteArrayView frame = rx.sliced(start, F.Length);
        // A mark that starts no frame is noise: the search goes on behind it.
        if (!IsFrame(frame))
            return TParseResult::Wait(start + 1);
        return TParseResult::Frame(rx.size(), ReadFrame(frame, nowMs));
    }
    case F::ELocate::EotPieces: {
        // The first piece long enough decides, whether or not it is a frame.
        // Text before the buffer's first EOT has lost its start (the poll
        // emptied the buffer in the middle of a frame) or is noise: a frame
        // follows its EOT.
        qsizetype eot = rx.indexOf('\x04');
        while (eot >= 0) {
            const qsizetype next = rx.indexOf('\x04', eot + 1);
            const QByteArrayView piece = rx.sliced(eot + 1, (next < 0 ? rx.size() : next) - eot - 1);
            if (piece.size() >= F.Length) {
                QByteArray text = piece.toByteArray();
                const qsizetype gr = text.indexOf("GR  ");
                if (gr >= 0)
                    text.remove(gr + 2, 1);
                const QByteArrayView frame = EndingWithLastLineEnd(text, F).first;
                if (!IsFrame(frame))
                    return TParseResult::Wait();
                return TParseResult::Frame(rx.size(), ReadFrame(frame, nowMs));
            }
            eot = next;
        }
        return TParseResult::Wait();
    }
    case F::ELocate::LastLineEnd:
        break;
    }
    const auto [frame, frameEnd] = EndingWithLastLineEnd(rx, F);
    if (!IsFrame(frame)) {
        // A model whose buffer keeps only its frame drops a closed line that
        // is no frame; text without a line end yet may be the start of a
        // frame whose rest is on its way.
        return TParseResult::Wait(F.CutBuffer && frameEnd > 0 ? frameEnd : 0);
    }
    return TParseResult::Frame(rx.size(), ReadFrame(frame, nowMs));
}

bool TFixedFrameProtocol::IsFrame(QByteArrayView frame) const {
    if (frame.size() != F.Length || !frame.endsWith(F.EndsWith))
        return false;
    // The indicators send printable text and a line end: anything else is
    // noise, whatever its digits say. (A model that reads a line end inside
    // the frame as out of range sees it in OnlyOutOfRange.)
    const bool lineEndsInside = F.Range == F::ERange::ShortLine;
    const QByteArrayView text = frame.chopped(F.EndsWith.size());
    if (!std::all_of(text.begin(), text.end(), [lineEndsInside](char c) {
            return (c >= ' ' && c <= '~') || (lineEndsInside && (c == '\r' || c == '\n'));
        }))
        return false;
    return F.StartWith.isEmpty() || F.StartWith.contains(frame.at(0));
}

bool TFixedFrameProtocol::OnlyOutOfRange(TFrameReading& reading, QByteArrayView frame, bool isNumber) {
    switch (F.Range) {
    case F::ERange::StatusLetters: {
        const QByteArrayView status = Field(frame, F.StatusAt, F.StatusAt + 1);
        reading.OutOfRange = status == "OL" || status == "UL";
        return *reading.OutOfRange;
    }
    case F::ERange::ShortLine:
        // The end of a shorter line inside the frame.
        reading.OutOfRange = frame.indexOf(CrLf) < F.Length - CrLf.size();
        return *reading.OutOfRange;
    case F::ERange::BadFrameRun:
        BadFrames = isNumber ? 0 : BadFrames + 1;
        reading.OutOfRange = BadFrames > 3;
        return false;
    case F::ERange::NotANumber:
        reading.OutOfRange = !isNumber;
        return false;
    case F::ERange::LettersInWeight: {
        const QByteArrayView digits = Field(frame, F.DigitsFrom, F.DigitsTo);
        reading.OutOfRange = digits.contains('U') || digits.contains('N');
        return false;
    }
    }
    return false;
}

TFrameReading TFixedFrameProtocol::ReadFrame(QByteArrayView frame, qint64 nowMs) {
    TFrameReading reading;
    const auto weight =
        IndParse::Weight(Field(frame, F.SignAt, F.SignAt), Field(frame, F.DigitsFrom, F.DigitsTo));
    if (OnlyOutOfRange(reading, frame, weight.has_value()))
        return reading;
    if (F.GrossMarkAt > 0)
        reading.Kind = CharAt(frame, F.GrossMarkAt) == 'G' ? 2 : 1;
    else if (F.WeightKind > 0)
        reading.Kind = F.WeightKind;
    reading.Valid = weight.has_value();
    if (weight) {
        reading.Weights = TFrameWeights{*weight, *weight, 0};
        // The new weight is stored before the test: a weight that has just
        // changed is never steady.
        Stability.Update(*weight, *weight, nowMs);
        reading.Stable = Stability.StableFor(nowMs, F.StableAfterMs) &&
                         (F.SteadyMarkAt == 0 || CharAt(frame, F.SteadyMarkAt) == 'S');
    }
    return reading;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> FixedFrameDriverRows() {
    using namespace DriverVariant;
    using P = TFixedFrameProtocol;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialYaohua_XK3190_Auto", Continuous, O1, C1, P1, R1, T1, MakeProtocol<P>, P::Yaohua),
        TcpDriver("TTcpIPYaohua_XK3190_Auto", Continuous, O4, C1, P1, R3, T2, MakeProtocol<P>, P::Yaohua),
        SerialDriver("TSerial_AWO_Cont1", Continuous, O1, C1, P1, R1, T1, MakeProtocol<P>, P::Awo),
        TcpDriver("TTcpIp_AWO_Cont1", Continuous, O4, C1, P1, R4, T2, MakeProtocol<P>, P::Awo),
        SerialDriver("TSerial_CAS_PB_Cont", Continuous, O1, C1, P1, R1, T1, MakeProtocol<P>, P::CasPb),
        TcpDriver("TTcpIP_CAS_PB_Cont", Continuous, O4, C1, P1, R3, T2, MakeProtocol<P>, P::CasPb),
        SerialDriver("TSerial_FB1100_Cont1", Continuous, O1, C1, P1, R4, T1InvalidateFirst, MakeProtocol<P>,
                     P::Fb1100),
        SerialDriver("TSerialHiweighX3AM_Cont", Continuous, O1, C1, P1, R1, T1, MakeProtocol<P>,
                     P::HiweighX3am),
        SerialDriver("TSerialFawagZOT3_P2", Continuous, O1, C1, P1, R1, T1, MakeProtocol<P>, P::FawagZot3),
    };
    return rows;
}
