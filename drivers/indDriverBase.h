#pragma once

#include "SerialTransmission.h"
#include "TcpIpTransmission.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <type_traits>

// How a driver's routines behave, as the variant codes name them. One
// profile per driver class; the machine below implements each variant once.
struct TDriverProfile {
    enum class EOpen {
        Plain,     // O1 (serial), O4 (TCP: connect and arm the 2500 ms check)
        MarkAlive, // O2: Alive := true after a successful open
        Quiet      // O3: as O2 without touching Alive
    };
    enum class EClose {
        ClearValid, // C1
        KeepValid   // C2
    };
    enum class EPoll {
        Stub,             // P0: does nothing, false
        Continuous,       // P1: clear buffer, arm the time-out
        SerialPrint,      // P2: clear buffer only
        TcpPrint,         // P3: Alive := true, clear, arm
        ContinuousAlways, // P4: clear when connected, arm in any case
        ArmOnly,          // P5: arm, keep the buffer
        Command           // cmd: send the next request and arm
    };
    enum class EReceive {
        ParserNotifies,          // R1
        ParserNotifiesStopPoll,  // R2
        HandlerNotifies,         // R3
        HandlerNotifiesKeepPoll, // R4
        PrintPulse,              // R5
        AliveOnly                // R6
    };
    enum class ETimeout {
        None,                  // -: no handler
        Serial,                // T1
        SerialKeepValid,       // T1-
        SerialInvalidateFirst, // T1*
        Tcp,                   // T2
        TcpNoClose,            // T2-
        Print,                 // T3
        Dialogue               // T4
    };

    EOpen Open = EOpen::Plain;
    EClose Close = EClose::ClearValid;
    EPoll Poll = EPoll::Continuous;
    EReceive Receive = EReceive::ParserNotifies;
    ETimeout Timeout = ETimeout::Serial;
    bool PrintMode = false;
    // WeightKind the constructor sets (0: left for the link-up to set).
    qint32 InitialWeightKind = 1;

    // The variant codes, as the protocol documents write them
    // ("O1 C1 P1 R1 T1", "O4 C1 cmd R3 T2"), for logs and tests.
    QString Codes(bool tcp) const;
};

// The part of a driver that is its own: how a frame is found and read, which
// command goes next, and its extra steps. One protocol class serves the
// serial and the TCP class of a model; it keeps its state (request step,
// stability memory) itself. It never touches timers or the link.
class TIndicatorProtocol {
public:
    // How long a partial printout may wait for its rest before the buffer is
    // emptied (the buffer-clear timer), so a torn ticket never mixes with
    // the next one.
    enum class EPartialClear {
        Never,
        AfterQuiet,     // the time after the last chunk received
        AfterFirstChunk // the time after the chunk that began the partial frame
    };

    virtual ~TIndicatorProtocol() = default;

    // RxText already holds the new bytes. True when a frame or a reply was
    // consumed (the machine then notifies and restarts polling).
    virtual bool ParseFrame(TTransmission& t) = 0;
    // Request drivers: the command to send now, with its request flag cleared
    // and LastCommand set; nothing when no command can be built.
    virtual std::optional<QByteArray> NextCommand(TTransmission&) { return std::nullopt; }
    // Whether the command just built waits for a reply. A command the
    // indicator does not answer is followed by the next poll instead of a
    // reply time-out.
    virtual bool AwaitsReply(const TTransmission&) const { return true; }
    // Extra steps: once when the driver is made (channel packs, a time-out of
    // its own), before the link opens, at every time-out (stability memory),
    // and when a TCP driver gives up (request step).
    virtual void OnCreate(TTransmission&) {}
    virtual void OnOpen(TTransmission&) {}
    virtual void OnTimeout(TTransmission&) {}
    virtual void OnGiveUp(TTransmission&) {}
    // Every chunk as it arrives, RxText already holding it, before parsing
    // (drivers that copy what they receive to a log of their own).
    virtual void OnChunk(TTransmission&, const QByteArray&) {}
    // After the listener was told of a consumed frame: a flag that holds for
    // that one notification only (a print event) is put back here.
    virtual void OnNotified(TTransmission&) {}
    // RxText never grows beyond this; garbage is dropped.
    virtual int BufferCap() const { return 256; }
    virtual EPartialClear PartialClear() const { return EPartialClear::Never; }
    // False for readers that only pass text on (barcodes, a checkweigher's
    // lines): their print pulse announces a text, never a weight.
    virtual bool ReportsWeight() const { return true; }
};

// The poll / receive / time-out / open / close routines of every driver,
// written once and chosen by the profile.
class TDriverMachine {
public:
    TDriverMachine(TTransmission& transport, TIndicatorProtocol& protocol, const TDriverProfile& profile)
        : T(transport), P(protocol), Profile(profile) {}

