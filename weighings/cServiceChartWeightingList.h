#pragma once

#include "cItemWeighting.h"

#include <QList>
#include <memory>

using TWeightingPtr = std::shared_ptr<TWeighting>;
using TWeightingList = QList<TWeightingPtr>;

// Reads the weighings a chart draws: those of the filter's period, scale
// (0: all) and weighing type (0: all), first passes left out, in ascending
// creation time, weights in the filter's unit (0: as stored).
class TServiceChartWeightingList {
public:
    // Empties both lists, then fills them with the not deleted and the
    // deleted weighings. False on a failure or without a connection; the
    // lists keep the rows read until then.
    bool LoadChartWeighings(const TInputForRefreshList& filter, TWeightingList& active,
                            TWeightingList& deleted);
};
