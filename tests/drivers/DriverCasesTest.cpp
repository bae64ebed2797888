// Cases of the built drivers: main frames, every status branch, junk before a
// frame, commands and their priority, time-outs and reconnects. Each runs
// whole, byte by byte and split at every position, and once more under a
// decimal-comma locale.
#include "DriverHarness.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// Frames as the indicators send them.
const QByteArray DiniSt = "ST,GS,+0012.50kg \r\n";
// A reply of 34 bytes with CR LF. It carries gross 12.5 and tare 2.5 but no net, so the 10 that
// the cases expect is 12.5 - 2.5. The length counts as well: a poll reply one byte too long stays
// in the buffer unread, as DiniReq_WrongLengthWaits shows, so keep the blanks when changing the
// figures.
const QByteArray DiniReq34 = "ST   +   12.500     +    2.500  \r\n";

// The fields sit at fixed columns, so status must be two characters and number six; any other
// length shifts what follows it. With both right the record is 52 bytes including CR LF. Net is
// not sent: 100 gross and 20 tare make the 80 expected. A number with a letter in it, such as
// 00A711, yields alibi number 0 while the weights stay valid.
QByteArray DiniAlibi(const QByteArray& number, const QByteArray& status = "ST") {
    // status 4-5, gross 9-18, tare 24-33, record number 43-48 (from 1)
    return "PID" + status + "   " + "+  100.000" + "     " + "+   20.000" + "         " + number + "  \r\n";
}

// The number takes characters 16 to 24, counted from 1, right behind the 15 of the fixed head, so
// number9 has to be nine characters with leading zeros: 000004711 is read as 4711. With a letter
// among them the record is not taken, and neither a number nor a notification follows.
QByteArray R420Record(const QByteArray& number9) {
    // The outer parentheses make the padding apply to head and number together: 15 + 9 = 24
    // characters, then 47 blanks up to 71, then the two end characters, 73 bytes in all.
    // leftJustified does not shorten a longer text, so an overlong number would lengthen the
    // record.
    return (QByteArray("20120008:0000::") + number9).leftJustified(71, ' ') + ";\r";
}

// The first argument is a sign or blank plus seven characters of weight, eight in all, which makes
// a frame of 11 bytes between and including STX and ETX. RinAuto_LongFrame writes its frame by
// hand because it has six more characters behind the status letter.
QByteArray RinAuto(const QByteArray& signAndWeight8, char status) {
    return "\x02" + signAndWeight8 + status + "\x03";
}

