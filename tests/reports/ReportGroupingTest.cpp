/*
 * Groups tables of single weighings and checks the sums, working hours and statistics that come
 * out. Build fills the input fields, the table, the list of auxiliary columns and the flags
 * together, and Group then rewrites the same table in place, so results are read from it
 * afterwards. Column names follow the field ids plus 100, which ties each Field call to its
 * AddColumn. The statistics test stands apart and works on a small table of its own.
 */
#include "cServiceReports.h"
#include "uMessageTexts.h"

#include <gtest/gtest.h>

namespace {

// The field is active and checked, so it counts as chosen for the report. One id serves as both
// field and attribute type.
TReportFieldPtr Field(qint32 id, qint32 dataType) {
    auto field = std::make_shared<TReportField>();
    field->SetIdField(id);
    field->SetIdAttributeType(id);
    field->SetIdDataType(dataType);
    field->SetIsActive(true);
    field->SetChecked(true);
    return field;
}

struct Weighing {
    const char* Scale;
    const char* At;
    double Net;
};

// A per-weighing report table as the fill leaves it before grouping: the
// scale name and net chosen, the date and hours columns as the hour
// average needs them (hidden auxiliary columns unless chosen).
class ReportGrouping : public ::testing::Test {
protected:
    // Columns that the calculation needs but the user did not choose go into auxiliary. The date
    // column is chosen or auxiliary, never both.
    void Build(const QList<Weighing>& weighings, bool withHourAverage, bool dateVisible = false) {
        input.Fields = {Field(-6, 17), Field(-3, 12)};
        table.AddColumn("id_weighing", TReportColumnType::Integer);
        table.AddColumn("field_94", TReportColumnType::Text, 100);
        table.AddColumn("field_97", TReportColumnType::Decimal);
        table.AddColumn("field_73", TReportColumnType::Integer);
        if (withHourAverage) {
            input.Fields << Field(-31, 27);
            table.AddColumn("field_69", TReportColumnType::Decimal);
        }
        if (withHourAverage || dateVisible) {
            table.AddColumn("field_98", TReportColumnType::DateTime);
            if (dateVisible)
                input.Fields << Field(-2, 14);
            else
                auxiliary << "field_98";
        }
        if (withHourAverage) {
            table.AddColumn("field_70", TReportColumnType::Decimal);
            auxiliary << "field_70";
        }
        int id = 0;
        for (const Weighing& w : weighings) {
            const int row = table.AppendRow();
            table.SetStoredValue(row, "id_weighing", ++id);
            table.SetStoredValue(row, "field_94", QString::fromLatin1(w.Scale));
            table.SetStoredValue(row, "field_97", w.Net);
            // Each row starts as one weighing; grouping adds these up, so a group of two ends with
            // 2.
            table.SetStoredValue(row, "field_73", 1);
            table.SetStoredValue(row, "field_98",
                                 QDateTime::fromString(QString::fromLatin1(w.At), Qt::ISODate));
            table.SetStoredValue(row, "field_70", 0.0);
        }
        flags.HoursWanted = withHourAverage;
        flags.WithHourAverage = withHourAverage;
    }
    bool Group(const QString& gapLimit = QString()) {
        // Parameter 7 carries the longest pause, in minutes, that still counts as work. Empty text
        // means no limit.
        service.SetLiveViewParam([gapLimit](qint32 id) { return id == 7 ? gapLimit : QString(); });
        // Returning -1 asks the service to stop. The counter rises before the comparison, so with
        // cancelAfter at 1 the first call passes and the second cancels.
        service.SetProgress([this](const QString&, bool) { return ++progressCalls > cancelAfter ? -1 : 0; });
        return service.GroupReportTable(input, table, auxiliary, 0, 0, flags);
    }

