// Indicators that stream one fixed-length weight frame after another.
#include "uSimFamilies.h"

using namespace SimFrame;

// Each frame keeps one length in every state: Field pads with zeros or cuts to its width, and
// where a text replaces the digits it is just as wide.
TSimFamily FixedFrameSimFamily() {
    // Wraps a frame function in a behaviour that only streams.
    const auto stream = [](std::function<QByteArray(const TSimState&)> frame) {
        TSimBehaviour b;
        b.Stream = std::move(frame);
        return b;
    };
    return {{
        {{"TSerialYaohua_XK3190_Auto", "TTcpIPYaohua_XK3190_Auto"}, stream([](const TSimState& s) {
             // An overload replaces the unit, not the digits; the frame is 13 bytes either way.
             return QByteArray("WG") + Sign(s.Gross, '+') + Field(s.Gross, s.Decimals, 6) +
                    (s.Overload ? "OL" : "kg") + "  \r\n";
         })},
        {{"TSerial_AWO_Cont1", "TTcpIp_AWO_Cont1"}, stream([](const TSimState& s) {
             return Sign(s.Gross, '+') + Field(s.Gross, s.Decimals, 8) + "\r\n";
         })},
        {{"TSerial_CAS_PB_Cont", "TTcpIP_CAS_PB_Cont"}, stream([](const TSimState& s) {
             // "OVERLD" fills the six digit places.
             const QByteArray digits = s.Overload ? QByteArray("OVERLD") : Field(s.Gross, s.Decimals, 6);
             // The inner parentheses join the sign to the byte array first; char plus char would
             // be added as integers.
             return (s.Stable ? 'S' : 'U') + (Sign(s.Gross) + digits) + " kg\n";
         })},
        {{"TSerial_FB1100_Cont1"}, stream([](const TSimState& s) {
             // The trailing blank pads the text to this frame's seven digit places.
             const QByteArray digits = s.Overload ? QByteArray("OVERLD ") : Field(s.Gross, s.Decimals, 7);
             return '\x04' + (Sign(s.Gross, '+') + digits) + " kg   \r\n";
         })},
        {{"TSerialHiweighX3AM_Cont"}, stream([](const TSimState& s) {
             // No line end is sent: the '=' marks where each 8-byte frame starts.
             return '=' + (Sign(s.Gross, '+') +
                           (s.Overload ? QByteArray("OVERLD") : Field(s.Gross, s.Decimals, 6)));
         })},
        {{"TSerialFawagZOT3_P2"}, stream([](const TSimState& s) {
             // Sign included, the overload text matches the eight characters of a normal weight.
             return s.Overload ? QByteArray("+UUUUUUU\r\n")
                               : Sign(s.Gross, '+') + Field(s.Gross, s.Decimals, 7) + "\r\n";
         })},
    }};
}
