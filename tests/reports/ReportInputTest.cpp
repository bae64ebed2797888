/*
 * Pins down how report criteria turn into a date period, a sort specification and stored query
 * parts, and how the field list behind them is searched and reordered. The period and sort tests
 * run a table of cases through a fresh input object per case, so no case sees state left by
 * another. The other tests walk an object through a sequence of calls, where later checks build on
 * what earlier lines set. Fields come from one helper, and the period test replaces the clock so
 * that its results do not depend on the day of the run.
 */
#include "cDataSourceReportFields.h"
#include "cItemReports.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

namespace {

// The id doubles as the attribute type id, so a test needs one number to name a field. The
// defaults give an active, checked field; deleted and chart fields are made by changing the result
// afterwards.
TReportFieldPtr Field(qint32 id, const QString& name, qint32 dataType = 17, bool checked = true) {
    auto field = std::make_shared<TReportField>();
    field->SetIdField(id);
    field->SetIdAttributeType(id);
    field->SetName(name);
    field->SetIdDataType(dataType);
    field->SetIsActive(true);
    field->SetChecked(checked);
    return field;
}

// Qt::ISODateWithMs also reads text without milliseconds, so the cases can give a clock time as
// 10:15:00.
QDateTime At(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

struct PeriodCase {
    int DateType;
    const char* Today;
    const char* Start; // "" for no limit
    const char* Stop;
};

// Type 1 is the month of the clock's day, so 10 February 2024 ends on the 29th in a leap year.
// Types 2 and 3 do not follow the clock: they take the custom date, or the start and stop, that
// the test sets, and type 3 keeps their times of day. Type 4 runs from Monday to Sunday, and both
// ends of such a week are tried. A computed stop is the last millisecond of its day.
const PeriodCase kPeriods[] = {
    {0, "2024-03-07T10:15:00", "2024-03-07T00:00:00.000", "2024-03-07T23:59:59.999"},
    {1, "2024-02-10T10:15:00", "2024-02-01T00:00:00.000", "2024-02-29T23:59:59.999"},
    {2, "2024-06-01T08:00:00", "2024-03-05T00:00:00.000", "2024-03-05T23:59:59.999"},
    {3, "2024-06-01T08:00:00", "2024-01-02T06:00:00.000", "2024-01-09T18:00:00.000"},
    // A Sunday belongs to the week that began six days earlier.
    {4, "2024-03-10T12:00:00", "2024-03-04T00:00:00.000", "2024-03-10T23:59:59.999"},
    {4, "2024-03-04T00:00:00", "2024-03-04T00:00:00.000", "2024-03-10T23:59:59.999"},
    {7, "2024-06-01T08:00:00", "", ""},
};

// Custom date, start and stop are set in each case, whichever type is under test, so a type that
// read the wrong one would show a wrong period. Type 7 has to ignore them and the clock.
TEST(ReportInput, PeriodOfEveryDateType) {
    for (const PeriodCase& c : kPeriods) {
        TInputForReport input;
        const QDateTime today = At(c.Today);
        input.SetClock([today] { return today; });
        input.SetCustomDate(At("2024-03-05T14:30:00"));
        input.SetDateStart(At("2024-01-02T06:00:00"));
        input.SetDateStop(At("2024-01-09T18:00:00"));
        input.SetDateType(c.DateType);
        const QString start =
            input.GetDateStart().isValid() ? input.GetDateStart().toString(Qt::ISODateWithMs) : QString();
        const QString stop =
            input.GetDateStop().isValid() ? input.GetDateStop().toString(Qt::ISODateWithMs) : QString();
        EXPECT_EQ(start, QString::fromLatin1(c.Start)) << c.DateType << " " << c.Today;
        EXPECT_EQ(stop, QString::fromLatin1(c.Stop)) << c.DateType << " " << c.Today;
    }
}

// The time of day is gone when the date is read back: 14:30 becomes midnight of the same day.
TEST(ReportInput, ChosenDayKeepsTheDateOnly) {
    TInputForReport input;
    input.SetCustomDate(At("2024-03-05T14:30:00"));
    EXPECT_EQ(input.CustomDate(), At("2024-03-05T00:00:00"));
}

struct SortCase {
    bool SeriesMode;
    qint32 IdSortField;
    bool Descending;
    const char* SortKeys;
};

// A listed field sorts by field_N, where N is its id plus 100: -3 gives 97 and 412 gives 512.
// Series mode puts field_92 ascending in front, whatever direction is asked for the sort field
// itself. The semicolon after id_weighing and after a lone field_92 is part of the expected text.
const SortCase kSorts[] = {
    {false, -3, true, "field_97:DN"},
    {false, -3, false, "field_97:AN"},
    {true, -3, true, "field_92:AN;field_97:DN"},
    {false, -7, false, "id_weighing:AN;"},
    {false, -7, true, "id_weighing:DN;"},
    {false, 412, false, "field_512:AN"},
    {false, -99, false, ""}, // a field not in the list adds nothing
    {true, 0, false, "field_92:AN;"},
};

TEST(ReportInput, SortSpecificationFromTheSortField) {
    for (const SortCase& c : kSorts) {
        TInputForReport input;
        // The ids -7, -99 and 0 are missing from this list on purpose. Of these, -7 still sorts by
        // id_weighing, while -99 gives an empty specification.
        input.Fields = {Field(-2, "Weighing date", 14), Field(-3, "Net", 12), Field(412, "Batch")};
        input.IsSeriesMode = c.SeriesMode;
        input.SetIdSortField(c.IdSortField);
        input.SetSortDescending(c.Descending);
        EXPECT_EQ(input.SortAscending(), !c.Descending);
        EXPECT_EQ(input.GetSortIndexSpec(), QString::fromLatin1(c.SortKeys)) << c.IdSortField;
    }
}

// A stored part holds 255 characters, so 600 split into 255, 255 and 90, and the remaining parts
// must be empty.
TEST(ReportInput, CustomQuerySplitsIntoPartsAndJoinsBackUnchanged) {
    TInputForReport input;
    QString sql = QStringLiteral("select ");
    // The numbers come from the growing length, so the pieces differ and parts joined in the wrong
    // order would not give the same text. The loop overshoots, hence the cut to exactly 600
    // afterwards.
    while (sql.size() < 600)
        sql += QStringLiteral("a%1, ").arg(sql.size());
    sql = sql.left(600);
    input.CustomSqlCommand = sql;
    QString error;
    ASSERT_TRUE(input.SplitCustomSqlCommand(error));
    EXPECT_EQ(input.CustomSqlPart(0).size(), 255);
    EXPECT_EQ(input.CustomSqlPart(1).size(), 255);
    EXPECT_EQ(input.CustomSqlPart(2).size(), 90);
    for (int i = 3; i < TInputForReport::CustomSqlPartCount; ++i)
        EXPECT_TRUE(input.CustomSqlPart(i).isEmpty()) << i;

    // Through the stored properties, as a report definition keeps them.
    TInputForReport loaded;
    // QObject::setProperty returns false for a name that is not a declared property, so the
    // assertion also catches a misspelt or renamed one.
    for (const char* name : {"CustomSqlCommand_1_255", "CustomSqlCommand_256_510", "CustomSqlCommand_511_765",
                             "CustomSqlCommand_766_1020", "CustomSqlCommand_1021_1275",
                             "CustomSqlCommand_1276_1530", "CustomSqlCommand_1531_1785"})
        ASSERT_TRUE(loaded.setProperty(name, input.property(name))) << name;
    loaded.JoinCustomSqlCommand();
    EXPECT_EQ(loaded.CustomSqlCommand, sql);
}

// Seven parts of 255 hold 1785 characters. The 7 of "select " and 1780 more make 1787, two too
// many, and the error must state that length. The short query is split first so that there are
// stored parts to preserve.
TEST(ReportInput, QueryLongerThanADefinitionHoldsIsRefusedNotCut) {
    TInputForReport input;
    input.CustomSqlCommand = QStringLiteral("select 1 from rdb$database");
    QString error;
    ASSERT_TRUE(input.SplitCustomSqlCommand(error));
    input.CustomSqlCommand = QStringLiteral("select ") + QString(1780, QLatin1Char('x'));
    EXPECT_FALSE(input.SplitCustomSqlCommand(error));
    EXPECT_TRUE(error.contains(QStringLiteral("1787"))) << error.toStdString();
    EXPECT_EQ(input.CustomSqlPart(0), QStringLiteral("select 1 from rdb$database")); // the stored parts stay
}

TEST(ReportInput, CriteriaAreReachedByTheirStoredNames) {
    TInputForReport input;
    const QMetaObject* meta = input.metaObject();
    QStringList names;
    // Starting at propertyOffset leaves out what the base class declares, such as objectName. The
    // comparison covers the order as well, so a property added, renamed or moved has to be changed
    // in this list too.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    EXPECT_EQ(names, QStringList({"DateStart",
                                  "DateStop",
                                  "IdScale",
                                  "IdWeightingType",
                                  "IdSortField",
                                  "SortAscending",
                                  "SortDescending",
                                  "IsPortrait",
                                  "IsLandscape",
                                  "DateType",
                                  "CustomDate",
                                  "IdUnitOut",
                                  "IdRoundingOut",
                                  "ReportType",
                                  "WithStatistics",
                                  "ReportAlignCol",
                                  "CustomSqlCommand_1_255",
                                  "CustomSqlCommand_256_510",
                                  "CustomSqlCommand_511_765",
                                  "CustomSqlCommand_766_1020",
                                  "CustomSqlCommand_1021_1275",
                                  "CustomSqlCommand_1276_1530",
                                  "CustomSqlCommand_1531_1785"}));
    ASSERT_TRUE(input.setProperty("IsLandscape", true));
    EXPECT_FALSE(input.IsPortrait());
    ASSERT_TRUE(input.setProperty("SortDescending", true));
    EXPECT_FALSE(input.property("SortAscending").toBool());
    ASSERT_TRUE(input.setProperty("IdWeightingType", 7));
    EXPECT_TRUE(input.IsWeightingTypeChanged);

    // Reset needs something to undo: the orientation and sort direction were turned round above,
    // and the two lists are filled here.
    input.Fields = {Field(-3, "Net")};
    input.SeriesIds = {4};
    input.Reset();
    EXPECT_TRUE(input.IsPortrait());
    EXPECT_TRUE(input.SortAscending());
    EXPECT_TRUE(input.Fields.isEmpty());
    EXPECT_TRUE(input.SeriesIds.isEmpty());
}

