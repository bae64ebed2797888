#pragma once

#include "indDriverBase.h"

// Radwag PUE C31: 21-character weight frames "S…" ending CR LF, streamed or
// answered to "SI"; zero "Z" and tare "T" on request.
class TRadwagC31Protocol : public TIndicatorProtocol {
public:
    static constexpr int FrameLength = 21;

    // Variant switches.
    enum : quint32 {
        // Asks for each frame; the whole buffer is the reply.
        OnRequest = 1
    };

    explicit TRadwagC31Protocol(quint32 switches) : Request(switches & OnRequest) {}

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 100; }

private:
    bool ParseStreamed(TTransmission& t);
    bool ParseReply(TTransmission& t);

    bool Request;
};

// Radwag PUE C315 printout: the last non-blank line, 17 characters ending CR,
// holds the signed weight.
class TRadwagC315Protocol : public TIndicatorProtocol {
public:
    static constexpr int LineLength = 17;

    bool ParseFrame(TTransmission& t) override;
    // What arrived while the port was closed is no print of this session.
    void OnOpen(TTransmission& t) override { t.RxText.clear(); }
    int BufferCap() const override { return 100; }
};

// The Radwag driver classes.
std::span<const TDriverRow> RadwagDriverRows();
