// Brenvo Olrikvan indicators: the RQT (request, stream, print, alibi
// print), the ZQinternal, the FJX and the NRV.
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

    return {
        {{{"TSerial_BrenvoOlrikvan_RQT_Req", "TTcpIp_BrenvoOlrikvan_RQT_Req"}, rqtRequest},
         {{"TSerial_BrenvoOlrikvan_RQT_Cont", "TTcpIp_BrenvoOlrikvan_RQT_Cont"}, rqtStream},
         {{"TSerial_BrenvoOlrikvan_RQT_Print", "TTcpIp_BrenvoOlrikvan_RQT_Print"}, rqtPrint},
         {{"TSerial_BrenvoOlrikvan_RQT_Print_Alibi", "TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi"}, rqtAlibiPrint},
         {{"TSerial_BrenvoOlrikvan_ZQinternal_1", "TTcpIp_BrenvoOlrikvan_ZQinternal_1"}, zq},
         {{"TSerial_BrenvoOlrikvan_FJX_Req", "TTcpIp_BrenvoOlrikvan_FJX_Req"}, fjx},
         {{"TSerial_BrenvoOlrikvan_NRV_StableOnly", "TTcpIp_BrenvoOlrikvan_NRV_StableOnly"}, nrv}}};
}
