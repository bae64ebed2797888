/*
 * Tests the production side of the elements manager on a local Firebird database: finding
 * formulas, finding or adding e-weighing products, walking through a formula's activities and
 * counting the weighings of a line. Rows are mostly prepared with plain SQL, then the manager is
 * called and its result record compared, in places together with the tables it changed. The
 * numeric type and attribute IDs used here are not created by the tests, so the database must
 * already know them. Where a connection is closed to provoke a failure, that comes last, because
 * the helpers need it open.
 */
#include "cConnectionFb.h"
#include "cManagerElements.h"
#include "support/FirebirdTestDb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// Has no SetUp of its own, so each test inserts the elements it needs.
class DbElementProductionTest : public LocalDatabaseTest {
protected:
    void TearDown() override {
        TManagerElements::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // Returns the first column of the first row as a number, which serves "returning ID", counts
    // and single flags alike. It gives 0 when there is no row, as for a plain insert, and also for
    // Null, so a caller that needs a real ID has to check for more than 0.
    qint32 Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << query.lastError().text().toStdString();
        return query.next() ? query.value(0).toInt() : 0;
    }
    // The name goes into the statement unescaped: it must not contain an apostrophe, nor a marker
    // such as %2, which the next arg call would fill in.
    qint32 AddElement(qint32 type, const QString& name) {
        return Exec(QStringLiteral("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                                   "values ('%1', %2, 1, 0) returning ID")
                        .arg(name)
                        .arg(type));
    }
    // Writes the short-text column only, so it suits attributes whose value is read from
    // VALUE_TEXT_100.
    void AddText(qint32 element, qint32 attr, const QString& text) {
        Exec(QStringLiteral("insert into ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                            "IS_DELETED) values (%1, %2, '%3', 0)")
                 .arg(element)
                 .arg(attr)
                 .arg(text));
    }
    TManagerElements& Manager() { return *TManagerElements::GetInstance(); }
};

// Both formulas answer to "R-17", one by its name and the other by the text of attribute 79; the
// attribute has to win.
TEST_F(DbElementProductionTest, RecipeNumberWinsOverFormulaName) {
    // The name match is inserted first, so simply taking the first row would give the wrong
    // formula.
    const qint32 byName = AddElement(7, QStringLiteral("R-17"));
    const qint32 byRecipe = AddElement(7, QStringLiteral("Bread"));
    AddText(byRecipe, 79, QStringLiteral("R-17"));
    TResultRec result;
    Manager().GetFormulaElementId(QStringLiteral("R-17"), result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.ValueID, byRecipe);
    // No recipe number is "Bread", so the search falls back to the name. It finds the formula even
    // though that one has a recipe number.
    Manager().GetFormulaElementId(QStringLiteral("Bread"), result);
    EXPECT_EQ(result.ValueID, byRecipe);
    // Not finding anything is no error, and the ID of the previous search must not remain in the
    // reused result.
    Manager().GetFormulaElementId(QStringLiteral("none"), result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(result.ValueID, 0);
    (void)byName;
}

// "Not found" (IsOk, ID 0) and a failed database (IsOk false) stay apart.
TEST_F(DbElementProductionTest, ProductFoundAddedOrNotFound) {
    const qint32 before = Exec(QStringLiteral("select count(*) from ELEMENTS"));
    TResultRec result;
    // The first limit, 4.5, is looked for again below, on the quantity element.
    TEweighingLimits limits{4.5, 9.0, 9.0, 18.0};
    // The sixth argument decides whether a missing product is added. With false the call only
    // searches, so the number of elements must stay the same.
    Manager().InsertEweighingElement(2, QStringLiteral("P100"), 500, -1, -1, false, limits, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.ValueID, 0);
    EXPECT_EQ(Exec(QStringLiteral("select count(*) from ELEMENTS")), before);

    Manager().InsertEweighingElement(2, QStringLiteral("P100"), 500, 1.03, 2, true, limits, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    const qint32 product = result.ValueID;
    ASSERT_GT(product, 0);
    // Attribute 51 links the product to its quantity, which is an element of its own; the link is
    // held as an element ID.
    const qint32 quantity =
        Exec(QStringLiteral("select VALUE_ID_ELEMENT from ELEMENT_ATTR_VALUES where ID_ELEMENT = %1 "
                            "and ID_ATTRIBUTE_TYPE = 51 and IS_DELETED = 0")
                 .arg(product));
    ASSERT_GT(quantity, 0);
    // Exec returns whole numbers, so the limit is multiplied by ten in SQL: 4.5 becomes 45 and the
    // half is not lost.
    EXPECT_EQ(Exec(QStringLiteral("select cast(VALUE_FLOAT * 10 as integer) from ELEMENT_ATTR_VALUES where "
                                  "ID_ELEMENT = %1 and ID_ATTRIBUTE_TYPE = 40 and IS_DELETED = 0")
                       .arg(quantity)),
              45);

    // Found again by its code, linked to the same quantity; nothing new.
    const qint32 count = Exec(QStringLiteral("select count(*) from ELEMENTS"));
    // The code is found although it is written "p100" here. Adding is allowed this time, so an
    // unchanged count proves that neither the product nor its quantity was created twice.
    Manager().InsertEweighingElement(2, QStringLiteral("p100"), 500, -1, -1, true, limits, result);
    ASSERT_TRUE(result.IsOk);
    EXPECT_EQ(result.ValueID, product);
    EXPECT_EQ(Exec(QStringLiteral("select count(*) from ELEMENTS")), count);

    // Without a connection the call must report failure and also clear the product ID left in the
    // result by the search above.
    connection->Connection().close();
    Manager().InsertEweighingElement(2, QStringLiteral("P100"), 500, -1, -1, false, limits, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.ValueID, 0);
}

// Of two products of one name, the name search finds only the one without
// code and barcode.
TEST_F(DbElementProductionTest, NameSearchOnlyFindsProductsWithoutCodes) {
    const qint32 coded = AddElement(2, QStringLiteral("Milk"));
    // A text under attribute 6 is enough to take this product out of the name search.
    AddText(coded, 6, QStringLiteral("M-1"));
    const qint32 plain = AddElement(2, QStringLiteral("Milk"));
    TResultRec result;
    Manager().InsertEweighingElement(2, QStringLiteral("Milk"), 0, -1, -1, false, {}, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.ValueID, plain);
}

// A production walks through the formula's activities in order; after the
// last one a closing call answers "no next activity" and closes the series.
TEST_F(DbElementProductionTest, FormulaActivitiesInOrderThenClose) {
    const qint32 formula = AddElement(7, QStringLiteral("Cake"));
    const qint32 mix = AddElement(6, QStringLiteral("Mix"));
    const qint32 bake = AddElement(6, QStringLiteral("Bake"));
    // Bake is inserted before Mix but has order number 2, so reading the rows in the order of
    // insertion would start with the wrong activity.
    Exec(QStringLiteral(
             "insert into QJ_FORMULA_ACTIVITY (ID_FORMULA, ID_ACTIVITY, ORDER_NR, TARGET, TOLERANCE, "
             "IS_DELETED) values (%1, %2, 2, 20, 2, 0)")
             .arg(formula)
             .arg(bake));
    Exec(QStringLiteral(
             "insert into QJ_FORMULA_ACTIVITY (ID_FORMULA, ID_ACTIVITY, ORDER_NR, TARGET, TOLERANCE, "
             "IS_DELETED) values (%1, %2, 1, 10, 1, 0)")
             .arg(formula)
             .arg(mix));
    const qint32 series = Exec(QStringLiteral(
        "insert into WEIGHTING_SERIES (NAME, IS_ACTIVE, IS_DELETED) values ('P1', 1, 0) returning ID"));
    // Records one activity as done: a weighing in the series plus a row naming the formula, the
    // activity and the production "P1". The next SelectFormulaActivity call finds out from these
    // rows how far the production has come.
    auto weigh = [&](qint32 activity) {
        const qint32 w =
            Exec(QStringLiteral("insert into WEIGHTINGS (ID_WEIGHTING_SERIES, IS_DELETED) values (%1, 0) "
                                "returning ID")
                     .arg(series));
        Exec(QStringLiteral("insert into WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING, INT_1, INT_2, VAL_1) "
                            "values (%1, %2, %3, 'P1')")
                 .arg(w)
                 .arg(formula)
                 .arg(activity));
    };
    TResultRec result;
    // Nothing is weighed yet, so the first activity comes back with its target of 10. The formula
    // is given by name here; its ID returns in result.Value, and the later calls pass that ID
    // instead of the name.
    Manager().SelectFormulaActivity(QStringLiteral("P1"), QStringLiteral("Cake"), result, true, 0, 0);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.Value, formula);
    EXPECT_EQ(result.ValueID, mix);
    EXPECT_DOUBLE_EQ(result.ValueDbl_1, 10);
    weigh(mix);
    // Mix has a weighing now, so Bake follows, with its tolerance of 2 in ValueDbl_2.
    Manager().SelectFormulaActivity(QStringLiteral("P1"), QString(), result, true, 0, formula);
    ASSERT_TRUE(result.IsOk);
    EXPECT_EQ(result.ValueID, bake);
    EXPECT_EQ(result.ValueSerieID, series);
    EXPECT_DOUBLE_EQ(result.ValueDbl_2, 2);
    weigh(bake);
    // Both activities are weighed. The call still succeeds, and the activity ID 0 is what tells
    // the caller that the production is finished.
    Manager().SelectFormulaActivity(QStringLiteral("P1"), QString(), result, true, 0, formula);
    ASSERT_TRUE(result.IsOk);
    EXPECT_EQ(result.ValueID, 0);
    // Closing flags the series as deleted and sets INT_37 on the rows of both weighings.
    EXPECT_EQ(Exec(QStringLiteral("select IS_DELETED from WEIGHTING_SERIES where ID = %1").arg(series)), 1);
    EXPECT_EQ(Exec(QStringLiteral("select count(*) from WEIGHT_ATTR_CUSTOM_VAL where INT_37 = 1")), 2);
}

// The counters of an e-weighing line: by batch name they count the series'
// unfinished weighings of the product on that line only while the line's
// newest weighing is of that series and product; by series they count the
// whole series and take the stored maximum, target and average.
TEST_F(DbElementProductionTest, EweighingCountersOfALine) {
    // Takes a scale that the database brings along. On an empty table min(ID) is Null, which Exec
    // turns into 0, hence the check.
    const qint32 scale = Exec(QStringLiteral("select min(ID) from SCALES"));
    ASSERT_GT(scale, 0);
    const qint32 juice = AddElement(2, QStringLiteral("Juice"));
    const qint32 water = AddElement(2, QStringLiteral("Water"));
    const qint32 line = AddElement(1, QStringLiteral("Line 1"));
    const qint32 quantity = AddElement(200, QStringLiteral("500"));
    // The 30 on the line and the 500 on the quantity are the maximum and the target expected when
    // reading by batch name.
    Exec(QStringLiteral(
             "insert into ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_INTEGER, IS_DELETED) "
             "values (%1, 42, 30, 0)")
             .arg(line));
    Exec(QStringLiteral(
             "insert into ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_FLOAT, IS_DELETED) "
             "values (%1, 24, 500, 0)")
             .arg(quantity));
    const qint32 series =
        Exec(QStringLiteral("insert into WEIGHTING_SERIES (NAME, IS_ACTIVE, IS_DELETED, ID_SCALE) "
                            "values ('B-7', 1, 0, %1) returning ID")
                 .arg(scale));
    // One row to insert. Most columns are given as SQL text so that "null" can be written as it
    // is; each entry in details becomes a weighing detail with that value.
    struct Weighing {
        qint32 product;
        const char* line;
        const char* finished; // CUSTOM_INT_1
        const char* block;    // CUSTOM_INT_2: Null = the open block
        QList<double> details;
        int deleted = 0;
        // Three column values in one string, filling the single marker %6 in the insert below.
        const char* stored = "null, null, null"; // CUSTOM_INT_3, CUSTOM_FLOAT_1, VALUE_REAL
    };
    auto weigh = [&](const Weighing& w) {
        const qint32 id =
            Exec(QStringLiteral(
                     "insert into WEIGHTINGS (ID_SCALE, ID_WEIGHTING_TYPE, ID_WEIGHTING_SERIES, IS_DELETED, "
                     "CUSTOM_INT_1, CUSTOM_INT_2, CUSTOM_INT_3, CUSTOM_FLOAT_1, VALUE_REAL) "
                     "values (%1, 299, %2, %3, %4, %5, %6) returning ID")
                     .arg(scale)
                     .arg(series)
                     .arg(w.deleted)
                     .arg(QLatin1String(w.finished), QLatin1String(w.block), QLatin1String(w.stored)));
        // The weighing is tied to its product by ID but to its line by the text in VAL_20, not by
        // the ID of the line element.
        Exec(QStringLiteral(
                 "insert into WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING, INT_9, VAL_20) values (%1, %2, '%3')")
                 .arg(id)
                 .arg(w.product)
                 .arg(QLatin1String(w.line)));
        for (double value : w.details)
            Exec(QStringLiteral("insert into WEIGHTINGS_DETAILS (ID_WEIGHTING, VALUE_REAL, IS_DELETED) "
                                "values (%1, %2, 0)")
                     .arg(id)
                     .arg(value));
    };
    // By batch name the details 10, 20 and 12.3457 count: three of them, 42.3457 in sum, rounded
    // to 42.35. By series the finished 100 joins them, giving four and 142.35. The deleted 500 and
    // the 700 and 800 from L2 stay out both times.
    weigh({juice, "L1", "null", "1", {10, 20}});                // an earlier block
    weigh({juice, "L1", "null", "null", {12.3457}});            // the open block
    weigh({juice, "L1", "null", "null", {500}, 1});             // deleted
    weigh({juice, "L2", "null", "null", {700}});                // another line
    weigh({juice, "L1", "1", "null", {100}, 0, "40, 480, 99"}); // finished, newest on L1
    weigh({water, "L2", "null", "null", {800}});                // newest of the scale

    TEweighingCountsRec counts;
    TResultRec result;
    // Repeats the call with only batch and series changing. A failing ASSERT leaves just this
    // lambda, so the checks after it would still run.
    auto read = [&](const QString& batch, qint32 idSeries) {
        Manager().GetEweighingWeighingCounts(juice, line, counts, 2, QStringLiteral("L1"), batch, idSeries,
                                             scale, quantity, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    };

    read(QStringLiteral("b-7"), 0);
    EXPECT_EQ(counts.IdSeries, series) << "the batch names the series regardless of case";
    EXPECT_EQ(counts.MaxWgtCount, 30);
    EXPECT_DOUBLE_EQ(counts.WgtTarget, 500);
    // Details are counted, not weighings: the weighing of the earlier block alone contributes two.
    EXPECT_EQ(counts.WgtCount, 3);
    EXPECT_DOUBLE_EQ(counts.WgtSum, 42.35);
    // The open block holds only the 12.3457 here, since the other unfinished weighing belongs to
    // block 1.
    EXPECT_EQ(counts.CurrentWgtCount, 1);
    EXPECT_DOUBLE_EQ(counts.CurrentWgtSum, 12.35);
    EXPECT_DOUBLE_EQ(counts.WgtCountAvg, 12.35) << "12.3457 rounded to two decimals";

    // A given series ID replaces the search by batch name.
    read(QString(), series);
    EXPECT_EQ(counts.IdSeries, series);
    EXPECT_EQ(counts.WgtCount, 4);
    EXPECT_DOUBLE_EQ(counts.WgtSum, 142.35);
    // The finished weighing has no block number either, so it joins the open block: 12.3457 + 100
    // gives 112.35.
    EXPECT_EQ(counts.CurrentWgtCount, 2);
    EXPECT_DOUBLE_EQ(counts.CurrentWgtSum, 112.35);
    // 40, 480 and 99 come from the columns stored with the newest weighing on the line and take
    // precedence over the 30 and 500 of the elements.
    EXPECT_EQ(counts.MaxWgtCount, 40);
    EXPECT_DOUBLE_EQ(counts.WgtTarget, 480);
    EXPECT_DOUBLE_EQ(counts.WgtCountAvg, 99);

    // The record is reused, so an unknown batch must reset the numbers of the previous read.
    read(QStringLiteral("no such batch"), 0);
    EXPECT_EQ(counts.IdSeries, 0);
    EXPECT_EQ(counts.WgtCount, 0);
    EXPECT_EQ(counts.CurrentWgtCount, 0);
    EXPECT_DOUBLE_EQ(counts.WgtCountAvg, 0);

    // Another product now runs on the line: the juice batch counts nothing.
    weigh({water, "L1", "null", "null", {5}});
    // The newest weighing on L1 is water now. The series and the maximum of 30 are still reported,
    // while the counts drop to 0.
    read(QStringLiteral("B-7"), 0);
    EXPECT_EQ(counts.IdSeries, series);
    EXPECT_EQ(counts.MaxWgtCount, 30);
    EXPECT_EQ(counts.WgtCount, 0);
    EXPECT_DOUBLE_EQ(counts.WgtSum, 0);

    // A failed read is told apart from an empty one.
    connection->Connection().close();
    // Called directly, because the read lambda would demand success.
    Manager().GetEweighingWeighingCounts(juice, line, counts, 2, QStringLiteral("L1"), QStringLiteral("B-7"),
                                         0, scale, quantity, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(counts.MaxWgtCount, 0);
    EXPECT_EQ(counts.IdSeries, 0);
}
