/*
 * Plays scripted cases and link faults against indicator drivers built from the registry over a
 * fake link and a manual clock. A case's steps feed bytes, move the clock or act on the driver;
 * its callbacks gather in one record, and after each step the fields the step names are compared.
 * A case can be replayed whole, byte by byte and split at each position, since the outcome must
 * not depend on how bytes arrive. Except for a failed open, a fault run first reaches a valid
 * reading, then breaks the link and checks what becomes of that reading.
 */
#include "DriverHarness.h"

#include "indRegistry.h"
#include "support/DecimalCommaLocale.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString Printable(const QByteArray& bytes) {
    QString out;
    for (char c : bytes) {
        // char may be signed, and a byte of 255 would then reach the hex branch as -1. Bytes 32 to
        // 126 stay as they are; byte 2 becomes \x02.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out;
}

// What the driver handed to its listeners since the last checks.
struct TSeen {
    QList<bool> Changes;
    QList<bool> AliveChanges;
    QList<QByteArray> Payloads;
    QList<TProgressCall> Progress;
    QStringList CraneLog;
};

std::vector<TPackState> PackStates(const TTransmission& t) {
    std::vector<TPackState> packs;
    for (const auto& pack : t.ChannelPacks) {
        TPackState state;
        state.Active = pack->IsActive;
        for (size_t i = 0; i < state.Channels.size() && i < pack->Channels.size(); ++i)
            state.Channels[i] = {pack->Channels[i]->Value, pack->Channels[i]->Status,
                                 pack->Channels[i]->Valid};
        packs.push_back(state);
    }
    return packs;
}

std::string Describe(const std::vector<TPackState>& packs) {
    std::string out;
    for (const TPackState& pack : packs) {
        out += pack.Active ? "[" : "(inactive [";
        for (const TChannelState& c : pack.Channels)
            out += " " + std::to_string(c.Value) + "/" + c.Status.toStdString() + (c.Valid ? "/valid" : "/-");
        out += pack.Active ? " ]" : " ])";
    }
    return out;
}

std::string Describe(const QList<TProgressCall>& calls) {
    std::string out;
    for (const TProgressCall& call : calls)
        out += "[" + call.Text.toStdString() + (call.More ? " more]" : " end]");
    return out;
}

void CheckExpect(const TExpect& e, TTransmission& t, TFakeLink& link, TSeen& seen) {
    QList<bool>& changes = seen.Changes;
    // An unset field is not compared. For the recorded lists it is not cleared either: calls from
    // step 1 that go unchecked there still count when step 2 checks that list.
    if (e.Net) {
        EXPECT_DOUBLE_EQ(t.Net, *e.Net) << "Net";
    }
    if (e.Gross) {
        EXPECT_DOUBLE_EQ(t.Gross, *e.Gross) << "Gross";
    }
    if (e.Tare) {
        EXPECT_DOUBLE_EQ(t.Tare, *e.Tare) << "Tare";
    }
    if (e.Stable) {
        EXPECT_EQ(t.Stable, *e.Stable) << "Stable";
    }
    if (e.Valid) {
        EXPECT_EQ(t.Valid, *e.Valid) << "Valid";
    }
    if (e.OutOfRange) {
        EXPECT_EQ(t.OutOfRange, *e.OutOfRange) << "OutOfRange";
    }
    if (e.Alive) {
        EXPECT_EQ(t.Alive, *e.Alive) << "Alive";
    }
    if (e.Connected) {
        EXPECT_EQ(t.IsConnected(), *e.Connected) << "Connected";
    }
    if (e.WeightKind) {
        EXPECT_EQ(t.WeightKind, *e.WeightKind) << "WeightKind";
    }
    if (e.AlibiNbr) {
        EXPECT_EQ(t.AlibiNbr, *e.AlibiNbr) << "AlibiNbr";
    }
    if (e.RetryCount) {
        EXPECT_EQ(t.RetryCount, *e.RetryCount) << "RetryCount";
    }
    if (e.Written) {
        EXPECT_EQ(Printable(link.TakeWritten()).toStdString(), Printable(*e.Written).toStdString())
            << "Written";
    }
    if (e.Changes) {
        EXPECT_EQ(changes, *e.Changes) << "OnChange calls (Valid seen by each)";
        changes.clear();
    }
    if (e.AliveChanges) {
        EXPECT_EQ(seen.AliveChanges, *e.AliveChanges) << "OnChange calls (Alive seen by each)";
        seen.AliveChanges.clear();
    }
    if (e.Buffer) {
        EXPECT_EQ(Printable(t.RxText).toStdString(), Printable(*e.Buffer).toStdString()) << "RxText";
    }
    if (e.Payloads) {
        EXPECT_EQ(seen.Payloads, *e.Payloads) << "text payloads";
        seen.Payloads.clear();
    }
    if (e.SendProgress) {
        EXPECT_EQ(Describe(seen.Progress), Describe(*e.SendProgress)) << "send progress";
        seen.Progress.clear();
    }
    if (e.CraneLog) {
        EXPECT_EQ(seen.CraneLog, *e.CraneLog) << "crane log";
        seen.CraneLog.clear();
    }
    if (e.Packs) {
        EXPECT_EQ(Describe(PackStates(t)), Describe(*e.Packs)) << "channel packs";
    }
}

