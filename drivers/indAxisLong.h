#pragma once

#include "indDriverRows.h"
#include "uIndProtocol.h"

// Axis indicators in their long print format: the operator's PRINT sends a
// printout whose last line carries the weight, 16 characters ending CR LF.
class TAxisLongPrintProtocol : public TFrameProtocol {
public:
    static constexpr int LineLength = 16;

    TParseResult Parse(TReceived received, qint64 nowMs) override;
};

// The Axis long-print driver class.
std::span<const TDriverRow> AxisLongDriverRows();
