#include "indVrn.h"

#include "indDiniArgeoStream.h"

#include <QList>

#include <algorithm>
#include <functional>

using IndParse::At;
using IndParse::Mid;
using IndParse::TrimControl;

// Positions in the comments count from 1, as the indicators' manuals write
// them; Mid() and At() take 0-based offsets, hence the "- 1". A frame these
// indicators send replaces what came before it: taking one consumes the whole
// buffer, as it always has.

namespace {

const QByteArrayView CrLf("\r\n");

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
qsizetype FindHeader(QByteArrayView text) {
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

// A field of dashes: the indicator shows no weight (under- or overload).
bool IsDashes(QByteArrayView sign, QByteArrayView digits, QByteArrayView dashes) {
    return Trimmed(sign) + Trimmed(digits) == dashes;
}

// One weight that is net and gross alike.
void SetSingleWeight(TFrameReading& reading, double value) {
    reading.Weights = TFrameWeights{value, value, 0};
    reading.Valid = true;
}

// Net and gross of a printout; the tare is their difference. A printout
// without both is no weighing, and its zeros replace the last print.
TFrameReading PrintedWeights(std::optional<double> net, std::optional<double> gross) {
    TFrameReading reading;
    const bool ok = net && gross;
    reading.Weights = ok ? TFrameWeights{*gross, *net, *gross - *net} : TFrameWeights{};
    reading.Stable = ok;
    reading.Valid = ok;
    return reading;
}

bool EndsWithLineEnd(QByteArrayView text) {
    return text.endsWith('\r') || text.endsWith('\n');
}

// Lines ended by CR LF, CR or LF; a line end at the very end adds no empty
// line.
QList<QByteArrayView> SplitLines(QByteArrayView text) {
    QList<QByteArrayView> lines;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(text.sliced(begin, i - begin));
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        begin = i + 1;
    }
    if (begin < text.size())
        lines.append(text.sliced(begin));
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

std::optional<TCommand> TVrnStatusProtocol::NextCommand(TRequests&, const TCommandInput&) {
    if (!Asks)
        return std::nullopt;
    // The indicator has no zero or tare command on this line.
    return TCommand{"RW\r\n", ECommand::Read};
}

TParseResult TVrnStatusProtocol::Parse(TReceived received, qint64) {
    // Over TCP only the newest 45 characters count.
    const qsizetype old = Tcp && received.Bytes.size() > 45 ? received.Bytes.size() - 45 : 0;
    const QByteArrayView rx = received.Bytes.sliced(old);
    const qsizetype all = received.Bytes.size();
    if (rx.size() <= 2)
        return TParseResult::Wait(old);
    const qsizetype header = FindHeader(rx);
    const qsizetype cr = header < 0 ? -1 : rx.indexOf('\r', header);
    if (cr < 0)
        return TParseResult::Wait(rx.size() > 30 ? all : old);
    // What came before the header or after the CR goes. A frame torn short
    // goes too: kept, it would merge with the next one into wrong digits.
    const QByteArrayView frame = rx.sliced(header, cr - header);
    if (frame.size() < MinFrame)
        return TParseResult::Wait(all);

    TFrameReading reading;
    const QByteArrayView status = Mid(frame, 0, 2);
    if (status == "OL") {
        reading.OutOfRange = true;
        reading.Stable = false;
        reading.Valid = false;
        return TParseResult::Frame(all, reading);
    }
    reading.OutOfRange = false;
    reading.Stable = status == "ST";
    reading.Kind = KindOf(Mid(frame, 3, 2));
    // Weight 8-14 (TCP: 8-15), sign at 7. The kind does not choose where the
    // value goes: net and gross alike.
    if (const auto weight = CollectedWeight(Mid(frame, 7, Tcp ? 8 : 7))) {
        SetSingleWeight(reading, At(frame, 6) == '-' && *weight != 0 ? -*weight : *weight);
    } else {
        reading.Weights = TFrameWeights{};
        reading.Valid = false;
    }
    return TParseResult::Frame(all, reading);
}

// ---- 76K ----

TParseResult TVrn76KProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    const qsizetype end = rx.size() >= MinFrame ? rx.lastIndexOf(CrLf) : -1;
    if (end > 0) {
        // The last complete line: a newer frame always wins over an older one.
        const qsizetype lineStart = qMax(rx.lastIndexOf('\n', end - 1), rx.lastIndexOf('\r', end - 1)) + 1;
        const QByteArrayView line = rx.sliced(lineStart, end - lineStart);
        const qsizetype header = FindHeader(line);
        const QByteArrayView frame = header < 0 ? QByteArrayView() : line.sliced(header);
        if (frame.size() >= MinFrame) {
            TFrameReading reading;
            const QByteArrayView mark = Mid(frame, 11, 2);
            const QByteArrayView status = Mid(frame, 0, 2);
            if (mark == "UL" || mark == "OL" || status == "OL") {
                reading.OutOfRange = true;
                reading.Stable = false;
                reading.Valid = false;
                return TParseResult::Frame(rx.size(), reading);
            }
            reading.OutOfRange = false;
            reading.Stable = status == "ST";
            reading.Kind = KindOf(Mid(frame, 3, 2));
            if (const auto weight = IndParse::Weight(Mid(frame, 6, 1), Mid(frame, 7, 7))) {
                SetSingleWeight(reading, *weight);
            } else {
                reading.Weights = TFrameWeights{};
                reading.Valid = false;
            }
            return TParseResult::Frame(rx.size(), reading);
        }
    }
    return TParseResult::Wait(rx.size() > 30 ? rx.size() : 0);
}

// ---- 78.1 ----

namespace {

// A record of a fixed length from its first start mark, gross and net at
// fixed places (a sign, then six digits), the tare their difference. A
// record with both is valid; the weights stay when one does not read.
TParseResult ReadGrossNetRecord(QByteArrayView rx, QByteArrayView mark, qsizetype length, qsizetype grossAt,
                                qsizetype netAt, const std::function<void(TFrameReading&)>& settle) {
    const qsizetype start = rx.indexOf(mark);
    if (start < 0)
        return TParseResult::Wait(); // the cap drops what never starts a record
    if (rx.size() - start < length)
        return TParseResult::Wait(start);
    const QByteArrayView record = rx.sliced(start, length);
    TFrameReading reading;
    reading.OutOfRange = false;
    const auto gross = IndParse::Weight(Mid(record, grossAt, 1), Mid(record, grossAt + 1, 6));
    const auto net = IndParse::Weight(Mid(record, netAt, 1), Mid(record, netAt + 1, 6));
    reading.Valid = gross && net;
    if (gross && net) {
        reading.Weights = TFrameWeights{*gross, *net, *gross - *net};
        settle(reading);
    }
    return TParseResult::Frame(rx.size(), reading);
}

} // namespace

TParseResult TVrn78ContProtocol::Parse(TReceived received, qint64 nowMs) {
    return ReadGrossNetRecord(received.Bytes, "G", RecordLength, 4, 55, [&](TFrameReading& reading) {
        Stability.Update(reading.Weights->Net, reading.Weights->Gross, nowMs);
        reading.Stable = Stability.StableFor(nowMs, StableAfterMs);
    });
}

TParseResult TVrn78PrintProtocol::Parse(TReceived received, qint64) {
    return ReadGrossNetRecord(received.Bytes, "NO.", BlockLength, 16, 67,
                              [](TFrameReading& reading) { reading.Stable = true; });
}

// ---- 71K.8 ticket ----

TParseResult TVrn71K8TicketProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    if (rx.size() < TicketLength)
        return TParseResult::Wait();
    // Gross 18-29, tare 35-46, net 52-63. A field that does not read never
    // keeps the previous ticket's value: a ticket without gross or net is
    // no weighing, one without tare has gross - net.
    const auto gross = IndParse::Weight(Mid(rx, 17, 12));
    const auto tare = IndParse::Weight(Mid(rx, 34, 12));
    const auto net = IndParse::Weight(Mid(rx, 51, 12));
    if (!gross && !tare && !net) {
        // Not one field reads: line noise, no ticket. The last print stays.
        return TParseResult::Wait(rx.size());
    }
    TFrameReading reading = PrintedWeights(net, gross);
    if (*reading.Valid && tare)
        reading.Weights->Tare = *tare;
    reading.OutOfRange = false;
    return TParseResult::Frame(rx.size(), reading);
}

