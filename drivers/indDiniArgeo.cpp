/*
 * Builds the commands for polled Dini Argeo indicators and turns their replies into readings, for
 * a single scale and for four packs of four load channels. NextCommand notes in LastCommand what
 * it sends, and ParseFrame picks by that how to read the answer, so the two must stay in step. A
 * completed zero, tare or weight reply puts LastCommand back to CmdRead. The pack protocol reads
 * one pack per poll and recomputes the total from the stored channels after each reply. The table
 * at the end ties the protocols to driver class names and link profiles.
 */
#include "indDiniArgeo.h"

#include "uIndParse.h"

using IndParse::Mid;

namespace {

const QByteArray CrLf("\r\n");

// These three carry a weight; ParseRead takes any other status as out of range. Only "ST" makes
// the reading stable, so "US" and "ZR" give a valid weight that is not steady.
bool IsWeightStatus(QByteArrayView status) {
    return status == "ST" || status == "US" || status == "ZR";
}

} // namespace

// One command goes out per poll, in the order zero, tare, alibi, read. A request flag is dropped
// as its command is built, so a second pending request waits for the next poll.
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
        // Zeroed so that the number of an earlier record cannot pass for the one now asked for.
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
        // Four bytes of whatever content end the wait. The reading stays as it was until the next
        // READ, and the bytes stay in the buffer until the next poll empties it.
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
    // The exact length tells the two layouts apart. A long reply that has arrived only up to byte
    // 19 does not end with CR LF there, so it is not mistaken for a short one.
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
        // The sign stands apart from the digits: gross has it at 5 with digits at 6-14, tare at 20
        // with digits at 21-29. The net is computed, so gross 12.5 and tare 2.5 give 10.0.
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
            // The old weights stay but no longer count as valid; the reply is still consumed.
            t.Valid = false;
        }
    } else {
        // The short reply holds a single weight, which serves as gross and net with a tare of 0.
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

// ---- multi-channel packs ----

namespace {

// The pack number takes two digits: pack 3 and "REXT" give "03REXT" and CR LF.
QByteArray PackCommand(qint32 pack, const char* word) {
    return QByteArray::number(pack).rightJustified(2, '0') + word + CrLf;
}

// The shortest each of the reply's first eight fields may be.
constexpr int MinFieldLength[8] = {4, 4, 2, 4, 2, 4, 2, 4};

} // namespace

void TDiniArgeoPacksProtocol::OnCreate(TTransmission& t) {
    t.PackCount = Packs;
    t.CreateChannelPacks();
}

std::optional<QByteArray> TDiniArgeoPacksProtocol::NextCommand(TTransmission& t) {
    // A zero or tare for no pack waits until a pack is chosen; the reads go on.
    if (t.ZeroRequest && t.ZeroPackNr > 0) {
        t.ZeroRequest = false;
        t.LastCommand = TTransmission::CmdZero;
        return PackCommand(t.ZeroPackNr, "ZERO");
    }
    if (t.TareRequest && t.TarePackNr > 0) {
        t.TareRequest = false;
        t.LastCommand = TTransmission::CmdTare;
        return PackCommand(t.TarePackNr, "TARE");
    }
    t.LastCommand = TTransmission::CmdRead;
    // Zero and tare commands leave CurrentPack alone, so the round of reads goes on where it
    // stopped.
    CurrentPack = t.NextActivePack(CurrentPack);
    if (CurrentPack < 1 || CurrentPack > t.PackCount)
        return std::nullopt;
    return PackCommand(CurrentPack, "REXT");
}

bool TDiniArgeoPacksProtocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    if (t.LastCommand == TTransmission::CmdZero || t.LastCommand == TTransmission::CmdTare) {
        if (rx.size() < 4)
            return false;
        t.LastCommand = TTransmission::CmdRead;
        return true;
    }
    if (rx.size() < MinReplyLength || !rx.endsWith(CrLf))
        return false;
    // The pack the reply names, whether or not it is the one asked for.
    const auto pack = IndParse::Integer(Mid(rx, 0, 2));
    // Packs count from 1 and the vector from 0, so pack 4 is entry 3; this check keeps the index
    // below in range.
    if (!pack || *pack < 1 || *pack > static_cast<qint64>(t.ChannelPacks.size()))
        return false;
    const QList<QByteArray> fields = rx.chopped(CrLf.size()).split(',');
    if (fields.size() < 9)
        return false;
    // All lengths are checked before any channel is written, so a short field leaves every stored
    // channel untouched.
    for (int i = 0; i < 8; ++i)
        if (fields.at(i).size() < MinFieldLength[i])
            return false;
    TPackChannelsTrans& channels = *t.ChannelPacks[static_cast<size_t>(*pack - 1)];
    for (int k = 0; k < 4; ++k) {
        // Field 0 holds the pack number and the first status, as in "02ST"; the later statuses
        // open fields 2, 4 and 6. Each weight follows its status, so k = 2 reads fields 4 and 5.
        const QByteArray status = k == 0 ? fields.at(0).mid(2, 2) : fields.at(2 * k).left(2);
        const QByteArray& weight = fields.at(2 * k + 1);
        TChannelsTrans& channel = *channels.Channels[static_cast<size_t>(k)];
        channel.Status = QString::fromLatin1(status);
        const auto value = IndParse::Weight(Mid(weight, 0, 1), Mid(weight, 1, weight.size() - 1));
        // An unreadable weight is stored as 0 and marked invalid, so no earlier value lingers.
        channel.Value = value.value_or(0);
        channel.Valid = value.has_value();
    }
    t.Gross = t.SumOfPacks();
    t.Tare = 0;
    t.Net = t.Gross;
    t.OutOfRange = t.AnyPackOutOfRange();
    t.Valid = t.AllPacksValid();
    t.Stable = t.AllPacksStable();
    rx.clear();
    t.LastCommand = TTransmission::CmdRead;
    return true;
}

void TDiniArgeoPacksProtocol::OnTimeout(TTransmission& t) {
    // Its last values would otherwise go on counting in a valid total.
    if (t.LastCommand != TTransmission::CmdRead || CurrentPack < 1 ||
        CurrentPack > static_cast<qint32>(t.ChannelPacks.size()))
        return;
    for (auto& channel : t.ChannelPacks[static_cast<size_t>(CurrentPack - 1)]->Channels)
        channel->Valid = false;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> DiniArgeoDriverRows() {
    using namespace DriverVariant;
    // Static, because the returned span only points at the rows. The two pack rows share one
    // protocol and differ in link and profile.
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerialDiniArgeo_Cont", Continuous, O1, C1, P1, R1, T1,
                     MakeProtocol<TDiniArgeoContProtocol>),
        SerialDriver("TSerialDiniArgeo_Req", Request, O1, C1, Cmd, R1, T1,
                     MakeProtocol<TDiniArgeoReqProtocol>),
        SerialDriver("TSerialDiniArgeoDFWKRP_Req", Request, O1, C1, Cmd, R3, T1,
                     MakeProtocol<TDiniArgeoPacksProtocol>),
        TcpDriver("TTcpIp_DiniArgeoDFWKRP_Req", Request, O4, C1, Cmd, R3, T2,
                  MakeProtocol<TDiniArgeoPacksProtocol>),
    };
    return rows;
}
