#include "indVrn.h"

#include "indDiniArgeo.h"

#include <QList>

using IndParse::At;
using IndParse::Mid;
using IndParse::TrimControl;

// Positions in the comments count from 1, as the indicators' manuals write
// them; Mid() and At() take 0-based offsets, hence the "- 1".

namespace {

const QByteArray CrLf("\r\n");

bool IsStatus(QByteArrayView status) {
    return status == "ST" || status == "US" || status == "OL";
}

// 1 net, 2 gross, 3 tare; 0 for anything else.
int KindOf(QByteArrayView kind) {
    if (kind == "NT")
        return 1;
    if (kind == "GS")
        return 2;
    if (kind == "TR")
        return 3;
    return 0;
}

// Where the first status frame starts: a status and, three characters on,
// a weight kind. A status without its kind is no header, so two letters of
// line noise never pass for the start of a frame.
qsizetype FindHeader(const QByteArray& text) {
    for (qsizetype i = 0; i + 4 < text.size(); ++i)
        if (IsStatus(Mid(text, i, 2)) && KindOf(Mid(text, i + 3, 2)) != 0)
            return i;
    return -1;
}

// The weight field of a status frame, read as the indicators fill it:
// digits and decimal marks in order, with blanks, signs and unit letters
// left out wherever they stand. Any other character is line noise, and the
// field is no number.
std::optional<double> CollectedWeight(QByteArrayView field) {
    QByteArray collected;
    for (char c : field) {
        if ((c >= '0' && c <= '9') || c == '.' || c == ',')
            collected += c;
        else if (!(static_cast<quint8>(c) <= 32 || c == '+' || c == '-' || (c >= 'a' && c <= 'z')))
            return std::nullopt;
    }
    return IndParse::Weight(collected);
}

QByteArray Trimmed(QByteArrayView text) {
    return TrimControl(text).toByteArray();
}

// One weight that is net and gross alike.
void SetSingleWeight(TTransmission& t, double value) {
    t.Net = t.Gross = value;
    t.Tare = 0;
    t.Valid = true;
}

// Net and gross of a printout; the tare is their difference.
void SetPrintedWeights(TTransmission& t, std::optional<double> net, std::optional<double> gross) {
    const bool ok = net && gross;
    if (ok) {
        t.Net = *net;
        t.Gross = *gross;
        t.Tare = *gross - *net;
    } else {
        t.ClearWeights();
    }
    t.Stable = ok;
    t.Valid = ok;
}

bool EndsWithLineEnd(const QByteArray& text) {
    return text.endsWith('\r') || text.endsWith('\n');
}

// Lines ended by CR LF, CR or LF; a line end at the very end adds no empty
// line.
QList<QByteArray> SplitLines(const QByteArray& text) {
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!text.isEmpty() && !EndsWithLineEnd(text))
        lines.append(line);
    return lines;
}

std::optional<int> TicketNumber(QByteArrayView text) {
    const auto number = IndParse::Integer(text);
    if (!number || *number < 0 || *number > 999999999)
        return std::nullopt;
    return static_cast<int>(*number);
}

} // namespace

// ---- status frame ----

std::optional<QByteArray> TVrnStatusProtocol::NextCommand(TTransmission& t) {
    if (!Asks)
        return std::nullopt;
    // The indicator has no zero or tare command on this line.
    t.LastCommand = TTransmission::CmdRead;
    return QByteArray("RW\r\n");
}