// Installs the crane-log sink for the life of a case.
class TCraneLogCapture {
public:
    // The sink is reached through a static accessor and so is shared by all drivers. It holds a
    // reference to lines, which therefore has to outlive this object; the destructor unsets the
    // sink before the list goes.
    explicit TCraneLogCapture(QStringList& lines) {
        TTransmission::CraneLogSink() = [&lines](int kind, const QByteArray& text) {
            lines << QString::number(kind) + QLatin1Char(' ') + QString::fromLatin1(text);
        };
    }
    ~TCraneLogCapture() { TTransmission::CraneLogSink() = nullptr; }
};

const char* ChunkingName(EChunking c) {
    switch (c) {
    case EChunking::Whole:
        return "whole";
    case EChunking::ByteByByte:
        return "byte by byte";
    default:
        return "split";
    }
}

} // namespace

// ---- profile codes ----

std::optional<TDriverProfile> ProfileFromCodes(const QString& codes) {
    using P = TDriverProfile;
    // Starts from the default profile, and each code sets its own field: O the open, C the close,
    // P and cmd the poll, R the receive and T the time-out. A later code for the same field wins,
    // but PrintMode is only ever switched on, so P0 followed by P1 polls continuously with
    // PrintMode still set. One unknown code voids the whole list.
    TDriverProfile p;
    for (QString code : codes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Trailing plus signs change nothing here and are dropped, so R3+ reads as R3. The size
        // test leaves a lone plus, which then counts as unknown.
        while (code.size() > 1 && code.endsWith(QLatin1Char('+')))
            code.chop(1);
        if (code == "O1" || code == "O4")
            p.Open = P::EOpen::Plain;
        else if (code == "O2")
            p.Open = P::EOpen::MarkAlive;
        else if (code == "O3")
            p.Open = P::EOpen::Quiet;
        else if (code == "C1")
            p.Close = P::EClose::ClearValid;
        else if (code == "C2")
            p.Close = P::EClose::KeepValid;
        else if (code == "P0")
            p.Poll = P::EPoll::Stub, p.PrintMode = true;
        else if (code == "P1")
            p.Poll = P::EPoll::Continuous;
        else if (code == "P2")
            p.Poll = P::EPoll::SerialPrint, p.PrintMode = true;
        else if (code == "P3")
            p.Poll = P::EPoll::TcpPrint, p.PrintMode = true;
        else if (code == "P4")
            p.Poll = P::EPoll::ContinuousAlways;
        else if (code == "P5")
            p.Poll = P::EPoll::ArmOnly;
        else if (code == "cmd")
            p.Poll = P::EPoll::Command;
        else if (code == "R1")
            p.Receive = P::EReceive::ParserNotifies;
        else if (code == "R2")
            p.Receive = P::EReceive::ParserNotifiesStopPoll;
        else if (code == "R3")
            p.Receive = P::EReceive::HandlerNotifies;
        else if (code == "R4")
            p.Receive = P::EReceive::HandlerNotifiesKeepPoll;
        else if (code == "R5")
            p.Receive = P::EReceive::PrintPulse;
        else if (code == "R6")
            p.Receive = P::EReceive::AliveOnly;
        else if (code == "-")
            p.Timeout = P::ETimeout::None;
        else if (code == "T1")
            p.Timeout = P::ETimeout::Serial;
        else if (code == "T1-")
            p.Timeout = P::ETimeout::SerialKeepValid;
        else if (code == "T1*")
            p.Timeout = P::ETimeout::SerialInvalidateFirst;
        else if (code == "T2")
            p.Timeout = P::ETimeout::Tcp;
        else if (code == "T2-")
            p.Timeout = P::ETimeout::TcpNoClose;
        else if (code == "T3")
            p.Timeout = P::ETimeout::Print;
        else if (code == "T4")
            p.Timeout = P::ETimeout::Dialogue;
        else if (code == "print" || code == "dialogue")
            p.PrintMode = true;
        else if (code == "wk0")
            p.InitialWeightKind = 0;
        else
            return std::nullopt;
    }
    return p;
}

