// Cases of the Brenvo Olrikvan drivers: the RQT on request, streaming,
// printing, printing alibi records and exchanging records and writes, the
// ZQinternal, the FJX, the NRV, the OMK dosing tickets and the TDX10 reports,
// each on its serial and TCP class. Each runs whole, byte by byte and split
// at every position, and once more under a decimal-comma locale.
#include "DriverHarness.h"
#include "indBrenvoOlrikvan.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;
using P = QList<QByteArray>;

// Both links run the same cases, so the link must show in the name: "RqtReq" becomes "RqtReq_" for
// a serial class and "RqtReqTcp_" for a TCP class. Without it the test names would collide.
std::string Prefix(const QString& cls, const char* model) {
    return std::string(model) + (cls.startsWith("TTcp") ? "Tcp_" : "_");
}

// The RQT frame: status at 2, net sign at 5 and digits at 6-14, tare sign
// at 18 and digits at 19-27, filler, CR LF: 44 characters.
QByteArray Rqt(const QByteArray& status, const QByteArray& net9 = "   12.500",
               const QByteArray& tare9 = "    2.500") {
    // Nothing is padded here, so the status must have two characters and each weight nine, or the
    // later fields shift and the length is no longer 44. The default weights give a gross of 12.5
    // + 2.5 = 15.
    return "xx" + status + " +" + net9 + "abc+" + tare9 + QByteArray(14, '.') + "\r\n";
}

// The alibi record answering PID: status at 3, gross at 8-17, tare at
// 23-32, the number at 42-47, CR LF.
QByteArray PidReply(const QByteArray& number6, const QByteArray& status = "ST") {
    // The weights are fixed, so a reply that is read gives a net of 100 - 20 = 80. The number must
    // have six characters to keep the line at 52.
    return "PID" + status + "   " + "+  100.000" + "     " + "+   20.000" + "         " + number6 + "  \r\n";
}

// The alibi print: ESC, status at 4, gross sign at 9 and digits at 10-18,
// tare sign at 22 and 11 digits at 23-33, the number at 43-48, STX.
QByteArray AlibiPrint(const QByteArray& status = "ST", const QByteArray& gross9 = "   1000.0",
                      const QByteArray& tare11 = "     1200.0", const QByteArray& number6 = "000123") {
    // The literal is split after the escape because a hex escape takes every hex digit that
    // follows, and "abc" would become part of it. The blanks at 9 and 22 stand for the signs and
    // are read as plus. With the default texts the record has 50 characters.
    return "\x1b"
           "abc" +
           status + "def" + ' ' + gross9 + "ghi" + ' ' + tare11 + "jklmnopqr" + number6 + '\x02';
}

// ---- RQT ----

std::vector<TDriverCase> RqtRequestCases(const QString& cls) {
    // The class under test polls, so each reply but the first of a case is preceded by an
    // Advance(300) that lets the next request go out.
    const std::string n = Prefix(cls, "RqtReq");
    // Only ST is stable here; ZR and US are valid but not stable. OL and UL zero the reading,
    // while an unreadable weight keeps the last net and only makes it invalid. Commands go out in
    // the order zero, tare, alibi, before the next read. "OK" with CR alone is no acknowledgement:
    // the time-out of 1500 ms has to pass, and then TARE follows and ZERO is not sent again. The
    // tare key sends CLEAR when the last reading held a tare, as the 2.5 kg here.
    return {
        {n + "ReadNetAndTare",
         cls,
         {Open(), Advance(300, {.Written = "REXT\r\n"}),
          Feed(Rqt("ST"), {.Net = 12.5,
                           .Gross = 15,
                           .Tare = 2.5,
                           .Stable = true,
                           .Valid = true,
                           .OutOfRange = false,
                           .WeightKind = 1,
                           .Changes = L{true}}),
          Advance(300, {.Written = "REXT\r\n"})}},
        {n + "StatusBranches",
         cls,
         {Open(), Advance(300), Feed(Rqt("ZR"), {.Stable = false, .Valid = true}), Advance(300),
          Feed(Rqt("US"), {.Stable = false, .Valid = true}), Advance(300),
          Feed(Rqt("OL"), {.Net = 0, .Gross = 0, .Tare = 0, .Valid = false, .OutOfRange = true}),
          Advance(300), Feed(Rqt("ST"), {.Valid = true, .OutOfRange = false}), Advance(300),
          Feed(Rqt("ST", "   12.5x0"), {.Net = 12.5, .Valid = false}), Advance(300),
          Feed(Rqt("UL"), {.Net = 0, .OutOfRange = true})}},
        {n + "OtherLengthIsIgnored",
         cls,
         {Open(), Advance(300), Feed(Rqt("ST").insert(40, 'x'), {.Valid = false, .Changes = L{}})}},
        {n + "CommandPriorityAndTheirAnswers",
         cls,
         {Open(), Zero(), TareKey(), AlibiKey(), Advance(300, {.Written = "ZERO\r\n"}),
          Feed("OK\r", {.Changes = L{}}), Advance(1500, {.Written = "TARE\r\n"}), Feed("OK\r\n"),
          Advance(300, {.AlibiNbr = 0, .Written = "PID\r\n"}),
          Feed(PidReply("000123"),
               {.Net = 80, .Gross = 100, .Tare = 20, .Stable = true, .Valid = true, .AlibiNbr = 123}),
          Advance(300, {.Written = "REXT\r\n"})}},
        {n + "TareKeyWithATareClears",
         cls,
         {Open(), Advance(300), Feed(Rqt("ST")), TareKey(), Advance(300, {.Written = "REXT\r\nCLEAR\r\n"})}},
        {n + "AlibiNumberOfBlanksIsNone",
         cls,
         {Open(), AlibiKey(), Advance(300), Feed(PidReply("      "), {.Valid = true, .AlibiNbr = 0})}},
    };
}

