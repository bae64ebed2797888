#include "uHelpEweighingCalc.h"

#include "uHelpFunctions.h"

QList<TItemEweighingTreshold> THelpEweighingCalc::Tresholds() {
    return {
        {0, 5, 50, 9, 0},         {1, 50, 100, 0, 4.5},      {2, 100, 200, 4.5, 0},
        {3, 200, 300, 0, 9},      {4, 300, 500, 3, 0},       {5, 500, 1000, 0, 15},
        {6, 1000, 10000, 1.5, 0}, {7, 10000, 15000, 0, 150}, {8, 15000, 99999999, 1, 0},
    };
}

void THelpEweighingCalc::CalcTolerance(TItemEweighingTolerance& tolerance) {
    tolerance.Clear();
    const double q = tolerance.Nominal;
    for (const TItemEweighingTreshold& row : Tresholds()) {
        // Bounds compare with 1e-6 slack: a quantity that close to a bound
        // belongs to the row starting there.
        if (THelpFunctions::CompareFloat(q, row.LowerBound) < 0 ||
            THelpFunctions::CompareFloat(q, row.UpperBound) >= 0)
            continue;
        const double error = row.IsPercentRow() ? q / 100 * row.PercentValue : row.AbsoluteValue;
        // The percent rows carry a correction of 0.01 on all four limits, as
        // the stored product limits have always had it.
        const double correction = row.IsPercentRow() ? 0.01 : 0;
        tolerance.TU1 = THelpFunctions::RoundTo2Decimals(q - error + correction);
        tolerance.TU2 = THelpFunctions::RoundTo2Decimals(q - 2 * error + correction);
        tolerance.TO1 = THelpFunctions::RoundTo2Decimals(q + error + correction);
        tolerance.TO2 = THelpFunctions::RoundTo2Decimals(q + 2 * error + correction);
        return;
    }
}
