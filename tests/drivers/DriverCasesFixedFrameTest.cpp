// Cases of the fixed-frame continuous drivers: every model's frame and marks
// once, junk and unreadable weights, stability that never calls a weight that
// just changed steady, and what each class adds (its time-out and, over TCP,
// one notification per frame). Each runs whole, byte by byte and split at
// every position, and once more under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// The same frame again every `every` ms, `times` times: a weight that stands.
std::vector<TStep> Standing(const QByteArray& frame, qint64 every, int times) {
    std::vector<TStep> steps;
    for (int i = 0; i < times; ++i) {
        steps.push_back(Advance(every));
        steps.push_back(Feed(frame));
    }
    return steps;
}

std::vector<TStep> Join(std::initializer_list<std::vector<TStep>> parts) {
    std::vector<TStep> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const QByteArray Yaohua = "WG+001250kgxx\r\n";
const QByteArray Awo = "+0012.500\r\n";
const QByteArray CasPb = "S 012.50 kg\n";
const QByteArray Fb1100 = "\x04+0012.50 kg   \r\n";
const QByteArray Hiweigh = "=+012.50";
const QByteArray Fawag = "+0012.50\r\n";

std::vector<TDriverCase> YaohuaCases(const QString& cls) {
    const std::string n = cls.toStdString() + "_";
    return {
        {n + "GrossFrame",
         cls,
         {Open(), Feed(Yaohua, {.Net = 1250,
                                .Gross = 1250,
                                .Tare = 0,
                                .Stable = false,
                                .Valid = true,
                                .OutOfRange = false,
                                .Alive = true,
                                .WeightKind = 2,
                                .Changes = L{true},
                                .Buffer = ""})}},
        {n + "NetFrameAndRangeMarks",
         cls,
         {Open(), Feed(" N-000125kgxx\r\n", {.Net = -125, .Gross = -125, .Valid = true, .WeightKind = 1}),
          Feed("WG+009999OLxx\r\n",
               {.Net = -125, .Valid = true, .OutOfRange = true, .WeightKind = 1, .Changes = L{true, true}}),
          Feed("WG+000000ULxx\r\n", {.Net = -125, .OutOfRange = true}),
          Feed(Yaohua, {.Net = 1250, .OutOfRange = false, .WeightKind = 2})}},
        {n + "OtherStartMarkIsSkipped",
         cls,
         {Open(),
          Feed("XG+001250kgxx\r\n", {.Valid = false, .Changes = L{}, .Buffer = "XG+001250kgxx\r\n"})}},
        {n + "UnreadableWeightInvalidates",
         cls,
         {Open(), Feed(Yaohua),
          Feed("WG+00A250kgxx\r\n", {.Net = 1250, .Valid = false, .Changes = L{true, false}})}},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all = YaohuaCases("TSerialYaohua_XK3190_Auto");
    for (auto& c : YaohuaCases("TTcpIPYaohua_XK3190_Auto"))
        all.push_back(std::move(c));
    std::vector<TDriverCase> more = {
        // Stable once a weight has stood for longer than the model's time;
        // the first frame of a changed weight is never steady.
        {"Yaohua_ChangedWeightNotSteadyOnItsFirstFrame", "TSerialYaohua_XK3190_Auto",
         Join({{Open(), Feed(Yaohua)},
               Standing(Yaohua, 1000, 2),
               {Advance(400), Feed(Yaohua, {.Stable = false}), Advance(200), Feed(Yaohua, {.Stable = true}),
                Feed("WG+001300kgxx\r\n", {.Net = 1300, .Stable = false})}})},
        {"Awo_Frame",
         "TSerial_AWO_Cont1",
         {Open(),
          Feed(Awo, {.Net = 12.5, .Gross = 12.5, .Valid = true, .WeightKind = 1, .Changes = L{true}})}},
        {"Awo_ChangedWeightNotSteadyOnItsFirstFrame", "TSerial_AWO_Cont1",
         Join({{Open(), Feed(Awo)},
               Standing(Awo, 1000, 2),
               {Advance(100), Feed(Awo, {.Stable = true}),
                Feed("+0013.000\r\n", {.Net = 13, .Stable = false})}})},
        // The end of a shorter line inside the frame: only OutOfRange.
        {"Awo_ShortLineBeforeTheFrame",
         "TSerial_AWO_Cont1",
         {Open(), Feed(Awo), Feed("abc\r\n+12.5\r\n", {.Net = 12.5, .Valid = true, .OutOfRange = true}),
          Feed(Awo, {.OutOfRange = false})}},
        {"Awo_TcpNotifiesOncePerFrame",
         "TTcpIp_AWO_Cont1",
         {Open(), Feed(Awo, {.Net = 12.5, .Valid = true, .Changes = L{true}}),
          Feed(Awo, {.Changes = L{true}})}},
        {"CasPb_SteadyMarkAndTime", "TSerial_CAS_PB_Cont",
         Join({{Open(),
                Feed(CasPb, {.Net = 12.5, .Gross = 12.5, .Stable = false, .Valid = true, .WeightKind = 1})},
               Standing(CasPb, 600, 2),
               {Feed("U 012.50 kg\n", {.Stable = false}), Feed(CasPb, {.Stable = true})},
               Standing("U 012.50 kg\n", 1000, 2),
               {Feed("U 012.50 kg\n", {.Stable = false})}})},
        {"CasPb_FourthUnreadableFrameIsOutOfRange",
         "TSerial_CAS_PB_Cont",
         {Open(), Feed(CasPb), Feed("S 01A.50 kg\n", {.Valid = false, .OutOfRange = false}),
          Feed("S 01A.50 kg\n"), Feed("S 01A.50 kg\n", {.OutOfRange = false}),
          Feed("S 01A.50 kg\n", {.Net = 12.5, .Valid = false, .OutOfRange = true}),
          Feed(CasPb, {.Valid = true, .OutOfRange = false})}},
        // Text before a frame, in any chunks, does not hide the frame.
        {"CasPb_JunkBeforeTheFrame",
         "TSerial_CAS_PB_Cont",
         {Open(), Feed("2.50 kg\nxyz" + CasPb, {.Net = 12.5, .Valid = true, .Changes = L{true}})}},
        {"CasPb_TcpNotifiesOncePerFrame",
         "TTcpIP_CAS_PB_Cont",
         {Open(), Feed(CasPb, {.Net = 12.5, .Changes = L{true}})}},
        {"Fb1100_FramesBetweenEots",
         "TSerial_FB1100_Cont1",
         {Open(),
          Feed("\x04short\x04" + Fb1100.mid(1),
               {.Net = 12.5, .Gross = 12.5, .Valid = true, .WeightKind = 2, .Changes = L{true}}),
          Feed("\x04-0001.25 kg   \r\n", {.Net = -1.25}),
          Feed("\x04+00x1.25 kg   \r\n", {.Net = -1.25, .Valid = false, .OutOfRange = true}),
          Feed(Fb1100, {.Valid = true, .OutOfRange = false})}},
        // The first long piece decides, even when it holds no frame.
        {"Fb1100_FirstLongPieceDecides",
         "TSerial_FB1100_Cont1",
         {Open(), Feed("\x04no weight in this piece\r\n" + Fb1100,
                       {.Valid = false, .OutOfRange = true, .Changes = L{false}, .Buffer = ""})},
         {},
         true},
        {"Hiweigh_Frame",
         "TSerialHiweighX3AM_Cont",
         {Open(), Feed("xx=+012", {.Changes = L{}, .Buffer = "xx=+012"}),
          Feed(".50=+0", {.Net = 12.5,
                          .Valid = true,
                          .OutOfRange = false,
                          .WeightKind = 1,
                          .Changes = L{true},
                          .Buffer = ""}),
          Feed("=-01a.50", {.Net = 12.5, .Valid = false, .OutOfRange = true})},
         {},
         true},
        {"Fawag_FrameAndLetters",
         "TSerialFawagZOT3_P2",
         {Open(), Feed(Fawag, {.Net = 12.5, .Valid = true, .OutOfRange = false, .WeightKind = 1}),
          Feed("+UUUUUUU\r\n", {.Net = 12.5, .Valid = false, .OutOfRange = true}),
          Feed("-0001.50\r\n", {.Net = -1.5, .Valid = true, .OutOfRange = false})}},
        {"Fawag_JunkBeforeTheFrame",
         "TSerialFawagZOT3_P2",
         {Open(), Feed("ab" + Fawag, {.Net = 12.5, .Valid = true, .Changes = L{true}})}},
        {"Fawag_LfWithoutCrIsNoFrame",
         "TSerialFawagZOT3_P2",
         {Open(), Feed("+00012.50\n", {.Valid = false, .Changes = L{}})}},
        // Continuous: a poll sends nothing and empties the buffer; silence
        // invalidates at the fourth time-out, and the time-out forgets the
        // steady weight.
        {"Yaohua_SilenceForgetsTheSteadyWeight", "TSerialYaohua_XK3190_Auto",
         Join({{Open(), Feed(Yaohua)},
               Standing(Yaohua, 1000, 3),
               {Feed(Yaohua, {.Stable = true}), Advance(300, {.Written = "", .Buffer = ""}),
                Advance(1500, {.Valid = true, .RetryCount = 1}),
                Feed(Yaohua, {.Stable = false, .Changes = L(7, true)}), Advance(300),
                Advance(1500 * 3, {.Valid = true, .RetryCount = 3}),
                Advance(1500, {.Net = 0, .Stable = false, .Valid = false, .Changes = L{true, false}})}})},
        // The FB1100 tells the listener once per frame and, giving up,
        // invalidates before it tells.
        {"Fb1100_SilenceInvalidatesBeforeItTells",
         "TSerial_FB1100_Cont1",
         {Open(), Feed(Fb1100, {.Changes = L{true}}),
          Advance(300 + 1500 * 3, {.Stable = false, .Valid = true, .Changes = L{true}}),
          Advance(1500, {.Net = 0, .Valid = false, .Changes = L{false}})}},
        {"Yaohua_TcpSilentPeerClosesAndReconnects",
         "TTcpIPYaohua_XK3190_Auto",
         {Open({.Connected = true}), Feed(Yaohua),
          Advance(300 + 1500 * 3, {.Valid = true, .Connected = true}),
          Advance(1500, {.Net = 0, .Valid = false, .Connected = false}), Advance(1500, {.Connected = true}),
          Feed(Yaohua, {.Net = 1250, .Valid = true, .Alive = true})}},
    };
    for (auto& c : more)
        all.push_back(std::move(c));
    return all;
}

class FixedFrameCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(FixedFrameCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, FixedFrameCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(FixedFrameCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
