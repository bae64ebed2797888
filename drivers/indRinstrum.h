#pragma once

#include "indDriverBase.h"
#include "uIndParse.h"

// Rinstrum R320: ASCII network protocol, fixed address "20", commands end
// LF CR; one register per poll (status, net, tare, gross in turn).
class TRinstrumR320Protocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    void OnOpen(TTransmission&) override { Step = 0; }
    void OnTimeout(TTransmission&) override { Stability.Reset(); }

    qint32 Step = 0;

private:
    TStabilityTracker Stability;
};

// Rinstrum R420: address prefix from Address, commands end ";"; replies are
// told apart by length; gross, net and tare in turn, plus the alibi record.
class TRinstrumR420Protocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;

    // Variant switches.
    enum : quint32 {
        // Replies carrying a "MAXIMUM " notice are never parsed (over TCP).
        IgnoreMaximumNotice = 1
    };

    explicit TRinstrumR420Protocol(quint32 switches) : OverTcp(switches & IgnoreMaximumNotice) {}

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission&) override { Stability.Reset(); }
    void OnGiveUp(TTransmission&) override { Step = 0; }

    static QByteArray AddressPrefix(qint32 address);

    qint32 Step = 0;

private:
    bool ParseWeight(TTransmission& t);
    // A reply answers the last command only when its register (characters
    // 2 to 7) is the command's: line noise of digits and blanks must not
    // pass for a reading.
    bool AnswersLastCommand(const QByteArray& rx) const;
    std::optional<QByteArray> Sent(const QByteArray& command);

    QByteArray LastRegister;
    bool OverTcp;
    TStabilityTracker Stability;
};

// Rinstrum streaming: STX ... ETX frames of 11 or 17 bytes with a status
// letter at 9.
class TRinstrumAutoProtocol : public TIndicatorProtocol {
public:
    static constexpr int ShortFrame = 11;
    static constexpr int LongFrame = 17;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return LongFrame; }
};

// The Rinstrum driver classes.
std::span<const TDriverRow> RinstrumDriverRows();
