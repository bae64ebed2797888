// Radwag PUE C31 (streamed or on "SI") and the C315 printout.
#include "uSimFamilies.h"

using namespace SimFrame;

namespace {

// "S", the mark at 4 (blank steady, "^" overload, "?" moving), sign at 6,
// digits 7-15, unit.
QByteArray C31Frame(const TSimState& s) {
    const char mark = s.Overload ? '^' : (s.Stable ? ' ' : '?');
    return QByteArray("S  ") + mark + ' ' + Signed(s.Gross, s.Decimals, 9) + " kg \r\n";
}

} // namespace

TSimFamily RadwagSimFamily() {
    TSimBehaviour streaming;
    streaming.Stream = C31Frame;
    TSimBehaviour request;
    request.Terminator = "\r\n";
    request.Requests = {
        {"SI", false, [](const QByteArray&, TSimState& s) { return C31Frame(s); }},
        {"Z", false,
         [](const QByteArray&, TSimState& s) {
             s.Gross = 0;
             return QByteArray("Z A\r\n");
         }},
        {"T", false,
         [](const QByteArray&, TSimState& s) {
             s.Tare = s.Gross;
             return QByteArray("T A\r\n");
         }},
    };
    // The last line of the printout: the signed weight in 13 characters.
    TSimBehaviour printer;
    printer.Ticket = [](const TSimState& s) {
        return "RADWAG PUE C315\r\n\r\n" + Signed(s.Gross, s.Decimals, 12) + " kg\r\n\r\n";
    };
    return {{{{"TSerialRadwagPUEC31_Cont"}, streaming},
             {{"TSerialRadwagPUEC31_Req"}, request},
             {{"TSerialRadwagPUEC315_Print1", "TTcpIpRadwagPUEC315_Print1"}, printer}}};
}
