#pragma once

// The driver table: what a family file needs to list its driver classes.
// Free of the transport, so a family whose parsers are written in the parser
// shape (uIndProtocol.h) lists its rows without seeing the transport record.

#include "uIndProtocol.h"

#include <QString>

#include <memory>
#include <span>
#include <type_traits>

class TIndicatorProtocol;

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

// ---- the driver table ----

enum class ELinkKind { Serial, Tcp };
enum class EDriverMode { Continuous, Request, Print, Dialogue };

// Makes a row's protocol; the switches are the row's variant switches. A
// protocol in the parser shape (TFrameProtocol) has a maker of its own; one
// that still reads the transport record (TIndicatorProtocol) the older one.
using TProtocolMaker = std::unique_ptr<TIndicatorProtocol> (*)(quint32 switches);
using TFrameProtocolMaker = std::unique_ptr<TFrameProtocol> (*)(quint32 switches);

template <class TProtocol> auto MakeProtocol(quint32 switches) {
    using TBase =
        std::conditional_t<std::is_base_of_v<TFrameProtocol, TProtocol>, TFrameProtocol, TIndicatorProtocol>;
    if constexpr (std::is_constructible_v<TProtocol, quint32>)
        return std::unique_ptr<TBase>(std::make_unique<TProtocol>(switches));
    else
        return std::unique_ptr<TBase>(std::make_unique<TProtocol>());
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
    // One of the two is set.
    TProtocolMaker Protocol = nullptr;
    TFrameProtocolMaker FrameProtocol = nullptr;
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

template <class TMaker>
consteval TDriverRow Make(const char* name, ELinkKind link, EDriverMode mode, TDriverProfile::EOpen open,
                          TDriverProfile::EClose close, TDriverProfile::EPoll poll,
                          TDriverProfile::EReceive receive, TDriverProfile::ETimeout timeout, TMaker protocol,
                          quint32 switches) {
    static_assert(std::is_same_v<TMaker, TProtocolMaker> || std::is_same_v<TMaker, TFrameProtocolMaker>);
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
    if constexpr (std::is_same_v<TMaker, TFrameProtocolMaker>)
        row.FrameProtocol = protocol;
    else
        row.Protocol = protocol;
    row.Switches = switches;
    return row;
}
} // namespace DriverRowCheck

template <class TMaker>
consteval TDriverRow SerialDriver(const char* name, EDriverMode mode, TDriverProfile::EOpen open,
                                  TDriverProfile::EClose close, TDriverProfile::EPoll poll,
                                  TDriverProfile::EReceive receive, TDriverProfile::ETimeout timeout,
                                  TMaker protocol, quint32 switches = 0) {
    return DriverRowCheck::Make(name, ELinkKind::Serial, mode, open, close, poll, receive, timeout, protocol,
                                switches);
}

template <class TMaker>
consteval TDriverRow TcpDriver(const char* name, EDriverMode mode, TDriverProfile::EOpen open,
                               TDriverProfile::EClose close, TDriverProfile::EPoll poll,
                               TDriverProfile::EReceive receive, TDriverProfile::ETimeout timeout,
                               TMaker protocol, quint32 switches = 0) {
    return DriverRowCheck::Make(name, ELinkKind::Tcp, mode, open, close, poll, receive, timeout, protocol,
                                switches);
}
