// Cases of the VRN drivers: the status-frame parser against its whole table
// once, then per class what it adds (mode, request, print style, time-out),
// and each other frame, record, line and ticket form of the family. Each
// case runs whole, byte by byte and split at every position, and once more
// under a decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

// Frames as the indicators send them.
const QByteArray StGs = "ST,GS,+0012.50kg\r\n";

// A case name from a class name: "TSerialVRN_73_27_Cont" -> "VRN_73_27_Cont",
// "TTcpIPVRN_73_27_Cont" -> "TcpVRN_73_27_Cont".
std::string ShortName(const QString& cls) {
    // Works on its own copy, so the class name handed to the registry stays whole. The match on
    // "TTcpIP" ignores case because the family spells it both ways: "TTcpIpVRN_76K_Prod_Cont" also
    // becomes "TcpVRN_76K_Prod_Cont". Keeping "Tcp" in front tells a TCP class from its serial
    // twin, whose prefix goes altogether; without it both would give the same case name. A name
    // with neither prefix comes back unchanged.
    QString name = cls;
    if (name.startsWith("TSerial"))
        name.remove(0, 7);
    else if (name.startsWith("TTcpIP", Qt::CaseInsensitive))
        name.replace(0, 6, "Tcp");
    return name.toStdString();
}

// Handed to a case as its fourth value, to set the driver up for ticket numbers. Cases that leave
// it out run with the alibi number off, and the same 73K.1 ticket then gives AlibiNbr 0 instead of
// 42.
void AlibiOn(TTransmission& t) {
    t.AlibiEnabled = true;
}

// 78.1 records: sign and six digits at 5-11 (gross) and 56-62 (net).
QByteArray Record78(const QByteArray& gross, const QByteArray& net) {
    // Positions count from 1: 4 + 7 + 44 + 7 + 40 characters make a record of 102. Nothing is
    // padded here, so both weights must be exactly seven characters, as "+001250" is; a shorter
    // gross would move the net off 56-62.
    return "G   " + gross + QByteArray(44, ' ') + net + QByteArray(40, ' ');
}
// 78.1 print block: gross at 17-23, net at 68-74.
QByteArray Block78(const QByteArray& gross, const QByteArray& net) {
    // 3 + 13 + 7 + 44 + 7 + 46 gives exactly 120 characters, the length the print driver waits
    // for. The block ends in blanks, so a case can feed the first 119 and then a single blank to
    // complete it. Both weights must be seven characters here too.
    return "NO." + QByteArray(13, ' ') + gross + QByteArray(44, ' ') + net + QByteArray(46, ' ');
}
// 71K.8 ticket: gross 18-29, tare 35-46, net 52-63, 69 characters.
QByteArray Ticket71K8(const QByteArray& gross, const QByteArray& tare, const QByteArray& net) {
    // 17 + 12 + 5 + 12 + 5 + 12 + 6 makes the 69 characters. Each weight is filled up to 12 from
    // the left, so an empty one becomes 12 blanks and the ticket keeps its length and positions;
    // that is how the missing-field cases are built. A weight longer than 12 is not cut and would
    // shift all that follows.
    return QByteArray(17, '=') + gross.rightJustified(12) + " TARE" + tare.rightJustified(12) + "  NET" +
           net.rightJustified(12) + " kg \r\n";
}
// Ends every line, the last one included, so the number of line ends equals the number of entries.
// An empty entry still gives a bare line end and counts as a line, which matters to drivers that
// recognise a ticket by its line count.
QByteArray Lines(const QList<QByteArray>& lines, const QByteArray& end = "\r\n") {
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + end;
    return out;
}
// Net is the fifth line and gross the sixth. The list holds eleven lines and is cut to the number
// asked for, so 8 and 10 give tickets that are one line short or one line long with the weights
// still in place. Asking for more than eleven gives eleven.
QByteArray FrTicket(const QByteArray& net, const QByteArray& gross, int lines = 9) {
    QList<QByteArray> l = {"FR 0042", "17.12.2026", "TRUCK", "", net, gross, "", "", "", "", ""};
    return Lines(l.mid(0, lines));
}
// Seven lines, 63 characters: the number in the first, gross in the second, net in the fourth.
// There is no tare line; the expected tare of 250 is 1250 - 1000. The last line is the three
// characters "x", CR and LF, which other cases cut off to get a ticket of six lines.
const QByteArray Ticket73K1 = "TICKET  NO.0042\r\nG:+    1250.0kg\r\nx\r\nN:+    1000.0kg\r\nx\r\nx\r\nx\r\n";

// The same ticket with its last line as long as it takes for the ticket to
// be size characters long, as a print layout with a longer footer sends it.
QByteArray Ticket73K1Of(qsizetype size) {
    // Dropping the last three characters leaves six complete lines of 60 characters. For a size of
    // 104 the new last line is 104 - 60 - 2 = 42 times "x" plus CR LF, so the ticket still has
    // seven lines and only its length grows. Sizes below 62 cannot be met, as the six lines and
    // the last line end already take that much.
    const QByteArray head = Ticket73K1.left(Ticket73K1.size() - 3);
    return head + QByteArray(size - head.size() - 2, 'x') + "\r\n";
}

// ---- the status frame, against its whole table ----

