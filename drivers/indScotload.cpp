#include "indScotload.h"

namespace {

const QByteArrayView CraneMark("Crane");
const QByteArrayView CrLf("\r\n");
constexpr int FieldCount = 9;
constexpr int CraneFieldLength = 7;

// The comma fields of a record, as many as there are up to one past the
// count a record has.
QList<QByteArrayView> Fields(QByteArrayView record) {
    QList<QByteArrayView> fields;
    for (qsizetype from = 0; fields.size() <= FieldCount;) {
        const qsizetype comma = record.indexOf(',', from);
        fields.append(record.sliced(from, (comma < 0 ? record.size() : comma) - from));
        if (comma < 0)
            break;
        from = comma + 1;
    }
    return fields;
}

} // namespace

// "Crane", one character and the crane digit, then eight more fields.
bool TScotloadProtocol::IsRecord(QByteArrayView record) {
    const QList<QByteArrayView> fields = Fields(record);
    if (fields.size() != FieldCount)
        return false;
    const QByteArrayView crane = IndParse::TrimControl(fields.first());
    return crane.size() == CraneFieldLength && crane.at(CraneFieldLength - 1) >= '0' &&
           crane.at(CraneFieldLength - 1) <= '9';
}

TParseResult TScotloadProtocol::Parse(TReceived received, qint64 nowMs) {
    const QByteArrayView rx = received.Bytes;
    const qsizetype first = rx.indexOf(CraneMark);
    if (first < 0)
        return TParseResult::Wait();
    // Walk the records: the newest complete one counts. A record cut off by
    // a new "Crane" before its line end, or failing the field checks, is
    // dropped, so it cannot hold up the ones behind it.
    qsizetype done = first;
    std::optional<QByteArrayView> newest;
    for (qsizetype at = first; at >= 0;) {
        const qsizetype end = rx.indexOf(CrLf, at);
        if (end < 0)
            break; // on its way
        const qsizetype next = rx.indexOf(CraneMark, at + 1);
        if (next < 0 || next > end) {
            const QByteArrayView record = rx.sliced(at, end + 1 - at);
            if (IsRecord(record))
                newest = record;
        }
        done = next >= 0 ? next : end + CrLf.size();
        at = next;
    }
    if (!newest)
        return TParseResult::Wait(done);
    TFrameReading reading;
    reading.Kind = 1;
    if (const auto weight = IndParse::Weight(Fields(*newest).at(FieldCount - 1))) {
        reading.OutOfRange = false;
        reading.Valid = true;
        reading.Weights = TFrameWeights{*weight, *weight, 0};
        // The new load is stored before the test: a load that has just
        // changed is never steady.
        Stability.Update(*weight, *weight, nowMs);
        reading.Stable = Stability.StableFor(nowMs, StableAfterMs);
    } else {
        reading.Valid = false;
        reading.OutOfRange = true;
    }
    return TParseResult::Frame(done, reading);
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
