#pragma once

#include "indDriverRows.h"
#include "uIndProtocol.h"

// Vishay VT200: a 9-byte status frame (status byte, sign, six digits, CR),
// read on "?" or streamed; on request also zero "0" and the alibi record "A",
// and printed lines, which reach the listener as a print. Streamed, the word
// "Print" is the print key.
class TVishayProtocol : public TFrameProtocol {
public:
    static constexpr int StatusFrameLength = 9;
    static constexpr int RecordLength = 17;

    // Variant switches.
    enum : quint32 {
        // Asks for each frame; the whole buffer is the reply.
        OnRequest = 1
    };

    explicit TVishayProtocol(quint32 switches) : Request(switches & OnRequest) {}

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Asked = ECommand::Read; }
    int BufferCap() const override { return Request ? 70 : 50; }

    static TFrameReading ReadStatusFrame(QByteArrayView frame);

private:
    TParseResult ParseStreamed(QByteArrayView rx);
    TParseResult ParseReply(QByteArrayView rx);
    TParseResult ParsePrintedLine(QByteArrayView rx);
    TParseResult ParseAlibiRecord(QByteArrayView rx);

    bool Request;
    ECommand Asked = ECommand::Read;
};

// The Vishay driver classes.
std::span<const TDriverRow> VishayDriverRows();
