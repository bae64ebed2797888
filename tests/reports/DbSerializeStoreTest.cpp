/*
 * Saves report templates as trees of rows in the SERIALIZATION table and checks what is stored,
 * loaded, refused or rolled back. SaveObject writes a root, a row per property of the input, and a
 * LIST row that holds the fields with their own property rows; LoadObject puts such a tree back
 * into existing objects by the root's id. LoadRows fetches the roots, which are then changed and
 * passed to SaveRow or SaveRoots. A save that fails is expected to leave the table as it was. Row
 * counts in the tests follow from the layout, so a change there changes them.
 */
#include "cConnectionFb.h"
#include "cItemReports.h"
#include "cItemSerializeDb.h"
#include "support/FirebirdTestDb.h"
#include "uMessageTexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Gives the item type, the list type, the stored properties of the input and those of each field.
// The five and three names become five rows under the root and three under each field, which the
// expected counts rely on.
const TSerializeLayout kLayout{QStringLiteral("ReportTemplate"),
                               QStringLiteral("TObjectList<cItemReports.TReportField>"),
                               {"DateStart", "DateStop", "IdScale", "IdWeightingType", "SortDescending"},
                               {"Checked", "ValueStr", "IdValue"}};

// Uses one id for both the field and its attribute type; that id is also the key Entries builds.
std::shared_ptr<TReportField> Field(qint32 idField, bool checked, const QString& filter = {}) {
    auto field = std::make_shared<TReportField>();
    field->SetIdField(idField);
    field->SetIdAttributeType(idField);
    field->SetChecked(checked);
    field->SetValueStr(filter);
    return field;
}

// The entries hold plain pointers taken from the shared ones, so the field list must outlive their
// use. The key is the field id as text, and LoadObject matches stored rows to targets by it.
QList<TSerializedEntry> Entries(const TReportFieldList& fields) {
    QList<TSerializedEntry> entries;
    for (const auto& field : fields)
        entries.append({field.get(), QString::number(field->IdField())});
    return entries;
}

class DbSerializeStore : public LocalDatabaseTest {
public:
    void SetUp() override {
        // The override hides the base SetUp, so it has to be called here for the database to be
        // prepared.
        LocalDatabaseTest::SetUp();
        input.SetDateType(3);
        // The 250 milliseconds make the round trip show whether the stored day number keeps
        // fractions of a second.
        input.SetDateStart(QDateTime(QDate(2026, 5, 1), QTime(6, 30, 15, 250)));
        input.SetDateStop(QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59)));
        input.SetIdScale(4);
        input.SetIdWeightingType(295);
        input.SetSortDescending(true);
    }
    // Returns name, value and deleted flag as text, with a null flag read as 0. Deleted rows are
    // included unless the condition excludes them, and the order by ID lets the tests pick rows by
    // index.
    QList<QStringList> Rows(const QString& where) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec("select NAME, VALUE_STR, COALESCE(IS_DELETED, 0) from SERIALIZATION where " +
                               where + " order by ID"))
            << query.lastError().text().toStdString();
        QList<QStringList> rows;
        while (query.next())
            rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
        return rows;
    }
    QSqlDatabase Db() const { return connection->Connection(); }
    int Count(const QString& where) { return static_cast<int>(Rows(where).size()); }
    // The returned value is the root's id after a successful save, so IsOk should be checked
    // before it is used.
    qint32 Save(const QString& name, const TReportFieldList& fields, TResultRec& result) {
        store.SaveObject(name, true, false, kLayout, &input, Entries(fields), result);
        return result.Value;
    }

    TServiceSerializeDB store;
    TInputForReport input;
};

