// Cases of the Domvik drivers: the QLN1 on request (serial and TCP) and the
// binary display stream. Each runs whole, byte by byte and split at every
// position, and once more under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// The display's frame: STX, weight (1-7), filler, stability marker (12),
// filler, net/gross marker (17), filler, CR LF, EOT.
QByteArray Display(const QByteArray& weight7, char stability = '&', char kind = '0') {
    return "\x02" + weight7 + "abcd" + stability + "efgh" + kind + "i\r\n\x04";
}

// The QLN1's record: STX, record number (2-11), gross (49-56), tare
// (58-65), net (67-74); 79 bytes. The filler may hold the end mark ">".
QByteArray Qln1Record(const QByteArray& number10, const QByteArray& gross8, const QByteArray& tare8,
                      const QByteArray& net8) {
    QByteArray record(79, '>');
    record[0] = '\x02';
    record.replace(2, 10, number10);
    record.replace(49, 8, gross8);
    record.replace(58, 8, tare8);
    record.replace(67, 8, net8);
    return record;
}

void Slow(TTransmission& t) {
    t.SetPollInterval(2000);
    t.SetResponseTimeout(5000);
}

std::vector<TDriverCase> Qln1Cases(const QString& cls) {
    const std::string n = cls.startsWith("TTcp") ? "Qln1Tcp_" : "Qln1_";
    const QByteArray gross = "  012.50<GB>";
    // A tare read first: with the gross after it, the reading is whole.
    const QByteArray tare0 = "  000.00<GT>";
    return {
        // Gross, net and tare in turn; the reading waits for all three of
        // this link session, then each reply renews it.
        {n + "GrossNetTareInTurn",
         cls,
         {Open(), Advance(300, {.Written = "<GB0>"}),
          Feed(gross, {.Net = 0, .Gross = 0, .Valid = false, .Alive = true, .Changes = L{false}}),
          Advance(300, {.Written = "<GN0>"}), Feed("  010.00<GN>", {.Valid = false}),
          Advance(300, {.Written = "<GT0>"}),
          Feed("  002.50<GT>",
               {.Net = 10, .Gross = 12.5, .Tare = 2.5, .Valid = true, .Changes = L{false, true}}),
          Advance(300, {.Written = "<GB0>"}), Feed("  013.00<GB>", {.Net = 10.5, .Gross = 13, .Tare = 2.5})}},
        {n + "AddressInTheReads",
         cls,
         {Act([](TTransmission& t) { t.Address = 3; }), Open(), Advance(300, {.Written = "<GB3>"}),
          Feed(gross), Advance(300, {.Written = "<GN3>"})}},
        {n + "StableOnlyAfterThreeSecondsUnchanged",
         cls,
         {Open(), Advance(2000), Feed(tare0), Advance(2000), Feed(gross, {.Stable = false}), Advance(2000),
          Feed(gross, {.Stable = false}), Advance(2000), Feed(gross, {.Stable = true}), Advance(2000),
          Feed("  012.60<GB>", {.Gross = 12.6, .Stable = false})},
         Slow},
        {n + "OutOfRangeDisplaysKeepTheValues",
         cls,
         {Open(), Advance(300), Feed(tare0), Advance(300), Feed(gross), Advance(300),
          Feed("___<GN>", {.Net = 12.5, .Valid = true, .OutOfRange = true, .Changes = L{false, true, true}}),
          Advance(300), Feed("---<GN>", {.OutOfRange = true}), Advance(300),
          Feed("  012.50<GN>", {.OutOfRange = false})}},
        {n + "NumberThatIsNoneInvalidatesButCounts",
         cls,
         {Open(), Advance(300), Feed(tare0), Advance(300), Feed(gross), Advance(300),
          Feed("  01x.50<GN>",
               {.Net = 12.5, .Valid = false, .Alive = true, .Changes = L{false, true, false}})}},
        // Junk before a reply, an end mark in it included, is cut away.
        {n + "JunkBeforeTheReplyIsCut",
         cls,
         {Open(), Advance(300), Feed(tare0), Advance(300),
          Feed(QByteArray("\x00x>y", 4) + gross, {.Gross = 12.5, .Valid = true, .Buffer = ""})}},
        {n + "UnknownTagIsNoReply",
         cls,
         {Open(), Advance(300), Feed("  012.50<GX>", {.Valid = false, .Changes = L{}})}},
        {n + "TareWithoutTareReadsTheNetNext",
         cls,
         {Open(), TareKey(), Advance(300, {.Written = "<FT>"}), Feed("<FT>", {.Changes = L{false}}),
          Advance(300, {.Written = "<GN0>"})}},
        {n + "TareWithTareReadsTheTareNext",
         cls,
         {Open(), Advance(300), Feed("  002.00<GT>"), Advance(300), Feed(gross, {.Tare = 2}), TareKey(),
          Advance(300, {.Written = "<GB0><GB0><Ft>"}), Feed("<Ft>"), Advance(300, {.Written = "<GT0>"})}},
        {n + "WrongEchoIsNoAnswer",
         cls,
         {Open(), Zero(), Advance(300, {.Written = "<FZ>"}), Feed("<FT>", {.Changes = L{}}),
          Advance(1500, {.Written = "<GB0>"})}},
        {n + "CommandPriorityAndRecord",
         cls,
         {Open(), Zero(), TareKey(), AlibiKey(), Advance(300, {.Written = "<FZ>"}), Feed("<FZ>"),
          Advance(300, {.Written = "<FT>"}), Feed("<FT>"), Advance(300, {.AlibiNbr = 0, .Written = "<FP>"}),
          Feed(Qln1Record("0000004711", "  1250.0", "   250.0", "  1000.0"),
               {.Net = 1000, .Gross = 1250, .Tare = 250, .Stable = true, .Valid = true, .AlibiNbr = 4711}),
          Advance(300, {.AlibiNbr = 4711, .Written = "<GN0>"}), Feed("  001.00<GN>", {.AlibiNbr = 0})}},
        // A record with a weight it does not carry is no reading.
        {n + "RecordWithoutItsWeightsIsInvalid",
         cls,
         {Open(), Advance(300), Feed(tare0), Advance(300), Feed(gross), AlibiKey(),
          Advance(300, {.Written = "<GB0><GB0><FP>"}),
          Feed(Qln1Record("0000000012", "  1250.0", "   ---.-", "  1000.0"),
               {.Gross = 12.5, .Valid = false, .AlibiNbr = 12})}},
        // A new link session reads its own tare: the last session's tare with
        // this session's gross is a net the indicator never showed.
        {n + "LinkUpReadsTheTareAfresh",
         cls,
         {Open(), Advance(300), Feed("  002.50<GT>"), Advance(300), Feed(gross, {.Net = 10, .Valid = true}),
          CloseDriver(), Open(), Advance(300), Feed("  013.00<GB>", {.Gross = 12.5, .Valid = false}),
          Advance(300), Feed(tare0, {.Net = 13, .Gross = 13, .Tare = 0, .Valid = true})}},
    };
}

