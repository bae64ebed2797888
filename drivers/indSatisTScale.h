#pragma once

#include "indDriverRows.h"
#include "uIndParse.h"
#include "uIndProtocol.h"

// The status line the Satis, T-Scale and IHG indicators send: a two-letter
// status at 1-2, the kind at 4-5 ("NT" net, anything else gross), a sign
// and a seven-character weight field.
struct TStatusLine {
    // Where sign and weight sit (0-based); the weight is seven characters.
    struct TLayout {
        int SignAt = 6;
        int WeightAt = 7;
        // Only a "-" counts as a sign; any other character there adds nothing.
        bool MinusOnly = false;
    };

    QByteArray Status;
    bool NetKind = false;
    std::optional<double> Weight;

    static TStatusLine Read(QByteArrayView line, TLayout layout);
    // One weight, by its kind: gross = net = the weight, no tare.
    void Store(TFrameReading& reading) const;
};

// T-Scale BWS-M on request: the single letters R, Z and T; a zero or tare
// is always followed by a read in the same poll.
class TTScaleBwsmProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 1500;

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Stability.Reset(); }
    void OnMissedReply() override { Stability.Reset(); }

private:
    TStabilityTracker Stability;
};

// The streamed status line of 18 characters ending LF (T-Scale BWS-M in its
// automatic mode, Satis STB-7 format 1).
class TStatusLineStreamProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 1500;
    static constexpr int LineLength = 18;

    // Variant switches.
    enum : quint32 {
        // "OL" in the status sets OutOfRange (the Satis reads it).
        ReadsOverload = 1
    };

    explicit TStatusLineStreamProtocol(quint32 switches) : Overload(switches & ReadsOverload) {}

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Stability.Reset(); }
    void OnMissedReply() override { Stability.Reset(); }

private:
    bool Overload;
    TStabilityTracker Stability;
};

// Satis STB-7 format 2: a weight line of 12 characters ending LF. Four
// unreadable lines in a row mean the indicator is out of range.
class TSatisWeightLineProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 2000;
    static constexpr int LineLength = 12;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override {
        Stability.Reset();
        BadLines = 0;
    }
    void OnMissedReply() override { Stability.Reset(); }

private:
    qint64 BadLines = 0;
    TStabilityTracker Stability;
};

// Satis STB-7 print frame: the status line ending CR LF, sent by the PRINT
// key.
class TSatisPrintProtocol : public TFrameProtocol {
public:
    static constexpr int FrameLength = 18;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 40; }
};

// The Satis and T-Scale driver classes.
std::span<const TDriverRow> SatisTScaleDriverRows();