// ---- 79.2 stream ----

TParseResult TVrn79ContProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    const qsizetype end = rx.lastIndexOf(QByteArrayView("kg\r\n"));
    if (end < 14)
        return TParseResult::Wait();
    const QByteArrayView frame = rx.sliced(end - 14, 16);
    TFrameReading reading;
    reading.Stable = Trimmed(Mid(frame, 0, 2)) == "ST";
    reading.Kind = Trimmed(Mid(frame, 3, 2)) == "NT" ? 1 : 2;
    if (IsDashes(Mid(frame, 6, 1), Mid(frame, 7, 7), "--------")) {
        reading.OutOfRange = true;
        return TParseResult::Frame(rx.size(), reading);
    }
    reading.OutOfRange = false;
    if (const auto weight = IndParse::Weight(Mid(frame, 6, 1), Mid(frame, 7, 7)))
        SetSingleWeight(reading, *weight);
    else
        reading.Valid = false;
    return TParseResult::Frame(rx.size(), reading);
}

// ---- 73.27 stream ----

TParseResult TVrn7327ContProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    // Moving wins: a buffer that holds any unstable frame is read as moving.
    qsizetype start = rx.indexOf("US");
    if (start < 0)
        start = rx.indexOf("ST");
    if (start < 0)
        start = rx.indexOf("OL");
    if (start < 0)
        return TParseResult::Wait();
    const qsizetype end = rx.indexOf(CrLf, start);
    if (end < 0)
        return TParseResult::Wait(start);
    const QByteArrayView frame = rx.sliced(start, end + 2 - start);
    // A frame of another length stays until the next poll empties the buffer.
    if (frame.size() < 18 || frame.size() > 20)
        return TParseResult::Wait(start);
    TFrameReading reading;
    const QByteArrayView status = Mid(frame, 0, 2);
    if (status == "OL" || IsDashes(Mid(frame, 6, 1), Mid(frame, 7, 7), "--------")) {
        reading.Stable = false;
        reading.OutOfRange = true;
        reading.Valid = false;
        return TParseResult::Frame(rx.size(), reading);
    }
    reading.Stable = status == "ST";
    reading.Kind = Trimmed(Mid(frame, 3, 2)) == "NT" ? 1 : 2;
    reading.OutOfRange = false;
    if (const auto weight = IndParse::Weight(Mid(frame, 6, 1), Mid(frame, 7, 7)))
        SetSingleWeight(reading, *weight);
    else
        reading.Valid = false;
    return TParseResult::Frame(rx.size(), reading);
}

