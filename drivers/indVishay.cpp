/*
 * Reads weights from a Vishay indicator, either by command and reply or from a continuous stream,
 * and lists one serial driver for each way. On request, NextCommand stores what it asked in Asked,
 * and ParseReply uses that to interpret the next buffer, so a reply has to be parsed before the
 * next command is chosen. Streamed data bypasses Asked; both ways share ReadStatusFrame.
 */
#include "indVishay.h"

#include "uIndParse.h"

using IndParse::Mid;

namespace {

const QByteArrayView CrLf("\r\n");

// For the forms without a status byte: any weight that reads counts as stable and in range, gross
// equal to net. Otherwise only Valid is set, to false.
TFrameReading ReadWeight(std::optional<double> weight) {
    TFrameReading reading;
    reading.Valid = weight.has_value();
    if (weight) {
        reading.Weights = TFrameWeights{*weight, *weight, 0};
        reading.OutOfRange = false;
        reading.Stable = true;
    }
    return reading;
}

} // namespace

// The frame must not be empty, as its first byte is read unchecked; both callers pass exactly
// StatusFrameLength bytes.
TFrameReading TVishayProtocol::ReadStatusFrame(QByteArrayView frame) {
    TFrameReading reading;
    const auto status = static_cast<quint8>(frame.at(0));
    // Either bit, 0x20 or 0x08, is enough to reject the weight before its digits are read.
    if (status & 0x28) {
        reading.OutOfRange = true;
        reading.Valid = false;
        reading.Weights = TFrameWeights{};
        return reading;
    }
    const auto weight = IndParse::Weight(Mid(frame, 1, 1), Mid(frame, 2, 6));
    reading.Valid = weight.has_value();
    if (weight) {
        reading.Weights = TFrameWeights{*weight, *weight, 0};
        reading.OutOfRange = false;
        // Status 0x12, for example, gives kind 1 and stable; 0x00 gives kind 2 and moving.
        reading.Kind = (status & 0x02) ? 1 : 2;
        reading.Stable = (status & 0x10) != 0;
    }
    return reading;
}

// Each call clears at most one request, zero before alibi. With both pending, three calls send
// "0", "A" and "?".
std::optional<TCommand> TVishayProtocol::NextCommand(TRequests& requests, const TCommandInput&) {
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        return TCommand{"0", Asked};
    }
    if (requests.Alibi) {
        requests.Alibi = false;
        Asked = ECommand::Alibi;
        return TCommand{"A", Asked};
    }
    Asked = ECommand::Read;
    return TCommand{"?", Asked};
}

TParseResult TVishayProtocol::Parse(TReceived received, qint64) {
    return Request ? ParseReply(received.Bytes) : ParseStreamed(received.Bytes);
}

TParseResult TVishayProtocol::ParseStreamed(QByteArrayView rx) {
    if (rx.contains("Print")) {
        // The print key: the reading as the last frame left it, as a print.
        TFrameReading reading;
        reading.Print = true;
        return TParseResult::Frame(rx.size(), reading);
    }
    const qsizetype cr = rx.lastIndexOf('\r');
    // Takes the nine bytes that end at the last CR: with cr = 20, bytes 12 to 20. If that CR lies
    // before index 8, the first nine bytes cannot end in CR and the check below waits.
    const QByteArrayView frame = cr >= StatusFrameLength - 1
                                     ? rx.sliced(cr + 1 - StatusFrameLength, StatusFrameLength)
                                     : rx.first(std::min<qsizetype>(rx.size(), StatusFrameLength));
    if (frame.size() != StatusFrameLength || !frame.endsWith('\r'))
        return TParseResult::Wait();
    return TParseResult::Frame(rx.size(), ReadStatusFrame(frame));
}

// The whole buffer is the reply.
TParseResult TVishayProtocol::ParseReply(QByteArrayView rx) {
    // Asked returns to Read here, so that later bytes aren't swallowed as a second
    // acknowledgement.
    if (Asked == ECommand::Zero) {
        // Whatever comes first acknowledges the zero.
        Asked = ECommand::Read;
        return TParseResult::Frame(rx.size());
    }
    if (Asked == ECommand::Alibi)
        return ParseAlibiRecord(rx);
    // Tested before the status frame, which ends in a bare CR.
    if (rx.contains(CrLf))
        return ParsePrintedLine(rx);
    if (rx.size() == StatusFrameLength && rx.endsWith('\r'))
        return TParseResult::Frame(rx.size(), ReadStatusFrame(rx));
    return TParseResult::Wait();
}

TParseResult TVishayProtocol::ParsePrintedLine(QByteArrayView all) {
    // What follows the last line end is the start of a line still on its way.
    const QByteArrayView rx = all.first(all.lastIndexOf(CrLf) + CrLf.size());
    // "NET  :" is looked for only when there is no "GROSS:".
    qsizetype start = rx.indexOf("GROSS:");
    if (start < 0)
        start = rx.indexOf("NET  :");
    const bool labelled = start >= 0;
    if (!labelled && rx.size() < RecordLength)
        return TParseResult::Wait();
    const QByteArrayView line = labelled ? rx.sliced(start) : rx.last(RecordLength);
    // An alibi number and a blank in front of the weight.
    const bool record = !labelled && line.at(line.size() - 13) == ' ';
    QByteArray text = line.chopped(CrLf.size()).toByteArray();
    // In a 17-byte record the number takes bytes 0 to 3, the blank is byte 4 and the weight bytes
    // 5 to 11. This chop drops bytes 12 to 14, the CR LF being gone already.
    if (record)
        text.chop(3);
    qint32 alibi = 0;
    if (record) {
        const auto number = IndParse::Integer(Mid(text, 0, 4));
        alibi = number && *number >= 0 ? static_cast<qint32>(*number) : 0;
        text = text.mid(5);
    }
    for (const char* mark : {"GROSS:", "NET  :", "<", ">", "kg"}) {
        const qsizetype at = text.indexOf(mark);
        if (at >= 0)
            text.remove(at, qstrlen(mark));
    }
    TFrameReading reading = ReadWeight(IndParse::Weight(text));
    reading.AlibiNbr = alibi;
    reading.Print = true;
    return TParseResult::Frame(all.size(), reading);
}

TParseResult TVishayProtocol::ParseAlibiRecord(QByteArrayView rx) {
    // The length must match exactly; a shorter or longer buffer waits with nothing consumed.
    if (rx.size() != RecordLength || !rx.endsWith(CrLf))
        return TParseResult::Wait();
    const auto number = IndParse::Integer(Mid(rx, 0, 4));
    TFrameReading reading = ReadWeight(IndParse::Weight(Mid(rx, 5, 7)));
    reading.AlibiNbr = number && *number >= 0 ? static_cast<qint32>(*number) : 0;
    return TParseResult::Frame(rx.size(), reading);
}

// ---- the family's driver classes ----

std::span<const TDriverRow> VishayDriverRows() {
    using namespace DriverVariant;
    // Static, because the returned span only points at the rows.
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialVishay_VT200_Req", Request, O1, C1, Cmd, R2, T1, MakeProtocol<TVishayProtocol>,
                     TVishayProtocol::OnRequest),
        SerialDriver("TSerialVishay_VT200_Cont1", Continuous, O1, C1, P5, R1, T1,
                     MakeProtocol<TVishayProtocol>),
    };
    return rows;
}
