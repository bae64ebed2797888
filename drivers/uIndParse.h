#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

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
inline QByteArrayView Mid(QByteArrayView buffer, qsizetype from, qsizetype count) {
    if (from >= buffer.size() || from < 0)
        return {};
    return buffer.sliced(from, qMin(count, buffer.size() - from));
}

// What a whole number sent with this many decimals is multiplied by (1 for
// none or for more than four).
inline double DecimalFactor(qint32 decimals) {
    constexpr double factors[] = {1, 0.1, 0.01, 0.001, 0.0001};
    return decimals >= 0 && decimals <= 4 ? factors[decimals] : 1;
}

inline char At(QByteArrayView buffer, qsizetype index) {
    return index >= 0 && index < buffer.size() ? buffer.at(index) : '\0';
}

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