    bool Open();
    void Close();
    bool Poll();
    void Receive(const QByteArray& chunk);
    void Timeout();

private:
    // A request driver outside a dialogue: bytes count only as the reply to
    // the request it sent.
    bool TakesOnlyReplies() const;
    void GiveUp();
    void FirstMissedReply();
    void SerialTimeout();
    void TcpTimeout();
    void PrintTimeout();
    void DialogueTimeout();

    TTransmission& T;
    TIndicatorProtocol& P;
    const TDriverProfile& Profile;
    // A request was written and its reply window is open.
    bool AwaitingReply = false;
};

// ---- the driver table ----

enum class ELinkKind { Serial, Tcp };
enum class EDriverMode { Continuous, Request, Print, Dialogue };

// Makes a row's protocol; the switches are the row's variant switches.
using TProtocolMaker = std::unique_ptr<TIndicatorProtocol> (*)(quint32 switches);

template <class TProtocol> std::unique_ptr<TIndicatorProtocol> MakeProtocol(quint32 switches) {
    if constexpr (std::is_constructible_v<TProtocol, quint32>)
        return std::make_unique<TProtocol>(switches);
    else
        return std::make_unique<TProtocol>();
}

// One driver class: its name (as the factory's id table and the settings
// know it), the link it runs on, its mode, how the shared machine runs it,
// and the protocol with its switches. Rows are made by SerialDriver and
// TcpDriver below, which refuse at compile time a variant the link or the
// mode cannot have.
struct TDriverRow {
    const char* ClassName = nullptr;
    ELinkKind Link = ELinkKind::Serial;
    EDriverMode Mode = EDriverMode::Continuous;
    TDriverProfile Profile;
    TProtocolMaker Protocol = nullptr;
    quint32 Switches = 0;
};

// The variant codes as typed values, for the rows of the family files.
namespace DriverVariant {
using P = TDriverProfile;
inline constexpr EDriverMode Continuous = EDriverMode::Continuous, Request = EDriverMode::Request,
                             Print = EDriverMode::Print, Dialogue = EDriverMode::Dialogue;
inline constexpr P::EOpen O1 = P::EOpen::Plain, O2 = P::EOpen::MarkAlive, O3 = P::EOpen::Quiet,
                          O4 = P::EOpen::Plain;
inline constexpr P::EClose C1 = P::EClose::ClearValid, C2 = P::EClose::KeepValid;
inline constexpr P::EPoll P0 = P::EPoll::Stub, P1 = P::EPoll::Continuous, P2 = P::EPoll::SerialPrint,
                          P3 = P::EPoll::TcpPrint, P4 = P::EPoll::ContinuousAlways, P5 = P::EPoll::ArmOnly,
                          Cmd = P::EPoll::Command;
inline constexpr P::EReceive R1 = P::EReceive::ParserNotifies, R2 = P::EReceive::ParserNotifiesStopPoll,
                             R3 = P::EReceive::HandlerNotifies, R4 = P::EReceive::HandlerNotifiesKeepPoll,
                             R5 = P::EReceive::PrintPulse, R6 = P::EReceive::AliveOnly;
inline constexpr P::ETimeout NoTimeout = P::ETimeout::None, T1 = P::ETimeout::Serial,
                             T1KeepValid = P::ETimeout::SerialKeepValid,
                             T1InvalidateFirst = P::ETimeout::SerialInvalidateFirst, T2 = P::ETimeout::Tcp,
                             T2NoClose = P::ETimeout::TcpNoClose, T3 = P::ETimeout::Print,
                             T4 = P::ETimeout::Dialogue;
} // namespace DriverVariant

