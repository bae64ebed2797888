#include "indDriverBase.h"

#include <QStringList>

#include <algorithm>

// ---- profile codes ----

QString TDriverProfile::Codes(bool tcp) const {
    static const char* const open[] = {"O1", "O2", "O3"};
    static const char* const close[] = {"C1", "C2"};
    static const char* const poll[] = {"P0", "P1", "P2", "P3", "P4", "P5", "cmd"};
    static const char* const receive[] = {"R1", "R2", "R3", "R4", "R5", "R6"};
    static const char* const timeout[] = {"-", "T1", "T1-", "T1*", "T2", "T2-", "T3", "T4"};
    const QString o = tcp ? QStringLiteral("O4") : QString::fromLatin1(open[static_cast<int>(Open)]);
    return QStringList{o, close[static_cast<int>(Close)], poll[static_cast<int>(Poll)],
                       receive[static_cast<int>(Receive)], timeout[static_cast<int>(Timeout)]}
        .join(QLatin1Char(' '));
}

// ---- rows ----

std::unique_ptr<TTransmission> CreateDriverOfRow(const TDriverRow& row, TTransmissionEnv env) {
    std::unique_ptr<TIndicatorProtocol> protocol =
        row.FrameProtocol ? AdaptFrameProtocol(row.FrameProtocol(row.Switches)) : row.Protocol(row.Switches);
    if (row.Link == ELinkKind::Tcp)
        return std::make_unique<TTcpIpIndicatorDriver>(row.ClassName, row.Profile, std::move(protocol),
                                                       std::move(env));
    return std::make_unique<TSerialIndicatorDriver>(row.ClassName, row.Profile, std::move(protocol),
                                                    std::move(env));
}

// ---- machine ----

bool TDriverMachine::TakesOnlyReplies() const {
    return Profile.Poll == TDriverProfile::EPoll::Command && !Profile.PrintMode;
}

bool TDriverMachine::Open() {
    if (!T.IsLinkClosed())
        return true;
    AwaitingReply = false;
    P.OnOpen(T);
    const bool opened = T.OpenLink();
    if (opened && !T.IsTcp() && Profile.Open == TDriverProfile::EOpen::MarkAlive)
        T.Alive = true;
    // A port that is absent, busy or not permitted now may be there later:
    // the time-out path tries again on its cadence until it opens.
    if (!opened)
        T.ResponseTimer->Start();
    return opened;
}

void TDriverMachine::Close() {
    T.PollTimer->Stop();
    T.ResponseTimer->Stop();
    T.Alive = false;
    if (Profile.Close == TDriverProfile::EClose::ClearValid) {
        // A closed link has no reading, steady or not.
        T.Valid = false;
        T.Stable = false;
    }
    T.CloseLink();
}

bool TDriverMachine::Poll() {
    using E = TDriverProfile::EPoll;
    const bool connected = T.IsConnected();
    if (Profile.Poll == E::Stub)
        return false;
    if (Profile.Poll == E::ContinuousAlways) {
        if (connected)
            T.RxText.clear();
        T.ResponseTimer->Start();
        return connected;
    }
    if (!connected)
        return false;
    switch (Profile.Poll) {
    case E::Continuous:
        T.RxText.clear();
        T.ResponseTimer->Start();
        return true;
    case E::SerialPrint:
        T.RxText.clear();
        return true;
    case E::TcpPrint:
        T.Alive = true;
        T.RxText.clear();
        T.ResponseTimer->Start();
        return true;
    case E::ArmOnly:
        T.ResponseTimer->Start();
        return true;
    case E::Command: {
        T.RxText.clear();
        AwaitingReply = false;
        const std::optional<QByteArray> command = P.NextCommand(T);
        if (!command) {
            // Nothing to ask this cycle (no channel selected, say): the
            // time-out still runs, so the cycle goes on and a silent
            // indicator is still found out.
            T.ResponseTimer->Start();
            return true;
        }
        T.Log(QStringLiteral("SEND: "), *command);
        if (T.WriteLink(*command) < 0)
            return false;
        AwaitingReply = P.AwaitsReply(T);
        if (AwaitingReply)
            T.ResponseTimer->Start();
        else
            T.PollTimer->Start();
        return true;
    }
    default:
        return false;
    }
}