TEST(ReportInput, FieldLookupsAndChartInclusion) {
    TInputForReport input;
    auto unchecked = Field(10, "Comment", 17, false);
    auto deleted = Field(8, "Contractor");
    deleted->SetIsDeleted(true);
    // The deleted field stands before a live one with the same id, so a lookup that stopped at the
    // first match would return the wrong one.
    input.Fields = {unchecked, deleted, Field(8, "Contractor"), Field(9, "Product")};
    EXPECT_EQ(input.FindCheckedField(10), nullptr);
    // The name lookup also finds a field that is not checked, unlike FindCheckedField.
    EXPECT_EQ(input.GetFieldName(10), "Comment");
    ASSERT_NE(input.FindCheckedField(8), nullptr);
    EXPECT_FALSE(input.FindCheckedField(8)->IsDeleted());
    EXPECT_NE(input.FindCheckedFieldByName("Product", 17), nullptr);
    EXPECT_EQ(input.FindCheckedFieldByName("product", 17), nullptr);
    EXPECT_EQ(input.FindCheckedFieldByName("Product", 21), nullptr);

    auto date = Field(-2, "Weighing date", 14);
    auto net = Field(-3, "Net", 12);
    // Marking the field as a chart value is what the check for argument 2 rests on; the date
    // field, left unmarked, is refused there.
    net->SetIsChartValue(true);
    EXPECT_TRUE(date->IsIncluded(0));
    EXPECT_TRUE(date->IsIncluded(1));
    EXPECT_FALSE(date->IsIncluded(2));
    EXPECT_TRUE(net->IsIncluded(2));
    EXPECT_FALSE(net->IsIncluded(3));
}