bool TVrnStatusProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (Tcp && rx.size() > 45)
        rx = rx.right(45);
    if (rx.size() <= 2)
        return false;
    const qsizetype header = FindHeader(rx);
    const qsizetype cr = header < 0 ? -1 : rx.indexOf('\r', header);
    if (cr < 0) {
        if (rx.size() > 30)
            rx.clear();
        return false;
    }
    // What came before the header or after the CR goes. A frame torn short
    // goes too: kept, it would merge with the next one into wrong digits.
    const QByteArray frame = rx.mid(header, cr - header);
    rx.clear();
    if (frame.size() < MinFrame)
        return false;

    const QByteArrayView status = Mid(frame, 0, 2);
    if (status == "OL") {
        t.OutOfRange = true;
        t.Stable = false;
        t.Valid = false;
        return true;
    }
    t.OutOfRange = false;
    t.Stable = status == "ST";
    t.WeightKind = KindOf(Mid(frame, 3, 2));
    // Weight 8-14 (TCP: 8-15), sign at 7. The kind does not choose where the
    // value goes: net and gross alike.
    const auto weight = CollectedWeight(Mid(frame, 7, Tcp ? 8 : 7));
    if (weight) {
        SetSingleWeight(t, At(frame, 6) == '-' && *weight != 0 ? -*weight : *weight);
    } else {
        t.ClearWeights();
        t.Valid = false;
    }
    return true;
}

// ---- 76K ----

bool TVrn76KProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype end = rx.size() >= MinFrame ? rx.lastIndexOf(CrLf) : -1;
    if (end > 0) {
        // The last complete line: a newer frame always wins over an older one.
        const qsizetype lineStart = qMax(rx.lastIndexOf('\n', end - 1), rx.lastIndexOf('\r', end - 1)) + 1;
        const QByteArray line = rx.mid(lineStart, end - lineStart);
        const qsizetype header = FindHeader(line);
        const QByteArray frame = header < 0 ? QByteArray() : line.mid(header);
        if (frame.size() >= MinFrame) {
            rx.clear();
            const QByteArrayView mark = Mid(frame, 11, 2);
            const QByteArrayView status = Mid(frame, 0, 2);
            if (mark == "UL" || mark == "OL" || status == "OL") {
                t.OutOfRange = true;
                t.Stable = false;
                t.Valid = false;
                return true;
            }
            t.OutOfRange = false;
            t.Stable = status == "ST";
            t.WeightKind = KindOf(Mid(frame, 3, 2));
            if (const auto weight = IndParse::Weight(Mid(frame, 6, 1), Mid(frame, 7, 7))) {
                SetSingleWeight(t, *weight);
            } else {
                t.ClearWeights();
                t.Valid = false;
            }
            return true;
        }
    }
    if (rx.size() > 30)
        rx.clear();
    return false;
}

// ---- 78.1 ----

bool TVrn78ContProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype start = rx.indexOf('G');
    if (start < 0)
        return false; // the cap drops what never starts a record
    rx = rx.mid(start, RecordLength);
    if (rx.size() != RecordLength)
        return false;
    t.OutOfRange = false;
    const auto gross = IndParse::Weight(Mid(rx, 4, 1), Mid(rx, 5, 6));
    const auto net = IndParse::Weight(Mid(rx, 55, 1), Mid(rx, 56, 6));
    if (gross && net) {
        t.Valid = true;
        t.Gross = *gross;
        t.Net = *net;
        t.Tare = *gross - *net;
        const qint64 now = t.MillisecondsSinceCreate();
        Stability.Update(t.Net, t.Gross, now);
        t.Stable = Stability.StableFor(now, StableAfterMs);
    } else {
        t.Valid = false;
    }
    rx.clear();
    return true;
}

bool TVrn78PrintProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype start = rx.indexOf("NO.");
    if (start < 0)
        return false;
    rx = rx.mid(start, BlockLength);
    if (rx.size() != BlockLength)
        return false;
    t.OutOfRange = false;
    const auto gross = IndParse::Weight(Mid(rx, 16, 1), Mid(rx, 17, 6));
    const auto net = IndParse::Weight(Mid(rx, 67, 1), Mid(rx, 68, 6));
    if (gross && net) {
        t.Valid = true;
        t.Gross = *gross;
        t.Net = *net;
        t.Tare = *gross - *net;
        t.Stable = true;
    } else {
        t.Valid = false;
    }
    rx.clear();
    return true;
}