// ---- 620 BT ----

TParseResult TVrn620BtProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    const qsizetype end = rx.lastIndexOf('\x08');
    if (end < FrameLength - 1 || At(rx, end - 1) != '\x81')
        return TParseResult::Wait();
    const QByteArrayView frame = rx.sliced(end - (FrameLength - 1), FrameLength);
    TFrameReading reading;
    reading.Kind = 1;
    const QByteArray text = Trimmed(Mid(frame, 3, 1)) + Trimmed(Mid(frame, 4, 4));
    if (text == "----" || text == "-----") {
        reading.OutOfRange = true;
        return TParseResult::Frame(rx.size(), reading);
    }
    reading.OutOfRange = false;
    if (const auto weight = IndParse::Weight(Mid(frame, 3, 1), Mid(frame, 4, 4))) {
        SetSingleWeight(reading, *weight);
        Stability.Update(*weight, *weight, nowMs);
        reading.Stable = Stability.StableFor(nowMs, StableAfterMs);
    } else {
        reading.Valid = false;
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- 76K production line ----

namespace {

// A comma line of 11 or 13 fields from a status, the weight in the last
// field (sign first, then the digits; the unit letters go). Nothing when the
// line is not one.
std::optional<TFrameReading> ReadProductionLine(QByteArrayView line) {
    QList<QByteArrayView> fields;
    for (qsizetype begin = 0;;) {
        const qsizetype comma = line.indexOf(',', begin);
        fields.append(line.sliced(begin, (comma < 0 ? line.size() : comma) - begin));
        if (comma < 0 || fields.size() > 13)
            break;
        begin = comma + 1;
    }
    if ((fields.size() != 11 && fields.size() != 13) || !IsStatus(fields.first()))
        return std::nullopt;
    QByteArray text = fields.last().toByteArray();
    text.replace('g', "").replace('k', "").replace('\r', "");
    const auto weight = IndParse::Weight(Mid(text, 0, 1), Mid(text, 1, text.size()));
    TFrameReading reading;
    if (fields.first() == "OL" || !weight) {
        // Overload is no reading; the weights stay as they were.
        reading.OutOfRange = true;
        reading.Stable = false;
        reading.Valid = false;
    } else {
        reading.OutOfRange = false;
        reading.Kind = fields.at(1) == "NT" ? 1 : 2;
        SetSingleWeight(reading, *weight);
        reading.Stable = fields.first() == "ST";
    }
    return reading;
}

} // namespace

TParseResult TVrn76KProdProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    // The newest complete line counts; the line still arriving is not read,
    // its weight may be cut short. Lines whose LF was shown before were read
    // then and made no frame.
    qsizetype stop = rx.size();
    for (bool last = true;; last = false) {
        const qsizetype lf = stop > 0 ? rx.lastIndexOf('\n', stop - 1) : -1;
        const QByteArrayView line = rx.sliced(lf + 1, stop - lf - 1);
        if (!last && stop < received.NewFrom)
            break;
        if (!last || line.endsWith('\r')) {
            if (const auto reading = ReadProductionLine(line))
                return TParseResult::Frame(rx.size(), *reading);
        }
        if (lf < 0)
            break;
        stop = lf;
    }
    return TParseResult::Wait();
}

