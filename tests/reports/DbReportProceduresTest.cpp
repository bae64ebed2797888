/*
 * Fills a Firebird database with products and packs of known weight, selects from the stored
 * report procedures and compares the rows with figures worked out by hand. The fixture's helpers
 * write elements, weighings and attribute rows in plain SQL, and the tests read the procedures
 * back through Rows. Products are added before the packs that name them, since a pack carries its
 * product's id as an attribute. The checkweigher tests cover counts, shares and sums; the list
 * tests cover which rows come out, in what order and in what unit.
 */
#include "cConnectionFb.h"
#include "support/FirebirdTestDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The tests reuse the same ids, from 9501 for products and from 9601 for packs, and expect exact
// row counts, so each one relies on starting without the rows of another.
class DbReportProcedures : public LocalDatabaseTest {
protected:
    // ASSERT_TRUE needs a void function and leaves just this helper: after a failed statement the
    // failure is recorded, but the calling test runs on.
    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }

    // Inserts the bare element; its code and figures are separate rows in ELEMENT_ATTR_VALUES that
    // refer to the same id.
    void AddElement(int id, const QString& name) {
        Exec(QStringLiteral("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                            "VALUES (%1, '%2', 2, 1, 0)")
                 .arg(id)
                 .arg(name));
    }
    void AddElementNumber(int idElement, int idAttribute, double value) {
        // Fixed notation with four decimals keeps the number a plain SQL literal with a point, so
        // 0.05 is written as 0.0500. Finer values would be rounded.
        Exec(QStringLiteral("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_FLOAT, "
                            "IS_DELETED) VALUES (%1, %2, %3, 0)")
                 .arg(idElement)
                 .arg(idAttribute)
                 .arg(value, 0, 'f', 4));
    }
    void AddElementText(int idElement, int idAttribute, const QString& text) {
        // Text attributes go to VALUE_TEXT_100, numeric ones to VALUE_FLOAT; the attribute id
        // decides which helper fits.
        Exec(QStringLiteral("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                            "IS_DELETED) VALUES (%1, %2, '%3', 0)")
                 .arg(idElement)
                 .arg(idAttribute)
                 .arg(text));
    }
    // A live weighing of the checkweigher type in kg with its product.
    void AddPack(int id, double net, int idProduct,
                 const QString& at = QStringLiteral("2026-05-04 10:00:00")) {
        // The first arg replaces both %1 marks, so pack 9601 gets the number 9601/2026, which the
        // list test expects back. The second fills net and gross alike, which agrees with a tare
        // of 0.
        Exec(QStringLiteral("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, ID_UNIT, VALUE_NET, "
                            "VALUE_GROSS, VALUE_TARE, IS_DELETED, CREATION_DATE) VALUES (%1, '%1/2026', 295, "
                            "23, %2, %2, 0, 0, '%3')")
                 .arg(id)
                 .arg(net, 0, 'f', 4)
                 .arg(at));
        // Attribute 9 links the pack to its product by element id; the weighings list shows it as
        // the product's name.
        Exec(QStringLiteral(
                 "INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_ID_ELEMENT, "
                 "IS_DELETED) VALUES (%1, 9, %2, 0)")
                 .arg(id)
                 .arg(idProduct));
    }
    // Packs 9601, 9602 and 9603 of one product, stored out of their time
    // order (9603 first); 9601 has a comment (attribute 10).
    void AddThreePacksOfRolls() {
        AddProduct(9501, QStringLiteral("Rolls"), QStringLiteral("P-2"));
        // By time the packs run 9601 at 08:00, 9602 at 10:00 and 9603 at 12:00, so a result in the
        // order of insertion would be noticed.
        AddPack(9603, 1.2, 9501, QStringLiteral("2026-05-04 12:00:00"));
        AddPack(9601, 1.0, 9501, QStringLiteral("2026-05-04 08:00:00"));
        AddPack(9602, 1.1, 9501, QStringLiteral("2026-05-04 10:00:00"));
        // With this extra row a filter on attribute 10 has one pack to find, and an unfiltered
        // list gives 9601 one row more than the others.
        Exec(
            QStringLiteral("INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                           "IS_DELETED) VALUES (9601, 10, 'a comment', 0)"));
    }
    // A product with nominal 1 kg, limits 0.98 and 1.03 kg and tare 0.05 kg.
    void AddProduct(int id, const QString& name, const QString& code) {
        // The attribute ids are 6 for the code, 13 for the tare, 24 for the nominal weight, and 18
        // and 19 for the lower and upper limit. The expected good, light and heavy counts depend
        // on these limits.
        AddElement(id, name);
        AddElementText(id, 6, code);
        AddElementNumber(id, 13, 0.05);
        AddElementNumber(id, 24, 1.0);
        AddElementNumber(id, 18, 0.98);
        AddElementNumber(id, 19, 1.03);
    }

    // A function that returns a value can't use ASSERT, so a failed query is recorded and yields
    // an empty list. Callers therefore assert the size before they take a row by index.
    QList<QSqlRecord> Rows(const QString& sql) {
        QList<QSqlRecord> rows;
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
        while (query.next())
            rows << query.record();
        return rows;
    }
};

// Divides by n - 1, so it needs at least two values. For the seven good packs the mean is
// 1.004286, the squares add up to about 0.001771, and the root of that over 6 is about 0.01718.
double SampleDeviation(const std::vector<double>& values) {
    double mean = 0;
    for (double v : values)
        mean += v;
    mean /= double(values.size());
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    return std::sqrt(squares / double(values.size() - 1));
}

TEST_F(DbReportProcedures, CheckweigherReportCountsSharesAndSpreadOfTenPacks) {
    // The product's name fills its whole column: the report cuts it to its
    // output instead of failing on a string truncation.
    const QString longName = QStringLiteral("Rye bread ") + QString(245, QLatin1Char('x'));
    // Ten characters of text plus 245 of filling; the check catches an edit of the text that would
    // no longer fill the column.
    ASSERT_EQ(longName.size(), 255);
    AddProduct(9501, longName, QStringLiteral("P-1"));
    const std::vector<double> good = {1.00, 1.01, 0.99, 1.02, 1.00, 0.98, 1.03}; // on a limit is good
    const std::vector<double> light = {0.95, 0.97};
    const std::vector<double> heavy = {1.05};
    // Incremented before use, so the packs get 9601 to 9610: seven good, then two light, then one
    // heavy.
    int id = 9600;
    for (const auto* set : {&good, &light, &heavy})
        for (double net : *set)
            AddPack(++id, net, 9501);

    // 295 is the weighing type that AddPack writes. The last two zeros ask for a row per product
    // and for sums over good and bad packs alike.
    const auto rows = Rows(QStringLiteral("SELECT * FROM REPORT_TELTEK_C80_WGT(NULL, NULL, 0, 295, 0, 0)"));
    ASSERT_EQ(rows.size(), 1);
    const QSqlRecord& r = rows.first();
    EXPECT_EQ(r.value("PROD_NAME").toString(), longName.left(100));
    EXPECT_EQ(r.value("PROD_CODE").toString(), "P-1");
    EXPECT_EQ(r.value("GOOD_COUNT").toInt(), 7);
    EXPECT_EQ(r.value("TO_LIGHT_COUNT").toInt(), 2);
    EXPECT_EQ(r.value("TO_HEAVY_COUNT").toInt(), 1);
    // Bad means outside either limit: 2 light and 1 heavy. The shares below are taken of all ten
    // packs, so good and bad make 100 together.
    EXPECT_EQ(r.value("BAD_COUNT").toInt(), 3);
    EXPECT_NEAR(r.value("GOOD_WEIGHT").toDouble(), 7.03, 1e-9);
    EXPECT_NEAR(r.value("TO_LIGHT_WEIGHT").toDouble(), 1.92, 1e-9);
    EXPECT_NEAR(r.value("TO_HEAVY_WEIGHT").toDouble(), 1.05, 1e-9);
    EXPECT_NEAR(r.value("GOOD_PERC").toDouble(), 70.0, 1e-9);
    EXPECT_NEAR(r.value("TO_LIGHT_PERC").toDouble(), 20.0, 1e-9);
    EXPECT_NEAR(r.value("TO_HEAVY_PERC").toDouble(), 10.0, 1e-9);
    EXPECT_NEAR(r.value("BAD_PERC").toDouble(), 30.0, 1e-9);
    EXPECT_NEAR(r.value("WGT_AVG").toDouble(), 1.0043, 1e-9); // 7.03 / 7 in four decimals
    // The output keeps four decimals of the spread around the exact mean.
    EXPECT_NEAR(r.value("STD_DEV").toDouble(), SampleDeviation(good), 0.00005);
    EXPECT_EQ(r.value("WGT_COUNT_SUM").toInt(), 10);
    // 7.03 + 1.92 + 1.05 = 10.00, so the light and heavy packs cancel out and the difference from
    // the nominal weight is zero although three packs are bad.
    EXPECT_NEAR(r.value("VALUE_NET_SUM").toDouble(), 10.0, 1e-9);
    EXPECT_NEAR(r.value("WGT_NOM_DIFF").toDouble(), 0.0, 1e-9); // ten packs of 1 kg nominal
}

// With a lower limit of 0.98 one pack is good and two are light, which gives thirds that don't
// come out even.
TEST_F(DbReportProcedures, CheckweigherSharesKeepTheirFractionAndOnePackHasNoSpread) {
    AddProduct(9501, QStringLiteral("Rolls"), QStringLiteral("P-2"));
    AddPack(9601, 1.00, 9501);
    AddPack(9602, 0.90, 9501);
    AddPack(9603, 0.91, 9501);

    const auto rows = Rows(QStringLiteral("SELECT * FROM REPORT_TELTEK_C80_WGT(NULL, NULL, 0, 295, 0, 0)"));
    ASSERT_EQ(rows.size(), 1);
    // The tolerance is tight enough to reject a share cut to four decimals: 33.3333 is off by
    // about 0.00003.
    EXPECT_NEAR(rows.first().value("GOOD_PERC").toDouble(), 100.0 / 3.0, 1e-6);
    EXPECT_NEAR(rows.first().value("TO_LIGHT_PERC").toDouble(), 200.0 / 3.0, 1e-6);
    // A single good pack leaves n - 1 = 0 as the divisor, so the procedure has to treat it apart
    // and report no spread.
    EXPECT_EQ(rows.first().value("STD_DEV").toDouble(), 0.0);
}

TEST_F(DbReportProcedures, CheckweigherSumOverAllProductsAndOnlyGoodSums) {
    AddProduct(9501, QStringLiteral("Rolls"), QStringLiteral("P-2"));
    AddProduct(9502, QStringLiteral("Buns"), QStringLiteral("P-3"));
    AddPack(9601, 1.00, 9501);
    AddPack(9602, 0.90, 9501);
    AddPack(9603, 1.01, 9502);

    const auto perProduct = Rows(
        QStringLiteral("SELECT * FROM REPORT_TELTEK_C80_WGT(NULL, NULL, 0, 295, 0, 0) ORDER BY PROD_CODE"));
    ASSERT_EQ(perProduct.size(), 2);
    // The fifth argument set to 1 merges the products into one row, which then has no product
    // name. Its net sum still includes the light pack: 1.00 + 0.90 + 1.01 = 2.91.
    const auto all = Rows(QStringLiteral("SELECT * FROM REPORT_TELTEK_C80_WGT(NULL, NULL, 0, 295, 1, 0)"));
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all.first().value("PROD_NAME").isNull());
    EXPECT_EQ(all.first().value("GOOD_COUNT").toInt(), 2);
    EXPECT_NEAR(all.first().value("VALUE_NET_SUM").toDouble(), 2.91, 1e-9);
    // The sixth argument set to 1 leaves the light pack out of both the sum and the count: 1.00 +
    // 1.01 = 2.01 from two packs.
    const auto onlyGood =
        Rows(QStringLiteral("SELECT * FROM REPORT_TELTEK_C80_WGT(NULL, NULL, 0, 295, 1, 1)"));
    ASSERT_EQ(onlyGood.size(), 1);
    EXPECT_NEAR(onlyGood.first().value("VALUE_NET_SUM").toDouble(), 2.01, 1e-9);
    EXPECT_EQ(onlyGood.first().value("WGT_COUNT_SUM").toInt(), 2);
}

