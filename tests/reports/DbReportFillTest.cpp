/*
 * Fills report tables from a Firebird database and checks rows, columns, sums and statistics. Each
 * test seeds three weighings, puts fields and options into a shared input, runs
 * FillWeightingsReport and reads the table and the result. The first tests use the query the
 * service builds from the fields. The later ones give an SQL command of their own and check that
 * it can read but neither write nor move a sequence, and that its errors reach the result.
 */
#include "cConnectionFb.h"
#include "cServiceReports.h"
#include "support/FirebirdTestDb.h"
#include "uMessageTexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Builds an active, checked field whose field ID and attribute type are the same number. Without a
// name it is called after the ID, so Field(-7, 17) is named "F-7". The filter sets only the text
// value; a chosen item's ID has to be set separately.
TReportFieldPtr Field(qint32 id, qint32 dataType, const QString& name = QString(),
                      const QString& filter = QString()) {
    auto field = std::make_shared<TReportField>();
    field->SetIdField(id);
    field->SetIdAttributeType(id);
    field->SetIdDataType(dataType);
    field->SetName(name.isEmpty() ? QStringLiteral("F%1").arg(id) : name);
    field->SetIsActive(true);
    field->SetChecked(true);
    field->SetValueStr(filter);
    return field;
}

// Weighings of type 295 in May 2026 on two scales, with a comment (text),
// a product (element), a piece count (integer), a price (decimal), a
// status (yes/no) and their limits (decimal attributes 18 and 19).
class DbReportFill : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        service = std::make_unique<TServiceReports>(connection);
        service->SetLiveViewParam([](qint32) { return QString(); });
        input.SetDateType(3);
        // The three seeded weighings are of 4 May, well inside these bounds, so the dates never
        // decide a test's outcome.
        input.SetDateStart(QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
        input.SetDateStop(QDateTime(QDate(2026, 5, 31), QTime(23, 59)));
        input.SetIdWeightingType(295);
    }

    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    // Gives the first cell of the first row. No row at all counts as a failure too, since next()
    // is part of the check, and the value is then 0.
    int Count(const QString& sql) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql) && query.next()) << query.lastError().text().toStdString();
        return query.value(0).toInt();
    }
    // The values are chosen so that orders differ: by number the nets are 9, 100, 25, by value 9,
    // 25, 100, and the gross weights follow neither. A report sorted by the wrong key therefore
    // shows it.
    void Seed() {
        Exec("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (9001, 'Line scale', 0)");
        Exec("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (9002, 'Truck scale', 0)");
        Exec("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (9501, 'Rolls', "
             "2, 1, 0)");
        Exec("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (9502, 'Buns', "
             "2, 1, 0)");
        struct W {
            int Id, Scale;
            double Net, Gross;
            const char* At;
            const char* Comment;
            int Product, Pieces;
            double Price;
            int Status;
        } weighings[] = {
            {9601, 9001, 9.0, 100, "2026-05-04 08:00:00", "O'Brien 100%", 9501, 3, 12.5, 1},
            {9602, 9002, 100.0, 80, "2026-05-04 09:30:00", "OXBrien 1000", 9502, 5, 13.0, 0},
            {9603, 9001, 25.0, 130, "2026-05-04 10:00:00", "plain", 9501, 1, 12.5, 0},
        };
        for (const W& w : weighings) {
            Exec(QStringLiteral(
                     "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, "
                     "VALUE_NET, VALUE_GROSS, VALUE_TARE, IS_DELETED, CREATION_DATE) VALUES (%1, "
                     "'%1/2026', %2, 295, 23, %3, %4, 0, 0, '%5')")
                     .arg(w.Id)
                     .arg(w.Scale)
                     .arg(w.Net)
                     .arg(w.Gross)
                     .arg(QString::fromLatin1(w.At)));
            // Each first arg call fills %1 with the column that fits the attribute's type and
            // returns a new string, so the pattern itself can be used again for the next
            // attribute.
            const QString attr =
                QStringLiteral("INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, %1, "
                               "IS_DELETED) VALUES (%2, %3, %4, 0)");
            // The quote is doubled for SQL, giving 'O''Brien 100%'. The text is the last argument,
            // so its percent sign cannot be taken for a marker by a later arg call.
            Exec(attr.arg("VALUE_TEXT_100")
                     .arg(w.Id)
                     .arg(10)
                     .arg("'" + QString::fromLatin1(w.Comment).replace("'", "''") + "'"));
            Exec(attr.arg("VALUE_ID_ELEMENT").arg(w.Id).arg(9).arg(w.Product));
            Exec(attr.arg("VALUE_INTEGER").arg(w.Id).arg(17).arg(w.Pieces));
            Exec(attr.arg("VALUE_FLOAT").arg(w.Id).arg(23).arg(w.Price));
            Exec(attr.arg("VALUE_BOOLEAN").arg(w.Id).arg(89).arg(w.Status));
            // Every weighing gets the same limits, 10 and 50, so its net alone decides on which
            // side it falls.
            Exec(attr.arg("VALUE_FLOAT").arg(w.Id).arg(18).arg(10.0));
            Exec(attr.arg("VALUE_FLOAT").arg(w.Id).arg(19).arg(50.0));
        }
    }
    QStringList Column(const QString& name) {
        QStringList values;
        for (int row = 0; row < table.RowCount(); ++row)
            values << table.At(row, name).toString();
        return values;
    }

    TInputForReport input;
    // Some tests run several reports into the same table and result, so each run has to replace
    // what the one before left there.
    TReportTable table;
    TResultForReport result;
    std::unique_ptr<TServiceReports> service;
};

