// Cases of the Laumas W-DESK-L drivers: the four streaming formats, Modbus
// RTU and ASCII request modes, and the P190 ticket over serial and TCP.
// Each runs whole, byte by byte and split at every position, and once more
// under a decimal-comma locale.
#include "DriverHarness.h"
#include "indLaumas.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

void TwoDecimals(TTransmission& t) {
    t.Decimals = 2;
}

// ---- streaming formats ----

// Formats 2 and 3 (and 4): 19 characters from "&", the weight field at 3-8
// or at 10-15.
QByteArray Format2(const QByteArray& field6) {
    return "&a" + field6 + "bcdefghijk\n";
}
QByteArray Format3(const QByteArray& field6) {
    return "&abcdefgh" + field6 + "ijk\n";
}

std::vector<TDriverCase> ContinuousCases() {
    const QString f1 = "TSerial_Laumas_WDESK_L_Continuous_1";
    const QString f2 = "TSerial_Laumas_WDESK_L_Continuous_2";
    const QString f3 = "TSerial_Laumas_WDESK_L_Continuous_3";
    const QString f4 = "TSerial_Laumas_WDESK_L_Continuous_4";
    return {
        {"LaumasF1_ScaledGross",
         f1,
         {Open({.WeightKind = 1}), Feed("001234\r\n", {.Net = 12.34,
                                                       .Gross = 12.34,
                                                       .Tare = 0,
                                                       .Stable = false,
                                                       .Valid = true,
                                                       .OutOfRange = false,
                                                       .Alive = true,
                                                       .WeightKind = 2,
                                                       .Changes = L{true},
                                                       .Buffer = ""})},
         TwoDecimals},
        {"LaumasF1_OverloadKeepsWeights",
         f1,
         {Open(), Feed("001234\r\n"),
          Feed("^^^^^^\r\n", {.Net = 12.34, .Valid = true, .OutOfRange = true, .Changes = L{true, true}}),
          Feed("000100\r\n", {.Net = 1, .OutOfRange = false})},
         TwoDecimals},
        {"LaumasF1_NotANumberInvalidates",
         f1,
         {Open(), Feed("001234\r\n"),
          Feed("00x234\r\n", {.Net = 12.34, .Valid = false, .Changes = L{true, false}})},
         TwoDecimals},
        {"LaumasF1_JunkBeforeTheSixCharacters",
         f1,
         {Open(), Feed("xx001234\r\n", {.Net = 12.34, .Valid = true, .Buffer = ""})},
         TwoDecimals},
        // A CR LF near the front leaves no six characters before it: nothing
        // is read until the buffer passes its limit and is emptied.
        {"LaumasF1_StrayLineEndNearTheFront",
         f1,
         {Open(), Feed("12\r\n001234\r\n", {.Valid = false, .Changes = L{}, .Buffer = "12\r\n001234\r\n"}),
          Feed("56789", {.Valid = false, .Changes = L{}, .Buffer = ""})},
         TwoDecimals,
         true},
        {"LaumasF1_StableOnlyAfterThreeSecondsUnchanged",
         f1,
         {Open(), Feed("001234\r\n", {.Stable = false}), Advance(1200), Feed("001234\r\n", {.Stable = false}),
          Advance(1200), Feed("001234\r\n", {.Stable = false}), Advance(600),
          Feed("001234\r\n", {.Stable = false}), Advance(1), Feed("001234\r\n", {.Stable = true}),
          Feed("001235\r\n", {.Net = 12.35, .Stable = false})},
         TwoDecimals},
        {"LaumasF2_WeightAtThreeToEight",
         f2,
         {Open(),
          Feed("junk" + Format2("001234"), {.Net = 12.34, .Gross = 12.34, .WeightKind = 2, .Buffer = ""}),
          Feed(Format2("   O-L"), {.Net = 12.34, .OutOfRange = true})},
         TwoDecimals},
        {"LaumasF2_EighteenCharactersWaitForTheNineteenth",
         f2,
         {Open(), Feed(Format2("001234").left(18), {.Valid = false, .Changes = L{}}),
          Feed("\n", {.Net = 12.34, .Valid = true, .Changes = L{true}})},
         TwoDecimals},
        {"LaumasF3_WeightAtTenToFifteen",
         f3,
         {Open(), Feed(Format3("-00050"), {.Net = -0.5, .Valid = true}),
          Feed(Format3("O-L   "), {.Net = -0.5, .OutOfRange = true}),
          Feed(Format3("######"), {.Valid = false, .OutOfRange = false})},
         TwoDecimals},
        {"LaumasF4_NotScaled",
         f4,
         {Open(), Feed(Format3("001234"), {.Net = 1234, .Gross = 1234, .Valid = true}),
          Feed(Format3("######"), {.Net = 1234, .OutOfRange = true}),
          Feed(Format3(" 12.50"), {.Net = 12.5, .OutOfRange = false})},
         TwoDecimals},
        // Blanks pad a weight; a control character inside the field is line
        // noise, never trimmed away into a number.
        {"LaumasF2_ControlCharacterInTheWeightIsNoReading",
         f2,
         {Open(),
          Feed(Format2("\x02"
                       "01234"),
               {.Valid = false, .Changes = L{false}}),
          Feed(Format2(" 01234"), {.Net = 12.34, .Valid = true})},
         TwoDecimals},
        {"LaumasF4_ControlCharacterInTheWeightIsNoReading",
         f4,
         {Open(), Feed(Format3("01234\x07"), {.Valid = false, .Changes = L{false}}),
          Feed(Format3("01234 "), {.Net = 1234, .Valid = true})},
         TwoDecimals},
        // The listener hears of the first reading after a link-up from an
        // indicator that is alive.
        {"LaumasF1_AliveBeforeTheFirstReading",
         f1,
         {Open(), Feed("001234\r\n", {.Changes = L{true}, .AliveChanges = L{true}})},
         TwoDecimals},
        // The poll empties the buffer and arms the time-out even while the
        // port is closed, so a port that went away is found again.
        {"LaumasF1_PollSendsNothing",
         f1,
         {Open(), Feed("0012"), Advance(300, {.Written = "", .Buffer = ""})}},
        {"LaumasF1_SilenceClearsValidAndStable",
         f1,
         {Open(), Feed("001234\r\n"), Advance(300 + 1500 * 3, {.Valid = true, .RetryCount = 3}),
          Advance(1500, {.Net = 0, .Gross = 0, .Stable = false, .Valid = false, .Changes = L{true, true, false}})},
         TwoDecimals},
        {"LaumasF1_CloseClearsValid",
         f1,
         {Open(), Feed("001234\r\n"), CloseDriver({.Valid = false, .Alive = false, .Connected = false})}},
    };
}