// These cases feed frames without a request, and the driver must write nothing. Changes and
// Written gather everything since the last step that named them, so four feeds followed by one
// check expect four entries in Changes. Bear this in mind when adding a check in the middle of a
// case, because it takes entries away from the later one.
std::vector<TDriverCase> DiniContCases() {
    const QString cls = "TSerialDiniArgeo_Cont";
    // Silence is traced from the poll 300 ms after the frame. Time-outs come every 1500 ms: the
    // first three raise RetryCount to 3 and keep 12.5 valid, the fourth, 6300 ms after the frame,
    // clears the reading and notifies with false, and so does the fifth. An overload differs: OL
    // or UL keeps the last weight and Valid and only sets OutOfRange. The trailing {} leaves the
    // setup function empty to reach the flag for cases whose result depends on the chunks.
    return {
        {"DiniCont_StableGross",
         cls,
         {Open({.Written = ""}), Feed(DiniSt, {.Net = 12.5,
                                               .Gross = 12.5,
                                               .Tare = 0,
                                               .Stable = true,
                                               .Valid = true,
                                               .OutOfRange = false,
                                               .Alive = true,
                                               .WeightKind = 2,
                                               .Changes = L{true},
                                               .Buffer = ""})}},
        {"DiniCont_StatusBranches",
         cls,
         {Open(),
          Feed("US,NT,-0001.25kg \r\n",
               {.Net = -1.25, .Gross = -1.25, .Stable = false, .Valid = true, .WeightKind = 1}),
          Feed("ZR,GS,+0000.00kg \r\n", {.Net = 0, .Stable = false, .Valid = true, .WeightKind = 2}),
          Feed(DiniSt, {.Stable = true}),
          Feed("OL,GS,+9999.99kg \r\n", {.Net = 12.5,
                                         .Stable = true,
                                         .Valid = true,
                                         .OutOfRange = true,
                                         .Changes = L{true, true, true, true}}),
          Feed("UL,GS,-9999.99kg \r\n", {.Net = 12.5, .OutOfRange = true, .Changes = L{true}}),
          Feed(DiniSt, {.OutOfRange = false})}},
        {"DiniCont_UnknownStatusIsIgnored",
         cls,
         {Open(),
          Feed("XX,GS,+0012.50kg \r\n", {.Valid = false, .Changes = L{}, .Buffer = "XX,GS,+0012.50kg \r\n"}),
          Feed(DiniSt, {.Net = 12.5, .Valid = true, .Changes = L{true}})}},
        {"DiniCont_NotANumberInvalidatesButCounts",
         cls,
         {Open(), Feed(DiniSt),
          Feed("ST,GS,+00A2.50kg \r\n",
               {.Net = 12.5, .Valid = false, .Alive = true, .Changes = L{true, false}})}},
        {"DiniCont_CommaDecimalAndJunkBefore",
         cls,
         {Open(),
          Feed(QByteArray("\x00\x7f junk", 7) + "ST,GS,+0012,75kg \r\n", {.Net = 12.75, .Valid = true})}},
        // Only the last complete frame of a chunk counts, and a partial frame
        // after a complete one goes with the buffer: both depend on the chunks.
        {"DiniCont_LastOfTwoFramesCounts",
         cls,
         {Open(), Feed("ST,GS,+0001.00kg \r\nUS,NT,+0002.00kg \r\n",
                       {.Net = 2, .Stable = false, .WeightKind = 1, .Changes = L{true}, .Buffer = ""})},
         {},
         true},
        {"DiniCont_PartialNextFrameIsDropped",
         cls,
         {Open(), Feed("ST,GS,+0001.00kg \r\nUS,NT,+00", {.Net = 1, .Buffer = ""}),
          Feed("02.00kg \r\n", {.Net = 1, .Changes = L{true}})},
         {},
         true},
        {"DiniCont_GarbageBeyondCapIsDropped",
         cls,
         {Open(), Feed(QByteArray(100, 'x'), {.Buffer = QByteArray(100, 'x')}), Feed("y", {.Buffer = ""})}},
        {"DiniCont_PollEmptiesBufferAndSendsNothing",
         cls,
         {Open(), Feed("ST,GS,+00"), Advance(300, {.Written = "", .Buffer = ""})}},
        {"DiniCont_SilenceInvalidatesAtTheFourthTimeout",
         cls,
         {Open(), Feed(DiniSt), Advance(300), // poll arms the time-out
          Advance(1500, {.Net = 12.5, .Valid = true, .Alive = false, .RetryCount = 1, .Changes = L{true}}),
          Advance(1500 * 2, {.Valid = true, .RetryCount = 3, .Changes = L{}}),
          Advance(1500, {.Net = 0, .Gross = 0, .Stable = false, .Valid = false, .Changes = L{false}}),
          Advance(1500, {.Valid = false, .Changes = L{false}}),
          Feed(DiniSt, {.Net = 12.5, .Valid = true, .Alive = true, .RetryCount = 0, .Changes = L{true}})}},
        {"DiniCont_ClosedPortIsReopened",
         cls,
         {Open(), Feed(DiniSt), Advance(300), ClosePeer({.Alive = false, .Connected = false}),
          Advance(1500, {.Connected = true}), Advance(300), Feed(DiniSt, {.Alive = true})}},
        {"DiniCont_PortLostBetweenPollsIsReopened",
         cls,
         {Open(), Feed(DiniSt), ClosePeer({.Connected = false}), Advance(1500, {.Connected = true}),
          Advance(300), Feed(DiniSt, {.Alive = true})}},
        {"DiniCont_CloseClearsValid",
         cls,
         {Open(), Feed(DiniSt), CloseDriver({.Valid = false, .Alive = false, .Connected = false}),
          Advance(10000, {.Changes = L{true}})}},
    };
}

