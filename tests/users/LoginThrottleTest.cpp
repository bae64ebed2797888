/*
 * Checks the login delay rule as a pure function of the failure count, then the same rule on a
 * hand-moved clock, so no test has to sleep.
 */
#include "uLoginThrottle.h"

#include <gtest/gtest.h>

TEST(LoginThrottle, FourFailuresAreFreeThenTheWaitDoublesUpToItsCap) {
    const struct {
        int failures;
        // From the fourth failure the wait is 1000 ms doubled per further failure: 8 gives 16000,
        // 9 would give 32000 and is held at 30000.
        qint64 delayMs;
    } cases[] = {{0, 0}, {3, 0}, {4, 1000}, {5, 2000}, {6, 4000}, {8, 16000}, {9, 30000}, {40, 30000}};
    for (const auto& c : cases)
        EXPECT_EQ(TLoginThrottle::DelayAfter(c.failures), c.delayMs) << c.failures << " failures";
}

TEST(LoginThrottle, WaitRunsOnTheClockPerLoginNameAndASuccessClearsIt) {
    qint64 now = 50000;
    TLoginThrottle throttle([&now] { return now; });
    for (int i = 0; i < 5; ++i)
        throttle.RecordFailure("jan");
    EXPECT_EQ(throttle.RemainingMs("jan"), 2000);
    // The same name however it is typed; other names are not slowed down.
    EXPECT_EQ(throttle.RemainingMs(" JAN "), 2000);
    EXPECT_EQ(throttle.RemainingMs("ewa"), 0);

    now += 1500;
    EXPECT_EQ(throttle.RemainingMs("jan"), 500);
    now += 500;
    EXPECT_EQ(throttle.RemainingMs("jan"), 0);

    throttle.RecordSuccess("Jan");
    EXPECT_EQ(throttle.Failures("jan"), 0);
    // Counting starts again at one, which is still free; a leftover count of five would make this
    // the sixth failure and cost 4000 ms.
    throttle.RecordFailure("jan");
    EXPECT_EQ(throttle.RemainingMs("jan"), 0);
}
