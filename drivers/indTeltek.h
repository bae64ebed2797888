#pragma once

#include "indDriverRows.h"
#include "uIndProtocol.h"

// TELTEK checkweighers: text lines for the station, no weight read.

// C60: every complete CR LF line goes to the station as text, in order; blank
// lines are skipped, a piece ended by a bare LF before the last line is
// dropped. A chunk that completes a line counts as a frame, so the link's
// time-outs and liveness follow the data.
class TTeltekC60Protocol : public TFrameProtocol {
public:
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    bool ReportsWeight() const override { return false; }
    int BufferCap() const override { return 300; }
};

// The TELTEK driver classes.
std::span<const TDriverRow> TeltekDriverRows();
