#pragma once

// Waiting on the event loop for a condition, as GoogleTest checks: Qt's
// QTRY_ macros report to QTest's own log and return quietly under
// GoogleTest, so a condition that never came would pass unnoticed.
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace WaitUntilDetail {
// The last value seen, readable in the failure message.
template <class T> std::string Text(const T& value) {
    if constexpr (std::is_convertible_v<const T&, QString>)
        return QString(value).toStdString();
    else
        return ::testing::PrintToString(value);
}
} // namespace WaitUntilDetail

// Fails the test and returns from the current function when the condition
// does not hold within ms.
#define WAIT_UNTIL(condition, ms)                                                                            \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, ms))                           \
        << "not within " << (ms) << " ms: " #condition

// As WAIT_UNTIL, but the test goes on: for helpers that return a value and
// for checks whose failure leaves the rest meaningful.
#define EXPECT_WAIT_UNTIL(condition, ms)                                                                     \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, ms))                           \
        << "not within " << (ms) << " ms: " #condition

// Waits for actual == expected; on time-out fails with the last value seen
// and returns from the current function.
#define WAIT_EQ(actual, expected, ms)                                                                        \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                                            \
    if (QTest::qWaitFor([&] { return (actual) == (expected); }, ms))                                         \
        ;                                                                                                    \
    else                                                                                                     \
        FAIL() << "not within " << (ms) << " ms: " #actual " == " #expected ", last "                        \
               << WaitUntilDetail::Text(actual) << ", wanted " << WaitUntilDetail::Text(expected)