TEST_F(DbSerializeStore, AnObjectAndItsListComeBackWithPlacesAndValues) {
    const TReportFieldList fields{Field(-3, true, "100"), Field(10, false), Field(-6, true)};
    TResultRec result;
    const qint32 root = Save("Daily net", fields, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    ASSERT_GT(root, 0);
    // Counts direct children of the root: the five properties and the LIST row. The fields hang
    // below LIST and are not included.
    EXPECT_EQ(Count(QStringLiteral("ID_PARENT = %1").arg(root)), 5 + 1);

    TInputForReport loaded;
    // The targets stand in another order than the saved fields and start with the opposite Checked
    // value, so a load that changed nothing would fail. Field 77 was never saved.
    const TReportFieldList targets{Field(-6, false), Field(-3, false), Field(10, true), Field(77, true)};
    for (const auto& field : targets)
        field->SetStoredPosition(-1);
    // The position is the place in the stored list: -3 gets 0, 10 gets 1 and -6 gets 2. The cast
    // holds because Entries puts nothing but TReportField objects in the list.
    store.LoadObject(kLayout, root, Entries(targets), &loaded, [](QObject& entry, int position) {
        static_cast<TReportField&>(entry).SetStoredPosition(position);
    });
    EXPECT_EQ(loaded.DateStart(), input.DateStart());
    EXPECT_EQ(loaded.DateStop(), input.DateStop());
    EXPECT_EQ(loaded.IdScale(), 4);
    EXPECT_TRUE(loaded.GetSortDescending());
    EXPECT_EQ(targets[1]->StoredPosition(), 0);
    EXPECT_EQ(targets[1]->ValueStr(), "100");
    EXPECT_TRUE(targets[1]->Checked());
    EXPECT_EQ(targets[2]->StoredPosition(), 1);
    EXPECT_FALSE(targets[2]->Checked());
    EXPECT_EQ(targets[0]->StoredPosition(), 2);
    EXPECT_EQ(targets[3]->StoredPosition(), -1) << "a field the definition does not name is left alone";

    TItemSerializeDbList roots;
    // Parent 0 asks for the roots, whose ID_PARENT is null in the table, so the template's child
    // rows don't appear here.
    ASSERT_TRUE(store.LoadRows("ReportTemplate", 0, roots, 0));
    ASSERT_EQ(roots.size(), 1);
    EXPECT_EQ(roots[0]->IdWeightingType(), 295);
    EXPECT_TRUE(roots[0]->IsDefault());
    EXPECT_FALSE(roots[0]->IsModified());
}

TEST_F(DbSerializeStore, FieldsSharingAKeyAreStoredOnceAndTheListIsKept) {
    const TReportFieldList fields{Field(-3, true, "first"), Field(-3, false, "second"), Field(-6, true)};
    TResultRec result;
    const qint32 root = Save("Twice", fields, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // The fields are children of the LIST row, and the value of each one, at index 1, is its key.
    // Three fields with two different keys leave two rows.
    const QList<QStringList> list = Rows(QStringLiteral("ID_PARENT = (select ID from SERIALIZATION where "
                                                        "ID_PARENT = %1 and NAME = 'LIST')")
                                             .arg(root));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0][1], "-3");
    EXPECT_EQ(list[1][1], "-6");

    const TReportFieldList targets{Field(-3, false), Field(-3, true)};
    // Without an object and a callback just the fields are loaded. The second target shares the
    // key -3 but finds no row left, so its filter stays empty.
    store.LoadObject(kLayout, root, Entries(targets), nullptr, {});
    EXPECT_EQ(targets[0]->ValueStr(), "first") << "the first field of a key takes the stored row";
    EXPECT_EQ(targets[1]->ValueStr(), "");
}

