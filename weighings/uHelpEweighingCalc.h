#pragma once

#include "cItemEweighingTolerance.h"

#include <QList>

// Checking limits of prepackages from the table of tolerable negative errors
// (the prepackage directive's table, as in OIML R 87).
class THelpEweighingCalc {
public:
    THelpEweighingCalc() = delete;

    // The nine rows of the table, in search order.
    static QList<TItemEweighingTreshold> Tresholds();

    // Clears the limits, then fills them from the row that holds the nominal
    // quantity. The nominal is taken in grams or millilitres: there is no unit
    // conversion, so a nominal below 5 (0.5 kg given in kg, say) or from
    // 99999999 on finds no row and leaves all four limits 0.
    static void CalcTolerance(TItemEweighingTolerance& tolerance);
};
