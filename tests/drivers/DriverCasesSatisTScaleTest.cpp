// Cases of the Satis STB-7 and T-Scale BWS-M drivers: the status line on
// request and streamed, the Satis weight line and its print frame. Each runs
// whole, byte by byte and split at every position, and once more under a
// decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// The streamed status line (18 characters): status, kind, sign at 7,
// weight at 8-14, unit, CR LF.
QByteArray Line(const QByteArray& status, const QByteArray& kind, const QByteArray& signAndWeight8) {
    return status + "," + kind + "," + signAndWeight8 + "kg\r\n";
}

// The streamed line against the status table, once per class: what each
// class reads of the status, and that a line needs its LF.
std::vector<TDriverCase> StreamCases(const QString& cls) {
    const bool satis = cls.contains("Satis");
    const std::string n = satis ? "SatisF1_" : "BwsmAuto_";
    return {
        {n + "GrossLineStableAfterTheValueStood",
         cls,
         {Open(),
          Feed(Line("ST", "GS", "+0001.25"), {.Net = 1.25,
                                              .Gross = 1.25,
                                              .Tare = 0,
                                              .Stable = false,
                                              .Valid = true,
                                              .OutOfRange = false,
                                              .Alive = true,
                                              .WeightKind = 2,
                                              .Changes = L{true},
                                              .Buffer = ""}),
          Advance(1500), Feed(Line("ST", "GS", "+0001.25"), {.Stable = false}), Advance(1),
          Feed(Line("ST", "GS", "+0001.25"), {.Stable = true}),
          Feed(Line("US", "GS", "+0001.25"), {.Stable = false}),
          Feed(Line("ST", "NT", "-0001.25"),
               {.Net = -1.25, .Gross = -1.25, .Stable = false, .WeightKind = 1})}},
        // Overload: the Satis reads "OL", the BWS-M takes it for motion.
        {n + "OverloadStatus",
         cls,
         {Open(), Feed(Line("ST", "GS", "+0001.25")),
          Feed(Line("OL", "GS", "+-------"),
               {.Net = 1.25, .Valid = false, .OutOfRange = satis, .Changes = L{true, false}}),
          Feed(Line("OL", "GS", "+0002.00"), {.Net = 2, .Stable = false, .Valid = true, .OutOfRange = satis}),
          Feed(Line("ST", "GS", "+0002.00"), {.OutOfRange = false})}},
        // A half line before the first LF is dropped; the line after it in
        // the same chunk is read.
        {n + "HalfLineBeforeTheFirstLineEnd",
         cls,
         {Open(),
          Feed("0001.25kg\r\n" + Line("ST", "GS", "+0002.00"), {.Net = 2, .Valid = true, .Buffer = ""})},
         {},
         true},
        // Without a line end the buffer keeps one line's length; the line end
        // that comes too late takes it away.
        {n + "LineWithoutLineEndNeverCounts",
         cls,
         {Open(), Feed(Line("ST", "GS", "+0002.00").left(17) + "xyz", {.Changes = L{}}),
          Feed("\n", {.Valid = false, .Changes = L{}, .Buffer = ""})}},
        {n + "CommaDecimalMark", cls, {Open(), Feed(Line("ST", "GS", "+0002,50"), {.Net = 2.5})}},
    };
}

std::vector<TDriverCase> WeightLineCases() {
    const QString cls = "TSerial_Satis_STB_7_F2";
    const QByteArray good = "  012.50 kg\n";
    const QByteArray bad = "  --.--- kg\n";
    return {
        {"SatisF2_WeightLine",
         cls,
         {Open(),
          Feed(good, {.Net = 12.5,
                      .Gross = 12.5,
                      .Tare = 0,
                      .Stable = false,
                      .Valid = true,
                      .OutOfRange = false,
                      .WeightKind = 1,
                      .Changes = L{true}}),
          Advance(2000), Feed(good, {.Stable = false}), Advance(1), Feed(good, {.Stable = true})},
         [](TTransmission& t) { t.SetResponseTimeout(5000); }},
        // Four unreadable lines in a row mean out of range; a good one ends it.
        {"SatisF2_FourthUnreadableLineIsOutOfRange",
         cls,
         {Open(), Feed(good), Feed(bad, {.Net = 12.5, .Valid = false, .OutOfRange = false}), Feed(bad),
          Feed(bad), Feed(bad, {.Net = 12.5, .Valid = false, .OutOfRange = true}),
          Feed(bad, {.OutOfRange = true}), Feed(good, {.Valid = true, .OutOfRange = false}),
          Feed(bad, {.OutOfRange = false})}},
        {"SatisF2_JunkBeforeALine",
         cls,
         {Open(), Feed("0 kg\n" + QByteArray("  -01.25 kg\n"), {.Net = -1.25, .Valid = true})},
         {},
         true},
    };
}

