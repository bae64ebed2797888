#pragma once

#include "indDriverRows.h"
#include "uIndParse.h"
#include "uIndProtocol.h"

// Scotload SmartLoad crane indicator: streams "Crane<x><digit>,…" records of
// nine comma fields ending CR LF, the load in the ninth; steady once a load
// has stood for 3 s. Everything received goes to the crane log as well.
class TScotloadProtocol : public TFrameProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;
    static constexpr int ResponseTimeoutMs = 3000;
    static constexpr int CraneLogKindOfScotload = 1;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
    void Reset() override { Stability.Reset(); }
    void OnMissedReply() override { Stability.Reset(); }
    int DefaultResponseTimeoutMs() const override { return ResponseTimeoutMs; }
    int CraneLogKind() const override { return CraneLogKindOfScotload; }
    int BufferCap() const override { return 150; }

    static bool IsRecord(QByteArrayView record);

private:
    TStabilityTracker Stability;
};

// The Scotload driver classes.
std::span<const TDriverRow> ScotloadDriverRows();
