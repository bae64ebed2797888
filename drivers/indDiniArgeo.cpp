#include "indDiniArgeo.h"

#include "uIndParse.h"

using IndParse::Mid;

namespace {

const QByteArray CrLf("\r\n");

bool IsKnownStatus(QByteArrayView status) {
    return status == "ST" || status == "US" || status == "ZR" || status == "OL" || status == "UL";
}

bool IsWeightStatus(QByteArrayView status) {
    return status == "ST" || status == "US" || status == "ZR";
}

} // namespace

// Positions below count from 1, as the indicator's manual writes them; Mid()
// takes 0-based offsets, hence the "- 1".
bool TDiniArgeoContProtocol::ParseFrame(TTransmission& t) {
    const QByteArray& rx = t.RxText;
    const int p = TTransmission::LastPos(CrLf, rx);
    const qsizetype start = p > 18 ? p - 18 : 0;
    const QByteArray frame = rx.mid(start, FrameLength);
    if (frame.size() != FrameLength || !frame.endsWith(CrLf))
        return false;
    const QByteArrayView status = Mid(frame, 0, 2);
    if (!IsKnownStatus(status))
        return false;
    if (status == "OL" || status == "UL") {
        t.OutOfRange = true;
    } else {
        t.OutOfRange = false;
        t.Stable = status == "ST";
        t.WeightKind = Mid(frame, 3, 2) == "GS" ? 2 : 1;
        if (const auto weight = IndParse::Weight(Mid(frame, 6, 8))) {
            t.Valid = true;
            t.Net = t.Gross = *weight;
            t.Tare = 0;
        } else {
            t.Valid = false;
        }
    }
    t.RxText.clear();
    return true;
}

std::optional<QByteArray> TDiniArgeoReqProtocol::NextCommand(TTransmission& t) {
    QByteArray command;
    if (t.ZeroRequest) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        command = "ZERO";
    } else if (t.TareRequest) {
        // The tare key toggles: a tare in the reading is cleared, else taken.
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        command = t.Tare != 0 ? "CLEAR" : "TARE";
    } else if (t.AlibiRequest) {
        t.AlibiRequest = false;
        t.AlibiNbr = 0;
        t.LastCommand = TTransmission::CmdAlibi;
        command = "PID";
    } else {
        t.LastCommand = TTransmission::CmdRead;
        command = "READ";
    }
    return command + CrLf;
}

bool TDiniArgeoReqProtocol::ParseFrame(TTransmission& t) {
    if (t.LastCommand == TTransmission::CmdZero || t.LastCommand == TTransmission::CmdTare) {
        if (t.RxText.size() < 4)
            return false;
        t.LastCommand = TTransmission::CmdRead;
        return true;
    }
    if (t.LastCommand == TTransmission::CmdAlibi)
        return IndParse::TakePidRecord(t);
    return ParseRead(t);
}

bool TDiniArgeoReqProtocol::ParseRead(TTransmission& t) {
    const QByteArray& rx = t.RxText;
    if ((rx.size() != 34 && rx.size() != 19) || !rx.endsWith(CrLf))
        return false;
    const QByteArrayView status = Mid(rx, 0, 2);
    if (rx.size() == 34)
        t.WeightKind = 2;
    if (!IsWeightStatus(status)) {
        t.OutOfRange = true;
        t.Valid = false;
        t.ClearWeights();
    } else if (rx.size() == 34) {
        const auto gross = IndParse::Weight(Mid(rx, 5, 1), Mid(rx, 6, 9));
        const auto tare = IndParse::Weight(Mid(rx, 20, 1), Mid(rx, 21, 9));
        if (gross && tare) {
            t.Gross = *gross;
            t.Tare = *tare;
            t.Net = *gross - *tare;
            t.OutOfRange = false;
            t.Valid = true;
            t.Stable = status == "ST";
        } else {
            t.Valid = false;
        }
    } else {
        const auto weight = IndParse::Weight(Mid(rx, 6, 1), Mid(rx, 7, 7));
        if (weight) {
            t.Gross = t.Net = *weight;
            t.Tare = 0;
            const QByteArrayView kind = Mid(rx, 3, 2);
            t.WeightKind = (kind == "GS" || kind == "GX") ? 2 : 1;
            t.OutOfRange = false;
            t.Valid = true;
            t.Stable = status == "ST";
        } else {
            t.Valid = false;
        }
    }
    t.RxText.clear();
    t.LastCommand = TTransmission::CmdRead;
    return true;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> DiniArgeoDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialDiniArgeo_Cont", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TDiniArgeoContProtocol>),
        SerialDriver("TSerialDiniArgeo_Req", Request, O1, C1, Cmd, R1, T1,
                     MakeProtocol<TDiniArgeoReqProtocol>),
    };
    return rows;
}
