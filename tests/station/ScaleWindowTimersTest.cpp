/*
 * Drives the timers of a scale window with a clock that is moved by hand, so that dwell,
 * auto-save, alert, import and print-prompt delays are checked to the millisecond without waiting.
 * A test builds the timers over the fixture's scale, state and clock, puts recorders into the
 * callbacks it needs and then calls Advance. Results are read from those callbacks, from the
 * running queries and from the shared TWeighingState, through which a finished dwell reaches
 * TWeighingTriggers. Callbacks have to be in place before the clock moves, because they fire
 * inside Advance.
 */
#include "uScaleWindowTimers.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class ScaleWindowTimers : public ::testing::Test {
protected:
    // A weighing type is needed because ArmingRule gives None without one. Id 3 is an ordinary
    // scale; id 2 is the virtual one, which gets no print prompt.
    void SetUp() override {
        scale.SetId(3);
        scale.WeightingItem.SetIdWeightingType(5);
    }
    // Net stays at its default, as the dwell test varies only the gross.
    TScaleReading Stable(double gross) {
        TScaleReading r;
        r.HasDriver = true;
        r.Valid = true;
        r.Stable = true;
        r.Gross = gross;
        return r;
    }

    // The timers are local to the test bodies, so they are destroyed before the clock, scale and
    // state they were built on.
    TManualTimeSource time;
    TCustomScaleWeighing scale;
    TWeighingState state;
};

} // namespace

TEST_F(ScaleWindowTimers, DwellCountsFromTheLastRiseAboveTheThreshold) {
    scale.SetIsAutoStableWeighing(true);
    scale.SetIsThresholdWeighing(true);
    scale.SetWeighingThresholdValue(10);
    scale.SetWeighingThresholdValueTime(3);
    // A minimum gross of 0 is below the threshold of 10, so the load counts as taken off and the
    // dwell alone decides the results below.
    scale.TrackMinimumWeight(false, 0);
    TScaleWindowTimers timers(scale, state, time);
    timers.SetupThresholdDwell();
    // The dwell is tracked first because ArmingRule reads the ThresholdDwellDone flag that the
    // tracking leaves in state.
    auto armsAt = [&](double gross) {
        timers.TrackThresholdDwell(gross);
        return TWeighingTriggers::ArmingRule(scale, Stable(gross), state) == TArmingRule::AutoStable;
    };

    // The first rise starts a dwell of 3000 ms at 0. The drop to 9 at 2000 throws away the time
    // already served, so the rise at the same moment is due at 5000: at 4999 nothing arms, at 5000
    // it does.
    EXPECT_FALSE(armsAt(12));
    time.Advance(2000);
    EXPECT_FALSE(armsAt(12));
    EXPECT_FALSE(armsAt(9)) << "the drop cancels the dwell";
    EXPECT_FALSE(timers.IsDwellRunning());
    EXPECT_FALSE(armsAt(12)) << "second rise at 2 s";
    time.Advance(2999);
    EXPECT_FALSE(armsAt(12));
    time.Advance(1);
    EXPECT_TRUE(armsAt(12)) << "3 s after the second rise";
    time.Advance(10000);
    EXPECT_TRUE(armsAt(12.5)) << "an expired dwell is kept while the load stays on";
    EXPECT_FALSE(timers.IsDwellRunning());
    EXPECT_FALSE(armsAt(10)) << "at the threshold is not above it";
    EXPECT_FALSE(state.ThresholdDwellDone);
}

TEST_F(ScaleWindowTimers, DwellIsDoneFromTheStartWithoutThresholdOrTime) {
    for (const auto& [threshold, seconds] : {std::pair{false, 3}, std::pair{true, 0}}) {
        scale.SetIsThresholdWeighing(threshold);
        scale.SetWeighingThresholdValueTime(seconds);
        // Preset to false so that the true expected below comes from the timers' own calls and not
        // from the previous round.
        state.ThresholdDwellDone = false;
        TScaleWindowTimers timers(scale, state, time);
        timers.SetupThresholdDwell();
        timers.TrackThresholdDwell(50);
        EXPECT_TRUE(state.ThresholdDwellDone);
        EXPECT_FALSE(timers.IsDwellRunning());
    }
}

