// Readers that carry no weight, only text: the SICK CLV620 barcode reader
// and the TELTEK C60 checkweigher's lines, each a table of its own family.
#include "uIndicatorSimulator.h"

namespace {

QByteArray Number(const TSimState& s) {
    return QByteArray::number(s.Gross, 'f', s.Decimals);
}

} // namespace

TSimFamily SickSimFamily() {
    // One frame per read: a fixed code and one made of the shown value.
    TSimBehaviour clv620;
    clv620.Ticket = [](const TSimState& s) {
        return "\x02"
               "5901234123457\x04" +
               Number(s) + "\x03\r";
    };
    return {{{{"TTcpIp_BarcodeReader_SICK_CLV620_Cont"}, clv620}}};
}

TSimFamily TeltekSimFamily() {
    // One line per checked pack.
    TSimBehaviour c60;
    c60.Ticket = [](const TSimState& s) { return "2026-12-17 19:20;LOT 17;" + Number(s) + " g;OK\r\n"; };
    return {{{{"TSerial_TELTEKC60Checkweigher", "TTcpIp_TELTEKC60Checkweigher"}, c60}}};
}
