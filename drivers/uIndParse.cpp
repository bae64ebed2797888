/*
 * Turns raw indicator bytes into numbers and applies them to a transmission. Numeric fields are
 * trimmed first and must then parse to their last character, so a damaged field gives no value
 * rather than part of one. The record and payload functions write straight into the transmission
 * they are handed, while the stability tracker keeps only the last values and when they changed.
 */
#include "uIndParse.h"

#include "indDriverBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace IndParse {

QByteArrayView TrimControl(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Without the cast, a byte of 128 or more would be negative where char is signed, and be
    // trimmed like a blank.
    while (begin < end && static_cast<quint8>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<quint8>(text[end - 1]) <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

bool HasControlCharacter(QByteArrayView text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto code = static_cast<quint8>(c);
        return code < 32 || code == 127;
    });
}

std::optional<double> Weight(QByteArrayView sign, QByteArrayView digits) {
    // Small fixed buffer: indicator weights are short, and a long field is
    // not a number anyway.
    char text[64];
    size_t length = 0;
    auto append = [&](QByteArrayView part) {
        for (char c : TrimControl(part)) {
            if (length >= sizeof text)
                return false;
            text[length++] = (c == ',') ? '.' : c;
        }
        return true;
    };
    // A field that overflows the buffer refuses the whole weight. Sign "-" and digits " 12,50"
    // join to "-12.50".
    if (!append(sign) || !append(digits) || length == 0)
        return std::nullopt;
    const char* first = text;
    const char* last = text + length;
    // from_chars takes no leading plus, so "+0012.50" is parsed from its first zero and gives
    // 12.5.
    if (*first == '+')
        ++first;
    if (first == last || *first == '+')
        return std::nullopt;
    // Only plain decimal notation: signs, digits and one mark.
    for (const char* c = first; c != last; ++c)
        if (!((*c >= '0' && *c <= '9') || *c == '.' || (*c == '-' && c == first)))
            return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    // A second mark, as in "1.234,5", stops the conversion early, and end != last then refuses the
    // text.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> Weight(QByteArrayView text) {
    return Weight({}, text);
}

std::optional<qint64> Integer(QByteArrayView text) {
    const QByteArrayView trimmed = TrimControl(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}

bool TakePidRecord(TTransmission& t) {
    const QByteArray& rx = t.RxText;
    if (rx.size() < 50 || !rx.endsWith("\r\n"))
        return false;
    const auto gross = Weight(Mid(rx, 8, 1), Mid(rx, 9, 9));
    const auto tare = Weight(Mid(rx, 23, 1), Mid(rx, 24, 9));
    if (gross && tare) {
        t.Gross = *gross;
        t.Tare = *tare;
        t.Net = *gross - *tare;
        t.OutOfRange = false;
        t.Valid = true;
        t.Stable = Mid(rx, 3, 2) == "ST";
        const auto number = Integer(Mid(rx, 42, 6));
        t.AlibiNbr = number && *number >= 0 && *number <= 999999 ? static_cast<qint32>(*number) : 0;
    } else {
        t.Valid = false;
    }
    // The record is used up even when a weight failed to parse: true means taken, not valid, and
    // the earlier gross, tare and net then stay.
    t.RxText.clear();
    t.LastCommand = TTransmission::CmdRead;
    return true;
}

bool RaisePayloads(TTransmission& t, const QList<QByteArray>& texts) {
    for (qsizetype i = 0; i < texts.size(); ++i) {
        t.OutOfRange = false;
        t.Stable = true;
        t.Valid = true;
        if (t.OnDataReceived) {
            TDriverTextAnswer answer;
            t.OnDataReceived(texts.at(i), false, answer);
        }
        // The last text gets no notice here and leaves Valid set for the caller. Of two texts,
        // only the first is notified and then made invalid.
        if (i + 1 < texts.size()) {
            t.NotifyChange();
            t.Valid = false;
        }
    }
    return !texts.isEmpty();
}

} // namespace IndParse

bool TStabilityTracker::Update(double net, double gross, qint64 nowMs) {
    // Returning early keeps LastChangeMs at the first sight of the values: changed at 1000 with a
    // 3000 ms threshold, they count as stable from 4001.
    if (HasValue && net == LastNet && gross == LastGross)
        return false;
    HasValue = true;
    LastNet = net;
    LastGross = gross;
    LastChangeMs = nowMs;
    return true;
}
