// IT3000 terminal: bracketed requests with the weight and alibi record
// reply, the 17-byte text stream and the Toledo continuous stream.
#include "uSimFamilies.h"

#include <QDateTime>

using namespace SimFrame;

namespace {

// "<", the status ("1" at 3 while moving), the record's date and time at 5,
// its number at 18, gross, tare and net in fields of 8 from 23, CR LF.
QByteArray WeightReply(const TSimState& s, int record) {
    if (s.Overload)
        return "<12>\r\n";
    const QByteArray when = QDateTime::currentDateTime().toString("dd.MM.yyHH:mm").toLatin1();
    return "<00" + QByteArray(s.Stable ? "0" : "1") + ' ' + when +
           QByteArray::number(record).rightJustified(4, '0') + ' ' + Signed(s.Gross, s.Decimals, 7) +
           Signed(s.Tare, s.Decimals, 7) + Signed(s.Gross - s.Tare, s.Decimals, 7) + "\r\n";
}

// STX, status words A (decimal code 2), B (negative, out of range, motion)
// and C, six weight digits, six tare digits, CR and a check byte.
QByteArray ToledoFrame(const TSimState& s) {
    char b = 0;
    if (s.Gross < 0)
        b |= 0x02;
    if (s.Overload)
        b |= 0x04;
    if (!s.Stable)
        b |= 0x08;
    QByteArray frame =
        QByteArray("\x02") + '\x22' + b + '\x20' + Field(s.Gross, 0, 6) + Field(s.Tare, 0, 6) + '\r';
    char check = 0;
    for (char c : frame)
        check = static_cast<char>(check + c);
    return frame + static_cast<char>(-check & 0x7f);
}

} // namespace

TSimFamily IT3000Family() {
    TSimBehaviour request;
    request.Terminator = ">";
    const auto answer = [](const char* text, auto change) {
        return [text, change](const QByteArray&, TSimState& s) {
            change(s);
            return QByteArray(text);
        };
    };
    request.Requests = {
        {"<ST", true, answer("<ST>\r\n", [](TSimState&) {})},
        {"<SZ", false, answer("<SZ>\r\n", [](TSimState& s) { s.Gross = 0; })},
        {"<TA", false, answer("<TA>\r\n", [](TSimState& s) { s.Tare = s.Gross; })},
        {"<TC", false, answer("<TC>\r\n", [](TSimState& s) { s.Tare = 0; })},
        {"<RM", false, [](const QByteArray&, TSimState& s) { return WeightReply(s, 0); }},
        {"<RN", false, [](const QByteArray&, TSimState& s) { return WeightReply(s, ++s.AlibiNbr); }},
    };

    TSimBehaviour lines;
    lines.Stream = [](const TSimState& s) {
        const QByteArray weight =
            s.Overload ? QByteArray("--------").rightJustified(10, ' ') : Signed(s.Gross, s.Decimals, 9);
        return QByteArray(s.Stable ? "ST" : "SD") + weight + " kg\r\n";
    };

    TSimBehaviour toledo;
    toledo.Stream = ToledoFrame;
    return {{{{"TSerial_IT3000", "TTcpIP_IT3000"}, request},
             {{"TSerial_IT3000_Auto"}, lines},
             {{"TSerial_IT3000_Toledo_Auto"}, toledo}}};
}