std::vector<TDriverCase> Qln1LinkCases() {
    return {
        {"Qln1_SilenceInvalidatesAtTheFourthTimeout",
         "TSerialDomvik_QLN1",
         {Open(), Advance(300), Feed("  000.00<GT>"), Advance(300), Feed("  012.50<GB>"), Advance(300),
          Advance(1500 * 3, {.Valid = true, .RetryCount = 3, .Written = "<GB0><GB0><GN0><GN0><GN0><GN0>"}),
          Advance(1500, {.Net = 0,
                         .Gross = 0,
                         .Valid = false,
                         .Written = "<GN0>",
                         .Changes = L{false, true, true, false}})}},
        // Giving up starts the read cycle afresh with the gross.
        {"Qln1Tcp_GiveUpClosesAndTheReconnectReadsTheGross",
         "TTcpIpDomvik_QLN1",
         {Open(), Advance(300), Feed("  012.50<GB>"), Advance(300, {.Written = "<GB0><GN0>"}),
          Advance(1500 * 3, {.Connected = true, .RetryCount = 3}),
          Advance(1500, {.Gross = 0, .Valid = false, .Connected = false}), Advance(1500, {.Connected = true}),
          Advance(300, {.Written = "<GN0><GN0><GN0><GB0>"})}},
    };
}