std::vector<TDriverCase> RqtStreamCases(const QString& cls) {
    // Needed for the last case alone: giving up closes the connection of the TCP class, while the
    // serial class stays connected.
    const bool tcp = cls.startsWith("TTcp");
    const std::string n = Prefix(cls, "RqtCont");
    // Unlike the request class, the stream keeps the last weights on an overload: after 12.5 kg an
    // OL frame showing 99.999 leaves the net at 12.5 and valid, with only the range flag set. A
    // comma is read as the decimal point, so "12,750" gives 12.75. Of unreadable input, 100
    // characters are still held and the 101st empties the buffer. Silence is counted from the poll
    // interval: 300 ms, three time-outs with the reading kept, and the fourth clears it.
    return {
        {n + "Frame",
         cls,
         {Open({.Written = ""}), Feed(Rqt("ST"), {.Net = 12.5,
                                                  .Gross = 15,
                                                  .Tare = 2.5,
                                                  .Stable = true,
                                                  .Valid = true,
                                                  .Changes = L{true},
                                                  .Buffer = ""})}},
        {n + "StatusBranches",
         cls,
         {Open(), Feed(Rqt("ZR"), {.Stable = false, .Valid = true}), Feed(Rqt("ST"), {.Stable = true}),
          Feed(Rqt("OL", "   99.999"), {.Net = 12.5, .Stable = true, .Valid = true, .OutOfRange = true}),
          Feed(Rqt("UL"), {.OutOfRange = true}),
          Feed(Rqt("US", "   12,750"), {.Net = 12.75, .OutOfRange = false}),
          Feed(Rqt("ST", "   1x.750"), {.Net = 12.75, .Valid = false})}},
        {n + "UnknownStatusIsKept",
         cls,
         {Open(), Feed(Rqt("XX"), {.Changes = L{}, .Buffer = Rqt("XX")}), Feed(Rqt("ST"), {.Valid = true})}},
        // One and a half frames per chunk: a frame counts when a chunk
        // completes it, the half before it goes with the buffer.
        {n + "OneAndAHalfFramesPerChunk",
         cls,
         {Open(), Feed(Rqt("ST") + Rqt("US").left(22), {.Stable = true, .Changes = L{true}, .Buffer = ""}),
          Feed(Rqt("US").mid(22) + Rqt("ZR", "    1.000"), {.Net = 1, .Stable = false, .Changes = L{true}})},
         {},
         true},
        {n + "GarbageBeyondTheCapIsDropped",
         cls,
         {Open(), Feed(QByteArray(100, 'x'), {.Buffer = QByteArray(100, 'x')}), Feed("y", {.Buffer = ""})}},
        {n + "SilenceInvalidatesAtTheFourthTimeout",
         cls,
         {Open(), Feed(Rqt("ST")), Advance(300), Advance(1500 * 3, {.Valid = true, .RetryCount = 3}),
          Advance(1500, {.Net = 0, .Gross = 0, .Valid = false, .Connected = !tcp})}},
    };
}

// A print is a pulse: the reading is notified as valid and at once as invalid, which stops the
// same print from being taken twice. The weights themselves stay readable after the pulse.
std::vector<TDriverCase> RqtPrintCases(const QString& cls) {
    const bool tcp = cls.startsWith("TTcp");
    const std::string n = Prefix(cls, "RqtPrint");
    // Not const, since the TCP class gets one more case below. Changes lists the validity at each
    // notice, so a good print gives true, false and an overload gives false, false.
    std::vector<TDriverCase> cases = {
        {n + "EachPrintIsValidOnce",
         cls,
         {Open(),
          Feed(Rqt("ST"),
               {.Net = 12.5, .Gross = 15, .Valid = false, .Alive = true, .Changes = L{true, false}}),
          Feed(Rqt("US", "    5.000"), {.Net = 5, .Stable = false, .Changes = L{true, false}})}},
        {n + "OverloadPrintIsTwoInvalidNotices",
         cls,
         {Open(), Feed(Rqt("OL"), {.Net = 0, .OutOfRange = true, .Changes = L{false, false}})}},
        {n + "SendsNothing", cls, {Open(), Feed(Rqt("ST")), Advance(10000, {.Written = ""})}},
    };
    // After the 300 ms poll, two time-outs leave the 12.5 kg in place with a retry count of 2, and
    // the next one clears net and gross.
    if (tcp) {
        // The TCP print driver arms the time-out at every poll: the third
        // after the print zeroes the reading.
        cases.push_back(
            {n + "ThirdTimeoutZeroes",
             cls,
             {Open(), Feed(Rqt("ST")), Advance(300), Advance(1500 * 2, {.Net = 12.5, .RetryCount = 2}),
              Advance(1500, {.Net = 0, .Gross = 0, .Valid = false})}});
    }
    return cases;
}

