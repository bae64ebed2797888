#pragma once

#include "indDriverBase.h"
#include "uIndParse.h"

// Scotload SmartLoad crane indicator: streams "Crane<x><digit>,…" records of
// nine comma fields ending CR LF, the load in the ninth; steady once a load
// has stood for 3 s. Everything received goes to the crane log as well.
class TScotloadProtocol : public TIndicatorProtocol {
public:
    static constexpr qint64 StableAfterMs = 3000;
    static constexpr int ResponseTimeoutMs = 3000;
    static constexpr int CraneLogKind = 1;

    void OnCreate(TTransmission& t) override { t.SetDefaultResponseTimeout(ResponseTimeoutMs); }
    void OnChunk(TTransmission& t, const QByteArray& chunk) override;
    bool ParseFrame(TTransmission& t) override;
    void OnTimeout(TTransmission&) override { Stability.Reset(); }
    int BufferCap() const override { return 150; }

    static bool IsRecord(const QByteArray& record);

private:
    TStabilityTracker Stability;
};

// The Scotload driver classes.
std::span<const TDriverRow> ScotloadDriverRows();
