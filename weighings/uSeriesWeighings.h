#pragma once

#include "cItemWeighingSeries.h"

// The weighings of one series, as the series receipt and the series windows
// read them (WEIGHTING_SELECT_FOR_SERIES): the series idSeries, or with
// idSeries 0 the series of the weighing idWeighing (a weighing without a
// series is its own one-row list), in creation order, rows numbered from 1.
// resType picks the customer and product columns (1 the flattened values,
// 2 depot and product, otherwise customer, product and piece count).
class TSeriesWeighings {
public:
    TSeriesWeighings() = delete;

    // Empties list first; false when the database could not be read (the
    // list then stays empty, never a short list).
    static bool Load(qint32 idWeighing, qint32 idSeries, qint32 resType, bool firstOnly,
                     TItemWeighingSeriesList& list);
};