// ---- 79.2 on request ----

void TVrn79CommandProtocol::Restart() {
    Net.reset();
    Tare.reset();
    Stability.Reset();
}

std::optional<TCommand> TVrn79CommandProtocol::NextCommand(TRequests& requests, const TCommandInput&) {
    if (requests.Zero) {
        requests.Zero = false;
        return TCommand{"Z\r\n", ECommand::Zero};
    }
    if (requests.Tare) {
        requests.Tare = false;
        // The tare changes: net and tare are read afresh.
        ReadStep = 0;
        Net.reset();
        Tare.reset();
        return TCommand{"T\r\n", ECommand::Tare};
    }
    return TCommand{ReadStep == 1 ? "\\T\r\n" : "\\N\r\n", ECommand::Read};
}

TParseResult TVrn79CommandProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    if (!rx.contains(CrLf))
        return TParseResult::Wait();
    // Sign 1, digits 2-9, then "kg"; a net reply says "NET". Any other reply
    // (an acknowledged zero or tare) changes nothing.
    TFrameReading reading;
    if (rx.indexOf("kg") < 9)
        return TParseResult::Frame(rx.size(), reading);
    const auto weight = IndParse::Weight(Mid(rx, 0, 1), Mid(rx, 1, 8));
    if (!weight) {
        Net.reset();
        Tare.reset();
        reading.Valid = false;
        reading.OutOfRange = true;
        return TParseResult::Frame(rx.size(), reading);
    }
    if (rx.contains("NET")) {
        Net = *weight;
        ReadStep = 1;
    } else {
        Tare = *weight;
        ReadStep = 0;
    }
    if (Net && Tare) {
        reading.OutOfRange = false;
        reading.Valid = true;
        reading.Weights = TFrameWeights{*Net + *Tare, *Net, *Tare};
        Stability.Update(*Net, *Net + *Tare, nowMs);
        reading.Stable = Stability.StableFor(nowMs, StableAfterMs);
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- 79.2 printout ----

TParseResult TVrn79PrintProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    if (!rx.endsWith('\n'))
        return TParseResult::Wait();
    const qsizetype unit = rx.indexOf("kg NET");
    if (unit < 0 || !rx.contains("NO"))
        return TParseResult::Wait();
    // Sign, seven digit places and a blank before "kg".
    TFrameReading reading;
    reading.OutOfRange = false;
    const auto weight =
        unit >= 9 ? IndParse::Weight(Mid(rx, unit - 9, 1), Mid(rx, unit - 8, 7)) : std::nullopt;
    if (weight) {
        SetSingleWeight(reading, *weight);
        reading.Stable = true;
    } else {
        reading.Valid = false;
    }
    return TParseResult::Frame(rx.size(), reading);
}

// ---- 71.27 line ----

TParseResult TVrn7127LineProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    // A line is realigned on the character after the first LF, unless that
    // LF ends a whole line at the start.
    const qsizetype lf = rx.indexOf('\n');
    const qsizetype from = lf == LineLength - 1 ? 0 : lf + 1;
    if (rx.size() - from < LineLength)
        return TParseResult::Wait(rx.size() > LineLength ? rx.size() : 0);
    const QByteArrayView line = rx.sliced(from, LineLength);
    if (!line.endsWith('\n'))
        return TParseResult::Wait(from);
    return TParseResult::Frame(rx.size(), TFrameReading::PrintedWeight(IndParse::Weight(Mid(line, 0, 8))));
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