std::vector<TDriverCase> BwsmRequestCases() {
    const QString cls = "TSerial_TScale_BWS_M";
    const QByteArray reply = "ST,NT-0001.25kg\r\n"; // 17: sign at 6, weight at 7-13
    return {
        {"Bwsm_ReadReply",
         cls,
         {Open(), Advance(300, {.Written = "R"}),
          Feed(reply, {.Net = -1.25,
                       .Gross = -1.25,
                       .Tare = 0,
                       .Stable = false,
                       .Valid = true,
                       .WeightKind = 1,
                       .Changes = L{true}}),
          Advance(300, {.Written = "R"}), Feed("US,GS+0002.00kg\r\n", {.Net = 2, .WeightKind = 2})}},
        // A zero or tare goes out with the read in the same poll.
        {"Bwsm_ZeroThenReadInOnePoll",
         cls,
         {Open(), Zero(), Advance(300, {.Written = "ZR"}), Feed(reply, {.Net = -1.25, .Valid = true}),
          TareKey(), Advance(300, {.Written = "TR"}), Advance(300 + 1500, {.Written = "R"})}},
        {"Bwsm_ReplyWaitsForItsLineEnd",
         cls,
         {Open(), Advance(300), Feed(reply.chopped(1), {.Changes = L{}}), Feed("\n", {.Net = -1.25})}},
        {"Bwsm_StableOnlyWhenStAndStood",
         cls,
         {Open(), Advance(300), Feed(reply, {.Stable = false}), Advance(1501), Feed(reply, {.Stable = true}),
          Advance(300), Feed("US,NT-0001.25kg\r\n", {.Stable = false})},
         [](TTransmission& t) { t.SetResponseTimeout(5000); }},
        // Digits, signs and a line end from a noisy line are no reply: the
        // status and kind are capital letters and the text printable.
        {"Bwsm_NoiseIsNoReply",
         cls,
         {Open(), Advance(300), Feed("1T,NT-0001.25kg\r\n", {.Valid = false, .Changes = L{}, .Buffer = ""}),
          Feed("ST,N4-0001.25kg\r\n", {.Valid = false, .Changes = L{}}),
          Feed("ST,NT-0001.25\x01g\r\n", {.Valid = false, .Changes = L{}}),
          Feed(reply, {.Net = -1.25, .Valid = true, .Changes = L{true}})}},
        {"Bwsm_NotANumber",
         cls,
         {Open(), Advance(300), Feed(reply), Advance(300),
          Feed("ST,NT-00x1.25kg\r\n", {.Net = -1.25, .Valid = false, .Changes = L{true, false}})}},
    };
}

std::vector<TDriverCase> PrintCases() {
    const QString cls = "TSerial_Satis_STB_7_Print1";
    return {
        // A print is valid for its own notification only.
        {"SatisPrint_StableFrame",
         cls,
         {Open(), Feed(Line("ST", "GS", "+0012.50"), {.Net = 12.5,
                                                      .Gross = 12.5,
                                                      .Tare = 0,
                                                      .Stable = true,
                                                      .Valid = false,
                                                      .Alive = true,
                                                      .Written = "",
                                                      .Changes = L{true, false},
                                                      .Buffer = ""})}},
        {"SatisPrint_StatusTable",
         cls,
         {Open(), Feed(Line("ZR", "GS", " 0000.00"), {.Net = 0, .Stable = false, .Changes = L{true, false}}),
          Feed(Line("US", "GS", "-0001.50"), {.Net = -1.5, .Stable = false, .Changes = L{true, false}}),
          Feed(Line("OL", "GS", "+9999.99"),
               {.Net = -1.5, .Valid = false, .OutOfRange = true, .Changes = L{false, false}}),
          Feed(Line("UL", "GS", "-9999.99"), {.Net = -1.5, .OutOfRange = true, .Changes = L{false, false}}),
          Feed(Line("ST", "GS", "+00x0.00"),
               {.Net = -1.5, .OutOfRange = false, .Changes = L{false, false}})}},
        // An unknown status is no frame: it waits until the buffer passes 40.
        {"SatisPrint_UnknownStatusWaits",
         cls,
         {Open(),
          Feed(Line("XX", "GS", "+0012.50"), {.Changes = L{}, .Buffer = Line("XX", "GS", "+0012.50")}),
          Feed(Line("XX", "GS", "+0012.50"), {.Changes = L{}}),
          Feed("12345", {.Changes = L{}, .Buffer = ""})},
         {},
         true},
        {"SatisPrint_LastOfTwoFramesCounts",
         cls,
         {Open(), Feed("junk" + Line("ST", "GS", "+0001.00") + Line("US", "GS", "+0002.00"),
                       {.Net = 2, .Stable = false, .Changes = L{true, false}})},
         {},
         true},
        // Nothing is armed between prints; a partial frame is dropped by the
        // poll that its time-out runs.
        {"SatisPrint_PartialFrameIsDropped",
         cls,
         {Open(), Advance(300), Feed("ST,GS,+00", {.Changes = L{}}),
          Advance(1500, {.Written = "", .Buffer = ""})}},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    for (auto part : {StreamCases("TSerial_TScale_BWS_M_Auto"), StreamCases("TSerial_Satis_STB_7_F1"),
                      WeightLineCases(), BwsmRequestCases(), PrintCases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

class SatisTScaleCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(SatisTScaleCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, SatisTScaleCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(SatisTScaleCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
