// Cases of the IT3000 drivers: the request driver (serial and TCP) with its
// clock command and alibi records, the 17-byte text stream and the Toledo
// continuous stream. Each runs whole, byte by byte and split at every
// position, and once more under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// "<", status at 1-3 ("1" at 3 while moving), the record's date and time at
// 5-17, its number at 18-21, gross, tare and net in fields of 8 from 23,
// CR LF: 49 bytes.
QByteArray Reply(char motion = '0', const QByteArray& when = "07.03.2415:04",
                 const QByteArray& number = "0123", const QByteArray& gross = "  1250.0") {
    // No argument is padded or cut, so each must keep its width: 13 characters for when, 4 for
    // number, 8 for gross. A shorter one moves every field after it. Tare and net are fixed at 250
    // and 1000, which add up to the default gross of 1250 only. Motion is wrapped in a QByteArray
    // because adding a char to the literal would move a pointer instead of appending.
    return "<00" + QByteArray(1, motion) + ' ' + when + number + ' ' + gross + "   250.0" + "  1000.0" +
           "\r\n";
}

// STX, status words A, B, C, weight and tare in six digits, CR, check byte.
QByteArray Toledo(char a, char b, const QByteArray& weight6 = "001250", const QByteArray& tare6 = "000250") {
    // The frame is 18 bytes: weight at 4-9, tare at 10-15, CR at 16. Starting from a QByteArray
    // lets a zero status word B go in as a real byte, where a C string would end. The check byte
    // is the same whatever the frame holds, and the cases expect readings from such frames.
    return QByteArray(1, '\x02') + a + b + '\x20' + weight6 + tare6 + '\r' + '\x5a';
}

// The terminal's clock as the test sets it: 7 March 2024, 15:04:09 when
// the driver is created.
void At15h04m09s(TTransmission& t) {
    // The cast to a reference throws if the driver runs on another time source, so a case cannot
    // go on with a different clock. The steps move the time on from here: 2400 ms after the first
    // clock command the second one carries 15:04:11.
    dynamic_cast<TManualTimeSource&>(t.Time()).LocalAtStart = QDateTime(QDate(2024, 3, 7), QTime(15, 4, 9));
}

// An empty QDateTime as the argument expects that no record time is set.
TStep ExpectRecordTime(QDateTime expected) {
    // The comparison runs when the step is reached, so its place in the list decides which state
    // it sees. The expected time is captured by value because the parameter is gone by then.
    return Act([expected](TTransmission& t) { EXPECT_EQ(t.RecordDateTime, expected) << "RecordDateTime"; });
}

