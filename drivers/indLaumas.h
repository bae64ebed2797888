#pragma once

#include "indDriverRows.h"
#include "uIndParse.h"
#include "uIndProtocol.h"

// Laumas W-DESK-L streaming output, in one of its four formats: a weight
// field in a fixed frame, stable once unchanged for 3000 ms.
class TLaumasContProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;

    // Variant switches: the format the indicator is set to.
    enum : quint32 {
        Format1 = 1, // 6 characters before CR LF, scaled, "^^^^^^" overload
        Format2 = 2, // 19 from "&", weight at 3-8, scaled, "O-L"
        Format3 = 3, // 19 from "&", weight at 10-15, scaled, "O-L"
        Format4 = 4  // as format 3, not scaled, "######"
    };

    explicit TLaumasContProtocol(quint32 format);

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Configure(const TLinkSettings& settings) override { Decimals = settings.Decimals; }
    void Reset() override { Stability.Reset(); }
    void OnMissedReply() override { Stability.Reset(); }

private:
    struct TFormat {
        bool FromAmpersand = false;
        int WeightAt = 0; // 0-based, 6 characters
        const char* Overload = "";
        bool Scaled = true;
    };
    static TFormat FormatOf(quint32 format);
    TFrameReading ReadFrame(QByteArrayView frame, qint64 nowMs);

    TFormat Format;
    qint32 Decimals = 0;
    TStabilityTracker Stability;
};

// Laumas W-DESK-L on Modbus RTU, slave 1: a fixed read of eight registers
// and a fixed zero write; the reply carries status bits, gross and net.
class TLaumasModbusProtocol : public TFrameProtocol {
public:
    static const QByteArray ReadRequest;
    static const QByteArray ZeroRequest;
    static constexpr int ReplyLength = 21;

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;

    void Configure(const TLinkSettings& settings) override { Decimals = settings.Decimals; }
    void Reset() override { Asked = ECommand::Read; }

    // CRC-16 of Modbus RTU (sent low byte first).
    static quint16 Crc16(QByteArrayView bytes);
    static int DecimalsOfResolution(quint8 code);

private:
    TFrameReading ReadReply(QByteArrayView reply);

    ECommand Asked = ECommand::Read;
    // As set, until a reply tells the indicator's own.
    qint32 Decimals = 0;
};

// Laumas W-DESK-L ASCII protocol, address 01: "$" requests with an XOR
// checksum, "&" replies. The number of decimals is read before the weight.
class TLaumasAsciiProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Configure(const TLinkSettings& settings) override { Decimals = settings.Decimals; }
    void Reset() override {
        Step = ReadDecimals;
        Asked = ECommand::Read;
        Stability.Reset();
    }
    void OnMissedReply() override { Stability.Reset(); }

    // "$" + body + the XOR of the body in upper-case hex + CR.
    static QByteArray Request(QByteArrayView body);

    enum EStep : qint32 { ReadDecimals = 0, AfterGross = 1, ReadWeight = 2 };
    EStep Step = ReadDecimals;

private:
    TFrameReading ReadWeightReply(QByteArrayView reply, qint64 nowMs);

    ECommand Asked = ECommand::Read;
    // The reading's tare when the request went out.
    double Tare = 0;
    // As set, until the indicator tells its own.
    qint32 Decimals = 0;
    TStabilityTracker Stability;
};

// Laumas W-DESK-L P190 printed ticket: LF-separated lines, among them the
// tare, net and gross lines. A ticket counts once all three are read and ten
// lines have ended. Each line is read once, as its LF arrives: what the
// lines before said is kept, so a ticket fed byte by byte is not split again
// at every byte.
class TLaumasP190Protocol : public TFrameProtocol {
public:
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Ticket = {}; }
    int BufferCap() const override { return 600; }
    // A partial ticket goes 3000 ms after its last chunk.
    EPartialClear PartialClear() const override { return EPartialClear::AfterQuiet; }

private:
    // The complete lines read so far from the front of the buffer.
    struct TTicket {
        qsizetype ReadTo = 0; // just behind the last LF read
        int Lines = 0;
        std::optional<double> Tare;
        std::optional<double> Net;
        std::optional<double> Gross;
    };
    TTicket Ticket;
};

// The Laumas driver classes.
std::span<const TDriverRow> LaumasDriverRows();
