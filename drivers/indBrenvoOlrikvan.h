#pragma once

#include "indDriverBase.h"
#include "uIndParse.h"

// The Brenvo Olrikvan indicators: the RQT in its request, continuous, print,
// alibi-print and read-write forms, the ZQinternal, the FJX, the NRV, the
// OMK dosing tickets and the TDX10 report printer.

// RQT 44-character frame (status, net, tare, CR LF) streamed or printed;
// the last complete frame in the buffer counts.
class TRqtStreamProtocol : public TIndicatorProtocol {
public:
    static constexpr int FrameLength = 44;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 100; }
};

// RQT on request: ZERO, TARE/CLEAR, PID (alibi record) or REXT, replies
// checked whole against what the last command expects.
class TRqtRequestProtocol : public TIndicatorProtocol {
public:
    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    // Each poll empties the buffer; this keeps a babbling line from growing
    // memory between polls.
    int BufferCap() const override { return 512; }
};

// RQT alibi print: a 50-character record from ESC to STX with status,
// gross, tare and the alibi number; its text goes to the station.
class TRqtAlibiPrintProtocol : public TIndicatorProtocol {
public:
    static constexpr int RecordLength = 50;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 100; }
};

// ZQinternal: polled with GR10, zero, tare and alibi record as the RQT, and
// asks for its serial number and firmware version when the link opens and
// at intervals of weight replies.
class TZqInternalProtocol : public TIndicatorProtocol {
public:
    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    void OnOpen(TTransmission& t) override { AskIdentity(t); }
    // The time-out that gives up (the fourth in a row) asks again.
    void OnTimeout(TTransmission& t) override {
        if (t.RetryCount >= 3)
            AskIdentity(t);
    }
    int BufferCap() const override { return 512; }

    // Weight replies consumed since the identity was last asked for.
    qint32 WeightReplies = 0;

private:
    void AskIdentity(TTransmission& t);
    bool ParseWeight(TTransmission& t);
};

// FJX: polled with PRINT, one displayed weight per line, stability from an
// unchanged value, and a tare the driver holds itself and toggles with the
// indicator's one tare command.
class TFjxProtocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 1000;

    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool AwaitsReply(const TTransmission& t) const override {
        return t.LastCommand != TTransmission::CmdTare;
    }
    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission&) override { Stability.Reset(); }
    int BufferCap() const override { return 512; }

private:
    TStabilityTracker Stability;
};

// NRV set to send stable weights only: 26-character lines, each a stable
// reading.
class TNrvStableOnlyProtocol : public TIndicatorProtocol {
public:
    static constexpr int LineLength = 26;

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 60; }
};

// OMK dosing tickets (LF lines; a CR before the LF is dropped): the header
// block (a separator line of 21 asterisks, "FORMULA <name>", three lines,
// "DOSE <dose>") goes to the station as "<formula>;<dose>" and is consumed,
// so a result printed right behind it is still read; the result block
// ("DOSED <weight>", the separator) is one print. A dosed weight that is no
// number gives no reading.
class TOmkFormulaProtocol : public TIndicatorProtocol {
public:
    static constexpr char Separator[] = "*********************";

    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 2048; }

    QByteArray FormulaText;
    QByteArray DoseText;
};

// RQT read-write: records of at least 11 ";" fields (gross 3, tare 4 with
// "PT", net 5; the rest but 6 and 7 goes to the station) and the writes
// "TMAN<value>" and "TATO,<four scaled values>". Lines are read one by one.
// A write stays pending until the indicator answers "OK" and is sent again
// at the next poll until then; its progress follows the acknowledgement.
class TRqtReadWriteProtocol : public TIndicatorProtocol {
public:
    std::optional<QByteArray> NextCommand(TTransmission& t) override;
    bool ParseFrame(TTransmission& t) override;
    int BufferCap() const override { return 200; }

private:
    enum class EWrite { None, Tare, FourValues };
    void Acknowledge(TTransmission& t);
    bool TakeRecord(TTransmission& t, const QList<QByteArray>& fields);

    EWrite Outstanding = EWrite::None;
};

// TDX10 report printer: the report so far goes to the station after every
// chunk; when the station's answer recognises it (status 1 or more) the
// answer's value is one print. Every time-out drops the report so far.
class TTdx10PrintProtocol : public TIndicatorProtocol {
public:
    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission& t) override { t.RxText.clear(); }
    // A report never recognised must not grow without end.
    int BufferCap() const override { return 16 * 1024; }
};

// A weight text holding a bracketed extra digit, as in "12.3[4]": without
// keepBracketDigit the digit is rounded away (half away from zero; with no
// decimal mark to a multiple of 10), else only the brackets go. Nothing
// when the text is not a number.
std::optional<double> BracketedWeight(QByteArray text, bool keepBracketDigit);

// The Brenvo Olrikvan driver classes.
std::span<const TDriverRow> BrenvoOlrikvanDriverRows();
