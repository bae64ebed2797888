// The harness's own checks for what the built drivers do not use yet but the
// terminal, table-upload, crane and multi-channel drivers will: text payloads
// with the station's answer, send progress, crane-log lines and channel
// packs. A probe class plays them from one-line frames.
#include "DriverHarness.h"
#include "indRegistry.h"

#include <gtest/gtest.h>

namespace {

// "P<text>" hands text to the station and, when the station answers 1,
// acknowledges with the next poll; "S" reports a two-row transfer; "C<text>"
// writes a crane-log line; "K<value>" fills channel 1 of pack 1.
class TProbeProtocol : public TIndicatorProtocol {
public:
    bool ParseFrame(TTransmission& t) override {
        const qsizetype end = t.RxText.indexOf('\n');
        if (end < 0)
            return false;
        const QByteArray frame = t.RxText.left(end);
        t.RxText.clear();
        const QByteArray body = frame.mid(1);
        switch (frame.isEmpty() ? '\0' : frame.at(0)) {
        case 'P': {
            TDriverTextAnswer answer;
            if (t.OnDataReceived)
                t.OnDataReceived(body, false, answer);
            Acknowledge = answer.Status == 1;
            break;
        }
        case 'S':
            if (t.OnSendProgress) {
                t.OnSendProgress("1/2", true);
                t.OnSendProgress("2/2", false);
            }
            break;
        case 'C':
            TTransmission::WriteCraneLog(1, body);
            break;
        case 'K':
            if (t.ChannelPacks.empty()) {
                t.PackCount = 2;
                t.CreateChannelPacks();
                t.ChannelPacks[1]->IsActive = false;
            }
            t.ChannelPacks[0]->Channels[0]->Value = body.toDouble();
            t.ChannelPacks[0]->Channels[0]->Status = QStringLiteral("ST");
            t.ChannelPacks[0]->Channels[0]->Valid = true;
            break;
        default:
            return false;
        }
        return true;
    }
    std::optional<QByteArray> NextCommand(TTransmission& t) override {
        t.LastCommand = TTransmission::CmdRead;
        return std::exchange(Acknowledge, false) ? QByteArray("ACK\n") : QByteArray("R\n");
    }
    bool Acknowledge = false;
};

class TProbeClass {
public:
    TProbeClass() {
        RegisterIndicatorDrivers();
        TDriverRegistry::Instance().Register("TSerialHarnessProbe", [](TTransmissionEnv env, qint32) {
            return std::make_unique<TSerialIndicatorDriver>(
                "TSerialHarnessProbe", *ProfileFromCodes("O1 C1 cmd R1 T1"),
                std::make_unique<TProbeProtocol>(), std::move(env));
        });
    }
    ~TProbeClass() { TDriverRegistry::Instance().Unregister("TSerialHarnessProbe"); }
};

TEST(DriverHarness, ChecksPayloadsWithTheAnswerProgressCraneLogAndPacks) {
    TProbeClass probe;
    const TChannelState empty;
    const TDriverCase c{
        "Probe",
        "TSerialHarnessProbe",
        {Open(), Advance(300, {.Written = "R\n"}),
         Feed("Pcard 0042\n", {.Payloads = QList<QByteArray>{"card 0042"}}),
         Advance(300, {.Written = "ACK\n"}), Feed("Pother\n", {.Payloads = QList<QByteArray>{"other"}}),
         Advance(300, {.Written = "R\n"}),
         Feed("S\n", {.SendProgress = QList<TProgressCall>{{"1/2", true}, {"2/2", false}}}), Advance(300),
         Feed("Cload 12.5 t\n", {.CraneLog = QStringList{"1 load 12.5 t"}}), Advance(300),
         Feed("K1.5\n", {.Packs = std::vector<TPackState>{{true, {{{1.5, "ST", true}, empty, empty, empty}}},
                                                          {false, {{empty, empty, empty, empty}}}}})},
        {},
        false,
        // The station takes only the card.
        [](const QByteArray& text, TDriverTextAnswer& answer) {
            answer.Status = text.startsWith("card") ? 1 : 0;
        },
    };
    RunDriverCaseAllChunkings(c);
}

} // namespace
