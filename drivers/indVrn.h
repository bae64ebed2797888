#pragma once

#include "indDriverRows.h"
#include "uIndParse.h"
#include "uIndProtocol.h"

// VRN indicators. Most of them speak the VRN status frame
// ("ST,GS,+0012.50kg" CR LF: status, weight kind, sign, seven weight
// characters); others stream fixed records, binary frames or comma lines, or
// print tickets on the print key.

// The VRN status frame: the first frame in the buffer, from its header (a
// status and a weight kind) to its CR. Request drivers ask for it with "RW".
class TVrnStatusProtocol : public TFrameProtocol {
public:
    enum : quint32 {
        // Request drivers: each poll asks "RW".
        AsksForFrame = 1,
        // The TCP form: the newest 45 characters are searched and the weight
        // field reaches to position 15.
        TcpForm = 2
    };
    static constexpr int MinFrame = 14;

    explicit TVrnStatusProtocol(quint32 switches) : Asks(switches & AsksForFrame), Tcp(switches & TcpForm) {}

    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 30; }

private:
    bool Asks;
    bool Tcp;
};

// 76K: several status frames at a time; the frame of the last complete line
// counts, and underload or overload is marked inside the weight field.
class TVrn76KProtocol : public TFrameProtocol {
public:
    static constexpr int MinFrame = 16;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 30; }
};

// 78.1 stream: a 102-character record from "G" with gross and net; stable
// once both have not changed for longer than 3000 ms.
class TVrn78ContProtocol : public TFrameProtocol {
public:
    static constexpr int RecordLength = 102;
    static constexpr qint64 StableAfterMs = 3000;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Stability.Reset(); }
    void OnMissedReply() override { Stability.Reset(); }
    int BufferCap() const override { return 2 * RecordLength; }

private:
    TStabilityTracker Stability;
};

// 78.1 print: a 120-character block from "NO." with gross and net.
class TVrn78PrintProtocol : public TFrameProtocol {
public:
    static constexpr int BlockLength = 120;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 2 * BlockLength; }
};

// 71K.8 ticket: the first 69 characters received, gross, tare and net in
// 12-character fields; a torn ticket goes after 3000 ms of quiet.
class TVrn71K8TicketProtocol : public TFrameProtocol {
public:
    static constexpr int TicketLength = 69;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    EPartialClear PartialClear() const override { return EPartialClear::AfterQuiet; }
};

// 79.2 stream: 18 characters ending "kg" CR LF, the last one in the buffer.
class TVrn79ContProtocol : public TFrameProtocol {
public:
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 70; }
};

// 73.27 stream: a status to CR LF, 18 to 20 characters; an unstable frame
// anywhere in the buffer is taken before a stable one.
class TVrn7327ContProtocol : public TFrameProtocol {
public:
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 70; }
};

// 620 BT: a 10-byte binary frame ending 81h 08h; stable once the weight has
// not changed for longer than 1500 ms.
class TVrn620BtProtocol : public TFrameProtocol {
public:
    static constexpr int FrameLength = 10;
    static constexpr qint64 StableAfterMs = 1500;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Stability.Reset(); }
    void OnMissedReply() override { Stability.Reset(); }
    int BufferCap() const override { return 30; }

private:
    TStabilityTracker Stability;
};

// 76K production line: comma lines of 11 or 13 fields, the weight in the
// last one; the newest complete line counts.
class TVrn76KProdProtocol : public TFrameProtocol {
public:
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 500; }
};

// 79.2 on request: net ("\N") and tare ("\T") read in turn, zero "Z" and
// tare "T"; stable once net and gross have not changed for 1200 ms. A
// reading needs a net and a tare read in this link session: a net with a
// tare the indicator no longer has makes a gross it never showed.
class TVrn79CommandProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 1200;
    std::optional<TCommand> NextCommand(TRequests& requests, const TCommandInput& input) override;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override {
        ReadStep = 0;
        Restart();
    }
    void OnMissedReply() override { Restart(); }

    // 0: the next read asks for the net weight, 1: for the tare.
    qint32 ReadStep = 0;

private:
    void Restart();

    std::optional<double> Net;
    std::optional<double> Tare;
    TStabilityTracker Stability;
};

// 79.2 printout: the weight before "kg NET".
class TVrn79PrintProtocol : public TFrameProtocol {
public:
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 500; }
};

// 71.27 print: one 12-character line, the weight in its first 8.
class TVrn7127LineProtocol : public TFrameProtocol {
public:
    static constexpr int LineLength = 12;
    TParseResult Parse(TReceived received, qint64 nowMs) override;
};

// Tickets known by their line count and first characters, net and gross on
// fixed lines. One protocol, one form per indicator.
class TVrnTicketProtocol : public TFrameProtocol {
public:
    enum : quint32 {
        FrTicket = 0,  // 71K.9.2: 9 lines from "FR"
        TiTicket = 1,  // 73.27: 7 lines from "TI"
        TicTicket = 2, // 71K.9.1: 9 LF lines from "TIC"
    };
    enum class EValueRule { SignThenRest, SignThenEight, SignThenRestNoUnit };
    struct TForm {
        int Lines;
        const char* Start;
        int NetLine;
        int GrossLine;
        EValueRule Rule;
        int Cap;
        bool OnlyLfEndsALine;
    };

    explicit TVrnTicketProtocol(quint32 switches);
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return Form.Cap; }
    EPartialClear PartialClear() const override { return EPartialClear::AfterFirstChunk; }

private:
    std::optional<double> LineValue(QByteArrayView line) const;
    const TForm& Form;
};

// 73K.1 ticket: at least seven lines from "TI", gross on line 2, net on
// line 4, the ticket number as the alibi number.
class TVrn73K1TicketProtocol : public TFrameProtocol {
public:
    // A ticket's lines are as long as the indicator's print layout makes
    // them: room for a long layout, and still a bound for a babbling line.
    static constexpr int LongestTicket = 2048;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return LongestTicket; }
    EPartialClear PartialClear() const override { return EPartialClear::AfterFirstChunk; }
};

// 73K.1 one-line prints: every long enough line is a print.
class TVrn73K1LineProtocol : public TFrameProtocol {
public:
    enum : quint32 {
        // Lines of more than 14 characters: ticket number 1-4, weight from 5.
        WithTicketNumber = 0,
        // Lines of more than 17 characters: sign 7, digits 8-16.
        WeightOnly = 1
    };
    explicit TVrn73K1LineProtocol(quint32 switches) : Numbered(switches == WithTicketNumber) {}
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    int BufferCap() const override { return 100; }
    EPartialClear PartialClear() const override { return EPartialClear::AfterFirstChunk; }
    bool AnnouncesEveryFrame() const override { return true; }

private:
    TFrameReading ReadLine(QByteArrayView line) const;
    bool IsPrint(QByteArrayView line) const;
    bool Numbered;
};

// The VRN driver classes.
std::span<const TDriverRow> VrnDriverRows();
