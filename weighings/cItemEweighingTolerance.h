#pragma once

#include <QtGlobal>

// One row of the table of tolerable negative errors for prepackages: the
// nominal quantities from LowerBound (inclusive) to UpperBound (exclusive).
// Rows with an even Nr give the error in per cent of the nominal quantity,
// rows with an odd Nr as an absolute amount in the nominal's unit.
struct TItemEweighingTreshold {
    qint32 Nr = 0;
    double LowerBound = 0;
    double UpperBound = 0;
    double PercentValue = 0;
    double AbsoluteValue = 0;

    bool IsPercentRow() const { return Nr % 2 == 0; }
};

// The four checking limits of a prepackaged product: TU1 and TU2 below the
// nominal quantity at one and two tolerable negative errors, TO1 and TO2
// above it. Filled by THelpEweighingCalc::CalcTolerance.
struct TItemEweighingTolerance {
    TItemEweighingTolerance(qint32 idUnit, double nominal) : IdUnit(idUnit), Nominal(nominal) {}

    // The four limits back to 0.
    void Clear();

    double TU1 = 0;
    double TU2 = 0;
    double TO1 = 0;
    double TO2 = 0;
    qint32 IdUnit = 0;
    double Nominal = 0;
};