// ---- 71K.8 ticket ----

bool TVrn71K8TicketProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (rx.size() < TicketLength)
        return false;
    // Gross 18-29, tare 35-46, net 52-63. A field that does not read never
    // keeps the previous ticket's value: a ticket without gross or net is
    // no weighing, one without tare has gross - net.
    const auto gross = IndParse::Weight(Mid(rx, 17, 12));
    const auto tare = IndParse::Weight(Mid(rx, 34, 12));
    const auto net = IndParse::Weight(Mid(rx, 51, 12));
    if (!gross && !tare && !net) {
        // Not one field reads: line noise, no ticket. The last print stays.
        rx.clear();
        return false;
    }
    SetPrintedWeights(t, net, gross);
    if (t.Valid && tare)
        t.Tare = *tare;
    t.OutOfRange = false;
    rx.clear();
    return true;
}

// ---- 79.2 stream ----

bool TVrn79ContProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype end = rx.lastIndexOf("kg\r\n");
    if (end < 14)
        return false;
    const QByteArray frame = rx.mid(end - 14, 16);
    rx.clear();
    t.Stable = Trimmed(Mid(frame, 0, 2)) == "ST";
    t.WeightKind = Trimmed(Mid(frame, 3, 2)) == "NT" ? 1 : 2;
    if (Trimmed(Mid(frame, 6, 1)) + Trimmed(Mid(frame, 7, 7)) == "--------") {
        t.OutOfRange = true;
        return true;
    }
    t.OutOfRange = false;
    if (const auto weight = IndParse::Weight(Mid(frame, 6, 1), Mid(frame, 7, 7)))
        SetSingleWeight(t, *weight);
    else
        t.Valid = false;
    return true;
}

// ---- 73.27 stream ----

bool TVrn7327ContProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    // Moving wins: a buffer that holds any unstable frame is read as moving.
    qsizetype start = rx.indexOf("US");
    if (start < 0)
        start = rx.indexOf("ST");
    if (start < 0)
        start = rx.indexOf("OL");
    if (start < 0)
        return false;
    const qsizetype end = rx.indexOf(CrLf, start);
    if (end < 0) {
        rx.remove(0, start);
        return false;
    }
    rx = rx.mid(start, end + 2 - start);
    // A frame of another length stays until the next poll empties the buffer.
    if (rx.size() < 18 || rx.size() > 20)
        return false;
    const QByteArrayView status = Mid(rx, 0, 2);
    const bool dashes = Trimmed(Mid(rx, 6, 1)) + Trimmed(Mid(rx, 7, 7)) == "--------";
    if (status == "OL" || dashes) {
        t.Stable = false;
        t.OutOfRange = true;
        t.Valid = false;
    } else {
        t.Stable = status == "ST";
        t.WeightKind = Trimmed(Mid(rx, 3, 2)) == "NT" ? 1 : 2;
        t.OutOfRange = false;
        if (const auto weight = IndParse::Weight(Mid(rx, 6, 1), Mid(rx, 7, 7)))
            SetSingleWeight(t, *weight);
        else
            t.Valid = false;
    }
    rx.clear();
    return true;
}

// ---- 620 BT ----

bool TVrn620BtProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype end = rx.lastIndexOf('\x08');
    if (end < FrameLength - 1 || At(rx, end - 1) != '\x81')
        return false;
    const QByteArray frame = rx.mid(end - (FrameLength - 1), FrameLength);
    rx.clear();
    t.WeightKind = 1;
    const QByteArray text = Trimmed(Mid(frame, 3, 1)) + Trimmed(Mid(frame, 4, 4));
    if (text == "----" || text == "-----") {
        t.OutOfRange = true;
        return true;
    }
    t.OutOfRange = false;
    if (const auto weight = IndParse::Weight(Mid(frame, 3, 1), Mid(frame, 4, 4))) {
        SetSingleWeight(t, *weight);
        const qint64 now = t.MillisecondsSinceCreate();
        Stability.Update(t.Net, t.Gross, now);
        t.Stable = Stability.StableFor(now, StableAfterMs);
    } else {
        t.Valid = false;
    }
    return true;
}