TEST_F(DbReportFill, OneTypedRowPerWeighingWithLabelsAndWidths) {
    Seed();
    input.Fields = {Field(-7, 17, "Number"),  Field(-6, 17, "Scale"),  Field(-3, 12, "Net"),
                    Field(10, 17, "Comment"), Field(9, 21, "Product"), Field(17, 11, "Pieces"),
                    Field(89, 19, "Status")};
    input.SetIdSortField(-7);
    QStringList progress;
    // The callback gets captions as well as progress texts, and blank ones. Only real progress is
    // kept, which should be one text for each row.
    service->SetProgress([&progress](const QString& text, bool isCaption) {
        if (!isCaption && !text.isEmpty())
            progress << text;
        return 0;
    });
    TReportStatsList stats;
    service->FillWeightingsReport(input, table, result, &stats);
    ASSERT_FALSE(result.IsFailed()) << result.Error.toStdString();
    ASSERT_EQ(result.RowCount, 3);
    EXPECT_EQ(progress, QStringList({strtxtManagerReports088() + " 1", strtxtManagerReports088() + " 2",
                                     strtxtManagerReports088() + " 3"}));
    // A column is named by 100 plus the field ID: -7 gives field_93, -3 gives field_97, 9 gives
    // field_109 and 89 gives field_189.
    EXPECT_EQ(Column("field_93"), QStringList({"9601/2026", "9602/2026", "9603/2026"}));
    EXPECT_EQ(Column("field_94"), QStringList({"Line scale", "Truck scale", "Line scale"}));
    EXPECT_EQ(Column("field_109"), QStringList({"Rolls", "Buns", "Rolls"}));
    EXPECT_EQ(table.At(1, "field_117").toInt(), 5);
    EXPECT_EQ(table.At(1, "field_189").toString(), strtxtManagerReports039()); // "No"
    EXPECT_EQ(table.At(0, "field_189").toString(), strtxtManagerReports038());
    EXPECT_DOUBLE_EQ(table.At(1, "field_97").toDouble(), 100.0);

    const TReportColumn& net = table.Column(table.ColumnIndex("field_97"));
    EXPECT_EQ(net.Type, TReportColumnType::Decimal);
    EXPECT_EQ(net.Label, "Net");
    EXPECT_EQ(net.DisplayWidth, 35);
    EXPECT_EQ(table.Column(table.ColumnIndex("field_109")).DisplayWidth, 110);
    // The weighing's ID is in the table although no field asked for it, and it must not be shown.
    EXPECT_FALSE(table.Column(table.ColumnIndex("id_weighing")).Visible);
    EXPECT_TRUE(stats.isEmpty()); // not asked for
}

TEST_F(DbReportFill, AuxiliaryColumnsAreAddedOnceAndHidden) {
    Seed();
    // The average, field_69, brings two columns nobody asked for, field_98 and field_70. They come
    // after the requested ones and stay hidden, while the net was requested, so it appears once
    // and remains visible.
    input.Fields = {Field(-3, 12, "Net"), Field(-31, 27, "Hour average")};
    service->FillWeightingsReport(input, table, result, nullptr);
    ASSERT_FALSE(result.IsFailed()) << result.Error.toStdString();
    QStringList columns = table.FieldNames();
    EXPECT_EQ(columns, QStringList({"id_weighing", "field_97", "field_69", "field_98", "field_70"}));
    EXPECT_TRUE(table.Column(table.ColumnIndex("field_97")).Visible);
    EXPECT_FALSE(table.Column(table.ColumnIndex("field_98")).Visible);
    EXPECT_FALSE(table.Column(table.ColumnIndex("field_70")).Visible);
}

