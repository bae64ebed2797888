#pragma once

#include "SerialTransmission.h"
#include "TcpIpTransmission.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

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

    // Builds a profile from its codes, e.g. "O1 C1 P1 R1 T1" or "O4 C1 cmd R3 T2";
    // "+" marks are accepted and ignored (the protocol's own extra steps).
    // Returns nothing for an unknown code.
    static std::optional<TDriverProfile> FromCodes(const QString& codes);
    // The codes back, in the same form ("O1 C1 P1 R1 T1").
    QString Codes(bool tcp) const;
};

// The part of a driver that is its own: how a frame is found and read, which
// command goes next, and its extra steps. One protocol class serves the
// serial and the TCP class of a model; it keeps its state (request step,
// stability memory) itself. It never touches timers or the link.
class TIndicatorProtocol {
public:
    virtual ~TIndicatorProtocol() = default;

    // RxText already holds the new bytes. True when a frame or a reply was
    // consumed (the machine then notifies and restarts polling).
    virtual bool ParseFrame(TTransmission& t) = 0;
    // Request drivers: the command to send now, with its request flag cleared
    // and LastCommand set; nothing when no command can be built.
    virtual std::optional<QByteArray> NextCommand(TTransmission&) { return std::nullopt; }
    // Extra steps: before the link opens, at every time-out (stability
    // memory), and when a TCP driver gives up (request step).
    virtual void OnOpen(TTransmission&) {}
    virtual void OnTimeout(TTransmission&) {}
    virtual void OnGiveUp(TTransmission&) {}
    // RxText never grows beyond this; garbage is dropped.
    virtual int BufferCap() const { return 256; }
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
    void GiveUp();
    void SerialTimeout();
    void TcpTimeout();
    void PrintTimeout();
    void DialogueTimeout();

    TTransmission& T;
    TIndicatorProtocol& P;
    const TDriverProfile& Profile;
};

// A driver class: a transport (serial or TCP), a profile and a protocol.
template <class TTransport> class TIndicatorDriver : public TTransport {
public:
    TIndicatorDriver(const char* className, const TDriverProfile& profile,
                     std::unique_ptr<TIndicatorProtocol> protocol, TTransmissionEnv env)
        : TTransport(std::move(env)), Name(className), DriverProfile(profile), Proto(std::move(protocol)),
          Machine(*this, *Proto, DriverProfile) {
        this->PrintMode = DriverProfile.PrintMode;
        this->WeightKind = DriverProfile.InitialWeightKind;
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
