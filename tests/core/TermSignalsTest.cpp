// The ending signals: a program whose window thread comes back to its event
// loop ends by its closing road; one whose window thread is blocked (a
// database that does not answer) is ended by the watchdog. Each case runs in
// a forked child (a death test), since the signal ends or ends not a process.
#include "uTermSignals.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kWatchdogMs = 300;

TEST(TermSignalsDeathTest, TheWatchdogEndsAProcessWhoseWindowThreadIsBlocked) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            TTermSignals::Block();
            TTermSignals listener(nullptr, kWatchdogMs);
            ::kill(::getpid(), SIGTERM);
            // The window thread waits in a call that never returns: it never
            // sees the event loop again.
            std::this_thread::sleep_for(std::chrono::seconds(30));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "signal 15, the closing road did not end");
}

TEST(TermSignalsDeathTest, AResponsiveProgramEndsByItsClosingRoadWithZero) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            TTermSignals::Block();
            int received = 0;
            {
                TTermSignals listener(nullptr, 10 * kWatchdogMs);
                QObject::connect(&listener, &TTermSignals::Received,
                                 [&received](int number) { received = number; });
                ::kill(::getpid(), SIGHUP);
                ::kill(::getpid(), SIGTERM); // a second signal is not reported again
                for (int i = 0; i < 200 && received == 0; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    QCoreApplication::sendPostedEvents();
                }
            }
            // The closing road ran (the object is gone); the process ends by
            // itself before the watchdog's time.
            std::exit(received == SIGHUP ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
