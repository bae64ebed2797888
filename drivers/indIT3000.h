#pragma once

#include "indDriverRows.h"
#include "uIndProtocol.h"

// IT3000 on request: bracketed commands without a line end; every opening
// of the link first sets the terminal's clock. Replies start with "<" and
// end CR LF; the weight reply also carries the alibi record's date, time
// and number.
class TIT3000Protocol : public TFrameProtocol {
public:
    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override {
        SetClock = true;
        Asked = ECommand::Read;
    }

    // The clock command for a moment of local time.
    static QByteArray ClockCommand(const QDateTime& now);

private:
    TParseResult ParseReply(QByteArrayView rx);
    TParseResult ParseWeight(QByteArrayView rx);

    bool SetClock = true;
    ECommand Asked = ECommand::Read;
};

// IT3000 streaming 17-byte text lines ending LF: status, then the weight.
class TIT3000AutoProtocol : public TFrameProtocol {
public:
    static constexpr int LineLength = 17;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 64; }
};

// IT3000 streaming the Toledo continuous format: 18-byte binary frames from
// STX with three status words, the weight and the tare.
class TIT3000ToledoProtocol : public TFrameProtocol {
public:
    static constexpr int FrameLength = 18;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 64; }

private:
    static TFrameReading Read(QByteArrayView frame);
};

// The IT3000 driver classes.
std::span<const TDriverRow> IT3000DriverRows();