// ---- 76K production line ----

bool TVrn76KProdProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const QList<QByteArray> lines = rx.split('\n');
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QByteArray& line = lines.at(i);
        // A line still arriving is not read: its weight may be cut short.
        const bool complete = i < lines.size() - 1 || line.endsWith('\r');
        if (!complete)
            continue;
        const QList<QByteArray> fields = line.split(',');
        if ((fields.size() != 11 && fields.size() != 13) || !IsStatus(fields.first()))
            continue;
        // Sign first, then the digits; the unit letters go.
        QByteArray text = fields.last();
        text.replace('g', "").replace('k', "").replace('\r', "");
        const auto weight = IndParse::Weight(Mid(text, 0, 1), Mid(text, 1, text.size()));
        if (fields.first() == "OL" || !weight) {
            // Overload is no reading; the weights stay as they were.
            t.OutOfRange = true;
            t.Stable = false;
            t.Valid = false;
        } else {
            t.OutOfRange = false;
            t.WeightKind = fields.at(1) == "NT" ? 1 : 2;
            SetSingleWeight(t, *weight);
            t.Stable = fields.first() == "ST";
        }
        rx.clear();
        return true;
    }
    return false;
}

// ---- 79.2 on request ----

std::optional<QByteArray> TVrn79CommandProtocol::NextCommand(TTransmission& t) {
    QByteArray command;
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        command = "Z";
    } else if (t.TareRequest) {
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        ReadStep = 0;
        command = "T";
    } else {
        t.LastCommand = TTransmission::CmdRead;
        command = ReadStep == 1 ? "\\T" : "\\N";
    }
    return command + CrLf;
}

bool TVrn79CommandProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (!rx.contains(CrLf))
        return false;
    // Sign 1, digits 2-9, then "kg"; a net reply says "NET". A reply is read
    // once: left in the buffer, it was read again with every later chunk, so
    // line noise after it renewed a valid reading.
    if (rx.indexOf("kg") >= 9) {
        if (const auto weight = IndParse::Weight(Mid(rx, 0, 1), Mid(rx, 1, 8))) {
            t.OutOfRange = false;
            t.Valid = true;
            if (rx.contains("NET")) {
                t.Net = *weight;
                ReadStep = 1;
            } else {
                t.Tare = *weight;
                ReadStep = 0;
            }
            t.Gross = t.Net + t.Tare;
            const qint64 now = t.MillisecondsSinceCreate();
            Stability.Update(t.Net, t.Gross, now);
            t.Stable = Stability.StableFor(now, StableAfterMs);
        } else {
            t.Valid = false;
            t.OutOfRange = true;
        }
    }
    rx.clear();
    return true;
}

// ---- 79.2 printout ----

bool TVrn79PrintProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype unit = rx.indexOf("kg NET");
    if (unit < 0 || !rx.contains("NO") || !rx.endsWith('\n'))
        return false;
    // Sign, seven digit places and a blank before "kg".
    t.OutOfRange = false;
    const auto weight =
        unit >= 9 ? IndParse::Weight(Mid(rx, unit - 9, 1), Mid(rx, unit - 8, 7)) : std::nullopt;
    if (weight) {
        SetSingleWeight(t, *weight);
        t.Stable = true;
    } else {
        t.Valid = false;
    }
    rx.clear();
    return true;
}

// ---- 71.27 line ----