std::vector<TDriverCase> DisplayCases(const QString& cls) {
    const bool tcp = cls.startsWith("TTcp");
    const std::string n = tcp ? "DisplayTcp_" : "Display_";
    const QByteArray frame = Display(" 012.50");
    std::vector<TDriverCase> cases = {
        {n + "GrossFrame",
         cls,
         {Open({.Written = ""}), Feed(frame, {.Net = 12.5,
                                              .Gross = 12.5,
                                              .Tare = 0,
                                              .Stable = false,
                                              .Valid = true,
                                              .Alive = true,
                                              .WeightKind = 2,
                                              .Changes = L{true},
                                              .Buffer = ""})}},
        {n + "StableOnlyAfterTwoSecondsUnchanged",
         cls,
         {Open(), Feed(frame), Advance(1000), Feed(frame, {.Stable = false}), Advance(1000),
          Feed(frame, {.Stable = false}), Advance(1), Feed(frame, {.Stable = true}),
          Feed(Display(" 012.50", 'x'), {.Stable = false}), Feed(Display(" 012.50", '%'), {.Stable = true}),
          Feed(Display(" 012.50", '\''), {.Stable = true})}},
        {n + "NetMarkerAndCommaDecimal",
         cls,
         {Open(), Feed(Display("-001,25", '&', '1'), {.Net = -1.25, .WeightKind = 1}),
          Feed(Display(" 002.00", '&', '7'), {.Net = 2, .WeightKind = 1})}},
        {n + "OutOfRangeDisplaysChangeNothingElse",
         cls,
         {Open(), Feed(frame), Feed(Display("______ "), {.Net = 12.5, .Valid = true, .OutOfRange = true}),
          Feed(Display("@@@@@@ "), {.Net = 12.5, .OutOfRange = true}), Feed(frame, {.OutOfRange = false})}},
        {n + "NotANumberInvalidates",
         cls,
         {Open(), Feed(frame),
          Feed(Display(" 01x.50"), {.Net = 12.5, .Valid = false, .Changes = L{true, false}})}},
        {n + "JunkBeforeTheFrame",
         cls,
         {Open(), Feed("junk\r\n" + frame, {.Net = 12.5, .Valid = true, .Buffer = ""})}},
        {n + "NoFrameIn151BytesEmptiesTheBuffer",
         cls,
         {Open(), Feed(QByteArray(150, 'x'), {.Buffer = QByteArray(150, 'x')}), Feed("y", {.Buffer = ""})}},
        {n + "SendsNothing", cls, {Open(), Feed(frame), Advance(300, {.Written = "", .Buffer = ""})}},
    };
    if (!tcp) {
        // The serial display takes the last start before the end mark, so a
        // start byte in the junk does not hide the frame.
        cases.push_back(
            {n + "StartByteInTheJunk", cls, {Open(), Feed("\x02xy" + frame, {.Net = 12.5, .Valid = true})}});
    }
    return cases;
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    for (auto part : {Qln1Cases("TSerialDomvik_QLN1"), Qln1Cases("TTcpIpDomvik_QLN1"), Qln1LinkCases(),
                      DisplayCases("TSerialDomvik_Display"), DisplayCases("TTcpIpDomvik_Display")})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

class DomvikCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(DomvikCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, DomvikCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(DomvikCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
