/*
 * Builds small report tables in memory and checks sorting, filtering, type conversion, row
 * numbering, the grid source on top of a table and the statistics summary. Rows are appended and
 * filled by stored index; At, Value and RowCount then read the current view, which Sort reorders
 * and SetFilter narrows, while StoredValue and StoredRowCount reach the rows beneath it. The
 * sorting tests compare orders through Ids, which recognises a row by its first column. The
 * statistics tests need no table and pass their values directly.
 */
#include "cDataSourceReportTable.h"
#include "cServiceReports.h"
#include "uListKit.h"
#include "uReportStatistics.h"
#include "uReportTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A table of weighings: number, scale name, net as formatted text.
TReportTable Weighings(const QList<std::tuple<int, QString, QString>>& rows) {
    TReportTable table;
    table.AddColumn("id_weighing", TReportColumnType::Integer);
    table.AddColumn("field_94", TReportColumnType::Text, 100);
    const int net = table.AddColumn("field_97", TReportColumnType::Text, 50);
    // Without this mark the column would be plain text, where "100.00" comes before "9.00".
    table.Column(net).NumericText = true;
    for (const auto& [id, scale, value] : rows) {
        const int row = table.AppendRow();
        // Indexes 0, 1 and 2 follow the order of the AddColumn calls above, and the tests below
        // rely on the same positions.
        table.SetStoredValue(row, 0, id);
        table.SetStoredValue(row, 1, scale);
        table.SetStoredValue(row, 2, value);
    }
    return table;
}

QList<int> Ids(const TReportTable& table) {
    QList<int> ids;
    for (int row = 0; row < table.RowCount(); ++row)
        ids << table.At(row, 0).toInt();
    return ids;
}

TEST(ReportTable, FormattedWeightsSortByTheirValue) {
    TReportTable table = Weighings({{1, "A", "100.00"}, {2, "A", "9.00"}, {3, "A", "1250,50"}, {4, "A", ""}});
    ASSERT_TRUE(table.Sort("field_97:AN"));
    // Empty text sorts below the numbers, and a decimal comma is understood: empty, 9, 100, 1250.5
    // gives ids 4, 2, 1, 3. The falling order is the exact reverse.
    EXPECT_EQ(Ids(table), QList<int>({4, 2, 1, 3}));
    ASSERT_TRUE(table.Sort("field_97:DN"));
    EXPECT_EQ(Ids(table), QList<int>({3, 1, 2, 4}));
}