TEST_F(ScaleWindowTimers, LoadWeighedIsClearedOnceTheLoadWentDown) {
    TScaleWindowTimers timers(scale, state, time);
    struct Case {
        bool Threshold;
        double Gross;
        bool StillWeighed;
    };
    // With a threshold the load counts as gone at 10 or within a tiny tolerance above it:
    // 10.0000001 clears the flag, 10.5 keeps it. Without one the configured 10 is ignored and the
    // limit is 0, so 0.5 still counts as a load.
    for (const Case& c : {Case{true, 10.5, true}, Case{true, 10.0000001, false}, Case{false, 0.5, true},
                          Case{false, 0, false}}) {
        scale.SetIsThresholdWeighing(c.Threshold);
        scale.SetWeighingThresholdValue(10);
        // Set again in each round, because a case that expects false leaves the flag cleared.
        scale.WeightingItem.IsLoadWeighed = true;
        timers.TrackThresholdDwell(c.Gross);
        EXPECT_EQ(scale.WeightingItem.IsLoadWeighed, c.StillWeighed) << c.Threshold << " " << c.Gross;
    }
}

TEST_F(ScaleWindowTimers, AutoSaveTicksAfterOneSecondThenEveryInterval) {
    scale.SetIsAutoSaveWgtInSec(true);
    scale.SetAutoSaveWgtInSecValue(10);
    TScaleWindowTimers timers(scale, state, time);
    std::vector<qint64> requests;
    timers.RequestWeighing = [&] { requests.push_back(time.NowMs()); };

    EXPECT_FALSE(timers.StartAutoSave(true)) << "not for a PRINT-mode indicator";
    EXPECT_FALSE(state.AutoSaveArmed);
    ASSERT_TRUE(timers.StartAutoSave(false));
    EXPECT_TRUE(state.AutoSaveArmed);
    // The first tick comes after 1000 ms, not after a full interval, and the next ones 10000 ms
    // apart. One Advance covers all three, and the clock shows each tick's own due time while its
    // callback runs.
    time.Advance(21000);
    EXPECT_EQ(requests, (std::vector<qint64>{1000, 11000, 21000}));

    // A weighing pushes the next tick a full interval later.
    time.Advance(4000);
    // The clock stands at 25000 and the next tick was due at 31000. The restart moves it to 35000,
    // so at 34999 there are still three requests.
    timers.RestartAutoSave();
    time.Advance(9999);
    EXPECT_EQ(requests.size(), 3u);
    time.Advance(1);
    EXPECT_EQ(requests.back(), 35000);

    // A failing request does not stop the timer.
    timers.RequestWeighing = [] { throw std::runtime_error("mail down"); };
    // The exception leaves through Advance, yet the timer has to be running afterwards; otherwise
    // one failed request would end auto-save while the window stays open.
    EXPECT_THROW(time.Advance(10000), std::runtime_error);
    EXPECT_TRUE(timers.IsAutoSaveRunning());

    scale.SetAutoSaveWgtInSecValue(0);
    state.AutoSaveArmed = false;
    EXPECT_FALSE(timers.StartAutoSave(false)) << "an interval of 0 never runs";
}

TEST_F(ScaleWindowTimers, NoWeighingAlertMailsOncePerRuleThatBecomesFirst) {
    TScaleWindowTimers timers(scale, state, time);
    QList<qint32> due;
    QList<qint32> mails;
    QDateTime asked;
    scale.WeightingItem.LastWeighingDate = QDateTime(QDate(2026, 5, 4), QTime(6, 0));
    timers.DueNoWgtAlerts = [&](const QDateTime& last) {
        asked = last;
        return due;
    };
    timers.SendNoWgtAlert = [&](qint32 rule) { mails << rule; };
    timers.StartAlertNoWgt();

    // The list is set before the clock moves, because DueNoWgtAlerts reads it when the timer fires
    // inside Advance.
    auto tick = [&](QList<qint32> nowDue) {
        due = nowDue;
        time.Advance(TScaleWindowTimers::AlertNoWgtIntervalMs);
    };
    // Only the first rule of the list counts. {7} mails 7, its repeat and {7, 3} stay quiet, and
    // {3, 7} mails 3. The empty list resets LastNoWgtAlertId to 0, so the last {3} mails again
    // instead of passing for a repeat.
    tick({7});
    EXPECT_EQ(asked, scale.WeightingItem.LastWeighingDate);
    tick({7});
    tick({7, 3});
    tick({3, 7});
    tick({});
    EXPECT_EQ(state.LastNoWgtAlertId, 0);
    tick({3});
    EXPECT_EQ(mails, (QList<qint32>{7, 3, 3}));

    timers.SendNoWgtAlert = [](qint32) { throw std::runtime_error("smtp"); };
    due = {9};
    EXPECT_THROW(time.Advance(TScaleWindowTimers::AlertNoWgtIntervalMs), std::runtime_error);
    EXPECT_TRUE(timers.IsAlertNoWgtRunning());
    timers.StopOnClose();
    EXPECT_FALSE(timers.IsAlertNoWgtRunning());
}

