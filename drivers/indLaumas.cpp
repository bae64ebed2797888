#include "indLaumas.h"

using IndParse::At;
using IndParse::Mid;

// Positions in comments count from 1, as the indicator's manual writes
// them; Mid() and At() take 0-based offsets.

// ---- streaming formats ----

TLaumasContProtocol::TFormat TLaumasContProtocol::FormatOf(quint32 format) {
    switch (format) {
    case Format2:
        return {true, 2, "O-L", true};
    case Format3:
        return {true, 9, "O-L", true};
    case Format4:
        return {true, 9, "######", false};
    default:
        return {false, 0, "^^^^^^", true};
    }
}

TLaumasContProtocol::TLaumasContProtocol(quint32 format) : Format(FormatOf(format)) {}

TParseResult TLaumasContProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    if (!Format.FromAmpersand) {
        // The six characters before the first CR LF; a CR LF closer to the
        // front leaves the buffer to grow past its limit.
        const qsizetype crlf = rx.indexOf("\r\n");
        if (crlf < 6)
            return TParseResult::Wait(rx.size() > 16 ? rx.size() : 0);
        return TParseResult::Frame(rx.size(), ReadFrame(rx.sliced(crlf - 6, 8), nowMs));
    }
    const qsizetype start = rx.indexOf('&');
    if (start < 0)
        return TParseResult::Wait(rx.size() > 38 ? rx.size() : 0);
    if (rx.size() - start < 19)
        return TParseResult::Wait(start);
    return TParseResult::Frame(rx.size(), ReadFrame(rx.sliced(start, 19), nowMs));
}

TFrameReading TLaumasContProtocol::ReadFrame(QByteArrayView frame, qint64 nowMs) {
    TFrameReading reading;
    reading.Kind = 2;
    const QByteArrayView raw = Mid(frame, Format.WeightAt, 6);
    const QByteArrayView field = IndParse::TrimControl(raw);
    if (IndParse::HasControlCharacter(raw)) {
        // Blanks pad a weight; any other control character is line noise
        // that trimming would otherwise turn into a number.
        reading.OutOfRange = false;
        reading.Valid = false;
    } else if (field == Format.Overload) {
        reading.OutOfRange = true;
    } else {
        reading.OutOfRange = false;
        if (const auto value = IndParse::Weight(field)) {
            const double weight = Format.Scaled ? *value * IndParse::DecimalFactor(Decimals) : *value;
            reading.Valid = true;
            reading.Weights = TFrameWeights{weight, weight, 0};
            Stability.Update(weight, weight, nowMs);
            reading.Stable = Stability.StableFor(nowMs, StableAfterMs);
        } else {
            reading.Valid = false;
        }
    }
    return reading;
}

// ---- Modbus RTU ----

const QByteArray TLaumasModbusProtocol::ReadRequest("\x01\x03\x00\x06\x00\x08\xA4\x0D", 8);
const QByteArray TLaumasModbusProtocol::ZeroRequest("\x01\x10\x00\x05\x00\x01\x02\x00\x64\xA7\xEE", 11);

namespace {
const QByteArray ModbusReplyMarker("\x01\x03\x10", 3);

quint32 BigEndian32(QByteArrayView bytes, qsizetype at) {
    quint32 value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = (value << 8) | static_cast<quint8>(At(bytes, i));
    return value;
}
} // namespace

quint16 TLaumasModbusProtocol::Crc16(QByteArrayView bytes) {
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
    }
    return crc;
}

int TLaumasModbusProtocol::DecimalsOfResolution(quint8 code) {
    if (code > 18)
        return -1; // the indicator's code is unknown: decimals stay
    return code < 7 ? 0 : (code - 7) / 3 + 1;
}

std::optional<TCommand> TLaumasModbusProtocol::NextCommand(TRequests& requests, const TCommandInput&) {
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        return TCommand{ZeroRequest, Asked};
    }
    Asked = ECommand::Read;
    return TCommand{ReadRequest, Asked};
}

