#include "indIT3000.h"

#include "uIndParse.h"

#include <climits>

using IndParse::At;
using IndParse::Mid;

// Positions below count from 0 within the receive buffer.

namespace {

const QByteArrayView CrLf("\r\n");

// A two-digit part of the record's date or time; 0 when it is no number.
int DatePart(QByteArrayView text) {
    const auto value = IndParse::Integer(text);
    return value && *value >= 0 && *value < 100 ? static_cast<int>(*value) : 0;
}

// The date and time the terminal stored the record at (minutes exact).
// A date or time that cannot exist gives none.
QDateTime RecordTime(QByteArrayView rx) {
    const QDate date(2000 + DatePart(Mid(rx, 11, 2)), DatePart(Mid(rx, 8, 2)), DatePart(Mid(rx, 5, 2)));
    const QTime time(DatePart(Mid(rx, 13, 2)), DatePart(Mid(rx, 16, 2)));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace

// ---- request ----

QByteArray TIT3000Protocol::ClockCommand(const QDateTime& now) {
    return "<ST" + now.toString(QStringLiteral("dd.MM.yyHH:mm:ss")).toLatin1() + '>';
}

std::optional<TCommand> TIT3000Protocol::NextCommand(TRequests& requests, const TCommandInput& input) {
    if (SetClock) {
        SetClock = false;
        Asked = ECommand::SetClock;
        return TCommand{ClockCommand(input.LocalNow), Asked};
    }
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        return TCommand{"<SZ>", Asked};
    }
    if (requests.Tare) {
        requests.Tare = false;
        Asked = ECommand::Tare;
        return TCommand{input.Tare > 0 ? "<TC>" : "<TA>", Asked};
    }
    if (requests.Alibi) {
        requests.Alibi = false;
        Asked = ECommand::Alibi;
        return TCommand{"<RN>", Asked};
    }
    Asked = ECommand::Read;
    return TCommand{"<RM>", Asked};
}

TParseResult TIT3000Protocol::Parse(TReceived received, qint64) {
    const QByteArrayView all = received.Bytes;
    // Every reply starts with "<": what comes before it is not the terminal's.
    const qsizetype start = all.indexOf('<');
    if (start < 0)
        return TParseResult::Wait(all.size());
    TParseResult result = ParseReply(all.sliced(start));
    result.Consumed += start;
    return result;
}

TParseResult TIT3000Protocol::ParseReply(QByteArrayView rx) {
    if (Asked == ECommand::Read || Asked == ECommand::Alibi)
        return ParseWeight(rx);
    // Any line completes the clock command, a few characters the zero and
    // the tare; taken at its end, so the rest of it is not left to look like
    // the start of the next reply.
    if ((Asked != ECommand::SetClock && rx.size() <= 4) || !rx.endsWith(CrLf))
        return TParseResult::Wait();
    Asked = ECommand::Read;
    return TParseResult::Frame(rx.size());
}

TParseResult TIT3000Protocol::ParseWeight(QByteArrayView rx) {
    if (rx.size() <= 4 || !rx.endsWith(CrLf))
        return TParseResult::Wait();
    TFrameReading reading;
    if (rx.startsWith("<12>")) {
        reading.OutOfRange = true;
        reading.Valid = false;
        reading.Weights = TFrameWeights{};
        return TParseResult::Frame(rx.size(), reading);
    }
    const auto gross = IndParse::Weight(Mid(rx, 23, 8));
    const auto tare = IndParse::Weight(Mid(rx, 31, 8));
    const auto net = IndParse::Weight(Mid(rx, 39, 8));
    if (!gross || !tare || !net) {
        reading.Valid = false;
        return TParseResult::Frame(rx.size(), reading);
    }
    reading.AlibiNbr = 0;
    reading.RecordTime = QDateTime();
    reading.Weights = TFrameWeights{*gross, *net, *tare};
    reading.OutOfRange = false;
    reading.Valid = true;
    // A record asked for while the weight moves is not taken: the window
    // asks again.
    reading.Stable = At(rx, 3) != '1';
    if (*reading.Stable && Asked == ECommand::Alibi) {
        Asked = ECommand::Read;
        reading.RecordTime = RecordTime(rx);
        if (const auto number = IndParse::Integer(Mid(rx, 18, 4)); number && *number >= 0)
            reading.AlibiNbr = static_cast<qint32>(*number);
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- 17-byte lines ----

// The last complete line ending LF counts; a fragment before an LF (the
// stream was joined mid-line) is dropped, and whatever follows the line
// stays for the next one, so no line is lost however the bytes arrive.
TParseResult TIT3000AutoProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    const qsizetype lf = rx.lastIndexOf('\n');
    if (lf < 0)
        return TParseResult::Wait(rx.size() > LineLength ? rx.size() : 0);
    const qsizetype start = lf + 1 - LineLength;
    if (start < 0 || rx.indexOf('\n', start) != lf)
        return TParseResult::Wait(lf + 1);
    const QByteArrayView line = rx.sliced(start, LineLength);
    TFrameReading reading;
    const QByteArrayView weight = IndParse::TrimControl(Mid(line, 2, 10));
    if (weight == "--------") {
        reading.OutOfRange = true;
        return TParseResult::Frame(lf + 1, reading);
    }
    reading.OutOfRange = false;
    const auto value = IndParse::Weight(weight);
    reading.Valid = value.has_value();
    if (value) {
        reading.Weights = TFrameWeights{*value, *value, 0};
        reading.Stable = IndParse::TrimControl(Mid(line, 0, 2)) != "SD";
    }
    return TParseResult::Frame(lf + 1, reading);
}

// ---- Toledo continuous ----

// Frames are read in order from their STX; a candidate that does not end
// with CR at 16 was cut at a status byte that happens to be STX, and the
// search moves on past it, so a frame joined mid-way never reads as a weight.
TParseResult TIT3000ToledoProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    for (qsizetype start = rx.indexOf('\x02'); start >= 0; start = rx.indexOf('\x02', start + 1)) {
        if (rx.size() - start < FrameLength)
            return TParseResult::Wait(start);
        if (rx.at(start + 16) == '\r')
            return TParseResult::Frame(start + FrameLength, Read(rx.sliced(start, FrameLength)));
    }
    return TParseResult::Wait(rx.size());
}

TFrameReading TIT3000ToledoProtocol::Read(QByteArrayView frame) {
    TFrameReading reading;
    // Status word A carries the decimal code, word B what the weight is.
    const auto a = static_cast<quint8>(frame.at(1));
    const auto b = static_cast<quint8>(frame.at(2));
    const bool netFrame = b & 0x01;
    const bool negative = b & 0x02;
    const bool outOfRange = b & 0x04;
    const bool motion = b & 0x08;
    if (outOfRange) {
        reading.OutOfRange = true;
        return reading;
    }
    reading.OutOfRange = false;
    const auto weight = IndParse::Weight(negative ? "-" : "", Mid(frame, 4, 6));
    const auto tare = IndParse::Weight(Mid(frame, 10, 6));
    if (!weight || !tare) {
        reading.Valid = false;
        return reading;
    }
    const double factor = (a & 0x07) == 4 ? 10 : 1;
    const double value = *weight * factor;
    const double tareValue = *tare * factor;
    reading.Valid = true;
    reading.Weights = netFrame ? TFrameWeights{value + tareValue, value, tareValue}
                               : TFrameWeights{value, value - tareValue, tareValue};
    reading.Stable = !motion;
    return reading;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> IT3000DriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerial_IT3000", Request, O1, C1, Cmd, R1, T1, MakeProtocol<TIT3000Protocol>),
        TcpDriver("TTcpIP_IT3000", Request, O4, C1, Cmd, R3, T2, MakeProtocol<TIT3000Protocol>),
        SerialDriver("TSerial_IT3000_Auto", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TIT3000AutoProtocol>),
        SerialDriver("TSerial_IT3000_Toledo_Auto", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TIT3000ToledoProtocol>),
    };
    return rows;
}
