#pragma once

#include "indDiniArgeoStream.h"
#include "indDriverBase.h"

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

// Dini Argeo DFWKRP: four packs of four load channels, one pack read per
// poll ("<nn>REXT"), zero and tare sent to one chosen pack. The channels live
// in the transport's channel packs; the reading is their sum over the active
// packs.
class TDiniArgeoPacksProtocol : public TIndicatorProtocol {
public:
    static constexpr int Packs = 4;
    static constexpr int MinReplyLength = 51;

    void OnCreate(TTransmission& t) override;
    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    // The pack that did not answer has no channel values any more.
    void OnTimeout(TTransmission& t) override;

    // The pack the last read asked for; 0 before the first.
    qint32 CurrentPack = 0;
};

// The Dini Argeo driver classes.
std::span<const TDriverRow> DiniArgeoDriverRows();
