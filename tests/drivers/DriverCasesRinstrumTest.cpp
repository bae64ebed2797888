// Cases of the Rinstrum drivers: main frames, every status branch, junk
// before a frame, commands and their priority, time-outs and reconnects.
// Each runs whole, byte by byte and split at every position, and once more
// under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// Builds the reply that acknowledges an alibi print. The prefix takes 15 characters and a
// nine-digit number brings it to 24, so leftJustified adds 47 blanks before the closing ";\r". A
// longer number would not be cut, because leftJustified does not truncate unless told to.
// "000004711" must come out as AlibiNbr 4711, while "0000A4711" in the same layout must raise no
// notification.
QByteArray R420Record(const QByteArray& number9) {
    return (QByteArray("20120008:0000::") + number9).leftJustified(71, ' ') + ";\r";
}

// Builds one streamed frame: STX, eight characters of sign and weight, the status letter and ETX,
// 11 bytes in all. The width is not enforced here, so the caller has to pad: 12.5 is passed as "
// 0012.50", with a blank where the sign would stand.
QByteArray RinAuto(const QByteArray& signAndWeight8, char status) {
    return "\x02" + signAndWeight8 + status + "\x03";
}

// The value is passed with its sign or blank and leading zeros, seven characters such as
// "-012.50", and goes into the frame unchanged. The letter is a parameter so that a case can send
// 'M' in place of the register's own 'G'.
QByteArray R420Gross(const char* value, char letter = 'G') {
    // The first operand has to be a QByteArray, since two plain character pointers cannot be
    // added.
    return QByteArray("20050026:") + value + " kg " + letter + ";\r";
}
// Same layout as the gross reply with another register number and 'N' as its own letter. The
// status cases pass 'M', 'O', 'U' and 'E' through here, and a value such as " 0x5.00" makes a
// well-framed reply whose number cannot be read.
QByteArray R420Net(const char* value, char letter = 'N') {
    return QByteArray("20050027:") + value + " kg " + letter + ";\r";
}
// The tare reply carries no status letter, so motion or range can only be reported by the gross
// and net replies of a cycle.
QByteArray R420Tare(const char* value) {
    return QByteArray("20050028:") + value + " kg;\r";
}

// One whole R420 cycle from the gross register on, each reply after its poll.
std::vector<TStep> R420Cycle(const char* gross, const char* net, const char* tare, TExpect last = {},
                             qint64 pollMs = 300) {
    // The expectation hangs on the tare reply alone, because the reading is complete only when the
    // third register arrives. This holds if the gross register is the next one due when the cycle
    // starts; otherwise the replies would not answer their polls. pollMs must equal the poll
    // interval the case has set, so cases that poll every 2000 ms pass 2000 here.
    return {Advance(pollMs),    Feed(R420Gross(gross)), Advance(pollMs),
            Feed(R420Net(net)), Advance(pollMs),        Feed(R420Tare(tare), std::move(last))};
}

