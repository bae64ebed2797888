/*
 * Runs the series service, its managers and the stored procedures behind them against a local
 * Firebird test database. Tests put rows in with plain SQL or the insert procedure, call the
 * service or a manager, then compare the lists it returns or the table itself, read back as short
 * text rows. The fixture pins the service's date to a fixed day, because series names and numbers
 * are built from a date prefix. Managers and installed hooks are process-wide, so they have to be
 * released before the next test.
 */
#include "cConnectionFb.h"
#include "cManagerCustomScale.h"
#include "cManagerSeries.h"
#include "cManagerSettings.h"
#include "cManagerWeightingSeries.h"
#include "cServiceSeries.h"
#include "support/FirebirdTestDb.h"
#include "uHelpFunctions.h"
#include "uMasterDataAccess.h"
#include "uMessageTexts.h"
#include "uSeriesShellHooks.h"
#include "uSeriesWeighings.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Prefixes and expected numbers in the tests are written out for this day, such as 2024/05/01/, so
// changing it means changing them as well.
const QDate kToday(2024, 5, 1);

class DbSeries : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // Master data access is process-wide state: it is installed here with fixed answers and
        // taken out again in TearDown.
        TMasterDataAccess::Install([](const QVariant&, qint32) { return true; }, [] { return 1; });
        service.SetToday([] { return kToday; });
    }
    void TearDown() override {
        // The manager and the access hooks go before the base class takes down the database part
        // of the fixture, the reverse of the order in SetUp.
        TManagerSeries::ReleaseInstance();
        TMasterDataAccess::Uninstall();
        LocalDatabaseTest::TearDown();
    }

    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        // A failed ASSERT leaves only this helper, not the calling test, which carries on and may
        // report further failures that follow from the first. Look at the earliest message.
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    // "NAME|IS_ACTIVE|IS_DELETED|NBR|FORMAT_NUM" of every series above the
    // built-in ones, by ID.
    QStringList StoredSeries() {
        QStringList rows;
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(
            query.exec("select NAME, coalesce(IS_ACTIVE, 0), coalesce(IS_DELETED, 0), NBR, FORMAT_NUM "
                       "from WEIGHTING_SERIES where ID > 300 order by ID"))
            << query.lastError().text().toStdString();
        while (query.next()) {
            QStringList columns;
            // The five columns of the select. A null becomes "-", so a series without a number
            // reads as "Batch A|1|0|-|-" and can't be confused with one that holds an empty text.
            for (int i = 0; i < 5; ++i)
                columns << (query.value(i).isNull() ? QStringLiteral("-") : query.value(i).toString());
            rows << columns.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Stores a series through the insert procedure and returns its ID from the second result
    // column. The number and format go into the SQL as they are, so the default is the bare word
    // NULL and a format has to bring its own quotes, as in "'2024/05/01/'". The name is quoted
    // here.
    qint32 StoreSeries(const QString& name, const QString& nbr = "NULL", const QString& format = "NULL") {
        QSqlQuery query(connection->Connection());
        const QString sql =
            QStringLiteral("EXECUTE PROCEDURE WEIGHTING_SERIES_INSERT_UPDATE(0, '%1', 1, 0, 1, 0, %2, %3)")
                .arg(name, nbr, format);
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_TRUE(query.exec(sql) && query.next()) << query.lastError().text().toStdString();
        return query.value(1).toInt();
    }
    // A weighing of the series (by ID) with a net value, created at a minute of 2024-05-01 08:00.
    void StoreWeighing(qint32 id, qint32 idSeries, double net, int minute, bool deleted = false) {
        // One ID fills three columns: 9701 becomes the key, the weighing number '9701/2024' and
        // the alibi number. Gross is net plus the fixed tare of 1, so a net of 10 is stored with a
        // gross of 11. The minute is padded to two digits to form a valid time and has to stay
        // within 0 to 59. An idSeries of 0 stands for a weighing outside any series.
        Exec(QStringLiteral(
                 "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, ID_UNIT, VALUE_NET, "
                 "VALUE_GROSS, VALUE_TARE, ALIBI_NBR, IS_DELETED, CREATION_DATE, ID_WEIGHTING_SERIES) "
                 "VALUES (%1, '%1/2024', 295, 23, %2, %3, 1, %1, %4, '2024-05-01 08:%5:00', %6)")
                 .arg(id)
                 .arg(net)
                 .arg(net + 1)
                 .arg(deleted ? 1 : 0)
                 .arg(minute, 2, 10, QLatin1Char('0'))
                 .arg(idSeries));
    }
    TWeighingSeriesPtr NewSeries(const QString& name) {
        auto series = std::make_shared<TWeighingSeries>();
        series->SetName(name);
        return series;
    }

    TServiceSeries service;
};

TEST_F(DbSeries, NextSeriesNumberFollowsTheHighestNumberOfTodaysPrefix) {
    struct Case {
        const char* name;
        QList<QPair<QString, QString>> stored; // NBR, FORMAT_NUM
        qint32 format;
        QString expected;
    };
    // Only numbers stored under today's prefix count. A 3 from 2024/04/30 is ignored and numbering
    // begins at 1, while 2, 7 and a null under today's prefix lead to 8. A stored 0 gives 1, and
    // format 1 yields no number at all, whatever is stored.
    const QList<Case> cases = {
        {"no series today", {{"3", "'2024/04/30/'"}}, 0, "2024/05/01/1"},
        {"highest is 7",
         {{"2", "'2024/05/01/'"}, {"7", "'2024/05/01/'"}, {"NULL", "NULL"}},
         0,
         "2024/05/01/8"},
        {"highest is 0", {{"0", "'2024/05/01/'"}}, 0, "2024/05/01/1"},
        {"other format", {{"7", "'2024/05/01/'"}}, 1, ""},
    };
    for (const Case& c : cases) {
        // Marks the rows of earlier cases as deleted, which takes them out of the count: the third
        // case expects 1 although the 7 of the second is still in the table.
        Exec("UPDATE WEIGHTING_SERIES SET IS_DELETED = 1 WHERE ID > 300");
        int n = 0;
        for (const auto& [nbr, format] : c.stored)
            StoreSeries(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.name)).arg(++n), nbr, format);
        EXPECT_EQ(service.GetNextSeriesNbr(c.format), c.expected) << c.name;
    }
}

