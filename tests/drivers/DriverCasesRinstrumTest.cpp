// Cases of the Rinstrum drivers: main frames, every status branch, junk
// before a frame, commands and their priority, time-outs and reconnects.
// Each runs whole, byte by byte and split at every position, and once more
// under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

QByteArray R420Record(const QByteArray& number9) {
    return (QByteArray("20120008:0000::") + number9).leftJustified(71, ' ') + ";\r";
}

QByteArray RinAuto(const QByteArray& signAndWeight8, char status) {
    return "\x02" + signAndWeight8 + status + "\x03";
}

std::vector<TDriverCase> R420Cases(const QString& cls) {
    const bool tcp = cls.startsWith("TTcp");
    const std::string n = tcp ? "R420Tcp_" : "R420_";
    // The TCP receive handler raises OnChange after every consumed reply,
    // the serial parser does it itself: once per reply in both.
    auto slow = [](TTransmission& t) {
        t.SetPollInterval(2000);
        t.SetResponseTimeout(5000);
    };
    return {
        {n + "ZeroThenGross",
         cls,
         {Open(), Zero(), Advance(300, {.Written = "20120008:0B;"}),
          Feed("20120008:0000;\r", {.Changes = L{false}}), Advance(300, {.Written = "20050026:;"})}},
        {n + "AddressPrefix",
         cls,
         {Act([](TTransmission& t) { t.Address = 10; }), Open(), Zero(),
          Advance(300, {.Written = "2A120008:0B;"})}},
        {n + "GrossNetTareCycle",
         cls,
         {Open(), Advance(300, {.Written = "20050026:;"}),
          Feed("20050026:-012.50 kg G;\r", {.Net = -12.5,
                                            .Gross = -12.5,
                                            .Stable = false,
                                            .Valid = true,
                                            .OutOfRange = false,
                                            .Alive = true,
                                            .Changes = L{true}}),
          Advance(300, {.Written = "20050027:;"}), Feed("20050027: 010.00 kg N;\r", {.Net = 10, .Gross = 10}),
          Advance(300, {.Written = "20050028:;"}),
          Feed("20050028: 002.00 kg;\r", {.Net = 10, .Gross = 12, .Tare = 2, .Valid = true, .AlibiNbr = 0}),
          Advance(300, {.Written = "20050026:;"}),
          Feed("20050026: 015.00 kg G;\r", {.Net = 13, .Gross = 15})}},
        {n + "StableOnlyAfterTheValueStood",
         cls,
         {Open(), Advance(2000), Feed("20050026: 005.00 kg G;\r", {.Stable = false}), Advance(2000),
          Feed("20050027: 005.00 kg N;\r", {.Stable = false}), Advance(2000), Feed("20050028: 000.00 kg;\r"),
          Advance(2000, {.Written = "20050026:;20050027:;20050028:;20050026:;"}),
          Feed("20050026: 005.00 kg G;\r", {.Stable = true}), Advance(2000),
          Feed("20050027: 006.00 kg N;\r", {.Net = 6, .Stable = false})},
         slow},
        {n + "StatusLetters",
         cls,
         {Open(), Advance(300), Feed("20050026: 005.00 kg G;\r"), Advance(300),
          Feed("20050027: 004.00 kg M;\r", {.Net = 4, .Gross = 5, .Stable = false, .Valid = true}),
          Advance(300, {.Written = "20050026:;20050027:;20050028:;"}), Feed("20050028: 001.00 kg;\r"),
          Advance(300),
          Feed("20050026: 099.99 kg O;\r", {.Net = 4, .Gross = 5, .Valid = true, .OutOfRange = true}),
          Advance(300), Feed("20050026: 099.99 kg U;\r", {.Gross = 5, .OutOfRange = true}), Advance(300),
          Feed("20050026: 000.00 kg E;\r", {.Gross = 5, .Valid = false, .OutOfRange = true}), Advance(300),
          Feed("20050026: 0x5.00 kg G;\r", {.Gross = 5, .Valid = false, .OutOfRange = false})}},
        {n + "AlibiRecord",
         cls,
         {Open(), AlibiKey(), Advance(300, {.AlibiNbr = 0, .Written = "20120008:0E;"}),
          Feed(R420Record("000004711"), {.AlibiNbr = 4711, .Changes = L{false}}),
          Advance(300, {.Written = "20050026:;"}), Feed("20050026: 001.00 kg G;\r", {.AlibiNbr = 0})}},
        {n + "AlibiRecordNotDigitsWaits",
         cls,
         {Open(), AlibiKey(), Advance(300), Feed(R420Record("0000A4711"), {.AlibiNbr = 0, .Changes = L{}})}},
        {n + "TareKeyThenTareRegister",
         cls,
         {Open(), Act([](TTransmission& t) { t.Tare = 3; }), TareKey(),
          Advance(300, {.Written = "20120008:0C;"}), Feed("20120008:0000;\r"),
          Advance(300, {.Written = "20050028:;"})}},
    };
}

