#include "indBrenvoOlrikvan.h"

#include <cmath>
#include <utility>
#include <vector>

using IndParse::Mid;

// Positions below count from 0 within the receive buffer.

namespace {

const QByteArray CrLf("\r\n");
constexpr char Esc = '\x1b';
constexpr char Stx = '\x02';

bool IsWeightStatus(QByteArrayView status) {
    return status == "ST" || status == "US" || status == "ZR";
}

bool IsRangeStatus(QByteArrayView status) {
    return status == "OL" || status == "UL";
}

// Net (sign at 5, digits 6-14) and tare (18, 19-27) of an RQT frame whose
// status is a weight status: the reading, or Valid false with the weights
// kept.
void ReadRqtFrame(TTransmission& t, const QByteArray& frame, QByteArrayView status) {
    t.OutOfRange = false;
    t.Stable = status == "ST";
    const auto net = IndParse::Weight(Mid(frame, 5, 1), Mid(frame, 6, 9));
    const auto tare = IndParse::Weight(Mid(frame, 18, 1), Mid(frame, 19, 9));
    if (net && tare) {
        t.Valid = true;
        t.Net = *net;
        t.Tare = *tare;
        t.Gross = *net + *tare;
    } else {
        t.Valid = false;
    }
}

// Zero, tare and alibi record as the RQT and the ZQinternal take them, in
// that order; nothing when none is pending.
std::optional<QByteArray> OperatorCommand(TTransmission& t) {
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return QByteArray("ZERO\r\n");
    }
    if (t.TareRequest) {
        // The tare key toggles: a tare in the reading is cleared, else taken.
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        return QByteArray(t.Tare != 0 ? "CLEAR\r\n" : "TARE\r\n");
    }
    if (t.AlibiRequest) {
        t.AlibiRequest = false;
        t.AlibiNbr = 0;
        t.LastCommand = TTransmission::CmdAlibi;
        return QByteArray("PID\r\n");
    }
    return std::nullopt;
}

// Any answer of four characters or more completes a zero or tare command.
bool TakeCommandAnswer(TTransmission& t) {
    if (t.RxText.size() < 4)
        return false;
    t.RxText.clear();
    t.LastCommand = TTransmission::CmdRead;
    return true;
}

// The text of an identity reply without its tag and line end.
QString IdentityText(QByteArray reply, QByteArrayView tag) {
    if (const qsizetype at = reply.indexOf(tag); at >= 0)
        reply.remove(at, tag.size());
    if (const qsizetype at = reply.indexOf(CrLf); at >= 0)
        reply.remove(at, CrLf.size());
    return QString::fromLatin1(IndParse::TrimControl(reply).toByteArray());
}

} // namespace

std::optional<double> BracketedWeight(QByteArray text, bool keepBracketDigit) {
    const qsizetype open = text.indexOf('[');
    const bool oneBracketDigit = open >= 0 && text.indexOf(']') == open + 2;
    text.replace("[", "").replace("]", "");
    const auto value = IndParse::Weight(text);
    if (!value || keepBracketDigit || !oneBracketDigit)
        return value;
    // Round the last digit away on the digits themselves, so a value such
    // as 12.35 rounds the way it reads and not as its binary neighbour.
    const qsizetype mark = std::max(text.indexOf('.'), text.indexOf(','));
    const int decimals = mark < 0 ? 0 : static_cast<int>(text.size() - mark - 1);
    if (decimals > 12)
        return value;
    const double scale = std::pow(10.0, decimals);
    const auto digits = static_cast<qint64>(std::llround(std::fabs(*value) * scale));
    const qint64 rounded = (digits + 5) / 10;
    const double magnitude = decimals == 0 ? rounded * 10.0 : rounded / std::pow(10.0, decimals - 1);
    return *value < 0 ? -magnitude : magnitude;
}

// ---- RQT streamed and printed frames ----

bool TRqtStreamProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const int p = TTransmission::LastPos(CrLf, rx);
    const QByteArray frame = rx.mid(p > 43 ? p - 43 : 0, FrameLength);
    if (frame.size() != FrameLength || !frame.endsWith(CrLf))
        return false;
    const QByteArrayView status = Mid(frame, 2, 2);
    if (IsRangeStatus(status))
        t.OutOfRange = true;
    else if (IsWeightStatus(status))
        ReadRqtFrame(t, frame, status);
    else
        return false;
    rx.clear();
    return true;
}

// ---- RQT on request ----

std::optional<QByteArray> TRqtRequestProtocol::NextCommand(TTransmission& t) {
    if (auto command = OperatorCommand(t))
        return command;
    t.LastCommand = TTransmission::CmdRead;
    return QByteArray("REXT\r\n");
}