// ---- Modbus RTU ----

QByteArray WithCrc(QByteArray frame) {
    const quint16 crc = TLaumasModbusProtocol::Crc16(frame);
    frame += static_cast<char>(crc & 0xFF);
    frame += static_cast<char>(crc >> 8);
    return frame;
}

// A read reply: status high and low byte, gross and net magnitudes,
// resolution code.
QByteArray ModbusReply(quint8 high, quint8 low, quint32 gross, quint32 net, quint8 resolution) {
    QByteArray reply("\x01\x03\x10", 3);
    reply += static_cast<char>(high);
    reply += static_cast<char>(low);
    for (quint32 value : {gross, net})
        for (int shift = 24; shift >= 0; shift -= 8)
            reply += static_cast<char>((value >> shift) & 0xFF);
    reply += QByteArray(5, '\0');
    reply += static_cast<char>(resolution);
    return WithCrc(reply);
}

const QByteArray ModbusRead("\x01\x03\x00\x06\x00\x08\xA4\x0D", 8);
const QByteArray ModbusZero("\x01\x10\x00\x05\x00\x01\x02\x00\x64\xA7\xEE", 11);

std::vector<TDriverCase> ModbusCases() {
    const QString cls = "TSerial_Laumas_WDESK_L_CommandMode_1";
    QByteArray badCrc = ModbusReply(0x08, 0x00, 1234, 1234, 10);
    badCrc[20] = static_cast<char>(badCrc[20] ^ 0x01);
    return {
        {"LaumasModbus_GrossNegativeNetPositive",
         cls,
         {Open(), Advance(300, {.Written = ModbusRead}),
          Feed(ModbusReply(0x08, 0x80, 1234, 1234, 10), {.Net = 12.34,
                                                         .Gross = -12.34,
                                                         .Tare = -24.68,
                                                         .Stable = true,
                                                         .Valid = true,
                                                         .OutOfRange = false,
                                                         .Alive = true,
                                                         .WeightKind = 2,
                                                         .Changes = L{true},
                                                         .Buffer = ""}),
          Advance(300, {.Written = ModbusRead})}},
        {"LaumasModbus_NetShownNetNegativeAndResolutionCodes",
         cls,
         {Open(), Advance(300),
          Feed(ModbusReply(0x05, 0x00, 1500, 500, 13),
               {.Net = -0.5, .Gross = 1.5, .Stable = false, .WeightKind = 1}),
          Advance(300), Feed(ModbusReply(0x00, 0x00, 1500, 500, 6), {.Net = 500, .Gross = 1500}),
          Advance(300), Feed(ModbusReply(0x00, 0x00, 1500, 500, 18), {.Net = 0.05, .Gross = 0.15}),
          // An unknown code leaves the decimals as they were.
          Advance(300), Feed(ModbusReply(0x00, 0x00, 1500, 500, 19), {.Net = 0.05, .Gross = 0.15})}},
        {"LaumasModbus_ErrorBitsKeepTheWeights",
         cls,
         {Open(), Advance(300), Feed(ModbusReply(0x08, 0x00, 1234, 1000, 10)), Advance(300),
          Feed(ModbusReply(0x00, 0x01, 9999, 9999, 10),
               {.Net = 10, .Gross = 12.34, .Stable = true, .Valid = true, .OutOfRange = true}),
          Advance(300), Feed(ModbusReply(0x00, 0x40, 0, 0, 10), {.Net = 10, .OutOfRange = true})}},
        // A corrupted reply never gives a weight; the next good one does.
        {"LaumasModbus_WrongCrcIsNoReading",
         cls,
         {Open(), Advance(300), Feed(badCrc, {.Valid = false, .Alive = false, .Changes = L{}, .Buffer = ""}),
          Feed(ModbusReply(0x08, 0x00, 1234, 1234, 10), {.Net = 12.34, .Valid = true})}},
        {"LaumasModbus_GarbageBeforeTheMarker",
         cls,
         {Open(), Advance(300),
          Feed(QByteArray("\xFF\x01\x03", 3) + ModbusReply(0x08, 0x00, 1, 1, 0), {.Net = 1, .Valid = true})}},
        {"LaumasModbus_ZeroEchoIsEightBytes",
         cls,
         {Open(), Zero(), TareKey(), Advance(300, {.Written = ModbusZero}),
          Feed(ModbusZero.left(6), {.Changes = L{}}), Feed(ModbusZero.mid(6, 2), {.Changes = L{false}}),
          // No tare command: the tare key is never read.
          Advance(300, {.Written = ModbusRead})}},
        {"LaumasModbus_LongGarbageIsDropped",
         cls,
         {Open(), Advance(300), Feed(QByteArray(43, '\x55'), {.Buffer = ""})}},
    };
}

