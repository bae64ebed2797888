#pragma once

#include "indDriverRows.h"
#include "uIndParse.h"
#include "uIndProtocol.h"

#include <QByteArrayView>

// Indicators that stream one short fixed-length weight frame after another.
// The models differ only in where things sit in the frame, which marks they
// send and how long a weight must stand to count as steady; one parser reads
// them all from a row of the format table.
struct TFixedFrameFormat {
    // How the frame is found in the receive buffer.
    enum class ELocate {
        LastLineEnd, // the frame that ends with the last line end, else the buffer's start
        FromMark,    // the frame that starts at the first start mark
        EotPieces    // the first piece between EOT characters that is long enough
    };
    // What sets OutOfRange.
    enum class ERange {
        StatusLetters,  // "OL"/"UL" at StatusAt: only OutOfRange changes
        ShortLine,      // a line end inside the frame: only OutOfRange changes
        BadFrameRun,    // more than three unreadable frames in a row
        NotANumber,     // the weight does not convert
        LettersInWeight // "U" or "N" among the weight digits
    };

    ELocate Locate = ELocate::LastLineEnd;
    int Length = 0;
    QByteArrayView LocateBy;  // the line end searched for
    QByteArrayView EndsWith;  // the frame's own end, checked
    bool CutBuffer = false;   // a closed line that is no frame goes at once
    QByteArrayView StartWith; // allowed first characters (empty: any)
    int SignAt = 0;           // 1-based; 0: the sign is among the digits
    int DigitsFrom = 0;
    int DigitsTo = 0;
    ERange Range = ERange::NotANumber;
    int StatusAt = 0;     // "OL"/"UL" there
    int GrossMarkAt = 0;  // "G" there: a gross weight
    int WeightKind = 1;   // 0: left as it is
    int SteadyMarkAt = 0; // "S" there: the indicator calls it steady
    qint64 StableAfterMs = 0;
    int BufferCap = 0;
};

class TFixedFrameProtocol : public TFrameProtocol {
public:
    // The models, as the rows' switches.
    enum EModel : quint32 { Yaohua, Awo, CasPb, Fb1100, HiweighX3am, FawagZot3, ModelCount };

    static const TFixedFrameFormat& Format(EModel model);

    explicit TFixedFrameProtocol(quint32 model);

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override {
        Stability.Reset();
        BadFrames = 0;
    }
    void OnMissedReply() override { Stability.Reset(); }
    int BufferCap() const override { return F.BufferCap; }

private:
    bool IsFrame(QByteArrayView frame) const;
    TFrameReading ReadFrame(QByteArrayView frame, qint64 nowMs);
    // OutOfRange for the frame; true when the frame says only that.
    bool OnlyOutOfRange(TFrameReading& reading, QByteArrayView frame, bool isNumber);

    const TFixedFrameFormat& F;
    TStabilityTracker Stability;
    qint64 BadFrames = 0;
};

// The fixed-frame driver classes.
std::span<const TDriverRow> FixedFrameDriverRows();