// Each case saves the list in one go and shows what the database and the
// rows hold afterwards.
TEST_F(DbSeries, SaveWritesEveryRowOrNothing) {
    const qint32 taken = StoreSeries("Batch A");
    const qint32 used = StoreSeries("In use");
    // This weighing is what puts the series "In use": deleting it later may only deactivate it.
    StoreWeighing(9701, used, 10, 1);

    struct Case {
        const char* name;
        qint32 format;
        // A function rather than a finished list, because the rows must be loaded after the loop
        // has reset the table; loaded up front, they would carry the state from before the reset.
        std::function<TWeighingSeriesList()> rows;
        bool ok;
        qint32 failRow;
        QString info;
        QStringList stored; // after the save, in ID order, the new rows last
    };
    auto loaded = [this](qint32 id) {
        TWeighingSeriesList list;
        service.LoadSeries(id, false, &list, true);
        // value(0) gives a null pointer for an empty list, so the ID asked for has to exist.
        return list.value(0);
    };
    // A name made of today's prefix and a number is trimmed and also stored in parts: "
    // 2024/05/01/12 " gives number 12 and format "2024/05/01/". Under another day's prefix, or
    // with format 1, the name is stored alone and both columns stay null.
    const QList<Case> cases = {
        {"numbered with today's prefix",
         0,
         [&] { return TWeighingSeriesList{NewSeries(" 2024/05/01/12 ")}; },
         true,
         -1,
         {},
         {"Batch A|1|0|-|-", "In use|1|0|-|-", "2024/05/01/12|1|0|12|2024/05/01/"}},
        {"yesterday's prefix is no number",
         0,
         [&] { return TWeighingSeriesList{NewSeries("2024/04/30/3")}; },
         true,
         -1,
         {},
         {"Batch A|1|0|-|-", "In use|1|0|-|-", "2024/04/30/3|1|0|-|-"}},
        {"other format stores no number",
         1,
         [&] { return TWeighingSeriesList{NewSeries("2024/05/01/4")}; },
         true,
         -1,
         {},
         {"Batch A|1|0|-|-", "In use|1|0|-|-", "2024/05/01/4|1|0|-|-"}},
        {"a later row with a taken name stores nothing",
         0,
         [&] {
             // Three rows, of which the last clashes with "Batch A", as names are compared without
             // regard to case. Neither the new "Fresh" nor the deactivation of "In use" may
             // remain, though both come before the failing row at index 2.
             TWeighingSeriesPtr renamed = loaded(used);
             renamed->SetIsEnabled(false);
             return TWeighingSeriesList{NewSeries("Fresh"), renamed, NewSeries("batch a")};
         },
         false,
         2,
         QString(strtxtServiceSeries001()).replace("%s", "batch a"),
         {"Batch A|1|0|-|-", "In use|1|0|-|-"}},
        {"a series in use is kept, deactivated",
         0,
         [&] {
             // Both rows ask for deletion. The one with a weighing ends as inactive but not
             // deleted (0|0), while the unused one keeps its active flag and is marked deleted
             // (1|1). The save counts as a success and passes the notice on in InfoMessage.
             TWeighingSeriesPtr gone = loaded(used);
             gone->SetIsDeleted(true);
             TWeighingSeriesPtr free = loaded(taken);
             free->SetIsDeleted(true);
             return TWeighingSeriesList{gone, free};
         },
         true,
         -1,
         strtxtDeactivationMessage001(),
         {"Batch A|1|1|-|-", "In use|0|0|-|-"}},
    };
    for (const Case& c : cases) {
        // Every case starts from the two stored series.
        Exec("DELETE FROM WEIGHTING_SERIES WHERE ID > 300 AND ID NOT IN (" + QString::number(taken) + ", " +
             QString::number(used) + ")");
        Exec("UPDATE WEIGHTING_SERIES SET IS_ACTIVE = 1, IS_DELETED = 0 WHERE ID > 300");
        const TWeighingSeriesList rows = c.rows();
        // Taken before the save, so that a failed one can be shown to have left the row IDs as
        // they were.
        QList<TItemDBBase::TSaveState> before;
        for (const TWeighingSeriesPtr& row : rows)
            before << row->CaptureSaveState();
        TResultRec result;
        service.SaveAllSeries(c.format, rows, result);
        EXPECT_EQ(result.IsOk, c.ok) << c.name << ": " << result.Info.toStdString();
        if (!c.ok) {
            // The index of the offending row in the list, counted from 0.
            EXPECT_EQ(result.Value, c.failRow) << c.name;
            EXPECT_EQ(result.Info, c.info) << c.name;
            // Nothing is final: the rows keep their IDs and stay modified.
            for (int i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i]->Id(), before[i].Id) << c.name << " row " << i;
                EXPECT_TRUE(rows[i]->IsModified()) << c.name << " row " << i;
            }
        } else {
            EXPECT_EQ(result.InfoMessage, c.info) << c.name;
            for (const TWeighingSeriesPtr& row : rows) {
                // A saved row has received its database ID, which for series made by users lies
                // above 300.
                EXPECT_GT(row->Id(), 300) << c.name;
                EXPECT_FALSE(row->IsModified()) << c.name;
            }
        }
        EXPECT_EQ(StoredSeries(), c.stored) << c.name;
    }
}