namespace DriverRowCheck {
// Not a constant expression when it fails: the row does not compile.
consteval void Require(bool holds, const char* why) {
    if (!holds)
        throw why;
}

consteval TDriverRow Make(const char* name, ELinkKind link, EDriverMode mode, TDriverProfile::EOpen open,
                          TDriverProfile::EClose close, TDriverProfile::EPoll poll,
                          TDriverProfile::EReceive receive, TDriverProfile::ETimeout timeout,
                          TProtocolMaker protocol, quint32 switches) {
    using P = TDriverProfile;
    const bool tcp = link == ELinkKind::Tcp;
    const bool printLike = mode == EDriverMode::Print || mode == EDriverMode::Dialogue;
    Require(name && *name && protocol, "a row names its class and its protocol");
    Require(!tcp || open == P::EOpen::Plain, "a TCP driver opens by connecting (O4)");
    Require(tcp || (timeout != P::ETimeout::Tcp && timeout != P::ETimeout::TcpNoClose),
            "a serial driver has no TCP time-out");
    Require(!tcp || (timeout != P::ETimeout::Serial && timeout != P::ETimeout::SerialKeepValid &&
                     timeout != P::ETimeout::SerialInvalidateFirst && timeout != P::ETimeout::None),
            "a TCP driver has a TCP, print or dialogue time-out");
    Require(tcp ? (poll != P::EPoll::SerialPrint && poll != P::EPoll::ContinuousAlways)
                : poll != P::EPoll::TcpPrint,
            "the poll variant belongs to the other link");
    Require(mode != EDriverMode::Continuous || poll == P::EPoll::Continuous ||
                poll == P::EPoll::ContinuousAlways || poll == P::EPoll::ArmOnly,
            "a continuous driver sends nothing when it polls");
    Require(mode == EDriverMode::Continuous || mode == EDriverMode::Print || poll == P::EPoll::Command,
            "a request or dialogue driver sends a command when it polls");
    Require(printLike ||
                (poll != P::EPoll::Stub && poll != P::EPoll::SerialPrint && poll != P::EPoll::TcpPrint &&
                 receive != P::EReceive::PrintPulse && receive != P::EReceive::AliveOnly),
            "the print variants belong to print and dialogue drivers");
    Require(timeout != P::ETimeout::None || receive == P::EReceive::AliveOnly,
            "a driver without a time-out touches no timer when data arrives (R6)");
    TDriverRow row;
    row.ClassName = name;
    row.Link = link;
    row.Mode = mode;
    row.Profile.Open = open;
    row.Profile.Close = close;
    row.Profile.Poll = poll;
    row.Profile.Receive = receive;
    row.Profile.Timeout = timeout;
    row.Profile.PrintMode = printLike;
    row.Protocol = protocol;
    row.Switches = switches;
    return row;
}
} // namespace DriverRowCheck

consteval TDriverRow SerialDriver(const char* name, EDriverMode mode, TDriverProfile::EOpen open,
                                  TDriverProfile::EClose close, TDriverProfile::EPoll poll,
                                  TDriverProfile::EReceive receive, TDriverProfile::ETimeout timeout,
                                  TProtocolMaker protocol, quint32 switches = 0) {
    return DriverRowCheck::Make(name, ELinkKind::Serial, mode, open, close, poll, receive, timeout, protocol,
                                switches);
}

consteval TDriverRow TcpDriver(const char* name, EDriverMode mode, TDriverProfile::EOpen open,
                               TDriverProfile::EClose close, TDriverProfile::EPoll poll,
                               TDriverProfile::EReceive receive, TDriverProfile::ETimeout timeout,
                               TProtocolMaker protocol, quint32 switches = 0) {
    return DriverRowCheck::Make(name, ELinkKind::Tcp, mode, open, close, poll, receive, timeout, protocol,
                                switches);
}

// A driver class: a transport (serial or TCP), a profile and a protocol.
template <class TTransport> class TIndicatorDriver : public TTransport {
public:
    TIndicatorDriver(const char* className, const TDriverProfile& profile,
                     std::unique_ptr<TIndicatorProtocol> protocol, TTransmissionEnv env)
        : TTransport(std::move(env)), Name(className), DriverProfile(profile), Proto(std::move(protocol)),
          Machine(*this, *Proto, DriverProfile) {
        this->PrintMode = DriverProfile.PrintMode;
        this->WeightKind = DriverProfile.InitialWeightKind;
        Proto->OnCreate(*this);
    }
    ~TIndicatorDriver() override {
        // No data may reach a driver that is being torn down.
        this->Link->OnBytes = nullptr;
        TIndicatorDriver::Close();
    }

    bool Poll() override { return Machine.Poll(); }
    bool Open() override { return Machine.Open(); }
    void Close() override { Machine.Close(); }
    void ReceiveData(const QByteArray& data) override { Machine.Receive(data); }
    void ResponseTimerTick() override { Machine.Timeout(); }
    QString ClassName() const override { return QString::fromLatin1(Name); }

    const TDriverProfile& Profile() const { return DriverProfile; }
    TIndicatorProtocol& Protocol() { return *Proto; }

private:
    const char* Name;
    TDriverProfile DriverProfile;
    std::unique_ptr<TIndicatorProtocol> Proto;
    TDriverMachine Machine;
};

using TSerialIndicatorDriver = TIndicatorDriver<TSerialTransmission>;
using TTcpIpIndicatorDriver = TIndicatorDriver<TTcpIpTransmission>;

// A driver of a row, on the given clock and link (the program's when empty).
std::unique_ptr<TTransmission> CreateDriverOfRow(const TDriverRow& row, TTransmissionEnv env);
