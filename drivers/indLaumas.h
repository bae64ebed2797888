#pragma once

#include "indDriverBase.h"
#include "uIndParse.h"

// Laumas W-DESK-L streaming output, in one of its four formats: a weight
// field in a fixed frame, stable once unchanged for 3000 ms.
class TLaumasContProtocol : public TIndicatorProtocol {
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

    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission&) override { Stability.Reset(); }

private:
    struct TFormat {
        bool FromAmpersand = false;
        int WeightAt = 0; // 0-based, 6 characters
        const char* Overload = "";
        bool Scaled = true;
    };
    static TFormat FormatOf(quint32 format);
    // Cuts the frame to the front of the buffer; true when it is complete.
    bool CutFrame(QByteArray& rx) const;

    TFormat Format;
    TStabilityTracker Stability;
};

// Laumas W-DESK-L on Modbus RTU, slave 1: a fixed read of eight registers
// and a fixed zero write; the reply carries status bits, gross and net.
class TLaumasModbusProtocol : public TIndicatorProtocol {
public:
    static const QByteArray ReadRequest;
    static const QByteArray ZeroRequest;
    static constexpr int ReplyLength = 21;

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;

    // CRC-16 of Modbus RTU (sent low byte first).
    static quint16 Crc16(QByteArrayView bytes);
    static int DecimalsOfResolution(quint8 code);

private:
    void ReadReply(TTransmission& t, const QByteArray& reply);
};

// Laumas W-DESK-L ASCII protocol, address 01: "$" requests with an XOR
// checksum, "&" replies. The number of decimals is read before the weight.
class TLaumasAsciiProtocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    void OnOpen(TTransmission&) override { Step = ReadDecimals; }
    void OnTimeout(TTransmission&) override { Stability.Reset(); }

    // "$" + body + the XOR of the body in upper-case hex + CR.
    static QByteArray Request(QByteArrayView body);

    enum EStep : qint32 { ReadDecimals = 0, AfterGross = 1, ReadWeight = 2 };
    EStep Step = ReadDecimals;

private:
    void ReadWeightReply(TTransmission& t, const QByteArray& reply);

    TStabilityTracker Stability;
};

// Laumas W-DESK-L P190 printed ticket: LF-separated lines, among them the
// tare, net and gross lines. A ticket counts once all three are read.
class TLaumasP190Protocol : public TIndicatorProtocol {
public:
    bool ParseFrame(TTransmission& t) override;
    // The serial driver starts every session with an empty buffer.
    void OnOpen(TTransmission& t) override { t.RxText.clear(); }
    int BufferCap() const override { return 600; }
};

// The Laumas driver classes.
std::span<const TDriverRow> LaumasDriverRows();