TEST_F(DbSeries, AFailedSaveIsWrittenWholeOnceTheNameIsFixed) {
    StoreSeries("Batch A");
    TWeighingSeriesList rows{NewSeries("First"), NewSeries("BATCH A")};
    TResultRec result;
    service.SaveAllSeries(0, rows, result);
    ASSERT_FALSE(result.IsOk);
    // Only the second row is changed. "First" is written by the second save as well, which works
    // only if the failed save left it marked as modified; otherwise it would be missing from the
    // table.
    rows[1]->SetName("Second");
    service.SaveAllSeries(0, rows, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(StoredSeries(), (QStringList{"Batch A|1|0|-|-", "First|1|0|-|-", "Second|1|0|-|-"}));
}

TEST_F(DbSeries, ListsAreOrderedByNameAndHoldTheAskedSeries) {
    const qint32 beta = StoreSeries("beta");
    const qint32 alpha = StoreSeries("Alpha");
    const qint32 closed = StoreSeries("Closed");
    const qint32 gone = StoreSeries("Gone");
    Exec(QStringLiteral("UPDATE WEIGHTING_SERIES SET IS_ACTIVE = 0 WHERE ID = %1").arg(closed));
    Exec(QStringLiteral("UPDATE WEIGHTING_SERIES SET IS_DELETED = 1 WHERE ID = %1").arg(gone));
    // Returns the IDs in the order loaded and skips the built-in series up to 300, whose presence
    // in the database should not matter here.
    auto ids = [this](qint32 idIn, bool onlyActive, bool onlyOne) {
        TWeighingSeriesList list;
        service.LoadSeries(idIn, onlyActive, &list, onlyOne);
        QList<qint32> result;
        for (const TWeighingSeriesPtr& series : list)
            if (series->Id() > 300)
                result << series->Id();
        return result;
    };
    // The order ignores case: a plain byte comparison would put "Closed" before "beta", as
    // capitals sort first.
    EXPECT_EQ(ids(0, false, false), (QList<qint32>{alpha, beta, closed}));
    EXPECT_EQ(ids(0, true, false), (QList<qint32>{alpha, beta}));
    // An ID passed along with onlyActive adds that series even if it is inactive, so a record that
    // refers to a closed series can still show it. Together with onlyOne the filter wins and the
    // list stays empty. A deleted series is not returned even when asked for by ID.
    EXPECT_EQ(ids(closed, true, false), (QList<qint32>{alpha, beta, closed}));
    EXPECT_EQ(ids(closed, true, true), QList<qint32>{});
    EXPECT_EQ(ids(closed, false, true), QList<qint32>{closed});
    EXPECT_EQ(ids(gone, false, true), QList<qint32>{});

    // Other windows read the same list through the installed source.
    TManagerSeries::GetInstance();
    QList<std::shared_ptr<TItemDBBase>> items;
    ASSERT_TRUE(TSeriesSource::Installed());
    TSeriesSource::Installed()->LoadSeries(closed, true, items);
    QStringList names;
    for (const auto& item : items)
        if (item->Id() > 300)
            names << item->Name();
    EXPECT_EQ(names, (QStringList{"Alpha", "beta", "Closed"}));
}

TEST_F(DbSeries, SeriesWeighingsComeInCreationOrderWithoutDeletedOnes) {
    // The weighings are stored out of order on purpose; 9702 is deleted and 9704 has no series.
    const qint32 series = StoreSeries("Batch A");
    StoreWeighing(9703, series, 30, 3);
    StoreWeighing(9701, series, 10, 1);
    StoreWeighing(9702, series, 20, 2, true);
    StoreWeighing(9704, 0, 40, 4);
    struct Case {
        qint32 weighing, series;
        bool firstOnly;
        QList<qint32> ids;
    };
    // Either key will do: weighing 9703 leads to its whole series, just as the series ID does.
    // Weighing 9704 has no series and returns alone instead of with other weighings lacking one.
    // An unknown series is no error: the call returns true with an empty list.
    for (const Case& c : QList<Case>{{0, series, false, {9701, 9703}},
                                     {9703, 0, false, {9701, 9703}},
                                     {0, series, true, {9701}},
                                     {9704, 0, false, {9704}},
                                     {0, 999999, false, {}}}) {
        TItemWeighingSeriesList list;
        EXPECT_TRUE(service.LoadSeriesWeighings(c.weighing, c.series, 0, c.firstOnly, list));
        QList<qint32> ids;
        for (int i = 0; i < list.size(); ++i) {
            ids << list[i]->Id();
            // Row numbers start at 1 and follow the loaded list, so the deleted weighing leaves no
            // gap.
            EXPECT_EQ(list[i]->RowNbr, i + 1);
        }
        EXPECT_EQ(ids, c.ids) << c.weighing << "/" << c.series;
    }
    TItemWeighingSeriesList list;
    service.LoadSeriesWeighings(0, series, 0, false, list);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->Name(), "Batch A");
    EXPECT_DOUBLE_EQ(list[0]->Net, 10);
    EXPECT_DOUBLE_EQ(list[0]->Gross, 11);
    EXPECT_EQ(list[0]->AlibiText(), "9701");
    EXPECT_EQ(list[0]->WeighingDate, QDateTime(kToday, QTime(8, 1)));
}