std::vector<TDriverCase> StatusFrameCases() {
    // One plain continuous class stands for the parser here. The poll comes every 300 ms and drops
    // what is left in the buffer; a time-out comes after 1500 ms of silence. Three time-outs, 4500
    // ms, leave the weight valid but Alive false, and the fourth zeroes it. The frame without an
    // end has 16 + 20 = 36 characters, more than the 30 allowed, so the CR LF that follows finds
    // no header any more.
    const QString cls = "TSerialVRN_Cont";
    // Changes lists the Valid flag at each change report since the last step that named Changes,
    // not since the last step. After a stable, an unstable and a tare frame, the overload step
    // therefore expects true, true, true, false less whatever an earlier step has checked; here
    // that is the three frames before it: true, true, false. Written gathers in the same way.
    // Naming either one in a new step in the middle shortens what the later steps must expect.
    return {
        {"Status_StableGross",
         cls,
         {Open({.Written = ""}), Feed(StGs, {.Net = 12.5,
                                             .Gross = 12.5,
                                             .Tare = 0,
                                             .Stable = true,
                                             .Valid = true,
                                             .OutOfRange = false,
                                             .Alive = true,
                                             .WeightKind = 2,
                                             .Changes = L{true}})}},
        {"Status_StatusesAndKinds",
         cls,
         {Open(),
          Feed("US,NT,-0012.50kg\r\n", {.Net = -12.5, .Gross = -12.5, .Stable = false, .WeightKind = 1}),
          Feed("ST,TR,+0001.00kg\r\n",
               {.Net = 1, .Gross = 1, .Tare = 0, .Stable = true, .Valid = true, .WeightKind = 3}),
          Feed("OL,GS,+0012.50kg\r\n", {.Net = 1,
                                        .Stable = false,
                                        .Valid = false,
                                        .OutOfRange = true,
                                        .WeightKind = 3,
                                        .Changes = L{true, true, false}}),
          Feed(StGs, {.Net = 12.5, .Valid = true, .OutOfRange = false})}},
        {"Status_DashFieldIsNoWeight",
         cls,
         {Open(), Feed(StGs),
          Feed("ST,GS,--------kg\r\n", {.Net = 0,
                                        .Gross = 0,
                                        .Stable = true,
                                        .Valid = false,
                                        .Alive = true,
                                        .Changes = L{true, false}})}},
        // Blanks, signs and unit letters in the weight field are left out;
        // bytes before the header go.
        {"Status_JunkBeforeAndBlanksInside",
         cls,
         {Open(), Feed(QByteArray("\x7f\x00", 2) + "ST,GS,+ 12.5 0kg\r\n", {.Net = 12.5, .Valid = true}),
          Feed("ST,NT,+0012,75kg\r\n", {.Net = 12.75, .WeightKind = 1})}},
        // Line noise is no weight: a status without a weight kind is no
        // header, and a field holding other characters is no number.
        {"Status_NoiseIsNoFrameOrNoWeight",
         cls,
         {Open(), Feed("ST,GS,+00:2.50kg\r\n", {.Net = 0, .Valid = false, .Changes = L{false}}),
          Feed("ST,XX,+0012.50kg\r\n", {.Valid = false, .Changes = L{}}), Advance(300, {.Buffer = ""}),
          Feed(StGs, {.Net = 12.5, .Valid = true})}},
        // A frame torn short is dropped, never merged with the next one.
        {"Status_ShortFrameIsDropped",
         cls,
         {Open(), Feed("ST,GS,+12\r\n", {.Valid = false, .Changes = L{}}),
          Feed(StGs, {.Net = 12.5, .Changes = L{true}})}},
        {"Status_HeaderWithoutEndIsDroppedBeyond30",
         cls,
         {Open(), Feed("ST,GS,+0012.50kg" + QByteArray(20, ' '), {.Changes = L{}}),
          Feed("\r\n", {.Valid = false, .Changes = L{}})}},
        // The first frame of a chunk counts; what follows its CR goes.
        {"Status_FirstOfTwoFramesInAChunk",
         cls,
         {Open(), Feed("ST,GS,+0001.00kg\r\nUS,NT,+0002.00kg\r\n",
                       {.Net = 1, .Stable = true, .Changes = L{true}, .Buffer = ""})},
         {},
         true},
        {"Status_SilenceInvalidatesAtTheFourthTimeout",
         cls,
         {Open(), Feed(StGs), Advance(300, {.Buffer = ""}),
          Advance(1500 * 3,
                  {.Net = 12.5, .Valid = true, .Alive = false, .RetryCount = 3, .Changes = L{true, true}}),
          Advance(1500, {.Net = 0, .Gross = 0, .Stable = false, .Valid = false, .Changes = L{false}}),
          Feed(StGs, {.Net = 12.5, .Valid = true, .Alive = true, .RetryCount = 0, .Changes = L{true}})}},
        {"Status_CloseClearsValid",
         cls,
         {Open(), Feed(StGs), CloseDriver({.Valid = false, .Alive = false, .Connected = false})}},
        {"Status_ClosedPortIsReopened",
         cls,
         {Open(), Feed(StGs), ClosePeer({.Valid = false, .Connected = false}),
          Advance(1500, {.Connected = true}), Feed(StGs, {.Valid = true, .Alive = true})}},
    };
}

// ---- what each status-frame class adds ----

