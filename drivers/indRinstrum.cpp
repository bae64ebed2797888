/*
 * Polls two Rinstrum indicators register by register and reads the frames a third streams. For
 * R320 and R420, Step names the register to ask for next and moves on only when a usable reply
 * arrives, so a refused reply means the same register again. NextCommand records the register in
 * LastRegister, Parse compares the reply with it, and the values gather in Cycle until net, tare
 * and gross are all there. TakeCycle then makes one reading of them. The streaming protocol sends
 * nothing and cuts frames out between their start and end markers.
 */
#include "indRinstrum.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

using IndParse::At;
using IndParse::Mid;

// Positions below count from 0 within the receive buffer, which holds one
// reply: each poll empties it before its command goes out.

// ---- register cycles ----

bool TRegisterCycle::Consistent() const {
    if (!Whole())
        return false;
    const double sum = *Net + *Tare;
    // The tolerance is relative with a floor: a gross of 5000 may differ by 0.005, one of 0.5 by
    // 0.000001. An exact comparison would fail on rounding alone, as 0.1 + 0.2 is not 0.3 in a
    // double.
    return std::abs(*Gross - sum) <= 1e-6 * std::max(1.0, std::abs(*Gross));
}

namespace {

// A whole cycle as one reading: net and tare of the cycle, and the gross they
// make. It counts as stable only when no register showed motion, the cycle's
// own gross agrees and the values stood long enough.
void TakeCycle(TFrameReading& reading, const TRegisterCycle& cycle, TStabilityTracker& stability,
               bool standstill, qint64 nowMs, qint64 stableAfterMs) {
    // The gross is computed, so gross - net matches the tare even if the load changed between two
    // polls. The gross actually read serves only the Consistent() check.
    const TFrameWeights weights{*cycle.Tare + *cycle.Net, *cycle.Net, *cycle.Tare};
    // Updated before StableFor() is asked, so that the answer takes this cycle's weights into
    // account.
    stability.Update(weights.Net, weights.Gross, nowMs);
    reading.Weights = weights;
    reading.Valid = true;
    reading.Stable =
        standstill && !cycle.Motion && cycle.Consistent() && stability.StableFor(nowMs, stableAfterMs);
}

// The test for empty text is needed because all_of is true for an empty range. The cast keeps
// bytes above 0x7F from reaching isxdigit as negative values.
bool AllHexDigits(QByteArrayView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

// ---- R320 ----

void TRinstrumR320Protocol::Restart() {
    // Polling begins again with the status register, and no weights are given until a status reply
    // has set Standstill.
    Step = 0;
    Cycle.Reset();
    Standstill.reset();
    Stability.Reset();
}

std::optional<TCommand> TRinstrumR320Protocol::NextCommand(TRequests& requests, const TCommandInput& input) {
    QByteArray command;
    // Stays empty for a zero or a tare, which Parse completes without comparing a register.
    LastRegister.clear();
    if (requests.Zero) {
        requests.Zero = false;
        Asked = ECommand::Zero;
        // Values from before the zero must not mix with later ones. Step stays: if it was 2, only
        // tare and gross follow, and the cycle remains incomplete until the next status reply
        // starts a new one.
        Cycle.Reset();
        command = "20120008:8002::";
    } else if (requests.Tare) {
        requests.Tare = false;
        Asked = ECommand::Tare;
        // With a tare already held the cycle resumes at the tare register, otherwise at net.
        Step = input.Tare > 0 ? 2 : 1;
        Cycle.Reset();
        command = "20120008:8003";
    } else {
        Asked = ECommand::Read;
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
        // "20050027:" gives "050027", the part a reply repeats at 2-7.
        LastRegister = command.mid(2, 6);
    }
    return TCommand{command + "\n\r", Asked};
}

TParseResult TRinstrumR320Protocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    // Any answer completes a zero or a tare.
    if (Asked == ECommand::Zero || Asked == ECommand::Tare)
        return rx.isEmpty() ? TParseResult::Wait() : TParseResult::Frame(rx.size());
    if (LastRegister.isEmpty() || rx.size() < 22 || !rx.endsWith('\n'))
        return TParseResult::Wait();
    // Only the reply to the register just asked for is one: line noise and a
    // late reply to another register are no reading.
    if (Mid(rx, 2, 6) != LastRegister)
        return TParseResult::Wait();
    const std::optional<TFrameReading> reading =
        (Step >= 1 && Step <= 3) ? ParseValue(rx, nowMs) : ParseStatus(rx);
    return reading ? TParseResult::Frame(rx.size(), *reading) : TParseResult::Wait();
}

std::optional<TFrameReading> TRinstrumR320Protocol::ParseStatus(QByteArrayView rx) {
    if (!AllHexDigits(Mid(rx, 9, 8)))
        return std::nullopt;
    // The status register begins a cycle.
    Step = 1;
    Cycle.Reset();
    TFrameReading reading;
    const char c15 = At(rx, 15);
    const char c16 = At(rx, 16);
    // Only the last two of the eight digits count. "00" means standstill, "01" motion, "20" out of
    // range at standstill, and "08" an invalid reading that leaves Standstill empty, so the cycle
    // after it gives no weights.
    if (c15 == '2') {
        reading.OutOfRange = true;
    } else if (c16 == '8') {
        reading.OutOfRange = true;
        reading.Valid = false;
        Standstill.reset();
        return reading;
    } else {
        reading.OutOfRange = false;
    }
    Standstill = c16 == '0';
    // Only the loss of stability is reported here; becoming stable is left to TakeCycle.
    if (!*Standstill)
        reading.Stable = false;
    return reading;
}

std::optional<TFrameReading> TRinstrumR320Protocol::ParseValue(QByteArrayView rx, qint64 nowMs) {
    static constexpr char letters[] = {'N', 'T', 'G'};
    // A reply of 23 characters carries its letter one place further back than the others.
    const char letter = rx.size() == 23 ? At(rx, 20) : At(rx, 19);
    // Step is 1 to 3 here, as Parse checks, so the index stays within the three letters.
    if (letter != letters[Step - 1])
        return std::nullopt;
    TFrameReading reading;
    const auto value = IndParse::Weight(Mid(rx, 9, 1), Mid(rx, 10, 6));
    if (!value) {
        reading.Valid = false;
        Cycle.Reset();
        // Step stays, so a failed net could still be followed by a whole cycle; with Standstill
        // empty, that cycle gives no weights before a new status reply.
        Standstill.reset();
        return reading;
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
    // Tests whether Standstill holds a value, not whether it is true: after a status with motion
    // the weights still go out, just not as stable.
    if (Cycle.Whole() && Standstill)
        TakeCycle(reading, Cycle, Stability, *Standstill, nowMs, StableAfterMs);
    return reading;
}

// ---- R420 ----

namespace {

// A reply carrying a "MAXIMUM " notice (in any case) is not a reading.
bool HasMaximumNotice(QByteArrayView rx) {
    // Must be in upper case, since only the received side is converted. The - 1 leaves out the
    // terminating zero.
    static constexpr char word[] = "MAXIMUM ";
    return std::search(rx.begin(), rx.end(), word, word + sizeof word - 1, [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           }) != rx.end();
}

} // namespace

// Address 1 gives 33, so "21"; address 31 gives "3F". The mask and the padding keep it at two
// characters, which the fixed offset in Sent() depends on.
QByteArray TRinstrumR420Protocol::AddressPrefix(qint32 address) {
    return QByteArray::number((address + 32) & 0xFF, 16).toUpper().rightJustified(2, '0');
}

// Step may stay where it is: the three slots can fill in any order, and the cycle is complete when
// the last one does.
void TRinstrumR420Protocol::Restart() {
    Cycle.Reset();
    Stability.Reset();
}

// The commands all pass through here, so that LastRegister and Asked describe the same one when
// the reply comes.
TCommand TRinstrumR420Protocol::Sent(const QByteArray& command, ECommand kind) {
    LastRegister = command.mid(2, 6);
    Asked = kind;
    return {command, kind};
}

// Before the first command LastRegister is empty, and nothing counts as an answer.
bool TRinstrumR420Protocol::AnswersLastCommand(QByteArrayView rx) const {
    return !LastRegister.isEmpty() && Mid(rx, 2, 6) == LastRegister;
}

std::optional<TCommand> TRinstrumR420Protocol::NextCommand(TRequests& requests, const TCommandInput& input) {
    const QByteArray prefix = AddressPrefix(input.Address);
    if (requests.Zero) {
        requests.Zero = false;
        Cycle.Reset();
        return Sent(prefix + "120008:0B;", ECommand::Zero);
    }
    if (requests.Tare) {
        requests.Tare = false;
        // Starting at 2 costs no extra round here: tare, gross and then net also make a whole
        // cycle.
        Step = input.Tare > 0 ? 2 : 1;
        Cycle.Reset();
        return Sent(prefix + "120008:0C;", ECommand::Tare);
    }
    // Neither Step nor Cycle is touched, so the weight cycle goes on where it was once the record
    // number is in.
    if (requests.Alibi) {
        requests.Alibi = false;
        return Sent(prefix + "120008:0E;", ECommand::Alibi);
    }
    switch (Step) {
    case 1:
        return Sent(prefix + "050027:;", ECommand::Read); // net
    case 2:
        return Sent(prefix + "050028:;", ECommand::Read); // tare
    default:
        return Sent(prefix + "050026:;", ECommand::Read); // gross
    }
}

TParseResult TRinstrumR420Protocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    if (OverTcp && HasMaximumNotice(rx))
        return TParseResult::Wait();
    if (!AnswersLastCommand(rx))
        return TParseResult::Wait();
    if (Asked == ECommand::Zero || Asked == ECommand::Tare) {
        if (rx.size() != 15)
            return TParseResult::Wait();
        Asked = ECommand::Read;
        return TParseResult::Frame(rx.size());
    }
    if (Asked == ECommand::Alibi) {
        if ((rx.size() != 73 && rx.size() != 75) || Mid(rx, 2, 11) != "120008:0000")
            return TParseResult::Wait();
        // A record number that is not a number leaves the command pending:
        // the time-out ends the wait and the next poll starts afresh.
        const auto number = IndParse::Integer(Mid(rx, 15, 9));
        // The upper limit is below 2147483647, so the cast to qint32 loses nothing.
        if (!number || *number < 0 || *number > 999999999)
            return TParseResult::Wait();
        Asked = ECommand::Read;
        TFrameReading reading;
        reading.AlibiNbr = static_cast<qint32>(*number);
        return TParseResult::Frame(rx.size(), reading);
    }
    // The tare reply is shorter than the net and gross replies, which have 23 characters or more,
    // and is recognised by its length together with Step.
    if (rx.size() == 21 && Step == 2) {
        TFrameReading reading;
        reading.AlibiNbr = 0;
        if (const auto value = IndParse::Weight(Mid(rx, 9, 1), Mid(rx, 10, 6))) {
            Step = 3;
            TakeRegister(reading, Cycle.Tare, *value, nowMs);
        } else {
            reading.Valid = false;
            // Step remains 2, so the tare is asked for again, and the net is read anew after the
            // gross.
            Cycle.Reset();
        }
        return TParseResult::Frame(rx.size(), reading);
    }
    if (rx.size() >= 23 && Step != 2)
        return ParseWeight(rx, nowMs);
    return TParseResult::Wait();
}

TParseResult TRinstrumR420Protocol::ParseWeight(QByteArrayView rx, qint64 nowMs) {
    // For the test below: strchr also finds the terminating zero of its list, so a zero byte has
    // to be refused separately.
    const char letter = At(rx, 20);
    // Only the indicator's own status letters make a weight reply, and a
    // net or gross letter only from its own register.
    if (letter == '\0' || !std::strchr("MNGOUE", letter))
        return TParseResult::Wait();
    if ((letter == 'N' && LastRegister != "050027") || (letter == 'G' && LastRegister != "050026"))
        return TParseResult::Wait();
    TFrameReading reading;
    reading.AlibiNbr = 0;
    if (letter == 'O' || letter == 'U') {
        reading.OutOfRange = true;
        // An overload breaks the cycle, so values from before and after it are not combined.
        Cycle.Reset();
    } else if (letter == 'E') {
        reading.Valid = false;
        reading.OutOfRange = true;
        Cycle.Reset();
    } else {
        reading.OutOfRange = false;
        if (const auto value = IndParse::Weight(Mid(rx, 9, 1), Mid(rx, 10, 6))) {
            // "M" takes the place of "N" or "G", so Step has to tell which register it was: 1 is
            // net, otherwise gross.
            const bool asNet = letter == 'N' || (letter == 'M' && Step == 1);
            // After net comes the tare, and after gross the net again. The tare branch in Parse
            // sets 3, which closes the round.
            Step = asNet ? 2 : 1;
            if (letter == 'M') {
                // Noted before TakeRegister, which may complete the cycle and then has to see the
                // motion.
                Cycle.Motion = true;
                reading.Stable = false;
            }
            TakeRegister(reading, asNet ? Cycle.Net : Cycle.Gross, *value, nowMs);
        } else {
            reading.Valid = false;
            Cycle.Reset();
        }
    }
    return TParseResult::Frame(rx.size(), reading);
}

// The slot is a field of Cycle, so storing into it may complete the cycle. Until then the reading
// goes out without weights.
void TRinstrumR420Protocol::TakeRegister(TFrameReading& reading, std::optional<double>& slot, double value,
                                         qint64 nowMs) {
    slot = value;
    if (!Cycle.Whole())
        return;
    // Standstill is passed as true because this protocol reads no status register; motion comes
    // through Cycle.Motion instead.
    TakeCycle(reading, Cycle, Stability, true, nowMs, StableAfterMs);
    // Each reading needs three fresh registers. Without this, the next single value would be
    // combined with two old ones.
    Cycle.Reset();
}

// ---- streaming ----

TParseResult TRinstrumAutoProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    // The buffer begins at the start marker of an unfinished frame, or holds
    // no marker at all: the bytes before a marker are garbage and go.
    qsizetype start = rx.startsWith('\x02') ? 0 : -1;
    // Bytes searched on an earlier call are skipped: with a marker at 0 and NewFrom at 7, the
    // search starts at 7. Starting at 1 or later also passes over the marker itself.
    const qsizetype from = start < 0 ? 0 : std::max<qsizetype>(received.NewFrom, 1);
    for (qsizetype i = from; i < rx.size(); ++i) {
        if (rx[i] == '\x02') {
            // A second start marker before an end marker means the first frame was cut off, so the
            // frame begins anew here.
            start = i;
        } else if (rx[i] == '\x03' && start >= 0) {
            const QByteArrayView frame = rx.sliced(start, i - start + 1);
            // The length counts both markers. A frame of another length is dropped up to its end
            // marker, and what follows it stays in the buffer.
            if (frame.size() != ShortFrame && frame.size() != LongFrame)
                return TParseResult::Wait(i + 1);
            return TParseResult::Frame(i + 1, ReadFrame(frame));
        }
    }
    // Without a start marker, or with more bytes than the longest frame behind it, nothing here
    // can still become a frame.
    if (start < 0 || rx.size() - start > LongFrame)
        return TParseResult::Wait(rx.size());
    return TParseResult::Wait(start);
}

TFrameReading TRinstrumAutoProtocol::ReadFrame(QByteArrayView frame) {
    TFrameReading reading;
    const char status = At(frame, 9);
    if (status == 'O' || status == 'U') {
        reading.OutOfRange = true;
    } else if (status == 'E') {
        reading.Valid = false;
        reading.OutOfRange = true;
    } else {
        reading.OutOfRange = false;
        if (const auto value = IndParse::Weight(Mid(frame, 1, 1), Mid(frame, 2, 7))) {
            reading.Valid = true;
            // A frame carries one weight, so it serves as gross and net with no tare, and the
            // status letter sets Kind to 1 for net or 2 for gross.
            reading.Weights = TFrameWeights{*value, *value, 0};
            if (status == 'M') {
                // Kind stays unset, since "M" does not tell net from gross.
                reading.Stable = false;
            } else if (status == 'N') {
                reading.Stable = true;
                reading.Kind = 1;
            } else if (status == 'G') {
                reading.Stable = true;
                reading.Kind = 2;
            }
        } else {
            reading.Valid = false;
        }
    }
    return reading;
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
