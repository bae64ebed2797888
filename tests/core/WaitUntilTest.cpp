#include "support/WaitUntil.h"

#include <QString>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The waits stand in for Qt's QTRY_ macros, which pass quietly under
// GoogleTest when the condition never comes.
TEST(WaitUntil, ConditionThatNeverComesFailsTheTest) {
    EXPECT_FATAL_FAILURE(WAIT_UNTIL(false, 20), "not within 20 ms: false");
    EXPECT_FATAL_FAILURE(WAIT_EQ(QStringLiteral("a"), QStringLiteral("b"), 20), "last a, wanted b");
    EXPECT_FATAL_FAILURE(WAIT_EQ(1 + 1, 3, 20), "last 2, wanted 3");
    EXPECT_NONFATAL_FAILURE(EXPECT_WAIT_UNTIL(1 + 1 == 3, 20), "not within 20 ms: 1 + 1 == 3");
}

TEST(WaitUntil, ConditionThatComesFromTheEventLoopPasses) {
    int fired = 0;
    QTimer::singleShot(10, [&] { ++fired; });
    WAIT_EQ(fired, 1, 5000);
    QTimer::singleShot(10, [&] { ++fired; });
    WAIT_UNTIL(fired == 2, 5000);
    QTimer::singleShot(10, [&] { ++fired; });
    EXPECT_WAIT_UNTIL(fired == 3, 5000);
}