std::vector<TDriverCase> StatusClassCases() {
    // Each class gets cases of its own under a name made by ShortName, so a failure points to the
    // class. The continuous classes end with 300 ms and an empty Written: that is the moment at
    // which a command-mode class sends its request, and these must send nothing.
    std::vector<TDriverCase> cases;
    // The _Gross and _Net classes read the kind from each frame, as _Cont.
    for (const char* cls :
         {"TSerialVRN_71K_9_2_Cont", "TSerialVRN_71K_9_2_Cont_Gross", "TSerialVRN_71K_9_2_Cont_Net",
          "TSerialVRN_71K_9_1_Cont", "TSerialVRN_71K_9_1_Cont_Gross", "TSerialVRN_71K_9_1_Cont_Net"})
        cases.push_back({ShortName(cls) + "_KindFromTheFrame",
                         cls,
                         {Open(), Feed(StGs, {.Net = 12.5, .Valid = true, .WeightKind = 2}),
                          Feed("ST,NT,+0012.50kg\r\n", {.WeightKind = 1}), Advance(300, {.Written = ""})}});
    // Both command-mode classes must behave alike, so they share the cases. They differ from the
    // continuous ones in writing to the line, which is why Written is checked at nearly every
    // step.
    for (const char* cls : {"TSerialVRN_71K_9_2_CommandMode", "TSerialVRN_71K_9_1_CommandMode"}) {
        const std::string name = ShortName(cls);
        // The steps of 299 ms and 1 ms pin the first request to exactly 300 ms after opening. Zero
        // and tare are pressed between two polls, and the next check still finds a single "RW", so
        // neither key has sent anything nor put the request off.
        cases.push_back({name + "_AsksRwAndReadsTheReply",
                         cls,
                         {Open(), Advance(299, {.Written = ""}), Advance(1, {.Written = "RW\r\n"}),
                          Feed("ST,NT,+0001.00kg\r\n", {.Net = 1, .Valid = true, .WeightKind = 1}),
                          // No zero or tare command on this line.
                          Zero(), TareKey(), Advance(300, {.Written = "RW\r\n"})}});
        // Two answered or due polls write two requests. Then each of the three time-outs repeats
        // "RW" while the last weight stays valid, and the fourth, 6000 ms into the silence, zeroes
        // the reading but asks once more, so that an indicator coming back is heard. The changes
        // are the frame, the report still valid, and the loss.
        cases.push_back(
            {name + "_SilenceRepeatsTheRequestThenGivesUp",
             cls,
             {Open(), Advance(300), Feed(StGs), Advance(300, {.Written = "RW\r\nRW\r\n"}),
              Advance(1500 * 3, {.Valid = true, .RetryCount = 3, .Written = "RW\r\nRW\r\nRW\r\n"}),
              Advance(1500,
                      {.Net = 0, .Valid = false, .Written = "RW\r\n", .Changes = L{true, true, false}})}});
    }
    // A print stays until the next one: no poll, no time-out.
    for (const char* cls : {"TSerialVRN_71K_8_PrintMode", "TSerialVRN_71K_9_2_PrintMode"})
        cases.push_back(
            {ShortName(cls) + "_PrintStaysUntilTheNext",
             cls,
             {Open({.Alive = true}), Feed(StGs, {.Net = 12.5, .Valid = true, .Changes = L{true}}),
              Advance(60000, {.Net = 12.5, .Valid = true, .Alive = true, .Written = "", .Changes = L{}}),
              Feed("ST,GS,+0020.00kg\r\n", {.Net = 20, .Changes = L{true}}),
              CloseDriver({.Valid = true, .Alive = false})}});
    // The TCP class takes the same frames but searches only a window of the newest characters. In
    // the window case 29 filler bytes and 17 frame bytes make 46, one more than fits: the oldest
    // filler byte must fall out, not the CR.
    const QString tcp = "TTcpIPVRN_71K_8_Cont";
    // The kind follows the header: TR gives 3 and GS gives 2. The weight field is the eight
    // characters after the header, and blanks and letters in it are left out before reading, so
    // "-1 2.5k0" is read as -12.50.
    cases.push_back({"Tcp71K8_TareKindAndLettersInTheField",
                     tcp,
                     {Open(),
                      Feed("ST,TR,+  12.50kg\r\n", {.Net = 12.5,
                                                    .Gross = 12.5,
                                                    .Stable = true,
                                                    .Valid = true,
                                                    .WeightKind = 3,
                                                    .Changes = L{true}}),
                      Feed("US,GS,-1 2.5k0kg\r\n", {.Net = -12.5, .Stable = false, .WeightKind = 2})}});
    // The newest 45 characters are searched, the newest one included: the
    // CR that just came ends the frame.
    cases.push_back({"Tcp71K8_NewestCharacterIsKept",
                     tcp,
                     {Open(), Feed(QByteArray(29, 'x') + "ST,GS,+0012.50kg\r", {.Net = 12.5, .Valid = true})},
                     {},
                     true});
    // The first three time-outs leave the socket open and the weight valid. The fourth zeroes the
    // reading and closes the socket, and the link is up again only one more interval of 1500 ms
    // later. The serial class takes a frame straight after its fourth time-out, with no such step
    // between.
    cases.push_back(
        {"Tcp71K8_SilenceClosesAndReconnects",
         tcp,
         {Open(), Feed(StGs), Advance(300),
          Advance(1500 * 3, {.Valid = true, .Alive = false, .Connected = true}),
          Advance(1500, {.Net = 0, .Valid = false, .Connected = false, .Changes = L{true, true, false}}),
          Advance(1500, {.Connected = true}), Feed(StGs, {.Net = 12.5, .Valid = true, .Alive = true})}});
    return cases;
}

// ---- 76K: the last complete line counts ----