TEST_F(DbSeries, ManagerRefusesANamelessSeriesAndKeepsBuiltInOnes) {
    // An ID up to 300 marks a built-in series, which the data source refuses to delete.
    // StoredSeries leaves it out, hence the empty list expected further down.
    Exec("INSERT INTO WEIGHTING_SERIES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (7, 'Built in', 1, 0)");
    TManagerSeries* manager = TManagerSeries::GetInstance();
    TDataSourceSeries* source = manager->GetDataSource();
    ASSERT_EQ(source->rowCount(), 1);
    EXPECT_FALSE(source->DeleteRecord(0));
    TResultRec result;
    manager->AppendSeries(result);
    // The new row's index, counted from 0; row 0 is the built-in series.
    ASSERT_EQ(result.Value, 1);
    EXPECT_TRUE(source->GetItem(1)->IsEnabled());
    // Blanks alone count as no name. The refused save points to the row in Value and writes
    // nothing, and the row stays in the source so that it can be named and saved again.
    source->SetValue(1, TDataSourceSeries::colName, "   ");
    manager->Save(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Value, 1);
    EXPECT_EQ(result.Info, strtxtManagerWeightingSeries001());
    EXPECT_EQ(StoredSeries(), QStringList{});

    source->SetValue(1, TDataSourceSeries::colName, "Named");
    manager->Save(result);
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(StoredSeries(), QStringList{"Named|1|0|-|-"});
    EXPECT_FALSE(manager->IsModified());

    // The source has rows 0 and 1, so row 5 does not exist and the call answers with a message.
    manager->DeleteSeries(5, result);
    EXPECT_EQ(result.Info, strtxtDeleteMessage001());
}

