// Scotload SmartLoad crane indicator: nine-field crane records, the load in
// the last; an overload shows as a load that is no number.
#include "uSimFamilies.h"

TSimFamily ScotloadSimFamily() {
    TSimBehaviour crane;
    crane.Stream = [](const TSimState& s) {
        const QByteArray load =
            s.Overload ? QByteArray("OVER") : QByteArray::number(s.Gross, 'f', s.Decimals);
        return "Crane 1,0,0,0,0,0,0,0," + load + "\r\n";
    };
    return {{{{"TSerial_Scotload_SmartLoad_Cont_1"}, crane}}};
}