// One filter and the weighing numbers it must leave, in the order of the number. An IdValue of 0
// means that no item was chosen.
struct FilterCase {
    qint32 Field;
    qint32 DataType;
    const char* Value;
    qint32 IdValue;
    QStringList Numbers;
};

// A decimal filter takes a comma or a point, so both spellings of 12.5 find the same two
// weighings. The text filter ignores letter case and the spaces around it.
TEST_F(DbReportFill, FiltersCompareTypedValues) {
    Seed();
    const FilterCase cases[] = {
        {23, 27, "12,5", 0, {"9601/2026", "9603/2026"}},
        {23, 27, "12.5", 0, {"9601/2026", "9603/2026"}},
        {17, 11, "5", 0, {"9602/2026"}},
        // A quote and a percent sign in the text are only themselves.
        {10, 17, "  o'brien 100%  ", 0, {"9601/2026"}},
        // A dictionary or element filter without a chosen item adds no condition.
        {9, 21, "Rolls", 0, {"9601/2026", "9602/2026", "9603/2026"}},
        {9, 21, "Buns", 9502, {"9602/2026"}},
    };
    for (const FilterCase& c : cases) {
        // The number field comes first only to identify the rows; the field under test is always
        // the second, which is why its item ID is set through index 1.
        input.Fields = {Field(-7, 17), Field(c.Field, c.DataType, QString(), QString::fromLatin1(c.Value))};
        input.Fields[1]->SetIdValue(c.IdValue);
        input.SetIdSortField(-7);
        service->FillWeightingsReport(input, table, result, nullptr);
        ASSERT_FALSE(result.IsFailed()) << result.Error.toStdString();
        EXPECT_EQ(Column("field_93"), c.Numbers) << c.Value;
        EXPECT_EQ(result.RowCount, c.Numbers.size());
    }
}

TEST_F(DbReportFill, FormattedWeightsSortByValueAndRowsAreNumbered) {
    Seed();
    input.Fields = {Field(-17, 11, "No."), Field(-7, 17), Field(-3, 12), Field(-5, 12)};
    // Formatted output turns weights into text. Sorted as text in descending order, 9 would come
    // before 25 and 100; the expected order shows that the numbers behind the texts are compared.
    input.IsFormattedOutput = true;
    input.SetIdRoundingOut(3); // two decimals
    input.SetIdSortField(-3);
    input.SetSortDescending(true);
    service->FillWeightingsReport(input, table, result, nullptr);
    ASSERT_FALSE(result.IsFailed()) << result.Error.toStdString();
    // The expected texts use the default locale, so the test holds with a decimal comma as well as
    // a point.
    const QLocale locale;
    EXPECT_EQ(Column("field_97"), QStringList({locale.toString(100.0, 'f', 2), locale.toString(25.0, 'f', 2),
                                               locale.toString(9.0, 'f', 2)}));
    // Rows are numbered after sorting, so the numbers run from 1 in the order shown.
    EXPECT_EQ(Column("field_83"), QStringList({"1", "2", "3"}));
    // Gross 100, 80, 130 in weighing order.
    EXPECT_DOUBLE_EQ(result.GrossRiseSum, 50.0);
    // From 80 to 130 the gross rises by 50, and from 100 to 80 it falls by 20. In the order of the
    // sorted table, 80, 130, 100, the fall would be 30, so this value shows that time order is
    // used.
    EXPECT_DOUBLE_EQ(result.GrossFallSum, -20.0);
}

