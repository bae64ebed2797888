#pragma once

#include "uIndicatorSimulator.h"

// The VRN indicators: status-frame streams and the "RW" request, records,
// binary frames, comma lines, the net/tare dialogue and printed tickets.
TSimFamily VrnSimFamily();
