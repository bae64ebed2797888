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

bool TLaumasContProtocol::CutFrame(QByteArray& rx) const {
    if (!Format.FromAmpersand) {
        // The six characters before the first CR LF; a CR LF closer to the
        // front leaves the buffer to grow past its limit.
        const qsizetype crlf = rx.indexOf("\r\n");
        if (crlf >= 6)
            rx = rx.mid(crlf - 6, 8);
        return rx.size() == 8 && rx.endsWith("\r\n");
    }
    const qsizetype start = rx.indexOf('&');
    if (start >= 0)
        rx = rx.mid(start, 19);
    return rx.size() == 19 && rx.startsWith('&');
}

bool TLaumasContProtocol::ParseFrame(TTransmission& t) {
    t.WeightKind = 2;
    QByteArray& rx = t.RxText;
    if (!CutFrame(rx)) {
        if (rx.size() > (Format.FromAmpersand ? 38 : 16))
            rx.clear();
        return false;
    }
    const QByteArrayView raw = Mid(rx, Format.WeightAt, 6);
    const QByteArrayView field = IndParse::TrimControl(raw);
    if (IndParse::HasControlCharacter(raw)) {
        // Blanks pad a weight; any other control character is line noise
        // that trimming would otherwise turn into a number.
        t.OutOfRange = false;
        t.Valid = false;
    } else if (field == Format.Overload) {
        t.OutOfRange = true;
    } else {
        t.OutOfRange = false;
        if (const auto value = IndParse::Weight(field)) {
            t.Valid = true;
            t.Gross = t.Net = Format.Scaled ? *value * t.GetDecimalFactor() : *value;
            t.Tare = 0;
            const qint64 now = t.MillisecondsSinceCreate();
            Stability.Update(t.Net, t.Gross, now);
            t.Stable = Stability.StableFor(now, StableAfterMs);
        } else {
            t.Valid = false;
        }
    }
    rx.clear();
    return true;
}

// ---- Modbus RTU ----

const QByteArray TLaumasModbusProtocol::ReadRequest("\x01\x03\x00\x06\x00\x08\xA4\x0D", 8);
const QByteArray TLaumasModbusProtocol::ZeroRequest("\x01\x10\x00\x05\x00\x01\x02\x00\x64\xA7\xEE", 11);

namespace {
const QByteArray ModbusReplyMarker("\x01\x03\x10", 3);

quint32 BigEndian32(const QByteArray& bytes, qsizetype at) {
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

std::optional<QByteArray> TLaumasModbusProtocol::NextCommand(TTransmission& t) {
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return ZeroRequest;
    }
    t.LastCommand = TTransmission::CmdRead;
    return ReadRequest;
}

bool TLaumasModbusProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (t.LastCommand == TTransmission::CmdZero) {
        // The echo of the write: eight bytes, not read.
        if (rx.size() != 8)
            return false;
        t.LastCommand = TTransmission::CmdRead;
        rx.clear();
        return true;
    }
    const qsizetype start = rx.indexOf(ModbusReplyMarker);
    if (start >= 0)
        rx = rx.mid(start, ReplyLength);
    if (rx.size() == ReplyLength && rx.startsWith(ModbusReplyMarker)) {
        const auto sent =
            static_cast<quint16>(static_cast<quint8>(At(rx, 19)) | static_cast<quint8>(At(rx, 20)) << 8);
        if (Crc16(Mid(rx, 0, 19)) != sent) {
            // A corrupted reply is no reading: it goes, and the next one or
            // the time-out follows.
            rx.clear();
            return false;
        }
        ReadReply(t, rx);
        rx.clear();
        return true;
    }
    if (rx.size() > 2 * ReplyLength)
        rx.clear();
    return false;
}

// Offsets from 0: 3 status high (bit 0 net negative, bit 2 net shown, bit 3
// stable), 4 status low (bits 0-6 error or overload, bit 7 gross negative),
// 5-8 gross, 9-12 net, 18 resolution code.
void TLaumasModbusProtocol::ReadReply(TTransmission& t, const QByteArray& reply) {
    const auto high = static_cast<quint8>(At(reply, 3));
    const auto low = static_cast<quint8>(At(reply, 4));
    if (low & 0x7F) {
        t.OutOfRange = true;
        return;
    }
    t.OutOfRange = false;
    t.Valid = true;
    if (const int decimals = DecimalsOfResolution(static_cast<quint8>(At(reply, 18))); decimals >= 0)
        t.Decimals = decimals;
    const double factor = t.GetDecimalFactor();
    t.Gross = factor * BigEndian32(reply, 5) * ((low & 0x80) ? -1 : 1);
    t.Net = factor * BigEndian32(reply, 9) * ((high & 0x01) ? -1 : 1);
    t.Tare = t.Gross - t.Net;
    t.WeightKind = (high & 0x04) ? 1 : 2;
    t.Stable = (high & 0x08) != 0;
}