std::optional<double> TVrnTicketProtocol::LineValue(QByteArrayView line) const {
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
        QByteArray text = line.size() > 3 ? Mid(line, 2, 1).toByteArray() + Trimmed(Mid(line, 3, line.size()))
                                          : line.toByteArray();
        // The unit, in whatever case the indicator prints it.
        for (qsizetype at = text.toLower().indexOf("kg"); at >= 0; at = text.toLower().indexOf("kg"))
            text.remove(at, 2);
        return IndParse::Weight(text);
    }
    }
    return std::nullopt;
}

TParseResult TVrnTicketProtocol::Parse(TReceived received, qint64) {
    QByteArrayView rx = received.Bytes;
    // The LF of a ticket taken at its last CR arrives on its own.
    qsizetype lead = 0;
    while (lead < rx.size() && (rx.at(lead) == '\r' || rx.at(lead) == '\n'))
        ++lead;
    rx = rx.sliced(lead);
    // The ticket counts once its last line has ended: a ticket taken while
    // its last line was still arriving left the rest of that line in the
    // buffer, in front of the next ticket.
    QByteArrayView ending = rx;
    if (Form.OnlyLfEndsALine) {
        while (ending.endsWith('\r'))
            ending.chop(1);
    }
    if (!rx.startsWith(Form.Start) || !(Form.OnlyLfEndsALine ? ending.endsWith('\n') : EndsWithLineEnd(rx)))
        return TParseResult::Wait(lead);
    QByteArray text = rx.toByteArray();
    if (Form.OnlyLfEndsALine)
        text.replace('\r', "");
    const QList<QByteArrayView> lines = SplitLines(text);
    if (lines.size() != Form.Lines)
        return TParseResult::Wait(lead);
    return TParseResult::Frame(
        received.Bytes.size(),
        PrintedWeights(LineValue(lines.at(Form.NetLine - 1)), LineValue(lines.at(Form.GrossLine - 1))));
}

// ---- 73K.1 ticket ----

TParseResult TVrn73K1TicketProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    if (!rx.startsWith("TI") || !rx.endsWith(CrLf))
        return TParseResult::Wait();
    const QList<QByteArrayView> lines = SplitLines(rx);
    if (lines.size() < 7)
        return TParseResult::Wait();
    // Sign at 3, digits 4-13; a shorter line is read whole.
    const auto value = [](QByteArrayView line) {
        return line.size() > 13 ? IndParse::Weight(Mid(line, 2, 1), Mid(line, 3, 10))
                                : IndParse::Weight(line);
    };
    TFrameReading reading = PrintedWeights(value(lines.at(3)), value(lines.at(1)));
    QByteArray number = lines.at(0).toByteArray();
    const qsizetype label = number.indexOf("TICKET  NO.");
    if (label >= 0)
        number.remove(label, 11);
    reading.TicketNbr = TicketNumber(number).value_or(0);
    return TParseResult::Frame(rx.size(), reading);
}

// ---- 73K.1 one-line prints ----

bool TVrn73K1LineProtocol::IsPrint(QByteArrayView line) const {
    return TrimControl(line).size() > (Numbered ? 14 : 17);
}

TFrameReading TVrn73K1LineProtocol::ReadLine(QByteArrayView line) const {
    if (!Numbered)
        return TFrameReading::PrintedWeight(IndParse::Weight(Mid(line, 6, 1), Mid(line, 7, 9)));
    TFrameReading reading =
        TFrameReading::PrintedWeight(IndParse::Weight(Mid(line, 4, TrimControl(line).size())));
    reading.TicketNbr = TicketNumber(Mid(line, 0, 4)).value_or(0);
    return reading;
}

// Every long enough line is a print of its own: one frame each, the last
// print taking the rest of the buffer with it.
TParseResult TVrn73K1LineProtocol::Parse(TReceived received, qint64) {
    const QByteArrayView rx = received.Bytes;
    if (!rx.endsWith(CrLf))
        return TParseResult::Wait();
    const QList<QByteArrayView> lines = SplitLines(rx);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsPrint(lines.at(i)))
            continue;
        const bool more =
            std::any_of(lines.begin() + i + 1, lines.end(), [this](QByteArrayView l) { return IsPrint(l); });
        // The line's end: its bytes and its CR LF, CR or LF.
        qsizetype end = lines.at(i).data() - rx.data() + lines.at(i).size();
        end += rx.sliced(end).startsWith(CrLf) ? 2 : 1;
        return TParseResult::Frame(more ? end : rx.size(), ReadLine(lines.at(i)));
    }
    return TParseResult::Wait();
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
