#include "indRinstrum.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

using IndParse::At;
using IndParse::Mid;

// Positions below count from 0 within the receive buffer.

// ---- register cycles ----

bool TRegisterCycle::Consistent() const {
    if (!Whole())
        return false;
    const double sum = *Net + *Tare;
    return std::abs(*Gross - sum) <= 1e-6 * std::max(1.0, std::abs(*Gross));
}

namespace {

// Hands a whole cycle over as one reading: net and tare of the cycle, and the
// gross they make. It counts as stable only when no register showed motion,
// the cycle's own gross agrees and the values stood long enough.
void PublishCycle(TTransmission& t, const TRegisterCycle& cycle, TStabilityTracker& stability,
                  bool standstill, qint64 stableAfterMs) {
    t.Valid = true;
    t.Net = *cycle.Net;
    t.Tare = *cycle.Tare;
    t.Gross = t.Tare + t.Net;
    const qint64 now = t.MillisecondsSinceCreate();
    stability.Update(t.Net, t.Gross, now);
    t.Stable = standstill && !cycle.Motion && cycle.Consistent() && stability.StableFor(now, stableAfterMs);
}

bool AllHexDigits(QByteArrayView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

// ---- R320 ----

void TRinstrumR320Protocol::Restart() {
    Step = 0;
    Cycle.Reset();
    Standstill.reset();
    Stability.Reset();
}

std::optional<QByteArray> TRinstrumR320Protocol::NextCommand(TTransmission& t) {
    QByteArray command;
    LastRegister.clear();
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        Cycle.Reset();
        command = "20120008:8002::";
    } else if (t.TareRequest) {
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        Step = t.Tare > 0 ? 2 : 1;
        Cycle.Reset();
        command = "20120008:8003";
    } else {
        t.LastCommand = TTransmission::CmdRead;
        switch (Step) {
        case 1:
            command = "20050027:"; // net
            break;
        case 2:
            command = "20050028:"; // tare
            break;
        case 3:
            command = "20050026:"; // gross
            break;
        default:
            command = "20050021:"; // status
            break;
        }
        LastRegister = command.mid(2, 6);
    }
    return command + "\n\r";
}

bool TRinstrumR320Protocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (t.LastCommand == TTransmission::CmdZero || t.LastCommand == TTransmission::CmdTare) {
        rx.clear();
        return true;
    }
    if (t.LastCommand != TTransmission::CmdRead || LastRegister.isEmpty())
        return false;
    if (rx.size() < 22 || !rx.endsWith('\n'))
        return false;
    // Only the reply to the register just asked for is one: line noise and a
    // late reply to another register are no reading.
    if (Mid(rx, 2, 6) != LastRegister)
        return false;
    const bool consumed = (Step >= 1 && Step <= 3) ? ParseValue(t, rx) : ParseStatus(t, rx);
    if (consumed)
        rx.clear();
    return consumed;
}

bool TRinstrumR320Protocol::ParseStatus(TTransmission& t, const QByteArray& rx) {
    if (!AllHexDigits(Mid(rx, 9, 8)))
        return false;
    // The status register begins a cycle.
    Step = 1;
    Cycle.Reset();
    const char c15 = At(rx, 15);
    const char c16 = At(rx, 16);
    if (c15 == '2') {
        t.OutOfRange = true;
    } else if (c16 == '8') {
        t.OutOfRange = true;
        t.Valid = false;
        Standstill.reset();
        return true;
    } else {
        t.OutOfRange = false;
    }
    Standstill = c16 == '0';
    if (!*Standstill)
        t.Stable = false;
    return true;
}

