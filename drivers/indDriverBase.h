#pragma once

#include "SerialTransmission.h"
#include "TcpIpTransmission.h"
#include "indDriverRows.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <type_traits>

// The part of a driver that is its own, in the older shape: it reads and
// writes the transport record itself. Families move to the parser shape
// (TFrameProtocol, uIndProtocol.h) one by one; the machine runs both, a
// parser-shape protocol through its adapter (AdaptFrameProtocol). One
// protocol class serves the serial and the TCP class of a model; it keeps
// its state (request step, stability memory) itself. It never touches timers
// or the link.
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

// Runs a parser-shape protocol for the machine: hands it the received bytes
// and the time, applies what it returns to the reading in one step, and
// passes the station's requests and the driver's settings to its command
// builder.
std::unique_ptr<TIndicatorProtocol> AdaptFrameProtocol(std::unique_ptr<TFrameProtocol> protocol);

// The machine's side of a parser-shape protocol (tests and tools that drive
// a parser directly); nullptr for a protocol in the older shape.
TFrameProtocol* FrameProtocolOf(TIndicatorProtocol& protocol);

// Pieces the older-shape parsers of two families share.
namespace IndParse {

// The alibi record several indicators answer "PID" with: at least 50
// characters ending CR LF, status at 3, gross at 8 (sign) and 9, tare at 23
// and 24, the record number at 42 (0-based). Fills the reading and AlibiNbr,
// empties the buffer and returns the command state to reading; false while
// the record is incomplete.
bool TakePidRecord(TTransmission& t);

// Hands text payloads to the station, each inside a valid, stable print
// pulse of its own, in order. Every text but the last is notified here; the
// last stays valid for the notice the driver's print pulse gives after the
// parser, so each text is seen with exactly one valid notification.
// Returns whether any text was handed over.
bool RaisePayloads(TTransmission& t, const QList<QByteArray>& texts);

} // namespace IndParse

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
