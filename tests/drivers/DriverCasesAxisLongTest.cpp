// Cases of the Axis long-print driver: the weight line at the end of a
// printout, its sign, a line in pieces, and what the print style keeps. Each
// runs whole, byte by byte and split at every position, and once more under a
// decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// The weight line (16 characters): sign, blank, weight at 3-10, unit, CR LF.
QByteArray WeightLine(char sign, const QByteArray& weight8) {
    return sign + QByteArray(" ") + weight8 + "kg  \r\n";
}

std::vector<TDriverCase> AllCases() {
    const QString cls = "TSerialAxis_Long_PrintMode";
    return {
        {"AxisLong_NegativeWeight",
         cls,
         {Open({.Alive = true}),
          Feed(WeightLine('-', "  12.340"), {.Net = -12.34,
                                             .Gross = -12.34,
                                             .Tare = 0,
                                             .Stable = true,
                                             .Valid = true,
                                             .OutOfRange = false,
                                             .Alive = true,
                                             .WeightKind = 1,
                                             .Changes = L{true},
                                             .Buffer = ""}),
          // Poll sends nothing, and the print is the reading until the next.
          Advance(60000, {.Net = -12.34, .Valid = true, .Written = "", .Changes = L{}}),
          Feed(WeightLine(' ', "   5,000"), {.Net = 5, .Valid = true, .Changes = L{true}})}},
        // In one chunk only the last line counts; a header line that comes
        // alone is read as a line without a number.
        {"AxisLong_OnlyTheLastLineOfAPrintoutCounts",
         cls,
         {Open(),
          Feed("AXIS\r\nNO. 0042\r\n" + WeightLine(' ', "1250.000"), {.Net = 1250, .Changes = L{true}})},
         {},
         true},
        {"AxisLong_NoNumberIsAnInvalidZero",
         cls,
         {Open(), Feed(WeightLine(' ', "  12.340")),
          Feed(WeightLine(' ', "  --.---"), {.Net = 0,
                                             .Gross = 0,
                                             .Tare = 0,
                                             .Stable = false,
                                             .Valid = false,
                                             .Alive = true,
                                             .Changes = L{true, false}})}},
        // A line whose 15th character is no CR waits; short lines go once the
        // buffer passes twice a line's length.
        {"AxisLong_LineEndingLfAloneWaits",
         cls,
         {Open(), Feed("-   12.340kg   \n", {.Changes = L{}, .Buffer = "-   12.340kg   \n"})}},
        {"AxisLong_ShortLinesAreDropped",
         cls,
         {Open(), Feed(QByteArray(32, 'x'), {.Buffer = QByteArray(32, 'x')}), Feed("y", {.Buffer = ""})}},
        {"AxisLong_CloseKeepsThePrint",
         cls,
         {Open(), Feed(WeightLine(' ', "  12.340")),
          CloseDriver({.Valid = true, .Alive = false, .Connected = false})}},
    };
}

class AxisLongCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(AxisLongCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, AxisLongCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(AxisLongCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