// Joins whole cycles and single steps into one script in the order given. Loose steps need braces
// of their own to form a part, as in {Open()} next to R420Cycle(...).
std::vector<TStep> Steps(std::initializer_list<std::vector<TStep>> parts) {
    std::vector<TStep> all;
    // The elements of an initializer_list are const, so the steps are copied and cannot be moved
    // out.
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Builds the same script for the serial and the TCP class, so both are held to the same replies
// and the same notifications. A case added here runs for both; one that needs a peer or a
// connection state belongs in R420TcpOnlyCases.
std::vector<TDriverCase> R420Cases(const QString& cls) {
    const bool tcp = cls.startsWith("TTcp");
    // The prefix keeps the two runs apart: googletest refuses duplicate parameter names within one
    // suite.
    const std::string n = tcp ? "R420Tcp_" : "R420_";
    // The TCP receive handler raises OnChange after every consumed reply,
    // the serial parser does it itself: once per reply in both.
    auto slow = [](TTransmission& t) {
        // With a poll every 2 s the same register is read again after 6 s, where 300 ms polls
        // would bring it back after 900 ms. That is how the second of two equal cycles can already
        // be expected to be stable, while the first is not.
        t.SetPollInterval(2000);
        // Kept above the 2000 ms poll interval. Cases without this setup meet a missed reply after
        // 1500 ms.
        t.SetResponseTimeout(5000);
    };
    // Written and Changes collect everything since the last step that checked them. In
    // GrossNetTareCycle the first reply checks L{false}; the five replies after it give false for
    // the net, true for the tare that completes the reading, then three more true. Changes holds
    // Valid as it was at each notification. In MissedReplyStartsANewCycle the late tare of 4 would
    // also fit the earlier 24 and 20, so matching numbers cannot decide: the reading must stay at
    // 12 until gross 30 and net 26 follow. A cycle may therefore end on a register other than the
    // tare.
    return {
        {n + "ZeroThenGross",
         cls,
         {Open(), Zero(), Advance(300, {.Written = "20120008:0B;"}),
          Feed("20120008:0000;\r", {.Changes = L{false}}), Advance(300, {.Written = "20050026:;"})}},
        {n + "AddressPrefix",
         cls,
         {Act([](TTransmission& t) { t.Address = 10; }), Open(), Zero(),
          Advance(300, {.Written = "2A120008:0B;"})}},
        // Gross, net and tare are one reading only once all three were read
        // in one cycle; the gross is the cycle's net and tare.
        {n + "GrossNetTareCycle",
         cls,
         {Open(), Advance(300, {.Written = "20050026:;"}),
          Feed(R420Gross("-012.50"),
               {.Net = 0, .Gross = 0, .Valid = false, .Alive = true, .Changes = L{false}}),
          Advance(300, {.Written = "20050027:;"}), Feed(R420Net(" 010.00"), {.Valid = false}),
          Advance(300, {.Written = "20050028:;"}),
          Feed(R420Tare(" 002.00"),
               {.Net = 10, .Gross = 12, .Tare = 2, .Stable = false, .Valid = true, .AlibiNbr = 0}),
          Advance(300, {.Written = "20050026:;"}),
          Feed(R420Gross(" 015.00"), {.Net = 10, .Gross = 12, .Tare = 2, .Valid = true}), Advance(300),
          Feed(R420Net(" 013.00"), {.Net = 10, .Gross = 12}), Advance(300),
          Feed(R420Tare(" 002.00"),
               {.Net = 13, .Gross = 15, .Tare = 2, .Changes = L{false, true, true, true, true}})}},
        {n + "StableOnlyAfterTheValueStood", cls,
         Steps({{Open()},
                R420Cycle(" 005.00", " 005.00", " 000.00", {.Stable = false, .Valid = true}, 2000),
                R420Cycle(" 005.00", " 005.00", " 000.00", {.Stable = true}, 2000),
                R420Cycle(" 006.00", " 006.00", " 000.00", {.Net = 6, .Stable = false}, 2000)}),
         slow},
        // The load moved while the cycle was read: the cycle's gross is not
        // its net and tare, so the reading is not stable, however long the
        // values stood.
        {n + "GrossOfTheCycleMustAgree", cls,
         Steps({{Open()},
                R420Cycle(" 005.00", " 005.00", " 000.00", {}, 2000),
                R420Cycle(" 005.00", " 005.00", " 000.00", {.Stable = true}, 2000),
                R420Cycle(" 009.00", " 005.00", " 000.00", {.Net = 5, .Gross = 5, .Stable = false}, 2000)}),
         slow},
        {n + "StatusLetters", cls,
         Steps(
             {{Open()},
              R420Cycle(" 005.00", " 004.00", " 001.00", {.Net = 4, .Gross = 5, .Valid = true}),
              {Advance(300), Feed(R420Gross(" 005.00", 'M'), {.Stable = false, .Valid = true}),
               Advance(300, {.Written = "20050026:;20050027:;20050028:;20050026:;20050027:;"}),
               Feed(R420Net(" 099.99", 'O'), {.Net = 4, .Gross = 5, .Valid = true, .OutOfRange = true}),
               Advance(300), Feed(R420Net(" 099.99", 'U'), {.Gross = 5, .OutOfRange = true}), Advance(300),
               Feed(R420Net(" 000.00", 'E'), {.Gross = 5, .Valid = false, .OutOfRange = true}), Advance(300),
               Feed(R420Net(" 0x5.00"), {.Gross = 5, .Valid = false, .OutOfRange = false})}})},
        // A motion reply to the net register is the cycle's net; the reading
        // it completes is not stable.
        {n + "MotionOnTheNetRegister",
         cls,
         {Open(), Advance(300), Feed(R420Gross(" 005.00")), Advance(300),
          Feed(R420Net(" 004.00", 'M'), {.Valid = false}),
          Advance(300, {.Written = "20050026:;20050027:;20050028:;"}),
          Feed(R420Tare(" 001.00"), {.Net = 4, .Gross = 5, .Tare = 1, .Stable = false, .Valid = true})}},
        {n + "AlibiRecord",
         cls,
         {Open(), AlibiKey(), Advance(300, {.AlibiNbr = 0, .Written = "20120008:0E;"}),
          Feed(R420Record("000004711"), {.AlibiNbr = 4711, .Changes = L{false}}),
          Advance(300, {.Written = "20050026:;"}), Feed(R420Gross(" 001.00"), {.AlibiNbr = 0})}},
        {n + "AlibiRecordNotDigitsWaits",
         cls,
         {Open(), AlibiKey(), Advance(300), Feed(R420Record("0000A4711"), {.AlibiNbr = 0, .Changes = L{}})}},
        {n + "TareKeyThenTareRegister",
         cls,
         {Open(), Act([](TTransmission& t) { t.Tare = 3; }), TareKey(),
          Advance(300, {.Written = "20120008:0C;"}), Feed("20120008:0000;\r"),
          Advance(300, {.Written = "20050028:;"})}},
        // A missed reply breaks the cycle: the registers read before it never
        // join those read after it.
        {n + "MissedReplyStartsANewCycle", cls,
         Steps(
             {{Open()},
              R420Cycle(" 012.00", " 010.00", " 002.00", {.Gross = 12, .Valid = true}),
              {Advance(300), Feed(R420Gross(" 024.00")), Advance(300), Feed(R420Net(" 020.00")),
               Advance(300, {.Written = "20050026:;20050027:;20050028:;20050026:;20050027:;20050028:;"}),
               Advance(1500, {.Written = "20050028:;"}), Feed(R420Tare(" 004.00"), {.Gross = 12, .Tare = 2}),
               Advance(300), Feed(R420Gross(" 030.00"), {.Gross = 12}), Advance(300),
               Feed(R420Net(" 026.00"), {.Net = 26, .Gross = 30, .Tare = 4, .Valid = true})}})},
        // After a link-up nothing is valid until one whole cycle of this
        // session was read: the registers read before the link went down,
        // and a tare zeroed by the loss, never make a reading.
        {n + "NoValidReadingBeforeAWholeCycleAfterLinkUp", cls,
         Steps({{Open()},
                R420Cycle(" 024.00", " 020.00", " 004.00", {.Gross = 24, .Valid = true}),
                {Advance(300), Feed(R420Gross(" 030.00")), Advance(300), Feed(R420Net(" 025.00")),
                 CloseDriver({.Valid = false}), Open(), Advance(300),
                 Feed(R420Tare(" 005.00"), {.Valid = false}), Advance(300),
                 Feed(R420Gross(" 030.00"), {.Valid = false}), Advance(300),
                 Feed(R420Net(" 025.00"), {.Net = 25, .Gross = 30, .Tare = 5, .Valid = true})}})},
    };
}

// Cases that need a connection: closing by the driver, hang-up by the peer, and reconnecting. They
// advance in multiples of the 1500 ms time-out, so a changed default time-out or retry limit
// shifts their expectations.
std::vector<TDriverCase> R420TcpOnlyCases() {
    const QString cls = "TTcpIp_RinstrumR420";
    // In the silent peer case three time-outs each send the gross command again and leave the link
    // up with RetryCount 3. The fourth closes it and clears the weights, and the fifth connects
    // again. The next poll adds one command, which makes the four "20050026:;" expected at the
    // end: three repeats and one new poll. After a hang-up between polls, by contrast, the 300 ms
    // poll adds nothing to Written, which still lists only the three commands of the cycle before
    // it.
    return {
        {"R420Tcp_MaximumNoticeIsNeverParsed",
         cls,
         {Open(), Advance(300), Feed("20050026:Maximum load;\r", {.Valid = false, .Changes = L{}})}},
        {"R420Tcp_SilentPeerClosesAtFourthAndReconnectsAtFifth", cls,
         Steps({{Open({.Connected = true})},
                R420Cycle(" 001.00", " 001.00", " 000.00", {.Valid = true}),
                {Advance(300, {.Written = "20050026:;20050027:;20050028:;20050026:;"}),
                 Advance(1500 * 3, {.Connected = true, .RetryCount = 3, .Changes = L{false, false, true, true}}),
                 Advance(1500, {.Net = 0, .Gross = 0, .Valid = false, .Connected = false}),
                 Advance(1500, {.Connected = true}),
                 Advance(300, {.Written = "20050026:;20050026:;20050026:;20050026:;"})}})},
        // Hung up between a reply and the next poll: the reading goes at
        // once, and the time-out still comes and reconnects.
        {"R420Tcp_PeerHangUpBetweenPollsStillReconnects", cls,
         Steps({{Open()},
                R420Cycle(" 001.00", " 001.00", " 000.00", {.Valid = true, .Changes = L{false, false, true}}),
                {ClosePeer(
                     {.Gross = 0, .Valid = false, .Alive = false, .Connected = false, .Changes = L{false}}),
                 Advance(300, {.Written = "20050026:;20050027:;20050028:;"}),
                 Advance(1500, {.Connected = true, .Changes = L{false}}),
                 Advance(300, {.Written = "20050026:;"})}})},
        // The field case: the server restarts under a load of
        // 3000/500; the first replies of the new session make no reading.
        {"R420Tcp_PeerHangUpReconnectsAndReadsOneWholeCycleFirst", cls,
         Steps({{Open()},
                R420Cycle(" 300.00", " 250.00", " 050.00", {.Gross = 300, .Valid = true}),
                {Advance(300), ClosePeer({.Valid = false, .Connected = false}),
                 Advance(1500, {.Alive = false, .Connected = true}), Advance(300),
                 Feed(R420Gross(" 300.00"), {.Valid = false, .Alive = true}), Advance(300),
                 Feed(R420Net(" 250.00"), {.Valid = false}), Advance(300),
                 Feed(R420Tare(" 050.00"), {.Net = 250, .Gross = 300, .Tare = 50, .Valid = true})}})},
    };
}

// This indicator is polled for four registers in turn: status 21, net 27, tare 28 and gross 26.
// The weights are taken over only with the gross reply, so 1234 net and 34 tare stay invalid until
// 1268 arrives. Commands end in LF CR, the replies in CR LF, and a reply starts with 81 where its
// command starts with 20.
std::vector<TDriverCase> R320Cases() {
    const QString cls = "TSerialRinstrum_R320";
    // A status reply with no flag set, shared by the cases that are about the weights or about
    // stability.
    const QByteArray statusOk = "81050021:0000000000000\r\n";
    // In R320_StatusBranches the literals are split to show the seventh and eighth status digits,
    // the only ones that vary. With "08" the whole cycle stays invalid, even after its gross
    // reply. With "20" the cycle does give a valid reading of -10, but one marked out of range.
    // The last "08" shows that the status alone ends a valid reading, without waiting for the
    // weights. In the zero and tare case each command takes a poll of its own, and after the tare
    // the driver goes on with the net register, not with the status.
    return {
        {"R320_StatusThenValues",
         cls,
         {Open(), Advance(300, {.Written = "20050021:\n\r"}),
          Feed("81050021:00000000    \r\n", {.Stable = false, .OutOfRange = false, .Changes = L{false}}),
          Advance(300, {.Written = "20050027:\n\r"}),
          Feed("81050027: 001234 kg N\r\n", {.Valid = false, .Changes = L{false}}),
          Advance(300, {.Written = "20050028:\n\r"}), Feed("81050028: 000034 kg T\r\n", {.Valid = false}),
          Advance(300, {.Written = "20050026:\n\r"}),
          Feed("81050026: 001268 kgG\r\n", {.Net = 1234, .Gross = 1268, .Tare = 34, .Valid = true}),
          Advance(300, {.Written = "20050021:\n\r"})}},
        {"R320_StatusBranches",
         cls,
         {Open(), Advance(300),
          Feed("81050021:000000"
               "08"
               "0000\r\n",
               {.Valid = false, .OutOfRange = true}),
          Advance(300), Feed("81050027: 000010 kg N\r\n", {.Valid = false}), Advance(300),
          Feed("81050028: 000000 kg T\r\n"), Advance(300),
          Feed("81050026: 000010 kg G\r\n", {.Valid = false}), Advance(300),
          Feed("81050021:000000"
               "20"
               "0000\r\n",
               {.Valid = false, .OutOfRange = true}),
          Advance(300), Feed("81050027:-000010 kg N\r\n"), Advance(300), Feed("81050028: 000000 kg T\r\n"),
          Advance(300), Feed("81050026:-000010 kg G\r\n", {.Net = -10, .Valid = true, .OutOfRange = true}),
          Advance(300),
          Feed("81050021:000000"
               "08"
               "0000\r\n",
               {.Valid = false, .OutOfRange = true})}},
        {"R320_StableFromStatusAfterThreeSeconds",
         cls,
         {Open(), Advance(2000), Feed(statusOk), Advance(2000), Feed("81050027: 000005 kg N\r\n"),
          Advance(2000), Feed("81050028: 000000 kg T\r\n"), Advance(2000),
          Feed("81050026: 000005 kg G\r\n", {.Stable = false, .Valid = true}), Advance(2000), Feed(statusOk),
          Advance(2000), Feed("81050027: 000005 kg N\r\n"), Advance(2000), Feed("81050028: 000000 kg T\r\n"),
          Advance(2000), Feed("81050026: 000005 kg G\r\n", {.Stable = true})},
         [](TTransmission& t) {
             // Four polls of 2 s make a cycle of 8 s. The first gross reply is expected unstable,
             // and the second, 8 s later with the same weights, stable.
             t.SetPollInterval(2000);
             // Again longer than the poll interval.
             t.SetResponseTimeout(5000);
         }},
        {"R320_ZeroBeforeTareAndTareChoosesNextRegister",
         cls,
         {Open(), Zero(), TareKey(), Advance(300, {.Written = "20120008:8002::\n\r"}), Feed("OK\r\n"),
          Advance(300, {.Written = "20120008:8003\n\r"}), Feed("x"),
          Advance(300, {.Written = "20050027:\n\r"})}},
        // Only the reply of the register asked for, with its own letter, is
        // read: 22 bytes of digits ending LF are not one.
        {"R320_ReplyOfAnotherRegisterOrLetterIsNoReading",
         cls,
         {Open(), Advance(300), Feed(statusOk), Advance(300, {.Written = "20050021:\n\r20050027:\n\r"}),
          Feed("81050026: 001234 kg N\r\n", {.Changes = L{false}}), Advance(1500),
          Feed("81050027: 001234 kg G\r\n", {.Valid = false, .Changes = L{}}), Advance(1500),
          Feed("0000000000000000000000\n", {.Valid = false, .Changes = L{}})}},
        {"R320_NoValidReadingBeforeAWholeCycleAfterLinkUp",
         cls,
         {Open(), Advance(300), Feed(statusOk), Advance(300), Feed("81050027: 000010 kg N\r\n"), Advance(300),
          Feed("81050028: 000002 kg T\r\n"), Advance(300), Feed("81050026: 000012 kg G\r\n", {.Valid = true}),
          CloseDriver({.Valid = false}), Open(), Advance(300), Feed(statusOk, {.Valid = false}), Advance(300),
          Feed("81050027: 000020 kg N\r\n", {.Valid = false}), Advance(300),
          Feed("81050028: 000002 kg T\r\n", {.Valid = false}), Advance(300),
          Feed("81050026: 000022 kg G\r\n", {.Net = 20, .Gross = 22, .Valid = true})}},
    };
}

// This driver is only listened to: no case advances the clock or expects a command, and one
// complete frame is enough for a reading. The frame's single weight serves as both net and gross,
// with tare 0.
std::vector<TDriverCase> RinstrumAutoCases() {
    const QString cls = "TSerialRinstrum_Auto";
    // The steps of RinAuto_StatusLetters build on each other, so their order matters. 'M' keeps
    // the WeightKind 2 left by 'G'. 'O' and 'U' keep the weight of 2 and its validity and only set
    // OutOfRange, 'E' takes the validity away, and the unreadable "00x0.00" clears OutOfRange but
    // stays invalid. A comma is read as a decimal mark, so " 0003,50" gives 3.5. The long frame
    // has six more digits between its letter and ETX, and these must not disturb the weight.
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

// Replies that are not the indicator's answer to the command just sent are
// no reading, however well they parse: digits and blanks on a noisy line
// once made a valid 0 kg.
std::vector<TDriverCase> R420ReplyCheckCases(const QString& cls) {
    // The same prefixes as in R420Cases, so the rest of each name must differ from the names used
    // there.
    const std::string n = cls.startsWith("TTcp") ? "R420Tcp_" : "R420_";
    // The first three replies are well formed and differ from a good gross reply in one point
    // each: the register number, an unknown letter, or the net register's letter. They are written
    // out in full so that the wrong part is visible. The noise case then lets four time-outs pass
    // and expects a single notification, an invalid one.
    return {
        {n + "ReplyOfAnotherRegisterIsNoReading",
         cls,
         {Open(), Advance(300, {.Written = "20050026:;"}),
          Feed("20050027: 005.00 kg N;\r", {.Valid = false, .Alive = false, .Changes = L{}})}},
        {n + "UnknownStatusLetterIsNoReading",
         cls,
         {Open(), Advance(300), Feed("20050026: 005.00 kg X;\r", {.Valid = false, .Changes = L{}})}},
        {n + "NetLetterFromTheGrossRegisterIsNoReading",
         cls,
         {Open(), Advance(300), Feed("20050026: 005.00 kg N;\r", {.Valid = false, .Changes = L{}})}},
        {n + "NoiseOfDigitsAndBlanksIsNoReading",
         cls,
         {Open(), Advance(300), Feed("0 0 0 0 0 0 0 0 0 0 0 0 ;\r", {.Valid = false, .Changes = L{}}),
          Advance(1500 * 4, {.Valid = false, .Changes = L{false}})}},
    };
}

// Builds the list afresh on each call. It is needed twice, by the parameterised suite and by the
// locale test, so a list added here runs in both.
std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    // Each part is taken by value on purpose. The elements of the braced list are const, and
    // moving cases out of a const reference would quietly copy them.
    for (auto part : {R420Cases("TSerialRinstrum_R420"), R420Cases("TTcpIp_RinstrumR420"),
                      R420ReplyCheckCases("TSerialRinstrum_R420"), R420ReplyCheckCases("TTcpIp_RinstrumR420"),
                      R420TcpOnlyCases(), R320Cases(), RinstrumAutoCases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

// Needs no members: it gives the suite its name and its parameter type.
class RinstrumCases : public ::testing::TestWithParam<TDriverCase> {};

// One test per case, so a failure names the case that broke, though not by this name how its bytes
// were split.
TEST_P(RinstrumCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

// The case name becomes the last part of the test name, as in
// Built/RinstrumCases.HoldsForEveryChunking/R420_ZeroThenGross. Googletest accepts only letters,
// digits and underscores there. AllCases runs while the tests are being registered, before any
// test body, so it must not rely on something a test sets up.
INSTANTIATE_TEST_SUITE_P(Built, RinstrumCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(RinstrumCasesLocale, UnderDecimalCommaLocale) {
    // All cases run inside this one test, so a test filter cannot pick a single case under this
    // locale. The suite has its own name because googletest does not let plain tests share a suite
    // with a different fixture class.
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
