/*
 * Checks which fields a report offers for a weighing type, in what order and under which names.
 * The fixture feeds the service with callbacks in place of stored master data, each test sets its
 * parameters and loads the list, and the ids are then compared in sequence. Negative ids are
 * built-in fields, positive ones attributes of the weighing type.
 */
#include "cServiceReports.h"
#include "uMessageTexts.h"
#include "uReportFieldTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TWeightingAttribTypePtr Attribute(qint32 id, const QString& name, qint32 dataType) {
    auto a = std::make_shared<TWeightingAttribType>();
    a->SetIdAttributeType(id);
    a->SetName(name);
    a->SetIdDataType(dataType);
    a->SetIsActive(true);
    return a;
}

class ReportFieldList : public ::testing::Test {
protected:
    void SetUp() override {
        TServiceReports::TMasterData data;
        // Returns the same three attributes whatever weighing type is asked for, so differences
        // between tests come from the parameters and flags alone.
        data.Attributes = [](qint32) {
            return TWeightingAttribTypeList{Attribute(10, "Comment", 17), Attribute(8, "Contractor", 21),
                                            Attribute(9, "Product", 21)};
        };
        // Element attribute type 4 has no name: its field is not offered.
        data.AttributeTypeName = [](qint32 id) {
            return id == 4 ? QString() : QStringLiteral("Element %1").arg(id);
        };
        service.SetMasterData(data);
    }
    // Keeps the list's order, since several tests compare sequences and not just membership.
    QList<qint32> Ids() const {
        QList<qint32> ids;
        for (const auto& f : fields)
            ids << f->IdField();
        return ids;
    }
    void Params(const QString& p8, const QString& p10) {
        // The strings are captured by value because the service keeps calling the function after
        // Params has returned.
        service.SetLiveViewParam([p8, p10](qint32 id) { return id == 8 ? p8 : id == 10 ? p10 : QString(); });
    }

    TServiceReports service;
    TReportFieldList fields;
};

TEST_F(ReportFieldList, EveryFieldWithTheWeighingTypesAttributesAndElementFields) {
    Params("Pieces", "");
    TAttributeTypeList types;
    service.LoadReportFields(5, 0, &types, fields, true, true, true);
    const QList<qint32> ids = Ids();
    // Built-in fields in their table order, the piece-count fields (P8 set,
    // P10 not), then the attributes with the element fields around them.
    EXPECT_EQ(ids.mid(0, 6), QList<qint32>({-17, -7, -8, -6, -2, -23}));
    EXPECT_TRUE(ids.contains(-47));
    EXPECT_TRUE(ids.contains(-55));
    EXPECT_FALSE(ids.contains(-41));
    EXPECT_FALSE(ids.contains(-42));
    // Compares from -40 to the end of the list, so a surplus field after the last attribute would
    // fail too.
    EXPECT_EQ(ids.mid(ids.indexOf(-40)), QList<qint32>({-40, 10, -18, 8, -19, -12, -21, 9}));
    EXPECT_EQ(fields[ids.indexOf(10)]->OrderKey(), 100);
    EXPECT_EQ(fields[ids.indexOf(9)]->OrderKey(), 106);
    EXPECT_TRUE(fields[ids.indexOf(9)]->IsChartGroup());
    // The parameter's text becomes the prefix of the field name, so the caption follows the unit
    // the user has set.
    EXPECT_EQ(fields[ids.indexOf(-47)]->Name(), "Pieces " + strtxtServiceReports002());
    EXPECT_EQ(fields[ids.indexOf(-48)]->Name(),
              "Pieces " + FormatMessageText(strtxtServiceReports003(), {1}));
    EXPECT_EQ(fields[ids.indexOf(-3)]->Name(), strtxtManagerReports030());
    // The built-in fields (negative numbers) are also plain attribute types.
    EXPECT_EQ(types.size(), std::count_if(ids.begin(), ids.end(), [](qint32 id) { return id < 0; }));
    EXPECT_EQ(types.first()->Id(), -17);
    for (const auto& f : fields)
        EXPECT_FALSE(f->Checked()) << f->IdField();
}

// Passing no type list is allowed when the caller needs just the fields.
TEST_F(ReportFieldList, FlagsLeaveTheirFieldsOut) {
    Params("", "");
    service.LoadReportFields(5, 0, nullptr, fields, false, false, false);
    const QList<qint32> ids = Ids();
    for (qint32 id : {-8, -23, -32, -13, -15, -9, -27, -30, -47})
        EXPECT_FALSE(ids.contains(id)) << id;
    for (qint32 id : {-17, -7, -6, -2, -5, -4, -3, -22, -40})
        EXPECT_TRUE(ids.contains(id)) << id;
}

TEST_F(ReportFieldList, OneFieldForASeriesChart) {
    Params("Pieces", "Weight");
    service.LoadReportFields(5, -2, nullptr, fields, true, true, true);
    EXPECT_EQ(Ids(), QList<qint32>({-8, -2, -3, -9}));
    // Loads into the list that is already filled. The exact comparison shows that the earlier
    // fields are replaced, not added to.
    service.LoadReportFields(5, 9, nullptr, fields, false, false, false);
    EXPECT_EQ(Ids(), QList<qint32>({-3, 9}));
}

TEST(ReportFieldTable, ColumnNamesAndWeekdayNames) {
    // The column number is the id plus 100, so -3 becomes 97 and 412 becomes 512, which keeps
    // these negative ids out of the name.
    EXPECT_EQ(TReportField::ColumnName(-3), "field_97");
    EXPECT_EQ(TReportField::ColumnName(412), "field_512");
    // Weekdays run from Monday as 1 at -32 to Sunday as 7 at -38.
    EXPECT_EQ(ReportFields::WeekdayOf(-32), 1);
    EXPECT_EQ(ReportFields::WeekdayOf(-38), 7);
    const QString sunday = ReportFields::Name(-38);
    ASSERT_FALSE(sunday.isEmpty());
    EXPECT_TRUE(sunday[0].isUpper());
    EXPECT_EQ(ReportFields::Find(-46)->OrderKey, 35);
}

} // namespace
