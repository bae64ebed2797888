// Cases of the IHG TMI LP7510 and Caisun XK315A1 drivers: the LP7510 status
// line streamed and on request, the Caisun STX requests and replies with
// their checksum rule, and the Caisun weight line. Each runs whole, byte by
// byte and split at every position, and once more under a decimal-comma
// locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using L = QList<bool>;

// The LP7510 line (18 characters): status, kind, sign at 7, weight at 8-14.
QByteArray Lp(const QByteArray& status, const QByteArray& kind, char sign, const QByteArray& weight7) {
    return status + "," + kind + "," + sign + weight7 + "kg\r\n";
}

std::vector<TDriverCase> Lp7510StreamCases() {
    const QString cls = "TSerial_IHG_TMI_LP7510_Auto";
    return {
        {"Lp7510Auto_StatusTable",
         cls,
         {Open(),
          Feed(Lp("ST", "NT", '-', "0002.50"), {.Net = -2.5,
                                                .Gross = -2.5,
                                                .Tare = 0,
                                                .Stable = true,
                                                .Valid = true,
                                                .OutOfRange = false,
                                                .Alive = true,
                                                .WeightKind = 1,
                                                .Changes = L{true},
                                                .Buffer = ""}),
          Advance(100), Feed(Lp("US", "GS", '+', "0002.50"), {.Net = 2.5, .Stable = false, .WeightKind = 2}),
          // Any character but "-" before the weight adds nothing.
          Advance(100), Feed(Lp("ST", "GS", 'x', "0003.00"), {.Net = 3, .Stable = true}), Advance(100),
          Feed(Lp("OL", "GS", '+', "9999.99"), {.Net = 3, .Valid = true, .OutOfRange = true}), Advance(100),
          Feed(Lp("ST", "GS", '+', "00x3.00"), {.Net = 3, .Valid = false, .OutOfRange = false})}},
        // Eighteen characters without a status are a window of a misaligned
        // stream: no reading, and the time-out that gives up still comes.
        {"Lp7510Auto_NoStatusIsNoLine",
         cls,
         {Open(), Feed(Lp("ST", "NT", '+', "0001.00")),
          Feed(",NT,+0001.00kg\r\nST", {.Alive = true, .Changes = L{true}, .Buffer = ""}),
          Advance(300 + 1500 * 4, {.Net = 0, .Valid = false, .Alive = false, .Changes = L{true, false}})}},
        {"Lp7510Auto_NineteenCharactersInOneChunkGo",
         cls,
         {Open(), Feed(Lp("ST", "NT", '+', "0001.00") + "x", {.Valid = false, .Changes = L{}, .Buffer = ""})},
         {},
         true},
    };
}

std::vector<TDriverCase> Lp7510RequestCases() {
    const QString cls = "TSerial_IHG_TMI_LP7510";
    const QByteArray stable = Lp("ST", "NT", '-', "0002.50");
    return {
        {"Lp7510_ReadStableAfterThreeSeconds",
         cls,
         {Open(), Advance(300, {.Written = "R\n\r"}),
          Feed(stable, {.Net = -2.5, .Gross = -2.5, .Stable = false, .Valid = true, .WeightKind = 1}),
          Advance(3001, {.Written = "R\n\r"}), Feed(stable, {.Stable = true}), Advance(300),
          Feed(Lp("US", "NT", '-', "0002.50"), {.Stable = false})},
         [](TTransmission& t) { t.SetResponseTimeout(5000); }},
        {"Lp7510_ZeroBeforeTareAndTheirAnswersAreNotRead",
         cls,
         {Open(), Zero(), TareKey(), Advance(300, {.Written = "Z\n\r"}), Feed("OK\r\n", {.Valid = false}),
          Advance(300, {.Written = "T\n\r"}), Feed("OK\r\n"), Advance(300, {.Written = "R\n\r"})}},
        {"Lp7510_SeventeenCharactersWait",
         cls,
         {Open(), Advance(300), Feed(stable.left(17), {.Changes = L{}}), Feed("\n", {.Net = -2.5})}},
        {"Lp7510_OverloadKeepsTheWeights",
         cls,
         {Open(), Advance(300), Feed(stable), Advance(300),
          Feed(Lp("OL", "NT", '+', "-------"), {.Net = -2.5, .Valid = true, .OutOfRange = true})}},
        // A reply without a status is no answer: line noise cannot keep a
        // silent indicator alive.
        {"Lp7510_ReplyWithoutStatusIsNoAnswer",
         cls,
         {Open(), Advance(300), Feed(stable, {.Changes = L{true}}), Advance(300),
          Feed("0 0 0 0 0 0 0 0 0 ", {.Changes = L{}, .Buffer = ""}),
          Advance(1500, {.Alive = false, .RetryCount = 1})}},
    };
}

// A Caisun reply: STX, two characters, the six weight characters least
// significant first, the status byte, one character, CR.
QByteArray Reply(const QByteArray& weightMostSignificantFirst, quint8 status) {
    QByteArray digits = weightMostSignificantFirst;
    std::reverse(digits.begin(), digits.end());
    return "\x02" + QByteArray("01") + digits + static_cast<char>(status) + "0\r";
}

QByteArray Request(const char* command, char address, char checksum) {
    return "\x02" + QByteArray(command) + address + checksum + "\r";
}

