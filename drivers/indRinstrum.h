#pragma once

#include "indDriverRows.h"
#include "uIndParse.h"
#include "uIndProtocol.h"

// The registers one request cycle of a register-polling indicator read.
// A reading is made only from a whole cycle read in one go: registers of two
// cycles (or of two link sessions) describe different loads, and their sum is
// a weight the indicator never showed.
struct TRegisterCycle {
    std::optional<double> Gross;
    std::optional<double> Net;
    std::optional<double> Tare;
    // A register was read while the indicator reported motion.
    bool Motion = false;

    bool Whole() const { return Gross && Net && Tare; }
    // Net and tare read in the same cycle add up to the gross read in it:
    // the load did not move while the cycle was read.
    bool Consistent() const;
    void Reset() { *this = {}; }
};

// Rinstrum R320: ASCII network protocol, fixed address "20", commands end
// LF CR; one register per poll (status, net, tare, gross in turn).
class TRinstrumR320Protocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    // A new link session, or a missed reply, starts a new cycle.
    void Reset() override { Restart(); }
    void OnMissedReply() override { Restart(); }

    qint32 Step = 0;

private:
    void Restart();
    std::optional<TFrameReading> ParseStatus(QByteArrayView rx);
    std::optional<TFrameReading> ParseValue(QByteArrayView rx, qint64 nowMs);

    ECommand Asked = ECommand::Read;
    QByteArray LastRegister;
    TRegisterCycle Cycle;
    // The status register of the running cycle: the indicator stands still.
    std::optional<bool> Standstill;
    TStabilityTracker Stability;
};

// Rinstrum R420: address prefix from Address, commands end ";"; replies are
// told apart by length; gross, net and tare in turn, plus the alibi record.
class TRinstrumR420Protocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;

    // Variant switches.
    enum : quint32 {
        // Replies carrying a "MAXIMUM " notice are never parsed (over TCP).
        IgnoreMaximumNotice = 1
    };

    explicit TRinstrumR420Protocol(quint32 switches) : OverTcp(switches & IgnoreMaximumNotice) {}

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    // A new link session, or a missed reply, starts a new cycle.
    void Reset() override { Restart(); }
    void OnMissedReply() override { Restart(); }
    void OnGiveUp() override { Step = 0; }

    static QByteArray AddressPrefix(qint32 address);

    qint32 Step = 0;

private:
    void Restart();
    TParseResult ParseWeight(QByteArrayView rx, qint64 nowMs);
    // The register's value joins the cycle; a whole cycle is the reading.
    void TakeRegister(TFrameReading& reading, std::optional<double>& slot, double value, qint64 nowMs);
    // A reply answers the last command only when its register (characters
    // 2 to 7) is the command's: line noise of digits and blanks must not
    // pass for a reading.
    bool AnswersLastCommand(QByteArrayView rx) const;
    TCommand Sent(const QByteArray& command, ECommand kind);

    ECommand Asked = ECommand::Read;
    QByteArray LastRegister;
    bool OverTcp;
    TRegisterCycle Cycle;
    TStabilityTracker Stability;
};

// Rinstrum streaming: STX ... ETX frames of 11 or 17 bytes with a status
// letter at 9.
class TRinstrumAutoProtocol : public TFrameProtocol {
public:
    static constexpr int ShortFrame = 11;
    static constexpr int LongFrame = 17;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return LongFrame; }

private:
    static TFrameReading ReadFrame(QByteArrayView frame);
};

// The Rinstrum driver classes.
std::span<const TDriverRow> RinstrumDriverRows();
