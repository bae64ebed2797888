// Vishay VT200: the 9-byte status frame on "?" or streamed, zero "0", the
// alibi record "A"; the print key streams the word "Print".
#include "uSimFamilies.h"

using namespace SimFrame;

namespace {

// Status byte: bit 1 net, bit 4 steady, bit 5 overload.
QByteArray StatusFrame(const TSimState& s) {
    const char status = static_cast<char>(0x02 | (s.Stable ? 0x10 : 0) | (s.Overload ? 0x20 : 0));
    return status + Signed(s.Gross, s.Decimals, 6) + '\r';
}

} // namespace

TSimFamily VishaySimFamily() {
    TSimBehaviour request;
    request.RequestLength = 1;
    request.Requests = {
        {"?", false, [](const QByteArray&, TSimState& s) { return StatusFrame(s); }},
        {"0", false,
         [](const QByteArray&, TSimState& s) {
             s.Gross = 0;
             return QByteArray("0\r\n");
         }},
        {"A", false,
         [](const QByteArray&, TSimState& s) {
             return QByteArray::number(++s.AlibiNbr).rightJustified(4, '0') + ' ' + Signed(s.Gross, 2, 6) +
                    "kg \r\n";
         }},
    };
    TSimBehaviour streaming;
    streaming.Stream = StatusFrame;
    streaming.Ticket = [](const TSimState&) { return QByteArray("Print"); };
    return {{{{"TSerialVishay_VT200_Req"}, request}, {{"TSerialVishay_VT200_Cont1"}, streaming}}};
}
