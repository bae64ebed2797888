// Cases of the Radwag PUE drivers: the C31 frame and its marks, streamed and
// on request with its commands and acknowledgements, and the C315 printout
// over the serial line (kept until the next print) and TCP (a pulse). Each
// runs whole, byte by byte and split at every position, and once more under
// a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// "S", two free, the mark at 4, sign at 6, digits 7-15, unit, CR LF.
QByteArray C31(char mark, char sign, const QByteArray& digits) {
    // The leading QByteArray makes each + append; a bare literal plus a char would be pointer
    // arithmetic. Digits are padded on the left, so "12.500" becomes three blanks and six
    // characters, and the frame is 21 characters with CR LF. rightJustified does not cut here:
    // more than nine digits would lengthen the frame and shift the unit.
    return QByteArray("S  ") + mark + ' ' + sign + digits.rightJustified(9, ' ') + " kg \r\n";
}

// A blank mark stands for a steady weight in range, so this frame reads as -12.5 and stable. Other
// cases feed it first, to have a known weight that a later bad frame must keep or clear.
const QByteArray C31Steady = C31(' ', '-', "12.500");
// Sixteen characters come before CR LF. The count matters: with one blank fewer the line stays in
// the buffer unread, as C315Serial_LineOfSixteenWaits expects.
const QByteArray C315Line = "-        12.5 kg\r\n";

// Nothing is requested here; frames arrive unasked. The '^' and 'v' frames carry 999.999 so that a
// driver taking their digits would show it: Net must stay -12.5 and Valid true. An unreadable
// weight also keeps Net but clears Valid and OutOfRange. In the silence case the reading still
// holds at 300 + 3 * 1500 = 4800 ms and is zeroed 1500 ms later.
std::vector<TDriverCase> C31ContCases() {
    const QString cls = "TSerialRadwagPUEC31_Cont";
    return {
        {"C31Cont_SteadyNegativeFrame",
         cls,
         {Open({.Written = ""}), Feed(C31Steady, {.Net = -12.5,
                                                  .Gross = -12.5,
                                                  .Tare = 0,
                                                  .Stable = true,
                                                  .Valid = true,
                                                  .OutOfRange = false,
                                                  .Alive = true,
                                                  .WeightKind = 1,
                                                  .Changes = L{true},
                                                  .Buffer = ""})}},
        {"C31Cont_MarksAndUnreadableWeight",
         cls,
         {Open(), Feed(C31('?', ' ', "3.000"), {.Net = 3, .Stable = false, .Valid = true}),
          Feed(C31Steady, {.Stable = true}),
          Feed(C31('^', ' ', "999.999"), {.Net = -12.5, .Stable = true, .Valid = true, .OutOfRange = true}),
          Feed(C31('v', '-', "999.999"), {.Net = -12.5, .OutOfRange = true}),
          Feed(C31(' ', ' ', "12.5x0"), {.Net = -12.5, .Valid = false, .OutOfRange = false}),
          Feed(C31(' ', ' ', "12,750"), {.Net = 12.75, .Valid = true})}},
        {"C31Cont_JunkAndTwoFramesTakeTheLast",
         cls,
         {Open(), Feed("xx\r\n" + C31(' ', ' ', "1.000") + C31('?', ' ', "2.000"),
                       {.Net = 2, .Stable = false, .Valid = true, .Buffer = ""})},
         {},
         true},
        {"C31Cont_NoLeadingSIsNoFrame",
         cls,
         {Open(), Feed("T" + C31Steady.mid(1), {.Valid = false, .Changes = L{}})}},
        {"C31Cont_SilenceInvalidatesAtTheFourthTimeout",
         cls,
         {Open(), Feed(C31Steady), Advance(300 + 1500 * 3, {.Valid = true, .RetryCount = 3}),
          Advance(1500, {.Net = 0, .Stable = false, .Valid = false, .Changes = L{true, true, false}})}},
    };
}

