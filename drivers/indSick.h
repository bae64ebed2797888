#pragma once

#include "indDriverRows.h"
#include "uIndProtocol.h"

// SICK barcode readers in the place of an indicator: they carry no weight,
// only codes, each handed to the station as text.

// CLV620: STX, the codes separated by EOT, ETX and one more character. The
// codes are those between the STX and the ETX found; bytes in front of the
// STX belong to no code.
class TSickClv620Protocol : public TFrameProtocol {
public:
    TParseResult Parse(TReceived received, qint64 nowMs) override;
    bool ReportsWeight() const override { return false; }
    int BufferCap() const override { return 120; }
};

// The SICK driver classes.
std::span<const TDriverRow> SickDriverRows();
