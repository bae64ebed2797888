#pragma once

#include "indDriverBase.h"
#include "uIndParse.h"

// The Brenvo Olrikvan indicators: the RQT in its request, continuous, print
// and alibi-print forms, the ZQinternal, the FJX and the NRV.

// RQT 44-character frame (status, net, tare, CR LF) streamed or printed;
// the last complete frame in the buffer counts.
class TRqtStreamProtocol : public TIndicatorProtocol {
public:
    static constexpr int FrameLength = 44;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 100; }
};

// RQT on request: ZERO, TARE/CLEAR, PID (alibi record) or REXT, replies
// checked whole against what the last command expects.
class TRqtRequestProtocol : public TIndicatorProtocol {
public:
    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    // Each poll empties the buffer; this keeps a babbling line from growing
    // memory between polls.
    int BufferCap() const override { return 512; }
};

// RQT alibi print: a 50-character record from ESC to STX with status,
// gross, tare and the alibi number; its text goes to the station.
class TRqtAlibiPrintProtocol : public TIndicatorProtocol {
public:
    static constexpr int RecordLength = 50;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 100; }
};

// ZQinternal: polled with GR10, zero, tare and alibi record as the RQT, and
// asks for its serial number and firmware version when the link opens and
// at intervals of weight replies.
class TZqInternalProtocol : public TIndicatorProtocol {
public:
    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    void OnOpen(TTransmission& t) override { AskIdentity(t); }
    // The time-out that gives up (the fourth in a row) asks again.
    void OnTimeout(TTransmission& t) override {
        if (t.RetryCount >= 3)
            AskIdentity(t);
    }
    int BufferCap() const override { return 512; }

    // Weight replies consumed since the identity was last asked for.
    qint32 WeightReplies = 0;

private:
    void AskIdentity(TTransmission& t);
    bool ParseWeight(TTransmission& t);
};

// FJX: polled with PRINT, one displayed weight per line, stability from an
// unchanged value, and a tare the driver holds itself and toggles with the
// indicator's one tare command.
class TFjxProtocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 1000;

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool AwaitsReply(const TTransmission& t) const override {
        return t.LastCommand != TTransmission::CmdTare;
    }
    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission&) override { Stability.Reset(); }
    int BufferCap() const override { return 512; }

private:
    TStabilityTracker Stability;
};

// NRV set to send stable weights only: 26-character lines, each a stable
// reading.
class TNrvStableOnlyProtocol : public TIndicatorProtocol {
public:
    static constexpr int LineLength = 26;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 60; }
};

// A weight text holding a bracketed extra digit, as in "12.3[4]": without
// keepBracketDigit the digit is rounded away (half away from zero; with no
// decimal mark to a multiple of 10), else only the brackets go. Nothing
// when the text is not a number.
std::optional<double> BracketedWeight(QByteArray text, bool keepBracketDigit);

// The Brenvo Olrikvan driver classes.
std::span<const TDriverRow> BrenvoOlrikvanDriverRows();