TParseResult TLaumasModbusProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    if (Asked == ECommand::Zero) {
        // The echo of the write: eight bytes, not read.
        if (rx.size() != 8)
            return TParseResult::Wait();
        Asked = ECommand::Read;
        return TParseResult::Frame(rx.size());
    }
    const qsizetype start = rx.indexOf(ModbusReplyMarker);
    if (start < 0)
        return TParseResult::Wait(rx.size() > 2 * ReplyLength ? rx.size() : 0);
    if (rx.size() - start < ReplyLength)
        return TParseResult::Wait(start);
    const QByteArrayView reply = rx.sliced(start, ReplyLength);
    const auto sent =
        static_cast<quint16>(static_cast<quint8>(At(reply, 19)) | static_cast<quint8>(At(reply, 20)) << 8);
    if (Crc16(Mid(reply, 0, 19)) != sent) {
        // A corrupted reply is no reading: it goes, and the next one or the
        // time-out follows.
        return TParseResult::Wait(rx.size());
    }
    return TParseResult::Frame(rx.size(), ReadReply(reply));
}

// Offsets from 0: 3 status high (bit 0 net negative, bit 2 net shown, bit 3
// stable), 4 status low (bits 0-6 error or overload, bit 7 gross negative),
// 5-8 gross, 9-12 net, 18 resolution code.
TFrameReading TLaumasModbusProtocol::ReadReply(QByteArrayView reply) {
    TFrameReading reading;
    const auto high = static_cast<quint8>(At(reply, 3));
    const auto low = static_cast<quint8>(At(reply, 4));
    if (low & 0x7F) {
        reading.OutOfRange = true;
        return reading;
    }
    reading.OutOfRange = false;
    reading.Valid = true;
    if (const int decimals = DecimalsOfResolution(static_cast<quint8>(At(reply, 18))); decimals >= 0)
        Decimals = decimals;
    const double factor = IndParse::DecimalFactor(Decimals);
    const double gross = factor * BigEndian32(reply, 5) * ((low & 0x80) ? -1 : 1);
    const double net = factor * BigEndian32(reply, 9) * ((high & 0x01) ? -1 : 1);
    reading.Weights = TFrameWeights{gross, net, gross - net};
    reading.Kind = (high & 0x04) ? 1 : 2;
    reading.Stable = (high & 0x08) != 0;
    return reading;
}

// ---- ASCII ----

QByteArray TLaumasAsciiProtocol::Request(QByteArrayView body) {
    quint8 check = 0;
    for (char c : body)
        check ^= static_cast<quint8>(c);
    return "$" + body.toByteArray() + QByteArray::number(check, 16).toUpper().rightJustified(2, '0') + "\r";
}

std::optional<TCommand> TLaumasAsciiProtocol::NextCommand(TRequests& requests, const TCommandInput& input) {
    Tare = input.Tare;
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        return TCommand{Request("01ZERO"), Asked};
    }
    Asked = ECommand::Read;
    return TCommand{Request(Step == ReadDecimals ? "01D" : "01n"), Asked};
}

TParseResult TLaumasAsciiProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    if (Asked == ECommand::Zero) {
        // The answer to the zero request is not read.
        Asked = ECommand::Read;
        return TParseResult::Frame(rx.size());
    }
    const bool decimalsReply = Step == ReadDecimals;
    const qsizetype length = decimalsReply ? 9 : 14;
    const qsizetype start = rx.indexOf('&');
    if (start < 0)
        return TParseResult::Wait();
    if (rx.size() - start < length)
        return TParseResult::Wait(start);
    const QByteArrayView reply = rx.sliced(start, length);
    if (!reply.endsWith('\r'))
        return TParseResult::Wait(start);
    if (!decimalsReply)
        return TParseResult::Frame(rx.size(), ReadWeightReply(reply, nowMs));
    const char digit = At(reply, 3);
    if (digit >= '0' && digit <= '9')
        Decimals = digit - '0';
    Step = ReadWeight;
    return TParseResult::Frame(rx.size());
}

// Weight reply (from 1): "&", address, weight or "O-L"/"O-F" at 4-9, "t"
// (gross) or "n" (net) at 10. Only one of the two comes per reply; the other
// follows from the tare the reading held when the request went out, so gross
// - net is always the tare.
TFrameReading TLaumasAsciiProtocol::ReadWeightReply(QByteArrayView reply, qint64 nowMs) {
    TFrameReading reading;
    const QByteArrayView field = IndParse::TrimControl(Mid(reply, 3, 6));
    if (field == "O-L" || field == "O-F") {
        reading.OutOfRange = true;
        Step = ReadWeight;
        return reading;
    }
    reading.OutOfRange = false;
    const auto value = IndParse::Weight(field);
    const char kind = At(reply, 9);
    if (!value || (kind != 't' && kind != 'n')) {
        reading.Valid = false;
        return reading;
    }
    const double weight = *value * IndParse::DecimalFactor(Decimals);
    Step = kind == 't' ? AfterGross : ReadDecimals;
    reading.Valid = true;
    reading.Weights =
        kind == 't' ? TFrameWeights{weight, weight - Tare, Tare} : TFrameWeights{weight + Tare, weight, Tare};
    Stability.Update(reading.Weights->Net, reading.Weights->Gross, nowMs);
    reading.Stable = Stability.StableFor(nowMs, StableAfterMs);
    return reading;
}