// Here a record does two things: its text goes to the station as a payload and its weights are
// raised as a pulse. The cases check both, because a bad record must not reach the station even
// where it changes something in the driver.
std::vector<TDriverCase> RqtAlibiPrintCases(const QString& cls) {
    const std::string n = Prefix(cls, "RqtAlibiPrint");
    // The net is worked out from the record, 1000 - 1200 = -200, and for the second print 50 -
    // 1200 = -1150. That print is cut after 20 of its characters, so it is complete only if the
    // driver keeps what follows an STX. In the overload case the one payload expected is that of
    // the good record before it: the overload record is not handed over, and its number 000124
    // does not replace 123. An unreadable weight gives no payload, yet its number 777 is taken.
    return {
        // The net keeps its sign: a tare above the gross is no positive weight.
        {n + "RecordToTheStationAndAPulse",
         cls,
         {Open(), Feed(AlibiPrint(), {.Net = -200,
                                      .Gross = 1000,
                                      .Tare = 1200,
                                      .Stable = true,
                                      .Valid = false,
                                      .AlibiNbr = 123,
                                      .Changes = L{true, false},
                                      .Payloads = P{AlibiPrint()}})}},
        // The next print may start in the chunk that ends this one.
        {n + "NextPrintStartingInTheSameChunkIsKept",
         cls,
         {Open(),
          Feed(AlibiPrint() + AlibiPrint("US", "     50.0").left(20),
               {.Gross = 1000, .Changes = L{true, false}, .Payloads = P{AlibiPrint()}}),
          Feed(AlibiPrint("US", "     50.0").mid(20), {.Net = -1150,
                                                       .Gross = 50,
                                                       .Stable = false,
                                                       .AlibiNbr = 123,
                                                       .Changes = L{true, false},
                                                       .Payloads = P{AlibiPrint("US", "     50.0")}})},
         {},
         true},
        {n + "JunkBeforeTheRecordIsNotHandedOver",
         cls,
         {Open(), Feed("junk" + AlibiPrint(), {.Gross = 1000, .Payloads = P{AlibiPrint()}})}},
        {n + "OverloadRecordChangesNothingElse",
         cls,
         {Open(), Feed(AlibiPrint()),
          Feed(AlibiPrint("OL", "   9999.9", "        0.0", "000124"), {.Gross = 1000,
                                                                        .Tare = 1200,
                                                                        .OutOfRange = true,
                                                                        .AlibiNbr = 123,
                                                                        .Payloads = P{AlibiPrint()}})}},
        {n + "UnreadableWeightStillSetsTheNumber",
         cls,
         {Open(), Feed(AlibiPrint("ST", "   10x0.0", "        0.0", "000777"),
                       {.Valid = false, .AlibiNbr = 777, .Changes = L{false, false}, .Payloads = P{}})}},
        {n + "WrongFirstCharacterIsNoRecord",
         cls,
         {Open(), Feed("x" + AlibiPrint().mid(1), {.Changes = L{}, .Payloads = P{}})}},
    };
}

// ---- ZQinternal ----

TStep Identity(const char* field, QString expected) {
    // The check runs when the script reaches this step, not when the case is built, so the
    // expected text is held by value. The field is held as a pointer only and has to be a string
    // literal.
    return Act([field, expected](TTransmission& t) {
        // Comparing as QByteArray compares the text and not the address. A field other than "SN"
        // checks the version.
        EXPECT_EQ(QByteArray(field) == "SN" ? t.SerialNumber : t.Version, expected) << field;
    });
}

