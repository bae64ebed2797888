// Cases of the Vishay VT200 drivers: the status byte's bits, commands and
// acknowledgements, the alibi record, printed lines (labelled and in record
// form) and the streamed print key. Each runs whole, byte by byte and split
// at every position, and once more under a decimal-comma locale; the print
// flag is checked at the notification itself.
#include "DriverHarness.h"
#include "indRegistry.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// Status byte, sign, six digits, CR. Bit 1 net, 3 and 5 out of range, 4 steady.
QByteArray Status(char status, const QByteArray& signedWeight) {
    return status + signedWeight.left(1) + signedWeight.mid(1).rightJustified(6, ' ') + '\r';
}

const QByteArray NetSteady = Status('\x12', "-12.50");
const QByteArray AlibiReply = "0042   12.50kg \r\n";

std::vector<TDriverCase> ReqCases() {
    const QString cls = "TSerialVishay_VT200_Req";
    return {
        {"VishayReq_StatusBits",
         cls,
         {Open(), Advance(300, {.Written = "?"}),
          Feed(NetSteady, {.Net = -12.5,
                           .Gross = -12.5,
                           .Tare = 0,
                           .Stable = true,
                           .Valid = true,
                           .OutOfRange = false,
                           .WeightKind = 1,
                           .Changes = L{true},
                           .Buffer = ""}),
          Advance(300), Feed(Status('\x10', " 3.00"), {.Net = 3, .Stable = true, .WeightKind = 2}),
          Advance(300), Feed(Status('\x02', " 3.00"), {.Stable = false, .WeightKind = 1}), Advance(300),
          Feed(Status('\x20', " 0.00"),
               {.Net = 0, .Gross = 0, .Valid = false, .OutOfRange = true, .Changes = L{true, true, false}}),
          Advance(300), Feed(Status('\x12', " 1.00"), {.Net = 1, .Valid = true, .OutOfRange = false}),
          Advance(300), Feed(Status('\x08', " 1.00"), {.Net = 0, .Valid = false, .OutOfRange = true}),
          Advance(300), Feed(Status('\x12', " 1.x0"), {.Valid = false, .OutOfRange = true})}},
        // Zero before the alibi record; whatever follows the zero acknowledges it,
        // so how the bytes after it arrive decides what the next poll finds.
        {"VishayReq_ZeroThenAlibiRecord",
         cls,
         {Open(), Advance(300), Feed(NetSteady), Zero(), AlibiKey(), Advance(300, {.Written = "?0"}),
          Feed(NetSteady, {.Net = -12.5, .Changes = L{true, true}}),
          Advance(300, {.AlibiNbr = 0, .Written = "A"}),
          Feed(AlibiReply, {.Net = 12.5, .Stable = true, .Valid = true, .AlibiNbr = 42, .Changes = L{true}}),
          Advance(300, {.AlibiNbr = 42, .Written = "?"})},
         {},
         true},
        {"VishayReq_AlibiReplyOfAnotherLengthIsNotTaken",
         cls,
         {Open(), AlibiKey(), Advance(300, {.Written = "A"}),
          Feed("42 12.50kg\r\n", {.AlibiNbr = 0, .Changes = L{}}),
          Advance(1500, {.Written = "?", .Buffer = ""})}},
        {"VishayReq_LabelledPrintedLine",
         cls,
         {Open(), Advance(300),
          Feed("GROSS:   <12.50> kg\r\nNET",
               {.Net = 12.5, .Stable = true, .Valid = true, .AlibiNbr = 0, .Changes = L{true}})}},
        {"VishayReq_PrintedRecordGivesTheAlibiNumber",
         cls,
         {Open(), Advance(300), Feed("x" + AlibiReply, {.Net = 12.5, .Valid = true, .AlibiNbr = 42})}},
        {"VishayReq_UnreadablePrintIsStillAPrint",
         cls,
         {Open(), Advance(300), Feed(NetSteady), Advance(300),
          Feed("NET  : 1x.50 kg\r\n", {.Net = -12.5, .Valid = false, .Changes = L{true, false}})}},
    };
}

std::vector<TDriverCase> ContCases() {
    const QString cls = "TSerialVishay_VT200_Cont1";
    return {
        {"VishayCont_LastFrameCounts",
         cls,
         {Open({.Written = ""}), Feed(Status('\x02', " 1.00") + NetSteady,
                                      {.Net = -12.5, .Stable = true, .Valid = true, .WeightKind = 1})},
         {},
         true},
        {"VishayCont_LfIsNoFrameEnd", cls, {Open(), Feed("\x12- 12.50\n", {.Valid = false, .Changes = L{}})}},
        // The print key in the middle of a frame: the partial frame goes and
        // the last reading is handed over as a print.
        {"VishayCont_PrintKeyCarriesTheLastReading",
         cls,
         {Open(), Feed(NetSteady), Feed("\x12- 3"),
          Feed("Print", {.Net = -12.5, .Valid = true, .Changes = L{true, true}, .Buffer = ""})}},
        // Polls keep a partial frame; the time-outs still come.
        {"VishayCont_PollKeepsThePartialFrame",
         cls,
         {Open(), Feed(NetSteady), Feed("\x12  1"), Advance(300, {.Buffer = "\x12  1"}),
          Feed("3.50\r", {.Net = 13.5, .Valid = true}),
          Advance(300 + 1500 * 4 + 100, {.Net = 0, .Valid = false})}},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all = ReqCases();
    for (auto& c : ContCases())
        all.push_back(std::move(c));
    return all;
}

class VishayCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(VishayCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, VishayCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(VishayCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

// The print flag holds during the print's own notification and no longer:
// the window takes a weighing on it.
struct TPrintRow {
    const char* Class;
    QByteArray Before; // brings a reading
    QByteArray Print;
};

class VishayPrintFlag : public ::testing::TestWithParam<TPrintRow> {};

TEST_P(VishayPrintFlag, HoldsForTheOneNotification) {
    RegisterIndicatorDrivers();
    TManualTimeSource time;
    auto owned = std::make_unique<TFakeLink>(true);
    TFakeLink& link = *owned;
    auto driver = TDriverRegistry::Instance().Create(GetParam().Class, {&time, std::move(owned)}, 0);
    ASSERT_TRUE(driver);
    QList<bool> printFlags;
    driver->OnChange = [&] {
        printFlags << driver->PrintMode;
        return 0;
    };
    driver->Open();
    time.Advance(300);
    link.PeerSend(GetParam().Before);
    time.Advance(300);
    link.PeerSend(GetParam().Print);
    EXPECT_EQ(printFlags, (QList<bool>{false, true}));
    EXPECT_FALSE(driver->PrintMode);
    EXPECT_TRUE(driver->Valid);
}

INSTANTIATE_TEST_SUITE_P(Built, VishayPrintFlag,
                         ::testing::Values(TPrintRow{"TSerialVishay_VT200_Req", NetSteady,
                                                     "GROSS: 12.50 kg\r\n"},
                                           TPrintRow{"TSerialVishay_VT200_Cont1", NetSteady, "Print"}),
                         [](const auto& info) { return std::string(info.param.Class); });

} // namespace
