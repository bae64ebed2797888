/*
 * Runs the weighing sequence with a fake driver, real timers and a manual clock, and checks what
 * remains after a weighing that throws, one that is cancelled, and tare or zero requests. A test
 * puts a reading into the driver, calls the sequence, then looks at the driver's request flags,
 * the shared state, the log lines and the clock's next due time. Sequence and timers are built on
 * the same scale and state.
 */
#include "StationFakes.h"
#include "uScaleWindowTimers.h"
#include "uWeighingSequence.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The sequence up to the save, without a database: nothing here reaches it.
class WeighingSequence : public ::testing::Test {
protected:
    void SetUp() override {
        scale.SetId(3);
        scale.SetLogAdditionalInfo2File(2);
        scale.WeightingItem.SetIdWeightingType(5);
        sequence.SetDriver(&driver);
        sequence.SetTimers(&timers);
        sequence.OnScaleLog = [this](const QString& prefix, const QString& data) {
            logLines << prefix + QLatin1Char(' ') + data;
        };
    }

    // The order of these members matters: they are built from top to bottom, so the clock exists
    // before the driver and timers, and scale and state before the timers and sequence that take
    // them.
    TManualTimeSource time;
    FakeTransmission driver{&time};
    TCustomScaleWeighing scale;
    TWeighingState state;
    TScaleWindowTimers timers{scale, state, time};
    TWeighingSequence sequence{scale, state};
    QStringList logLines;
};

} // namespace

TEST_F(WeighingSequence, AStepThatThrowsStillEndsTheWeighing) {
    scale.SetCameraHandlingEnabled(true);
    scale.SetCameraSavePictures(true);
    scale.SetIsAutoSaveWgtInSec(true);
    scale.SetAutoSaveWgtInSecValue(10);
    ASSERT_TRUE(timers.StartAutoSave(false));
    int restartChecks = 0;
    sequence.Steps.CameraRestartCheck = [&] { ++restartChecks; };
    sequence.Steps.TakeSnapshots = [](TCustomScaleWeighing& s) {
        // The photo is added before the throw, so the empty list expected later shows that a
        // failed weighing drops the pictures it had already taken.
        s.WeightingItem.Photos.append(std::make_shared<TPhotoDB>());
        throw std::runtime_error("camera gone");
    };
    driver.Set(10, true);

    EXPECT_THROW(sequence.DoWeighting(), std::runtime_error);
    EXPECT_FALSE(sequence.IsWeighingInProgress());
    EXPECT_TRUE(scale.WeightingItem.Photos.isEmpty());
    EXPECT_EQ(logLines, (QStringList{"DoWeighing: START", "DoWeighing: END"}));
    EXPECT_EQ(restartChecks, 1);
    // The clock has not moved since StartAutoSave, whose first tick was due in 1000 ms. A value of
    // 10000 can therefore only come from a restart when the weighing ended.
    EXPECT_EQ(time.NextDueIn(), 10000) << "the auto-save waits a full interval";
}

TEST_F(WeighingSequence, ConnectionLossDropsTheArmedWeighing) {
    driver.Set(10, false);
    sequence.RequestWeighing();
    ASSERT_TRUE(state.WeighingRequested);
    EXPECT_EQ(sequence.HandleValidReading(), 0);
    EXPECT_TRUE(state.WeighingRequested) << "an unstable reading keeps it armed";
    sequence.CancelArmed();
    // A stable reading would let a request that is still armed be taken, so the 0 below shows that
    // CancelArmed dropped it.
    driver.Set(10, true);
    EXPECT_EQ(sequence.HandleValidReading(), 0);
    EXPECT_FALSE(state.WeighingRequested);
    EXPECT_TRUE(logLines.isEmpty()) << "no weighing was started";
}

TEST_F(WeighingSequence, TareAndZeroButtonsAndTheAutomaticTareSetTheDriversRequests) {
    sequence.RequestZero();
    EXPECT_TRUE(driver.ZeroRequest);
    sequence.RequestTare();
    EXPECT_TRUE(driver.TareRequest);

    // Indicator 67 after a weighing: the load is off, the indicator still
    // holds its tare; one request, not one per reading.
    driver.TareRequest = false;
    scale.SetIdMeasurer(67);
    scale.SetPlotValue(0.5);
    scale.WeightingItem.SetIdWeightingType(0); // nothing arms
    sequence.Window.TareButtonVisible = [] { return true; };
    state.AutoTareDone = false;
    // Gross 0.2 is within two intervals of 0.5, and net is 0.2 - 20 = -19.8, so the tare is due.
    // The second, identical reading asks for nothing because AutoTareDone is set by then.
    driver.Set(0.2, true, 20);
    sequence.HandleValidReading();
    EXPECT_TRUE(driver.TareRequest);
    EXPECT_TRUE(state.AutoTareDone);
    driver.TareRequest = false;
    sequence.HandleValidReading();
    EXPECT_FALSE(driver.TareRequest);
}