TEST_F(DbReportFill, SummaryByProductWithStatisticsOnTheLimits) {
    Seed();
    input.Fields = {Field(9, 21, "Product"), Field(-3, 12, "Net"), Field(-27, 11, "Count")};
    // One row for each product: Rolls has 9 and 25, which gives a net of 34 and a count of 2, and
    // Buns has the single 100.
    input.SetReportType(1);
    input.SetWithStatistics(true);
    input.IdMinAttributeType = 18;
    input.IdMaxAttributeType = 19;
    input.SetIdSortField(9);
    TReportStatsList stats;
    service->FillWeightingsReport(input, table, result, &stats);
    ASSERT_FALSE(result.IsFailed()) << result.Error.toStdString();
    ASSERT_EQ(result.RowCount, 2);
    // Buns has the higher element ID, so this order shows that the sort goes by the name and not
    // by the ID.
    EXPECT_EQ(Column("field_109"), QStringList({"Buns", "Rolls"}));
    EXPECT_DOUBLE_EQ(table.At(1, "field_97").toDouble(), 34.0);
    EXPECT_EQ(table.At(1, "field_73").toInt(), 2);
    // Statistics are of the weighings, before grouping: 9 low, 25 OK, 100 high.
    ASSERT_EQ(stats.size(), 15);
    // The first entry is 3, the number of weighings, although the table has only two rows.
    EXPECT_EQ(stats[0].Value.toInt(), 3);
    EXPECT_EQ(stats[2].Value.toInt(), 1);
    EXPECT_EQ(stats[3].Value.toInt(), 1);
    EXPECT_EQ(stats[4].Value.toInt(), 1);
    // The lower limit, attribute 18, was not among the fields. It is added for the statistics and
    // must stay hidden.
    EXPECT_FALSE(table.Column(table.ColumnIndex("field_118")).Visible);
}

TEST_F(DbReportFill, DefinitionQueryRunsReadOnlyWithItsDeclaredParameters) {
    Seed();
    input.Fields = {Field(-7, 17), Field(-3, 12)};
    input.SetIdSortField(-7);
    // ":ID_SCALE_IN" inside a text or a comment declares nothing.
    input.CustomSqlCommand = QStringLiteral(
        "select r.* /* :ID_SCALE_IN */ from REPORT_WEIGHTINGS_LIST_4(:DATE_START, :DATE_STOP, 9001, "
        ":ID_WEIGHTING_TYPE_IN, 0, 0, :ID_ATTRIBUTE_TYPE_IN, '', 0) r where r.value_str <> ':ID_SCALE_IN' "
        "or r.value_str is null -- :WITH_USER");
    input.SetWithStatistics(true);
    TReportStatsList stats;
    // Four parameters are real here: the two dates, the weighing type and the attribute type. The
    // scale is written as 9001, so the truck scale's weighing 9602 is missing from the result.
    service->FillWeightingsReport(input, table, result, &stats);
    ASSERT_FALSE(result.IsFailed()) << result.Error.toStdString();
    EXPECT_EQ(Column("field_93"), QStringList({"9601/2026", "9603/2026"}));
    EXPECT_TRUE(stats.isEmpty()); // never for a definition's own query
}

TEST_F(DbReportFill, DefinitionQueryThatWritesIsRefusedAndChangesNothing) {
    Seed();
    // Reading from this procedure deletes rows, yet the query that does so is an ordinary select.
    // Its text gives nothing away, so the refusal has to come from the transaction in which it
    // runs.
    Exec("CREATE PROCEDURE TEST_REPORT_WRITER RETURNS (ID_WEIGHTING INTEGER) AS BEGIN "
         "DELETE FROM WEIGHT_ATTR_VALUES; ID_WEIGHTING = 1; SUSPEND; END");
    // Seed alone writes 21 of these rows, seven attributes for each of three weighings, so a
    // delete that got through would change the count.
    const int before = Count("SELECT COUNT(*) FROM WEIGHT_ATTR_VALUES");
    input.Fields = {Field(-3, 12)};
    // The other queries show the write in their text: a plain delete, a second statement after a
    // semicolon, a block, and an update behind a leading with.
    const char* queries[] = {
        "select * from TEST_REPORT_WRITER",
        "delete from WEIGHT_ATTR_VALUES",
        "select 1 as ID_WEIGHTING from rdb$database; delete from WEIGHT_ATTR_VALUES",
        "execute block returns (ID_WEIGHTING integer) as begin delete from WEIGHT_ATTR_VALUES; suspend; end",
        "with x as (select 1 as a from rdb$database) update WEIGHT_ATTR_VALUES set IS_DELETED = 1",
    };
    for (const char* sql : queries) {
        input.CustomSqlCommand = QString::fromLatin1(sql);
        service->FillWeightingsReport(input, table, result, nullptr);
        EXPECT_TRUE(result.IsFailed()) << sql;
        // Only the procedure must fail with the server's own message. For the others it is enough
        // that they fail, whatever stops them.
        if (QByteArray(sql).startsWith("select * from TEST_REPORT_WRITER"))
            EXPECT_TRUE(result.Error.contains("read-only"))
                << result.Error.toStdString(); // the server refused it
        EXPECT_EQ(result.RowCount, 0) << sql;
        // Counted after every query and not once at the end, so a failure names the query that
        // changed the data.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM WEIGHT_ATTR_VALUES"), before) << sql;
    }
    // The shared connection still works and was never in a transaction of ours.
    EXPECT_FALSE(connection->InTransaction());
}

