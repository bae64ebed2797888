#pragma once

#include "uIndicatorSimulator.h"

// Models of the Laumas, Satis and T-Scale, IHG and Caisun, and Axis long-print
// indicators, one table per family.
TSimFamily LaumasSimFamily();
TSimFamily SatisTScaleSimFamily();
TSimFamily IhgCaisunSimFamily();
TSimFamily AxisLongSimFamily();