// Each poll sends one request, and the next goes out 300 ms after a reply. A pending zero or tare
// therefore takes a poll of its own before reading resumes. The acknowledgement counts by its
// length of five with CR LF, not its text: "ABC" serves as well as "OK!".
std::vector<TDriverCase> C31ReqCases() {
    const QString cls = "TSerialRadwagPUEC31_Req";
    // Unlike the streamed driver, this one is expected to show 0 and not valid on '^'. Where a
    // step leaves Written unchecked, its output counts in the next check: the two "SI" in
    // C31Req_ExtraCharacterIsNoReply are the poll at 300 ms and the one after the 1500 ms
    // time-out.
    return {
        {"C31Req_ReadsOnRequest",
         cls,
         {Open(), Advance(300, {.Written = "SI\r\n"}),
          Feed(C31Steady, {.Net = -12.5, .Stable = true, .Valid = true, .Changes = L{true}}),
          Advance(300, {.Written = "SI\r\n", .Buffer = ""})}},
        {"C31Req_ZeroBeforeTareBeforeRead",
         cls,
         {Open(), Zero(), TareKey(), Advance(300, {.Written = "Z\r\n"}),
          Feed("ABC\r\n", {.Changes = L{false}}), Advance(300, {.Written = "T\r\n"}), Feed("OK!\r\n"),
          Advance(300, {.Written = "SI\r\n"})}},
        // Four characters are no acknowledgement; the time-out's poll reads.
        {"C31Req_ShortAcknowledgementWaits",
         cls,
         {Open(), Zero(), Advance(300, {.Written = "Z\r\n"}), Feed("AB\r\n", {.Changes = L{}}),
          Advance(1500, {.Written = "SI\r\n"})}},
        {"C31Req_OutOfRangeClearsTheReading",
         cls,
         {Open(), Advance(300), Feed(C31Steady), Advance(300),
          Feed(C31('^', ' ', "0.000"), {.Net = 0, .Gross = 0, .Valid = false, .OutOfRange = true})}},
        {"C31Req_ExtraCharacterIsNoReply",
         cls,
         {Open(), Advance(300), Feed("x" + C31Steady, {.Valid = false, .Changes = L{}}),
          Advance(1500, {.Written = "SI\r\nSI\r\n", .Buffer = ""})}},
        {"C31Req_UnreadableWeightInvalidates",
         cls,
         {Open(), Advance(300), Feed(C31Steady), Advance(300),
          Feed(C31(' ', ' ', "1x.000"),
               {.Net = -12.5, .Valid = false, .Changes = L{true, false}, .Buffer = ""})}},
    };
}

// Both drivers read the same line but differ in how long a print lasts. Over TCP the weight is
// still -12.5 after 300 + 2 * 1500 = 3300 ms and is 0 at 4800 ms, while the serial print is
// unchanged after 10000 ms.
std::vector<TDriverCase> C315Cases() {
    const QString serial = "TSerialRadwagPUEC315_Print1";
    const QString tcp = "TTcpIpRadwagPUEC315_Print1";
    // Heading lines and blank lines around the weight line must not disturb the reading. A line of
    // the right length without a number sets OutOfRange, whereas an unreadable C31 weight clears
    // it.
    return {
        // The serial print stays valid until the next one, even after Close.
        {"C315Serial_PrintStaysValid",
         serial,
         {Open({.Alive = true, .Written = ""}),
          Feed("RADWAG\r\nNo 12\r\n" + C315Line + "\r\n",
               {.Net = -12.5, .Gross = -12.5, .Tare = 0, .Stable = true, .Valid = true, .Changes = L{true}}),
          Advance(10000, {.Net = -12.5, .Valid = true, .Changes = L{}}),
          CloseDriver({.Valid = true, .Alive = false})}},
        {"C315Serial_LineOfSixteenWaits",
         serial,
         {Open(),
          Feed("-       12.5 kg\r\n", {.Valid = false, .Changes = L{}, .Buffer = "-       12.5 kg\r\n"}),
          Feed(C315Line, {.Net = -12.5, .Valid = true})}},
        {"C315Serial_UnreadableWeightIsOutOfRange",
         serial,
         {Open(), Feed(C315Line),
          Feed("   OVER       kg\r\n\r\n",
               {.Stable = false, .Valid = false, .OutOfRange = true, .Changes = L{true, false}})}},
        // Over TCP a print is valid for its own notification only, and the
        // third time-out after it gives up.
        {"C315Tcp_PrintPulses",
         tcp,
         {Open(), Feed(C315Line, {.Net = -12.5, .Valid = false, .Changes = L{true, false}}),
          Advance(300 + 1500 * 2, {.Net = -12.5, .Changes = L{}}),
          Advance(1500, {.Net = 0, .Valid = false, .Changes = L{false}})}},
        {"C315Tcp_ClosedSocketReconnects",
         tcp,
         {Open(), Feed(C315Line), ClosePeer({.Connected = false, .Changes = L{true, false, false}}),
          Advance(1500, {.Connected = true, .Changes = L{false}}),
          Feed(C315Line, {.Net = -12.5, .Changes = L{true, false}})}},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    // The elements of a braced list are const, so part has to be a copy for the move below to
    // work; with const auto& it would silently copy each case.
    for (auto part : {C31ContCases(), C31ReqCases(), C315Cases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

// The fixture holds no state. Its name is also the suite name, which gtest ties to a single
// fixture class, so it must differ from those of other driver tests in the same program.
class RadwagCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(RadwagCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

// The case name becomes the end of the test name, as in
// Built/RadwagCases.HoldsForEveryChunking/C31Req_ReadsOnRequest. gtest accepts only letters,
// digits and underscores there and refuses duplicates, so a new case needs a unique Name of that
// form.
INSTANTIATE_TEST_SUITE_P(Built, RadwagCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(RadwagCasesLocale, UnderDecimalCommaLocale) {
    // The list mixes "12.500" and "12,750", so both separators must give the same weights here as
    // in the parameterized run.
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