// ---- ASCII ----

// A weight reply: "&01", the six-character field, the kind, three
// characters, CR (14 in all).
QByteArray AsciiWeight(const QByteArray& field6, char kind) {
    return "&01" + field6 + kind + "kg \r";
}

std::vector<TDriverCase> AsciiCases() {
    const QString cls = "TSerial_Laumas_WDESK_L_CommandMode_2";
    const TStep readDecimals3 = Feed("&013xxxx\r");
    return {
        {"LaumasAscii_DecimalsFirstThenWeight",
         cls,
         {Open(), Advance(300, {.Written = "$01D45\r"}),
          Feed("junk&013xxxx\r", {.Valid = false, .Changes = L{false}}),
          Advance(300, {.Written = "$01n6F\r"}),
          Feed(AsciiWeight("012500", 't'),
               {.Net = 12.5, .Gross = 12.5, .Tare = 0, .Stable = false, .Valid = true, .Changes = L{true}}),
          Advance(300, {.Written = "$01n6F\r"}),
          // A net reply sends the driver back to the decimals.
          Feed(AsciiWeight("010000", 'n'), {.Net = 10, .Gross = 10, .Valid = true}),
          Advance(300, {.Written = "$01D45\r"})}},
        // Gross and net follow from the tare the reading holds: a gross reply
        // never turns the tare into the whole weight, a net reply keeps it.
        {"LaumasAscii_GrossAndNetKeepTheTare",
         cls,
         {Open(), Act([](TTransmission& t) { t.Tare = 2; }), Advance(300), readDecimals3, Advance(300),
          Feed(AsciiWeight("012000", 't'), {.Net = 10, .Gross = 12, .Tare = 2}), Advance(300),
          Feed(AsciiWeight("011000", 'n'), {.Net = 11, .Gross = 13, .Tare = 2})}},
        {"LaumasAscii_OverloadAndUnknownKind",
         cls,
         {Open(), Advance(300), readDecimals3, Advance(300), Feed(AsciiWeight("001000", 't'), {.Net = 1}),
          Advance(300), Feed(AsciiWeight("   O-F", 'n'), {.Net = 1, .Valid = true, .OutOfRange = true}),
          Advance(300, {.Written = "$01D45\r$01n6F\r$01n6F\r$01n6F\r"}),
          Feed(AsciiWeight("   O-L", 't'), {.OutOfRange = true}), Advance(300),
          Feed(AsciiWeight("001000", 'x'), {.Net = 1, .Valid = false, .OutOfRange = false}), Advance(300),
          Feed(AsciiWeight("00x000", 't'), {.Net = 1, .Valid = false})}},
        {"LaumasAscii_StableAfterThreeSeconds",
         cls,
         {Open(), Advance(3001), readDecimals3, Advance(3001),
          Feed(AsciiWeight("001000", 't'), {.Stable = false}), Advance(3001),
          Feed(AsciiWeight("001000", 't'), {.Stable = true})},
         [](TTransmission& t) {
             t.SetPollInterval(3001);
             t.SetResponseTimeout(5000);
         }},
        {"LaumasAscii_ZeroIsNotReadAndHasNoTare",
         cls,
         {Open(), Zero(), TareKey(), Advance(300, {.Written = "$01ZERO03\r"}), Feed("&01OK\r"),
          Advance(300, {.Written = "$01D45\r"})}},
        {"LaumasAscii_OpenReadsTheDecimalsAgain",
         cls,
         {Open(), Advance(300), readDecimals3, Advance(300, {.Written = "$01D45\r$01n6F\r"}), CloseDriver(),
          Open(), Advance(300, {.Written = "$01D45\r"})}},
    };
}