// The class name is a parameter so that serial and TCP must pass the same script. Written holds
// all that was sent since it was last checked, so a step after unchecked polls lists several
// commands. Keys pressed early wait behind the clock command, then go one per poll, zero before
// tare; once a reply shows a tare of 250, the tare key sends TC instead of TA. A case that
// compares the clock text needs At15h04m09s as its set-up.
std::vector<TDriverCase> RequestCases(const QString& cls) {
    // Both classes end up in one suite, where test names must be unique, hence a prefix for each.
    const std::string n = cls.startsWith("TTcp") ? "IT3000Tcp_" : "IT3000_";
    return {
        {n + "ClockFirstThenTheWeight",
         cls,
         {Open(), Advance(300, {.Written = "<ST07.03.2415:04:09>"}), Feed("<ST>\r\n", {.Valid = false}),
          Advance(300, {.Written = "<RM>"}),
          Feed(Reply(), {.Net = 1000,
                         .Gross = 1250,
                         .Tare = 250,
                         .Stable = true,
                         .Valid = true,
                         .OutOfRange = false,
                         .AlibiNbr = 0}),
          ExpectRecordTime({}), Advance(300, {.Written = "<RM>"})},
         At15h04m09s},
        {n + "EveryReopenSetsTheClockAgain",
         cls,
         {Open(), Advance(300), Feed("<ST>\r\n"), Advance(300), Feed(Reply()),
          ClosePeer({.Valid = false, .Connected = false}), Advance(1500, {.Connected = true}),
          Advance(300, {.Written = "<ST07.03.2415:04:09><RM><ST07.03.2415:04:11>"})},
         At15h04m09s},
        {n + "RecordWithDateTimeAndNumber",
         cls,
         {Open(), Advance(300), Feed("<ST>\r\n"), AlibiKey(),
          Advance(300, {.AlibiNbr = 0, .Written = "<ST07.03.2415:04:09><RN>"}),
          Feed(Reply(), {.Net = 1000, .Stable = true, .Valid = true, .AlibiNbr = 123}),
          ExpectRecordTime(QDateTime(QDate(2024, 3, 7), QTime(15, 4))), Advance(300, {.Written = "<RM>"}),
          Feed(Reply(), {.AlibiNbr = 0}), ExpectRecordTime({})},
         At15h04m09s},
        {n + "RecordWhileMovingIsNotTaken",
         cls,
         {Open(), Advance(300), Feed("<ST>\r\n"), AlibiKey(), Advance(300),
          Feed(Reply('1'), {.Net = 1000, .Stable = false, .Valid = true, .AlibiNbr = 0}),
          ExpectRecordTime({}), Advance(300, {.Written = "<ST07.03.2415:04:09><RN><RM>"})},
         At15h04m09s},
        {n + "ImpossibleRecordDateLeavesNoTime",
         cls,
         {Open(), Advance(300), Feed("<ST>\r\n"), AlibiKey(), Advance(300),
          Feed(Reply('0', "31.02.2415:04"), {.Gross = 1250, .Valid = true, .AlibiNbr = 123}),
          ExpectRecordTime({})}},
        {n + "OutOfRangeAnswerClearsTheReading",
         cls,
         {Open(), Advance(300), Feed("<ST>\r\n"), Advance(300), Feed(Reply()), Advance(300),
          Feed("<12>\r\n", {.Net = 0, .Gross = 0, .Tare = 0, .Valid = false, .OutOfRange = true}),
          Advance(300), Feed(Reply(), {.Valid = true, .OutOfRange = false})}},
        {n + "NotANumberInvalidatesButCounts",
         cls,
         {Open(), Advance(300), Feed("<ST>\r\n"), Advance(300), Feed(Reply()), Advance(300),
          Feed(Reply('0', "07.03.2415:04", "0123", "  12x0.0"),
               {.Gross = 1250, .Valid = false, .Alive = true, .Buffer = ""})}},
        {n + "JunkBeforeTheReplyIsDropped",
         cls,
         {Open(), Advance(300), Feed("xx<ST>\r\n"), Advance(300),
          Feed(QByteArray("\x00\x7f", 2) + Reply(), {.Gross = 1250, .Valid = true})}},
        {n + "ReplyWithoutLineEndWaits",
         cls,
         {Open(), Advance(300), Feed("<ST>\r\n", {.Changes = L{false}}), Advance(300),
          Feed(Reply().chopped(2), {.Valid = false, .Changes = L{}})}},
        {n + "ClockThenZeroThenTareToggle",
         cls,
         {Open(), Zero(), TareKey(), Advance(300, {.Written = "<ST07.03.2415:04:09>"}),
          Feed("<ST>\r\n", {.Changes = L{false}}), Advance(300, {.Written = "<SZ>"}),
          Feed("<SZ>", {.Changes = L{}}), Feed("\r\n", {.Changes = L{false}}),
          Advance(300, {.Written = "<TA>"}), Feed("<TA>\r\n"), Advance(300, {.Written = "<RM>"}),
          Feed(Reply()), TareKey(), Advance(300, {.Written = "<TC>"})},
         At15h04m09s},
    };
}