// A read-only transaction still moves a sequence, and a rollback does not
// give the number back: a query that names one is refused before it runs.
TEST_F(DbReportFill, DefinitionQueryNamingASequenceIsRefusedAndTheCounterStays) {
    Seed();
    // A step of 0 reads the counter without moving it, so the check does not disturb what it
    // measures.
    const int before = Count("SELECT GEN_ID(GEN_WEIGHTINGS_ID, 0) FROM RDB$DATABASE");
    input.Fields = {Field(-3, 12)};
    // The same request in several spellings: either letter case, a negative step, the standard
    // next value for, that form split by a comment and a line break with a quoted name, and a call
    // inside a with clause.
    const char* queries[] = {
        "SELECT GEN_ID(GEN_WEIGHTINGS_ID, 1000000) AS ID_WEIGHTING FROM RDB$DATABASE",
        "select gen_id(gen_weightings_id, -1) as id_weighting from rdb$database",
        "select next value for GEN_WEIGHTINGS_ID as ID_WEIGHTING from rdb$database",
        "select next /* a comment */ value\nfor \"GEN_WEIGHTINGS_ID\" as ID_WEIGHTING from rdb$database",
        "with g as (select gen_id(gen_weightings_id, 5) as n from rdb$database) select n as ID_WEIGHTING "
        "from g",
    };
    for (const char* sql : queries) {
        input.CustomSqlCommand = QString::fromLatin1(sql);
        service->FillWeightingsReport(input, table, result, nullptr);
        EXPECT_TRUE(result.IsFailed()) << sql;
        // The word in the message tells this refusal apart from another error that would also
        // leave the counter where it was.
        EXPECT_TRUE(result.Error.contains("sequence")) << result.Error.toStdString();
        EXPECT_EQ(Count("SELECT GEN_ID(GEN_WEIGHTINGS_ID, 0) FROM RDB$DATABASE"), before) << sql;
    }
    // Named only inside a text or a comment, or as part of a longer name, it runs.
    for (const char* sql :
         {"select ID_WEIGHTING from REPORT_WEIGHTINGS_LIST_4(:DATE_START, :DATE_STOP, 9001, "
          "0, 0, 0, 0, '', 0) where 'GEN_ID(x, 1)' <> '' -- next value for GEN_X",
          "select r.ID_WEIGHTING as ID_WEIGHTING from REPORT_WEIGHTINGS_LIST_4(:DATE_START, "
          ":DATE_STOP, 9001, 0, 0, 0, 0, '', 0) r /* GEN_ID */"}) {
        input.CustomSqlCommand = QString::fromLatin1(sql);
        service->FillWeightingsReport(input, table, result, nullptr);
        EXPECT_FALSE(result.IsFailed()) << sql << ": " << result.Error.toStdString();
    }
    EXPECT_EQ(Count("SELECT GEN_ID(GEN_WEIGHTINGS_ID, 0) FROM RDB$DATABASE"), before);
}

TEST_F(DbReportFill, FailingQueryReportsItsErrorNotAnEmptyReport) {
    Seed();
    input.Fields = {Field(-3, 12)};
    input.CustomSqlCommand = QStringLiteral("select * from NO_SUCH_TABLE");
    service->FillWeightingsReport(input, table, result, nullptr);
    // A failed query must be told apart from a period without weighings, which also has no rows;
    // the server's message has to reach the result for that.
    ASSERT_TRUE(result.IsFailed());
    EXPECT_TRUE(result.Error.contains("NO_SUCH_TABLE")) << result.Error.toStdString();

    // This query runs without an error but has no ID_WEIGHTING column, which every query of a
    // definition must return. The result still holds the previous error, so the check on the name
    // also shows that it was replaced.
    input.CustomSqlCommand = QStringLiteral("select 1 as A from rdb$database");
    service->FillWeightingsReport(input, table, result, nullptr);
    ASSERT_TRUE(result.IsFailed());
    EXPECT_TRUE(result.Error.contains("ID_WEIGHTING"));
}

} // namespace
