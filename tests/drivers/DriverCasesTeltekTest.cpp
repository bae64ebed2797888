// Cases of the TELTEK C60 checkweigher: every complete CR LF line handed to
// the station inside a print pulse of its own, on the serial and the TCP
// class. Each runs whole, byte by byte and split at every position, and once
// more under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;
using P = QList<QByteArray>;

std::vector<TDriverCase> Cases(const QString& cls) {
    const std::string n = cls.startsWith("TTcp") ? "Tcp_" : "Serial_";
    return {
        {n + "LinesInOrder",
         cls,
         {Open(), Feed("L1\r\nL2\r\nL3\r\n", {.Valid = false, .Payloads = P{"L1", "L2", "L3"}})}},
        // One valid notification per line, even when a chunk holds three.
        {n + "OneValidNoticePerLine",
         cls,
         {Open(), Feed("L1\r\nL2\r\nL3\r\n",
                       {.Net = 0, .Stable = true, .Valid = false, .Changes = L{true, true, true, false}})},
         {},
         true},
        {n + "PartialLineWaits",
         cls,
         {Open(), Feed("L1\r\nL", {.Buffer = "L", .Payloads = P{"L1"}}),
          Feed("2\r\n", {.Payloads = P{"L2"}})}},
        {n + "BlankLinesRaiseNothing", cls, {Open(), Feed("\r\n  \r\n", {.Changes = L{}, .Payloads = P{}})}},
        {n + "BareLfPieceIsDropped", cls, {Open(), Feed("A\nB\r\n", {.Payloads = P{"B"}})}},
        {n + "NoLineBeyondTheCapIsDropped",
         cls,
         {Open(), Feed(QByteArray(300, 'x'), {.Buffer = QByteArray(300, 'x')}), Feed("x", {.Buffer = ""})}},
        // A line is a frame: the link counts as alive and the time-outs start
        // over, so a working checkweigher is never given up on.
        {n + "LinesKeepTheLinkAlive",
         cls,
         {Open(), Advance(300), Feed("x"), Advance(1500, {.RetryCount = 1}), Feed("x"),
          Advance(1500, {.RetryCount = 2}), Feed("L1\r\n", {.Alive = true, .RetryCount = 0}), Feed("y"),
          Advance(1800, {.RetryCount = 1, .Changes = L{true, false}})}},
        {n + "SendsNothing", cls, {Open(), Feed("L1\r\n"), Advance(10000, {.Written = ""})}},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all = Cases("TSerial_TELTEKC60Checkweigher");
    for (auto& c : Cases("TTcpIp_TELTEKC60Checkweigher"))
        all.push_back(std::move(c));
    return all;
}

class TeltekCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(TeltekCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, TeltekCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

TEST(TeltekCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
