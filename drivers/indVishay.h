#pragma once

#include "indDriverBase.h"

// Vishay VT200: a 9-byte status frame (status byte, sign, six digits, CR),
// read on "?" or streamed; on request also zero "0" and the alibi record "A",
// and printed lines, which reach the listener as a print. Streamed, the word
// "Print" is the print key.
class TVishayProtocol : public TIndicatorProtocol {
public:
    static constexpr int StatusFrameLength = 9;
    static constexpr int RecordLength = 17;

    // Variant switches.
    enum : quint32 {
        // Asks for each frame; the whole buffer is the reply.
        OnRequest = 1
    };

    explicit TVishayProtocol(quint32 switches) : Request(switches & OnRequest) {}

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    // A print holds for its own notification only.
    void OnNotified(TTransmission& t) override { t.PrintMode = false; }
    int BufferCap() const override { return Request ? 70 : 50; }

    static void ReadStatusFrame(TTransmission& t, const QByteArray& frame);

private:
    bool ParseStreamed(TTransmission& t);
    bool ParseReply(TTransmission& t);
    bool ParsePrintedLine(TTransmission& t);
    bool ParseAlibiRecord(TTransmission& t);

    bool Request;
};

// The Vishay driver classes.
std::span<const TDriverRow> VishayDriverRows();
