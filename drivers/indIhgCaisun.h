#pragma once

#include "indDriverBase.h"
#include "uIndParse.h"

// IHG TMI LP7510 streaming: the status line (as the Satis and T-Scale send
// it) of exactly 18 characters; "ST", "US" or "OL" in its status.
class TIhgLp7510StreamProtocol : public TIndicatorProtocol {
public:
    static constexpr int LineLength = 18;

    bool ParseFrame(TTransmission& t) override;
};

// IHG TMI LP7510 on request: "R", "Z" and "T", each ending LF CR; the reply
// is the status line. Stable once "ST" has held for 3000 ms.
class TIhgLp7510RequestProtocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission&) override { Stability.Reset(); }

private:
    TStabilityTracker Stability;
};

// Caisun XK315A1 on request: STX frames with command, address and checksum;
// net and tare are read in turn, gross is their sum.
class TCaisunProtocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;
    static constexpr int MinReplyLength = 12;

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    void OnOpen(TTransmission&) override { ReadTareNext = false; }
    void OnTimeout(TTransmission&) override { Stability.Reset(); }

    // STX, command, address character, checksum, CR.
    static QByteArray Request(QByteArrayView command, qint32 address);

private:
    bool ReadTareNext = false;
    TStabilityTracker Stability;
};

// Caisun XK315A1 automatic mode: weight lines of exactly 8 characters,
// stable once unchanged for 3000 ms.
class TCaisunStreamProtocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;
    static constexpr int LineLength = 8;

    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission&) override { Stability.Reset(); }

private:
    TStabilityTracker Stability;
};

// The IHG and Caisun driver classes.
std::span<const TDriverRow> IhgCaisunDriverRows();