std::vector<TDriverCase> ZqCases(const QString& cls) {
    const bool tcp = cls.startsWith("TTcp");
    const std::string n = Prefix(cls, "Zq");
    // The comma groups thousands in these replies and is dropped: "1,234.5" is 1234.5 and "12,5"
    // is 125. In the RQT frames the same character is the decimal point.
    const QByteArray weight = "ST,GS, 1,234.5kg \r\n";
    // The identity exchange that comes before the first weight. Each of the two replies raises a
    // notice while no weight is valid yet, hence false twice. It ends with GR10 sent and
    // unanswered, so the steps added to it must begin with the reply to that request or with keys
    // pressed before it.
    const std::vector<TStep> identified = {Open(),
                                           Advance(300),
                                           Feed("SN: 12345\r\n"),
                                           Advance(300),
                                           Feed("VER,1.07\r\n", {.Changes = L{false, false}}),
                                           Advance(300, {.Written = "SN\r\nVER\r\nGR10\r\n"})};
    // Appends steps to a fresh copy of the opening, which stays unchanged for the next case. The
    // lambda refers to a local list, so it may be used only inside this function.
    auto after = [&](std::vector<TStep> more) {
        std::vector<TStep> steps = identified;
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    // Built by a loop because the serial number comes back only after many replies; written out,
    // the count would be hard to check.
    std::vector<TStep> cadence = identified;
    cadence.push_back(Feed(weight));
    // The reply fed above answers the GR10 of the opening and is number 1, so the loop starts at
    // 2. Its 20 rounds bring the count to 21, and each round checks that the poll is still a plain
    // weight request.
    for (int reply = 2; reply <= 21; ++reply) {
        cadence.push_back(Advance(300, {.Written = "GR10\r\n"}));
        cadence.push_back(Feed(weight));
    }
    // After reply 21 the poll asks for the serial number. One round more or fewer in the loop
    // would make this step or the last round fail.
    cadence.push_back(Advance(300, {.Written = "SN\r\n"}));
    // A reply of 19 characters is read, one of 22 is left alone. In the tare case the record
    // brings a tare of 20, which is why the second press of the key sends CLEAR and not TARE. When
    // the driver gives up, three GR10 are the repeats at the first three time-outs. At the fourth
    // the serial class sends SN at once, while the TCP class needs 1500 ms to reconnect and 300 ms
    // until its first poll.
    return {
        {n + "SerialNumberAndVersionBeforeTheFirstWeight",
         cls,
         {Open(), Advance(300, {.Written = "SN\r\n"}), Feed("SN: 12345\r\n"), Identity("SN", "12345"),
          Advance(300, {.Written = "VER\r\n"}), Feed("VER,1.07\r\n"), Identity("VER", "1.07"),
          Advance(300, {.Written = "GR10\r\n"}),
          Feed(weight,
               {.Net = 1234.5, .Gross = 1234.5, .Tare = 0, .Stable = true, .Valid = true, .WeightKind = 1})}},
        {n + "WeightReplies", cls,
         after({Feed("US,GS,   12,5 kg \r\n", {.Net = 125, .Stable = false, .Valid = true}), Advance(300),
                Feed("ZR,GS,    0.0 kg \r\n", {.Net = 0, .Stable = false, .Valid = true}), Advance(300),
                Feed(weight, {.Net = 1234.5}), Advance(300),
                Feed("OL,GS,  9999.9kg \r\n",
                     {.Net = 0, .Gross = 0, .Tare = 0, .Valid = false, .OutOfRange = true}),
                Advance(300), Feed("ST,GS,  12x4.5kg \r\n", {.Net = 0, .Valid = false})})},
        {n + "ReplyOf22CharactersIsNotConsumed", cls,
         after({Feed("ST,GS,    1234.5kg  \r\n", {.Valid = false, .Changes = L{}})})},
        {n + "TareToggleAndRecord", cls,
         after({TareKey(), Feed(weight), Advance(300, {.Written = "TARE\r\n"}), Feed("OK\r\n"), AlibiKey(),
                Advance(300, {.Written = "PID\r\n"}), Feed(PidReply("000042"), {.Tare = 20, .AlibiNbr = 42}),
                TareKey(), Advance(300, {.Written = "CLEAR\r\n"})})},
        // Kept as the indicator's documents have it: the serial number is
        // asked again after each weight reply from the 21st on.
        {n + "SerialNumberCadence", cls, cadence},
        {n + "GivingUpAsksForTheIdentityAgain", cls,
         after({Feed(weight), Advance(300, {.Written = "GR10\r\n"}), Advance(1500 * 3),
                Advance(1500, {.Valid = false}),
                Advance(tcp ? 1500 + 300 : 0, {.Written = "GR10\r\nGR10\r\nGR10\r\nSN\r\n"})})},
    };
}

// ---- FJX ----

std::vector<TDriverCase> FjxCases(const QString& cls) {
    // The reply holds a single weight, so the driver itself must remember a tare. Most of these
    // cases are about when it takes that tare, keeps it and gives it up.
    const std::string n = Prefix(cls, "Fjx");
    // With a tare held, the reply is the net and the gross is worked out: after taring at 500 a
    // reply of 0 gives a gross of 500, and a reply of 10 gives 510. An unreadable reply zeroes net
    // and gross but not the tare, or the next gross would come out as 10. The steady time is
    // tested to the millisecond: at 1000 ms the weight is not stable, at 1001 ms it is. For that
    // the poll interval is set to 1 ms, as each reply needs a request before it. The zero key
    // sends no command of its own.
    return {
        {n + "SignedWeightAndTheHeldTare",
         cls,
         {Open(), Advance(300, {.Written = "PRINT\r\n"}),
          Feed("-    12.5kg\r\n", {.Net = -12.5,
                                   .Gross = -12.5,
                                   .Tare = 0,
                                   .Valid = true,
                                   .OutOfRange = false,
                                   .WeightKind = 1,
                                   .Changes = L{true}})}},
        {n + "BracketDigit",
         cls,
         {Open(), Advance(300), Feed("    123[4]kg\r\n", {.Net = 1230}), Advance(300),
          Feed("   12.3[6]kg\r\n", {.Net = 12.4}), Advance(300), Feed("   12,3[4]kg\r\n", {.Net = 12.3})}},
        {n + "BracketDigitShown",
         cls,
         {Open(), Advance(300), Feed("    123[4]kg\r\n", {.Net = 1234}), Advance(300),
          Feed("   12.3[6]kg\r\n", {.Net = 12.36})},
         [](TTransmission& t) { t.ShowValueInBrackets = true; }},
        // The tare command is not answered: the next read follows at the
        // poll interval, and the driver holds the tare it took.
        {n + "TareToggles",
         cls,
         {Open(), Advance(300), Feed("     500kg\r\n", {.Gross = 500}), TareKey(),
          Advance(300, {.Tare = 500, .Written = "PRINT\r\nT\r\n"}), Advance(300, {.Written = "PRINT\r\n"}),
          Feed("       0kg\r\n", {.Net = 0, .Gross = 500, .Tare = 500, .Valid = true}), TareKey(),
          Advance(300, {.Tare = 0, .Written = "T\r\n"}), Advance(300, {.Written = "PRINT\r\n"}),
          Feed("     500kg\r\n", {.Net = 500, .Gross = 500})}},
        // Whatever answers the tare command is thrown away; a reply that
        // arrives in pieces delays the next read, so the bytes come whole.
        {n + "AnswerToTheTareCommandIsThrownAway",
         cls,
         {Open(), Advance(300), Feed("     500kg\r\n"), TareKey(),
          Advance(300, {.Written = "PRINT\r\nT\r\n"}),
          Feed("       1kg\r\n", {.Net = 500, .Gross = 500, .Tare = 500, .Valid = true}),
          Advance(300, {.Written = "PRINT\r\n"})},
         {},
         true},
        // Each reply answers a poll of its own (every millisecond here).
        {n + "StableAfterMoreThanOneSecond",
         cls,
         {Open(), Advance(300), Feed("    12.5kg\r\n", {.Stable = false}), Advance(1000),
          Feed("    12.5kg\r\n", {.Stable = false}), Advance(1), Feed("    12.5kg\r\n", {.Stable = true}),
          Advance(1), Feed("    12.6kg\r\n", {.Stable = false})},
         [](TTransmission& t) { t.SetPollInterval(1); }},
        // The indicator is still tared after a reply it cannot read.
        {n + "UnreadableReplyKeepsTheHeldTare",
         cls,
         {Open(), Advance(300), Feed("     500kg\r\n"), TareKey(), Advance(300), Advance(300),
          Feed("    12x4kg\r\n", {.Net = 0, .Gross = 0, .Tare = 500, .Valid = false, .OutOfRange = true}),
          Advance(300), Feed("      10kg\r\n", {.Net = 10, .Gross = 510, .OutOfRange = false})}},
        {n + "ShortOrUnendedLineWaits",
         cls,
         {Open(), Advance(300), Feed("   1kg\r\n", {.Valid = false, .Changes = L{}}), Advance(300),
          Feed("     500kg\r", {.Changes = L{}})}},
        {n + "ZeroIsNotServed", cls, {Open(), Zero(), Advance(300, {.Written = "PRINT\r\n"})}},
    };
}

// ---- NRV ----

std::vector<TDriverCase> NrvCases(const QString& cls) {
    // The link matters only for how long the silent case waits after giving up: one more time-out
    // on TCP and two on serial, both still connected.
    const bool tcp = cls.startsWith("TTcp");
    const std::string n = Prefix(cls, "Nrv");
    // The sign stands apart from the digits, with blanks between them. The negative line below has
    // its sign further to the left at the same total length, so the driver may not count on one
    // column for it.
    const QByteArray line = "          +    0012.5 kg\r\n";
    // A line without a sign is not consumed: it stays in the buffer, and 35 further characters
    // make the driver drop it all. An unreadable weight keeps the last net of 12.5 but takes away
    // stable and valid and sets the range flag. That differs from silence, where the fourth
    // time-out zeroes the net.
    return {
        // One notice per line on both links.
        {n + "EveryLineIsStable",
         cls,
         {Open({.Written = ""}),
          Feed(line, {.Net = 12.5,
                      .Gross = 12.5,
                      .Tare = 0,
                      .Stable = true,
                      .Valid = true,
                      .OutOfRange = false,
                      .Changes = L{true},
                      .Buffer = ""}),
          Feed(QByteArray(5, ' ') + '-' + QByteArray("3.25").rightJustified(15, ' ') + " kg\r\n",
               {.Net = -3.25})}},
        {n + "BracketDigit", cls, {Open(), Feed("          +    123[4] kg\r\n", {.Net = 1230})}},
        {n + "LineWithoutSignChangesNothing",
         cls,
         {Open(),
          Feed("               0012.5 kg\r\n",
               {.Stable = false, .Valid = false, .Changes = L{}, .Buffer = "               0012.5 kg\r\n"}),
          Feed(QByteArray(35, 'x'), {.Buffer = ""})}},
        {n + "UnreadableWeightIsOutOfRange",
         cls,
         {Open(), Feed(line),
          Feed("          +    00x2.5 kg\r\n",
               {.Net = 12.5, .Stable = false, .Valid = false, .OutOfRange = true})}},
        // The TCP driver keeps its socket at the give-up.
        {n + "SilenceInvalidatesAtTheFourthTimeout",
         cls,
         {Open(), Feed(line), Advance(300), Advance(1500 * 3, {.Valid = true}),
          Advance(1500, {.Net = 0, .Stable = false, .Valid = false, .Connected = true}),
          Advance(1500 * (tcp ? 1 : 2), {.Connected = true}), Feed(line, {.Valid = true})}},
    };
}

// ---- OMK dosing tickets ----

QByteArray OmkHeader(const QByteArray& dose = "500 g", const QByteArray& end = "\n") {
    // Seven lines: the row of stars, the formula name, three fillers, the dose and one filler.
    // From it the driver hands over the name and the number of the dose without its unit, so "500
    // g" gives "MIX1;500" and "1.5 kg" gives "MIX1;1.5".
    QByteArray header;
    // The entries are spelled out as QByteArray because a loop over a braced list needs one common
    // type; a plain literal among them would not compile.
    for (const QByteArray& line :
         {QByteArray("*********************"), QByteArray("FORMULA MIX1"), QByteArray("x"), QByteArray("x"),
          QByteArray("x"), "DOSE " + dose, QByteArray("x")})
        header += line + end;
    return header;
}

QByteArray OmkResult(const QByteArray& weight = "12.35", const QByteArray& end = "\n") {
    // The row of stars closes the result. The same row opens a header, so the driver has to tell
    // the two apart by the lines around it.
    return "DOSED " + weight + " kg" + end + "*********************" + end;
}

std::vector<TDriverCase> OmkCases(const QString& cls) {
    const std::string n = Prefix(cls, "Omk");
    // What a result leaves behind: a pulse of true and false, with the weights kept and no longer
    // valid. The payloads are left out, since they depend on whether a header came first.
    const TExpect dosed = {.Net = 12.35,
                           .Gross = 12.35,
                           .Tare = 0,
                           .Stable = true,
                           .Valid = false,
                           .OutOfRange = false,
                           .Changes = L{true, false}};
    // Takes the expectation by value, so each case changes its own copy and the shared one stays
    // as it is.
    auto with = [](TExpect e, P payloads) {
        e.Payloads = std::move(payloads);
        return e;
    };
    // A result needs no header: after junk it is still read, but without a payload. A result with
    // an unreadable weight is consumed without a notice, so the next one is read from a clean
    // start, and "1,5" gives 1.5. In the torn ticket the star row comes after the time-out has
    // emptied the buffer, so it completes nothing and the net stays 0.
    return {
        // The header is consumed, so the result right behind it is read,
        // and it is raised once however its chunks come.
        {n + "HeaderAndResultInOneChunk",
         cls,
         {Open(), Feed(OmkHeader() + OmkResult(), with(dosed, P{"MIX1;500"}))}},
        {n + "HeaderAloneIsTextOnly",
         cls,
         {Open(), Feed(OmkHeader("1.5 kg"), {.Valid = false, .Changes = L{}, .Payloads = P{"MIX1;1.5"}})}},
        {n + "CrLfLineEnds",
         cls,
         {Open(), Feed(OmkHeader("500 g", "\r\n") + OmkResult("12.35", "\r\n"), with(dosed, P{"MIX1;500"}))}},
        {n + "ResultAfterJunk", cls, {Open(), Feed("junk\n" + OmkResult(), with(dosed, P{}))}},
        {n + "UnreadableWeightIsNoReading",
         cls,
         {Open(), Feed(OmkResult("12x35"), {.Net = 0, .Valid = false, .Changes = L{}, .Buffer = ""}),
          Feed(OmkResult("1,5"), {.Net = 1.5, .Changes = L{true, false}})}},
        // A torn ticket is dropped one time-out after its last chunk.
        {n + "TornTicketIsDropped",
         cls,
         {Open(), Advance(300), Feed("DOSED 12.35 kg\n"), Advance(1500, {.Buffer = ""}),
          Feed("*********************\n", {.Net = 0, .Valid = false})}},
        {n + "SendsNothing", cls, {Open(), Feed(OmkResult()), Advance(10000, {.Written = ""})}},
    };
}

// ---- RQT read-write ----

const QByteArray RwRecord = "1;2;10.5;2PT;8.5;6;7;8;9;10;11\r\n";

// Used as the setup of a case. The number of decimals shapes both writes: 12.5 goes out as
// "TMAN12.5" with one decimal and as "TMAN12.50" with two.
void Decimals(TTransmission& t, int decimals) {
    t.Decimals = decimals;
}

using G = QList<TProgressCall>;

std::vector<TDriverCase> RqtReadWriteCases(const QString& cls) {
    // In a record the third field is the gross, the fourth the tare with its letters and the fifth
    // the net. The payload takes the first two fields and those from the eighth on, each with a
    // semicolon behind it: "1;2;8;9;10;11;".
    const std::string n = Prefix(cls, "RqtRw");
    // Queues the value only when the script gets to this step. No byte goes out before the next
    // poll, so an Advance must follow.
    const auto queueTare = Act([](TTransmission& t) { t.QueueValueToSend(12.5); });
    // With two decimals the values are sent as whole numbers of hundredths: 1.25 as 125, 0 as 0,
    // 0.3 as 30 and 15 as 1500. The 0.3 is there because it has no exact binary form and must
    // still come out as 30.
    const auto queueFour = Act([](TTransmission& t) { t.QueueFourValuesToSend(1.25, 0, 0.3, 15); });
    // Progress is reported at the acknowledgement and not at the sending. The manual tare reports
    // "1/2" with true and the four values "2/2" with false, also when either is the only write
    // queued. With both queued the tare goes first, and its repeat after 1500 ms shows that the
    // second write is held back. For records, a pulse has one closing false per chunk, so two
    // records in one chunk give true, true, false. An unreadable weight refuses the whole record,
    // payload included.
    return {
        {n + "RecordGivesWeightsAndText",
         cls,
         {Open(), Feed(RwRecord, {.Net = 8.5,
                                  .Gross = 10.5,
                                  .Tare = 2,
                                  .Stable = true,
                                  .Valid = false,
                                  .WeightKind = 1,
                                  .Changes = L{true, false},
                                  .Payloads = P{"1;2;8;9;10;11;"}})}},
        {n + "TareLettersInAnyCaseAndLfOnly",
         cls,
         {Open(), Feed("a;b;3,5;1pT;2.5;6;7;8;9;10;11;12\n",
                       {.Net = 2.5, .Gross = 3.5, .Tare = 1, .Payloads = P{"a;b;8;9;10;11;12;"}})}},
        // Each record of a chunk is one valid notification of its own.
        {n + "TwoRecordsInOneChunk",
         cls,
         {Open(), Feed(RwRecord + "3;4;20;0;20;6;7;8;9;10;11\r\n",
                       {.Net = 20,
                        .Changes = L{true, true, false},
                        .Payloads = P{"1;2;8;9;10;11;", "3;4;8;9;10;11;"}})},
         {},
         true},
        {n + "UnreadableWeightRefusesTheRecord",
         cls,
         {Open(), Feed("1;2;10.5;2PT;8x5;6;7;8;9;10;11\r\n",
                       {.Net = 0, .Gross = 0, .Valid = false, .Changes = L{false, false}, .Payloads = P{}})}},
        // A line that is no record is dropped at its line end and never
        // glues to the next one.
        {n + "ShortLineIsDropped",
         cls,
         {Open(), Feed("1;2;3\r\n", {.Changes = L{}, .Buffer = ""}),
          Feed(RwRecord, {.Net = 8.5, .Payloads = P{"1;2;8;9;10;11;"}})}},
        {n + "PartialRecordWaitsForItsLineEnd",
         cls,
         {Open(), Feed(RwRecord.left(20), {.Changes = L{}, .Buffer = RwRecord.left(20)}),
          Feed(RwRecord.mid(20), {.Net = 8.5, .Changes = L{true, false}})}},
        {n + "ManualTare",
         cls,
         {Open(), queueTare, Advance(300, {.Written = "TMAN12.5\r\n", .SendProgress = G{}}),
          Feed("OK\r\n", {.SendProgress = G{{"1/2", true}}}), Advance(300, {.Written = ""})},
         [](TTransmission& t) { Decimals(t, 1); }},
        {n + "FourValuesScaled",
         cls,
         {Open(), queueFour, Advance(300, {.Written = "TATO,125,0,30,1500\r\n"}),
          Feed("OK\r\n", {.SendProgress = G{{"2/2", false}}})},
         [](TTransmission& t) { Decimals(t, 2); }},
        // A write without its "OK" is sent again, and the next write and the
        // progress wait for the acknowledgement.
        {n + "UnacknowledgedWriteIsSentAgain",
         cls,
         {Open(), queueTare, queueFour, Advance(300, {.Written = "TMAN12.50\r\n"}),
          Advance(1500, {.Written = "TMAN12.50\r\n", .SendProgress = G{}}),
          Feed("OK\r\n", {.SendProgress = G{{"1/2", true}}}),
          Advance(300, {.Written = "TATO,125,0,30,1500\r\n"}),
          Feed("OK\r\n", {.SendProgress = G{{"2/2", false}}}), Advance(300, {.Written = ""})},
         [](TTransmission& t) { Decimals(t, 2); }},
        {n + "OkWithoutAWriteChangesNothing", cls, {Open(), Feed("OK\r\n", {.SendProgress = G{}})}},
    };
}

// ---- TDX10 reports ----

const QByteArray Tdx10Report = "TDX-10\r\nDRY 12.34\r\nEND\r\n";

// The station recognises a report by its last line.
void Tdx10Station(const QByteArray& text, TDriverTextAnswer& answer) {
    // Plays the station's part. Until the last line has come the answer is left untouched, and the
    // driver goes on collecting. The weight is a fixed value and not read from the text, so these
    // cases test the exchange with the station and not the reading of a report.
    if (text.endsWith("END\r\n"))
        answer = {2, 12.34};
}

// The driver does not read the weight itself: it hands the text to the station and takes the
// weight from the answer. That is why these cases bring a station function along, as the last
// entry of the case.
std::vector<TDriverCase> Tdx10Cases(const QString& cls) {
    const std::string n = Prefix(cls, "Tdx10");
    // The number of payloads depends on how the bytes are cut, so the first case leaves them
    // unchecked and the growing one runs with its chunks whole. An answer of status -1 keeps the
    // text, here "abcdef", while a time-out of 1500 ms or one character beyond 16 * 1024 empties
    // the buffer.
    return {
        {n + "RecognisedReportIsOnePrint",
         cls,
         {Open(), Advance(300),
          Feed(Tdx10Report, {.Net = 12.34,
                             .Gross = 12.34,
                             .Tare = 0,
                             .Stable = true,
                             .Valid = false,
                             .Changes = L{true, false},
                             .Buffer = ""})},
         {},
         false,
         Tdx10Station},
        // Each chunk hands the whole report so far to the station.
        {n + "ReportGrowsChunkByChunk",
         cls,
         {Open(), Advance(300), Feed("TD", {.Changes = L{}, .Payloads = P{"TD"}}),
          Feed("X-10\r\n", {.Payloads = P{"TDX-10\r\n"}}),
          Feed("DRY 12.34\r\nEND\r\n",
               {.Net = 12.34, .Changes = L{true, false}, .Payloads = P{Tdx10Report}})},
         {},
         true,
         Tdx10Station},
        {n + "UnrecognisedTextKeepsGrowing",
         cls,
         {Open(), Advance(300), Feed("abc"),
          Feed("def", {.Valid = false, .Changes = L{}, .Buffer = "abcdef"})},
         {},
         false,
         [](const QByteArray&, TDriverTextAnswer& answer) { answer.Status = -1; }},
        {n + "TimeoutDropsTheReportSoFar",
         cls,
         {Open(), Advance(300), Feed("TDX"), Advance(1500, {.Buffer = ""})}},
        {n + "ReportBeyondTheCapIsDropped",
         cls,
         {Open(), Advance(300), Feed(QByteArray(16 * 1024, 'x'), {.Buffer = QByteArray(16 * 1024, 'x')}),
          Feed("y", {.Buffer = ""})},
         {},
         true},
    };
}

// Each family is built for both links from one list, so a case added to a family runs on the
// serial and the TCP class without further entries.
std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    // These beginnings are joined to the rest of the class name and must match it letter by
    // letter. Prefix looks at "TTcp" alone to tell the links apart.
    for (const char* link : {"TSerial", "TTcpIp"}) {
        const QString l = QString::fromLatin1(link);
        // The copy made for each part can be moved from; a const reference to the list's elements
        // could not.
        for (auto part :
             {RqtRequestCases(l + "_BrenvoOlrikvan_RQT_Req"), RqtStreamCases(l + "_BrenvoOlrikvan_RQT_Cont"),
              RqtPrintCases(l + "_BrenvoOlrikvan_RQT_Print"),
              RqtAlibiPrintCases(l + "_BrenvoOlrikvan_RQT_Print_Alibi"),
              ZqCases(l + "_BrenvoOlrikvan_ZQinternal_1"), FjxCases(l + "_BrenvoOlrikvan_FJX_Req"),
              NrvCases(l + "_BrenvoOlrikvan_NRV_StableOnly"), OmkCases(l + "_BrenvoOlrikvan_OMKFormula"),
              RqtReadWriteCases(l + "_BrenvoOlrikvan_RQT_RW"), Tdx10Cases(l + "_BrenvoOlrikvan_TDX10_Print")})
            for (auto& c : part)
                all.push_back(std::move(c));
    }
    return all;
}