bool TRinstrumR320Protocol::ParseValue(TTransmission& t, const QByteArray& rx) {
    static constexpr char letters[] = {'N', 'T', 'G'};
    const char letter = rx.size() == 23 ? At(rx, 20) : At(rx, 19);
    if (letter != letters[Step - 1])
        return false;
    const auto value = IndParse::Weight(Mid(rx, 9, 1), Mid(rx, 10, 6));
    if (!value) {
        t.Valid = false;
        Cycle.Reset();
        Standstill.reset();
        return true;
    }
    switch (letter) {
    case 'N':
        Cycle.Net = *value;
        Step = 2;
        break;
    case 'T':
        Cycle.Tare = *value;
        Step = 3;
        break;
    default:
        Cycle.Gross = *value;
        Step = 0;
        break;
    }
    if (Cycle.Whole() && Standstill)
        PublishCycle(t, Cycle, Stability, *Standstill, StableAfterMs);
    return true;
}

// ---- R420 ----

// A reply carrying a "MAXIMUM " notice (in any case) is not a reading.
static bool HasMaximumNotice(const QByteArray& rx) {
    static constexpr char word[] = "MAXIMUM ";
    return std::search(rx.begin(), rx.end(), word, word + sizeof word - 1, [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           }) != rx.end();
}

QByteArray TRinstrumR420Protocol::AddressPrefix(qint32 address) {
    return QByteArray::number((address + 32) & 0xFF, 16).toUpper().rightJustified(2, '0');
}

std::optional<QByteArray> TRinstrumR420Protocol::Sent(const QByteArray& command) {
    LastRegister = command.mid(2, 6);
    return command;
}

bool TRinstrumR420Protocol::AnswersLastCommand(const QByteArray& rx) const {
    return !LastRegister.isEmpty() && Mid(rx, 2, 6) == LastRegister;
}

void TRinstrumR420Protocol::Restart() {
    Cycle.Reset();
    Stability.Reset();
}

std::optional<QByteArray> TRinstrumR420Protocol::NextCommand(TTransmission& t) {
    const QByteArray prefix = AddressPrefix(t.Address);
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        Cycle.Reset();
        return Sent(prefix + "120008:0B;");
    }
    if (t.TareRequest) {
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        Step = t.Tare > 0 ? 2 : 1;
        Cycle.Reset();
        return Sent(prefix + "120008:0C;");
    }
    if (t.AlibiRequest) {
        t.AlibiRequest = false;
        t.LastCommand = TTransmission::CmdAlibi;
        t.AlibiNbr = 0;
        return Sent(prefix + "120008:0E;");
    }
    t.LastCommand = TTransmission::CmdRead;
    switch (Step) {
    case 1:
        return Sent(prefix + "050027:;"); // net
    case 2:
        return Sent(prefix + "050028:;"); // tare
    default:
        return Sent(prefix + "050026:;"); // gross
    }
}

bool TRinstrumR420Protocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (OverTcp && HasMaximumNotice(rx))
        return false;
    if (!AnswersLastCommand(rx))
        return false;
    if (t.LastCommand == TTransmission::CmdZero || t.LastCommand == TTransmission::CmdTare) {
        if (rx.size() != 15)
            return false;
        t.LastCommand = TTransmission::CmdRead;
        rx.clear();
        return true;
    }
    if (t.LastCommand == TTransmission::CmdAlibi) {
        if ((rx.size() != 73 && rx.size() != 75) || Mid(rx, 2, 11) != "120008:0000")
            return false;
        // A record number that is not a number leaves the command pending:
        // the time-out ends the wait and the next poll starts afresh.
        const auto number = IndParse::Integer(Mid(rx, 15, 9));
        if (!number || *number < 0 || *number > 999999999)
            return false;
        t.AlibiNbr = static_cast<qint32>(*number);
        t.LastCommand = TTransmission::CmdRead;
        rx.clear();
        return true;
    }
    if (rx.size() == 21 && Step == 2) {
        t.AlibiNbr = 0;
        t.LastCommand = TTransmission::CmdRead;
        if (const auto value = IndParse::Weight(Mid(rx, 9, 1), Mid(rx, 10, 6))) {
            Step = 3;
            TakeRegister(t, Cycle.Tare, *value);
        } else {
            t.Valid = false;
            Cycle.Reset();
        }
        rx.clear();
        return true;
    }
    if (rx.size() >= 23 && Step != 2)
        return ParseWeight(t);
    return false;
}