// The two values set beforehand must be overwritten: 99 is replaced, not added to. Type 3 takes
// its period from the start and stop, and none is set here, so the start is invalid, which means
// no limit.
TEST(ReportInput, SeriesChartSetup) {
    TInputForReport input;
    input.SeriesIds = {99};
    input.IsFormattedOutput = true;
    input.SetupForSeries(12, {3, 5});
    EXPECT_EQ(input.IdWeightingType(), 12);
    EXPECT_EQ(input.DateType(), 3);
    EXPECT_EQ(input.IdSortField(), -2);
    EXPECT_TRUE(input.IsSeriesMode);
    EXPECT_FALSE(input.IsFormattedOutput);
    EXPECT_EQ(input.SeriesIds, QList<qint32>({3, 5}));
    EXPECT_FALSE(input.GetDateStart().isValid());
}

TEST(ReportFieldsSource, MovesKeepTheListAndRefuseTheEnds) {
    TReportFieldList list = {Field(-3, "Net"), Field(-2, "Date"), Field(9, "Product")};
    // The source works on the caller's list through the pointer, so moves show up in the list
    // itself, and the list must outlive the source.
    TDataSourceReportFields source(&list);
    EXPECT_FALSE(source.MoveUp(0));
    EXPECT_FALSE(source.MoveDown(2));
    EXPECT_FALSE(source.IsModified());
    // From Net, Date, Product this move gives Date, Net, Product; moving row 2 up then gives Date,
    // Product, Net.
    ASSERT_TRUE(source.MoveDown(0));
    EXPECT_EQ(list[0]->Name(), "Date");
    EXPECT_EQ(list[1]->Name(), "Net");
    EXPECT_TRUE(source.IsModified());
    ASSERT_TRUE(source.MoveUp(2));
    EXPECT_EQ(list[1]->Name(), "Product");

    // The flag is still set from the moves, so it is cleared to make the last check depend on the
    // filter edits.
    source.SetModified(false);
    source.SetFilterValue(1, 44, "Rolls");
    EXPECT_EQ(list[1]->IdValue(), 44);
    EXPECT_EQ(source.data(source.index(1, TDataSourceReportFields::colValueStr)).toString(), "Rolls");
    // An empty QVariant clears the filter text.
    EXPECT_TRUE(source.setData(source.index(1, TDataSourceReportFields::colValueStr), QVariant()));
    EXPECT_EQ(list[1]->ValueStr(), "");
    EXPECT_TRUE(source.IsModified());
}

} // namespace
