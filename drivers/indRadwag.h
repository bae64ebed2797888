#pragma once

#include "indDriverRows.h"
#include "uIndProtocol.h"

// Radwag PUE C31: 21-character weight frames "S…" ending CR LF, streamed or
// answered to "SI"; zero "Z" and tare "T" on request.
class TRadwagC31Protocol : public TFrameProtocol {
public:
    static constexpr int FrameLength = 21;

    // Variant switches.
    enum : quint32 {
        // Asks for each frame; the whole buffer is the reply.
        OnRequest = 1
    };

    explicit TRadwagC31Protocol(quint32 switches) : Request(switches & OnRequest) {}

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 100; }
    void Reset() override { Asked = ECommand::Read; }

private:
    TParseResult ParseStreamed(QByteArrayView rx);
    TParseResult ParseReply(QByteArrayView rx);

    bool Request;
    ECommand Asked = ECommand::Read;
};

// Radwag PUE C315 printout: the last non-blank line, 17 characters ending CR,
// holds the signed weight.
class TRadwagC315Protocol : public TFrameProtocol {
public:
    static constexpr int LineLength = 17;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 100; }
};

// The Radwag driver classes.
std::span<const TDriverRow> RadwagDriverRows();
