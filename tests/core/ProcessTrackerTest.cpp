/*
 * Starts a real program through TProcessTracker, ends it by name and checks that a program which
 * can't be started gives 0 instead of a process id.
 */
#include "uProcessTracker.h"
#include "uTermSignals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

namespace {
// Polls every 20 ms, because starting and ending a process take effect some time after the call
// returns.
bool RunningWithin(qint64 pid, bool running, int limitMs) {
    QElapsedTimer timer;
    timer.start();
    while (TProcessTracker::IsRunning(pid) != running) {
        if (timer.elapsed() > limitMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}
} // namespace

// The program blocks the ending signals in all its threads and reads them
// itself; a program it starts must still end on SIGTERM.
TEST(ProcessTracker, StartedProgramEndsOnSigtermWhileThisProgramBlocksIt) {
    const QString sleepProgram = QStandardPaths::findExecutable("sleep");
    ASSERT_FALSE(sleepProgram.isEmpty());
    sigset_t before;
    // With a null set this only reads the current mask, which is put back after the start. The
    // signals are blocked before StartDetached because a child process inherits the mask of the
    // thread that creates it.
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    TTermSignals::Block();
    const qint64 pid = TProcessTracker::StartDetached(sleepProgram, {"30"}, QDir::tempPath());
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(RunningWithin(pid, true, 5000));

    // The upper-case name has to match "sleep", so case doesn't count.
    EXPECT_EQ(TProcessTracker::TerminateByName("SLEEP"), 1);
    EXPECT_TRUE(RunningWithin(pid, false, 5000));
    if (TProcessTracker::IsRunning(pid))
        ::kill(pid_t(pid), SIGKILL);
}

TEST(ProcessTracker, ProgramThatCannotStartGivesNoProcess) {
    EXPECT_EQ(TProcessTracker::StartDetached("/nonexistent/program", {}, QDir::tempPath()), 0);
    EXPECT_EQ(TProcessTracker::StartDetached("no-such-program-here", {}, QDir::tempPath()), 0);
}