std::vector<TDriverCase> Vrn76KCases() {
    // This parser differs from the plain status frame in two ways that are easy to mix up. Of two
    // frames in one chunk the newer counts, not the first, and "+ 12.5 0" is no number here, while
    // the other parser reads it as 12.50.
    const QString cls = "TSerialVRN_76K_Cont";
    // In the two-and-a-half case the second frame gives 2 and the torn third is dropped with the
    // rest, so the buffer ends empty. "UL" or "OL" in the weight field marks the reading out of
    // range even though the status says ST, and the last net of 12.5 stays; an unreadable field
    // sets the net to 0 instead.
    return {
        {"76K_StableGross",
         cls,
         {Open(), Feed(StGs, {.Net = 12.5, .Stable = true, .Valid = true, .WeightKind = 2})}},
        // A newer unstable frame wins over an older stable one.
        {"76K_NewestFrameWins",
         cls,
         {Open(), Feed("ST,GS,+0012.50kg\r\nUS,NT,+0013.00kg\r\n",
                       {.Net = 13, .Stable = false, .WeightKind = 1, .Changes = L{true}, .Buffer = ""})},
         {},
         true},
        {"76K_SecondOfTwoAndAHalfFrame",
         cls,
         {Open(), Feed("ST,GS,+0001.00kg\r\nST,GS,+0002.00kg\r\nST,GS,+00",
                       {.Net = 2, .Changes = L{true}, .Buffer = ""})},
         {},
         true},
        {"76K_UnderloadMarkInTheField",
         cls,
         {Open(), Feed(StGs),
          Feed("ST,GS,+    UL kg\r\n",
               {.Net = 12.5, .Stable = false, .Valid = false, .OutOfRange = true, .Changes = L{true, false}}),
          Feed("ST,GS,+    OL kg\r\n", {.OutOfRange = true}),
          Feed("OL,GS,+0012.50kg\r\n", {.OutOfRange = true}),
          Feed(StGs, {.Valid = true, .OutOfRange = false})}},
        // The field is trimmed at its ends only: a blank inside is no number.
        {"76K_BlankInsideTheFieldIsNoNumber",
         cls,
         {Open(), Feed(StGs), Feed("ST,GS,+ 12.5 0kg\r\n", {.Net = 0, .Valid = false})}},
    };
}

// ---- 78.1 record and print block ----

std::vector<TDriverCase> Vrn78Cases() {
    // The record carries no stability mark, so the driver has to work it out from how long the
    // weights stay the same.
    const QString cont = "TSerialVRN_78_1_Continuous";
    // Tare is not in the record. The expected 250 is gross less net, 1250 - 1000.
    const QByteArray record = Record78("+001250", "+001000");
    // Equal records come at 0, 1000, 2000 and 3000 ms and are all unstable; the one at 3001 ms is
    // the first stable one, so the time must exceed 3000 ms. A change of 1 starts it again. In the
    // time-out case the last record comes 4800 ms after the first and would be stable had the
    // time-out not forgotten the start.
    return {
        {"78Cont_GrossNetAndStableAfter3000ms",
         cont,
         {Open(),
          Feed("xx" + record, {.Net = 1000, .Gross = 1250, .Tare = 250, .Stable = false, .Valid = true}),
          Advance(1000), Feed(record, {.Stable = false}), Advance(1000), Feed(record, {.Stable = false}),
          Advance(1000), Feed(record, {.Stable = false}), Advance(1), Feed(record, {.Stable = true}),
          Feed(Record78("+001251", "+001001"), {.Gross = 1251, .Stable = false})}},
        {"78Cont_UnreadableWeightKeepsTheReading",
         cont,
         {Open(), Feed(record), Feed(Record78("+00x250", "+001000"), {.Gross = 1250, .Valid = false})}},
        // A time-out forgets when the weight last changed.
        {"78Cont_TimeoutRestartsStability",
         cont,
         {Open(), Feed(record), Advance(1000), Feed(record), Advance(1000), Feed(record), Advance(1000),
          Feed(record), Advance(1800, {.RetryCount = 1}), Feed(record, {.Stable = false})}},
        {"78Print_WaitsFor120Characters",
         "TSerialVRN_78_1_PrintMode",
         {Open(), Feed("junk" + Block78("+001250", "+001000").left(119), {.Valid = false, .Changes = L{}}),
          Feed(
              " ",
              {.Net = 1000, .Gross = 1250, .Tare = 250, .Stable = true, .Valid = true, .Changes = L{true}})}},
    };
}

// ---- 71K.8 ticket ----

std::vector<TDriverCase> Vrn71K8TicketCases() {
    // This class waits for the full 69 characters and does not count lines. The quiet time runs
    // from the last burst, unlike the line-counted ticket further down, whose 3000 ms run from the
    // first chunk.
    const QString cls = "TSerialVRN_71K_8_PrintMode2";
    const QByteArray ticket = Ticket71K8("1250.0", "250.0", "1000.0");
    // The ticket is cut into three parts of 23. The two pauses of 2999 ms add up to 5998 ms, which
    // passes only because each burst starts the 3000 ms anew. With a blank tare the 250 is still
    // what gross less net gives; with a blank net everything goes to 0 and invalid, although gross
    // and tare can be read.
    return {
        {"71K8Ticket_ThreeBurstsWithin3s",
         cls,
         {Open(), Feed(ticket.left(23), {.Changes = L{}}), Advance(2999), Feed(ticket.mid(23, 23)),
          Advance(2999),
          Feed(ticket.mid(46), {.Net = 1000,
                                .Gross = 1250,
                                .Tare = 250,
                                .Stable = true,
                                .Valid = true,
                                .WeightKind = 1,
                                .Changes = L{true},
                                .Buffer = ""})}},
        {"71K8Ticket_QuietAfterABurstDropsIt",
         cls,
         {Open(), Feed(ticket.left(23)), Advance(3000, {.Buffer = ""}), Feed(ticket.mid(23)),
          Advance(100, {.Valid = false, .Changes = L{}})}},
        // A field that does not read never keeps the previous ticket's value.
        {"71K8Ticket_MissingFields",
         cls,
         {Open(), Feed(ticket),
          Feed(Ticket71K8("1250.0", "", "1000.0"), {.Net = 1000, .Gross = 1250, .Tare = 250, .Valid = true}),
          Feed(Ticket71K8("1300.0", "300.0", ""), {.Net = 0,
                                                   .Gross = 0,
                                                   .Tare = 0,
                                                   .Stable = false,
                                                   .Valid = false,
                                                   .Changes = L{true, true, false}})}},
        // 69 characters in which no field reads are line noise, no ticket.
        {"71K8Ticket_NoiseIsNoTicket",
         cls,
         {Open(), Feed(ticket),
          Feed(QByteArray(69, 'x'),
               {.Net = 1000, .Gross = 1250, .Valid = true, .Changes = L{true}, .Buffer = ""})}},
    };
}