void TDriverMachine::Receive(const QByteArray& chunk) {
    using E = TDriverProfile::EReceive;
    const E variant = Profile.Receive;
    // A request driver reads only the answer to a request it sent, within
    // its reply window: a line from another device that took the port, or
    // an indicator that talks on its own, is no reading.
    if (TakesOnlyReplies() && !AwaitingReply) {
        T.Log(QStringLiteral("IGNORED:"), chunk);
        return;
    }
    if (variant == E::ParserNotifiesStopPoll || variant == E::HandlerNotifies || variant == E::PrintPulse)
        T.PollTimer->Stop();

    using EClear = TIndicatorProtocol::EPartialClear;
    const EClear partialClear = P.PartialClear();
    if (partialClear == EClear::AfterQuiet)
        T.BufferClearTimer->Stop();

    T.RxText += chunk;
    T.Log(QStringLiteral("RECEIVED:"), T.RxText);
    P.OnChunk(T, chunk);
    const bool consumed = P.ParseFrame(T);
    if (T.RxText.size() > P.BufferCap())
        T.RxText.clear();
    // Only a partial frame runs the clock: a timer left running over an
    // empty buffer would cut the next printout short.
    if (partialClear != EClear::Never) {
        if (T.RxText.isEmpty())
            T.BufferClearTimer->Stop();
        else if (!T.BufferClearTimer->IsActive())
            T.BufferClearTimer->Start();
    }

    if (variant == E::AliveOnly) {
        if (consumed) {
            T.Alive = true;
            T.NotifyChange();
            P.OnNotified(T);
        }
        return;
    }
    if (!consumed) {
        // Wait for the rest of the frame, but only until the time-out that
        // the last request or poll armed: bytes that never make a frame (a
        // babbling line, a wrong baud rate) must not keep a dead reading
        // alive by restarting it. Only when nothing is armed does a partial
        // frame arm it.
        if (!T.ResponseTimer->IsActive())
            T.ResponseTimer->Start();
        return;
    }
    T.ResponseTimer->Stop();
    AwaitingReply = false;
    // The listener is told of a reading from a living indicator: a reading
    // announced while Alive is still false reads as a lost link (and cancels
    // an armed weighing) for one more poll.
    T.Alive = true;
    T.RetryCount = 0;
    const bool parserNotifies =
        variant == E::ParserNotifies || variant == E::ParserNotifiesStopPoll || variant == E::PrintPulse;
    if (parserNotifies) {
        T.NotifyChange();
        P.OnNotified(T);
    }
    if (variant == E::PrintPulse) {
        // A print is valid for one notification only.
        T.Valid = false;
        T.NotifyChange();
    } else if (!parserNotifies) {
        T.NotifyChange();
        P.OnNotified(T);
    }
    T.PollTimer->Start();
}

void TDriverMachine::Timeout() {
    using E = TDriverProfile::ETimeout;
    T.ResponseTimer->Stop();
    AwaitingReply = false;
    switch (Profile.Timeout) {
    case E::None:
        // No time-out of its own; the timer only runs after the link was
        // lost or failed to open, and then it reopens the link.
        if (T.IsLinkClosed())
            Open();
        return;
    case E::Serial:
    case E::SerialKeepValid:
    case E::SerialInvalidateFirst:
        SerialTimeout();
        return;
    case E::Tcp:
    case E::TcpNoClose:
        TcpTimeout();
        return;
    case E::Print:
        PrintTimeout();
        return;
    case E::Dialogue:
        DialogueTimeout();
        return;
    }
}