// ---- P190 ticket ----

namespace {

enum class ETicketPart { Tare, Net, Gross };

// The part a ticket line carries by its label. The long labels go first: a
// "NET" line followed by blanks also holds "T" and four blanks.
std::optional<ETicketPart> PartOfLine(QByteArrayView line) {
    if (line.contains("TARE"))
        return ETicketPart::Tare;
    if (line.contains("NET"))
        return ETicketPart::Net;
    if (line.contains("GROSS"))
        return ETicketPart::Gross;
    if (line.contains("T    "))
        return ETicketPart::Tare;
    if (line.contains("N    "))
        return ETicketPart::Net;
    if (line.contains("G    "))
        return ETicketPart::Gross;
    return std::nullopt;
}

} // namespace

TParseResult TLaumasP190Protocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    // A buffer shown afresh (emptied by the machine since) is read from its
    // start.
    if (received.NewFrom == 0 || received.NewFrom < Ticket.ReadTo)
        Ticket = {};
    for (qsizetype lf = rx.indexOf('\n', Ticket.ReadTo); lf >= 0; lf = rx.indexOf('\n', Ticket.ReadTo)) {
        const QByteArrayView line = rx.sliced(Ticket.ReadTo, lf - Ticket.ReadTo);
        Ticket.ReadTo = lf + 1;
        ++Ticket.Lines;
        // The value runs from the 7th character up to the third-last. A
        // later line of a part replaces an earlier one: of two tickets, the
        // later one's values count.
        if (const std::optional<ETicketPart> part = PartOfLine(line); part && line.size() > 8) {
            if (const auto value = IndParse::Weight(Mid(line, 6, line.size() - 8)))
                (*part == ETicketPart::Tare  ? Ticket.Tare
                 : *part == ETicketPart::Net ? Ticket.Net
                                             : Ticket.Gross) = *value;
        }
        // A whole ticket is ten lines or more with all three parts.
        if (Ticket.Lines >= 10 && Ticket.Tare && Ticket.Net && Ticket.Gross) {
            TFrameReading reading;
            reading.Weights = TFrameWeights{*Ticket.Gross, *Ticket.Net, *Ticket.Tare};
            reading.OutOfRange = false;
            reading.Stable = true;
            reading.Valid = true;
            const qsizetype end = Ticket.ReadTo;
            Ticket = {};
            return TParseResult::Frame(end, reading);
        }
    }
    return TParseResult::Wait();
}

// ---- the family's driver classes ----

std::span<const TDriverRow> LaumasDriverRows() {
    using namespace DriverVariant;
    using Cont = TLaumasContProtocol;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerial_Laumas_WDESK_L_Continuous_1", Continuous, O1, C1, P4, R1, T1,
                     MakeProtocol<Cont>, Cont::Format1),
        SerialDriver("TSerial_Laumas_WDESK_L_Continuous_2", Continuous, O1, C1, P4, R1, T1,
                     MakeProtocol<Cont>, Cont::Format2),
        SerialDriver("TSerial_Laumas_WDESK_L_Continuous_3", Continuous, O1, C1, P4, R1, T1,
                     MakeProtocol<Cont>, Cont::Format3),
        SerialDriver("TSerial_Laumas_WDESK_L_Continuous_4", Continuous, O1, C1, P4, R1, T1,
                     MakeProtocol<Cont>, Cont::Format4),
        SerialDriver("TSerial_Laumas_WDESK_L_CommandMode_1", Request, O1, C1, Cmd, R1, T1,
                     MakeProtocol<TLaumasModbusProtocol>),
        SerialDriver("TSerial_Laumas_WDESK_L_CommandMode_2", Request, O1, C1, Cmd, R1, T1,
                     MakeProtocol<TLaumasAsciiProtocol>),
        SerialDriver("TSerial_Laumas_WDESK_L_Print_P190", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TLaumasP190Protocol>),
        TcpDriver("TTcpIpLaumas_WDESK_L_Print_P190", Print, O4, C1, P3, R5, T3,
                  MakeProtocol<TLaumasP190Protocol>),
    };
    return rows;
}
