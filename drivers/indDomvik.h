#pragma once

#include "indDriverBase.h"
#include "uIndParse.h"

// Domvik QLN1: bracketed requests without a line end, the indicator address
// in the read requests; gross, net and tare read in turn, and the alibi
// record on request. Replies end with ">".
class TDomvikQln1Protocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;
    static constexpr int RecordLength = 79;

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission&) override { Stability.Reset(); }
    void OnGiveUp(TTransmission&) override { Step = 0; }

    // Which value the next read asks for: 0 gross, 1 net, 2 tare.
    qint32 Step = 0;

private:
    bool ParseRecord(TTransmission& t);
    bool ParseRead(TTransmission& t);

    TStabilityTracker Stability;
};

// Domvik display: 22-byte binary STX ... EOT frames, nothing is sent.
class TDomvikDisplayProtocol : public TIndicatorProtocol {
public:
    static constexpr int FrameLength = 22;
    static constexpr qint64 StableAfterMs = 2000;

    // Variant switches.
    enum : quint32 {
        // The frame starts at the first STX of the buffer (over TCP), not at
        // the last one before the end mark.
        FirstStart = 1
    };

    explicit TDomvikDisplayProtocol(quint32 switches) : FromFirstStart(switches & FirstStart) {}

    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission&) override { Stability.Reset(); }
    int BufferCap() const override { return 150; }

private:
    void CutFrame(QByteArray& rx) const;

    bool FromFirstStart;
    TStabilityTracker Stability;
};

// The Domvik driver classes.
std::span<const TDriverRow> DomvikDriverRows();