bool TRqtRequestProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    switch (t.LastCommand) {
    case TTransmission::CmdZero:
    case TTransmission::CmdTare:
        return TakeCommandAnswer(t);
    case TTransmission::CmdAlibi:
        return IndParse::TakePidRecord(t);
    default:
        break;
    }
    if (rx.size() != TRqtStreamProtocol::FrameLength || !rx.endsWith(CrLf))
        return false;
    t.WeightKind = 1;
    const QByteArrayView status = Mid(rx, 2, 2);
    if (IsWeightStatus(status)) {
        ReadRqtFrame(t, rx, status);
    } else {
        t.OutOfRange = true;
        t.Valid = false;
        t.ClearWeights();
    }
    rx.clear();
    t.LastCommand = TTransmission::CmdRead;
    return true;
}

// ---- RQT alibi print ----

bool TRqtAlibiPrintProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const int p = TTransmission::LastPos(QByteArray(1, Stx), rx);
    const qsizetype start = p > RecordLength ? p - RecordLength : 0;
    const QByteArray record = rx.mid(start, RecordLength);
    if (record.size() != RecordLength || record.front() != Esc || record.back() != Stx)
        return false;
    const QByteArrayView status = Mid(record, 4, 2);
    if (IsRangeStatus(status)) {
        t.OutOfRange = true;
    } else if (IsWeightStatus(status)) {
        t.OutOfRange = false;
        t.Stable = status == "ST";
        const auto number = IndParse::Integer(Mid(record, 43, 6));
        t.AlibiNbr = number && *number >= 0 && *number <= 999999 ? static_cast<qint32>(*number) : 0;
        const auto gross = IndParse::Weight(Mid(record, 9, 1), Mid(record, 10, 9));
        const auto tare = IndParse::Weight(Mid(record, 22, 1), Mid(record, 23, 11));
        if (gross && tare) {
            t.Valid = true;
            t.Gross = *gross;
            t.Tare = *tare;
            // Signed: a tare above the gross is a negative net, which the
            // window's check refuses, never a positive weight.
            t.Net = *gross - *tare;
            if (t.OnDataReceived) {
                TDriverTextAnswer answer;
                t.OnDataReceived(record, false, answer);
            }
        } else {
            t.Valid = false;
        }
    } else {
        return false;
    }
    // The start of the next print may already be here: it stays.
    rx.remove(0, start + RecordLength);
    return true;
}

// ---- ZQinternal ----

void TZqInternalProtocol::AskIdentity(TTransmission& t) {
    t.SerialNumberRequest = true;
    t.VersionRequest = true;
    WeightReplies = 0;
}

std::optional<QByteArray> TZqInternalProtocol::NextCommand(TTransmission& t) {
    if (auto command = OperatorCommand(t))
        return command;
    if (t.SerialNumberRequest) {
        t.SerialNumberRequest = false;
        t.SerialNumber.clear();
        t.LastCommand = TTransmission::CmdSerialNumber;
        return QByteArray("SN\r\n");
    }
    if (t.VersionRequest) {
        t.VersionRequest = false;
        t.Version.clear();
        t.LastCommand = TTransmission::CmdVersion;
        return QByteArray("VER\r\n");
    }
    t.LastCommand = TTransmission::CmdRead;
    return QByteArray("GR10\r\n");
}

bool TZqInternalProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    switch (t.LastCommand) {
    case TTransmission::CmdZero:
    case TTransmission::CmdTare:
        return TakeCommandAnswer(t);
    case TTransmission::CmdAlibi:
        return IndParse::TakePidRecord(t);
    case TTransmission::CmdSerialNumber:
    case TTransmission::CmdVersion: {
        if (rx.size() < 4 || !rx.endsWith(CrLf))
            return false;
        if (t.LastCommand == TTransmission::CmdSerialNumber)
            t.SerialNumber = IdentityText(rx, "SN:");
        else
            t.Version = IdentityText(rx, "VER,");
        rx.clear();
        t.LastCommand = TTransmission::CmdRead;
        return true;
    }
    default:
        return ParseWeight(t);
    }
}