// Here the driver asks first, so a case has to advance to a poll before it feeds a reply. Unlike
// in the continuous class, an overload reply clears the weights and Valid instead of keeping the
// last reading.
std::vector<TDriverCase> DiniReqCases() {
    const QString cls = "TSerialDiniArgeo_Req";
    // The first poll comes at exactly 300 ms: nothing is written at 299, READ one later. Pending
    // commands go out one per poll, ahead of READ. With zero, tare and alibi all requested before
    // the first poll, the polls send ZERO, TARE, PID and then READ. A time-out writes READ again
    // at once, but a ZERO that went unanswered is not repeated. The tare key sends CLEAR instead
    // of TARE when the last reply brought a tare, here 2.5.
    return {
        {"DiniReq_ReadGrossAndTare",
         cls,
         {Open(), Advance(299, {.Written = ""}), Advance(1, {.Written = "READ\r\n"}),
          Feed(DiniReq34, {.Net = 10,
                           .Gross = 12.5,
                           .Tare = 2.5,
                           .Stable = true,
                           .Valid = true,
                           .Alive = true,
                           .WeightKind = 2,
                           .Changes = L{true}}),
          Advance(300, {.Written = "READ\r\n"})}},
        {"DiniReq_SingleWeightReplies",
         cls,
         {Open(), Advance(300),
          Feed("ST,GX,+0012.50kg \r\n",
               {.Net = 12.5, .Gross = 12.5, .Tare = 0, .Stable = true, .WeightKind = 2}),
          Advance(300), Feed("US,NT,+0003.00kg \r\n", {.Net = 3, .Stable = false, .WeightKind = 1}),
          Advance(300), Feed("ZR,NT,+0000.00kg \r\n", {.Net = 0, .Stable = false, .Valid = true})}},
        {"DiniReq_OverloadClearsTheReading",
         cls,
         {Open(), Advance(300), Feed(DiniReq34), Advance(300),
          Feed("OL   +   99.999     +    0.000  \r\n", {.Net = 0,
                                                        .Gross = 0,
                                                        .Tare = 0,
                                                        .Valid = false,
                                                        .OutOfRange = true,
                                                        .Changes = L{true, false}})}},
        {"DiniReq_WrongLengthWaits",
         cls,
         {Open(), Advance(300, {.Written = "READ\r\n"}),
          Feed("ST,GS,+0012.50kg  \r\n",
               {.Valid = false, .Changes = L{}, .Buffer = "ST,GS,+0012.50kg  \r\n"})}},
        {"DiniReq_CommandPriority",
         cls,
         {Open(), Zero(), TareKey(), AlibiKey(), Advance(300, {.Written = "ZERO\r\n"}),
          Feed("OK\r\n", {.Changes = L{false}}), Advance(300, {.Written = "TARE\r\n"}), Feed("OK\r\n"),
          Advance(300, {.AlibiNbr = 0, .Written = "PID\r\n"}),
          Feed(DiniAlibi("004711"),
               {.Net = 80, .Gross = 100, .Tare = 20, .Stable = true, .Valid = true, .AlibiNbr = 4711}),
          Advance(300, {.Written = "READ\r\n"})}},
        {"DiniReq_TareKeyClearsAnExistingTare",
         cls,
         {Open(), Advance(300), Feed(DiniReq34), TareKey(), Advance(300, {.Written = "READ\r\nCLEAR\r\n"})}},
        {"DiniReq_AlibiNumberNotDigits",
         cls,
         {Open(), AlibiKey(), Advance(300, {.Written = "PID\r\n"}),
          Feed(DiniAlibi("00A711", "US"), {.Stable = false, .Valid = true, .AlibiNbr = 0})}},
        {"DiniReq_SilenceRetriesThenGivesUp",
         cls,
         {Open(), Advance(300), Feed(DiniReq34), Advance(300, {.Written = "READ\r\nREAD\r\n"}),
          Advance(1500, {.Valid = true, .Alive = false, .RetryCount = 1, .Written = "READ\r\n"}),
          Advance(1500, {.RetryCount = 2, .Written = "READ\r\n"}),
          Advance(1500, {.Valid = true, .RetryCount = 3, .Written = "READ\r\n", .Changes = L{true}}),
          Advance(1500, {.Net = 0,
                         .Gross = 0,
                         .Tare = 0,
                         .Stable = false,
                         .Valid = false,
                         .RetryCount = 3,
                         .Written = "READ\r\n",
                         .Changes = L{false}}),
          Advance(1500, {.Written = "READ\r\n", .Changes = L{false}})}},
        {"DiniReq_ZeroRequestNotRepeatedAfterTimeout",
         cls,
         {Open(), Zero(), Advance(300, {.Written = "ZERO\r\n"}), Advance(1500, {.Written = "READ\r\n"})}},
    };
}