// ---- 79.2 stream, 73.27 stream (serial and TCP) ----

std::vector<TDriverCase> Vrn79And7327ContCases() {
    // Dashes in the field mean overload for this class: the net of 12.5 stays and OutOfRange is
    // set. The plain status-frame class takes the same field as no weight and sets the net to 0.
    std::vector<TDriverCase> cases = {
        {"79Cont_FrameAndOverload",
         "TSerialVRN_79_2_Cont",
         {Open(),
          Feed(StGs, {.Net = 12.5, .Gross = 12.5, .Tare = 0, .Stable = true, .Valid = true, .WeightKind = 2}),
          Feed("US,NT,--------kg\r\n", {.Net = 12.5, .Stable = false, .OutOfRange = true, .WeightKind = 1}),
          Feed(StGs, {.OutOfRange = false})}},
        {"79Cont_OtherUnitIsNeverRead",
         "TSerialVRN_79_2_Cont",
         {Open(), Feed("ST,GS,+0012.50lb\r\n", {.Valid = false, .Changes = L{}})}},
    };
    // The serial and the TCP class must give the same results for the same bytes. Expectations
    // added here have to hold for both, so what differs between the links, such as closing and
    // reconnecting, belongs elsewhere.
    for (const char* cls : {"TSerialVRN_73_27_Cont", "TTcpIPVRN_73_27_Cont"}) {
        const std::string name = ShortName(cls);
        // A field with dashes is out of range and unstable even under the status ST, and the last
        // net of -12.5 is kept. The first step has already checked its own change, so the last
        // list covers the four frames after it: valid, overload, dashes, valid again.
        cases.push_back(
            {name + "_StatusesAndOverload",
             cls,
             {Open(), Feed(StGs, {.Net = 12.5, .Stable = true, .WeightKind = 2, .Changes = L{true}}),
              Feed("US,NT,-0012.50kg\r\n", {.Net = -12.5, .Stable = false, .WeightKind = 1}),
              Feed("OL,GS,+-------kg\r\n", {.Net = -12.5, .Valid = false, .OutOfRange = true}),
              Feed("ST,GS,--------kg\r\n", {.Stable = false, .Valid = false, .OutOfRange = true}),
              Feed(StGs, {.Valid = true, .OutOfRange = false, .Changes = L{true, false, false, true}})}});
        // Moving wins: an unstable frame anywhere beats a stable one.
        cases.push_back(
            {name + "_UnstableFrameWins",
             cls,
             {Open(), Feed("ST,GS,+0012.50kg\r\nUS,GS,+0013.00kg\r\n", {.Net = 13, .Stable = false})},
             {},
             true});
        // The three extra blanks make the frame 21 characters long instead of 18. Its 13.00 is
        // never taken and no change is reported; the bytes stay only until the driver clears its
        // buffer.
        cases.push_back(
            {name + "_FrameOfOtherLengthWaitsForThePoll",
             cls,
             {Open(), Feed(StGs), Feed("ST,GS,+0013.00kg   \r\n", {.Net = 12.5, .Changes = L{true}}),
              Advance(1500, {.Buffer = ""})}});
    }
    return cases;
}

// ---- 620 BT binary frame ----

std::vector<TDriverCase> Vrn620Cases() {
    // The length of 10 is given in full since the frame is binary data, eight characters and two
    // end bytes. Another byte in place of the first end byte makes it no frame, as the last case
    // shows.
    const QString cls = "TSerialVRN_620_BT_Cont";
    const QByteArray frame("xxx 1250\x81\x08", 10);
    // As with the 78.1 record, stability comes from time: equal frames at 0, 1000 and 1500 ms are
    // unstable and the one at 1501 ms is stable. The five changes show that each frame is
    // reported, even when its weight is the same. Dashes keep the weight and set OutOfRange; a
    // letter among the digits keeps the weight but clears Valid.
    return {
        {"620_StableOnlyAfter1500ms",
         cls,
         {Open(),
          Feed(frame,
               {.Net = 1250, .Gross = 1250, .Tare = 0, .Stable = false, .Valid = true, .WeightKind = 1}),
          Advance(1000), Feed(frame, {.Stable = false}), Advance(500), Feed(frame, {.Stable = false}),
          Advance(1), Feed(frame, {.Stable = true}),
          Feed(QByteArray("xxx 1260\x81\x08", 10),
               {.Net = 1260, .Stable = false, .Changes = L{true, true, true, true, true}})}},
        {"620_OverloadAndUnreadable",
         cls,
         {Open(), Feed(frame), Feed(QByteArray("xxx-----\x81\x08", 10), {.Net = 1250, .OutOfRange = true}),
          Feed(QByteArray("xxx ----\x81\x08", 10), {.OutOfRange = true}),
          Feed(QByteArray("xxx 12a0\x81\x08", 10), {.Net = 1250, .Valid = false, .OutOfRange = false})}},
        {"620_EndWithoutItsMarkIsNoFrame",
         cls,
         {Open(), Feed(QByteArray("xxx 1250\x80\x08", 10), {.Valid = false, .Changes = L{}})}},
    };
}

