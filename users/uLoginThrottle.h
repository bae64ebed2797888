#pragma once

#include <QHash>
#include <QString>

#include <functional>

// Slows down guessing: consecutive failed logins for one login name make
// the next attempt for that name wait, from the fifth attempt on, and
// longer with every further failure. A successful login clears the name's
// count. Time comes from an injected clock (milliseconds, monotonic), so
// the rule runs in tests without waiting.
class TLoginThrottle {
public:
    using TClock = std::function<qint64()>;
    // Failures that cost nothing; the attempt after them waits.
    static constexpr int FreeFailures = 4;
    static constexpr qint64 FirstDelayMs = 1000;
    static constexpr qint64 MaxDelayMs = 30000;

    explicit TLoginThrottle(TClock clock = {});

    // Milliseconds the next attempt for login must still wait; 0 when it
    // may go ahead.
    qint64 RemainingMs(const QString& login) const;
    void RecordFailure(const QString& login);
    void RecordSuccess(const QString& login);
    int Failures(const QString& login) const;
    // The wait that follows the given number of consecutive failures.
    static qint64 DelayAfter(int failures);

    // The one throttle of the program's login windows, so closing and
    // opening the window again does not reset it.
    static TLoginThrottle& Shared();
    void SetClock(TClock clock);

private:
    struct TEntry {
        int Failures = 0;
        qint64 NotBeforeMs = 0;
    };
    static QString Key(const QString& login);

    TClock FClock;
    QHash<QString, TEntry> FEntries;
};
