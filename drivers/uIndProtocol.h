#pragma once

// The shape of a parser: a function of the bytes received, the time the
// machine passes in and the protocol's own state. It never sees the
// transport record, the link, the timers or the clock; the driver machine
// (indDriverBase) owns those and applies what a parser returns in one step.
// This header must stay free of the transport: a layering test checks that
// no parser written in this shape includes or names it.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QtGlobal>

#include <optional>

// Gross, net and tare of one frame: always the three together, so a reading
// is never built from values of different frames.
struct TFrameWeights {
    double Gross = 0;
    double Net = 0;
    double Tare = 0;
};

// What one complete frame says of the indicator. An empty field leaves what
// the reading holds (an overload frame carries no weight, say).
struct TFrameReading {
    std::optional<TFrameWeights> Weights;
    std::optional<bool> Valid;
    std::optional<bool> Stable;
    std::optional<bool> OutOfRange;
    // The weight kind (1 net, 2 gross), as the driver's WeightKind.
    std::optional<qint32> Kind;
    std::optional<qint32> AlibiNbr;
    // A printed ticket's number: the alibi number where the scale keeps
    // alibi numbers, none (0) where it does not.
    std::optional<qint32> TicketNbr;
    // When the indicator stored the alibi record (none: no record).
    std::optional<QDateTime> RecordTime;
    // Texts for the station (codes, a checkweigher's lines), in order: each
    // is handed over inside a valid, steady print pulse of its own.
    QList<QByteArray> Payloads;
    // A print (the print key, a printed line) on a driver that otherwise
    // reads weights: the listener sees it as a print for this one notice.
    bool Print = false;

    // A printed weight, net and gross alike: settled and valid, or, when the
    // print holds no number, zeros that are not valid.
    static TFrameReading PrintedWeight(std::optional<double> weight) {
        TFrameReading reading;
        reading.Weights = weight ? TFrameWeights{*weight, *weight, 0} : TFrameWeights{};
        reading.Valid = weight.has_value();
        reading.Stable = weight.has_value();
        return reading;
    }
};

// The received bytes as the machine holds them. Bytes before NewFrom were
// shown to the parser before and made no frame then: a parser resumes its
// search there instead of reading the buffer again from its start.
struct TReceived {
    QByteArrayView Bytes;
    qsizetype NewFrom = 0;
};

// What a parser did with the bytes.
struct TParseResult {
    // Bytes taken from the front of the buffer (a frame and the junk before
    // it); the machine drops them.
    qsizetype Consumed = 0;
    // A frame or a reply was complete: the machine applies Reading, marks the
    // indicator alive and tells the listener.
    bool Complete = false;
    TFrameReading Reading;

    static TParseResult Wait(qsizetype junk = 0) { return {junk, false, {}}; }
    static TParseResult Frame(qsizetype consumed, TFrameReading reading = {}) {
        return {consumed, true, std::move(reading)};
    }
};

// The commands a request driver sends; the codes are the transport's
// LastCommand codes.
enum class ECommand : quint16 { Read = 1, Zero = 2, Tare = 4, Alibi = 8, SetClock = 256 };

// The requests the station placed, as a request driver's command builder
// takes them: a request it serves it clears.
struct TRequests {
    bool Zero = false;
    bool Tare = false;
    bool Alibi = false;
};

// The driver settings and the reading's values a command builder reads.
struct TCommandInput {
    qint32 Address = 0;
    // The tare the reading holds (the tare key clears a tare that is there).
    double Tare = 0;
    // The local time now, for an indicator whose clock is set.
    QDateTime LocalNow;
};

// A command to write, what it asks, and whether the indicator answers it (a
// command without an answer is followed by the next poll, not a reply
// time-out). Asking for the alibi record voids the number held and its time.
struct TCommand {
    QByteArray Bytes;
    ECommand Kind = ECommand::Read;
    bool AwaitsReply = true;
};

// The driver's settings a parser reads, as they stand at a link-up.
struct TLinkSettings {
    // Decimals of the weight the indicator sends as a whole number.
    qint32 Decimals = 0;
};

// A family's protocol in this shape. One object per driver; it keeps its own
// state (request step, stability memory) and is reset at every link-up.
class TFrameProtocol {
public:
    enum class EPartialClear { Never, AfterQuiet, AfterFirstChunk };

    virtual ~TFrameProtocol() = default;

    // The bytes received so far and the time (ms since the driver was made).
    virtual TParseResult Parse(TReceived received, qint64 nowMs) = 0;
    // Request drivers: the command to send now; nothing when none can be
    // built (the time-out still runs).
    virtual std::optional<TCommand> NextCommand(TRequests&, const TCommandInput&) { return std::nullopt; }
    // The settings, before every Reset at a link-up.
    virtual void Configure(const TLinkSettings&) {}
    // A new link session: nothing of the last one may reach a reading.
    virtual void Reset() {}
    // The reply time-out passed without a frame.
    virtual void OnMissedReply() {}
    // A TCP driver gave up on its peer.
    virtual void OnGiveUp() {}
    // The buffer never grows beyond this: the longest frame the protocol
    // can send, with room for junk before it.
    virtual int BufferCap() const { return 256; }
    virtual EPartialClear PartialClear() const { return EPartialClear::Never; }
    virtual bool ReportsWeight() const { return true; }
    // Prints: every frame is a print of its own, so each one that arrives
    // with a later one in the same chunk is announced before the next is
    // applied; otherwise only the newest frame is.
    virtual bool AnnouncesEveryFrame() const { return false; }
    // The reply time-out the indicator needs where the settings give none
    // (0: the machine's own).
    virtual int DefaultResponseTimeoutMs() const { return 0; }
    // Every chunk received also goes to the crane log of this kind (0: none).
    virtual int CraneLogKind() const { return 0; }
};
