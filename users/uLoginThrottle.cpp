/*
 * Keeps, in memory and per login name, a failure count and the earliest time of the next attempt.
 * Callers ask RemainingMs before an attempt and report its outcome afterwards.
 */
#include "uLoginThrottle.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {
qint64 SteadyNowMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}
} // namespace

TLoginThrottle::TLoginThrottle(TClock clock) : FClock(clock ? std::move(clock) : TClock(&SteadyNowMs)) {}

void TLoginThrottle::SetClock(TClock clock) {
    FClock = clock ? std::move(clock) : TClock(&SteadyNowMs);
    // Stored times belong to the old clock and cannot be compared with the new one.
    FEntries.clear();
}

TLoginThrottle& TLoginThrottle::Shared() {
    static TLoginThrottle throttle;
    return throttle;
}

// "Admin" and " admin" are one name to the guesser as well.
QString TLoginThrottle::Key(const QString& login) {
    return login.trimmed().toLower();
}

qint64 TLoginThrottle::DelayAfter(int failures) {
    if (failures < FreeFailures)
        return 0;
    // Four failures give 1000 ms, five 2000, eight 16000; nine would give 32000 and are cut to
    // 30000. Limiting the doublings to 30 keeps the shift from overflowing.
    const int doublings = std::min(failures - FreeFailures, 30);
    return std::min(FirstDelayMs << doublings, MaxDelayMs);
}

qint64 TLoginThrottle::RemainingMs(const QString& login) const {
    const auto it = FEntries.constFind(Key(login));
    if (it == FEntries.cend())
        return 0;
    return std::max<qint64>(0, it->NotBeforeMs - FClock());
}

void TLoginThrottle::RecordFailure(const QString& login) {
    TEntry& entry = FEntries[Key(login)];
    ++entry.Failures;
    entry.NotBeforeMs = FClock() + DelayAfter(entry.Failures);
}

void TLoginThrottle::RecordSuccess(const QString& login) {
    FEntries.remove(Key(login));
}

int TLoginThrottle::Failures(const QString& login) const {
    // An unknown name yields a default entry, hence 0.
    return FEntries.value(Key(login)).Failures;
}
