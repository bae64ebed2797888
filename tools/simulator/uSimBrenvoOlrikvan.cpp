// Brenvo Olrikvan indicators: the RQT (request, stream, print, alibi
// print, read-write), the ZQinternal, the FJX, the NRV, the OMK dosing
// tickets and the TDX10 reports.
#include "uSimFamilies.h"

using namespace SimFrame;

namespace {

// Status at 2, net sign and 9 digits at 5, tare at 18, CR LF: 44 characters.
QByteArray RqtFrame(const TSimState& s) {
    return "  " + Status(s) + ' ' + Signed(s.Gross - s.Tare, s.Decimals, 9, '+') + "   " +
           Signed(s.Tare, s.Decimals, 9, '+') + QByteArray(14, ' ') + "\r\n";
}

// ESC, status at 4, gross at 9, tare (11 characters) at 22, the alibi
// number at 43, STX: 50 characters.
QByteArray RqtAlibiPrint(TSimState& s) {
    return "\x1b   " + Status(s) + "   " + Signed(s.Gross, s.Decimals, 9, '+') + "   " +
           Signed(s.Tare, s.Decimals, 11, '+') + QByteArray(9, ' ') +
           QByteArray::number(++s.AlibiNbr).rightJustified(6, '0') + '\x02';
}

std::vector<TSimRequestRow> OperatorRows() {
    const auto ok = [](auto change) {
        return [change](const QByteArray&, TSimState& s) {
            change(s);
            return QByteArray("OK\r\n");
        };
    };
    return {
        {"ZERO", false, ok([](TSimState& s) { s.Gross = 0; })},
        {"TARE", false, ok([](TSimState& s) { s.Tare = s.Gross; })},
        {"CLEAR", false, ok([](TSimState& s) { s.Tare = 0; })},
        {"PID", false, [](const QByteArray&, TSimState& s) { return PidRecord(s); }},
    };
}

// A write the indicator takes whole and acknowledges; what was written is
// kept under its command word.
TSimRequestRow Acknowledged(const QByteArray& word) {
    return {word, true, [word](const QByteArray& request, TSimState& s) {
                s.Written[word] = request.mid(word.size());
                return QByteArray("OK\r\n");
            }};
}

// The dosing ticket: the header with formula and dose, then the result
// with the net as the dosed weight.
QByteArray OmkTicket(const TSimState& s) {
    const QByteArray separator(21, '*');
    return separator + "\nFORMULA MIX1\nLINE 1\nSILO 2\nSPEED 3\nDOSE 500 g\nSTART\nDOSED " +
           QByteArray::number(s.Gross - s.Tare, 'f', s.Decimals) + " kg\n" + separator + "\n";
}

// The result of a drying as the instrument prints it: the sample line
// (starting with "*"), the date, the dry weight, the time, the end.
QByteArray Tdx10Report(const TSimState& s) {
    return "*SAMPLE01 NO.0042\r\nDATE      2026/12/17\r\nDry W     " +
           QByteArray::number(s.Gross - s.Tare, 'f', s.Decimals) + " g\r\nTIME      12:05\r\nEND\r\n";
}

} // namespace

