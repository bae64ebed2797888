/*
 * Simulates several indicator protocols as tables that pair receiver names with a TSimBehaviour. A
 * behaviour here either streams frames, answers requests or prints a ticket, and its handlers
 * format the TSimState they are given with the small helpers for sign, field, status and counts.
 * Request handlers may change that state, so a zero or tare affects later frames built from it.
 * Everything is in an unnamed namespace except the functions at the end, which hand out the
 * finished tables.
 */
#include "uSimMiscFamilies.h"

#include <algorithm>
#include <cmath>

namespace {

// A weight with its decimal mark, right-aligned in a field of zeros.
QByteArray Field(double value, int decimals, int width) {
    // The decimal mark counts towards the width: 12.5 at one decimal in six places gives "0012.5".
    // The sign is dropped, so callers send it separately where the format has one, and a text
    // longer than the width loses its last characters.
    return QByteArray::number(std::fabs(value), 'f', decimals).rightJustified(width, '0', true);
}

// A weight in display counts (no mark), as binary and scaled formats send it.
quint32 Counts(double value, int decimals) {
    // 12.34 at two decimals gives 1234. Rounding matters because the product can fall just below a
    // whole count, and a plain cast would then lose one. The sign is dropped here too.
    return static_cast<quint32>(std::llround(std::fabs(value) * std::pow(10.0, decimals)));
}

char Sign(double value, char plus) {
    return value < 0 ? '-' : plus;
}

QByteArray Status(const TSimState& s) {
    // Overload takes precedence over motion, so an unstable overload still reports "OL".
    return s.Overload ? "OL" : (s.Stable ? "ST" : "US");
}

double Net(const TSimState& s) {
    return s.Gross - s.Tare;
}

// ---- Laumas W-DESK-L ----

quint16 ModbusCrc(const QByteArray& bytes) {
    // Modbus RTU CRC-16: starts at 0xFFFF and works from the lowest bit up, hence the right shifts
    // and the reflected polynomial 0xA001.
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        // The cast stops bytes from 0x80 up from being sign-extended where char is signed, which
        // would also flip the high half of the CRC.
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
    }
    return crc;
}

QByteArray WithModbusCrc(QByteArray frame) {
    const quint16 crc = ModbusCrc(frame);
    // The CRC goes low byte first, unlike the big-endian data: 0x1234 is sent as 34 12.
    frame += static_cast<char>(crc & 0xFF);
    frame += static_cast<char>(crc >> 8);
    return frame;
}