TEST(SeriesItems, DerivedTexts) {
    struct Case {
        qint32 alibi, alibi2;
        QString nr, code, name, customerNr, customer;
        QString alibiText, product, shortProduct, customerText;
    };
    // Empty parts vanish together with their separator: alibi numbers 0 and 13 give "13", not ",
    // 13". Parts are trimmed, so " P1 " gives "P1". The short product text leaves out the code,
    // turning "P1 C1 Rolls" into "P1 Rolls".
    for (const Case& c : QList<Case>{
             {12, 13, "P1", "C1", "Rolls", "K1", "Baker", "12, 13", "P1 C1 Rolls", "P1 Rolls", "K1 Baker"},
             {0, 13, "", "C1", "Rolls", "", "Baker", "13", "C1 Rolls", "Rolls", "Baker"},
             {12, 0, " P1 ", "", "", "", "", "12", "P1", "P1", ""},
             {0, 0, "", "", "", "", "", "", "", "", ""}}) {
        TItemWeighingSeries item;
        item.AlibiNbr = c.alibi;
        item.AlibiNbr2 = c.alibi2;
        item.ProductNr = c.nr;
        item.ProductCode = c.code;
        item.ProductName = c.name;
        item.CustomerNr = c.customerNr;
        item.CustomerName = c.customer;
        EXPECT_EQ(item.AlibiText(), c.alibiText);
        EXPECT_EQ(item.ProductText(), c.product);
        EXPECT_EQ(item.ShortProductText(), c.shortProduct);
        EXPECT_EQ(item.CustomerText(), c.customerText);
    }
}

} // namespace