bool TZqInternalProtocol::ParseWeight(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (rx.size() < 19 || rx.size() > 21 || !rx.endsWith(CrLf))
        return false;
    if (++WeightReplies > 40) {
        WeightReplies = 0;
        t.VersionRequest = true;
    } else if (WeightReplies > 20) {
        t.SerialNumberRequest = true;
    }
    t.WeightKind = 1;
    const QByteArrayView status = Mid(rx, 0, 2);
    if (IsWeightStatus(status)) {
        // The weight comes with its unit; "," only groups thousands.
        QByteArray text = IndParse::TrimControl(Mid(rx, 6, 10)).toByteArray();
        text.removeIf([](char c) { return c == ',' || c == 'k' || c == 'K' || c == 'g' || c == 'G'; });
        if (const auto value = IndParse::Weight(text)) {
            t.Gross = t.Net = *value;
            t.Tare = 0;
            t.OutOfRange = false;
            t.Valid = true;
            t.Stable = status == "ST";
        } else {
            t.Valid = false;
        }
    } else {
        t.OutOfRange = true;
        t.Valid = false;
        t.ClearWeights();
    }
    rx.clear();
    t.LastCommand = TTransmission::CmdRead;
    return true;
}

// ---- FJX ----

std::optional<QByteArray> TFjxProtocol::NextCommand(TTransmission& t) {
    if (t.TareRequest) {
        // The indicator has one tare command that toggles; the driver keeps
        // the tare it took, the gross at that moment.
        t.TareRequest = false;
        t.Tare = t.Tare != 0 ? 0 : t.Gross;
        t.LastCommand = TTransmission::CmdTare;
        return QByteArray("T\r\n");
    }
    t.LastCommand = TTransmission::CmdRead;
    return QByteArray("PRINT\r\n");
}

bool TFjxProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (t.LastCommand == TTransmission::CmdTare) {
        // Whatever follows the tare command is not a reading.
        rx.clear();
        t.LastCommand = TTransmission::CmdRead;
        return true;
    }
    if (rx.size() < 11 || !rx.endsWith(CrLf))
        return false;
    t.WeightKind = 1;
    // Sign, then the weight up to the two-letter unit before CR LF.
    const QByteArray text = IndParse::TrimControl(Mid(rx, 0, 1)).toByteArray() +
                            IndParse::TrimControl(Mid(rx, 1, rx.size() - 5)).toByteArray();
    if (const auto value = BracketedWeight(text, t.ShowValueInBrackets)) {
        t.Net = *value;
        t.Gross = *value + t.Tare;
        t.OutOfRange = false;
        t.Valid = true;
        const qint64 now = t.MillisecondsSinceCreate();
        Stability.Update(*value, *value, now);
        t.Stable = Stability.StableFor(now, StableAfterMs);
    } else {
        // The indicator is still tared: the tare the driver holds stays.
        t.Valid = false;
        t.OutOfRange = true;
        t.Net = t.Gross = 0;
    }
    rx.clear();
    t.LastCommand = TTransmission::CmdRead;
    return true;
}

// ---- NRV ----

bool TNrvStableOnlyProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const int p = TTransmission::LastPos(CrLf, rx);
    const QByteArray line = rx.mid(p > 25 ? p - 25 : 0, LineLength);
    if (line.size() != LineLength || !line.endsWith(CrLf))
        return false;
    qsizetype sign = line.indexOf('+');
    if (sign < 0)
        sign = line.indexOf('-');
    // A line without a sign is no reading and changes nothing.
    if (sign < 0)
        return false;
    const qsizetype fieldEnd = 21;
    const QByteArray text =
        line.at(sign) +
        IndParse::TrimControl(Mid(line, sign + 1, std::max<qsizetype>(0, fieldEnd - sign - 1))).toByteArray();
    if (const auto value = BracketedWeight(text, t.ShowValueInBrackets)) {
        // The indicator sends only weights that stand.
        t.Valid = true;
        t.Stable = true;
        t.OutOfRange = false;
        t.Net = t.Gross = *value;
        t.Tare = 0;
    } else {
        t.OutOfRange = true;
        t.Valid = false;
        t.Stable = false;
    }
    rx.clear();
    return true;
}

// ---- OMK dosing tickets ----

