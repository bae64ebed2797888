#include "indIhgCaisun.h"

#include "indSatisTScale.h"

#include <algorithm>

using IndParse::At;
using IndParse::Mid;

// Positions in comments count from 1, as the indicators' manuals write
// them; Mid() and At() take 0-based offsets.

namespace {

// The LP7510 line: the status line with only "-" read as a sign.
constexpr TStatusLine::TLayout Lp7510Line{6, 7, true};

bool IsLp7510Status(QByteArrayView status) {
    return status == "ST" || status == "US" || status == "OL";
}

// An LP7510 line with a status: overload, or the weight it carries.
TFrameReading ReadLp7510Line(const TStatusLine& line) {
    TFrameReading reading;
    if (line.Status == "OL") {
        reading.OutOfRange = true;
        return reading;
    }
    reading.OutOfRange = false;
    reading.Valid = line.Weight.has_value();
    if (line.Weight) {
        line.Store(reading);
        reading.Stable = line.Status == "ST";
    }
    return reading;
}

} // namespace

// ---- LP7510 streaming ----

TParseResult TIhgLp7510StreamProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    if (rx.size() != LineLength)
        return TParseResult::Wait(rx.size() > LineLength ? rx.size() : 0);
    const TStatusLine line = TStatusLine::Read(rx, Lp7510Line);
    // Eighteen characters that do not start with a status are a window of
    // a misaligned stream, not a line: no reading, and the time-out runs on.
    if (!IsLp7510Status(line.Status))
        return TParseResult::Wait(rx.size());
    return TParseResult::Frame(rx.size(), ReadLp7510Line(line));
}

// ---- LP7510 on request ----

std::optional<TCommand> TIhgLp7510RequestProtocol::NextCommand(TRequests& requests, const TCommandInput&) {
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        return TCommand{"Z\n\r", Asked};
    }
    if (requests.Tare) {
        requests.Tare = false;
        Asked = ECommand::Tare;
        return TCommand{"T\n\r", Asked};
    }
    Asked = ECommand::Read;
    return TCommand{"R\n\r", Asked};
}

TParseResult TIhgLp7510RequestProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    if (Asked != ECommand::Read) {
        // The answer to zero and tare is not read.
        Asked = ECommand::Read;
        return TParseResult::Frame(rx.size());
    }
    if (rx.size() <= 17)
        return TParseResult::Wait();
    const TStatusLine line = TStatusLine::Read(rx, Lp7510Line);
    // A reply without a status is no answer to the read (line noise, a
    // wrong baud rate): it waits for the time-out.
    if (!IsLp7510Status(line.Status))
        return TParseResult::Wait(rx.size());
    TFrameReading reading = ReadLp7510Line(line);
    if (reading.Weights) {
        Stability.Update(reading.Weights->Net, reading.Weights->Gross, nowMs);
        reading.Stable = *reading.Stable && Stability.StableFor(nowMs, StableAfterMs);
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- Caisun on request ----

QByteArray TCaisunProtocol::Request(QByteArrayView command, qint32 address) {
    const char addressChar = static_cast<char>(address & 0xFF);
    quint8 sum = static_cast<quint8>(addressChar);
    for (char c : command)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    // The checksum never equals STX or CR.
    if (sum == 2 || sum == 13)
        ++sum;
    QByteArray frame("\x02");
    frame += command.toByteArray();
    frame += addressChar;
    frame += static_cast<char>(sum);
    frame += '\r';
    return frame;
}

void TCaisunProtocol::Restart() {
    Net.reset();
    Tare.reset();
    Stability.Reset();
}

std::optional<TCommand> TCaisunProtocol::NextCommand(TRequests& requests, const TCommandInput& input) {
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        return TCommand{Request("ZER", input.Address), Asked};
    }
    if (requests.Tare) {
        requests.Tare = false;
        Asked = ECommand::Tare;
        // The tare changes: net and tare are read afresh.
        ReadTareNext = input.Tare > 0;
        Net.reset();
        Tare.reset();
        return TCommand{Request("TAR", input.Address), Asked};
    }
    Asked = ECommand::Read;
    return TCommand{Request(ReadTareNext ? "RDT" : "RDN", input.Address), Asked};
}

// Reply (from 1): STX, the weight at 4-9 least significant character first,
// the status byte at 10 (bit 4 overload, bit 6 stable); at least 12 bytes.
TParseResult TCaisunProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    if (Asked != ECommand::Read) {
        Asked = ECommand::Read;
        return TParseResult::Frame(rx.size());
    }
    if (rx.size() < MinReplyLength || At(rx, 0) != '\x02')
        return TParseResult::Wait();
    TFrameReading reading;
    const auto status = static_cast<quint8>(At(rx, 9));
    if (status & 0x10) {
        reading.OutOfRange = true;
        return TParseResult::Frame(rx.size(), reading);
    }
    reading.OutOfRange = false;
    QByteArray digits = Mid(rx, 3, 6).toByteArray();
    std::reverse(digits.begin(), digits.end());
    const auto value = IndParse::Weight(digits);
    if (!value) {
        Net.reset();
        Tare.reset();
        reading.Valid = false;
        return TParseResult::Frame(rx.size(), reading);
    }
    (ReadTareNext ? Tare : Net) = *value;
    ReadTareNext = !ReadTareNext;
    if (Net && Tare) {
        reading.Valid = true;
        reading.Weights = TFrameWeights{*Net + *Tare, *Net, *Tare};
        Stability.Update(*Net, *Net + *Tare, nowMs);
        reading.Stable = (status & 0x40) && Stability.StableFor(nowMs, StableAfterMs);
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- Caisun automatic mode ----

// Line (from 1): one character not read, the weight at 2-8.
TParseResult TCaisunStreamProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    if (rx.size() != LineLength) {
        // A second line before the poll emptied the buffer: no telling
        // where lines start.
        return TParseResult::Wait(rx.size() > LineLength ? rx.size() : 0);
    }
    TFrameReading reading;
    reading.OutOfRange = false;
    if (const auto weight = IndParse::Weight(Mid(rx, 1, 7))) {
        reading.Valid = true;
        reading.Weights = TFrameWeights{*weight, *weight, 0};
        Stability.Update(*weight, *weight, nowMs);
        reading.Stable = Stability.StableFor(nowMs, StableAfterMs);
    } else {
        reading.Valid = false;
    }
    // The line stays until the poll: one more byte is a second line.
    return TParseResult::Frame(0, reading);
}

// ---- the family's driver classes ----

std::span<const TDriverRow> IhgCaisunDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerial_IHG_TMI_LP7510_Auto", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TIhgLp7510StreamProtocol>),
        SerialDriver("TSerial_IHG_TMI_LP7510", Request, O1, C1, Cmd, R1, T1,
                     MakeProtocol<TIhgLp7510RequestProtocol>),
        SerialDriver("TSerial_Caisun_XK315A1", Request, O1, C1, Cmd, R1, T1, MakeProtocol<TCaisunProtocol>),
        SerialDriver("TSerial_Caisun_XK315A1_Auto", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TCaisunStreamProtocol>),
    };
    return rows;
}
