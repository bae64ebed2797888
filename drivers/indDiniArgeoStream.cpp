#include "indDiniArgeoStream.h"

#include "uIndParse.h"

using IndParse::Mid;

// Positions below count from 1, as the indicator's manual writes them; Mid()
// takes 0-based offsets, hence the "- 1".
TParseResult TDiniArgeoContProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    const int length = FrameLength();
    // The frame ends with the last CR LF; a frame not yet whole waits.
    const qsizetype cr = rx.lastIndexOf(QByteArrayView("\r\n"));
    const qsizetype start = cr >= length - 2 ? cr - (length - 2) : 0;
    const QByteArrayView frame = Mid(rx, start, length);
    if (frame.size() != length || !frame.endsWith("\r\n"))
        return TParseResult::Wait();
    const QByteArrayView status = Mid(frame, 0, 2);
    const bool weight = status == "ST" || status == "US" || status == "ZR";
    if (!weight && status != "OL" && status != "UL")
        return TParseResult::Wait();
    TFrameReading reading;
    if (!weight) {
        reading.OutOfRange = true;
        return TParseResult::Frame(rx.size(), reading);
    }
    reading.OutOfRange = false;
    reading.Stable = status == "ST";
    if (!Wide)
        reading.Kind = Mid(frame, 3, 2) == "GS" ? 2 : 1;
    const auto value =
        Wide ? IndParse::Weight(Mid(frame, 6, 1), Mid(frame, 7, 8)) : IndParse::Weight(Mid(frame, 6, 8));
    reading.Valid = value.has_value();
    if (value)
        reading.Weights = TFrameWeights{*value, *value, 0};
    return TParseResult::Frame(rx.size(), reading);
}