// ---- 76K production lines (serial and TCP) ----

std::vector<TDriverCase> Vrn76KProdCases() {
    std::vector<TDriverCase> cases;
    // The same lines go to the serial and the TCP class, which must read them alike.
    for (const char* cls : {"TSerialVRN_76K_Prod_Cont", "TTcpIpVRN_76K_Prod_Cont"}) {
        const std::string name = ShortName(cls);
        // The first line has status, kind, eight fields and the weight, 11 in all; the second has
        // ten fields in between, 13 in all. The weight is the last field in both, so its place has
        // to follow from the count. What stands between does not matter.
        cases.push_back({name + "_ElevenAndThirteenFields",
                         cls,
                         {Open(),
                          Feed("ST,NT,a,b,c,d,e,f,g,h,+12.50kg\r\n", {.Net = 12.5,
                                                                      .Gross = 12.5,
                                                                      .Tare = 0,
                                                                      .Stable = true,
                                                                      .Valid = true,
                                                                      .WeightKind = 1,
                                                                      .Changes = L{true}}),
                          Feed("US,GS,1,2,3,4,5,6,7,8,9,10,-0003.5kg\r\n",
                               {.Net = -3.5, .Stable = false, .WeightKind = 2})}});
        // The line with nine fields in between has 12 and comes last. Were it read, the net would
        // be 99; 12.5 shows that it is passed over and the older line still counts.
        cases.push_back(
            {name + "_LineOfTwelveFieldsIsSkipped",
             cls,
             {Open(), Feed("ST,NT,a,b,c,d,e,f,g,h,+12.50kg\r\nST,NT,a,b,c,d,e,f,g,h,i,+99.00kg\r\n",
                           {.Net = 12.5, .Valid = true})}});
        // Overload is no reading; the weights stay.
        cases.push_back({name + "_OverloadLine",
                         cls,
                         {Open(), Feed("ST,NT,a,b,c,d,e,f,g,h,+12.50kg\r\n"),
                          Feed("OL,NT,a,b,c,d,e,f,g,h,+99.99kg\r\n",
                               {.Net = 12.5, .Stable = false, .Valid = false, .OutOfRange = true}),
                          Feed("ST,NT,a,b,c,d,e,f,g,h,+--.--kg\r\n", {.Valid = false, .OutOfRange = true})}});
        // A line still arriving is not read: its weight may be cut short.
        cases.push_back({name + "_LineStillArriving",
                         cls,
                         {Open(), Feed("ST,NT,a,b,c,d,e,f,g,h,+12", {.Changes = L{}}),
                          Feed(".50kg\r\n", {.Net = 12.5, .Changes = L{true}})}});
    }
    return cases;
}

// ---- 79.2 on request ----

std::vector<TDriverCase> Vrn79CommandCases() {
    // The driver asks in turn, one request per poll of 300 ms: "\N" for the net, then "\T" for the
    // tare. Gross is never sent; it is net plus tare, so a reading needs one reply to each.
    const QString cls = "TSerialVRN_79_2_CommandMode";
    const QByteArray net10 = "+   10.000kg NET\r\n";
    const QByteArray tare2 = "+    2.000kg\r\n";
    // In the first case the reading is complete at 600 ms, with a gross of 10 + 2 = 12. The reply
    // at 1800 ms is exactly 1200 ms later and still unstable; the one at 2100 ms is stable. A zero
    // or tare key takes the place of the next request and does not come on top of it. After
    // reopening, the old tare would give a gross of 5 + 2 = 7, so the reading stays invalid until
    // the new tare of 0 arrives.
    return {
        // Net and tare in turn; stable 1200 ms after the last change. The
        // first net is no reading: the tare it goes with is not read yet.
        {"79Cmd_NetThenTareThenStable",
         cls,
         {Open(), Advance(300, {.Written = "\\N\r\n"}),
          Feed(net10, {.Net = 0, .Gross = 0, .Valid = false, .Alive = true}),
          Advance(300, {.Written = "\\T\r\n"}),
          Feed(tare2, {.Net = 10, .Gross = 12, .Tare = 2, .Stable = false, .Valid = true}),
          Advance(300, {.Written = "\\N\r\n"}), Feed(net10), Advance(300), Feed(tare2), Advance(300),
          Feed(net10), Advance(300, {.Written = "\\T\r\n\\N\r\n\\T\r\n"}), Feed(tare2, {.Stable = false}),
          Advance(300), Feed(net10, {.Gross = 12, .Stable = true})}},
        {"79Cmd_ZeroAndTareCommands",
         cls,
         {Open(), Advance(300), Feed(net10), Zero(), Advance(300, {.Written = "\\N\r\nZ\r\n"}),
          Feed("OK\r\n"),
          // The tare command restarts the cycle with a net read.
          TareKey(), Advance(300, {.Written = "T\r\n"}), Feed("OK\r\n"),
          Advance(300, {.Written = "\\N\r\n"})}},
        {"79Cmd_RepliesThatChangeNothingOrFail",
         cls,
         {Open(), Advance(300), Feed("+ 12.0kg\r\n", {.Valid = false, .Alive = true, .Changes = L{false}}),
          Advance(300), Feed(net10, {.Net = 0, .Valid = false}), Advance(300),
          Feed("+    2.0x0kg\r\n", {.Net = 0, .Tare = 0, .Valid = false, .OutOfRange = true}), Advance(300),
          Feed("+    2.000kg", {.Changes = L{false, false}})}},
        // A new link session reads its own tare: the last session's tare with
        // this session's net is a gross the indicator never showed.
        {"79Cmd_LinkUpReadsTheTareAfresh",
         cls,
         {Open(), Advance(300), Feed(net10), Advance(300), Feed(tare2, {.Gross = 12, .Valid = true}),
          CloseDriver(), Open(), Advance(300), Feed("+    5.000kg NET\r\n", {.Gross = 12, .Valid = false}),
          Advance(300), Feed("+    0.000kg\r\n", {.Net = 5, .Gross = 5, .Tare = 0, .Valid = true})}},
        {"79Cmd_SilenceGivesUp",
         cls,
         {Open(), Advance(300), Feed(net10), Advance(300), Feed(tare2), Advance(300),
          Advance(1500 * 3, {.Valid = true}), Advance(1500, {.Net = 0, .Stable = false, .Valid = false})}},
    };
}