bool TVrn7127LineProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    // A line is realigned on the character after the first LF, unless that
    // LF ends a whole line at the start.
    const qsizetype lf = rx.indexOf('\n');
    const QByteArray line = rx.mid(lf == LineLength - 1 ? 0 : lf + 1, LineLength);
    if (line.size() == LineLength)
        rx = line;
    if (rx.size() == LineLength && rx.endsWith('\n')) {
        if (const auto weight = IndParse::Weight(Mid(rx, 0, 8))) {
            t.Net = *weight;
            t.Tare = 0;
            t.Gross = t.Net + t.Tare;
            t.Valid = true;
            t.Stable = true;
        } else {
            t.ClearWeights();
            t.Valid = false;
            t.Stable = false;
        }
        rx.clear();
        return true;
    }
    if (rx.size() > LineLength)
        rx.clear();
    return false;
}

// ---- tickets by line count ----

namespace {

using ERule = TVrnTicketProtocol::EValueRule;

constexpr TVrnTicketProtocol::TForm TicketForms[] = {
    {9, "FR", 5, 6, ERule::SignThenRest, 100, false},
    {7, "TI", 4, 2, ERule::SignThenEight, 100, false},
    {9, "TIC", 6, 4, ERule::SignThenRestNoUnit, 200, true},
};

} // namespace

TVrnTicketProtocol::TVrnTicketProtocol(quint32 switches)
    : Form(TicketForms[switches < std::size(TicketForms) ? switches : 0]) {}

std::optional<double> TVrnTicketProtocol::LineValue(const QByteArray& line) const {
    switch (Form.Rule) {
    case ERule::SignThenRest:
        if (line.isEmpty())
            return std::nullopt;
        return IndParse::Weight(Mid(line, 0, 1), Mid(line, 1, line.size()));
    case ERule::SignThenEight:
        if (line.size() > 11)
            return IndParse::Weight(Mid(line, 2, 1), Mid(line, 3, 8));
        return IndParse::Weight(line);
    case ERule::SignThenRestNoUnit: {
        QByteArray text = line.size() > 3 ? line.mid(2, 1) + Trimmed(Mid(line, 3, line.size())) : line;
        // The unit, in whatever case the indicator prints it.
        for (qsizetype at = text.toLower().indexOf("kg"); at >= 0; at = text.toLower().indexOf("kg"))
            text.remove(at, 2);
        return IndParse::Weight(text);
    }
    }
    return std::nullopt;
}

bool TVrnTicketProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    // The LF of a ticket taken at its last CR arrives on its own.
    while (rx.startsWith('\r') || rx.startsWith('\n'))
        rx.remove(0, 1);
    QByteArray text = rx;
    if (Form.OnlyLfEndsALine)
        text.replace('\r', "");
    // The ticket counts once its last line has ended: a ticket taken while
    // its last line was still arriving left the rest of that line in the
    // buffer, in front of the next ticket.
    if (!rx.startsWith(Form.Start) || !(Form.OnlyLfEndsALine ? text.endsWith('\n') : EndsWithLineEnd(text)))
        return false;
    const QList<QByteArray> lines = SplitLines(text);
    if (lines.size() != Form.Lines)
        return false;
    SetPrintedWeights(t, LineValue(lines.at(Form.NetLine - 1)), LineValue(lines.at(Form.GrossLine - 1)));
    rx.clear();
    return true;
}

// ---- 73K.1 ticket ----

bool TVrn73K1TicketProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (!rx.startsWith("TI") || !rx.endsWith(CrLf))
        return false;
    const QList<QByteArray> lines = SplitLines(rx);
    if (lines.size() < 7)
        return false;
    t.AlibiNbr = 0;
    if (t.AlibiEnabled) {
        QByteArray number = lines.at(0);
        const qsizetype label = number.indexOf("TICKET  NO.");
        if (label >= 0)
            number.remove(label, 11);
        t.AlibiNbr = TicketNumber(number).value_or(0);
    }
    // Sign at 3, digits 4-13; a shorter line is read whole.
    const auto value = [](const QByteArray& line) {
        return line.size() > 13 ? IndParse::Weight(Mid(line, 2, 1), Mid(line, 3, 10))
                                : IndParse::Weight(line);
    };
    SetPrintedWeights(t, value(lines.at(3)), value(lines.at(1)));
    rx.clear();
    return true;
}