class BrenvoOlrikvanCases : public ::testing::TestWithParam<TDriverCase> {};

// The cutting of the input is the point of the test: a driver that works only when a frame arrives
// in one piece fails here, except in cases marked to keep their chunks whole.
TEST_P(BrenvoOlrikvanCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

// A failing case is reported under its own name instead of an index, which requires names without
// blanks or punctuation and without duplicates across all families.
INSTANTIATE_TEST_SUITE_P(Built, BrenvoOlrikvanCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(BrenvoOlrikvanCasesLocale, UnderDecimalCommaLocale) {
    // Builds the list afresh, as the cases of the suite above are not shared with this test.
    RunUnderDecimalCommaLocale(AllCases());
}

// The bracketed extra digit of the FJX and the NRV, rounded away or kept.
TEST(BracketedWeight, RoundsTheDigitAwayOrKeepsIt) {
    struct TRow {
        const char* Text;
        // The result when the digit is not to be shown. It is empty for a text that is no weight,
        // which keeps such a text apart from a weight of 0.
        std::optional<double> Rounded;
        // The result when the digit in brackets counts as a normal last digit.
        std::optional<double> Kept;
    };
    // Rounding is to the place just before the bracket: tens for "123[4]", tenths for "12.3[6]". A
    // 5 rounds away from zero on both sides, so 12.3[5] gives 12.4 and -12.3[5] gives -12.4. Two
    // digits in the brackets are kept in both modes, and a text without brackets is read as it
    // stands. A comma counts as the decimal point.
    const TRow rows[] = {
        {"123[4]", 1230, 1234},
        {"123[5]", 1240, 1235},
        {"12.3[4]", 12.3, 12.34},
        {"12.3[6]", 12.4, 12.36},
        {"12.3[5]", 12.4, 12.35},
        {"-12.3[5]", -12.4, -12.35},
        {"+0.0[4]", 0, 0.04},
        {"12,3[6]", 12.4, 12.36},
        {"1.2[34]", 1.234, 1.234},
        {"12.5", 12.5, 12.5},
        {"x[1]", std::nullopt, std::nullopt},
        {"[]", std::nullopt, std::nullopt},
    };
    for (const TRow& row : rows) {
        // Adds the text of the row to a failure message, since the checks in the loop would
        // otherwise not tell which row failed.
        SCOPED_TRACE(row.Text);
        // The comparison is exact, without a tolerance. The function has to return the very double
        // that the literal in the table stands for, so a sum such as 12.3 + 0.1 that is off in the
        // last bit would fail.
        EXPECT_EQ(BracketedWeight(row.Text, false), row.Rounded);
        EXPECT_EQ(BracketedWeight(row.Text, true), row.Kept);
    }
}

} // namespace