// ---- P190 ticket ----

// Ten lines, each ending LF; the labelled lines in the short form.
QByteArray Ticket(const QByteArray& gross, const QByteArray& tare, const QByteArray& net) {
    return "LAUMAS W-DESK-L\nDATE 17/12/26\nTIME 19:20\nID 0042\n------------\n" + gross + "\n" + tare +
           "\n" + net + "\n------------\nEND\n";
}
const QByteArray ShortTicket = Ticket("G     1000kg", "T      200kg", "N      800kg");
const QByteArray LongTicket = Ticket("GROSS 1000kg", "TARE   200kg", "NET    800kg");

std::vector<TDriverCase> P190Cases(const QString& cls) {
    const bool tcp = cls.startsWith("TTcp");
    const std::string n = tcp ? "LaumasP190Tcp_" : "LaumasP190_";
    // The serial driver holds a ticket until the next; the TCP driver shows
    // it valid for its own notification only.
    const L once = tcp ? L{true, false} : L{true};
    const TStep wait = tcp ? Advance(300) : Advance(0);
    return {
        {n + "TenLineTicket",
         cls,
         {Open(), wait,
          Feed(ShortTicket, {.Net = 800,
                             .Gross = 1000,
                             .Tare = 200,
                             .Stable = true,
                             .Valid = !tcp,
                             .OutOfRange = false,
                             .Alive = true,
                             .Written = "",
                             .Changes = once,
                             .Buffer = ""})}},
        {n + "LongLabelsNetIsNotTare",
         cls,
         {Open(), wait, Feed(LongTicket, {.Net = 800, .Gross = 1000, .Tare = 200, .Changes = once})}},
        {n + "WithoutTheLastLineEndItWaits",
         cls,
         {Open(), wait,
          Feed(ShortTicket.chopped(1), {.Stable = false, .Valid = false, .OutOfRange = false, .Changes = L{}}),
          Feed("\n", {.Net = 800, .OutOfRange = false, .Changes = once})}},
        {n + "ValueThatIsNoNumberDoesNotCount",
         cls,
         {Open(), wait,
          Feed(Ticket("G     1000kg", "T      2x0kg", "N      800kg"), {.Valid = false, .Changes = L{}})}},
        // Two tickets in one chunk: the later one's values count.
        {n + "TwoTicketsTheLaterCounts",
         cls,
         {Open(), wait,
          Feed(ShortTicket + Ticket("G     1500kg", "T      300kg", "N     1200kg"),
               {.Net = 1200, .Gross = 1500, .Tare = 300, .Changes = once})},
         {},
         true},
    };
}

