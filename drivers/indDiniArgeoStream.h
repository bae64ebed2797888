#pragma once

#include "uIndProtocol.h"

// Dini Argeo continuous stream: 19-character status frames ending CR LF,
// the last complete one in the buffer counts. Other makers' indicators send
// the same stream, so it has a file of its own.
class TDiniArgeoContProtocol : public TFrameProtocol {
public:
    // Variant switches.
    enum : quint32 {
        // The 20-character form of the same stream that other indicators
        // send: no weight-kind field (the reading stays net), digits at 8-15.
        WideFrameWithoutKind = 1
    };

    explicit TDiniArgeoContProtocol(quint32 switches = 0) : Wide(switches & WideFrameWithoutKind) {}

    int FrameLength() const { return Wide ? 20 : 19; }
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 100; }

private:
    bool Wide;
};
