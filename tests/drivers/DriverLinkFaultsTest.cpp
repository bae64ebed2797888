// Link faults every built driver meets: the peer that hangs up, silence,
// line noise and a port that is not there at open. A driver added to the
// table without its subject here fails the walk below.
#include "DriverHarness.h"
#include "indRegistry.h"

#include <gtest/gtest.h>

namespace {

// A whole P190 ticket: ten lines, each ending LF.
const QByteArray P190Ticket = "LAUMAS\nDATE 17/12/26\nTIME 19:20\nID 0042\n------------\n"
                              "G     1000kg\nT      200kg\nN      800kg\n------------\nEND\n";

// Table for every family except VRN, one entry per driver class. Frames used by more than one
// class are named first, so a serial driver and its TCP twin replay the same bytes. Each script
// must end in a valid reading, because the link-fault run starts from there; a frame that the
// driver's parser rejects would break all four fault rows of that class.
std::vector<TLinkFaultSubject> Subjects() {
    // A reading is made from one whole request cycle.
    const std::vector<TStep> r420 = {Open(),
                                     Advance(300),
                                     Feed("20050026: 001.00 kg G;\r"),
                                     Advance(300),
                                     Feed("20050027: 001.00 kg N;\r"),
                                     Advance(300),
                                     Feed("20050028: 000.00 kg;\r")};
    // The hex escapes are each followed by a character that is no hex digit, here a space or the
    // end of the literal, so they stay single bytes.
    const QByteArray domvikDisplay = "\x02  12.50    &    0 \r\n\x04";
    // The first poll is answered with the short <ST> line alone. The record with the three
    // weights, 1250.0, 250.0 and 1000.0, comes only after a second advance, so both exchanges
    // belong to the script.
    const std::vector<TStep> it3000 = {Open(), Advance(300), Feed("<ST>\r\n"), Advance(300),
                                       Feed("<000 07.03.2415:040123   1250.0   250.0  1000.0\r\n")};
    // Shared by the Req, Cont and Print rows below. Only the Req rows advance the clock before
    // feeding it, so the mode shows in the steps and not in the bytes.
    const QByteArray rqt = "  ST +   12.500   +    2.500              \r\n";
    const QByteArray rqtAlibiPrint = "\x1b   ST   +   1000.0   +     1200.0         000123\x02";
    // Three polls with three different answers, and a weight only in the last. The first two
    // replies must stay, in this order, or the weight line would arrive as the answer to an
    // earlier request. The comma in 1,234.5 is a thousands separator inside the number, while the
    // earlier commas part the fields.
    const std::vector<TStep> zq = {Open(),
                                   Advance(300),
                                   Feed("SN: 12345\r\n"),
                                   Advance(300),
                                   Feed("VER,1.07\r\n"),
                                   Advance(300),
                                   Feed("ST,GS, 1,234.5kg \r\n")};
    const QByteArray nrv = "          +    0012.5 kg\r\n";
    // Two lines, the value in the first and a row of asterisks closing the text.
    const QByteArray omkResult = "DOSED 12.35 kg\n*********************\n";
    // Eleven fields parted by semicolons. The fillers hold their own position, so field 6 is "6"
    // and field 11 is "11"; the fields that differ are 3 (10.5), 4 (2PT) and 5 (8.5). Adding or
    // dropping a field shifts all those after it.
    const QByteArray rqtRecord = "1;2;10.5;2PT;8.5;6;7;8;9;10;11\r\n";
    // The station recognises the report by its last line.
    const QByteArray tdx10Report = "TDX-10\r\nDRY 12.34\r\nEND\r\n";
    // Used as Setup by both TDX10 rows. The driver passes the report on as text and the reading
    // comes from the station's answer, so without this hook the script would have no value to
    // reach.
    const auto tdx10Station = [](TTransmission& t) {
        // The inner lambda captures nothing, so it stays valid after Subjects() has returned and
        // the subject has been copied into the test rows. Text without the closing line leaves the
        // answer as it came in. For tdx10Report it gives status 2 and 12.34, a literal that
        // repeats the DRY line and must be changed together with it.
        t.OnDataReceived = [](const QByteArray& text, bool, TDriverTextAnswer& answer) {
            if (text.endsWith("END\r\n"))
                answer = {2, 12.34};
        };
    };
    // Rows that begin Open, Advance(300), Feed give the driver time to send its request before the
    // reply arrives; rows without the advance feed at once. Some literals are split after a hex
    // escape because the escape would otherwise swallow the digits behind it: "\x02" joined to
    // "01052100" would be read as one number. The Toledo frame contains zero bytes, so its length
    // is given: 4 + 12 + 2 = 18. Without it the array would end at the first zero, after two
    // bytes.
    return {
        {"TSerialDiniArgeo_Cont", {Open(), Feed("ST,GS,+0012.50kg \r\n")}},
        {"TSerialDiniArgeo_Req", {Open(), Advance(300), Feed("ST   +   12.500     +    2.500  \r\n")}},
        {"TSerialRinstrum_R420", r420},
        {"TTcpIp_RinstrumR420", r420},
        {"TSerialRinstrum_R320",
         {Open(), Advance(300), Feed("81050021:0000000000000\r\n"), Advance(300),
          Feed("81050027: 001234 kg N\r\n"), Advance(300), Feed("81050028: 000000 kg T\r\n"), Advance(300),
          Feed("81050026: 001234 kg G\r\n")}},
        {"TSerialRinstrum_Auto", {Open(), Feed("\x02 0012.50N\x03")}},
        {"TSerial_Laumas_WDESK_L_Continuous_1", {Open(), Feed("001234\r\n")}},
        {"TSerial_Laumas_WDESK_L_Continuous_2", {Open(), Feed("&a001234bcdefghijk\n")}},
        {"TSerial_Laumas_WDESK_L_Continuous_3", {Open(), Feed("&abcdefgh001234ijk\n")}},
        {"TSerial_Laumas_WDESK_L_Continuous_4", {Open(), Feed("&abcdefgh001234ijk\n")}},
        {"TSerial_Laumas_WDESK_L_CommandMode_1",
         {Open(), Advance(300), Feed(QByteArray::fromHex("0103100880000004d2000004d200000000000a42b2"))}},
        {"TSerial_Laumas_WDESK_L_CommandMode_2",
         {Open(), Advance(300), Feed("&012xxxx\r"), Advance(300), Feed("&01001234tkg \r")}},
        {"TSerial_Laumas_WDESK_L_Print_P190", {Open(), Feed(P190Ticket)}},
        {"TTcpIpLaumas_WDESK_L_Print_P190", {Open(), Advance(300), Feed(P190Ticket)}},
        {"TSerial_TScale_BWS_M", {Open(), Advance(300), Feed("ST,NT-0001.25kg\r\n")}},
        {"TSerial_TScale_BWS_M_Auto", {Open(), Feed("ST,GS,+0001.25kg\r\n")}},
        {"TSerial_Satis_STB_7_F1", {Open(), Feed("ST,GS,+0001.25kg\r\n")}},
        {"TSerial_Satis_STB_7_F2", {Open(), Feed("  012.50 kg\n")}},
        {"TSerial_Satis_STB_7_Print1", {Open(), Feed("ST,GS,+0012.50kg\r\n")}},
        {"TSerial_IHG_TMI_LP7510_Auto", {Open(), Feed("ST,NT,-0002.50kg\r\n")}},
        {"TSerial_IHG_TMI_LP7510", {Open(), Advance(300), Feed("ST,NT,-0002.50kg\r\n")}},
        // A net and the tare read after it.
        {"TSerial_Caisun_XK315A1",
         {Open(), Advance(300),
          Feed("\x02"
               "01052100\x40"
               "0\r"),
          Advance(300),
          Feed("\x02"
               "01000000\x40"
               "0\r")}},
        {"TSerial_Caisun_XK315A1_Auto", {Open(), Feed("=0012.50")}},
        {"TSerialAxis_Long_PrintMode", {Open(), Feed("-   12.340kg  \r\n")}},
        // A tare, then the gross: all three values of the session.
        {"TSerialDomvik_QLN1",
         {Open(), Advance(300), Feed("  000.00<GT>"), Advance(300), Feed("  012.50<GB>")}},
        {"TTcpIpDomvik_QLN1",
         {Open(), Advance(300), Feed("  000.00<GT>"), Advance(300), Feed("  012.50<GB>")}},
        {"TSerialDomvik_Display", {Open(), Feed(domvikDisplay)}},
        {"TTcpIpDomvik_Display", {Open(), Feed(domvikDisplay)}},
        {"TSerial_IT3000", it3000},
        {"TTcpIP_IT3000", it3000},
        {"TSerial_IT3000_Auto", {Open(), Feed("ST     12.50 kg\r\n")}},
        {"TSerial_IT3000_Toledo_Auto",
         {Open(), Feed(QByteArray("\x02\x22\x00\x20"
                                  "001250000250\r\x00",
                                  18))}},
        {"TSerial_BrenvoOlrikvan_RQT_Req", {Open(), Advance(300), Feed(rqt)}},
        {"TTcpIp_BrenvoOlrikvan_RQT_Req", {Open(), Advance(300), Feed(rqt)}},
        {"TSerial_BrenvoOlrikvan_RQT_Cont", {Open(), Feed(rqt)}},
        {"TTcpIp_BrenvoOlrikvan_RQT_Cont", {Open(), Feed(rqt)}},
        {"TSerial_BrenvoOlrikvan_RQT_Print", {Open(), Feed(rqt)}},
        {"TTcpIp_BrenvoOlrikvan_RQT_Print", {Open(), Feed(rqt)}},
        {"TSerial_BrenvoOlrikvan_RQT_Print_Alibi", {Open(), Feed(rqtAlibiPrint)}},
        {"TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi", {Open(), Feed(rqtAlibiPrint)}},
        {"TSerial_BrenvoOlrikvan_ZQinternal_1", zq},
        {"TTcpIp_BrenvoOlrikvan_ZQinternal_1", zq},
        {"TSerial_BrenvoOlrikvan_FJX_Req", {Open(), Advance(300), Feed("-    12.5kg\r\n")}},
        {"TTcpIp_BrenvoOlrikvan_FJX_Req", {Open(), Advance(300), Feed("-    12.5kg\r\n")}},
        {"TSerial_BrenvoOlrikvan_NRV_StableOnly", {Open(), Feed(nrv)}},
        {"TTcpIp_BrenvoOlrikvan_NRV_StableOnly", {Open(), Feed(nrv)}},
        {"TSerial_BrenvoOlrikvan_OMKFormula", {Open(), Feed(omkResult)}},
        {"TTcpIp_BrenvoOlrikvan_OMKFormula", {Open(), Feed(omkResult)}},
        {"TSerial_BrenvoOlrikvan_RQT_RW", {Open(), Feed(rqtRecord)}},
        {"TTcpIp_BrenvoOlrikvan_RQT_RW", {Open(), Feed(rqtRecord)}},
        {"TSerial_BrenvoOlrikvan_TDX10_Print", {Open(), Feed(tdx10Report)}, tdx10Station},
        {"TTcpIp_BrenvoOlrikvan_TDX10_Print", {Open(), Feed(tdx10Report)}, tdx10Station},
        {"TTcpIp_BarcodeReader_SICK_CLV620_Cont",
         {Open(), Feed("\x02"
                       "4711\x03\r")}},
        {"TSerial_TELTEKC60Checkweigher", {Open(), Feed("L1\r\n")}},
        {"TTcpIp_TELTEKC60Checkweigher", {Open(), Feed("L1\r\n")}},
        {"TSerialYaohua_XK3190_Auto", {Open(), Feed("WG+001250kgxx\r\n")}},
        {"TTcpIPYaohua_XK3190_Auto", {Open(), Feed("WG+001250kgxx\r\n")}},
        {"TSerial_AWO_Cont1", {Open(), Feed("+0012.500\r\n")}},
        {"TTcpIp_AWO_Cont1", {Open(), Feed("+0012.500\r\n")}},
        {"TSerial_CAS_PB_Cont", {Open(), Feed("S 012.50 kg\n")}},
        {"TTcpIP_CAS_PB_Cont", {Open(), Feed("S 012.50 kg\n")}},
        {"TSerial_FB1100_Cont1", {Open(), Feed("\x04+0012.50 kg   \r\n")}},
        {"TSerialHiweighX3AM_Cont", {Open(), Feed("=+012.50")}},
        {"TSerialFawagZOT3_P2", {Open(), Feed("+0012.50\r\n")}},
        {"TSerialRadwagPUEC31_Cont", {Open(), Feed("S    -   12.500 kg \r\n")}},
        {"TSerialRadwagPUEC31_Req", {Open(), Advance(300), Feed("S    -   12.500 kg \r\n")}},
        {"TSerialRadwagPUEC315_Print1", {Open(), Feed("-        12.5 kg\r\n")}},
        {"TTcpIpRadwagPUEC315_Print1", {Open(), Feed("-        12.5 kg\r\n")}},
        {"TSerialAxis_Cont1", {Open(), Feed("     100.0 kg \r\n")}},
        {"TSerialAxis_ME03_Req", {Open(), Advance(300), Feed("S   -12.500 kg \r\n")}},
        {"TTcpIP_Axis_ME03_Req", {Open(), Advance(300), Feed("S   -12.500 kg \r\n")}},
        {"TSerialAxis_BA15C_Req", {Open(), Advance(300), Feed("   -12.500 kg \r\n")}},
        {"TTcpIP_Axis_BA15C_Req", {Open(), Advance(300), Feed("   -12.500 kg \r\n")}},
        {"TSerialVishay_VT200_Req", {Open(), Advance(300), Feed("\x12- 12.50\r")}},
        {"TSerialVishay_VT200_Cont1", {Open(), Feed("\x12- 12.50\r")}},
        {"TSerial_Scotload_SmartLoad_Cont_1", {Open(), Feed("Crane 1,a,b,c,d,e,f,g,12.5\r\n")}},
        {"TSerialDiniArgeoDFWKRP_Req",
         {Open(), Advance(300), Feed("01ST,+0010.00,ST,+0020.00,ZR,+0000.00,ST,+0030.00,xx\r\n")},
         [](TTransmission& t) {
             // Leaves pack 0 as the only active one, which fits a script with a single reply, the
             // one starting with 01. The indexing needs four packs to exist by the time Setup
             // runs.
             t.ChannelPacks[1]->IsActive = t.ChannelPacks[2]->IsActive = t.ChannelPacks[3]->IsActive = false;
         }},
        {"TTcpIp_DiniArgeoDFWKRP_Req",
         {Open(), Advance(300), Feed("01ST,+0010.00,ST,+0020.00,ZR,+0000.00,ST,+0030.00,xx\r\n")},
         [](TTransmission& t) {
             // Same setting as for the serial twin; the two rows have to stay alike.
             t.ChannelPacks[1]->IsActive = t.ChannelPacks[2]->IsActive = t.ChannelPacks[3]->IsActive = false;
         }},
    };
}

// VRN: a status frame, or the model's own record or printout.
std::vector<TLinkFaultSubject> VrnSubjects() {
    const QByteArray status = "ST,GS,+0012.50kg\r\n";
    // For drivers that are fed without being asked. The frame is taken by value, so the move
    // empties only the local copy and status can be passed again on the next turn of a loop. Setup
    // stays empty and Noise keeps its default of 24 bytes.
    const auto stream = [&](const char* cls, QByteArray frame) {
        return TLinkFaultSubject{cls, {Open(), Feed(std::move(frame))}};
    };
    // Like stream, but with 300 ms on the clock first, so that the request goes out before the
    // reply comes in.
    const auto asked = [&](const char* cls, QByteArray reply) {
        return TLinkFaultSubject{cls, {Open(), Advance(300), Feed(std::move(reply))}};
    };
    // Fixed columns without a line end, so the padding counts matter. The first number starts at
    // offset 4 and the second at 11 + 44 = 55; the record is 55 + 7 + 40 = 102 bytes long.
    const QByteArray record78 = "G   +001250" + QByteArray(44, ' ') + "+001000" + QByteArray(40, ' ');
    // The same two numbers, also 51 bytes apart, but further in: they start at offsets 3 + 13 = 16
    // and 16 + 7 + 44 = 67. The whole block is 67 + 7 + 46 = 120 bytes.
    const QByteArray block78 =
        "NO." + QByteArray(13, ' ') + "+001250" + QByteArray(44, ' ') + "+001000" + QByteArray(46, ' ');
    // Three right-aligned numbers, each 12 wide with 5 spaces between, so they start at offsets
    // 17, 34 and 51, and the ticket is 51 + 12 + 6 = 69 bytes. The values agree with each other:
    // 1250.0 - 250.0 = 1000.0.
    const QByteArray ticket71K8 = QByteArray(17, ' ') + "      1250.0" + QByteArray(5, ' ') + "       250.0" +
                                  QByteArray(5, ' ') + "      1000.0" + QByteArray(6, ' ');
    std::vector<TLinkFaultSubject> subjects;
    // All these classes get the same status frame, the Gross and Net variants and the two TCP
    // classes included.
    for (const char* cls :
         {"TSerialVRN_Cont", "TSerialVRN_71K_9_2_Cont", "TSerialVRN_71K_9_2_Cont_Gross",
          "TSerialVRN_71K_9_2_Cont_Net", "TSerialVRN_71K_9_1_Cont", "TSerialVRN_71K_9_1_Cont_Gross",
          "TSerialVRN_71K_9_1_Cont_Net", "TSerialVRN_71K_8_PrintMode", "TSerialVRN_71K_9_2_PrintMode",
          "TTcpIPVRN_71K_8_Cont", "TSerialVRN_76K_Cont", "TSerialVRN_79_2_Cont", "TSerialVRN_73_27_Cont",
          "TTcpIPVRN_73_27_Cont"})
        subjects.push_back(stream(cls, status));
    for (const char* cls : {"TSerialVRN_71K_9_2_CommandMode", "TSerialVRN_71K_9_1_CommandMode"})
        subjects.push_back(asked(cls, status));
    // The weight is the eleventh comma field: ST, NT, eight one-letter fillers, then +12.50kg.
    for (const char* cls : {"TSerialVRN_76K_Prod_Cont", "TTcpIpVRN_76K_Prod_Cont"})
        subjects.push_back(stream(cls, "ST,NT,a,b,c,d,e,f,g,h,+12.50kg\r\n"));
    subjects.push_back(stream("TSerialVRN_78_1_Continuous", record78));
    subjects.push_back(stream("TSerialVRN_78_1_PrintMode", block78));
    subjects.push_back(stream("TSerialVRN_71K_8_PrintMode2", ticket71K8));
    subjects.push_back(stream("TSerialVRN_620_BT_Cont", "xxx 1250\x81\x08"));
    // A net and the tare read after it.
    subjects.push_back(
        {"TSerialVRN_79_2_CommandMode",
         {Open(), Advance(300), Feed("+   10.000kg NET\r\n"), Advance(300), Feed("+    2.000kg\r\n")}});
    // The number line comes first and the weight follows on the second, with its minus sign set
    // apart from the digits.
    subjects.push_back(stream("TSerialVRN_79_2_PrintMode", "NO. 17\r\n- 12.345 kg NET\r\n"));
    subjects.push_back(stream("TSerialVRN_71_27_PrintMode2", "  012.50 kg\n"));
    subjects.push_back(stream("TSerialVRN_71K_9_2_PrintMode2",
                              "FR 1\r\n2\r\n3\r\n4\r\n+ 1000\r\n+ 1250\r\n7\r\n8\r\n9\r\n"));
    subjects.push_back(stream("TSerialVRN_73_27_PrintMode",
                              "TICKET 1\r\nG:+  1250.0 kg\r\n3\r\nN:+  1000.0 kg\r\n5\r\n6\r\n7\r\n"));
    subjects.push_back(stream("TSerialVRN_71K_9_1_PrintMode",
                              "TICKET 1\n2\n3\nG:+  1250.0 kg\n5\nN:+  1000.0 kg\n7\n8\n9\n"));
    subjects.push_back(
        stream("TSerialVRN_73K_1_PrintComplex",
               "TICKET  NO.0042\r\nG:+    1250.0kg\r\nx\r\nN:+    1000.0kg\r\nx\r\nx\r\nx\r\n"));
    subjects.push_back(stream("TSerialVRN_73K_1_PrintSimple", "0042      12.500\r\n"));
    subjects.push_back(stream("TSerialVRN_73K_1_PrintPr1", "GROSS +   12.500 kg\r\n"));
    subjects.push_back(stream("TSerialVRN_73K_1_Continuous1", "ST,GS,+0012.500 kg\r\n"));
    return subjects;
}

// The one list behind both the fault rows and the coverage check, so a subject added to either
// table reaches both. It is built anew on each call, which is why the VRN entries can be moved out
// of the temporary.
std::vector<TLinkFaultSubject> AllSubjects() {
    std::vector<TLinkFaultSubject> all = Subjects();
    for (auto& subject : VrnSubjects())
        all.push_back(std::move(subject));
    return all;
}

// Holds its own copy of the subject, since the lists it is built from are gone before the tests
// run.
struct TFaultRow {
    TLinkFaultSubject Subject;
    ELinkFault Fault;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TFaultRow.
void PrintTo(const TFaultRow& row, std::ostream* os) {
    *os << row.Subject.Class.toStdString() << " / " << LinkFaultName(row.Fault);
}

// Crosses each subject with the four faults, keeping the rows of one driver together. A new
// ELinkFault value is not picked up by itself: it has to be added to this list and to the names in
// RowName.
std::vector<TFaultRow> Rows() {
    std::vector<TFaultRow> rows;
    for (const TLinkFaultSubject& subject : AllSubjects())
        for (ELinkFault fault :
             {ELinkFault::PeerCloses, ELinkFault::Silence, ELinkFault::Noise, ELinkFault::OpenFails})
            rows.push_back({subject, fault});
    return rows;
}

// Carries no state of its own; the link, the clock and the driver are handled inside RunLinkFault.
class DriverLinkFaults : public ::testing::TestWithParam<TFaultRow> {};

TEST_P(DriverLinkFaults, NoReadingWithoutTheLinkAndBackByItself) {
    RunLinkFault(GetParam().Subject, GetParam().Fault);
}

// Builds names such as TSerial_IT3000_Noise. GoogleTest accepts only letters, digits and
// underscores here and refuses duplicates, so a class may be listed only once across both tables.
std::string RowName(const ::testing::TestParamInfo<TFaultRow>& info) {
    // Indexed by the enum value, so the order must match ELinkFault, from PeerCloses at 0 to
    // OpenFails at 3. A value without an entry would read past the end.
    static const char* const names[] = {"PeerCloses", "Silence", "Noise", "OpenFails"};
    return info.param.Subject.Class.toStdString() + "_" + names[static_cast<int>(info.param.Fault)];
}

INSTANTIATE_TEST_SUITE_P(Built, DriverLinkFaults, ::testing::ValuesIn(Rows()), RowName);

// Checks one direction only: each built driver needs a subject, while a subject whose class is not
// among the built drivers goes unnoticed here.
TEST(DriverLinkFaults, EveryBuiltDriverHasItsSubject) {
    QStringList subjects;
    for (const TLinkFaultSubject& subject : AllSubjects())
        subjects << subject.Class;
    // EXPECT rather than ASSERT lets the walk go on, so one run names all the drivers that lack a
    // subject.
    for (const TBuiltDriver& built : BuiltIndicatorDrivers())
        EXPECT_TRUE(subjects.contains(built.ClassName)) << built.ClassName.toStdString();
}

} // namespace