    TInputForReport input;
    TReportTable table;
    QStringList auxiliary;
    TServiceReports::TGroupFlags flags;
    TServiceReports service;
    int progressCalls = 0;
    // High enough that a test which does not lower it is not cancelled.
    int cancelAfter = 1000;
};

// Groups come out sorted by scale name, not in order of first appearance: A with 20, then B with
// 10 + 30 = 40.
TEST_F(ReportGrouping, OneRowPerScaleWithTheNetSum) {
    Build({{"Scale B", "2024-03-05T08:00:00", 10},
           {"Scale A", "2024-03-05T09:00:00", 20},
           {"Scale B", "2024-03-05T10:00:00", 30}},
          false);
    ASSERT_TRUE(Group());
    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.At(0, "field_94").toString(), "Scale A");
    EXPECT_DOUBLE_EQ(table.At(0, "field_97").toDouble(), 20);
    EXPECT_EQ(table.At(1, "field_94").toString(), "Scale B");
    EXPECT_DOUBLE_EQ(table.At(1, "field_97").toDouble(), 40);
    EXPECT_EQ(table.At(1, "field_73").toInt(), 2);
    EXPECT_EQ(progressCalls, 2); // once per group
}

TEST_F(ReportGrouping, KeysDifferingOnlyInCaseAndNullKeysFormOneGroup) {
    Build({{"ABC", "2024-03-05T08:00:00", 1},
           {"xyz", "2024-03-05T08:00:00", 2},
           {"abc", "2024-03-05T08:00:00", 4}},
          false);
    // These two rows get a net value but no scale name, so their key stays null. They merge to 8 +
    // 16 = 24 and sort before the named groups.
    const int row = table.AppendRow();
    table.SetStoredValue(row, "field_97", 8.0);
    const int other = table.AppendRow();
    table.SetStoredValue(other, "field_97", 16.0);
    ASSERT_TRUE(Group());
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_TRUE(table.At(0, "field_94").isNull());
    EXPECT_DOUBLE_EQ(table.At(0, "field_97").toDouble(), 24);
    // "ABC" and "abc" fall together as 1 + 4 = 5, leaving "xyz" alone with 2.
    EXPECT_DOUBLE_EQ(table.At(1, "field_97").toDouble(), 5);
    EXPECT_DOUBLE_EQ(table.At(2, "field_97").toDouble(), 2);
}

// The three weighings share one scale, so without the visible date they would merge into a single
// row.
TEST_F(ReportGrouping, VisibleWeighingDateMakesEveryWeighingItsOwnGroup) {
    Build({{"A", "2024-03-05T08:00:00", 1}, {"A", "2024-03-05T09:00:00", 2}, {"A", "2024-03-05T10:00:00", 4}},
          false, true);
    ASSERT_TRUE(Group());
    EXPECT_EQ(table.RowCount(), 3);
}

struct HoursCase {
    const char* GapLimit;
    QList<Weighing> Weighings;
    double Hours;
};

TEST_F(ReportGrouping, WorkingHoursAndHourAverage) {
    // The third case repeats the second with its rows out of time order and the limit written with
    // a decimal comma, so neither may affect the result. In the two-day case 1 and 2.5 hours add
    // up to 3.5, and the night between is not counted.
    const HoursCase cases[] = {
        // First to last weighing of the day.
        {"",
         {{"A", "2024-03-05T08:00:00", 100},
          {"A", "2024-03-05T09:30:00", 100},
          {"A", "2024-03-05T10:00:00", 100}},
         2.0},
        // Only pauses up to the limit count: 09:30-10:00, not 08:00-09:30.
        {"45",
         {{"A", "2024-03-05T08:00:00", 100},
          {"A", "2024-03-05T09:30:00", 100},
          {"A", "2024-03-05T10:00:00", 100}},
         0.5},
        {"45,0",
         {{"A", "2024-03-05T10:00:00", 100},
          {"A", "2024-03-05T08:00:00", 100},
          {"A", "2024-03-05T09:30:00", 100}},
         0.5},
        // Two days: each day's first-to-last span, added.
        {"",
         {{"A", "2024-03-05T08:00:00", 100},
          {"A", "2024-03-05T09:00:00", 100},
          {"A", "2024-03-06T12:00:00", 100},
          {"A", "2024-03-06T14:30:00", 100}},
         3.5},
        // One weighing: no working time, no hour average.
        {"", {{"A", "2024-03-05T08:00:00", 100}}, 0.0},
    };
    for (const HoursCase& c : cases) {
        // The fixture is shared by the whole loop and Build appends to it, so fields, table and
        // auxiliary columns are emptied before each case.
        input.Fields.clear();
        table.Clear();
        auxiliary.clear();
        Build(c.Weighings, true);
        ASSERT_TRUE(Group(QString::fromLatin1(c.GapLimit)));
        ASSERT_EQ(table.RowCount(), 1) << c.GapLimit;
        EXPECT_NEAR(table.At(0, "field_70").toDouble(), c.Hours, 1e-9)
            << c.GapLimit << " " << c.Weighings.size();
        // The average is the group's net divided by its hours: 300 over 2 hours gives 150, over
        // half an hour 600. With no hours it must be 0 and not the result of a division by zero.
        const double net = 100.0 * c.Weighings.size();
        if (c.Hours > 0)
            EXPECT_NEAR(table.At(0, "field_69").toDouble(), net / c.Hours, 1e-4);
        else
            EXPECT_NEAR(table.At(0, "field_69").toDouble(), 0.0, 1e-12);
    }
}

