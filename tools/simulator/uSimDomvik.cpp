// Domvik indicators: the QLN1 answering bracketed requests and the display
// streaming 22-byte binary frames.
#include "uSimFamilies.h"

using namespace SimFrame;

namespace {

// A normal value is a sign and seven characters, then the tag: 12.5 at one decimal gives four
// blanks and "12.5<GN>". An overload sends three underscores before the tag instead.
QByteArray Qln1Value(const TSimState& s, double value, const char* tag) {
    if (s.Overload)
        return QByteArray("___") + tag;
    return Signed(value, s.Decimals, 7) + tag;
}

// STX, the record number at 2, gross at 49, tare at 58, net at 67; 79 bytes.
QByteArray Qln1Record(TSimState& s) {
    // Filled with blanks first, so the gaps between the fields need no code. Signed always yields
    // eight bytes here (sign plus seven, cut if longer), so each replace() keeps the later offsets
    // in place.
    QByteArray record(79, ' ');
    record[0] = '\x02';
    // Counted up before use: with AlibiNbr at 41 this record prints 0000000042, and the new number
    // stays in the state.
    record.replace(2, 10, QByteArray::number(++s.AlibiNbr).rightJustified(10, '0'));
    record.replace(49, 8, Signed(s.Gross, s.Decimals, 7));
    record.replace(58, 8, Signed(s.Tare, s.Decimals, 7));
    record.replace(67, 8, Signed(s.Gross - s.Tare, s.Decimals, 7));
    return record;
}

} // namespace

TSimFamily DomvikFamily() {
    TSimBehaviour qln1;
    // The closing bracket is the terminator, so the request words below leave it out.
    qln1.Terminator = ">";
    // Applies the change, then answers with a fixed text. Only the pointer is captured, so the
    // answer must be a string literal or live as long as the handler.
    const auto echo = [](const char* answer, auto change) {
        return [answer, change](const QByteArray&, TSimState& s) {
            change(s);
            return QByteArray(answer);
        };
    };
    qln1.Requests = {
        {"<GB", true, [](const QByteArray&, TSimState& s) { return Qln1Value(s, s.Gross, "<GB>"); }},
        {"<GN", true, [](const QByteArray&, TSimState& s) { return Qln1Value(s, s.Gross - s.Tare, "<GN>"); }},
        {"<GT", true, [](const QByteArray&, TSimState& s) { return Qln1Value(s, s.Tare, "<GT>"); }},
        {"<FZ", false, echo("<FZ>", [](TSimState& s) { s.Gross = 0; })},
        {"<FT", false, echo("<FT>", [](TSimState& s) { s.Tare = s.Gross; })},
        {"<Ft", false, echo("<Ft>", [](TSimState& s) { s.Tare = 0; })},
        {"<FP", false, [](const QByteArray&, TSimState& s) { return Qln1Record(s); }},
    };

    TSimBehaviour display;
    // The overload text has seven characters like the signed weight, which keeps the frame at 1 +
    // 7 + 4 + 1 + 4 + 5 = 22 bytes.
    display.Stream = [](const TSimState& s) {
        const QByteArray shown = s.Overload ? QByteArray("______ ") : Signed(s.Gross, s.Decimals, 6);
        return "\x02" + shown + "    " + (s.Stable ? '&' : 'x') + "    " + "0 \r\n\x04";
    };
    return {{{{"TSerialDomvik_QLN1", "TTcpIpDomvik_QLN1"}, qln1},
             {{"TSerialDomvik_Display", "TTcpIpDomvik_Display"}, display}}};
}