TSimFamily BrenvoOlrikvanFamily() {
    TSimBehaviour rqtRequest;
    rqtRequest.Terminator = "\r\n";
    rqtRequest.Requests = OperatorRows();
    rqtRequest.Requests.push_back(
        {"REXT", false, [](const QByteArray&, TSimState& s) { return RqtFrame(s); }});

    TSimBehaviour rqtStream;
    rqtStream.Stream = RqtFrame;

    TSimBehaviour rqtPrint;
    rqtPrint.Ticket = RqtFrame;

    TSimBehaviour rqtAlibiPrint;
    rqtAlibiPrint.Ticket = [](const TSimState& s) {
        TSimState printed = s;
        return RqtAlibiPrint(printed);
    };

    // Status, ",GS,", the gross with its unit in 10 characters, CR LF.
    TSimBehaviour zq;
    zq.Terminator = "\r\n";
    zq.Requests = OperatorRows();
    zq.Requests.push_back(
        {"SN", false, [](const QByteArray&, TSimState&) { return QByteArray("SN: 12345\r\n"); }});
    zq.Requests.push_back(
        {"VER", false, [](const QByteArray&, TSimState&) { return QByteArray("VER,1.07\r\n"); }});
    zq.Requests.push_back({"GR10", false, [](const QByteArray&, TSimState& s) {
                               return Status(s) + ",GS," + Signed(s.Gross, s.Decimals, 7) + "kg \r\n";
                           }});

    // The displayed (net) weight, sign first, a two-letter unit; the one tare
    // command toggles and is not answered.
    TSimBehaviour fjx;
    fjx.Terminator = "\r\n";
    fjx.Requests = {
        {"PRINT", false,
         [](const QByteArray&, TSimState& s) {
             if (s.Overload)
                 return QByteArray(" --------kg\r\n");
             return Signed(s.Gross - s.Tare, s.Decimals, 8) + "kg\r\n";
         }},
        {"T", false,
         [](const QByteArray&, TSimState& s) {
             s.Tare = s.Tare != 0 ? 0 : s.Gross;
             return QByteArray();
         }},
    };

    // Stable weights only: nothing while the load moves or is out of range.
    TSimBehaviour nrv;
    nrv.Stream = [](const TSimState& s) {
        if (!s.Stable || s.Overload)
            return QByteArray();
        return QByteArray(10, ' ') + Sign(s.Gross, '+') + Field(s.Gross, s.Decimals, 10) + " kg\r\n";
    };

    // Records of ";" fields on the print key (gross 3, tare 4 with "PT", net
    // 5); the manual tare and the four values are written and acknowledged.
    TSimBehaviour rqtReadWrite;
    rqtReadWrite.Terminator = "\r\n";
    rqtReadWrite.Requests = {Acknowledged("TMAN"), Acknowledged("TATO,")};
    rqtReadWrite.Ticket = [](const TSimState& s) {
        const auto number = [&s](double v) { return QByteArray::number(v, 'f', s.Decimals); };
        return "17;A1;" + number(s.Gross) + ';' + number(s.Tare) + "PT;" + number(s.Gross - s.Tare) +
               ";x;y;LOT 5;BATCH 9;OP 2;END\r\n";
    };

    TSimBehaviour omk;
    omk.Ticket = OmkTicket;

    TSimBehaviour tdx10;
    tdx10.Ticket = Tdx10Report;

    return {
        {{{"TSerial_BrenvoOlrikvan_RQT_Req", "TTcpIp_BrenvoOlrikvan_RQT_Req"}, rqtRequest},
         {{"TSerial_BrenvoOlrikvan_RQT_Cont", "TTcpIp_BrenvoOlrikvan_RQT_Cont"}, rqtStream},
         {{"TSerial_BrenvoOlrikvan_RQT_Print", "TTcpIp_BrenvoOlrikvan_RQT_Print"}, rqtPrint},
         {{"TSerial_BrenvoOlrikvan_RQT_Print_Alibi", "TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi"}, rqtAlibiPrint},
         {{"TSerial_BrenvoOlrikvan_ZQinternal_1", "TTcpIp_BrenvoOlrikvan_ZQinternal_1"}, zq},
         {{"TSerial_BrenvoOlrikvan_FJX_Req", "TTcpIp_BrenvoOlrikvan_FJX_Req"}, fjx},
         {{"TSerial_BrenvoOlrikvan_NRV_StableOnly", "TTcpIp_BrenvoOlrikvan_NRV_StableOnly"}, nrv},
         {{"TSerial_BrenvoOlrikvan_RQT_RW", "TTcpIp_BrenvoOlrikvan_RQT_RW"}, rqtReadWrite},
         {{"TSerial_BrenvoOlrikvan_OMKFormula", "TTcpIp_BrenvoOlrikvan_OMKFormula"}, omk},
         {{"TSerial_BrenvoOlrikvan_TDX10_Print", "TTcpIp_BrenvoOlrikvan_TDX10_Print"}, tdx10}}};
}
