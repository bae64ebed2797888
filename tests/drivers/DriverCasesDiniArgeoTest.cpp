// Cases of the Dini Argeo drivers: main frames, every status branch, junk
// before a frame, commands and their priority, time-outs and reconnects; the
// multi-channel driver's round robin over its packs, replies, channel states,
// silent packs and the commands sent to one pack.
// Each runs whole, byte by byte and split at every position, and once more
// under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using L = QList<bool>;

// Frames as the indicators send them.
const QByteArray DiniSt = "ST,GS,+0012.50kg \r\n";
// The frame is 34 bytes long with its CR LF and carries gross 12.500 and tare 2.500, so the cases
// expect net 12.5 - 2.5 = 10. The blanks count as much as the digits: DiniReq_WrongLengthWaits
// adds one blank to a 19-byte single-weight reply, and the 20 bytes then sit in the buffer without
// giving a reading.
const QByteArray DiniReq34 = "ST   +   12.500     +    2.500  \r\n";

// The frame comes to 52 bytes only when the status has two characters and the number six; a
// shorter argument would shift the fields after it. The weights are fixed, so a good record gives
// net 100 - 20 = 80. The number is passed as text to let a case send "00A711", which must leave
// AlibiNbr at 0 while the weights of the same record still count.
QByteArray DiniAlibi(const QByteArray& number, const QByteArray& status = "ST") {
    // status 4-5, gross 9-18, tare 24-33, record number 43-48 (from 1)
    return "PID" + status + "   " + "+  100.000" + "     " + "+   20.000" + "         " + number + "  \r\n";
}

