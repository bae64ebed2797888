/*
 * Checks what a scale works out while running, on top of its stored settings: the piece count
 * text, the lowest gross weight seen and the calibration result for a camera reading. The last
 * test separates the two ways of copying, one taking the settings alone and one taking the running
 * values too.
 */
#include "cItemCustomScale.h"

#include <gtest/gtest.h>

TEST(ScaleRuntimeTest, PieceCountRounding) {
    struct Case {
        qint32 round;
        double weight;
        bool calibrated;
        double unit;
        const char* expected;
    };
    // 1.25 / 0.5 is 2.5 pieces: rounding 1 gives 2 and turns 3.5 into 4, so halves go to the even
    // number, while rounding 2 gives 3. Rounding 3 goes down, also below zero: -2.5 becomes -3.
    // Ids 0 and 9 act like 1. Without calibration, or with a unit weight of zero or less, the text
    // is "---".
    const Case cases[] = {
        {1, 1.25, true, 0.5, "2"},   {2, 1.25, true, 0.5, "3"},    {3, 1.25, true, 0.5, "2"},
        {0, 1.25, true, 0.5, "2"},   {1, 1.75, true, 0.5, "4"},    {9, 1.75, true, 0.5, "4"},
        {1, 1.25, true, 0.0, "---"}, {1, 1.25, false, 0.5, "---"}, {1, 1.25, true, -1.0, "---"},
        {2, 1.0, true, 0.5, "2"},    {3, -1.25, true, 0.5, "-3"},
    };
    for (const auto& c : cases) {
        TCustomScale scale;
        scale.SetIdCountingRound(c.round);
        EXPECT_EQ(scale.GetPieceCountText(c.weight, c.calibrated, c.unit), QString::fromLatin1(c.expected))
            << "round " << c.round << " weight " << c.weight << " unit " << c.unit;
    }
}

TEST(ScaleRuntimeTest, MinimumWeightTracking) {
    TCustomScale scale;
    EXPECT_EQ(scale.MinGross(), TCustomScale::NoMinGross);
    scale.TrackMinimumWeight(false, 5);
    EXPECT_EQ(scale.MinGross(), 5);
    scale.TrackMinimumWeight(false, 7);
    EXPECT_EQ(scale.MinGross(), 5);
    // True resets the minimum, and the weight passed along is not recorded, although 1 is below 5.
    scale.TrackMinimumWeight(true, 1);
    EXPECT_EQ(scale.MinGross(), TCustomScale::NoMinGross);
}

TEST(ScaleRuntimeTest, CameraCalibrationLookup) {
    TCustomScale scale;
    auto addRow = [&](qint32 camera, double start, double stop, double result, bool deleted = false) {
        auto row = std::make_unique<TScaleCamConf>();
        row->SetCameraNr(camera);
        row->SetValStart(start);
        row->SetValStop(stop);
        row->SetValRes(result);
        row->SetIsDeleted(deleted);
        scale.CameraConfigs().push_back(std::move(row));
    };
    // The deleted row covers 35, so the reading of 35 below must give 0 and not 99.
    addRow(1, 30, 40, 99, true);
    addRow(1, 0, 10, 1);
    addRow(1, 10, 20, 2);
    struct Case {
        qint32 camera;
        double reading;
        double expected;
    };
    // A range includes its start and excludes its stop: 10 gives 2 and 20 gives 0. Both bounds
    // have a small tolerance, so 9.9999995 already counts as 10 and -0.0000005 still as 0. No
    // matching row gives 0.
    const Case cases[] = {{1, 10, 2}, {1, 9.9999995, 2}, {1, 20, 0}, {1, 0, 1},    {1, -0.0000005, 1},
                          {1, 5, 1},  {1, 35, 0},        {2, 5, 0},  {1, 19.99, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(scale.LookupCameraCalibration(c.camera, c.reading), c.expected)
            << "camera " << c.camera << " reading " << c.reading;
    }
}

TEST(ScaleRuntimeTest, CopiesKeepOrTakeTheRuntimePart) {
    TCustomScale source;
    source.SetPortCom(QStringLiteral("COM9"));
    source.TrackMinimumWeight(false, 3);

    TCustomScale settingsOnly;
    settingsOnly.TrackMinimumWeight(false, 8);
    // The port comes from the source, while the target keeps its own minimum of 8 and does not
    // take the 3.
    settingsOnly.CopyScaleSettingsFrom(source);
    EXPECT_EQ(settingsOnly.PortCom(), QStringLiteral("COM9"));
    EXPECT_EQ(settingsOnly.MinGross(), 8);

    TCustomScale whole;
    whole.CopyFrom(source);
    EXPECT_EQ(whole.PortCom(), QStringLiteral("COM9"));
    EXPECT_EQ(whole.MinGross(), 3);
}
