/*
 * Builds the table of one simulated indicator family, pairing groups of device class names with a
 * behaviour. A behaviour streams a frame, prints a ticket or answers requests ended by CR LF, and
 * its functions turn the current TSimState into bytes. Digits, Sign and Status are the shared
 * building blocks. Here only the net and tare dialogue changes the state, so its later answers
 * build on earlier requests.
 */
#include "uSimVrn.h"

#include <cmath>

namespace {

// Digits of a weight right-aligned in a field of the given width.
QByteArray Digits(double value, int decimals, int width, char fill = '0') {
    // The sign is dropped here, so callers that need one put Sign in front. The last argument cuts
    // a longer text to its first width characters, which keeps the field length fixed: 12.5 with 2
    // decimals in width 7 gives "0012.50".
    return QByteArray::number(std::fabs(value), 'f', decimals).rightJustified(width, fill, true);
}

char Sign(double value) {
    return value < 0 ? '-' : '+';
}

QByteArray Status(const TSimState& s) {
    // Overload is tested first, so it wins over a steady state.
    return s.Overload ? "OL" : (s.Stable ? "ST" : "US");
}

// "ST,GS,+0012.50kg" CR LF.
QByteArray StatusFrame(const TSimState& s) {
    return Status(s) + ",GS," + Sign(s.Gross) + Digits(s.Gross, s.Decimals, 7) + "kg\r\n";
}

TSimBehaviour Streaming(std::function<QByteArray(const TSimState&)> frame) {
    TSimBehaviour b;
    b.Stream = std::move(frame);
    return b;
}

TSimBehaviour Printing(std::function<QByteArray(const TSimState&)> ticket) {
    TSimBehaviour b;
    b.Ticket = std::move(ticket);
    return b;
}

// "RW" CR LF asks for one status frame.
TSimBehaviour AskedForStatus() {
    TSimBehaviour b;
    b.Terminator = "\r\n";
    b.Requests = {{"RW", false, [](const QByteArray&, TSimState& s) { return StatusFrame(s); }}};
    return b;
}

// 79.2 dialogue: "\N" net, "\T" tare, "Z" zero, "T" tare.
TSimBehaviour NetTareDialogue() {
    TSimBehaviour b;
    b.Terminator = "\r\n";
    // Three decimals whatever s.Decimals says, with the blanks between sign and digits: 12.5 gives
    // "+  12.500kg". The handlers capture this by copy because they run after the function has
    // returned.
    const auto value = [](double v) { return Sign(v) + Digits(v, 3, 8, ' ') + "kg"; };
    b.Requests = {
        {"\\N", false,
         [value](const QByteArray&, TSimState& s) { return value(s.Gross - s.Tare) + " NET\r\n"; }},
        {"\\T", false, [value](const QByteArray&, TSimState& s) { return value(s.Tare) + "\r\n"; }},
        {"Z", false,
         [](const QByteArray&, TSimState& s) {
             s.Gross = 0;
             return QByteArray("OK\r\n");
         }},
        {"T", false,
         [](const QByteArray&, TSimState& s) {
             // With a gross of 12.5 the net becomes 0.000; a later "Z" clears the gross but keeps
             // the tare, so the net is then -12.500.
             s.Tare = s.Gross;
             return QByteArray("OK\r\n");
         }},
    };
    return b;
}

} // namespace

TSimFamily VrnSimFamily() {
    const auto productionLine = [](const TSimState& s) {
        return Status(s) + ",GS,1,2,3,4,5,6,7,8," + Sign(s.Gross) + Digits(s.Gross, s.Decimals, 7) + "kg\r\n";
    };
    const auto record78 = [](const TSimState& s) {
        const double net = s.Gross - s.Tare;
        // The sign is wrapped in an array because a literal plus a char would be pointer
        // arithmetic. The record is 102 bytes with no line end, the gross sign at offset 4 and the
        // net sign at offset 55.
        return "G   " + QByteArray(1, Sign(s.Gross)) + Digits(s.Gross, 0, 6) + QByteArray(44, ' ') +
               Sign(net) + Digits(net, 0, 6) + QByteArray(40, ' ');
    };
    const auto binary620 = [](const TSimState& s) {
        // Both cases are five characters, so the frame stays ten bytes long.
        const QByteArray weight = s.Overload ? QByteArray("-----") : Sign(s.Gross) + Digits(s.Gross, 0, 4);
        return "\x01\x02\x03" + weight + "\x81\x08";
    };
    const auto wideFrame = [](const TSimState& s) {
        return Status(s) + ",GS," + Sign(s.Gross) + Digits(s.Gross, 3, 8) + " kg\r\n";
    };
    const auto ticket73K1 = [](const TSimState& s) {
        const auto line = [](const char* label, double v) {
            return QByteArray(label) + Sign(v) + Digits(v, 1, 10, ' ') + "kg\r\n";
        };
        // The tare has no sign, so its field is one wider than the digits of the other lines and
        // the units stay aligned.
        return "TICKET  NO." + QByteArray::number(s.AlibiNbr).rightJustified(4, '0') + "\r\n" +
               line("G:", s.Gross) + "T:" + Digits(s.Tare, 1, 11, ' ') + "kg\r\n" +
               line("N:", s.Gross - s.Tare) + "DATE 17.12.2026\r\nTIME 19:30\r\n\r\n";
    };
    return {{
        {{"TSerialVRN_Cont", "TSerialVRN_71K_9_2_Cont", "TSerialVRN_71K_9_2_Cont_Gross",
          "TSerialVRN_71K_9_2_Cont_Net", "TSerialVRN_71K_9_1_Cont", "TSerialVRN_71K_9_1_Cont_Gross",
          "TSerialVRN_71K_9_1_Cont_Net", "TSerialVRN_76K_Cont", "TTcpIPVRN_71K_8_Cont",
          "TSerialVRN_73_27_Cont", "TTcpIPVRN_73_27_Cont", "TSerialVRN_79_2_Cont"},
         Streaming(StatusFrame)},
        {{"TSerialVRN_71K_9_2_CommandMode", "TSerialVRN_71K_9_1_CommandMode"}, AskedForStatus()},
        {{"TSerialVRN_71K_8_PrintMode", "TSerialVRN_71K_9_2_PrintMode"}, Printing(StatusFrame)},
        {{"TSerialVRN_76K_Prod_Cont", "TTcpIpVRN_76K_Prod_Cont"}, Streaming(productionLine)},
        {{"TSerialVRN_78_1_Continuous"}, Streaming(record78)},
        {{"TSerialVRN_620_BT_Cont"}, Streaming(binary620)},
        {{"TSerialVRN_73K_1_Continuous1"}, Streaming(wideFrame)},
        {{"TSerialVRN_79_2_CommandMode"}, NetTareDialogue()},
        {{"TSerialVRN_73K_1_PrintComplex"}, Printing(ticket73K1)},
    }};
}
