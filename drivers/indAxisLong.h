#pragma once

#include "indDriverBase.h"

// Axis indicators in their long print format: the operator's PRINT sends a
// printout whose last line carries the weight, 16 characters ending CR LF.
class TAxisLongPrintProtocol : public TIndicatorProtocol {
public:
    static constexpr int LineLength = 16;

    bool ParseFrame(TTransmission& t) override;
};

// The Axis long-print driver class.
std::span<const TDriverRow> AxisLongDriverRows();
