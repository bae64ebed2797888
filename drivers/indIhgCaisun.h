#pragma once

#include "indDriverRows.h"
#include "uIndParse.h"
#include "uIndProtocol.h"

// IHG TMI LP7510 streaming: the status line (as the Satis and T-Scale send
// it) of exactly 18 characters; "ST", "US" or "OL" in its status.
class TIhgLp7510StreamProtocol : public TFrameProtocol {
public:
    static constexpr int LineLength = 18;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
};

// IHG TMI LP7510 on request: "R", "Z" and "T", each ending LF CR; the reply
// is the status line. Stable once "ST" has held for 3000 ms.
class TIhgLp7510RequestProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override {
        Asked = ECommand::Read;
        Stability.Reset();
    }
    void OnMissedReply() override { Stability.Reset(); }

private:
    ECommand Asked = ECommand::Read;
    TStabilityTracker Stability;
};

// Caisun XK315A1 on request: STX frames with command, address and checksum;
// net and tare are read in turn, gross is their sum. A reading needs a net
// and a tare read in this link session: a net with a tare the indicator no
// longer has makes a gross it never showed.
class TCaisunProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;
    static constexpr int MinReplyLength = 12;

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override {
        ReadTareNext = false;
        Asked = ECommand::Read;
        Restart();
    }
    void OnMissedReply() override { Restart(); }

    // STX, command, address character, checksum, CR.
    static QByteArray Request(QByteArrayView command, qint32 address);

private:
    void Restart();

    bool ReadTareNext = false;
    ECommand Asked = ECommand::Read;
    std::optional<double> Net;
    std::optional<double> Tare;
    TStabilityTracker Stability;
};

// Caisun XK315A1 automatic mode: weight lines of exactly 8 characters,
// stable once unchanged for 3000 ms.
class TCaisunStreamProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;
    static constexpr int LineLength = 8;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Stability.Reset(); }
    void OnMissedReply() override { Stability.Reset(); }

private:
    TStabilityTracker Stability;
};

// The IHG and Caisun driver classes.
std::span<const TDriverRow> IhgCaisunDriverRows();