namespace {

// The complete lines of a buffer (LF-ended, a CR before the LF dropped) and
// where each ends in the buffer, just behind its LF.
struct TLine {
    QByteArray Text;
    qsizetype End = 0;
};

std::vector<TLine> CompleteLines(const QByteArray& rx) {
    std::vector<TLine> lines;
    qsizetype from = 0;
    for (qsizetype lf = rx.indexOf('\n'); lf >= 0; lf = rx.indexOf('\n', from)) {
        QByteArray text = rx.mid(from, lf - from);
        if (text.endsWith('\r'))
            text.chop(1);
        lines.push_back({std::move(text), lf + 1});
        from = lf + 1;
    }
    return lines;
}

// The first occurrence of each word removed, in order, the rest trimmed.
QByteArray Without(QByteArray text, std::initializer_list<QByteArrayView> words) {
    for (QByteArrayView word : words)
        if (const qsizetype at = text.indexOf(word); at >= 0)
            text.remove(at, word.size());
    return text.trimmed();
}

bool IsOmkHeaderAt(const std::vector<TLine>& lines, size_t i) {
    return i + 5 < lines.size() && lines[i].Text == TOmkFormulaProtocol::Separator &&
           lines[i + 1].Text.contains("FORMULA") && lines[i + 5].Text.contains("DOSE");
}

bool IsOmkResultAt(const std::vector<TLine>& lines, size_t i) {
    return i + 1 < lines.size() && lines[i].Text.contains("DOSED") &&
           lines[i + 1].Text == TOmkFormulaProtocol::Separator;
}

} // namespace

bool TOmkFormulaProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    for (;;) {
        const std::vector<TLine> lines = CompleteLines(rx);
        size_t i = 0;
        while (i < lines.size() && !IsOmkHeaderAt(lines, i) && !IsOmkResultAt(lines, i))
            ++i;
        if (i == lines.size())
            return false;
        if (IsOmkHeaderAt(lines, i)) {
            FormulaText = Without(lines[i + 1].Text, {"FORMULA"});
            DoseText = Without(lines[i + 5].Text, {"DOSE", "kg", "g"});
            // Consumed, so the result that follows is read, and the header is
            // raised once however its chunks come.
            rx.remove(0, lines[i + 5].End);
            if (t.OnDataReceived) {
                TDriverTextAnswer answer;
                t.OnDataReceived(FormulaText + ';' + DoseText, false, answer);
            }
            continue;
        }
        const auto dosed = IndParse::Weight(Without(lines[i].Text, {"DOSED", "kg", "g"}));
        rx.remove(0, lines[i + 1].End);
        if (!dosed) {
            // A result that cannot be read is no weighing, and never a zero.
            t.Log(QStringLiteral("DOSED weight not readable: "), lines[i].Text, false);
            continue;
        }
        t.Net = t.Gross = *dosed;
        t.Tare = 0;
        t.OutOfRange = false;
        t.Stable = true;
        t.Valid = true;
        return true;
    }
}

// ---- RQT read-write ----

std::optional<QByteArray> TRqtReadWriteProtocol::NextCommand(TTransmission& t) {
    t.LastCommand = TTransmission::CmdRead;
    if (t.ValueToSendPending) {
        Outstanding = EWrite::Tare;
        return "TMAN" + QByteArray::number(t.ValueToSend, 'f', std::max(0, t.Decimals)) + "\r\n";
    }
    if (t.FourValuesPending) {
        Outstanding = EWrite::FourValues;
        const double scale = t.Decimals >= 1 && t.Decimals <= 3 ? std::pow(10.0, t.Decimals) : 1.0;
        QByteArray command = "TATO";
        for (double value : t.FourValuesToSend)
            command += ',' + QByteArray::number(std::llround(value * scale));
        return command + "\r\n";
    }
    Outstanding = EWrite::None;
    return std::nullopt;
}

void TRqtReadWriteProtocol::Acknowledge(TTransmission& t) {
    const EWrite done = std::exchange(Outstanding, EWrite::None);
    if (done == EWrite::None)
        return;
    const bool tare = done == EWrite::Tare;
    (tare ? t.ValueToSendPending : t.FourValuesPending) = false;
    if (t.OnSendProgress)
        t.OnSendProgress(tare ? "1/2" : "2/2", tare);
}

bool TRqtReadWriteProtocol::TakeRecord(TTransmission& t, const QList<QByteArray>& fields) {
    // The tare carries "PT" (a preset tare) in any case.
    QByteArray tareText = fields.at(3);
    for (qsizetype at = tareText.toUpper().indexOf("PT"); at >= 0; at = tareText.toUpper().indexOf("PT"))
        tareText.remove(at, 2);
    const auto gross = IndParse::Weight(fields.at(2));
    const auto tare = IndParse::Weight(tareText);
    const auto net = IndParse::Weight(fields.at(4));
    if (!gross || !tare || !net) {
        // A record whose weights cannot be read is refused whole: no zero
        // weighing, and no attributes for a weighing that is not taken.
        t.Valid = false;
        t.Log(QStringLiteral("Record refused, weights not readable: "), fields.join(';'), false);
        return false;
    }
    t.Gross = *gross;
    t.Tare = *tare;
    t.Net = *net;
    QByteArray rest;
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (i < 2 || i > 6)
            rest += fields.at(i) + ';';
    return IndParse::RaisePayloads(t, {rest});
}

