#pragma once

#include "indDriverBase.h"

// IT3000 on request: bracketed commands without a line end; every opening
// of the link first sets the terminal's clock. Replies start with "<" and
// end CR LF; the weight reply also carries the alibi record's date, time
// and number.
class TIT3000Protocol : public TIndicatorProtocol {
public:
    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    void OnOpen(TTransmission& t) override { t.SetClockRequest = true; }

    // The clock command for a moment of local time.
    static QByteArray ClockCommand(const QDateTime& now);

private:
    bool ParseWeight(TTransmission& t);
};

// IT3000 streaming 17-byte text lines ending LF: status, then the weight.
class TIT3000AutoProtocol : public TIndicatorProtocol {
public:
    static constexpr int LineLength = 17;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 64; }
};

// IT3000 streaming the Toledo continuous format: 18-byte binary frames from
// STX with three status words, the weight and the tare.
class TIT3000ToledoProtocol : public TIndicatorProtocol {
public:
    static constexpr int FrameLength = 18;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 64; }

private:
    void Read(TTransmission& t, const QByteArray& frame);
};

// The IT3000 driver classes.
std::span<const TDriverRow> IT3000DriverRows();