TEST_F(DbSerializeStore, EdgeCases) {
    // Each case receives the fixture as a parameter. An ASSERT inside a case leaves that case
    // alone, and the loop below goes on with the next.
    struct Case {
        const char* Name;
        std::function<void(DbSerializeStore&)> Run;
    };
    const Case cases[] = {
        {"dates written with a comma read back exactly",
         [](DbSerializeStore& t) {
             TResultRec result;
             const qint32 root = t.Save("Comma", {}, result);
             ASSERT_TRUE(result.IsOk);
             // Seventeen significant digits are enough to restore a double exactly, so the comma
             // is the one thing that differs from a normal save.
             const QString start =
                 QString::number(TServiceSerializeDB::ToDayNumber(t.input.DateStart()), 'g', 17)
                     .replace('.', ',');
             QSqlQuery query(t.Db());
             ASSERT_TRUE(
                 query.exec(QStringLiteral("update SERIALIZATION set VALUE_STR = '%1' where ID_PARENT = "
                                           "%2 and NAME = 'DateStart'")
                                .arg(start)
                                .arg(root)));
             // Confirms that the comma really is in the table; otherwise the load would prove
             // nothing about reading it.
             ASSERT_TRUE(
                 t.Rows(QStringLiteral("ID_PARENT = %1 and NAME = 'DateStart'").arg(root))[0][1].contains(
                     ','));
             TInputForReport loaded;
             t.store.LoadObject(kLayout, root, {}, &loaded, {});
             EXPECT_EQ(loaded.DateStart(), t.input.DateStart());
         }},
        {"the written decimal mark is a point whatever the locale",
         [](DbSerializeStore& t) {
             TResultRec result;
             const qint32 root = t.Save("Point", {}, result);
             const QString stored =
                 t.Rows(QStringLiteral("ID_PARENT = %1 and NAME = 'DateStart'").arg(root))[0][1];
             // 1 May 2026 is day 46143 counted from 30 December 1899, and 06:30:15.250 adds about
             // 0.27101 after the point.
             EXPECT_TRUE(stored.startsWith("46143.")) << stored.toStdString();
         }},
        {"deleting a root marks its whole tree deleted, at any depth",
         [](DbSerializeStore& t) {
             TResultRec result;
             const qint32 root = t.Save("Deep", {Field(-3, true)}, result);
             ASSERT_TRUE(result.IsOk);
             // A fifth level below the field's property rows.
             TItemSerializeDbList rows;
             QSqlQuery query(t.Db());
             // The highest id belongs to the row saved last, a property row of the field, which is
             // the deepest level so far.
             ASSERT_TRUE(query.exec("select max(ID) from SERIALIZATION"));
             query.next();
             TItemSerializeDb deeper;
             deeper.Clear();
             deeper.SetName("Extra");
             deeper.SetItemType("ReportTemplate");
             deeper.SetIdParent(query.value(0).toInt());
             t.store.SaveRow(deeper, result);
             ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
             const int live = t.Count("COALESCE(IS_DELETED, 0) = 0");
             // Root, five properties, LIST, one field, its three properties and the extra row:
             // twelve in all.
             EXPECT_EQ(live, 1 + 5 + 1 + 1 + 3 + 1);

             TItemSerializeDb rootRow;
             t.store.LoadRows("ReportTemplate", 0, rows, 0);
             // The flag is set on the root alone; SaveRow has to carry it down to the other eleven
             // rows. They are marked, not removed, so the deleted count equals the earlier live
             // count.
             rows[0]->SetIsDeleted(true);
             t.store.SaveRow(*rows[0], result);
             ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
             EXPECT_EQ(t.Count("COALESCE(IS_DELETED, 0) = 0"), 0);
             EXPECT_EQ(t.Count("IS_DELETED = 1"), live);
             (void)root;
         }},
        {"a name differing only in letter case is refused and nothing is stored",
         [](DbSerializeStore& t) {
             TResultRec result;
             t.Save("Daily Net", {Field(-3, true)}, result);
             ASSERT_TRUE(result.IsOk);
             // Counts every row, so a root or child left behind by the refused save would show.
             const int before = t.Count("1 = 1");
             TResultRec second;
             t.Save("DAILY NET", {Field(-3, true)}, second);
             EXPECT_FALSE(second.IsOk);
             EXPECT_EQ(second.Info, "Template DAILY NET exists. Correct the name.");
             EXPECT_EQ(t.Count("1 = 1"), before);
         }},
        {"a field row that fails rolls the whole template back",
         [](DbSerializeStore& t) {
             TResultRec result;
             // The first field is valid and the second has a filter of 300 characters, so the
             // failure comes after earlier rows of the same template were written; they must
             // vanish too.
             t.Save("Too long", {Field(-3, true), Field(-6, true, QString(300, 'x'))}, result);
             EXPECT_FALSE(result.IsOk);
             EXPECT_EQ(t.Count("1 = 1"), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QSqlQuery query(connection->Connection());
        // Cases expect absolute counts such as 0 or 12, so each one has to start from an empty
        // table.
        ASSERT_TRUE(query.exec("delete from SERIALIZATION"));
        c.Run(*this);
    }
}

TEST_F(DbSerializeStore, AWindowSaveWhoseSecondRowFailsStoresNothing) {
    TResultRec result;
    Save("Alpha", {}, result);
    Save("Beta", {}, result);
    Save("Gamma", {}, result);
    TItemSerializeDbList roots;
    ASSERT_TRUE(store.LoadRows("ReportTemplate", 0, roots, 0));
    ASSERT_EQ(roots.size(), 3);
    roots[0]->Rename("Alpha 2");
    roots[0]->SetEmailDaily(true);
    // Differs from the existing Gamma in letter case alone, so the second row is refused after the
    // first, valid one was handled.
    roots[1]->Rename("gamma");
    const qint32 idBeta = roots[1]->Id();

    TResultRec save;
    store.SaveRoots(roots, save);
    EXPECT_FALSE(save.IsOk);
    // On failure Value is the index in the list of the refused row, here 1, not an id.
    EXPECT_EQ(save.Value, 1);
    EXPECT_EQ(save.Info, "Template gamma exists. Correct the name.");
    // Both rows stay marked as modified, also the one that was valid, because its change was
    // rolled back and a later save must still write it.
    EXPECT_TRUE(roots[0]->IsModified());
    EXPECT_TRUE(roots[1]->IsModified());
    EXPECT_EQ(roots[1]->Id(), idBeta);
    EXPECT_EQ(Rows("ID_PARENT is null")[0], (QStringList{"Alpha", "Alpha", "0"}));

    // Correcting the one name is enough: the same list is saved again and both pending changes go
    // in together.
    roots[1]->Rename("Beta 2");
    store.SaveRoots(roots, save);
    ASSERT_TRUE(save.IsOk) << save.Info.toStdString();
    EXPECT_FALSE(roots[0]->IsModified());
    // Rename changes the name and the value alike, and the mail flag set before the failed save is
    // stored as well.
    EXPECT_EQ(Rows("ID_PARENT is null and EMAIL_DAILY = 1")[0], (QStringList{"Alpha 2", "Alpha 2", "0"}));
}

} // namespace