void RunDriverCase(const TDriverCase& c, EChunking chunking, int splitAt) {
    RegisterIndicatorDrivers();
    SCOPED_TRACE(c.Name + " / " + ChunkingName(chunking) +
                 (chunking == EChunking::SplitAt ? " at " + std::to_string(splitAt) : std::string()));
    // Declared before the driver so that it is destroyed after it: the driver is given a pointer
    // to this clock.
    TManualTimeSource time;
    const bool tcp = c.Class.startsWith(QLatin1String("TTcp"));
    auto ownedLink = std::make_unique<TFakeLink>(!tcp);
    // The driver takes ownership of the link below; this reference lets the steps go on playing
    // the peer and holds only while the driver lives.
    TFakeLink& link = *ownedLink;
    std::unique_ptr<TTransmission> driver =
        TDriverRegistry::Instance().Create(c.Class, {&time, std::move(ownedLink)}, 0);
    ASSERT_TRUE(driver) << "driver class not registered: " << c.Class.toStdString();
    TTransmission& t = *driver;
    // The target is set before the case's own Setup, which may therefore override it. Setup in
    // turn runs before the callbacks are installed, so nothing it causes lands in the record.
    if (auto* tcpDriver = dynamic_cast<TTcpIpTransmission*>(driver.get())) {
        tcpDriver->SetHost(QStringLiteral("indicator.test"));
        tcpDriver->SetPort(4001);
    } else if (auto* serial = dynamic_cast<TSerialTransmission*>(driver.get())) {
        serial->PortName = "/dev/ttyS0";
    }
    if (c.Setup)
        c.Setup(t);
    TSeen seen;
    TCraneLogCapture craneLog(seen.CraneLog);
    t.OnChange = [&] {
        // Valid and Alive are copied at the moment of the call, so a driver that notifies before
        // it updates its state is caught even when the state after the step is right.
        seen.Changes.append(t.Valid);
        seen.AliveChanges.append(t.Alive);
        return 0;
    };
    t.OnDataReceived = [&](const QByteArray& text, bool, TDriverTextAnswer& answer) {
        seen.Payloads.append(text);
        if (c.Answer)
            c.Answer(text, answer);
    };
    t.OnSendProgress = [&](const QByteArray& text, bool more) { seen.Progress.append({text, more}); };

    int index = 0;
    for (const TStep& step : c.Steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        switch (step.Kind) {
        case TStep::Open:
            t.Open();
            break;
        case TStep::Feed: {
            const QByteArray& b = step.Bytes;
            // Feeds under two bytes cannot be divided and go whole, as do those too short for the
            // split position: with a split at 5, a 3-byte feed is sent in one piece and a 10-byte
            // one as 5 and 5.
            if (chunking == EChunking::Whole || b.size() < 2) {
                link.PeerSend(b);
            } else if (chunking == EChunking::ByteByByte) {
                for (char ch : b)
                    link.PeerSend(QByteArray(1, ch));
            } else if (splitAt > 0 && splitAt < b.size()) {
                link.PeerSend(b.left(splitAt));
                link.PeerSend(b.mid(splitAt));
            } else {
                link.PeerSend(b);
            }
            break;
        }
        case TStep::Advance:
            time.Advance(step.Ms);
            break;
        case TStep::Act:
            if (step.Action)
                step.Action(t);
            break;
        case TStep::ClosePeer:
            link.PeerClose();
            break;
        case TStep::Close:
            t.Close();
            break;
        }
        CheckExpect(step.Expect, t, link, seen);
        // This asks about the whole running test, not this step: a fatal failure in an earlier
        // case also ends this one after its first step. Plain EXPECT failures let the steps go on.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

void RunDriverCaseAllChunkings(const TDriverCase& c) {
    RunDriverCase(c, EChunking::Whole);
    if (c.ChunkSensitive)
        return;
    RunDriverCase(c, EChunking::ByteByByte);
    qsizetype longest = 0;
    for (const TStep& step : c.Steps)
        if (step.Kind == TStep::Feed)
            longest = std::max(longest, step.Bytes.size());
    // Each run builds its own driver and clock. A longest feed of 12 bytes gives splits at 1 to
    // 11, so with the whole and the bytewise run the case is played 13 times; with no feed longer
    // than one byte the loop does nothing.
    for (int at = 1; at < longest; ++at)
        RunDriverCase(c, EChunking::SplitAt, at);
}

void RunUnderDecimalCommaLocale(const std::vector<TDriverCase>& cases) {
    // Has to live until the loop ends, as the locale is to hold for all the cases. Under such a
    // locale strtod stops at the point and reads 12.5 as 12, which a driver parsing that way would
    // show here.
    const DecimalCommaLocale comma;
    if (!comma.IsActive())
        GTEST_SKIP() << "no decimal-comma locale is installed (scripts/install-deps.sh generates one)";
    for (const TDriverCase& c : cases)
        RunDriverCase(c, EChunking::Whole);
}

// ---- link faults ----

const char* LinkFaultName(ELinkFault fault) {
    switch (fault) {
    case ELinkFault::PeerCloses:
        return "peer closes";
    case ELinkFault::Silence:
        return "silence";
    case ELinkFault::Noise:
        return "noise";
    default:
        return "open fails";
    }
}

namespace {

// How long a print driver's reading lasts: a pulse is valid for its own
// notification only (R5), a held print until the next print (R6).
enum class EPrintStyle { NotPrint, Pulse, Held };

// The style comes from the Receive setting of the class's built row. A class without a row, or one
// with another setting, counts as NotPrint and is then held to the rules for live weights.
EPrintStyle PrintStyleOf(const QString& cls) {
    for (const TBuiltDriver& built : BuiltIndicatorDrivers()) {
        if (built.ClassName != cls || !built.Row)
            continue;
        if (built.Row->Profile.Receive == TDriverProfile::EReceive::PrintPulse)
            return EPrintStyle::Pulse;
        if (built.Row->Profile.Receive == TDriverProfile::EReceive::AliveOnly)
            return EPrintStyle::Held;
    }
    return EPrintStyle::NotPrint;
}

// Members are destroyed in reverse order, so Time outlives the Driver that points to it. Link is
// not owned here; the driver owns it. Build stores a reference to the rig in OnChange, so a rig
// must not be moved afterwards.
struct TFaultRig {
    TManualTimeSource Time;
    TFakeLink* Link = nullptr;
    std::unique_ptr<TTransmission> Driver;
    QList<bool> Changes;
    bool SawValidAfterFault = false;
    // Set once the valid reading has been reached and before the fault is played; until then
    // OnChange does not count readings against the driver.
    bool Faulted = false;
};

bool NoReading(const TTransmission& t) {
    // The weights are compared with 0 exactly, since they have to be cleared and not just marked
    // invalid: a reading with Valid off but Net still at 12.5 counts as present.
    return !t.Valid && !t.Stable && !t.Alive && t.Net == 0 && t.Gross == 0 && t.Tare == 0;
}

// Longest a driver may take from its last good frame to report no reading
// under silence: a poll, then the time-outs of its retries and the one that
// gives up (the TCP drivers close on that one).
qint64 GiveUpBound(const TTransmission& t) {
    // With a poll interval of 300 ms and a time-out of 800 ms the bound is 300 + 5 * 800 = 4300
    // ms. The LL makes the product 64-bit.
    return t.EffectivePollInterval() + 5LL * t.EffectiveResponseTimeout();
}

void Build(TFaultRig& rig, const TLinkFaultSubject& s) {
    RegisterIndicatorDrivers();
    const bool tcp = s.Class.startsWith(QLatin1String("TTcp"));
    auto link = std::make_unique<TFakeLink>(!tcp);
    rig.Link = link.get();
    rig.Driver = TDriverRegistry::Instance().Create(s.Class, {&rig.Time, std::move(link)}, 0);
    // ASSERT leaves only this function, so RunLinkFault has to test for a fatal failure before it
    // uses the driver.
    ASSERT_TRUE(rig.Driver) << "driver class not registered: " << s.Class.toStdString();
    TTransmission& t = *rig.Driver;
    if (auto* tcpDriver = dynamic_cast<TTcpIpTransmission*>(&t)) {
        tcpDriver->SetHost(QStringLiteral("indicator.test"));
        tcpDriver->SetPort(4001);
    } else if (auto* serial = dynamic_cast<TSerialTransmission*>(&t)) {
        serial->PortName = "/dev/ttyS0";
    }
    if (s.Setup)
        s.Setup(t);
    t.OnChange = [&rig] {
        rig.Changes.append(rig.Driver->Valid);
        // What a listener takes for a reading: valid, from an indicator that
        // is alive (the reading kept over a missed reply is neither).
        if (rig.Faulted && rig.Driver->Valid && rig.Driver->Alive)
            rig.SawValidAfterFault = true;
        return 0;
    };
}

// Plays the subject's steps up to its valid reading.
void ReachValidReading(TFaultRig& rig, const TLinkFaultSubject& s) {
    TTransmission& t = *rig.Driver;
    for (const TStep& step : s.ToValidReading) {
        // Feeds go whole and the steps' expectations are not checked. Close and ClosePeer steps
        // are passed over, so a subject's steps have to reach the reading without them.
        switch (step.Kind) {
        case TStep::Open:
            t.Open();
            break;
        case TStep::Feed:
            rig.Link->PeerSend(step.Bytes);
            break;
        case TStep::Advance:
            rig.Time.Advance(step.Ms);
            break;
        case TStep::Act:
            if (step.Action)
                step.Action(t);
            break;
        default:
            break;
        }
    }
    // A print pulse is valid only while its own notification runs.
    const bool valid = PrintStyleOf(s.Class) == EPrintStyle::Pulse ? rig.Changes.contains(true) : t.Valid;
    // For a pulse the recorded notifications were searched, since its Valid does not last until
    // here; Alive must still be on at the end for any style.
    ASSERT_TRUE(valid && t.Alive) << "the subject's steps give no valid reading";
    rig.Link->TakeWritten();
    rig.Changes.clear();
}

// Steps the clock in 50 ms strides until the reading is gone; returns how
// long that took, or -1 when it never went within the bound.
qint64 UntilNoReading(TFaultRig& rig, qint64 bound, const QByteArray& noise) {
    // The state is tested before each stride, so a reading already gone gives 0, and later losses
    // are rounded up to the next 50 ms: one lost at 1230 ms is reported as 1250.
    for (qint64 elapsed = 0; elapsed <= bound; elapsed += 50) {
        if (NoReading(*rig.Driver))
            return elapsed;
        if (!noise.isEmpty())
            rig.Link->PeerSend(noise);
        rig.Time.Advance(50);
    }
    return -1;
}

// A print driver under silence or noise: no print comes, so no valid
// reading may appear; a held print keeps its weights (it is the last ticket,
// not a live weight), a pulse was never valid after its notification.
void CheckNoNewPrint(TFaultRig& rig, qint64 bound, const QByteArray& noise, EPrintStyle style) {
    const TTransmission& t = *rig.Driver;
    const double net = t.Net, gross = t.Gross, tare = t.Tare;
    for (qint64 elapsed = 0; elapsed <= bound; elapsed += 50) {
        if (style == EPrintStyle::Pulse) {
            ASSERT_FALSE(t.Valid) << "a print pulse valid again after " << elapsed << " ms";
        }
        if (!noise.isEmpty())
            rig.Link->PeerSend(noise);
        rig.Time.Advance(50);
    }
    if (style == EPrintStyle::Held) {
        EXPECT_DOUBLE_EQ(t.Net, net);
        EXPECT_DOUBLE_EQ(t.Gross, gross);
        EXPECT_DOUBLE_EQ(t.Tare, tare);
    }
}

} // namespace

void RunLinkFault(const TLinkFaultSubject& s, ELinkFault fault) {
    SCOPED_TRACE(s.Class.toStdString() + " / " + LinkFaultName(fault));
    TFaultRig rig;
    Build(rig, s);
    if (::testing::Test::HasFatalFailure())
        return;
    TTransmission& t = *rig.Driver;

    if (fault == ELinkFault::OpenFails) {
        // Serial: the port cannot be opened. TCP: the connection is refused.
        const bool tcp = t.IsTcp();
        // Serial fails inside the open itself. For TCP the connection is left pending, and refuse
        // then completes it with an error, which has to be done again for a new attempt.
        rig.Link->FailOpen = !tcp;
        rig.Link->AutoConnect = !tcp;
        const auto refuse = [&] {
            if (tcp)
                rig.Link->CompleteConnect(111);
        };
        t.Open();
        refuse();
        EXPECT_FALSE(t.IsConnected());
        EXPECT_FALSE(t.Valid);
        // Counted after the first failure, so the comparison below needs at least one further open
        // made by the driver's own timers; the test does not call Open again.
        const int tries = rig.Link->OpenCalls;
        // The reopen cadence: a connect check (TCP) and a time-out or two.
        const qint64 cadence = rig.Time.ConnectCheckInterval() + 2LL * t.EffectiveResponseTimeout();
        rig.Time.Advance(cadence);
        refuse();
        EXPECT_GT(rig.Link->OpenCalls, tries) << "a failed open is tried again";
        EXPECT_FALSE(rig.SawValidAfterFault);
        rig.Link->FailOpen = false;
        rig.Link->AutoConnect = true;
        rig.Time.Advance(cadence);
        EXPECT_TRUE(t.IsConnected()) << "the port that appeared is opened";
        return;
    }

    ReachValidReading(rig, s);
    if (::testing::Test::HasFatalFailure())
        return;
    rig.Faulted = true;
    rig.Changes.clear();
    switch (fault) {
    case ELinkFault::PeerCloses:
        rig.Link->PeerClose();
        // Checked without moving the clock: the close itself has to clear flags and weights and
        // cause exactly one notification, with Valid already off.
        EXPECT_TRUE(NoReading(t)) << "the reading goes with the link";
        EXPECT_EQ(rig.Changes, QList<bool>{false}) << "and the listener is told at once";
        rig.Time.Advance(t.EffectiveResponseTimeout());
        EXPECT_TRUE(t.IsConnected()) << "the link is reopened at the next time-out";
        break;
    case ELinkFault::Silence:
    case ELinkFault::Noise: {
        const qint64 bound = GiveUpBound(t);
        // Print drivers leave here, because a held print keeps its weights and waiting for them to
        // clear would run into the bound.
        if (const EPrintStyle style = PrintStyleOf(s.Class); style != EPrintStyle::NotPrint) {
            CheckNoNewPrint(rig, bound, fault == ELinkFault::Noise ? s.Noise : QByteArray(), style);
            break;
        }
        const qint64 took = UntilNoReading(rig, bound, fault == ELinkFault::Noise ? s.Noise : QByteArray());
        EXPECT_GE(took, 0) << "still a reading " << bound << " ms after the last frame";
        EXPECT_FALSE(rig.Changes.isEmpty() || rig.Changes.last()) << "the listener is told";
        break;
    }
    default:
        break;
    }
    // Readings are caught by the callback, so one that came and went between two 50 ms checks
    // still fails here.
    EXPECT_FALSE(rig.SawValidAfterFault) << "a valid reading after the fault";
}
