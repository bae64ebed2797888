// Axis: the continuous stream, and the ME03 ("Sx3") and BA15C ("SI")
// indicators on request. An overload shows as a weight that is no number.
#include "uSimFamilies.h"

using namespace SimFrame;

namespace {

// The overload text has ten characters, the same as the sign plus the nine-character field, so a
// frame keeps its length. With two decimals, 12.5 becomes five blanks and "12.50".
QByteArray Weight(double value, const TSimState& s) {
    return s.Overload ? QByteArray("  OVERLOAD") : Signed(value, s.Decimals, 9);
}

double ShownNet(const TSimState& s) {
    return s.Gross - s.Tare;
}

TSimRequestRow Zero() {
    return {"SZ", false, [](const QByteArray&, TSimState& s) {
                s.Gross = 0;
                return QByteArray("OK\r\n");
            }};
}

} // namespace

TSimFamily AxisSimFamily() {
    TSimBehaviour streaming;
    // The stream carries the gross weight, while the request replies below carry the net.
    streaming.Stream = [](const TSimState& s) { return Weight(s.Gross, s) + " kg \r\n"; };
    TSimBehaviour me03;
    me03.Terminator = "\r\n";
    me03.Requests = {
        {"Sx3", false,
         [](const QByteArray&, TSimState& s) {
             // The parentheses matter: + binds tighter than ?:, so without them the weight would
             // join the 'U' branch only.
             return (s.Stable ? 'S' : 'U') + Weight(ShownNet(s), s) + " kg \r\n";
         }},
        Zero(),
        {"ST", false,
         [](const QByteArray&, TSimState& s) {
             // The net is 0 from here until the gross changes.
             s.Tare = s.Gross;
             return QByteArray("OK\r\n");
         }},
    };
    TSimBehaviour ba15c;
    ba15c.Terminator = "\r\n";
    ba15c.Requests = {
        {"SI", false, [](const QByteArray&, TSimState& s) { return Weight(ShownNet(s), s) + " kg \r\n"; }},
        Zero(),
    };
    // Names listed together, serial and TCP/IP, share one behaviour.
    return {{{{"TSerialAxis_Cont1"}, streaming},
             {{"TSerialAxis_ME03_Req", "TTcpIP_Axis_ME03_Req"}, me03},
             {{"TSerialAxis_BA15C_Req", "TTcpIP_Axis_BA15C_Req"}, ba15c}}};
}