// A silent indicator: no listener may see its last reading as valid, so the
// reading is invalidated and zeroed before anyone is told. The same holds for
// the variants that historically kept Valid: a dead indicator never reports a
// valid zero.
void TDriverMachine::GiveUp() {
    T.Valid = false;
    T.Stable = false;
    T.ClearWeights();
    T.NotifyChange();
}

// The first missed reply: the reading may be kept until the give-up, but the
// load may have moved meanwhile, so it is no longer steady, and the listener
// learns it now rather than seconds later (a weighing command is refused for
// lack of communication from here on, and the window must not show the old
// weight as steady meanwhile).
void TDriverMachine::FirstMissedReply() {
    if (!T.Valid)
        return;
    T.Stable = false;
    T.NotifyChange();
}

void TDriverMachine::SerialTimeout() {
    T.Alive = false;
    T.OutOfRange = false;
    P.OnTimeout(T);
    if (!T.IsConnected()) {
        // The port went away: try to reopen it. A successful open restarts
        // polling; a failed one tries again at the next time-out, so an
        // adapter plugged back in is found without the operator.
        Open();
        return;
    }
    if (T.RetryCount < 3) {
        if (T.RetryCount++ == 0)
            FirstMissedReply();
    } else {
        GiveUp();
    }
    Poll();
}

void TDriverMachine::TcpTimeout() {
    T.Alive = false;
    T.OutOfRange = false;
    P.OnTimeout(T);
    if (T.IsLinkClosed()) {
        Open();
        T.NotifyChange();
        T.ResponseTimer->Start();
        return;
    }
    if (T.RetryCount < 3) {
        if (T.RetryCount++ == 0)
            FirstMissedReply();
        if (Poll())
            return;
    } else {
        P.OnGiveUp(T);
        GiveUp();
        if (Profile.Timeout == TDriverProfile::ETimeout::Tcp)
            Close();
    }
    T.ResponseTimer->Start();
}

void TDriverMachine::PrintTimeout() {
    T.Alive = T.IsConnected();
    T.OutOfRange = false;
    P.OnTimeout(T);
    if (T.IsLinkClosed()) {
        T.Valid = false;
        Open();
        T.NotifyChange();
    } else if (T.RetryCount < 2) {
        ++T.RetryCount;
        if (Poll())
            return;
    } else {
        GiveUp();
    }
    T.ResponseTimer->Start();
}

void TDriverMachine::DialogueTimeout() {
    const bool connected = T.IsConnected();
    T.Alive = connected;
    T.OutOfRange = false;
    T.Valid = false;
    P.OnTimeout(T);
    if (connected)
        T.RetryCount = 0;
    if (!connected) {
        Open();
        T.NotifyChange();
    } else if (T.RetryCount < 2) {
        T.NotifyChange();
        ++T.RetryCount;
        if (Poll())
            return;
    } else {
        T.ClearWeights();
        T.NotifyChange();
    }
    T.ResponseTimer->Start();
}

// ---- parser-shape protocols ----

namespace {

void ApplyReading(TTransmission& t, const TFrameReading& r) {
    if (r.Weights) {
        t.Gross = r.Weights->Gross;
        t.Net = r.Weights->Net;
        t.Tare = r.Weights->Tare;
    }
    if (r.Valid)
        t.Valid = *r.Valid;
    if (r.Stable)
        t.Stable = *r.Stable;
    if (r.OutOfRange)
        t.OutOfRange = *r.OutOfRange;
    if (r.Kind)
        t.WeightKind = *r.Kind;
    if (r.AlibiNbr)
        t.AlibiNbr = *r.AlibiNbr;
    if (r.TicketNbr)
        t.AlibiNbr = t.AlibiEnabled ? *r.TicketNbr : 0;
    if (r.RecordTime)
        t.RecordDateTime = *r.RecordTime;
    IndParse::RaisePayloads(t, r.Payloads);
    if (r.Print)
        t.PrintMode = true;
}

class TFrameProtocolAdapter final : public TIndicatorProtocol {
public:
    explicit TFrameProtocolAdapter(std::unique_ptr<TFrameProtocol> protocol) : P(std::move(protocol)) {}