// Called once per R420 class, so the serial and the TCP driver have to meet the same expectations.
// What holds for only one of them belongs in a list of its own, as in R420TcpOnlyCases.
std::vector<TDriverCase> R420Cases(const QString& cls) {
    // The kind is taken from the start of the class name: TTcpIp_RinstrumR420 matches,
    // TSerialRinstrum_R420 does not.
    const bool tcp = cls.startsWith("TTcp");
    // Both lists end up in one suite, where googletest requires unique test names of letters,
    // digits and underscores. Without the prefix, ZeroThenGross would appear twice.
    const std::string n = tcp ? "R420Tcp_" : "R420_";
    // The TCP receive handler raises OnChange after every consumed reply,
    // the serial parser does it itself: once per reply in both.
    auto slow = [](TTransmission& t) {
        // Stability needs the value to stand for a while, which polls 300 ms apart would reach
        // only after many steps. At 2000 ms, gross 5 arrives at 2000, net 5 at 4000 and is not yet
        // stable, tare at 6000, and gross 5 at 8000 is stable. A net of 6 at 10000 ends it.
        t.SetPollInterval(2000);
        // Kept above the poll interval, so a wait of 2000 ms stays short of a time-out. A time-out
        // could repeat a request, and the case checks the exact four that were written.
        t.SetResponseTimeout(5000);
    };
    // Registers are asked in the order 20050026 gross, 20050027 net, 20050028 tare, then gross
    // again, and the missing value is worked out from the others. In GrossNetTareCycle net 10 also
    // sets gross 10, tare 2 raises gross to 12, and gross 15 then gives net 13. Letters O and U
    // keep the weights and Valid and set OutOfRange, E also clears Valid, and an unreadable number
    // clears both flags. Address 10 turns the leading 20 of a request into 2A. An alibi number
    // lasts only until the next weight reply.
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

// These cases concern the connection, which the TCP class closes and opens again by itself, and a
// text reply in place of a weight, which must leave the reading invalid without a notification.
std::vector<TDriverCase> R420TcpOnlyCases() {
    const QString cls = "TTcpIp_RinstrumR420";
    // With a silent peer, the first three time-outs each repeat 20050027, the fourth clears the
    // reading and closes, and the fifth connects again. That explains three repeats followed by
    // 20050026, where the cycle starts over. A hang-up by the peer is handled faster: the next
    // time-out already reconnects, and the following poll goes on with 20050027. In the case
    // between polls, Changes is true for the reply and false for the hang-up.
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

// This driver puts a status register in front of the weights: 20050021, then net, tare and gross,
// then status again. Requests begin with 20 and replies with 81, so a reply cannot be copied from
// the request text.
std::vector<TDriverCase> R320Cases() {
    const QString cls = "TSerialRinstrum_R320";
    // A status reply with nothing set. The stability case feeds it twice, before any weight and
    // after a full round, and only the second may report a stable reading.
    const QByteArray statusOk = "81050021:0000000000000\r\n";
    // In R320_StatusThenValues net 1234 first stands for gross too, tare 34 makes gross 1268, and
    // gross 1300 then gives net 1266. The two digits set apart in the status replies decide the
    // flags: 28 and 08 set OutOfRange and clear Valid, while 20 sets OutOfRange and leaves Valid
    // alone. After a tare command the next request is 20050027, not the status register.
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
             // Stable is set by a status reply, so the value must stand until the next one. With
             // polls 2000 ms apart, net 5 arrives at 4000, tare at 6000, gross at 8000 and the
             // deciding status at 10000.
             t.SetPollInterval(2000);
             // Longer than the poll interval, so the 2000 ms steps of this case do not run into a
             // time-out.
             t.SetResponseTimeout(5000);
         }},
        {"R320_ZeroBeforeTareAndTareChoosesNextRegister",
         cls,
         {Open(), Zero(), TareKey(), Advance(300, {.Written = "20120008:8002::\n\r"}), Feed("OK\r\n"),
          Advance(300, {.Written = "20120008:8003\n\r"}), Feed("x"),
          Advance(300, {.Written = "20050027:\n\r"})}},
    };
}