TEST_F(DbReportProcedures, WeighingsListPicksTheAskedAttributesAndNumbersTheWeighings) {
    AddThreePacksOfRolls();

    const auto rows =
        Rows(QStringLiteral("SELECT * FROM REPORT_WEIGHTINGS_LIST_3(NULL, NULL, 0, 295, 0, 0, '-7,9', '')"));
    ASSERT_EQ(rows.size(), 6);
    // Three weighings with two attributes each make six rows, ordered by weighing. LP_WGT counts
    // weighings, not rows: rows 0 and 1 have 1, rows 2 and 3 have 2, rows 4 and 5 have 3.
    const int expectedWeighing[] = {9601, 9601, 9602, 9602, 9603, 9603};
    for (int i = 0; i < rows.size(); ++i) {
        const QSqlRecord& r = rows[i];
        EXPECT_EQ(r.value("ID_WEIGHTING").toInt(), expectedWeighing[i]) << i;
        EXPECT_EQ(r.value("LP_WGT").toInt(), i / 2 + 1) << i;
        // The order of the two rows within a weighing is left open, so the expected text is chosen
        // by the attribute found. The id -7 stands for the weighing's own number, 9 for the
        // product attribute.
        const int attribute = r.value("ID_ATTRIBUTE_TYPE").toInt();
        EXPECT_TRUE(attribute == -7 || attribute == 9) << attribute;
        if (attribute == -7)
            EXPECT_EQ(r.value("VALUE_STR").toString(), QStringLiteral("%1/2026").arg(expectedWeighing[i]));
        else
            EXPECT_EQ(r.value("VALUE_STR").toString(), "Rolls");
    }
}

