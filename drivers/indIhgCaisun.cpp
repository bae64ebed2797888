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

} // namespace

// ---- LP7510 streaming ----

bool TIhgLp7510StreamProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (rx.size() != LineLength) {
        if (rx.size() > LineLength)
            rx.clear();
        return false;
    }
    const TStatusLine line = TStatusLine::Read(rx, Lp7510Line);
    rx.clear();
    // Eighteen characters that do not start with a status are a window of
    // a misaligned stream, not a line: no reading, and the time-out runs on.
    if (!IsLp7510Status(line.Status))
        return false;
    if (line.Status == "OL") {
        t.OutOfRange = true;
    } else {
        t.OutOfRange = false;
        if (line.Weight) {
            t.Valid = true;
            line.Store(t);
            t.Stable = line.Status == "ST";
        } else {
            t.Valid = false;
        }
    }
    return true;
}

// ---- LP7510 on request ----

std::optional<QByteArray> TIhgLp7510RequestProtocol::NextCommand(TTransmission& t) {
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return QByteArray("Z\n\r");
    }
    if (t.TareRequest) {
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        return QByteArray("T\n\r");
    }
    t.LastCommand = TTransmission::CmdRead;
    return QByteArray("R\n\r");
}

bool TIhgLp7510RequestProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (t.LastCommand == TTransmission::CmdZero || t.LastCommand == TTransmission::CmdTare) {
        // The answer to zero and tare is not read.
        rx.clear();
        return true;
    }
    if (t.LastCommand != TTransmission::CmdRead || rx.size() <= 17)
        return false;
    const TStatusLine line = TStatusLine::Read(rx, Lp7510Line);
    // A reply without a status is no answer to the read (line noise, a
    // wrong baud rate): it waits for the time-out.
    if (!IsLp7510Status(line.Status)) {
        rx.clear();
        return false;
    }
    if (line.Status == "OL") {
        t.OutOfRange = true;
    } else {
        t.OutOfRange = false;
        if (line.Weight) {
            t.Valid = true;
            line.Store(t);
            const qint64 now = t.MillisecondsSinceCreate();
            Stability.Update(t.Net, t.Gross, now);
            t.Stable = line.Status == "ST" && Stability.StableFor(now, StableAfterMs);
        } else {
            t.Valid = false;
        }
    }
    rx.clear();
    return true;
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

std::optional<QByteArray> TCaisunProtocol::NextCommand(TTransmission& t) {
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return Request("ZER", t.Address);
    }
    if (t.TareRequest) {
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        ReadTareNext = t.Tare > 0;
        return Request("TAR", t.Address);
    }
    t.LastCommand = TTransmission::CmdRead;
    return Request(ReadTareNext ? "RDT" : "RDN", t.Address);
}

// Reply (from 1): STX, the weight at 4-9 least significant character first,
// the status byte at 10 (bit 4 overload, bit 6 stable); at least 12 bytes.
bool TCaisunProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (t.LastCommand == TTransmission::CmdZero || t.LastCommand == TTransmission::CmdTare) {
        rx.clear();
        return true;
    }
    if (t.LastCommand != TTransmission::CmdRead || rx.size() < MinReplyLength || At(rx, 0) != '\x02')
        return false;
    const auto status = static_cast<quint8>(At(rx, 9));
    if (status & 0x10) {
        t.OutOfRange = true;
    } else {
        t.OutOfRange = false;
        QByteArray digits = rx.mid(3, 6);
        std::reverse(digits.begin(), digits.end());
        if (const auto value = IndParse::Weight(digits)) {
            t.Valid = true;
            (ReadTareNext ? t.Tare : t.Net) = *value;
            ReadTareNext = !ReadTareNext;
            t.Gross = t.Net + t.Tare;
            const qint64 now = t.MillisecondsSinceCreate();
            Stability.Update(t.Net, t.Gross, now);
            t.Stable = (status & 0x40) && Stability.StableFor(now, StableAfterMs);
        } else {
            t.Valid = false;
        }
    }
    rx.clear();
    return true;
}

// ---- Caisun automatic mode ----

// Line (from 1): one character not read, the weight at 2-8.
bool TCaisunStreamProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (rx.size() != LineLength) {
        // A second line before the poll emptied the buffer: no telling
        // where lines start.
        if (rx.size() > LineLength)
            rx.clear();
        return false;
    }
    t.OutOfRange = false;
    if (const auto weight = IndParse::Weight(Mid(rx, 1, 7))) {
        t.Valid = true;
        t.Gross = t.Net = *weight;
        t.Tare = 0;
        const qint64 now = t.MillisecondsSinceCreate();
        Stability.Update(t.Net, t.Gross, now);
        t.Stable = Stability.StableFor(now, StableAfterMs);
    } else {
        t.Valid = false;
    }
    // The line stays until the poll: one more byte is a second line.
    return true;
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
