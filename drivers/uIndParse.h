#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

class TTransmission;

// Shared pieces of the indicator parsers.
namespace IndParse {

// Characters with codes 0 to 32 removed from both ends.
QByteArrayView TrimControl(QByteArrayView text);

// Whether the text holds a control character other than the blank (codes 0
// to 31 and 127): a field padded with blanks is a field, one with control
// characters inside is noise.
bool HasControlCharacter(QByteArrayView text);

// A weight from a sign field and a digit field, each trimmed and then
// joined. Both '.' and ',' are decimal marks; the result never depends on the
// locale. Nothing when the text is not a finite number.
std::optional<double> Weight(QByteArrayView sign, QByteArrayView digits);
std::optional<double> Weight(QByteArrayView text);

// A whole, trimmed decimal integer; nothing otherwise.
std::optional<qint64> Integer(QByteArrayView text);

// Bytes [from, from + count) of a buffer (0-based); shorter at the end.
inline QByteArrayView Mid(const QByteArray& buffer, qsizetype from, qsizetype count) {
    if (from >= buffer.size() || from < 0)
        return {};
    return QByteArrayView(buffer).sliced(from, qMin(count, buffer.size() - from));
}

inline char At(const QByteArray& buffer, qsizetype index) {
    return index >= 0 && index < buffer.size() ? buffer.at(index) : '\0';
}

// The alibi record several indicators answer "PID" with: at least 50
// characters ending CR LF, status at 3, gross at 8 (sign) and 9, tare at 23
// and 24, the record number at 42 (0-based). Fills the reading and AlibiNbr,
// empties the buffer and returns the command state to reading; false while
// the record is incomplete.
bool TakePidRecord(TTransmission& t);

// Hands text payloads to the station, each inside a valid, stable print
// pulse of its own, in order. Every text but the last is notified here; the
// last stays valid for the notice the driver's print pulse gives after the
// parser, so each text is seen with exactly one valid notification.
// Returns whether any text was handed over.
bool RaisePayloads(TTransmission& t, const QList<QByteArray>& texts);

} // namespace IndParse

// "Stable after N ms" for indicators without a motion flag: a reading counts
// as stable once net and gross have not changed for longer than the threshold.
// The change is stored before the test, so a value that just changed is never
// reported stable, and the first value after a reset counts as a change.
class TStabilityTracker {
public:
    // Returns true when the values differ from the remembered ones.
    bool Update(double net, double gross, qint64 nowMs);
    bool StableFor(qint64 nowMs, qint64 thresholdMs) const {
        return HasValue && nowMs - LastChangeMs > thresholdMs;
    }
    void Reset() { HasValue = false; }

private:
    bool HasValue = false;
    double LastNet = 0;
    double LastGross = 0;
    qint64 LastChangeMs = 0;
};