// ST and GS count as stable, SD as moving, and a decimal comma reads like a point, so "-1,25"
// gives -1.25. Dashes keep the last weight and stay valid but out of range, while an unreadable
// digit keeps the weight and makes it invalid. In the fragment case the 9 bytes "SD     13" stay
// buffered until 8 more complete the 17-byte line.
std::vector<TDriverCase> AutoCases() {
    const QString cls = "TSerial_IT3000_Auto";
    // The weight is right-aligned and ends at position 11, so a longer number takes the place of
    // spaces and the line stays 17 bytes long.
    const QByteArray line = "ST     12.50 kg\r\n";
    return {
        {"IT3000Auto_Line",
         cls,
         {Open({.Written = ""}), Feed(line, {.Net = 12.5,
                                             .Gross = 12.5,
                                             .Tare = 0,
                                             .Stable = true,
                                             .Valid = true,
                                             .Changes = L{true},
                                             .Buffer = ""})}},
        {"IT3000Auto_StatusAndRange",
         cls,
         {Open(), Feed("SD     -1,25 kg\r\n", {.Net = -1.25, .Stable = false, .Valid = true}),
          Feed("GS     12.50 kg\r\n", {.Stable = true}),
          Feed("ST  -------- kg\r\n", {.Net = 12.5, .Valid = true, .OutOfRange = true}),
          Feed("ST     1x.50 kg\r\n", {.Net = 12.5, .Valid = false, .OutOfRange = false})}},
        // Joined mid-line: the fragment goes, the next whole line counts, and
        // a line's successor that arrives with it is kept, whatever the chunks.
        {"IT3000Auto_FragmentFirstAndSuccessorKept",
         cls,
         {Open(),
          Feed("2.50 kg\r\n" + line + "SD     13", {.Net = 12.5, .Changes = L{true}, .Buffer = "SD     13"}),
          Feed(".00 kg\r\n", {.Net = 13, .Stable = false, .Changes = L{true}})}},
        {"IT3000Auto_NoLineEndIn18BytesEmptiesTheBuffer",
         cls,
         {Open(), Feed(QByteArray(17, '1'), {.Buffer = QByteArray(17, '1')}), Feed("1", {.Buffer = ""})}},
    };
}

// Status word A scales both weight and tare: 001250 reads as 1250 with 0x22 and as 12500 with
// 0x24. With 0x03 in word B the digits are a negative net, so gross is -1250 + 250 = -1000. In the
// mid-frame case the false start has its CR at 14 instead of 16. The last case sends 19 bytes, one
// more than a frame.
std::vector<TDriverCase> ToledoCases() {
    const QString cls = "TSerial_IT3000_Toledo_Auto";
    return {
        {"Toledo_GrossFrame",
         cls,
         {Open(), Feed(Toledo('\x22', '\x00'), {.Net = 1000,
                                                .Gross = 1250,
                                                .Tare = 250,
                                                .Stable = true,
                                                .Valid = true,
                                                .Changes = L{true},
                                                .Buffer = ""})}},
        {"Toledo_DecimalCodeFourScalesByTen",
         cls,
         {Open(), Feed(Toledo('\x24', '\x00'), {.Net = 10000, .Gross = 12500, .Tare = 2500})}},
        {"Toledo_StatusWordB",
         cls,
         {Open(), Feed(Toledo('\x22', '\x03'), {.Net = -1250, .Gross = -1000, .Tare = 250, .Stable = true}),
          Feed(Toledo('\x22', '\x08'), {.Gross = 1250, .Stable = false, .Valid = true}),
          Feed(Toledo('\x22', '\x04', "999999"), {.Gross = 1250, .Valid = true, .OutOfRange = true}),
          Feed(Toledo('\x22', '\x00', "0012x0"), {.Gross = 1250, .Valid = false, .OutOfRange = false})}},
        // Joined mid-frame at a status byte that reads as STX: that start is
        // no frame, and the weight comes from the whole frame after it.
        {"Toledo_JoinedMidFrameNeverReadsAWeight",
         cls,
         {Open(), Feed(Toledo('\x22', '\x02', "003456").mid(2) + Toledo('\x22', '\x00'),
                       {.Net = 1000, .Gross = 1250, .Valid = true, .Changes = L{true}})}},
        {"Toledo_NoStartEmptiesTheBuffer",
         cls,
         {Open(), Feed(QByteArray(19, '7'), {.Changes = L{}, .Buffer = ""})}},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    // The parts are taken by value because the elements of an initializer list are const. Moving
    // cases out of a const reference would compile but copy each one.
    for (auto part :
         {RequestCases("TSerial_IT3000"), RequestCases("TTcpIP_IT3000"), AutoCases(), ToledoCases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    // The list is built anew on each call, so the suite and the locale test do not share cases.
    return all;
}

// The empty fixture only ties the case type to GetParam.
class IT3000Cases : public ::testing::TestWithParam<TDriverCase> {};

// Each case is a test of its own, so a failure names the case.
TEST_P(IT3000Cases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Built, IT3000Cases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(IT3000CasesLocale, UnderDecimalCommaLocale) {
    // All cases go through in a single test here, including the line with "-1,25", which must read
    // the same under either separator.
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
