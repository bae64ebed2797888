#include "indVishay.h"

#include "uIndParse.h"

using IndParse::Mid;

namespace {

const QByteArray CrLf("\r\n");

void ReadWeight(TTransmission& t, std::optional<double> weight) {
    if (weight) {
        t.Gross = t.Net = *weight;
        t.Tare = 0;
        t.OutOfRange = false;
        t.Valid = true;
        t.Stable = true;
    } else {
        t.Valid = false;
    }
}

} // namespace

void TVishayProtocol::ReadStatusFrame(TTransmission& t, const QByteArray& frame) {
    const auto bits = TTransmission::ByteToBits(static_cast<quint8>(frame.at(0)));
    if (bits[3] || bits[5]) {
        t.OutOfRange = true;
        t.Valid = false;
        t.ClearWeights();
        return;
    }
    if (const auto weight = IndParse::Weight(Mid(frame, 1, 1), Mid(frame, 2, 6))) {
        t.Gross = t.Net = *weight;
        t.Tare = 0;
        t.OutOfRange = false;
        t.Valid = true;
        t.WeightKind = bits[1] ? 1 : 2;
        t.Stable = bits[4];
    } else {
        t.Valid = false;
    }
}

std::optional<QByteArray> TVishayProtocol::NextCommand(TTransmission& t) {
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return QByteArray("0");
    }
    if (t.AlibiRequest) {
        t.AlibiRequest = false;
        t.AlibiNbr = 0;
        t.LastCommand = TTransmission::CmdAlibi;
        return QByteArray("A");
    }
    t.LastCommand = TTransmission::CmdRead;
    return QByteArray("?");
}

bool TVishayProtocol::ParseFrame(TTransmission& t) {
    return Request ? ParseReply(t) : ParseStreamed(t);
}

bool TVishayProtocol::ParseStreamed(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (rx.contains("Print")) {
        // The print key: the reading as the last frame left it, as a print.
        t.PrintMode = true;
        rx.clear();
        return true;
    }
    const qsizetype cr = rx.lastIndexOf('\r');
    const QByteArray frame = cr >= StatusFrameLength - 1
                                 ? rx.mid(cr + 1 - StatusFrameLength, StatusFrameLength)
                                 : rx.left(StatusFrameLength);
    if (frame.size() != StatusFrameLength || !frame.endsWith('\r'))
        return false;
    ReadStatusFrame(t, frame);
    rx.clear();
    return true;
}

bool TVishayProtocol::ParseReply(TTransmission& t) {
    QByteArray& rx = t.RxText;
    switch (t.LastCommand) {
    case TTransmission::CmdZero:
        // Whatever comes first acknowledges the zero.
        t.LastCommand = TTransmission::CmdRead;
        rx.clear();
        return true;
    case TTransmission::CmdAlibi:
        return ParseAlibiRecord(t);
    default:
        break;
    }
    if (rx.contains(CrLf))
        return ParsePrintedLine(t);
    if (rx.size() == StatusFrameLength && rx.endsWith('\r')) {
        ReadStatusFrame(t, rx);
        rx.clear();
        return true;
    }
    return false;
}

bool TVishayProtocol::ParsePrintedLine(TTransmission& t) {
    QByteArray& rx = t.RxText;
    // What follows the last line end is the start of a line still on its way.
    rx.truncate(rx.lastIndexOf(CrLf) + CrLf.size());
    qsizetype start = rx.indexOf("GROSS:");
    if (start < 0)
        start = rx.indexOf("NET  :");
    const bool labelled = start >= 0;
    if (!labelled && rx.size() < RecordLength)
        return false;
    const QByteArray line = labelled ? rx.mid(start) : rx.right(RecordLength);
    // An alibi number and a blank in front of the weight.
    const bool record = !labelled && line.at(line.size() - 13) == ' ';
    QByteArray text = line.chopped(CrLf.size());
    if (record)
        text.chop(3);
    t.AlibiNbr = 0;
    t.PrintMode = true;
    if (record) {
        const auto number = IndParse::Integer(Mid(text, 0, 4));
        t.AlibiNbr = number && *number >= 0 ? static_cast<qint32>(*number) : 0;
        text = text.mid(5);
    }
    for (const char* mark : {"GROSS:", "NET  :", "<", ">", "kg"}) {
        const qsizetype at = text.indexOf(mark);
        if (at >= 0)
            text.remove(at, qstrlen(mark));
    }
    ReadWeight(t, IndParse::Weight(text));
    rx.clear();
    return true;
}

bool TVishayProtocol::ParseAlibiRecord(TTransmission& t) {
    QByteArray& rx = t.RxText;
    t.AlibiNbr = 0;
    if (rx.size() != RecordLength || !rx.endsWith(CrLf))
        return false;
    const auto number = IndParse::Integer(Mid(rx, 0, 4));
    t.AlibiNbr = number && *number >= 0 ? static_cast<qint32>(*number) : 0;
    ReadWeight(t, IndParse::Weight(Mid(rx, 5, 7)));
    rx.clear();
    return true;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> VishayDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialVishay_VT200_Req", Request, O1, C1, Cmd, R2, T1, MakeProtocol<TVishayProtocol>,
                     TVishayProtocol::OnRequest),
        SerialDriver("TSerialVishay_VT200_Cont1", Continuous, O1, C1, P5, R1, T1,
                     MakeProtocol<TVishayProtocol>),
    };
    return rows;
}