// ---- ASCII ----

QByteArray TLaumasAsciiProtocol::Request(QByteArrayView body) {
    quint8 check = 0;
    for (char c : body)
        check ^= static_cast<quint8>(c);
    return "$" + body.toByteArray() + QByteArray::number(check, 16).toUpper().rightJustified(2, '0') + "\r";
}

std::optional<QByteArray> TLaumasAsciiProtocol::NextCommand(TTransmission& t) {
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return Request("01ZERO");
    }
    t.LastCommand = TTransmission::CmdRead;
    return Request(Step == ReadDecimals ? "01D" : "01n");
}

bool TLaumasAsciiProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const bool decimalsReply = t.LastCommand == TTransmission::CmdZero || Step == ReadDecimals;
    const qsizetype length = decimalsReply ? 9 : 14;
    const qsizetype start = rx.indexOf('&');
    if (start >= 0)
        rx = rx.mid(start, length);
    if (t.LastCommand == TTransmission::CmdZero) {
        // The answer to the zero request is not read.
        rx.clear();
        return true;
    }
    if (t.LastCommand != TTransmission::CmdRead || rx.size() != length || !rx.startsWith('&') ||
        !rx.endsWith('\r'))
        return false;
    if (decimalsReply) {
        const char digit = At(rx, 3);
        if (digit >= '0' && digit <= '9')
            t.Decimals = digit - '0';
        Step = ReadWeight;
    } else {
        ReadWeightReply(t, rx);
    }
    rx.clear();
    return true;
}

// Weight reply (from 1): "&", address, weight or "O-L"/"O-F" at 4-9, "t"
// (gross) or "n" (net) at 10. Only one of the two comes per reply; the other
// follows from the tare the reading holds, so gross - net is always the tare.
void TLaumasAsciiProtocol::ReadWeightReply(TTransmission& t, const QByteArray& reply) {
    const QByteArrayView field = IndParse::TrimControl(Mid(reply, 3, 6));
    if (field == "O-L" || field == "O-F") {
        t.OutOfRange = true;
        Step = ReadWeight;
        return;
    }
    t.OutOfRange = false;
    const auto value = IndParse::Weight(field);
    if (!value) {
        t.Valid = false;
        return;
    }
    const char kind = At(reply, 9);
    if (kind == 't') {
        t.Valid = true;
        t.Gross = *value * t.GetDecimalFactor();
        t.Net = t.Gross - t.Tare;
        Step = AfterGross;
    } else if (kind == 'n') {
        t.Valid = true;
        t.Net = *value * t.GetDecimalFactor();
        t.Gross = t.Net + t.Tare;
        Step = ReadDecimals;
    } else {
        t.Valid = false;
    }
    const qint64 now = t.MillisecondsSinceCreate();
    Stability.Update(t.Net, t.Gross, now);
    t.Stable = Stability.StableFor(now, StableAfterMs);
}

// ---- P190 ticket ----

namespace {

enum class ETicketPart { Tare, Net, Gross };

// The part a ticket line carries by its label. The long labels go first: a
// "NET" line followed by blanks also holds "T" and four blanks.
std::optional<ETicketPart> PartOfLine(const QByteArray& line) {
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

bool TLaumasP190Protocol::ParseFrame(TTransmission& t) {
    t.BufferClearTimer->Stop();
    const QList<QByteArray> lines = t.RxText.split('\n');
    bool found[3] = {false, false, false};
    // From the last line back: when two tickets are in the buffer, the later
    // one's values count.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const std::optional<ETicketPart> part = PartOfLine(*line);
        if (!part || found[static_cast<int>(*part)])
            continue;
        // The value runs from the 7th character up to the third-last.
        const auto value =
            line->size() > 8 ? IndParse::Weight(Mid(*line, 6, line->size() - 8)) : std::optional<double>();
        if (!value)
            continue;
        (*part == ETicketPart::Tare ? t.Tare : *part == ETicketPart::Net ? t.Net : t.Gross) = *value;
        found[static_cast<int>(*part)] = true;
        if (found[0] && found[1] && found[2])
            break;
    }
    // A whole ticket is more than ten LF-separated pieces; a text ending in
    // LF has an empty last piece, which counts.
    const bool whole = found[0] && found[1] && found[2] && lines.size() > 10;
    t.OutOfRange = !whole;
    t.Stable = whole;
    t.Valid = whole;
    if (whole)
        t.RxText.clear();
    // A partial ticket goes 3000 ms after its last chunk.
    t.BufferClearTimer->Start();
    return whole;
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
