/*
 * Calls the stored procedures of the master data directly by SQL, without the manager classes, and
 * checks both what they return and the rows they leave behind. Each test inserts the rows it
 * needs, then runs the procedure and reads the tables again. Products are elements of type 2 whose
 * code is kept as the value of attribute type 6, which the search and import tests rely on.
 */
#include "MasterDataDbTest.h"

#include <QSqlRecord>

namespace {

class DbMasterDataProcedures : public MasterDataDbTest {
protected:
    // Inserts the element first, because the row with its code needs the id that "returning" gives
    // back.
    qint32 Product(const QString& name, const QString& code, bool active = true) {
        const qint32 id =
            Sql("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) values (?, 2, ?, 0) "
                "returning ID",
                {name, active ? 1 : 0})
                .toInt();
        Sql("insert into ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) "
            "values (?, 6, ?, 0)",
            {id, code});
        return id;
    }

    // Keeps the order in which the rows arrive, so comparing with a list checks the order as well.
    // A query that fails is recorded as a test failure and gives an empty list.
    QList<qint32> Ids(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.prepare(sql));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        QList<qint32> ids;
        while (query.next())
            ids.append(query.value(0).toInt());
        return ids;
    }
};

TEST_F(DbMasterDataProcedures, ElementTypeCanBeDeletedOnlyWhenUnused) {
    for (const char* name : {"Free", "Used", "Kind"})
        Sql("insert into ELEMENT_TYPES (NAME, IS_ACTIVE, IS_DELETED) values (?, 1, 0)", {QString(name)});
    const qint32 freeType = Sql("select ID from ELEMENT_TYPES where NAME = 'Free'").toInt();
    const qint32 usedType = Sql("select ID from ELEMENT_TYPES where NAME = 'Used'").toInt();
    const qint32 kindType = Sql("select ID from ELEMENT_TYPES where NAME = 'Kind'").toInt();
    Sql("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) values ('x', ?, 1, 0)",
        {usedType});
    // A type is also in use when an attribute type refers to it as its kind, even with no element
    // of that type.
    Sql("insert into ATTRIBUTE_TYPES (NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) values ('k', "
        "21, ?, 1, 0)",
        {kindType});

    // Types 2 and 300 are refused for their own sake, the next two because something refers to
    // them. Only the unused new type may go.
    const QList<std::pair<qint32, int>> cases = {
        {2, 0}, {300, 0}, {usedType, 0}, {kindType, 0}, {freeType, 1}};
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(Sql("select STATUS from ELEMENT_TYPE_CAN_DELETE(?)", {id}).toInt(), expected) << id;

    // Deleting the used type keeps it, switched off.
    EXPECT_EQ(Sql("execute procedure ELEMENT_TYPE_INSERT_UPDATE(1, 1, 1, 'Used', ?)", {usedType}).toInt(), 4);
    EXPECT_EQ(Sql("select IS_DELETED from ELEMENT_TYPES where ID = ?", {usedType}).toInt(), 0);
    EXPECT_EQ(Sql("select IS_ACTIVE from ELEMENT_TYPES where ID = ?", {usedType}).toInt(), 0);
}

TEST_F(DbMasterDataProcedures, ProductSearchByPartOfNameOrCode) {
    const qint32 oats = Product("Oats", "zb-100");
    const qint32 barley = Product("Barley", "ZB-200");
    const qint32 rye = Product("Rye zb", "R-1", false);
    Product("Wheat", "W-1");

    // With 0 as the second argument inactive products are found too. Case is ignored: "Zb" matches
    // the codes zb-100 and ZB-200 and the name "Rye zb".
    EXPECT_EQ(Ids("select ID from ELEMENT_SEARCH_LIST(2, 0, ?)", {"Zb"}), (QList<qint32>{oats, barley, rye}));
    // With 1 only active products are listed, so rye drops out.
    EXPECT_EQ(Ids("select ID from ELEMENT_SEARCH_LIST(2, 1, ?)", {"zB"}), (QList<qint32>{oats, barley}));
    // The percent sign is searched for as plain text; as a wildcard it would return all four
    // products.
    EXPECT_EQ(Ids("select ID from ELEMENT_SEARCH_LIST(2, 0, ?)", {"%"}), QList<qint32>{});
}

TEST_F(DbMasterDataProcedures, ImportUpdatesByCodeAndDeleteAllMarksEveryProduct) {
    const QString import = "execute procedure ELEMENT_IMPORT_DATA(2, ?, 'Grain', ?, 'L1', 10, 20, 0)";
    const qint32 first = Sql(import, {"C-1", "Corn"}).toInt();
    // The code C-1 decides which product is meant, so the second import returns the same id and
    // changes the name.
    const qint32 again = Sql(import, {"C-1", "Corn, dried"}).toInt();
    EXPECT_EQ(first, again);
    EXPECT_EQ(Sql("select NAME from ELEMENTS where ID = ?", {first}).toString(), "Corn, dried");
    // Still five values after two imports: the second one replaced them and did not add a second
    // set.
    EXPECT_EQ(
        Count("select count(*) from ELEMENT_ATTR_VALUES where ID_ELEMENT = ? and IS_DELETED = 0", {first}),
        5);
    EXPECT_DOUBLE_EQ(
        Sql("select VALUE_FLOAT from ELEMENT_ATTR_VALUES where ID_ELEMENT = ? and ID_ATTRIBUTE_TYPE = 19",
            {first})
            .toDouble(),
        20.0);
    // This product did not come from an import, and the customer below is of another type.
    // Deleting all must reach the first and spare the second.
    const qint32 other = Product("Soy", "S-1");
    Sql("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) values ('Customer', 1, 1, 0)");

    // The last argument switches the procedure from importing to marking every element of the
    // given type as deleted, along with its values. The other arguments are left empty.
    EXPECT_EQ(Sql("execute procedure ELEMENT_IMPORT_DATA(2, '', '', '', '', 0, 0, 1)").toInt(), 0);
    EXPECT_EQ(Count("select count(*) from ELEMENTS where ID_ELEMENT_TYPE = 2 and IS_DELETED = 0"), 0);
    EXPECT_EQ(Count("select count(*) from ELEMENT_ATTR_VALUES where ID_ELEMENT in (?, ?) and IS_DELETED = 0",
                    {first, other}),
              0);
    EXPECT_EQ(Count("select count(*) from ELEMENTS where ID_ELEMENT_TYPE = 1 and IS_DELETED = 0"), 1);
}