// The id lists are read as the wizard writes them and as a user may type
// them: blanks, leading zeros, an empty item ending the list; an id never
// matches a longer or negative one that contains its digits.
TEST_F(DbReportProcedures, WeighingsListFiltersByItsIdListsExactly) {
    AddThreePacksOfRolls();
    // The digits of series 1 are contained in 11, so a filter that merely searched the text would
    // mix them up.
    for (int series : {1, 11})
        Exec(QStringLiteral("INSERT INTO WEIGHTING_SERIES (ID, NAME, IS_DELETED) VALUES (%1, 'S%1', 0)")
                 .arg(series));
    // 9603 stays without a series, which lets the cases tell "in some series" from "no series
    // filter".
    Exec(QStringLiteral("UPDATE WEIGHTINGS SET ID_WEIGHTING_SERIES = 11 WHERE ID = 9601"));
    Exec(QStringLiteral("UPDATE WEIGHTINGS SET ID_WEIGHTING_SERIES = 1 WHERE ID = 9602"));

    // Per weighing: 14 rows of its own columns and the product (9); 9601 also its comment (10).
    const struct {
        // A wholly empty list selects every attribute, 16 + 15 + 15 rows. Otherwise reading ends
        // at the first empty item: "9,,10" never reaches 10 and gives three product rows, while ",
        // 9" ends at once and selects nothing.
        const char* attributes;
        // The series list counts only when this is 1; an empty list then means any weighing that
        // has a series. With 0 the list is ignored, so "2" still returns all three packs.
        int isSeries;
        const char* series;
        QList<int> weighings; // of the rows, in order
    } cases[] = {
        {"", 0, "", QList<int>(16, 9601) + QList<int>(15, 9602) + QList<int>(15, 9603)},
        {" 9 , -7 ", 0, "", {9601, 9601, 9602, 9602, 9603, 9603}},
        {"09,-07", 0, "", {9601, 9601, 9602, 9602, 9603, 9603}},
        {"1", 0, "", {}},
        {"-1", 0, "", {9601, 9602, 9603}},
        {"10", 0, "", {9601}},
        {"9,,10", 0, "", {9601, 9602, 9603}},
        {", 9", 0, "", {}},
        {"9", 1, "", {9601, 9602}},
        {"9", 1, "1", {9602}},
        {"9", 1, " 11", {9601}},
        {"9", 1, "11,1", {9601, 9602}},
        {"9", 1, "2", {}},
        {"9", 0, "2", {9601, 9602, 9603}},
    };
    for (const auto& c : cases) {
        const auto rows =
            Rows(QStringLiteral("SELECT * FROM REPORT_WEIGHTINGS_LIST_3(NULL, NULL, 0, 295, %1, 0, "
                                "'%2', '%3')")
                     .arg(c.isSeries)
                     .arg(c.attributes, c.series));
        // Comparing the complete list of ids checks the number of rows per weighing and their
        // order together.
        QList<int> weighings;
        for (const QSqlRecord& row : rows)
            weighings << row.value("ID_WEIGHTING").toInt();
        EXPECT_EQ(weighings, c.weighings)
            << "attributes '" << c.attributes << "', series '" << c.series << "'";
    }
}