    bool ParseFrame(TTransmission& t) override {
        bool complete = false;
        qsizetype newFrom = std::min(NewFrom, t.RxText.size());
        while (!t.RxText.isEmpty()) {
            const TParseResult result = P->Parse({t.RxText, newFrom}, t.MillisecondsSinceCreate());
            const qsizetype consumed = std::clamp<qsizetype>(result.Consumed, 0, t.RxText.size());
            t.RxText.remove(0, consumed);
            if (!result.Complete)
                break;
            if (complete && P->AnnouncesEveryFrame())
                t.NotifyChange();
            ApplyReading(t, result.Reading);
            PrintRaised = PrintRaised || result.Reading.Print;
            t.LastCommand = TTransmission::CmdRead;
            complete = true;
            // What follows the frame is read afresh; a parser that consumed
            // nothing would be asked the same question again.
            newFrom = 0;
            if (consumed == 0)
                break;
        }
        NewFrom = t.RxText.size();
        return complete;
    }
    std::optional<QByteArray> NextCommand(TTransmission& t) override {
        TRequests requests{t.ZeroRequest, t.TareRequest, t.AlibiRequest};
        const std::optional<TCommand> command =
            P->NextCommand(requests, {t.Address, t.Tare, t.Time().LocalNow()});
        t.ZeroRequest = requests.Zero;
        t.TareRequest = requests.Tare;
        t.AlibiRequest = requests.Alibi;
        if (!command)
            return std::nullopt;
        t.LastCommand = static_cast<quint16>(command->Kind);
        if (command->Kind == ECommand::Alibi) {
            t.AlibiNbr = 0;
            t.RecordDateTime = QDateTime();
        }
        Awaits = command->AwaitsReply;
        return command->Bytes;
    }
    bool AwaitsReply(const TTransmission&) const override { return Awaits; }
    // A new link session starts from nothing: no byte of the last one.
    void OnOpen(TTransmission& t) override {
        t.RxText.clear();
        NewFrom = 0;
        P->Configure({t.Decimals});
        P->Reset();
    }
    void OnTimeout(TTransmission&) override { P->OnMissedReply(); }
    void OnGiveUp(TTransmission&) override { P->OnGiveUp(); }
    void OnCreate(TTransmission& t) override {
        if (const int ms = P->DefaultResponseTimeoutMs())
            t.SetDefaultResponseTimeout(ms);
    }
    // The bytes before the chunk were shown to the parser before.
    void OnChunk(TTransmission& t, const QByteArray& chunk) override {
        NewFrom = t.RxText.size() - chunk.size();
        if (const int kind = P->CraneLogKind()) {
            TTransmission::WriteCraneLog(kind, chunk);
            TTransmission::WriteCraneLog(kind, "FReceiveData_A: " + t.RxText);
        }
    }
    // A print holds for its own notification only.
    void OnNotified(TTransmission& t) override {
        if (PrintRaised)
            t.PrintMode = false;
        PrintRaised = false;
    }
    int BufferCap() const override { return P->BufferCap(); }
    EPartialClear PartialClear() const override { return static_cast<EPartialClear>(P->PartialClear()); }
    bool ReportsWeight() const override { return P->ReportsWeight(); }

    TFrameProtocol& Frame() { return *P; }

private:
    std::unique_ptr<TFrameProtocol> P;
    qsizetype NewFrom = 0;
    bool Awaits = true;
    bool PrintRaised = false;
};

} // namespace

std::unique_ptr<TIndicatorProtocol> AdaptFrameProtocol(std::unique_ptr<TFrameProtocol> protocol) {
    return std::make_unique<TFrameProtocolAdapter>(std::move(protocol));
}

TFrameProtocol* FrameProtocolOf(TIndicatorProtocol& protocol) {
    auto* adapter = dynamic_cast<TFrameProtocolAdapter*>(&protocol);
    return adapter ? &adapter->Frame() : nullptr;
}
