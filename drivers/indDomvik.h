#pragma once

#include "indDriverRows.h"
#include "uIndParse.h"
#include "uIndProtocol.h"

// Domvik QLN1: bracketed requests without a line end, the indicator address
// in the read requests; gross, net and tare read in turn, and the alibi
// record on request. Replies end with ">". A reading needs the three read in
// this link session: a gross with a tare the indicator no longer has makes a
// net it never showed.
class TDomvikQln1Protocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;
    static constexpr int RecordLength = 79;

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override {
        Asked = ECommand::Read;
        Restart();
    }
    void OnMissedReply() override { Restart(); }
    void OnGiveUp() override { Step = 0; }

    // Which value the next read asks for: 0 gross, 1 net, 2 tare.
    qint32 Step = 0;

private:
    void Restart();
    TParseResult ParseRecord(QByteArrayView rx);
    TParseResult ParseRead(QByteArrayView rx, qint64 nowMs);

    ECommand Asked = ECommand::Read;
    // The values read in this link session.
    std::optional<double> Gross;
    std::optional<double> Net;
    std::optional<double> Tare;
    TStabilityTracker Stability;
};

// Domvik display: 22-byte binary STX ... EOT frames, nothing is sent.
class TDomvikDisplayProtocol : public TFrameProtocol {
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

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Stability.Reset(); }
    void OnMissedReply() override { Stability.Reset(); }
    int BufferCap() const override { return 150; }

private:
    // Where the frame starts, when it is whole.
    std::optional<qsizetype> FindFrame(QByteArrayView rx) const;

    bool FromFirstStart;
    TStabilityTracker Stability;
};

// The Domvik driver classes.
std::span<const TDriverRow> DomvikDriverRows();