namespace {

TEST_F(DbSeries, AScaleClosesItsSeriesAndTheSeriesIsFoundByItsAttribute) {
    const qint32 series = StoreSeries("Line 3");
    StoreWeighing(9701, series, 10, 1);
    Exec("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (9501, 'Rolls', 2, "
         "1, 0)");
    // Links weighing 9701 to element 9501 under attribute type 9. The lookup goes from that value
    // to the weighing and on to its series.
    Exec("INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_ID_ELEMENT, IS_DELETED) "
         "VALUES (9701, 9, 9501, 0)");
    TResultRec result;
    service.FindSeriesByAttribute(9, 9501, result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(result.ValueSerieID, series);
    EXPECT_EQ(result.Value, 1);
    EXPECT_EQ(result.Info, "Line 3");

    // Returns the ID of the series it closed, or 0 if there is none with that ID. Closing clears
    // the active flag only; the row is not marked deleted.
    EXPECT_EQ(service.UpdateEweighingSeries(1, series), series);
    EXPECT_EQ(StoredSeries(), QStringList{"Line 3|0|0|-|-"});
    // A closed series is no longer the product's open series.
    service.FindSeriesByAttribute(9, 9501, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(service.UpdateEweighingSeries(1, 999999), 0);
}

} // namespace

namespace {

// The receipt columns of the series weighings read by RES_TYPE: 0 the
// weighing's customer, product and piece count, 1 the flattened values, 2 the
// depot and product; the formula variant adds its own columns.
TEST_F(DbSeries, SeriesWeighingsCarryTheCustomerAndProductColumnsOfTheirKind) {
    const qint32 series = StoreSeries("Batch A");
    StoreWeighing(9701, series, 10, 1);
    // Stores an element with its text attributes, given as pairs of attribute type and text. The
    // texts are quoted here, so they must not contain a quote themselves.
    auto element = [this](qint32 id, const char* name, QList<QPair<int, QString>> texts) {
        Exec(QStringLiteral("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                            "VALUES (%1, '%2', 2, 1, 0)")
                 .arg(id)
                 .arg(QString::fromLatin1(name)));
        for (const auto& [attr, text] : texts)
            Exec(QStringLiteral(
                     "INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                     "IS_DELETED) VALUES (%1, %2, '%3', 0)")
                     .arg(id)
                     .arg(attr)
                     .arg(text));
    };
    // The same attribute type 1 comes back as the customer number for one element and the product
    // number for the other, depending on the role in which the weighing refers to it. "North" has
    // a name and nothing else.
    element(9801, "Baker", {{1, "K-1"}, {3, "Main St 1"}, {4, "00-001"}});
    element(9802, "Rolls", {{1, "P-7"}, {6, "ROL"}});
    element(9803, "North", {});
    // A template filled in three steps: column, attribute type, value. arg returns a new string,
    // so it can be used again. Numbers go in bare, while texts have to bring their quotes, as with
    // "'Flour'".
    const QString value =
        QStringLiteral("INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, %1, "
                       "IS_DELETED) VALUES (9701, %2, %3, 0)");
    // Attribute type 8 refers to the customer, 9 to the product and 97 to the depot; 17 holds the
    // piece count.
    Exec(value.arg("VALUE_ID_ELEMENT").arg(8).arg(9801));
    Exec(value.arg("VALUE_ID_ELEMENT").arg(9).arg(9802));
    Exec(value.arg("VALUE_ID_ELEMENT").arg(97).arg(9803));
    Exec(value.arg("VALUE_INTEGER").arg(17).arg(12));
    // The formula terminal's ingredient and trace code attributes.
    Exec("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, IS_DELETED) "
         "VALUES (84, 'Ingredient', 17, 0) MATCHING (ID)");
    Exec("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, IS_DELETED) "
         "VALUES (70, 'Trace code', 17, 0) MATCHING (ID)");
    Exec(value.arg("VALUE_TEXT_100").arg(84).arg("'Flour'"));
    Exec(value.arg("VALUE_TEXT_100").arg(70).arg("'TR-1'"));
    // The flattened copy differs from the attributes on purpose, by a trailing "c" or by 5 pieces
    // instead of 12, so each result shows which source it was read from.
    Exec(
        "INSERT INTO WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING, INT_8, TXT_8, VAL_01, VAL_03, VAL_04, INT_9, "
        "TXT_9, "
        "VAL_06, INT_17, VAL_DICT_1, INT_30, VAL_11, VAL_2) VALUES (9701, 9801, 'Baker c', 'K-1c', 'Addr c', "
        "'PC c', 9802, 'Rolls c', 'ROL c', 5, 'Dict', 3, 'END', 'Mixing')");

    const QString columns = "CUSTOMER_NAME, CUSTOMER_NR, CUSTOMER_ADDRESS, CUSTOMER_POSTCODE, PRODUCT_NAME, "
                            "PRODUCT_NR, PRODUCT_CODE, AMOUNT_COUNT";
    struct Case {
        const char* select;
        QString expected;
    };
    // Kind 1 still reads the product number P-7 from the element, next to flattened values. Kind 2
    // leaves the customer and the count null. The formula variant is called with kind 1 yet takes
    // customer and product from the attributes; the flattened row supplies only 3, END and Mixing.
    const QList<Case> cases = {
        {"%1, DEPOT_NAME, VAL_DICT_1 from WEIGHTING_SELECT_FOR_SERIES(0, %2, 0)",
         "Baker|K-1|Main St 1|00-001|Rolls|P-7|ROL|12|-|-"},
        {"%1, DEPOT_NAME, VAL_DICT_1 from WEIGHTING_SELECT_FOR_SERIES(0, %2, 1)",
         "Baker c|K-1c|Addr c|PC c|Rolls c|P-7|ROL c|5|-|Dict"},
        {"%1, DEPOT_NAME, VAL_DICT_1 from WEIGHTING_SELECT_FOR_SERIES(0, %2, 2)",
         "-|-|-|-|Rolls|P-7|ROL|-|North|-"},
        {"%1, PRINT_NR, LAST_PRINT, ACTIVITY_NAME, INGREDIENT_NAME, TRACE_CODE "
         "from QJ_WEIGHTING_SELECT_FOR_SERIES(0, %2, 1)",
         "Baker|K-1|Main St 1|00-001|Rolls|P-7|ROL|12|3|END|Mixing|Flour|TR-1"},
    };
    for (const Case& c : cases) {
        const QString sql =
            QStringLiteral("select ") + QString::fromLatin1(c.select).arg(columns).arg(series);
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql) && query.next())
            << sql.toStdString() << query.lastError().text().toStdString();
        QStringList row;
        // The width is taken from the result, as the formula variant selects 13 columns and the
        // others 10.
        for (int i = 0; i < query.record().count(); ++i)
            row << (query.value(i).isNull() ? QStringLiteral("-") : query.value(i).toString());
        EXPECT_EQ(row.join('|').toStdString(), c.expected.toStdString()) << c.select;
        // One weighing must give one row: a join that matched several attributes would repeat it.
        EXPECT_FALSE(query.next()) << c.select;
    }
}

} // namespace

// What the scale windows get once the series area is installed: ending a
// series closes it, and the next name follows today's numbered series.
TEST_F(DbSeries, ScaleWindowsEndTheSeriesAndNameTheNextThroughTheInstalledHooks) {
    TManagerSettings* settings = TManagerSettings::GetInstance();
    if (!settings->Settings())
        ASSERT_TRUE(settings->LoadSettings().IsOk);
    settings->Settings()->SetIdSeriesFormatNum(0);
    // Worked out by the program's own helper instead of from kToday, since that date is set only
    // on the fixture's service and the hooks do not use that object.
    const QString prefix = THelpFunctions::GetNumberPrefix(0);
    const qint32 open = StoreSeries(QStringLiteral("Open batch"));
    StoreSeries(prefix + QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("'%1'").arg(prefix));

    InstallSeriesShellHooks();
    TManagerCustomScale* station = TManagerCustomScale::GetInstance();
    // Installing the hooks fills these two members; the scale windows call the series code through
    // them.
    ASSERT_TRUE(station->UpdateEweighingSeries && station->NextSeriesName);
    EXPECT_EQ(station->UpdateEweighingSeries(2, open), open);
    // Rows come in ID order, so the first is the series stored first.
    EXPECT_EQ(StoredSeries().first(), QStringLiteral("Open batch|0|0|-|-"));
    // The stored number 4 under the same prefix makes the next one 5.
    EXPECT_EQ(station->NextSeriesName(), prefix + QStringLiteral("5"));
    // TearDown releases only the series manager, so these two are released here; the station would
    // otherwise carry its hooks into the next test.
    TManagerCustomScale::ReleaseInstance();
    TManagerWeightingSeries::ReleaseInstance();
}
