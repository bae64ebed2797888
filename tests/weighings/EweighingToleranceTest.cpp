#include "uHelpEweighingCalc.h"

#include <gtest/gtest.h>

TEST(EweighingTolerance, LimitsFromTheRowHoldingTheNominal) {
    struct Case {
        double nominal;
        double tu1, tu2, to1, to2;
    };
    const std::vector<Case> cases = {
        {250, 241, 232, 259, 268},                // absolute row: 9
        {1000, 985.01, 970.01, 1015.01, 1030.01}, // 1.5 % with the 0.01 correction on all four
        {50, 45.5, 41, 54.5, 59},                 // a bound belongs to the row starting there
        {49.9999995, 45.5, 41, 54.5, 59},         // and so does a nominal within 1e-6 of it
        {49.9, 45.42, 40.93, 54.4, 58.89},        // still the 9 % row: E = 4.491
        {5, 4.56, 4.11, 5.46, 5.91},              // the first row's lower bound
        {123.45, 117.9, 112.35, 129.02, 134.57},  // 4.5 %: E = 5.55525, rounded to 2 decimals
        {14999.9999995, 14850.01, 14700.01, 15150.01, 15300.01},
        {20000, 19800.01, 19600.01, 20200.01, 20400.01},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TItemEweighingTolerance tolerance(25, cases[i].nominal);
        THelpEweighingCalc::CalcTolerance(tolerance);
        EXPECT_DOUBLE_EQ(tolerance.TU1, cases[i].tu1) << "case " << i;
        EXPECT_DOUBLE_EQ(tolerance.TU2, cases[i].tu2) << "case " << i;
        EXPECT_DOUBLE_EQ(tolerance.TO1, cases[i].to1) << "case " << i;
        EXPECT_DOUBLE_EQ(tolerance.TO2, cases[i].to2) << "case " << i;
        EXPECT_EQ(tolerance.IdUnit, 25);
        EXPECT_EQ(tolerance.Nominal, cases[i].nominal);
    }
}

TEST(EweighingTolerance, NominalOutsideTheTableClearsEarlierLimits) {
    // 0.5 is half a kilogram given in kg: there is no unit conversion.
    for (const double nominal : {3.0, 0.5, 4.99, 0.0, -250.0, 99999999.0, 1e12}) {
        TItemEweighingTolerance tolerance(23, nominal);
        tolerance.TU1 = tolerance.TU2 = tolerance.TO1 = tolerance.TO2 = 7;
        THelpEweighingCalc::CalcTolerance(tolerance);
        EXPECT_EQ(tolerance.TU1, 0) << nominal;
        EXPECT_EQ(tolerance.TU2, 0) << nominal;
        EXPECT_EQ(tolerance.TO1, 0) << nominal;
        EXPECT_EQ(tolerance.TO2, 0) << nominal;
    }
}
