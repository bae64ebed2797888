#pragma once

// Waiting on the event loop for a condition, as GoogleTest checks: Qt's
// QTRY_ macros report to QTest's own log and return quietly under
// GoogleTest, so a condition that never came would pass unnoticed.
#include <QTest>
#include <gtest/gtest.h>

#define WAIT_UNTIL(condition, ms)                                                                            \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, ms))                           \
        << "not within " << (ms) << " ms: " #condition
