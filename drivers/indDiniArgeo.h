#pragma once

#include "indDriverBase.h"

// Dini Argeo continuous stream: 19-character status frames ending CR LF,
// the last complete one in the buffer counts.
class TDiniArgeoContProtocol : public TIndicatorProtocol {
public:
    static constexpr int FrameLength = 19;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 100; }
};

// Dini Argeo on request: ZERO, CLEAR/TARE, PID (alibi record) or READ, and
// replies told apart by their exact length.
class TDiniArgeoReqProtocol : public TIndicatorProtocol {
public:
    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    // The indicator has no cap of its own (each poll empties the buffer);
    // this one keeps a babbling line from growing memory between polls.
    int BufferCap() const override { return 512; }

private:
    bool ParseRead(TTransmission& t);
};

// The Dini Argeo driver classes.
std::span<const TDriverRow> DiniArgeoDriverRows();