TEST(ReportTable, SortIsStableOnSeveralKeysAndIgnoresCase) {
    TReportTable table = Weighings(
        {{1, "beta", "5"}, {2, "Alpha", "7"}, {3, "BETA", "5"}, {4, "alpha", "7"}, {5, "Beta", "1"}});
    ASSERT_TRUE(table.Sort("field_94:AN;field_97:DN"));
    // Rows 2 and 4 tie on both keys once case is ignored, so they keep their stored order. In the
    // beta group the net falls 5, 5, 1, which puts 1 and 3, again in stored order, before 5.
    EXPECT_EQ(Ids(table), QList<int>({2, 4, 1, 3, 5}));
    QString error;
    // An unknown column makes the sort fail with a message and must leave the previous order in
    // place.
    EXPECT_FALSE(table.Sort("field_12:AN", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Ids(table), QList<int>({2, 4, 1, 3, 5}));
}

TEST(ReportTable, FilterShowsMatchingRowsAndDatasetReadsTheView) {
    TReportTable table = Weighings({{1, "A", "5"}, {2, "B", "7"}, {3, "A", "9"}});
    // The predicate receives a stored row index, so it has to read with StoredValue; At expects a
    // view row.
    table.SetFilter([](const TReportTable& t, int stored) { return t.StoredValue(stored, 1) == "A"; });
    ASSERT_EQ(table.RowCount(), 2);
    QVariant value;
    // With row B hidden, view row 1 is stored row 2, whose net is "9". The column name is matched
    // without regard to case.
    ASSERT_TRUE(table.Value(1, "FIELD_97", value));
    EXPECT_EQ(value.toString(), "9");
    EXPECT_FALSE(table.Value(0, "field_1", value));
    EXPECT_EQ(table.StoredRowCount(), 3);
    table.ClearFilter();
    EXPECT_EQ(table.RowCount(), 3);
}

TEST(ReportTable, ValuesTakeTheirColumnType) {
    TReportTable table;
    const int integer = table.AddColumn("i", TReportColumnType::Integer);
    const int decimal = table.AddColumn("d", TReportColumnType::Decimal);
    const int text = table.AddColumn("t", TReportColumnType::Text, 5);
    const int date = table.AddColumn("day", TReportColumnType::Date);
    EXPECT_EQ(table.AddColumn("T", TReportColumnType::Text), -1); // names are unique without regard to case
    const int row = table.AppendRow();
    table.SetStoredValue(row, integer, "12");
    table.SetStoredValue(row, decimal, "12,5");
    // The column was added with a length of 5, so the text is cut to its first five characters.
    table.SetStoredValue(row, text, "Rolls and buns");
    table.SetStoredValue(row, date, QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    EXPECT_EQ(table.At(0, integer).toLongLong(), 12);
    EXPECT_DOUBLE_EQ(table.At(0, decimal).toDouble(), 12.5);
    EXPECT_EQ(table.At(0, text).toString(), "Rolls");
    EXPECT_EQ(table.At(0, date).toDate(), QDate(2024, 3, 5));
    // Text that is not a number replaces the earlier 12.5 with null; the old value does not stay.
    table.SetStoredValue(row, decimal, "no number");
    EXPECT_TRUE(table.At(0, decimal).isNull());
}

TEST(ReportTable, RowNumbersFollowTheCurrentOrder) {
    TReportTable table = Weighings({{1, "A", "5"}, {2, "B", "7"}, {3, "A", "9"}});
    table.AddColumn("field_83", TReportColumnType::Integer);
    table.Sort("field_97:DN");
    // Numbering must come after the sort, because it counts view rows: nets 9, 7, 5 put id 3
    // first, so it gets number 1.
    TServiceReports::NumberRows(table, "field_83");
    EXPECT_EQ(table.At(0, "field_83").toInt(), 1);
    EXPECT_EQ(table.At(0, "id_weighing").toInt(), 3);
    EXPECT_EQ(table.At(2, "field_83").toInt(), 3);
    TServiceReports::NumberRows(table, "field_999"); // a table without the column is left alone
}

TEST(ReportTable, GridSourceShowsTheViewWithLabelsAndHiddenColumns) {
    TReportTable table = Weighings({{1, "A", "5"}, {2, "B", "7"}});
    table.Column(0).Visible = false;
    table.Column(2).Label = "Net";
    table.SetFilter([](const TReportTable& t, int stored) { return t.StoredValue(stored, 1) == "B"; });
    TDataSourceReportTable source(&table);
    ASSERT_EQ(source.rowCount(), 1);
    // A hidden column still counts and keeps its index; the grid learns of its state through
    // ColumnHiddenRole.
    ASSERT_EQ(source.columnCount(), 3);
    EXPECT_EQ(source.data(source.index(0, 2)).toString(), "7");
    EXPECT_EQ(source.headerData(2, Qt::Horizontal).toString(), "Net");
    EXPECT_EQ(source.headerData(2, Qt::Horizontal, ListKit::ColumnNameRole).toString(), "field_97");
    EXPECT_TRUE(source.headerData(0, Qt::Horizontal, ListKit::ColumnHiddenRole).toBool());
    EXPECT_FALSE(source.headerData(1, Qt::Horizontal, ListKit::ColumnHiddenRole).toBool());
}

TEST(ReportStatistics, OneValueHasNoSpread) {
    // Each entry is a value with its lower and upper limit. Passing false turns limit counting
    // off, so 12.5 against limits of 0 is not counted as high.
    const auto s = TStatisticsSummary::Of({{12.5, 0, 0}}, false);
    EXPECT_EQ(s.Count, 1);
    EXPECT_DOUBLE_EQ(s.Mean, 12.5);
    EXPECT_DOUBLE_EQ(s.Lowest, 12.5);
    EXPECT_DOUBLE_EQ(s.Highest, 12.5);
    EXPECT_DOUBLE_EQ(s.StdDev, 0);
    EXPECT_EQ(s.LowCount + s.OkCount + s.HighCount, 0);
}

TEST(ReportStatistics, LimitsSplitAndAValueOnALimitIsOk) {
    const auto s = TStatisticsSummary::Of({{0.97, 0.98, 1.03},
                                           {0.98 - 5e-7, 0.98, 1.03},
                                           {1.0, 0.98, 1.03},
                                           {1.03, 0.98, 1.03},
                                           {1.05, 0.98, 1.03}},
                                          true);
    EXPECT_EQ(s.LowCount, 1);
    EXPECT_EQ(s.OkCount, 3);
    EXPECT_EQ(s.HighCount, 1);
    EXPECT_DOUBLE_EQ(s.LowPercent(), 20.0);
    EXPECT_NEAR(s.OkAverage(), (0.98 - 5e-7 + 1.0 + 1.03) / 3, 1e-12);
    // Population form: around the mean, divided by n.
    const double mean = (0.97 + 0.98 - 5e-7 + 1.0 + 1.03 + 1.05) / 5;
    double squares = 0;
    for (double v : {0.97, 0.98 - 5e-7, 1.0, 1.03, 1.05})
        squares += (v - mean) * (v - mean);
    EXPECT_NEAR(s.StdDev, std::sqrt(squares / 5), 1e-12);
}

TEST(ReportStatistics, NothingCountedGivesZeros) {
    // With no values there is nothing to divide by, so means and percentages must come out as 0
    // and not as NaN.
    const auto s = TStatisticsSummary::Of({}, true);
    EXPECT_EQ(s.Count, 0);
    EXPECT_EQ(s.Mean, 0);
    EXPECT_EQ(s.OkPercent(), 0);
    EXPECT_EQ(s.HighAverage(), 0);
}

} // namespace
