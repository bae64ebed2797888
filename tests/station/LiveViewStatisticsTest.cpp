// The live view's weighings through the weighing statistics: per scale and
// line, split by their limits only when the live view read both limits.
#include "uLiveViewStatistics.h"

#include <gtest/gtest.h>

namespace {

TItemLiveViewWgt Weighing(qint32 scale, qint32 line, double net, const QString& product) {
    TItemLiveViewWgt weighing;
    weighing.IdScale = scale;
    weighing.LineKey = line;
    weighing.IdUnit = 23;
    weighing.ValueNet = net;
    weighing.CustomValue1 = 10.5; // upper limit
    weighing.CustomValue2 = 9.5;  // lower limit
    weighing.Custom9 = product;
    return weighing;
}

const QList<TItemLiveViewWgt> kWeighings = {
    Weighing(1, 1, 10.0, "P-1"), Weighing(1, 1, 9.0, "P-2"),  Weighing(1, 2, 20.0, "P-3"),
    Weighing(1, 1, 11.0, "P-4"), Weighing(1, 1, 10.5, "P-5"), Weighing(2, 1, 30.0, "P-6"),
};

struct TCase {
    const char* Name;
    bool WithLimits;
    qint32 Scale;
    qint32 Line;
    qint32 Count;
    double Sum;
    qint32 Low, Ok, High;
    const char* Product; // CUSTOM_9 of the last weighing counted
};

class LiveViewStatisticsCases : public ::testing::TestWithParam<TCase> {};

TEST_P(LiveViewStatisticsCases, CountsTheScaleAndLine) {
    const TCase& c = GetParam();
    TResultZQAvgRec result;
    TManagerVSTDetail::BuildStatistics(LiveViewStatistics::RowsOf(kWeighings, c.WithLimits), result, nullptr,
                                       23, c.Line, c.Scale);
    EXPECT_EQ(result.WgtAmount, c.Count);
    EXPECT_DOUBLE_EQ(result.SumNet, c.Sum);
    EXPECT_EQ(result.CountLow, c.Low);
    EXPECT_EQ(result.CountOk, c.Ok); // 10.5 lies on the upper limit: within
    EXPECT_EQ(result.CountHigh, c.High);
    EXPECT_EQ(result.ProductValue, QString::fromLatin1(c.Product));
    EXPECT_EQ(result.IdUnit, 23);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LiveViewStatisticsCases,
    ::testing::Values(TCase{"OneLineSplitByItsLimits", true, 1, 1, 4, 40.5, 1, 2, 1, "P-5"},
                      TCase{"WithoutLimitsNoSplit", false, 1, 1, 4, 40.5, 0, 0, 0, "P-5"},
                      TCase{"EveryLineOfAScale", true, 1, 0, 5, 60.5, 1, 2, 2, "P-5"},
                      TCase{"EveryScale", false, 0, 0, 6, 90.5, 0, 0, 0, "P-6"},
                      TCase{"AnotherScale", true, 2, 1, 1, 30.0, 0, 0, 1, "P-6"}),
    [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

// Limits come only from custom list columns: a limit type outside them
// (or none) would read as 0 and count every weighing too high.
TEST(LiveViewStatistics, ReadsLimitsOnlyFromCustomListColumns) {
    struct TTypes {
        qint32 Min, Max;
        bool Reads;
    };
    for (const TTypes& t : {TTypes{401, 402, true}, TTypes{400, 449, true}, TTypes{0, 402, false},
                            TTypes{401, 0, false}, TTypes{9, 402, false}, TTypes{401, 450, false}})
        EXPECT_EQ(LiveViewStatistics::ReadsLimits(t.Min, t.Max), t.Reads) << t.Min << " " << t.Max;
}

} // namespace