bool TRinstrumR420Protocol::ParseWeight(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const char letter = At(rx, 20);
    // Only the indicator's own status letters make a weight reply, and a
    // net or gross letter only from its own register.
    if (!std::strchr("MNGOUE", letter) || letter == '\0')
        return false;
    if ((letter == 'N' && LastRegister != "050027") || (letter == 'G' && LastRegister != "050026"))
        return false;
    t.AlibiNbr = 0;
    t.LastCommand = TTransmission::CmdRead;
    if (letter == 'O' || letter == 'U') {
        t.OutOfRange = true;
        Cycle.Reset();
    } else if (letter == 'E') {
        t.Valid = false;
        t.OutOfRange = true;
        Cycle.Reset();
    } else {
        t.OutOfRange = false;
        if (const auto value = IndParse::Weight(Mid(rx, 9, 1), Mid(rx, 10, 6))) {
            const bool asNet = letter == 'N' || (letter == 'M' && Step == 1);
            Step = asNet ? 2 : 1;
            if (letter == 'M') {
                Cycle.Motion = true;
                t.Stable = false;
            }
            TakeRegister(t, asNet ? Cycle.Net : Cycle.Gross, *value);
        } else {
            t.Valid = false;
            Cycle.Reset();
        }
    }
    rx.clear();
    return true;
}

void TRinstrumR420Protocol::TakeRegister(TTransmission& t, std::optional<double>& slot, double value) {
    slot = value;
    if (!Cycle.Whole())
        return;
    PublishCycle(t, Cycle, Stability, true, StableAfterMs);
    Cycle.Reset();
}

// ---- streaming ----

bool TRinstrumAutoProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    // The first STX ... ETX in the buffer; bytes before the last start
    // marker of an unfinished frame are garbage and go.
    qsizetype start = -1;
    qsizetype end = -1;
    for (qsizetype i = 0; i < rx.size(); ++i) {
        if (rx[i] == '\x02')
            start = i;
        else if (rx[i] == '\x03' && start >= 0) {
            end = i;
            break;
        }
    }
    if (end < 0) {
        if (start > 0)
            rx.remove(0, start);
        else if (start < 0)
            rx.clear();
        if (rx.size() > LongFrame)
            rx.clear();
        return false;
    }
    rx = rx.mid(start, end - start + 1);
    if (rx.size() != ShortFrame && rx.size() != LongFrame) {
        rx.clear();
        return false;
    }
    const char status = At(rx, 9);
    if (status == 'O' || status == 'U') {
        t.OutOfRange = true;
    } else if (status == 'E') {
        t.Valid = false;
        t.OutOfRange = true;
    } else {
        t.OutOfRange = false;
        if (const auto value = IndParse::Weight(Mid(rx, 1, 1), Mid(rx, 2, 7))) {
            t.Valid = true;
            t.Gross = t.Net = *value;
            t.Tare = 0;
            if (status == 'M') {
                t.Stable = false;
            } else if (status == 'N') {
                t.Stable = true;
                t.WeightKind = 1;
            } else if (status == 'G') {
                t.Stable = true;
                t.WeightKind = 2;
            }
        } else {
            t.Valid = false;
        }
    }
    rx.clear();
    return true;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> RinstrumDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialRinstrum_R320", Request, O1, C1, Cmd, R1, T1,
                     MakeProtocol<TRinstrumR320Protocol>),
        SerialDriver("TSerialRinstrum_R420", Request, O1, C1, Cmd, R1, T1,
                     MakeProtocol<TRinstrumR420Protocol>),
        TcpDriver("TTcpIp_RinstrumR420", Request, O4, C1, Cmd, R3, T2, MakeProtocol<TRinstrumR420Protocol>,
                  TRinstrumR420Protocol::IgnoreMaximumNotice),
        SerialDriver("TSerialRinstrum_Auto", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TRinstrumAutoProtocol>),
    };
    return rows;
}
