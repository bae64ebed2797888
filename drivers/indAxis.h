#pragma once

#include "indDriverRows.h"
#include "uIndParse.h"
#include "uIndProtocol.h"

// Axis continuous stream: 16-character frames ending CR LF, sign at 1,
// digits 2-10; steady once a weight has stood for 2 s.
class TAxisContProtocol : public TFrameProtocol {
public:
    static constexpr int FrameLength = 16;
    static constexpr qint64 StableAfterMs = 2000;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Stability.Reset(); }
    void OnMissedReply() override { Stability.Reset(); }
    int BufferCap() const override { return 100; }

private:
    TStabilityTracker Stability;
};

// Axis ME03 and BA15C on request: one read, zero and (ME03 only) tare
// command each; the whole buffer is the reply, told by its exact length.
class TAxisReqProtocol : public TFrameProtocol {
public:
    // The models, as the rows' switches.
    enum EModel : quint32 { Me03, Ba15c };

    explicit TAxisReqProtocol(quint32 model) : Model(static_cast<EModel>(model)) {}

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override {
        Asked = ECommand::Read;
        Stability.Reset();
    }
    void OnMissedReply() override { Stability.Reset(); }

private:
    EModel Model;
    ECommand Asked = ECommand::Read;
    TStabilityTracker Stability;
};

// The Axis driver classes.
std::span<const TDriverRow> AxisDriverRows();
