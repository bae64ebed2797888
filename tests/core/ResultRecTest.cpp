/*
 * Checks the plain result records: what a reset leaves behind, that a copied average block doesn't
 * share data with its source, and the exact text of a log line.
 */
#include "uHelpFunctions.h"

#include <gtest/gtest.h>

TEST(ResultRec, FreshRecordHoldsNullNotZero) {
    TResultRec rec;
    rec.ValueVar = 0;
    rec.IsOk = true;
    rec.Value = 9;
    THelpFunctions::InitResultRec(rec);
    // Valid and null together mean a variant that has a type but no value, so it differs both from
    // an empty QVariant and from 0.
    EXPECT_TRUE(rec.ValueVar.isValid());
    EXPECT_TRUE(rec.ValueVar.isNull());
    EXPECT_NE(rec.ValueVar, QVariant(0));
    EXPECT_FALSE(rec.IsOk);
    EXPECT_EQ(rec.Value, 0);
}

TEST(ResultRec, AvgBlockCopyIsIndependentOfSource) {
    TResultZQAvgRec source;
    source.OperatorValue = "Jan";
    source.ProductValue = "Wheat";
    source.ScaleName = "Bridge 1";
    source.StdDev = 1.5;
    TResultZQAvgRec copy;
    copy.Assign(source);
    source.Clear();
    EXPECT_EQ(copy.OperatorValue, "Jan");
    EXPECT_EQ(copy.ProductValue, "Wheat");
    EXPECT_EQ(copy.ScaleName, "Bridge 1");
    EXPECT_DOUBLE_EQ(copy.StdDev, 1.5);
    EXPECT_TRUE(source.ScaleName.isEmpty());
}

TEST(ResultRec, LogLineHasTheFixedLabels) {
    TResultRec rec;
    rec.IsOk = true;
    rec.Value = 2;
    rec.ValueID = 17;
    rec.ValueDbl_1 = 0.5;
    rec.Info = "x";
    // Fields the test didn't set appear as 0, so the record starts with zeroed numbers.
    EXPECT_EQ(rec.ToLogLine(), "IsOk: 1, Value: 2, ValueID: 17, ValueSerieID: 0, ValueDbl_1: 0.5, ValueDbl_2: 0, "
                               "CustomValue1: 0, Info: x");
}