// Two scales make two groups and the progress callback runs once per group, so the stop arrives at
// the second one and the call reports failure.
TEST_F(ReportGrouping, CancelInTheProgressWindowStopsTheGrouping) {
    Build({{"B", "2024-03-05T08:00:00", 1}, {"A", "2024-03-05T08:00:00", 2}}, false);
    cancelAfter = 1;
    EXPECT_FALSE(Group());
}

TEST(ReportStatisticsBlock, MissingLimitColumnsGiveNoSplit) {
    TInputForReport input;
    input.SetWithStatistics(true);
    // The limits are looked up by column name: attribute type 18 means field_118 and 19 means
    // field_119. Only the lower one exists at first, so no split by limits is made.
    input.IdMinAttributeType = 18;
    input.IdMaxAttributeType = 19;
    TReportTable table;
    table.AddColumn("field_97", TReportColumnType::Decimal);
    table.AddColumn("field_118", TReportColumnType::Text, 100);
    for (double net : {10.0, 12.0}) {
        const int row = table.AppendRow();
        table.SetStoredValue(row, 0, net);
        // Limits are stored as text and may use a decimal comma.
        table.SetStoredValue(row, 1, "9,5");
    }
    TReportStatsList stats;
    TServiceReports::CalculateStatistics(input, table, stats);
    QStringList captions;
    for (const auto& s : stats)
        captions << s.Caption;
    EXPECT_FALSE(captions.contains(strtxtManagerWeightVSTDetail008()));
    EXPECT_EQ(stats.size(), 6);
    EXPECT_EQ(stats[0].Value.toInt(), 2);
    // The sum of the net values, 10 + 12.
    EXPECT_DOUBLE_EQ(stats[1].Value.toDouble(), 22.0);
    EXPECT_DOUBLE_EQ(stats.last().Value.toDouble(), 1.0);

    // Adding the upper limit after the rows exist gives it column index 2, which the next two
    // calls use. Each row has its own upper limit.
    table.AddColumn("field_119", TReportColumnType::Text, 100);
    table.SetStoredValue(0, 2, "11");
    table.SetStoredValue(1, 2, "11.5");
    // The list from the first call is reused, and the exact size below shows that the old six
    // entries are not kept alongside the new ones.
    TServiceReports::CalculateStatistics(input, table, stats);
    ASSERT_EQ(stats.size(), 15);
    EXPECT_EQ(stats[2].Caption, strtxtManagerWeightVSTDetail006());
    EXPECT_EQ(stats[3].Value.toInt(), 1); // 10 within 9.5 .. 11
    EXPECT_EQ(stats[4].Value.toInt(), 1); // 12 above 11.5
    // One of the two weighings makes up half, printed with two decimals and a percent sign.
    EXPECT_EQ(stats[10].Value.toString(), "50.00 %");
}

} // namespace
