// Cases of the SICK CLV620 barcode reader: codes between STX and ETX,
// separated by EOT, each handed to the station inside a print pulse of its
// own. Each runs whole, byte by byte and split at every position, and once
// more under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;
using P = QList<QByteArray>;

const QString Clv620 = "TTcpIp_BarcodeReader_SICK_CLV620_Cont";

TExpect Codes(P codes) {
    L changes(codes.size(), true);
    changes.append(false);
    return {.Net = 0, .Gross = 0, .Stable = true, .Valid = false, .Changes = changes, .Payloads = codes};
}

std::vector<TDriverCase> AllCases() {
    return {
        {"TwoCodes",
         Clv620,
         {Open(), Feed("\x02"
                       "A\x04"
                       "B\x03\r",
                       Codes({"A", "B"}))}},
        {"OneCode",
         Clv620,
         {Open(), Feed("\x02"
                       "4711\x03\n",
                       Codes({"4711"}))}},
        {"EmptyCodeBetweenTwoSeparators",
         Clv620,
         {Open(), Feed("\x02"
                       "A\x04\x04"
                       "B\x03\r",
                       Codes({"A", "", "B"}))}},
        // The codes are cut between the marks found, so bytes in front of
        // the STX and a missing trailing character change no code.
        {"JunkInFront",
         Clv620,
         {Open(), Feed("xy\x02"
                       "A\x03\r",
                       Codes({"A"}))}},
        {"NoTrailingCharacter",
         Clv620,
         {Open(), Feed("\x02"
                       "A\x04"
                       "BC\x03",
                       Codes({"A", "BC"}))}},
        {"TwoFramesInOneChunk",
         Clv620,
         {Open(), Feed("\x02"
                       "A\x03\r\x02"
                       "B\x03\r",
                       {.Payloads = P{"A", "B"}})}},
        {"TornFrameRestarted",
         Clv620,
         {Open(), Feed("\x02"
                       "AB\x02"
                       "C\x03\r",
                       Codes({"C"}))}},
        {"NextFrameStartingInTheSameChunkStays",
         Clv620,
         {Open(),
          Feed("\x02"
               "A\x03\r\x02"
               "B",
               {.Payloads = P{"A"}}),
          Feed("\x03\r", {.Payloads = P{"B"}})}},
        {"NoFrameBeyondTheCapIsDropped",
         Clv620,
         {Open(), Feed(QByteArray(120, 'x'), {.Changes = L{}, .Buffer = QByteArray(120, 'x')}),
          Feed("x", {.Buffer = ""})}},
        {"SendsNothing", Clv620, {Open(), Advance(10000, {.Written = ""})}},
    };
}

class SickCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(SickCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, SickCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

TEST(SickCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
