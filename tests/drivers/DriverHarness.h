#pragma once

// One harness for every driver: a case is a driver class, its settings and a
// script of steps, each with the expectations that must hold after it. The
// runner replays every case with the fed bytes whole, byte by byte and split
// at each position, on a manual clock and an in-memory link.

#include "TcpIpTransmission.h"
#include "cManagerScaleTransmission.h"
#include "indDriverBase.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A profile from its codes, e.g. "O1 C1 P1 R1 T1" or "O4 C1 cmd R3 T2";
// "+" marks are accepted and ignored, "print"/"dialogue" set the print mode,
// "wk0" leaves WeightKind to the link-up. Nothing for an unknown code. For
// tests of the machine's variants with a protocol of their own.
std::optional<TDriverProfile> ProfileFromCodes(const QString& codes);

// One channel of a channel pack, as a driver leaves it.
struct TChannelState {
    double Value = 0;
    QString Status;
    bool Valid = false;
    bool operator==(const TChannelState&) const = default;
};
// A pack: active or not, and its four channels.
struct TPackState {
    bool Active = true;
    std::array<TChannelState, 4> Channels{};
    bool operator==(const TPackState&) const = default;
};

// A send-progress call: the text shown and whether more follows.
struct TProgressCall {
    QByteArray Text;
    bool More = false;
    bool operator==(const TProgressCall&) const = default;
};

struct TExpect {
    std::optional<double> Net;
    std::optional<double> Gross;
    std::optional<double> Tare;
    std::optional<bool> Stable;
    std::optional<bool> Valid;
    std::optional<bool> OutOfRange;
    std::optional<bool> Alive;
    std::optional<bool> Connected;
    std::optional<int> WeightKind;
    std::optional<int> AlibiNbr;
    std::optional<int> RetryCount;
    // Exact bytes written since the last check of Written.
    std::optional<QByteArray> Written;
    // The Valid flag each OnChange saw since the last check of Changes.
    std::optional<QList<bool>> Changes;
    std::optional<QByteArray> Buffer;
    // Text payloads handed to the station (OnDataReceived) since the last
    // check of Payloads; the case's Answer fills the station's answer.
    std::optional<QList<QByteArray>> Payloads;
    // Send-progress calls since the last check.
    std::optional<QList<TProgressCall>> SendProgress;
    // Crane-log lines ("<kind> <text>") since the last check.
    std::optional<QStringList> CraneLog;
    // Every channel pack, in order.
    std::optional<std::vector<TPackState>> Packs;
    // The Alive flag each OnChange saw since the last check of AliveChanges.
    std::optional<QList<bool>> AliveChanges;
};

struct TStep {
    enum EKind { Open, Feed, Advance, Act, ClosePeer, Close } Kind = Act;
    QByteArray Bytes;
    qint64 Ms = 0;
    std::function<void(TTransmission&)> Action;
    TExpect Expect;
};

inline TStep Open(TExpect e = {}) {
    return {TStep::Open, {}, 0, {}, std::move(e)};
}
inline TStep Feed(QByteArray bytes, TExpect e = {}) {
    return {TStep::Feed, std::move(bytes), 0, {}, std::move(e)};
}
inline TStep Advance(qint64 ms, TExpect e = {}) {
    return {TStep::Advance, {}, ms, {}, std::move(e)};
}
inline TStep Act(std::function<void(TTransmission&)> f, TExpect e = {}) {
    return {TStep::Act, {}, 0, std::move(f), std::move(e)};
}
inline TStep ClosePeer(TExpect e = {}) {
    return {TStep::ClosePeer, {}, 0, {}, std::move(e)};
}
inline TStep CloseDriver(TExpect e = {}) {
    return {TStep::Close, {}, 0, {}, std::move(e)};
}
inline TStep Zero(TExpect e = {}) {
    return Act([](TTransmission& t) { t.ZeroRequest = true; }, std::move(e));
}
inline TStep TareKey(TExpect e = {}) {
    return Act([](TTransmission& t) { t.TareRequest = true; }, std::move(e));
}
inline TStep AlibiKey(TExpect e = {}) {
    return Act([](TTransmission& t) { t.AlibiRequest = true; }, std::move(e));
}

struct TDriverCase {
    std::string Name;
    QString Class;
    std::vector<TStep> Steps;
    std::function<void(TTransmission&)> Setup = {};
    // The chunks change the outcome by design; run the bytes whole only.
    bool ChunkSensitive = false;
    // The station's answer to a text payload (status 0, value 0 when unset).
    std::function<void(const QByteArray& text, TDriverTextAnswer& answer)> Answer = {};
};

// Test names print the case name, not the bytes of the row.
inline void PrintTo(const TDriverCase& c, std::ostream* os) {
    *os << c.Name;
}

enum class EChunking { Whole, ByteByByte, SplitAt };

// Runs one case; failures are reported through GoogleTest with the case,
// step and chunking in the trace.
void RunDriverCase(const TDriverCase& c, EChunking chunking, int splitAt = 0);
// Whole, byte by byte and split at every position of the longest feed.
void RunDriverCaseAllChunkings(const TDriverCase& c);
// Every case once, whole, with the machine's decimal separator a comma.
void RunUnderDecimalCommaLocale(const std::vector<TDriverCase>& cases);

// ---- link faults ----

// What brings a driver from Open to a valid reading: the first exchange of
// its family's cases. Every built driver names one, so the link-fault rows
// below run for every driver, the ones added later included.
struct TLinkFaultSubject {
    QString Class;
    std::vector<TStep> ToValidReading;
    std::function<void(TTransmission&)> Setup = {};
    // Bytes that never make a frame of this protocol.
    QByteArray Noise = QByteArray(24, '\xA5');
};

enum class ELinkFault {
    PeerCloses, // the peer hangs up or the port errors: no reading, at once
    Silence,    // nothing arrives: no reading at the time-out that gives up
    Noise,      // bytes arrive, never a frame: no later than under silence
    OpenFails,  // the port is absent at open: retried until it opens
};
const char* LinkFaultName(ELinkFault fault);

// Runs one link fault against a subject on the manual clock and the
// in-memory link; failures are reported through GoogleTest.
void RunLinkFault(const TLinkFaultSubject& subject, ELinkFault fault);
