#include "indScotload.h"

namespace {

const QByteArray CraneMark("Crane");
const QByteArray CrLf("\r\n");
constexpr int FieldCount = 9;
constexpr int CraneFieldLength = 7;

} // namespace

void TScotloadProtocol::OnChunk(TTransmission& t, const QByteArray& chunk) {
    TTransmission::WriteCraneLog(CraneLogKind, chunk);
    TTransmission::WriteCraneLog(CraneLogKind, "FReceiveData_A: " + t.RxText);
}

// "Crane", one character and the crane digit, then eight more fields.
bool TScotloadProtocol::IsRecord(const QByteArray& record) {
    const QList<QByteArray> fields = record.split(',');
    if (fields.size() != FieldCount)
        return false;
    const QByteArrayView crane = IndParse::TrimControl(fields.first());
    return crane.size() == CraneFieldLength && crane.at(CraneFieldLength - 1) >= '0' &&
           crane.at(CraneFieldLength - 1) <= '9';
}

bool TScotloadProtocol::ParseFrame(TTransmission& t) {
    t.WeightKind = 1;
    QByteArray& rx = t.RxText;
    const qsizetype first = rx.indexOf(CraneMark);
    if (first < 0)
        return false;
    // Walk the records: the newest complete one counts. A record cut off by
    // a new "Crane" before its line end, or failing the field checks, is
    // dropped, so it cannot hold up the ones behind it.
    qsizetype done = first;
    std::optional<QByteArray> newest;
    for (qsizetype at = first; at >= 0;) {
        const qsizetype end = rx.indexOf(CrLf, at);
        if (end < 0)
            break; // on its way
        const qsizetype next = rx.indexOf(CraneMark, at + 1);
        if (next < 0 || next > end) {
            const QByteArray record = rx.mid(at, end + 1 - at);
            if (IsRecord(record))
                newest = record;
        }
        done = next >= 0 ? next : end + CrLf.size();
        at = next;
    }
    rx.remove(0, done);
    if (!newest)
        return false;
    const QByteArray load = newest->split(',').at(FieldCount - 1);
    if (const auto weight = IndParse::Weight(load)) {
        t.OutOfRange = false;
        t.Valid = true;
        t.Gross = t.Net = *weight;
        t.Tare = 0;
        // The new load is stored before the test: a load that has just
        // changed is never steady.
        const qint64 now = t.MillisecondsSinceCreate();
        Stability.Update(t.Net, t.Gross, now);
        t.Stable = Stability.StableFor(now, StableAfterMs);
    } else {
        t.Valid = false;
        t.OutOfRange = true;
    }
    return true;
}

// ---- the family's driver classes ----

std::span<const TDriverRow> ScotloadDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        // A closed or silent crane link leaves no reading: the close clears
        // it, and the give-up invalidates it with the load.
        SerialDriver("TSerial_Scotload_SmartLoad_Cont_1", Continuous, O3, C1, P4, R1, T1KeepValid,
                     MakeProtocol<TScotloadProtocol>),
    };
    return rows;
}