TEST_F(ScaleWindowTimers, FtpImportRunsOnlyWhenSetUpAndWaitsForAWeighing) {
    TScaleWindowTimers timers(scale, state, time);
    int imports = 0;
    bool busy = false;
    timers.ImportFromFtp = [&](std::function<void()> done) {
        ++imports;
        // Calling done at once ends the import inside the callback, so the timer is free for its
        // next interval.
        done();
    };
    timers.IsWeighingInProgress = [&] { return busy; };
    EXPECT_FALSE(timers.StartImportFtp()) << "off by default";
    scale.SetImportFtpActive(true);
    scale.SetImportFtpInterval(60);
    EXPECT_FALSE(timers.StartImportFtp()) << "no host";
    scale.SetImportFtpHostPort(QStringLiteral("127.0.0.1:2121"));
    ASSERT_TRUE(timers.StartImportFtp());

    time.Advance(60000);
    EXPECT_EQ(imports, 1);
    // The import due at 120000 is held back by the weighing. A minute later, with the weighing
    // over, the count reaches 2 without a new StartImportFtp.
    busy = true;
    time.Advance(60000);
    EXPECT_EQ(imports, 1) << "no import in the middle of a weighing";
    busy = false;
    time.Advance(60000);
    EXPECT_EQ(imports, 2);
    // No call tells the timers about the change, so the setting has to be looked at again after
    // the start.
    scale.SetImportFtpActive(false);
    time.Advance(60000);
    EXPECT_EQ(imports, 2);
    EXPECT_FALSE(timers.IsImportFtpRunning()) << "switched off: the timer stays stopped";
}

TEST_F(ScaleWindowTimers, TheNextFtpImportWaitsForTheRunningOneToEnd) {
    scale.SetImportFtpActive(true);
    scale.SetImportFtpInterval(10);
    scale.SetImportFtpHostPort(QStringLiteral("127.0.0.1"));
    int imports = 0;
    // Keeps done beyond the import call, which leaves the import open until the test ends it. It
    // is declared outside the block so that it outlives the timers.
    std::function<void()> pending;
    {
        TScaleWindowTimers timers(scale, state, time);
        timers.ImportFromFtp = [&](std::function<void()> done) {
            ++imports;
            pending = std::move(done);
        };
        ASSERT_TRUE(timers.StartImportFtp());
        time.Advance(10000);
        EXPECT_EQ(imports, 1);
        time.Advance(60000);
        EXPECT_EQ(imports, 1) << "no second import while the first one transfers";
        EXPECT_FALSE(timers.IsImportFtpRunning());

        // The import ends at 70000, so the next one is due at 80000 and not at a multiple counted
        // from the start.
        pending();
        EXPECT_TRUE(timers.IsImportFtpRunning());
        time.Advance(9999);
        EXPECT_EQ(imports, 1);
        time.Advance(1);
        EXPECT_EQ(imports, 2) << "a full interval after the end of the first";
    }
    // This is the done of the second import, and its timers object was destroyed with the block
    // above.
    pending(); // the window closed meanwhile: nothing happens
    EXPECT_EQ(imports, 2);
}

TEST_F(ScaleWindowTimers, PrintPromptReturnsAfterTheIdleTime) {
    TScaleWindowTimers timers(scale, state, time);
    int prompts = 0;
    timers.ShowPrintPrompt = [&] { ++prompts; };
    timers.RestartPrintIdle();
    time.Advance(3000);
    // The restart at 3000 discards the idle time so far. The prompt comes 3500 ms later, at 6500,
    // and the timer then stays stopped until the next restart.
    timers.RestartPrintIdle();
    time.Advance(3499);
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(timers.IsPrintIdleRunning());
    time.Advance(1);
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(timers.IsPrintIdleRunning());

    scale.SetId(2);
    timers.RestartPrintIdle();
    EXPECT_FALSE(timers.IsPrintIdleRunning()) << "the virtual scale has no PRINT prompt";
}

TEST(ScaleWindowTimersRestore, LastAlertSurvivesAReopenWithinTwoHours) {
    const QDateTime last(QDate(2026, 5, 4), QTime(6, 0));
    // The limit of 7200 s is exclusive: 7199 s brings alert 7 back, 7200 s gives 0. Without a
    // valid last date there is nothing to measure from, so the result is 0 too.
    EXPECT_EQ(TScaleWindowTimers::RestoredLastNoWgtAlertId(last, 7, last.addSecs(7199)), 7);
    EXPECT_EQ(TScaleWindowTimers::RestoredLastNoWgtAlertId(last, 7, last.addSecs(7200)), 0);
    EXPECT_EQ(TScaleWindowTimers::RestoredLastNoWgtAlertId(QDateTime(), 7, last), 0);
}