std::vector<TDriverCase> DiniContCases() {
    const QString cls = "TSerialDiniArgeo_Cont";
    // The silence case shows the timing the others lean on. The poll at 300 ms arms the time-out,
    // then each 1500 ms without data is one miss. The first miss clears Alive and Stable but keeps
    // 12.5 as a valid weight, the third leaves RetryCount at 3, and the fourth sets the weights to
    // 0 and Valid to false. An overload frame behaves differently from silence: it sets OutOfRange
    // and keeps the last weight, 12.5, valid.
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
          Advance(1500, {.Net = 12.5,
                         .Stable = false,
                         .Valid = true,
                         .Alive = false,
                         .RetryCount = 1,
                         .Changes = L{true, true}}),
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

// This driver has to ask: each poll, 300 ms apart, writes one command, and a reply is fed only
// after an Advance that has sent the request. A case that feeds a frame without that Advance gets
// no reading. Written adds up like Changes, so an expected "READ\r\nCLEAR\r\n" covers the
// unchecked first poll as well as the one just made.
std::vector<TDriverCase> DiniReqCases() {
    const QString cls = "TSerialDiniArgeo_Req";
    // When several commands wait, one goes out per poll, in the order ZERO, TARE, PID, then the
    // normal READ. The tare key sends TARE when the tare is 0 and CLEAR when one is held, such as
    // the 2.5 from DiniReq34. After a time-out a READ is sent again at once, but an unanswered
    // ZERO is not: the next command is READ. Unlike the continuous driver, an overload here sets
    // the weights to 0 and clears Valid.
    return {
        // Only the reply to a request sent, within its reply window, is
        // read: a line from another device that took the port is not, nor one
        // after the reply.
        {"DiniReq_LineWithoutARequestIsNoReading",
         cls,
         {Open(), Feed(DiniReq34, {.Valid = false, .Alive = false, .Changes = L{}}),
          Advance(300, {.Written = "READ\r\n"}), Feed(DiniReq34, {.Valid = true, .Changes = L{true}}),
          Feed("ST   +   99.000     +    2.500  \r\n", {.Gross = 12.5, .Changes = L{}}),
          Advance(300, {.Written = "READ\r\n"}), Feed(DiniReq34, {.Changes = L{true}})}},
        // The first missed reply: the reading is kept until the give-up, but
        // it is no longer steady and the listener is told at once.
        {"DiniReq_FirstMissedReplyMarksTheReadingNotSteady",
         cls,
         {Open(), Advance(300), Feed(DiniReq34, {.Stable = true, .Valid = true}),
          Advance(300 + 1500, {.Gross = 12.5,
                               .Stable = false,
                               .Valid = true,
                               .Alive = false,
                               .Changes = L{true, true},
                               .AliveChanges = L{true, false}})}},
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
          Advance(1500, {.Valid = true, .RetryCount = 3, .Written = "READ\r\n", .Changes = L{true, true}}),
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

// ---- multi-channel packs ----

// One pack's reply: "<nn><status1>,<weight1>,<status2>,<weight2>,…,xx" CR LF.
QByteArray PackReply(int pack, std::array<const char*, 4> statuses, std::array<const char*, 4> weights) {
    // The number is padded to two digits because the status follows it with no separator: pack 1
    // with status ST must start "01ST", not "1ST".
    QByteArray reply = QByteArray::number(pack).rightJustified(2, '0');
    // The first pair gets no comma in front, as it joins the pack number directly. Wrapping the
    // literal in QByteArray is needed, since two plain C strings cannot be added with +.
    for (int k = 0; k < 4; ++k)
        reply += QByteArray(k == 0 ? "" : ",") + statuses[k] + "," + weights[k];
    // With two-letter statuses and eight-character weights the reply has nine comma-separated
    // fields and 54 bytes including CR LF. RepliesThatAreNoReading breaks this shape in turn:
    // eight fields, a pack number 05, a one-letter status, and seven-character weights that bring
    // the total down to 50.
    return reply + ",xx\r\n";
}

// All four channels get the same weight, so a pack adds four times that weight to the total: 4 by
// default, -10 for "-0002.50". Pass eight characters, or the reply no longer has its normal
// length.
QByteArray SteadyPack(int pack, const char* weight = "+0001.00") {
    return PackReply(pack, {"ST", "ST", "ST", "ST"}, {weight, weight, weight, weight});
}

// An expected channel can be invalid in two ways. A weight that cannot be read becomes 0 with its
// status kept, Ch(0, "ST", false), even if the channel held 1 before. A pack that went silent
// keeps its last weight, Ch(1, "ST", false).
TChannelState Ch(double value, const char* status, bool valid = true) {
    return {value, QString::fromLatin1(status), valid};
}

// The arguments are in the opposite order to the members of TPackState, so that the active flag
// can have a default. Swap them here as well if the struct changes.
TPackState Pack(std::array<TChannelState, 4> channels, bool active = true) {
    return {active, channels};
}

// Expected state of an active pack that has not answered yet: its four channels still hold the
// default TChannelState.
const TPackState Untouched = Pack({});
// The same for a pack that ActivePacks switched off. It needs its own constant because the active
// flag is part of the expected state.
const TPackState UntouchedInactive = Pack({}, false);

// Only the packs named stay active.
std::function<void(TTransmission&)> ActivePacks(std::vector<int> active) {
    // The list is captured by copy because the returned function runs after this one has ended. It
    // writes the flag of each pack, true or false, so an empty list switches them all off, which
    // NoActivePackKeepsTheCycle relies on.
    return [active](TTransmission& t) {
        for (auto& pack : t.ChannelPacks)
            pack->IsActive = std::find(active.begin(), active.end(), pack->PackNr) != active.end();
    };
}

// Pointers to members let one helper serve both zero and tare, each of which has its own pack
// number and request flag in TTransmission.
TStep PackRequest(qint32 TTransmission::*packNr, bool TTransmission::*request, int pack) {
    // The step runs later, when the case is played, so the two member pointers and the pack number
    // are captured by value; references to these parameters would dangle by then.
    return Act([=](TTransmission& t) {
        // The number says where the command goes: 3 with a zero request gives "03ZERO". With 0
        // there is no target, so the request stays set and the polls carry on with REXT reads.
        t.*packNr = pack;
        t.*request = true;
    });
}

// The serial and the TCP driver must behave alike on these cases, so the class name is a parameter
// and the list is built once for each. A case that holds for one of them alone belongs in a list
// of its own, as with DiniPacksTcpCases.
std::vector<TDriverCase> DiniPacksCases(const QString& cls) {
    // The class name goes into the case name because both lists end up in one suite, and
    // GoogleTest requires unique parameter names there.
    const std::string n = cls.toStdString() + "_";
    // The channels add up to 10 + 20 + 0 + 30 = 60. The ZR channel is there on purpose: once the
    // other packs have answered, the total is expected to be stable, so ZR does not make a pack
    // unsteady, whereas a ZR frame from the single-channel drivers gives Stable false.
    const QByteArray pack1 =
        PackReply(1, {"ST", "ST", "ZR", "ST"}, {"+0010.00", "+0020.00", "+0000.00", "+0030.00"});
    // Net is the sum over the packs, and it becomes valid once each active pack has answered: in
    // the round robin it goes 60, 64, 68, 72 and only the last is valid. In
    // SilentPackIsNoLongerValid the total is still valid right after the time-out of pack 2; the
    // next reply, from pack 1, works it out anew and finds it invalid, with the 8 kept. An
    // overloaded channel still counts in the sum, 99 + 1 + 1 + 1 = 102, and sets OutOfRange
    // without clearing Valid.
    return {
        {n + "RoundRobinOverAllPacks",
         cls,
         {Open(), Advance(300, {.Written = "01REXT\r\n"}),
          Feed(pack1, {.Net = 60,
                       .Gross = 60,
                       .Tare = 0,
                       .Stable = false,
                       .Valid = false,
                       .OutOfRange = false,
                       .WeightKind = 1,
                       .Changes = L{false},
                       .Packs = std::vector<TPackState>{Pack({Ch(10, "ST"), Ch(20, "ST"), Ch(0, "ZR"),
                                                              Ch(30, "ST")}),
                                                        Untouched, Untouched, Untouched}}),
          Advance(300, {.Written = "02REXT\r\n"}), Feed(SteadyPack(2), {.Net = 64, .Valid = false}),
          Advance(300, {.Written = "03REXT\r\n"}), Feed(SteadyPack(3)),
          Advance(300, {.Written = "04REXT\r\n"}),
          Feed(SteadyPack(4),
               {.Net = 72, .Gross = 72, .Stable = true, .Valid = true, .Changes = L{false, false, true}}),
          Advance(300, {.Written = "01REXT\r\n"})}},
        {n + "OnlyPackTwo",
         cls,
         {Open(), Advance(300, {.Written = "02REXT\r\n"}),
          Feed(SteadyPack(2, "-0002.50"),
               {.Net = -10,
                .Stable = true,
                .Valid = true,
                .Packs = std::vector<TPackState>{UntouchedInactive,
                                                 Pack({Ch(-2.5, "ST"), Ch(-2.5, "ST"), Ch(-2.5, "ST"),
                                                       Ch(-2.5, "ST")}),
                                                 UntouchedInactive, UntouchedInactive}}),
          Advance(300, {.Written = "02REXT\r\n"}), Feed(SteadyPack(2)),
          Advance(300, {.Written = "02REXT\r\n"})},
         ActivePacks({2})},
        {n + "PacksOneAndThree",
         cls,
         {Open(), Advance(300, {.Written = "01REXT\r\n"}), Feed(SteadyPack(1)),
          Advance(300, {.Written = "03REXT\r\n"}), Feed(SteadyPack(3), {.Net = 8, .Valid = true}),
          Advance(300, {.Written = "01REXT\r\n"})},
         ActivePacks({1, 3})},
        // A reply names its pack: it is stored there, whichever was asked.
        {n + "ReplyForAnotherPack",
         cls,
         {Open(), Advance(300, {.Written = "01REXT\r\n"}),
          Feed(SteadyPack(3, "+0005.00"),
               {.Net = 20,
                .Valid = false,
                .Changes = L{false},
                .Packs = std::vector<TPackState>{Untouched, Untouched,
                                                 Pack({Ch(5, "ST"), Ch(5, "ST"), Ch(5, "ST"), Ch(5, "ST")}),
                                                 Untouched}})}},
        {n + "OverloadAndUnreadableChannels",
         cls,
         {Open(), Advance(300),
          Feed(PackReply(1, {"OL", "ST", "ST", "ST"}, {"+0099.00", "+0001.00", "+0001.00", "+0001.00"}),
               {.Net = 102, .Stable = false, .Valid = true, .OutOfRange = true}),
          Advance(300),
          Feed(PackReply(1, {"ST", "ST", "ST", "ST"}, {"+0001.00", "+00x1.00", "+0001.00", "+0001.00"}),
               {.Net = 3,
                .Stable = true,
                .Valid = false,
                .OutOfRange = false,
                .Packs =
                    std::vector<TPackState>{Pack({Ch(1, "ST"), Ch(0, "ST", false), Ch(1, "ST"), Ch(1, "ST")}),
                                            UntouchedInactive, UntouchedInactive, UntouchedInactive}})},
         ActivePacks({1})},
        // A pack that stops answering no longer counts as valid; the reads
        // go on to the other packs.
        {n + "SilentPackIsNoLongerValid",
         cls,
         {Open(), Advance(300), Feed(SteadyPack(1)), Advance(300, {.Written = "01REXT\r\n02REXT\r\n"}),
          Feed(SteadyPack(2), {.Net = 8, .Valid = true}), Advance(300), Feed(SteadyPack(1)),
          Advance(300, {.Written = "01REXT\r\n02REXT\r\n"}),
          Advance(1500, {.Valid = true, .Written = "01REXT\r\n"}),
          Feed(SteadyPack(1),
               {.Net = 8,
                .Valid = false,
                .Packs = std::vector<TPackState>{Pack({Ch(1, "ST"), Ch(1, "ST"), Ch(1, "ST"), Ch(1, "ST")}),
                                                 Pack({Ch(1, "ST", false), Ch(1, "ST", false),
                                                       Ch(1, "ST", false), Ch(1, "ST", false)}),
                                                 UntouchedInactive, UntouchedInactive}})},
         ActivePacks({1, 2})},
        // Zero and tare go to the pack chosen for them; one for no pack waits.
        {n + "ZeroAndTareToTheirPack",
         cls,
         {Open(), PackRequest(&TTransmission::ZeroPackNr, &TTransmission::ZeroRequest, 3),
          PackRequest(&TTransmission::TarePackNr, &TTransmission::TareRequest, 2),
          Advance(300, {.Written = "03ZERO\r\n"}), Feed("OK\r\n", {.Changes = L{false}}),
          Advance(300, {.Written = "02TARE\r\n"}), Feed("OK\r\n"),
          PackRequest(&TTransmission::ZeroPackNr, &TTransmission::ZeroRequest, 0),
          Advance(300, {.Written = "01REXT\r\n"}), Feed(SteadyPack(1)),
          Advance(300, {.Written = "02REXT\r\n"}),
          Act([](TTransmission& t) { EXPECT_TRUE(t.ZeroRequest) << "a zero for no pack stays pending"; })}},
        // With no pack chosen nothing is asked, but the time-out still runs,
        // so the reads start again once a pack is.
        {n + "NoActivePackKeepsTheCycle",
         cls,
         {Open(), Advance(300, {.Written = ""}), Advance(1500, {.RetryCount = 1, .Written = ""}),
          Act([](TTransmission& t) { t.ChannelPacks[2]->IsActive = true; }),
          Advance(1500, {.RetryCount = 2, .Written = "03REXT\r\n"}),
          Feed(SteadyPack(3), {.Net = 4, .Valid = true, .RetryCount = 0})},
         ActivePacks({})},
        {n + "RepliesThatAreNoReading",
         cls,
         {Open(), Advance(300),
          Feed("01ST,+0001.00,ST,+0001.00,ST,+0001.00,ST,+0001.00\r\n", {.Changes = L{}}), // 8 fields
          Advance(1500, {.Buffer = ""}),
          Feed("05ST,+0001.00,ST,+0001.00,ST,+0001.00,ST,+0001.00,xx\r\n", {.Changes = L{}}), // no such pack
          Advance(1500),
          Feed("01ST,+0001.00,S,+0001.00,ST,+0001.00,ST,+0001.00,xxxx\r\n", {.Changes = L{}}), // short status
          Advance(1500),
          Feed("01ST,+001.00,ST,+001.00,ST,+001.00,ST,+001.00,xx\r\n", {.Changes = L{}})}}, // 50 characters
    };
}

// Kept apart from the shared list because giving up closes the connection here, which the serial
// driver's cases do not expect.
std::vector<TDriverCase> DiniPacksTcpCases() {
    const QString cls = "TTcpIp_DiniArgeoDFWKRP_Req";
    // The six requests checked at the end are the first poll, the second poll, one after each of
    // the three time-outs that leave the link open, and one after the reconnect. The fourth
    // time-out writes nothing, as it closes the link; the link is back 1500 ms later, and the next
    // poll follows 300 ms after that.
    return {
        {"DiniPacksTcp_SilentPeerClosesAndReconnects",
         cls,
         {Open(), Advance(300), Feed(SteadyPack(1)),
          Advance(300 + 1500 * 3, {.Valid = true, .Connected = true}),
          Advance(1500, {.Net = 0, .Valid = false, .Connected = false}), Advance(1500, {.Connected = true}),
          Advance(300, {.Written = "01REXT\r\n01REXT\r\n01REXT\r\n01REXT\r\n01REXT\r\n01REXT\r\n"})},
         ActivePacks({1})},
    };
}

// The list is built anew on each call, once for the parameterised suite and once for the locale
// test, so neither run can see changes made by the other.
std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all = DiniContCases();
    // The elements of a braced list are const, so part must be a copy for the std::move below to
    // move anything; with const auto& it would compile and quietly copy each case. A new group of
    // cases has to be added to this list, or neither test runs it.
    for (auto part : {DiniReqCases(), DiniPacksCases("TSerialDiniArgeoDFWKRP_Req"),
                      DiniPacksCases("TTcpIp_DiniArgeoDFWKRP_Req"), DiniPacksTcpCases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

// The fixture holds no state, so nothing carries over from one case to the next through it.
class DiniArgeoCases : public ::testing::TestWithParam<TDriverCase> {};

// GoogleTest makes one test of this body for each case, so a failure names its case and the others
// still run.
TEST_P(DiniArgeoCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

// The lambda makes the case name the last part of the test name, for example
// Built/DiniArgeoCases.HoldsForEveryChunking/DiniCont_StableGross. GoogleTest accepts only
// letters, digits and underscores there, so case names must keep to them.
INSTANTIATE_TEST_SUITE_P(Built, DiniArgeoCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(DiniArgeoCasesLocale, UnderDecimalCommaLocale) {
    // The expected values are the same as in the normal run: "+0012.50" must still give 12.5, and
    // the frame with "+0012,75" must still give 12.75. The whole list runs inside this single
    // test.
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