// ---- printouts that stay until the next one ----

std::vector<TDriverCase> VrnPrintCases() {
    // The weight line counts only after a line with the number; alone it stays unread. The sign
    // stands apart from the digits, and "- 12.345" must still give a negative weight.
    const QString print79 = "TSerialVRN_79_2_PrintMode";
    const QString line7127 = "TSerialVRN_71_27_PrintMode2";
    // These prints carry one weight, so gross equals net and tare is 0. In the last case "5" and
    // LF are the tail of an earlier line; the twelve characters after that LF are the line to
    // read.
    return {
        {"79Print_NetLine",
         print79,
         {Open({.Alive = true}), Feed("NO. 17\r\n- 12.345 kg NET\r\n", {.Net = -12.345,
                                                                        .Gross = -12.345,
                                                                        .Tare = 0,
                                                                        .Stable = true,
                                                                        .Valid = true,
                                                                        .Changes = L{true},
                                                                        .Buffer = ""})}},
        {"79Print_WithoutNumberIsNotConsumed",
         print79,
         {Open(), Feed("- 12.345 kg NET\r\n", {.Valid = false, .Changes = L{}})}},
        {"7127_LineAndUnreadableLine",
         line7127,
         {Open(),
          Feed("  012.50 kg\n", {.Net = 12.5, .Gross = 12.5, .Tare = 0, .Stable = true, .Valid = true}),
          Feed("  0x2.50 kg\n",
               {.Net = 0, .Gross = 0, .Stable = false, .Valid = false, .Changes = L{true, false}})}},
        // Realigned on the character after the first LF.
        {"7127_Realigned",
         line7127,
         {Open(), Feed("5\n  012.50 kg\n", {.Net = 12.5, .Valid = true})},
         {},
         true},
    };
}

// ---- tickets by line count ----

std::vector<TDriverCase> VrnTicketCases() {
    // Each class expects its own number of lines and takes the weights by their place in the
    // ticket. Here it is nine lines with the net before the gross.
    const QString fr = "TSerialVRN_71K_9_2_PrintMode2";
    // Seven lines, gross in the second and net in the fourth.
    const QString ti = "TSerialVRN_73_27_PrintMode";
    // Nine lines, gross in the fourth and net in the sixth, so a ticket of another class with as
    // many lines would not do.
    const QString tic = "TSerialVRN_71K_9_1_PrintMode";
    // Eight lines wait until the 3000 ms are over and are then cleared; ten lines are no ticket at
    // all, and no change is reported for either. In the torn case all 20 characters are still held
    // at 2999 ms and gone at 3000 ms, so that they cannot become the head of the next ticket.
    return {
        {"FrTicket_NineLines",
         fr,
         {Open(), Feed(FrTicket("+ 1000", "+ 1250"), {.Net = 1000,
                                                      .Gross = 1250,
                                                      .Tare = 250,
                                                      .Stable = true,
                                                      .Valid = true,
                                                      .Changes = L{true},
                                                      .Buffer = ""})}},
        {"FrTicket_EightOrTenLinesNeverConsumed",
         fr,
         {Open(), Feed(FrTicket("+ 1000", "+ 1250", 8), {.Changes = L{}}), Advance(3000, {.Buffer = ""}),
          Feed(FrTicket("+ 1000", "+ 1250", 10), {.Valid = false, .Changes = L{}})},
         {},
         true},
        {"FrTicket_UnreadableNetZeroes",
         fr,
         {Open(), Feed(FrTicket("+ 1000", "+ 1250")),
          Feed(FrTicket("+ 1x00", "+ 1250"), {.Net = 0, .Gross = 0, .Tare = 0, .Valid = false})}},
        // A torn ticket goes 3000 ms after its first chunk.
        {"FrTicket_TornTicketIsCleared",
         fr,
         {Open(), Feed(FrTicket("+ 1000", "+ 1250").left(20)),
          Advance(2999, {.Buffer = FrTicket("+ 1000", "+ 1250").left(20)}), Advance(1, {.Buffer = ""}),
          Feed(FrTicket("+ 1000", "+ 1250"), {.Net = 1000, .Valid = true})}},
        {"TiTicket_SevenLines",
         ti,
         {Open(), Feed(Lines({"TICKET 1", "G:+  1250.0 kg", "3", "N:+  1000.0 kg", "5", "6", "7"}),
                       {.Net = 1000, .Gross = 1250, .Tare = 250, .Stable = true, .Valid = true})}},
        {"TicTicket_NineLfLinesUnitInAnyCase",
         tic,
         {Open(), Feed(Lines({"TICKET 1", "2", "3", "G:+  1250.0 KG", "5", "N:+  1000.0 kg", "7", "8", "9"}),
                       {.Net = 1000, .Gross = 1250, .Tare = 250, .Valid = true, .Buffer = ""})}},
    };
}