// ---- 73K.1 one-line prints ----

void TVrn73K1LineProtocol::ApplyLine(TTransmission& t, const QByteArray& line) const {
    std::optional<double> weight;
    if (Numbered) {
        t.AlibiNbr = t.AlibiEnabled ? TicketNumber(Mid(line, 0, 4)).value_or(0) : 0;
        weight = IndParse::Weight(line.mid(4, TrimControl(line).size()));
    } else {
        weight = IndParse::Weight(Mid(line, 6, 1), Mid(line, 7, 9));
    }
    if (weight)
        SetSingleWeight(t, *weight);
    else
        t.ClearWeights();
    t.Stable = t.Valid = weight.has_value();
}

bool TVrn73K1LineProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (!rx.endsWith(CrLf))
        return false;
    const qsizetype longerThan = Numbered ? 14 : 17;
    QList<QByteArray> prints;
    for (const QByteArray& line : SplitLines(rx))
        if (TrimControl(line).size() > longerThan)
            prints.append(line);
    if (prints.isEmpty())
        return false;
    rx.clear();
    // Every line is a print of its own: each but the last is announced here,
    // the last one by the driver as for any print.
    for (qsizetype i = 0; i < prints.size(); ++i) {
        ApplyLine(t, prints.at(i));
        if (i + 1 < prints.size())
            t.NotifyChange();
    }
    return true;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> VrnDriverRows() {
    using namespace DriverVariant;
    // The continuous and request classes of this family close and give up
    // with C1 and T1: their indicators' documents keep the last validity
    // (C2, T1-), which reported a silent indicator as a valid 0.
    constexpr quint32 asks = TVrnStatusProtocol::AsksForFrame;
    static constexpr TDriverRow rows[] = {
        // the status frame
        SerialDriver("TSerialVRN_Cont", Continuous, O3, C1, P4, R1, T1, MakeProtocol<TVrnStatusProtocol>),
        SerialDriver("TSerialVRN_71K_9_2_Cont", Continuous, O3, C1, P4, R1, T1,
                     MakeProtocol<TVrnStatusProtocol>),
        SerialDriver("TSerialVRN_71K_9_2_Cont_Gross", Continuous, O3, C1, P4, R1, T1,
                     MakeProtocol<TVrnStatusProtocol>),
        SerialDriver("TSerialVRN_71K_9_2_Cont_Net", Continuous, O3, C1, P4, R1, T1,
                     MakeProtocol<TVrnStatusProtocol>),
        SerialDriver("TSerialVRN_71K_9_1_Cont", Continuous, O3, C1, P4, R1, T1,
                     MakeProtocol<TVrnStatusProtocol>),
        SerialDriver("TSerialVRN_71K_9_1_Cont_Gross", Continuous, O3, C1, P4, R1, T1,
                     MakeProtocol<TVrnStatusProtocol>),
        SerialDriver("TSerialVRN_71K_9_1_Cont_Net", Continuous, O3, C1, P4, R1, T1,
                     MakeProtocol<TVrnStatusProtocol>),
        SerialDriver("TSerialVRN_71K_9_2_CommandMode", Request, O3, C1, Cmd, R1, T1,
                     MakeProtocol<TVrnStatusProtocol>, asks),
        SerialDriver("TSerialVRN_71K_9_1_CommandMode", Request, O3, C1, Cmd, R1, T1,
                     MakeProtocol<TVrnStatusProtocol>, asks),
        SerialDriver("TSerialVRN_71K_8_PrintMode", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TVrnStatusProtocol>),
        SerialDriver("TSerialVRN_71K_9_2_PrintMode", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TVrnStatusProtocol>),
        TcpDriver("TTcpIPVRN_71K_8_Cont", Continuous, O4, C1, P1, R3, T2, MakeProtocol<TVrnStatusProtocol>,
                  TVrnStatusProtocol::TcpForm),
        SerialDriver("TSerialVRN_76K_Cont", Continuous, O3, C1, P4, R1, T1, MakeProtocol<TVrn76KProtocol>),
        // records, binary frames and comma lines
        SerialDriver("TSerialVRN_78_1_Continuous", Continuous, O3, C1, P4, R1, T1,
                     MakeProtocol<TVrn78ContProtocol>),
        SerialDriver("TSerialVRN_78_1_PrintMode", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TVrn78PrintProtocol>),
        SerialDriver("TSerialVRN_71K_8_PrintMode2", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TVrn71K8TicketProtocol>),
        SerialDriver("TSerialVRN_79_2_Cont", Continuous, O3, C1, P4, R1, T1,
                     MakeProtocol<TVrn79ContProtocol>),
        SerialDriver("TSerialVRN_73_27_Cont", Continuous, O3, C1, P4, R1, T1,
                     MakeProtocol<TVrn7327ContProtocol>),
        TcpDriver("TTcpIPVRN_73_27_Cont", Continuous, O4, C1, P1, R3, T2, MakeProtocol<TVrn7327ContProtocol>),
        SerialDriver("TSerialVRN_620_BT_Cont", Continuous, O3, C1, P4, R4, T1,
                     MakeProtocol<TVrn620BtProtocol>),
        SerialDriver("TSerialVRN_76K_Prod_Cont", Continuous, O3, C1, P4, R4, T1,
                     MakeProtocol<TVrn76KProdProtocol>),
        TcpDriver("TTcpIpVRN_76K_Prod_Cont", Continuous, O4, C1, P1, R3, T2,
                  MakeProtocol<TVrn76KProdProtocol>),
        // 79.2 on request and printouts
        SerialDriver("TSerialVRN_79_2_CommandMode", Request, O1, C1, Cmd, R1, T1,
                     MakeProtocol<TVrn79CommandProtocol>),
        SerialDriver("TSerialVRN_79_2_PrintMode", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TVrn79PrintProtocol>),
        SerialDriver("TSerialVRN_71_27_PrintMode2", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TVrn7127LineProtocol>),
        SerialDriver("TSerialVRN_71K_9_2_PrintMode2", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TVrnTicketProtocol>, TVrnTicketProtocol::FrTicket),
        SerialDriver("TSerialVRN_73_27_PrintMode", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TVrnTicketProtocol>, TVrnTicketProtocol::TiTicket),
        SerialDriver("TSerialVRN_71K_9_1_PrintMode", Print, O2, C2, P0, R6, NoTimeout,
                     MakeProtocol<TVrnTicketProtocol>, TVrnTicketProtocol::TicTicket),
        // 73K.1
        SerialDriver("TSerialVRN_73K_1_PrintComplex", Print, O2, C1, P2, R5, T3,
                     MakeProtocol<TVrn73K1TicketProtocol>),
        SerialDriver("TSerialVRN_73K_1_PrintSimple", Print, O2, C1, P2, R5, T3,
                     MakeProtocol<TVrn73K1LineProtocol>, TVrn73K1LineProtocol::WithTicketNumber),
        SerialDriver("TSerialVRN_73K_1_PrintPr1", Print, O2, C1, P2, R5, T3,
                     MakeProtocol<TVrn73K1LineProtocol>, TVrn73K1LineProtocol::WeightOnly),
        SerialDriver("TSerialVRN_73K_1_Continuous1", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TDiniArgeoContProtocol>, TDiniArgeoContProtocol::WideFrameWithoutKind),
    };
    return rows;
}
