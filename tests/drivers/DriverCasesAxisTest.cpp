// Cases of the Axis drivers: the continuous frame (steady after 2 s, never on
// the first frame of a changed weight, the end of a shorter line), and the
// ME03 and BA15C request drivers with their commands, steady marks and times,
// acknowledgements and TCP reconnects. Each runs whole, byte by byte and split
// at every position, and once more under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// The line has 16 characters: a blank, the weight in nine places, the unit between blanks and CR
// LF. rightJustified pads but does not cut, so a weight text of more than nine characters would
// make the line longer.
QByteArray Cont(const QByteArray& weight) {
    return ' ' + weight.rightJustified(9, ' ') + " kg \r\n";
}
// One character longer than the line of Cont: the steady mark comes first and ten places of weight
// follow. The cases expect 'S' to count as steady only after a time, and 'U' to end the steady
// state at once.
QByteArray Me03(char steady, const QByteArray& weight) {
    return steady + weight.rightJustified(10, ' ') + " kg \r\n";
}
// There is no steady mark in this line, so the cases can get a steady weight only from the time it
// stays unchanged.
QByteArray Ba15c(const QByteArray& weight) {
    return weight.rightJustified(10, ' ') + " kg \r\n";
}

// Puts step lists one after another, so that cases can share an opening and add their own end. The
// lists are copied, which lets the same opening be used again.
std::vector<TStep> Join(std::initializer_list<std::vector<TStep>> parts) {
    std::vector<TStep> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<TDriverCase> ContCases() {
    const QString cls = "TSerialAxis_Cont1";
    // The shared opening checks that the very first frame is valid but not yet steady, as no time
    // has passed on that weight.
    std::vector<TStep> standing = {Open(), Feed(Cont("100.0"), {.Net = 100, .Stable = false, .Valid = true})};
    // Five rounds of 500 ms repeat the weight until 2500 ms have passed since the first frame,
    // beyond the 2 s needed. No gap comes near a time-out, which would start the steady time
    // again.
    for (int i = 0; i < 5; ++i) {
        standing.push_back(Advance(500));
        standing.push_back(Feed(Cont("100.0")));
    }
    // In the time-out case, 300 ms of poll interval and one time-out of 1500 ms give retry 1 and
    // leave the reading valid. After a new frame, three time-outs pass and the fourth zeroes the
    // weight and makes it invalid.
    return {
        {"AxisCont_Frame",
         cls,
         {Open({.Written = ""}), Feed(Cont("-12.50"), {.Net = -12.5,
                                                       .Gross = -12.5,
                                                       .Tare = 0,
                                                       .Stable = false,
                                                       .Valid = true,
                                                       .OutOfRange = false,
                                                       .WeightKind = 1,
                                                       .Changes = L{true},
                                                       .Buffer = ""})}},
        // Steady after 2 s unchanged; the first frame of a new weight is not.
        {"AxisCont_ChangedWeightNotSteadyOnItsFirstFrame", cls,
         Join({standing,
               {Feed(Cont("100.0"), {.Stable = true}),
                Feed(Cont("200.0"), {.Gross = 200, .Stable = false})}})},
        {"AxisCont_LineBeforeTheFrame",
         cls,
         {Open(), Feed("12345678\r\n" + Cont("7.5"), {.Net = 7.5, .Valid = true, .OutOfRange = false})}},
        // The last 16 characters hold the end of a shorter line.
        {"AxisCont_ShortLineIsOutOfRange",
         cls,
         {Open(), Feed(Cont("7.5")),
          Feed("1\r\n    100.0 kg\r\n", {.Net = 7.5, .Valid = true, .OutOfRange = true}),
          Feed(Cont("7.5"), {.OutOfRange = false})}},
        {"AxisCont_UnreadableWeight",
         cls,
         {Open(), Feed(Cont("7.5")),
          Feed(Cont("7.x"), {.Net = 7.5, .Valid = false, .Changes = L{true, false}})}},
        // A time-out forgets the steady weight.
        {"AxisCont_TimeoutRestartsTheSteadyTime", cls,
         Join({standing,
               {Advance(300 + 1500, {.Valid = true, .RetryCount = 1}), Feed(Cont("100.0"), {.Stable = false}),
                Advance(300 + 1500 * 3), Advance(1500, {.Net = 0, .Stable = false, .Valid = false})}})},
    };
}

// The serial and the TCP classes share these cases, so both links must send the same commands at
// the same times and read the replies alike.
std::vector<TDriverCase> RequestCases(const QString& me03, const QString& ba15c) {
    // The class name starts each test name, because the same cases are built for two links and
    // test names must differ.
    const std::string m = me03.toStdString() + "_";
    const std::string b = ba15c.toStdString() + "_";
    // Written holds all bytes sent since the last step that checked it, so two polls between
    // checks show as "SI" twice. The steady times are taken from both sides: ME03 is not steady
    // 700 ms after the first reply but is at 1100 ms, and BA15C is not at 1000 ms but is at 2100
    // ms.
    return {
        {m + "ReadAndSteadyAfterASecond",
         me03,
         {Open(), Advance(300, {.Written = "Sx3\r\n"}),
          Feed(Me03('S', "-12.500"), {.Net = -12.5,
                                      .Gross = -12.5,
                                      .Stable = false,
                                      .Valid = true,
                                      .WeightKind = 1,
                                      .Changes = L{true}}),
          Advance(700, {.Written = "Sx3\r\n"}), Feed(Me03('S', "-12.500"), {.Stable = false}), Advance(400),
          Feed(Me03('S', "-12.500"), {.Stable = true}), Advance(300),
          Feed(Me03('U', "-12.500"), {.Stable = false}), Advance(300),
          Feed(Me03('S', "-13.000"), {.Net = -13, .Stable = false})}},
        {m + "ZeroBeforeTareAnyChunkAcknowledges",
         me03,
         {Open(), Advance(300), Feed(Me03('S', "5.000")), Zero(), TareKey(),
          Advance(300, {.Written = "Sx3\r\nSZ\r\n"}),
          Feed("K", {.Net = 5, .Valid = true, .Changes = L{true, true}}), Advance(300, {.Written = "ST\r\n"}),
          Feed("OK\r\n"), Advance(300, {.Written = "Sx3\r\n"})},
         {},
         true},
        {m + "WrongLengthWaitsAndUnreadableClears",
         me03,
         {Open(), Advance(300), Feed(Me03('S', "5.000")), Advance(300),
          Feed("S   5.000 kg\r\n", {.Net = 5, .Changes = L{true}}), Advance(1500, {.Buffer = ""}),
          Feed(Me03('S', "5.0x0"), {.Net = 0, .Gross = 0, .Valid = false, .OutOfRange = true})}},
        {b + "ReadSteadyAfterTwoSecondsNoTare",
         ba15c,
         {Open(), TareKey(), Advance(300, {.Written = "SI\r\n"}),
          Feed(Ba15c("-12.500"), {.Net = -12.5, .Gross = -12.5, .Stable = false, .Valid = true}),
          Advance(1000, {.Written = "SI\r\n"}), Feed(Ba15c("-12.500"), {.Stable = false}), Advance(1100),
          Feed(Ba15c("-12.500"), {.Stable = true}), Advance(300, {.Written = "SI\r\nSI\r\n"})}},
    };
}

std::vector<TDriverCase> TcpCases() {
    const QString cls = "TTcpIP_Axis_ME03_Req";
    // The six commands at the end are the first poll, the poll after the reply, three repeats at
    // the time-outs and the first poll on the new connection. The fourth time-out closes the
    // connection, and it is open again 1500 ms later.
    return {
        {"AxisMe03Tcp_SilentPeerClosesAndReconnects",
         cls,
         {Open({.Connected = true}), Advance(300), Feed(Me03('S', "5.000")),
          Advance(300 + 1500 * 3, {.Valid = true, .Connected = true, .RetryCount = 3}),
          Advance(1500, {.Net = 0, .Valid = false, .Connected = false}), Advance(1500, {.Connected = true}),
          Advance(300, {.Written = "Sx3\r\nSx3\r\nSx3\r\nSx3\r\nSx3\r\nSx3\r\n"}),
          Feed(Me03('S', "5.000"), {.Net = 5, .Valid = true, .Alive = true})}},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    // Each part is taken by value on purpose: the elements of a braced list are const, and moving
    // cases out of them would only copy.
    for (auto part : {ContCases(), RequestCases("TSerialAxis_ME03_Req", "TSerialAxis_BA15C_Req"),
                      RequestCases("TTcpIP_Axis_ME03_Req", "TTcpIP_Axis_BA15C_Req"), TcpCases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

class AxisCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(AxisCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

// The case name becomes the test name, so it must be unique within the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Built, AxisCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(AxisCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