TEST_F(DbReportProcedures, WeighingsListWithWeightsDescribesTheWeighingOfEachRow) {
    AddProduct(9501, QStringLiteral("Rolls"), QStringLiteral("P-2"));
    AddPack(9601, 1.0, 9501, QStringLiteral("2026-05-04 08:00:00"));
    AddPack(9602, 1.5, 9501, QStringLiteral("2026-05-04 10:30:00"));

    // The packs are stored in unit 23, kilograms, and the sixth argument asks for unit 25, grams.
    // The single attribute -3 is the net weight, so each weighing gives one row.
    const auto rows = Rows(
        QStringLiteral("SELECT * FROM REPORT_WEIGHTINGS_LIST_4(NULL, NULL, 0, 295, 0, 25, '-3', '', 0)"));
    ASSERT_EQ(rows.size(), 2);
    // Each row stands for one weighing: a summary adds 1 per weighing and
    // takes the working time from the weighings' own times.
    const char* times[] = {"08:00", "10:30"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i].value("WGT_COUNT").toInt(), 1) << i;
        // Minimum and maximum are both the row's own time; the span of the whole list, 08:00 to
        // 10:30, must not appear in either row.
        EXPECT_EQ(rows[i].value("CREATION_DATE_MIN").toDateTime().toString("HH:mm"), times[i]);
        EXPECT_EQ(rows[i].value("CREATION_DATE_MAX").toDateTime().toString("HH:mm"), times[i]);
    }
    // Weights in grams as asked, both in the weighing's columns and the net row.
    EXPECT_NEAR(rows[1].value("VALUE_NET").toDouble(), 1500.0, 1e-6);
    EXPECT_NEAR(rows[1].value("VALUE_FLOAT").toDouble(), 1500.0, 1e-6);
    // AddPack stores no operator, so the name has to come back null.
    EXPECT_TRUE(rows[1].value("OPERATOR_NAME").isNull());
}

} // namespace