std::vector<TDriverCase> R420TcpOnlyCases() {
    const QString cls = "TTcpIp_RinstrumR420";
    return {
        {"R420Tcp_MaximumNoticeIsNeverParsed",
         cls,
         {Open(), Advance(300), Feed("20050026:Maximum load;\r", {.Valid = false, .Changes = L{}})}},
        {"R420Tcp_SilentPeerClosesAtFourthAndReconnectsAtFifth",
         cls,
         {Open({.Connected = true}), Advance(300), Feed("20050026: 001.00 kg G;\r"),
          Advance(300, {.Written = "20050026:;20050027:;"}),
          Advance(1500 * 3, {.Valid = true, .Connected = true, .RetryCount = 3, .Changes = L{true}}),
          Advance(1500, {.Net = 0, .Gross = 0, .Valid = false, .Connected = false, .Changes = L{false}}),
          Advance(1500, {.Connected = true, .Changes = L{false}}),
          Advance(300, {.Written = "20050027:;20050027:;20050027:;20050026:;"})}},
        // Hung up between a reply and the next poll: the reading goes at
        // once, and the time-out still comes and reconnects.
        {"R420Tcp_PeerHangUpBetweenPollsStillReconnects",
         cls,
         {Open(), Advance(300), Feed("20050026: 001.00 kg G;\r", {.Valid = true}),
          ClosePeer(
              {.Gross = 0, .Valid = false, .Alive = false, .Connected = false, .Changes = L{true, false}}),
          Advance(300, {.Written = "20050026:;"}), Advance(1500, {.Connected = true, .Changes = L{false}}),
          Advance(300, {.Written = "20050027:;"})}},
        {"R420Tcp_PeerHangUpReconnectsOnTheNextTimeout",
         cls,
         {Open(), Advance(300), Feed("20050026: 001.00 kg G;\r"), Advance(300),
          ClosePeer({.Connected = false}), Advance(1500, {.Alive = false, .Connected = true}), Advance(300),
          Feed("20050027: 001.00 kg N;\r", {.Alive = true})}},
    };
}

std::vector<TDriverCase> R320Cases() {
    const QString cls = "TSerialRinstrum_R320";
    const QByteArray statusOk = "81050021:0000000000000\r\n";
    return {
        {"R320_StatusThenValues",
         cls,
         {Open(), Advance(300, {.Written = "20050021:\n\r"}),
          Feed("81050021:00000000    \r\n", {.Stable = false, .OutOfRange = false, .Changes = L{false}}),
          Advance(300, {.Written = "20050027:\n\r"}),
          Feed("81050027: 001234 kg N\r\n", {.Net = 1234, .Gross = 1234, .Valid = true, .Changes = L{true}}),
          Advance(300, {.Written = "20050028:\n\r"}),
          Feed("81050028: 000034 kg T\r\n", {.Gross = 1268, .Tare = 34}),
          Advance(300, {.Written = "20050026:\n\r"}),
          Feed("81050026: 001300 kgG\r\n", {.Net = 1266, .Gross = 1300}),
          Advance(300, {.Written = "20050021:\n\r"})}},
        {"R320_StatusBranches",
         cls,
         {Open(),
          Advance(300),
          Feed("81050021:000000"
               "28"
               "0000\r\n",
               {.Valid = false, .OutOfRange = true}),
          Advance(300),
          Feed("81050027: 000010 kg N\r\n", {.Valid = true}),
          Advance(300),
          Act([](TTransmission& t) { t.LastCommand = 1; }),
          Feed("81050028: 000000 kg T\r\n"),
          Advance(300),
          Feed("81050026: 000010 kg G\r\n"),
          Advance(300),
          Feed("81050021:000000"
               "20"
               "0000\r\n",
               {.Valid = true, .OutOfRange = true}),
          Advance(300),
          Feed("81050027:-000010 kg N\r\n", {.Net = -10}),
          Advance(300),
          Feed("81050028: 000000 kg T\r\n"),
          Advance(300),
          Feed("81050026:-000010 kg G\r\n"),
          Advance(300),
          Feed("81050021:000000"
               "08"
               "0000\r\n",
               {.Valid = false, .OutOfRange = true})}},
        {"R320_StableFromStatusAfterThreeSeconds",
         cls,
         {Open(), Advance(2000), Feed(statusOk), Advance(2000), Feed("81050027: 000005 kg N\r\n"),
          Advance(2000), Feed("81050028: 000000 kg T\r\n"), Advance(2000), Feed("81050026: 000005 kg G\r\n"),
          Advance(2000), Feed(statusOk, {.Stable = true})},
         [](TTransmission& t) {
             t.SetPollInterval(2000);
             t.SetResponseTimeout(5000);
         }},
        {"R320_ZeroBeforeTareAndTareChoosesNextRegister",
         cls,
         {Open(), Zero(), TareKey(), Advance(300, {.Written = "20120008:8002::\n\r"}), Feed("OK\r\n"),
          Advance(300, {.Written = "20120008:8003\n\r"}), Feed("x"),
          Advance(300, {.Written = "20050027:\n\r"})}},
    };
}