// ---- 73K.1: one valid pulse per print ----

std::vector<TDriverCase> Vrn73K1Cases() {
    // A print is reported twice, first valid and then invalid, so Valid is already false when a
    // step is checked while the weights and the number remain. Changes is therefore the only proof
    // that a valid reading was given. Six of the seven lines report nothing and go at the time-out
    // after 1500 ms.
    const QString complex = "TSerialVRN_73K_1_PrintComplex";
    // Number and weight share one line. Unit letters after the weight spoil the number: the net is
    // 0 and both reports are invalid.
    const QString simple = "TSerialVRN_73K_1_PrintSimple";
    // Two lines in one chunk give true, true, false: each line has its valid report, but one
    // invalid report closes both, and the 13 of the last line stays.
    const QString pr1 = "TSerialVRN_73K_1_PrintPr1";
    return {
        {"73K1Complex_TicketNumberIsTheAlibiNumber",
         complex,
         {Open({.Alive = true}), Feed(Ticket73K1, {.Net = 1000,
                                                   .Gross = 1250,
                                                   .Tare = 250,
                                                   .Stable = true,
                                                   .Valid = false,
                                                   .AlibiNbr = 42,
                                                   .Changes = L{true, false},
                                                   .Buffer = ""})},
         AlibiOn},
        // Tickets longer than the 100 characters the buffer once held are
        // read however the line delivers them.
        {"73K1Complex_LongTicketsAreRead",
         complex,
         {Open(), Feed(Ticket73K1Of(104), {.Net = 1000, .Gross = 1250, .Changes = L{true, false}}),
          Feed(Ticket73K1Of(400), {.Net = 1000, .Gross = 1250, .Changes = L{true, false}, .Buffer = ""})}},
        {"73K1Complex_WithoutAlibi",
         complex,
         {Open(), Feed(Ticket73K1, {.AlibiNbr = 0, .Changes = L{true, false}})}},
        {"73K1Complex_SixLinesWaitThenGo",
         complex,
         {Open(), Feed(Ticket73K1.left(Ticket73K1.size() - 3), {.Changes = L{}}),
          Advance(1500, {.Changes = L{}, .Buffer = ""}), Feed(Ticket73K1, {.Changes = L{true, false}})}},
        // A torn print goes with the poll its time-out calls; silence is no
        // print.
        {"73K1Complex_TornPrintIsDropped",
         complex,
         {Open(), Feed(Ticket73K1), Feed("TICKET", {.Changes = L{true, false}}),
          Advance(1500, {.Buffer = ""}), Advance(60000, {.Valid = false, .Changes = L{}})}},
        {"73K1Simple_TicketNumberAndWeight",
         simple,
         {Open(),
          Feed("0042      12.500\r\n", {.Net = 12.5,
                                        .Gross = 12.5,
                                        .Tare = 0,
                                        .Valid = false,
                                        .AlibiNbr = 42,
                                        .Changes = L{true, false}}),
          // Exactly 14 characters: no print.
          Feed("0043  12.50000\r\n", {.AlibiNbr = 42, .Changes = L{}})},
         AlibiOn},
        {"73K1Simple_UnitLettersAreRead",
         simple,
         {Open(), Feed("0042      12.500 kg\r\n", {.Net = 0, .Changes = L{false, false}})}},
        {"73K1Pr1_OneLine",
         pr1,
         {Open(), Feed("GROSS +   12.500 kg\r\n", {.Net = 12.5, .Gross = 12.5, .Changes = L{true, false}})}},
        // Each counting line is a print of its own; the last one stays.
        {"73K1Pr1_TwoLinesTwoPrints",
         pr1,
         {Open(), Feed("GROSS +   12.500 kg\r\nGROSS +   13.000 kg\r\n",
                       {.Net = 13, .Changes = L{true, true, false}})},
         {},
         true},
        {"73K1Cont_WideFrameWithoutKind",
         "TSerialVRN_73K_1_Continuous1",
         {Open(),
          Feed("ST,GS,+0012.500 kg\r\n", {.Net = 12.5, .Stable = true, .Valid = true, .WeightKind = 1}),
          Feed("US,GS,-0001.250 kg\r\n", {.Net = -1.25, .Stable = false, .WeightKind = 1}),
          Feed("ST,GS,+0012.50kg \r\n", {.Net = -1.25, .Changes = L{true, true}})}},
    };
}

// Both the chunking suite and the locale test take their cases from here. A new group of cases
// must be added to the list in the loop, or it compiles and is never run. The groups must share
// one signature, without parameters and returning a vector of cases, or the list has no common
// type.
std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    for (auto group : {StatusFrameCases, StatusClassCases, Vrn76KCases, Vrn78Cases, Vrn71K8TicketCases,
                       Vrn79And7327ContCases, Vrn620Cases, Vrn76KProdCases, Vrn79CommandCases, VrnPrintCases,
                       VrnTicketCases, Vrn73K1Cases})
        for (auto& c : group())
            all.push_back(std::move(c));
    return all;
}

class VrnCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(VrnCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

// The case name becomes the test name as it stands. GoogleTest takes only letters, digits and
// underscores there and wants each name once in the suite, so cases made in a loop over classes
// need the class in their name.
INSTANTIATE_TEST_SUITE_P(Built, VrnCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(VrnCasesLocale, UnderDecimalCommaLocale) {
    // Builds the cases afresh and runs them all in one test. A number reader that follows the
    // locale would stop at the point of "12.50" and give 12, which these expectations would catch.
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