std::vector<TDriverCase> P190LinkCases() {
    return {
        // A ticket cut short is dropped 3000 ms after its last chunk, so its
        // rest never completes a stale beginning.
        {"LaumasP190_PartialTicketGoesAfterThreeSeconds",
         "TSerial_Laumas_WDESK_L_Print_P190",
         {Open(), Feed(ShortTicket.left(40)), Advance(2999, {.Buffer = ShortTicket.left(40)}),
          Advance(1, {.Buffer = ""}), Feed(ShortTicket.mid(40), {.Valid = false, .Changes = L{}})},
         {},
         true},
        // As printed tickets go, the serial one stays the reading until the
        // next ticket, after Close too; it never times out.
        {"LaumasP190_ReadingStaysUntilTheNextTicket",
         "TSerial_Laumas_WDESK_L_Print_P190",
         {Open(), Feed(ShortTicket), Advance(60000, {.Valid = true, .Alive = true, .Changes = L{true}}),
          CloseDriver({.Valid = true, .Alive = false})}},
        // The TCP driver's poll arms the time-out: the third after the last
        // ticket zeroes the reading.
        {"LaumasP190Tcp_ThirdTimeoutZeroes",
         "TTcpIpLaumas_WDESK_L_Print_P190",
         {Open(), Advance(300), Feed(ShortTicket, {.Changes = L{true, false}}),
          Advance(300 + 1500 * 2, {.Net = 800, .RetryCount = 2, .Changes = L{}}),
          Advance(1500, {.Net = 0, .Gross = 0, .Tare = 0, .Valid = false, .Changes = L{false}})}},
    };
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all;
    for (auto part :
         {ContinuousCases(), ModbusCases(), AsciiCases(), P190Cases("TSerial_Laumas_WDESK_L_Print_P190"),
          P190Cases("TTcpIpLaumas_WDESK_L_Print_P190"), P190LinkCases()})
        for (auto& c : part)
            all.push_back(std::move(c));
    return all;
}

class LaumasCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(LaumasCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, LaumasCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(LaumasCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

// The fixed requests carry the CRC the indicator checks, and the checksum
// of the ASCII requests is the XOR of their body.
TEST(LaumasFrames, FixedRequestsCarryTheirChecks) {
    EXPECT_EQ(TLaumasModbusProtocol::Crc16(ModbusRead.left(6)), 0x0DA4);
    EXPECT_EQ(TLaumasModbusProtocol::Crc16(ModbusZero.left(9)), 0xEEA7);
    EXPECT_EQ(TLaumasModbusProtocol::ReadRequest, ModbusRead);
    EXPECT_EQ(TLaumasModbusProtocol::ZeroRequest, ModbusZero);
    EXPECT_EQ(TLaumasAsciiProtocol::Request("01D"), "$01D45\r");
    EXPECT_EQ(TLaumasAsciiProtocol::Request("01n"), "$01n6F\r");
    EXPECT_EQ(TLaumasAsciiProtocol::Request("01ZERO"), "$01ZERO03\r");
}

} // namespace