std::vector<TDriverCase> RinstrumAutoCases() {
    const QString cls = "TSerialRinstrum_Auto";
    return {
        {"RinAuto_NetFrame",
         cls,
         {Open(), Feed(RinAuto(" 0012.50", 'N'), {.Net = 12.5,
                                                  .Gross = 12.5,
                                                  .Tare = 0,
                                                  .Stable = true,
                                                  .Valid = true,
                                                  .WeightKind = 1,
                                                  .Changes = L{true}})}},
        {"RinAuto_JunkBeforeFrame",
         cls,
         {Open(), Feed("abcde" + RinAuto(" 0012.50", 'N'), {.Net = 12.5, .Valid = true, .Buffer = ""})}},
        {"RinAuto_StatusLetters",
         cls,
         {Open(), Feed(RinAuto("-0001.25", 'G'), {.Net = -1.25, .Stable = true, .WeightKind = 2}),
          Feed(RinAuto(" 0002.00", 'M'), {.Net = 2, .Stable = false, .WeightKind = 2}),
          Feed(RinAuto(" 9999.99", 'O'), {.Net = 2, .Valid = true, .OutOfRange = true}),
          Feed(RinAuto(" 9999.99", 'U'), {.Net = 2, .OutOfRange = true}),
          Feed(RinAuto(" 0000.00", 'E'), {.Net = 2, .Valid = false, .OutOfRange = true}),
          Feed(RinAuto(" 00x0.00", 'N'), {.Net = 2, .Valid = false, .OutOfRange = false}),
          Feed(RinAuto(" 0003,50", 'N'), {.Net = 3.5, .Valid = true})}},
        {"RinAuto_LongFrame",
         cls,
         {Open(), Feed("\x02-0001.25G000000\x03", {.Net = -1.25, .Valid = true, .WeightKind = 2})}},
        {"RinAuto_UnterminatedBufferIsEmptied",
         cls,
         {Open(), Feed("\x02" + QByteArray(19, '1'), {.Changes = L{}, .Buffer = ""})}},
    };
}

// Replies that are not the indicator's answer to the command just sent are
// no reading, however well they parse: digits and blanks on a noisy line
// once made a valid 0 kg.
std::vector<TDriverCase> R420ReplyCheckCases(const QString& cls) {
    const std::string n = cls.startsWith("TTcp") ? "R420Tcp_" : "R420_";
    return {
        {n + "ReplyOfAnotherRegisterIsNoReading",
         cls,
         {Open(), Advance(300, {.Written = "20050026:;"}),
          Feed("20050027: 005.00 kg N;\r", {.Valid = false, .Alive = false, .Changes = L{}})}},
        {n + "UnknownStatusLetterIsNoReading",
         cls,
         {Open(), Advance(300), Feed("20050026: 005.00 kg X;\r", {.Valid = false, .Changes = L{}})}},
        {n + "NoiseOfDigitsAndBlanksIsNoReading",
         cls,
         {Open(), Advance(300), Feed("0 0 0 0 0 0 0 0 0 0 0 0 ;\r", {.Valid = false, .Changes = L{}}),
          Advance(1500 * 4, {.Valid = false, .Changes = L{false}})}},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    for (auto part : {R420Cases("TSerialRinstrum_R420"), R420Cases("TTcpIp_RinstrumR420"),
                      R420ReplyCheckCases("TSerialRinstrum_R420"), R420ReplyCheckCases("TTcpIp_RinstrumR420"),
                      R420TcpOnlyCases(), R320Cases(), RinstrumAutoCases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

class RinstrumCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(RinstrumCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, RinstrumCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(RinstrumCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
