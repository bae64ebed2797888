#include "indFixedFrame.h"

#include <algorithm>

using IndParse::At;
using IndParse::Mid;

namespace {

using F = TFixedFrameFormat;

// Positions count from 1, as the indicators' manuals write them.
QByteArrayView Field(const QByteArray& frame, int from, int to) {
    return from > 0 ? Mid(frame, from - 1, to - from + 1) : QByteArrayView();
}

char CharAt(const QByteArray& frame, int position) {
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

std::optional<QByteArray> TFixedFrameProtocol::Locate(QByteArray& rx) const {
    // The frame that ends with the last line end; without one, the start of
    // the text.
    const auto endingWithLastLineEnd = [this](const QByteArray& text, bool& atLineEnd) {
        const qsizetype end = text.lastIndexOf(F.LocateBy);
        const qsizetype frameEnd = end < 0 ? -1 : end + F.LocateBy.size();
        atLineEnd = frameEnd >= F.Length;
        return atLineEnd ? text.mid(frameEnd - F.Length, F.Length) : text.left(F.Length);
    };
    bool atLineEnd = false;
    switch (F.Locate) {
    case F::ELocate::FromMark: {
        const qsizetype start = rx.indexOf(F.StartWith.at(0));
        if (start < 0)
            return std::nullopt;
        QByteArray frame = rx.mid(start, F.Length);
        if (F.CutBuffer && frame.size() == F.Length)
            rx = frame;
        return frame;
    }
    case F::ELocate::EotPieces: {
        // The first piece long enough decides, whether or not it is a frame.
        // Text before the buffer's first EOT has lost its start (the poll
        // emptied the buffer in the middle of a frame) or is noise: a frame
        // follows its EOT.
        QList<QByteArray> pieces = rx.split('\x04');
        pieces.removeFirst();
        const auto piece = std::find_if(pieces.begin(), pieces.end(),
                                        [this](const QByteArray& p) { return p.size() >= F.Length; });
        if (piece == pieces.end())
            return std::nullopt;
        QByteArray text = *piece;
        const qsizetype gr = text.indexOf("GR  ");
        if (gr >= 0)
            text.remove(gr + 2, 1);
        return endingWithLastLineEnd(text, atLineEnd);
    }
    case F::ELocate::LastLineEnd:
        break;
    }
    QByteArray frame = endingWithLastLineEnd(rx, atLineEnd);
    // Only a frame that a line end closes replaces the buffer: text without
    // one yet may be the start of a frame whose rest is on its way.
    if (F.CutBuffer && atLineEnd)
        rx = frame;
    return frame;
}

bool TFixedFrameProtocol::IsFrame(const QByteArray& frame) const {
    if (frame.size() != F.Length || !frame.endsWith(F.EndsWith))
        return false;
    // The indicators send printable text and a line end: anything else is
    // noise, whatever its digits say. (A model that reads a line end inside
    // the frame as out of range sees it in ParseFrame.)
    const bool lineEndsInside = F.Range == F::ERange::ShortLine;
    const QByteArrayView text = QByteArrayView(frame).chopped(F.EndsWith.size());
    if (!std::all_of(text.begin(), text.end(), [lineEndsInside](char c) {
            return (c >= ' ' && c <= '~') || (lineEndsInside && (c == '\r' || c == '\n'));
        }))
        return false;
    return F.StartWith.isEmpty() || F.StartWith.contains(frame.at(0));
}

bool TFixedFrameProtocol::OnlyOutOfRange(TTransmission& t, const QByteArray& frame, bool isNumber) {
    switch (F.Range) {
    case F::ERange::StatusLetters: {
        const QByteArrayView status = Field(frame, F.StatusAt, F.StatusAt + 1);
        t.OutOfRange = status == "OL" || status == "UL";
        return t.OutOfRange;
    }
    case F::ERange::ShortLine:
        // The end of a shorter line inside the frame.
        t.OutOfRange = frame.indexOf(CrLf) < F.Length - CrLf.size();
        return t.OutOfRange;
    case F::ERange::BadFrameRun:
        BadFrames = isNumber ? 0 : BadFrames + 1;
        t.OutOfRange = BadFrames > 3;
        return false;
    case F::ERange::NotANumber:
        t.OutOfRange = !isNumber;
        return false;
    case F::ERange::LettersInWeight: {
        const QByteArrayView digits = Field(frame, F.DigitsFrom, F.DigitsTo);
        t.OutOfRange = digits.contains('U') || digits.contains('N');
        return false;
    }
    }
    return false;
}

bool TFixedFrameProtocol::ParseFrame(TTransmission& t) {
    const std::optional<QByteArray> found = Locate(t.RxText);
    if (!found || !IsFrame(*found))
        return false;
    const QByteArray& frame = *found;
    const auto weight =
        IndParse::Weight(Field(frame, F.SignAt, F.SignAt), Field(frame, F.DigitsFrom, F.DigitsTo));
    if (!OnlyOutOfRange(t, frame, weight.has_value())) {
        if (F.GrossMarkAt > 0)
            t.WeightKind = CharAt(frame, F.GrossMarkAt) == 'G' ? 2 : 1;
        else if (F.WeightKind > 0)
            t.WeightKind = F.WeightKind;
        if (weight) {
            t.Valid = true;
            t.Gross = t.Net = *weight;
            t.Tare = 0;
            // The new weight is stored before the test: a weight that has
            // just changed is never steady.
            const qint64 now = t.MillisecondsSinceCreate();
            Stability.Update(t.Net, t.Gross, now);
            t.Stable = Stability.StableFor(now, F.StableAfterMs) &&
                       (F.SteadyMarkAt == 0 || CharAt(frame, F.SteadyMarkAt) == 'S');
        } else {
            t.Valid = false;
        }
    }
    t.RxText.clear();
    return true;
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