void AppendBigEndian(QByteArray& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The third header byte announces 16 data bytes: two status bytes, four each for gross and net,
// five zeros and the resolution code. A field added or removed must change that count too. Two
// decimals give resolution code 7 + 3 = 10, and four or more give 16.
QByteArray LaumasModbusReply(const TSimState& s) {
    QByteArray reply("\x01\x03\x10", 3);
    const double net = Net(s);
    // Counts drops the sign, so the status bytes carry it: bit 0 here for the net, bit 7 of the
    // next byte for the gross.
    reply += static_cast<char>((net < 0 ? 0x01 : 0) | (s.Tare != 0 ? 0x04 : 0) | (s.Stable ? 0x08 : 0));
    reply += static_cast<char>((s.Overload ? 0x01 : 0) | (s.Gross < 0 ? 0x80 : 0));
    AppendBigEndian(reply, Counts(s.Gross, s.Decimals));
    AppendBigEndian(reply, Counts(net, s.Decimals));
    reply += QByteArray(5, '\0');
    // The resolution code: 0-6 no decimals, then three codes per decimal.
    reply += static_cast<char>(s.Decimals <= 0 ? 0 : 7 + 3 * (std::min(s.Decimals, 4) - 1));
    return WithModbusCrc(reply);
}

// Streaming formats: a weight field of six characters in counts (formats
// 1-3, scaled by the program) or with its mark (format 4).
QByteArray LaumasCounts(const TSimState& s) {
    // The minus sign takes one of the six places: at one decimal 12.3 gives "000123" and -12.3
    // gives "-00123".
    const QByteArray digits = QByteArray::number(Counts(s.Gross, s.Decimals));
    return s.Gross < 0 ? "-" + digits.rightJustified(5, '0') : digits.rightJustified(6, '0');
}

TSimBehaviour LaumasStream(int format) {
    TSimBehaviour b;
    // The format is captured by value because the lambda outlives this call. Formats 1 and 2
    // return early; 3 and 4 share the last frame and differ only in the field.
    b.Stream = [format](const TSimState& s) -> QByteArray {
        if (format == 1)
            return (s.Overload ? QByteArray("^^^^^^") : LaumasCounts(s)) + "\r\n";
        if (format == 2)
            return "&a" + (s.Overload ? QByteArray("   O-L") : LaumasCounts(s)) + "bcdefghijk\n";
        // Format 4 has two decimals whatever s.Decimals says, and its sign plus five characters
        // fill the same six places.
        const QByteArray field =
            format == 4 ? (s.Overload ? QByteArray("######") : (Sign(s.Gross, ' ') + Field(s.Gross, 2, 5)))
                        : (s.Overload ? QByteArray("   O-L") : LaumasCounts(s));
        return "&abcdefgh" + field + "ijk\n";
    };
    return b;
}

TSimFamily Laumas() {
    TSimBehaviour modbus;
    // Read: 8 bytes; write of one register (function 0x10): 9 + its byte count + CRC.
    modbus.RequestSize = [](const QByteArray& pending) -> qsizetype {
        // 0 means the size cannot be told yet: the function code is the second byte.
        if (pending.size() < 2)
            return 0;
        // The byte count sits at index 6, so seven bytes must be there first. The 9 is those seven
        // plus two for the CRC: a count of 2 makes a request of 11 bytes.
        if (pending.at(1) == '\x10')
            return pending.size() < 7 ? 0 : 9 + static_cast<quint8>(pending.at(6));
        return 8;
    };
    // The lengths are spelled out because the frames contain zero bytes, where a plain C string
    // would end.
    modbus.Requests = {
        {QByteArray("\x01\x03\x00\x06\x00\x08\xA4\x0D", 8), false,
         [](const QByteArray&, TSimState& s) { return LaumasModbusReply(s); }},
        {QByteArray("\x01\x10\x00\x05", 4), true,
         [](const QByteArray& request, TSimState& s) {
             // The handler zeroes whatever value the request writes.
             s.Gross = 0;
             // A write is confirmed by its first six bytes (address, function, start register,
             // register count) under a new CRC.
             return WithModbusCrc(request.left(6));
         }},
    };

    TSimBehaviour ascii;
    ascii.Terminator = "\r";
    // Replies carry their own CR. With two decimals the first one is "&0120000" and CR.
    ascii.Requests = {
        {"$01D45", false,
         [](const QByteArray&, TSimState& s) { return "&01" + QByteArray::number(s.Decimals) + "0000\r"; }},
        {"$01n6F", false,
         [](const QByteArray&, TSimState& s) {
             return "&01" + (s.Overload ? QByteArray("   O-L") : LaumasCounts(s)) + "tkg \r";
         }},
        {"$01ZERO03", false,
         [](const QByteArray&, TSimState& s) {
             s.Gross = 0;
             return QByteArray("&01OK\r");
         }},
    };

    TSimBehaviour p190;
    p190.Ticket = [](const TSimState& s) {
        // The value starts at the 7th character and ends before the unit.
        const auto line = [&](char label, double value) {
            // The value keeps its own minus sign, unlike Field: a net of -5 at one decimal prints
            // as "-5.0kg" after the label and five blanks.
            return label + QByteArray(5, ' ') + QByteArray::number(value, 'f', s.Decimals) + "kg\n";
        };
        return "LAUMAS W-DESK-L\nDATE 17/12/26\nTIME 19:20\nID 0042\n------------\n" + line('G', s.Gross) +
               line('T', s.Tare) + line('N', Net(s)) + "------------\nEND\n";
    };

    return {{{{"TSerial_Laumas_WDESK_L_Continuous_1"}, LaumasStream(1)},
             {{"TSerial_Laumas_WDESK_L_Continuous_2"}, LaumasStream(2)},
             {{"TSerial_Laumas_WDESK_L_Continuous_3"}, LaumasStream(3)},
             {{"TSerial_Laumas_WDESK_L_Continuous_4"}, LaumasStream(4)},
             {{"TSerial_Laumas_WDESK_L_CommandMode_1"}, modbus},
             {{"TSerial_Laumas_WDESK_L_CommandMode_2"}, ascii},
             {{"TSerial_Laumas_WDESK_L_Print_P190", "TTcpIpLaumas_WDESK_L_Print_P190"}, p190}}};
}

// ---- Satis STB-7 and T-Scale BWS-M ----

// The 18-character status line; an overload shows dashes.
QByteArray StatusLine(const TSimState& s, const QByteArray& end) {
    // Seven dashes stand in for the seven digits, so the line keeps its length; the sign before
    // them stays.
    const QByteArray weight = s.Overload ? QByteArray("-------") : Field(s.Gross, s.Decimals, 7);
    return Status(s) + ",GS," + Sign(s.Gross, '+') + weight + "kg" + end;
}

TSimFamily SatisTScale() {
    TSimBehaviour bwsm;
    bwsm.RequestLength = 1; // single letters, no terminator
    bwsm.Requests = {
        {"R", false,
         [](const QByteArray&, TSimState& s) {
             // No comma follows "GS" here, which makes this line one character shorter than
             // StatusLine. An overload shows in the status only, and the digits stay.
             return Status(s) + ",GS" + Sign(s.Gross, '+') + Field(s.Gross, s.Decimals, 7) + "kg\r\n";
         }},
        {"Z", false,
         [](const QByteArray&, TSimState& s) {
             s.Gross = 0;
             // The empty array means there is nothing to answer; the zero shows in the next "R"
             // reply.
             return QByteArray();
         }},
        {"T", false,
         [](const QByteArray&, TSimState& s) {
             s.Tare = s.Gross;
             return QByteArray();
         }},
    };

    TSimBehaviour stream;
    stream.Stream = [](const TSimState& s) { return StatusLine(s, "\r\n"); };

    TSimBehaviour weightLine;
    weightLine.Stream = [](const TSimState& s) {
        // The eight dashes replace the sign as well as the seven digits.
        const QByteArray weight =
            s.Overload ? QByteArray("--------") : (Sign(s.Gross, ' ') + Field(s.Gross, s.Decimals, 7));
        return weight + " kg\n";
    };

    TSimBehaviour print;
    print.Ticket = [](const TSimState& s) { return StatusLine(s, "\r\n"); };

    return {{{{"TSerial_TScale_BWS_M"}, bwsm},
             {{"TSerial_TScale_BWS_M_Auto", "TSerial_Satis_STB_7_F1"}, stream},
             {{"TSerial_Satis_STB_7_F2"}, weightLine},
             {{"TSerial_Satis_STB_7_Print1"}, print}}};
}

// ---- IHG TMI LP7510 and Caisun XK315A1 ----

QByteArray Lp7510Line(const TSimState& s) {
    // Serves both the stream and the "R" request. Unlike StatusLine it keeps the digits in an
    // overload and changes only the status.
    return Status(s) + ",GS," + Sign(s.Gross, '+') + Field(s.Gross, s.Decimals, 7) + "kg\r\n";
}

// Caisun reply: STX, address, weight characters least significant first,
// status byte (bit 4 overload, bit 6 stable), CR.
QByteArray CaisunReply(const TSimState& s, double value) {
    // 12.5 at one decimal is "0012.5" and goes out as "5.2100"; the decimal mark is reversed along
    // with the digits.
    QByteArray digits = Field(value, s.Decimals, 6);
    std::reverse(digits.begin(), digits.end());
    const char status = static_cast<char>((s.Overload ? 0x10 : 0) | (s.Stable ? 0x40 : 0));
    // "01" is a separate piece because a hex escape takes in every hex digit after it: "\x0201"
    // would be read as a single character.
    return "\x02" + QByteArray("01") + digits + status + "0\r";
}

TSimFamily IhgCaisun() {
    TSimBehaviour lpStream;
    lpStream.Stream = Lp7510Line;

    TSimBehaviour lpRequest;
    // Requests end LF CR, while the replies end CR LF.
    lpRequest.Terminator = "\n\r";
    lpRequest.Requests = {
        {"R", false, [](const QByteArray&, TSimState& s) { return Lp7510Line(s); }},
        {"Z", false,
         [](const QByteArray&, TSimState& s) {
             s.Gross = 0;
             return QByteArray("OK\r\n");
         }},
        {"T", false,
         [](const QByteArray&, TSimState& s) {
             s.Tare = s.Gross;
             return QByteArray("OK\r\n");
         }},
    };

    // Requests end CR; the checksum is never CR, so CR ends every frame.
    TSimBehaviour caisun;
    caisun.Terminator = "\r";
    // The checksum follows the command, so the rows give only the leading bytes of a request.
    caisun.Requests = {
        {"\x02RDN", true, [](const QByteArray&, TSimState& s) { return CaisunReply(s, Net(s)); }},
        {"\x02RDT", true, [](const QByteArray&, TSimState& s) { return CaisunReply(s, s.Tare); }},
        {"\x02ZER", true,
         [](const QByteArray&, TSimState& s) {
             s.Gross = 0;
             return QByteArray("\x02OK\r");
         }},
        {"\x02TAR", true,
         [](const QByteArray&, TSimState& s) {
             s.Tare = s.Gross;
             return QByteArray("\x02OK\r");
         }},
    };

    TSimBehaviour caisunStream;
    // No line end is sent; '=' marks the start of each frame: 12.5 at one decimal gives
    // "=00012.5".
    caisunStream.Stream = [](const TSimState& s) { return "=" + Field(s.Gross, s.Decimals, 7); };

    return {{{{"TSerial_IHG_TMI_LP7510_Auto"}, lpStream},
             {{"TSerial_IHG_TMI_LP7510"}, lpRequest},
             {{"TSerial_Caisun_XK315A1"}, caisun},
             {{"TSerial_Caisun_XK315A1_Auto"}, caisunStream}}};
}

// ---- Axis long print ----

TSimFamily AxisLong() {
    TSimBehaviour print;
    print.Ticket = [](const TSimState& s) {
        // Three decimals whatever s.Decimals says: 12.5 becomes "  12.500". The sign is removed
        // because it has its own column before the weight.
        const QByteArray weight = QByteArray::number(std::fabs(s.Gross), 'f', 3).rightJustified(8, ' ');
        // The sign is wrapped in a QByteArray because adding a bare char to the literal would be
        // pointer arithmetic.
        return "AXIS\r\nNO. 0042\r\n" + QByteArray(1, Sign(s.Gross, ' ')) + ' ' + weight + "kg  \r\n";
    };
    return {{{{"TSerialAxis_Long_PrintMode"}, print}}};
}

} // namespace

TSimFamily LaumasSimFamily() {
    return Laumas();
}

TSimFamily SatisTScaleSimFamily() {
    return SatisTScale();
}

TSimFamily IhgCaisunSimFamily() {
    return IhgCaisun();
}

TSimFamily AxisLongSimFamily() {
    return AxisLong();
}