bool TRqtReadWriteProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    bool consumed = false;
    bool recordPending = false; // a valid record not yet notified
    for (qsizetype lf = rx.indexOf('\n'); lf >= 0; lf = rx.indexOf('\n')) {
        QByteArray line = rx.left(lf);
        rx.remove(0, lf + 1);
        line.replace("\r", "");
        if (line == "OK") {
            Acknowledge(t);
            consumed = true;
            continue;
        }
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() < 11)
            continue; // no record: dropped, it never glues to the next line
        if (recordPending) {
            t.NotifyChange();
            t.Valid = false;
        }
        consumed = true;
        recordPending = TakeRecord(t, fields);
    }
    return consumed;
}

// ---- TDX10 reports ----

bool TTdx10PrintProtocol::ParseFrame(TTransmission& t) {
    TDriverTextAnswer answer;
    if (t.OnDataReceived)
        t.OnDataReceived(t.RxText, false, answer);
    if (answer.Status < 1)
        return false;
    t.Log(QStringLiteral("Status: "), QByteArray::number(answer.Status), false);
    t.Gross = t.Net = answer.Value;
    t.Tare = 0;
    t.OutOfRange = false;
    t.Stable = true;
    t.Valid = true;
    t.RxText.clear();
    return true;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> BrenvoOlrikvanDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerial_BrenvoOlrikvan_RQT_Req", Request, O1, C1, Cmd, R2, T1,
                     MakeProtocol<TRqtRequestProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_RQT_Req", Request, O4, C1, Cmd, R3, T2,
                  MakeProtocol<TRqtRequestProtocol>),
        SerialDriver("TSerial_BrenvoOlrikvan_RQT_Cont", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TRqtStreamProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_RQT_Cont", Continuous, O4, C1, P1, R3, T2,
                  MakeProtocol<TRqtStreamProtocol>),
        SerialDriver("TSerial_BrenvoOlrikvan_RQT_Print", Print, O2, C1, P2, R5, T3,
                     MakeProtocol<TRqtStreamProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_RQT_Print", Print, O4, C1, P3, R5, T3,
                  MakeProtocol<TRqtStreamProtocol>),
        SerialDriver("TSerial_BrenvoOlrikvan_RQT_Print_Alibi", Print, O2, C1, P2, R5, T3,
                     MakeProtocol<TRqtAlibiPrintProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi", Print, O4, C1, P3, R5, T3,
                  MakeProtocol<TRqtAlibiPrintProtocol>),
        SerialDriver("TSerial_BrenvoOlrikvan_ZQinternal_1", Request, O1, C1, Cmd, R2, T1,
                     MakeProtocol<TZqInternalProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_ZQinternal_1", Request, O4, C1, Cmd, R3, T2,
                  MakeProtocol<TZqInternalProtocol>),
        SerialDriver("TSerial_BrenvoOlrikvan_FJX_Req", Request, O1, C1, Cmd, R3, T1,
                     MakeProtocol<TFjxProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_FJX_Req", Request, O4, C1, Cmd, R3, T2, MakeProtocol<TFjxProtocol>),
        SerialDriver("TSerial_BrenvoOlrikvan_NRV_StableOnly", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TNrvStableOnlyProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_NRV_StableOnly", Continuous, O4, C1, P1, R3, T2NoClose,
                  MakeProtocol<TNrvStableOnlyProtocol>),
        // The serial OMK driver empties its buffer and arms its time-out at
        // every poll, so a torn ticket is dropped one time-out later.
        SerialDriver("TSerial_BrenvoOlrikvan_OMKFormula", Print, O1, C1, P1, R5, T3,
                     MakeProtocol<TOmkFormulaProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_OMKFormula", Print, O4, C1, P3, R5, T4,
                  MakeProtocol<TOmkFormulaProtocol>),
        SerialDriver("TSerial_BrenvoOlrikvan_RQT_RW", Dialogue, O2, C1, Cmd, R5, T3,
                     MakeProtocol<TRqtReadWriteProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_RQT_RW", Dialogue, O4, C1, Cmd, R5, T4,
                  MakeProtocol<TRqtReadWriteProtocol>),
        SerialDriver("TSerial_BrenvoOlrikvan_TDX10_Print", Print, O2, C1, P2, R5, T3,
                     MakeProtocol<TTdx10PrintProtocol>),
        TcpDriver("TTcpIp_BrenvoOlrikvan_TDX10_Print", Print, O4, C1, P3, R5, T3,
                  MakeProtocol<TTdx10PrintProtocol>),
    };
    return rows;
}