TEST_F(DbMasterDataProcedures, PrintoutNumbersTheOpenWeighingsOfASeries) {
    Sql("insert into SCALES (ID, NAME, IS_DELETED) values (301, 'Line', 0)");
    const qint32 series =
        Sql("insert into WEIGHTING_SERIES (NAME, IS_ACTIVE, IS_DELETED) values ('P-7', 1, 0) returning ID")
            .toInt();
    QList<qint32> weighings;
    for (int i = 0; i < 3; ++i)
        weighings.append(
            Sql("insert into WEIGHTINGS (ID_SCALE, ID_WEIGHTING_SERIES, IS_DELETED) values (301, ?, 0) "
                "returning ID",
                {series})
                .toInt());
    // The first weighing already carries number 4, so it is closed, while the other two have no
    // number and are open.
    Sql("insert into WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING, INT_30) values (?, 4)", {weighings.at(0)});

    // Run as the program runs its writes: in a transaction it commits.
    ASSERT_TRUE(connection->BeginTransaction());
    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(query.prepare("execute procedure QJ_WEIGHT_ATTR_PRINT_UPDATE(301, '', 1)"));
    // The procedure returns its results as a row, so next() has to fetch it before record() holds
    // any values.
    ASSERT_TRUE(query.exec() && query.next()) << query.lastError().text().toStdString();
    EXPECT_EQ(query.record().value("ID_SERIES").toInt(), series);
    EXPECT_EQ(query.record().value("ID_WEIGHING").toInt(), weighings.at(2));
    EXPECT_EQ(query.record().value("CURRENT_PRINT_NR").toInt(), 4);
    EXPECT_EQ(query.record().value("NEXT_PRINT_NR").toInt(), 5);
    // Ends the statement before the commit, as its result set would otherwise still be open.
    query.finish();
    ASSERT_TRUE(connection->Commit());
    // Both open weighings share the one new number, 4 + 1 = 5; they are not numbered 5 and 6. The
    // number is kept in two tables, which must agree.
    for (qint32 id : {weighings.at(1), weighings.at(2)}) {
        EXPECT_EQ(Sql("select INT_30 from WEIGHT_ATTR_CUSTOM_VAL where ID_WEIGHTING = ?", {id}).toInt(), 5);
        EXPECT_EQ(Sql("select VAL_11 from WEIGHT_ATTR_CUSTOM_VAL where ID_WEIGHTING = ?", {id}).toString(),
                  "END");
        EXPECT_EQ(Sql("select VALUE_INTEGER from WEIGHT_ATTR_VALUES where ID_WEIGHTING = ? and "
                      "ID_ATTRIBUTE_TYPE = 90",
                      {id})
                      .toInt(),
                  5);
    }
    EXPECT_EQ(
        Sql("select INT_30 from WEIGHT_ATTR_CUSTOM_VAL where ID_WEIGHTING = ?", {weighings.at(0)}).toInt(),
        4);

    // Nothing open any more: the number stays.
    QSqlQuery again(connection->Connection());
    // The series is given by name here, where the first call left it empty and got P-7 as well.
    // The current number is now 5, and the next one is also 5.
    ASSERT_TRUE(again.exec("execute procedure QJ_WEIGHT_ATTR_PRINT_UPDATE(301, 'P-7', 0)") && again.next());
    EXPECT_EQ(again.record().value("CURRENT_PRINT_NR").toInt(), 5);
    EXPECT_EQ(again.record().value("NEXT_PRINT_NR").toInt(), 5);
}

TEST_F(DbMasterDataProcedures, BarcodeAndNameLookUps) {
    const qint32 oats = Product("Oats", "O-1");
    Sql("insert into ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) "
        "values (?, 63, '5901234123457', 0)",
        {oats});
    // Spaces around the barcode are ignored. The second argument limits the search to one element
    // type, so type 1 finds nothing below.
    EXPECT_EQ(Ids("select ID from ELEMENT_SELECT_BY_BARCODE(' 5901234123457 ', 2)"), QList<qint32>{oats});
    EXPECT_TRUE(Ids("select ID from ELEMENT_SELECT_BY_BARCODE('5901234123457', 1)").isEmpty());
    EXPECT_EQ(Ids("select ID_ELEMENT from ELEMENT_SELECT_BY_NAME('Oats', 2)"), QList<qint32>{oats});
    // Unlike the search by part of a name, this look-up respects case.
    EXPECT_TRUE(Ids("select ID_ELEMENT from ELEMENT_SELECT_BY_NAME('oats', 2)").isEmpty());
}

} // namespace