// Frames arrive unasked, each with one weight and a status letter, so the cases neither advance
// time nor check requests. N gives WeightKind 1, G and M give 2, and M is not stable.
std::vector<TDriverCase> RinstrumAutoCases() {
    const QString cls = "TSerialRinstrum_Auto";
    // O and U keep the last weight and Valid, E drops Valid, and an unreadable number drops Valid
    // and OutOfRange. A comma is read as a decimal mark, so 0003,50 gives 3.5. The buffer is
    // emptied once it holds 20 bytes without an ETX, here STX and 19 digits. Five bytes of junk
    // and a frame of 11 stay below that at 16.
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

// Builds the whole list anew on each call, so the parameterized suite and the locale test work on
// separate copies. A new group of cases has to be added here to run in either.
std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    // Taking part by value is deliberate: the elements of a braced list are const, and moving out
    // of a const reference would silently copy each case. The copy made here can be emptied by the
    // move below.
    for (auto part : {DiniContCases(), DiniReqCases(), R420Cases("TSerialRinstrum_R420"),
                      R420Cases("TTcpIp_RinstrumR420"), R420TcpOnlyCases(), R320Cases(), RinstrumAutoCases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

// Holds no state of its own. It exists because TEST_P needs a fixture type that supplies
// GetParam().
class DriverCases : public ::testing::TestWithParam<TDriverCase> {};

// Each case becomes a test of its own, so a failure names the case and the others still run.
TEST_P(DriverCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

// The last argument uses the case name instead of a running number, giving for example
// Built/DriverCases.HoldsForEveryChunking/DiniCont_StableGross. A case can then be picked with a
// filter, and inserting another does not rename it.
INSTANTIATE_TEST_SUITE_P(Built, DriverCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(DriverCasesLocale, UnderDecimalCommaLocale) {
    // A default-constructed QLocale is a copy of the current default, kept here to be put back at
    // the end.
    const QLocale before;
    // Qt and the C library keep separate locales, so both are switched. Under German rules the dot
    // is a group separator for QLocale, and strtod would stop at it and read 12.50 as 12.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // With a null pointer setlocale only reports the current setting. The text it returns may be
    // overwritten by the next call, so it is copied into a string before the switch.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    // If the system does not have this locale, setlocale changes nothing and only the Qt default
    // is German during the loop.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Whole chunks are enough, since the splits are covered by the parameterized suite and only
    // number reading is in question here. They also suit the cases whose result depends on the
    // chunks.
    for (const TDriverCase& c : AllCases())
        RunDriverCase(c, EChunking::Whole);
    // Both settings apply to the whole process, so tests that run later would inherit the German
    // rules if they were not put back.
    std::setlocale(LC_ALL, oldC.c_str());
    QLocale::setDefault(before);
}

} // namespace