std::vector<TDriverCase> CaisunCases() {
    const QString cls = "TSerial_Caisun_XK315A1";
    const auto address = [](qint32 value) { return [value](TTransmission& t) { t.Address = value; }; };
    return {
        // Net, then tare, then net again; gross is their sum. The first net
        // is no reading: the tare it goes with is not read yet.
        {"Caisun_NetAndTareInTurn",
         cls,
         {Open(), Advance(300, {.Written = Request("RDN", '\x01', '\xE5')}),
          Feed(Reply("001250", 0x40),
               {.Net = 0, .Valid = false, .Alive = true, .Changes = L{false}, .Buffer = ""}),
          Advance(300, {.Written = Request("RDT", '\x01', '\xEB')}),
          Feed(Reply("000200", 0x40), {.Net = 1250,
                                       .Gross = 1450,
                                       .Tare = 200,
                                       .Stable = false,
                                       .Valid = true,
                                       .OutOfRange = false,
                                       .Changes = L{true},
                                       .Buffer = ""}),
          Advance(300, {.Written = Request("RDN", '\x01', '\xE5')}),
          Feed(Reply("01.250", 0x00), {.Net = 1.25, .Gross = 201.25})},
         address(1)},
        // The checksum never equals STX or CR: 2 goes as 3, 13 as 14.
        {"Caisun_ChecksumAvoidsStxAndCr",
         cls,
         {Open(), Advance(300, {.Written = Request("RDN", '\x1E', '\x03')})},
         address(30)},
        {"Caisun_ChecksumAvoidsCr",
         cls,
         {Open(), Advance(300, {.Written = Request("RDN", ')', '\x0E')})},
         address(41)},
        {"Caisun_StableAfterThreeSecondsWithTheStableBit",
         cls,
         {Open(), Advance(300), Feed(Reply("001250", 0x40), {.Stable = false}), Advance(300),
          Feed(Reply("000000", 0x40), {.Stable = false}), Advance(3001),
          Feed(Reply("001250", 0x40), {.Stable = true}), Advance(300),
          Feed(Reply("000000", 0x00), {.Stable = false})},
         [](TTransmission& t) { t.SetResponseTimeout(5000); }},
        {"Caisun_OverloadKeepsTheWeights",
         cls,
         {Open(), Advance(300), Feed(Reply("001250", 0x40)), Advance(300), Feed(Reply("000000", 0x40)),
          Advance(300), Feed(Reply("999999", 0x50), {.Net = 1250, .Valid = true, .OutOfRange = true}),
          Advance(300), Feed(Reply("00x000", 0x40), {.Net = 1250, .Valid = false, .OutOfRange = false})}},
        {"Caisun_ReplyNeedsStxFirstAndTwelveBytes",
         cls,
         {Open(), Advance(300), Feed(Reply("001250", 0x40)), Advance(300),
          Feed(Reply("000200", 0x40).left(11), {.Changes = L{false}}),
          Feed("\r", {.Net = 1250, .Tare = 200, .Changes = L{true}})}},
        // A new link session reads its own tare: the last session's tare with
        // this session's net is a gross the indicator never showed.
        {"Caisun_LinkUpReadsTheTareAfresh",
         cls,
         {Open(), Advance(300), Feed(Reply("001250", 0x40)), Advance(300),
          Feed(Reply("000200", 0x40), {.Gross = 1450, .Valid = true}), CloseDriver(), Open(), Advance(300),
          Feed(Reply("000500", 0x40), {.Gross = 1450, .Valid = false}), Advance(300),
          Feed(Reply("000000", 0x40), {.Net = 500, .Gross = 500, .Tare = 0, .Valid = true})}},
        {"Caisun_ZeroAndTareCommands",
         cls,
         {Open(), Act([](TTransmission& t) { t.Tare = 5; }), Zero(), TareKey(),
          Advance(300, {.Written = Request("ZER", '\x01', '\xF2')}), Feed("\x02OK\r"),
          Advance(300, {.Written = Request("TAR", '\x01', '\xE8')}), Feed("\x02OK\r"),
          // A tare in the reading: the next read is the tare.
          Advance(300, {.Written = Request("RDT", '\x01', '\xEB')})},
         address(1)},
        {"Caisun_OpenStartsWithANetRead",
         cls,
         {Open(), Advance(300), Feed(Reply("001250", 0x40)), CloseDriver(), Open(),
          Advance(300, {.Written = Request("RDN", '\x01', '\xE5') + Request("RDN", '\x01', '\xE5')})},
         address(1)},
    };
}

std::vector<TDriverCase> CaisunStreamCases() {
    const QString cls = "TSerial_Caisun_XK315A1_Auto";
    return {
        {"CaisunAuto_WeightLine",
         cls,
         {Open(),
          Feed("=0012.50",
               {.Net = 12.5, .Gross = 12.5, .Tare = 0, .Stable = false, .Valid = true, .Changes = L{true}}),
          Advance(300, {.Written = "", .Buffer = ""}), Advance(2701), Feed("=0012.50", {.Stable = true}),
          Advance(300), Feed("=0012.60", {.Net = 12.6, .Stable = false}), Advance(300),
          Feed("=00x2.60", {.Net = 12.6, .Valid = false})},
         [](TTransmission& t) { t.SetResponseTimeout(5000); }},
        // A second line before the poll: no telling where lines start.
        {"CaisunAuto_SecondLineBeforeThePollEmptiesTheBuffer",
         cls,
         {Open(), Feed("=0012.50=0012.60", {.Valid = false, .Changes = L{}, .Buffer = ""})},
         {},
         true},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    for (auto part : {Lp7510StreamCases(), Lp7510RequestCases(), CaisunCases(), CaisunStreamCases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

class IhgCaisunCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(IhgCaisunCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, IhgCaisunCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(IhgCaisunCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
