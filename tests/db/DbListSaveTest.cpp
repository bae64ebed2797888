/*
 * Tests the shared list save with a small table and procedure made only for these tests. Save()
 * hands the records to TListSave::SaveList, which calls back for a row to be written; the callback
 * binds the record's values and leaves the procedure's answer to ExecInsertUpdate. The rows share
 * one transaction, so one failure undoes them all and the records in memory must go back to their
 * earlier state. Tests therefore compare three things after a save: the result, the table and the
 * records.
 */
#include "cConnectionFb.h"
#include "cItemDBBase.h"
#include "support/FirebirdTestDb.h"
#include "support/TestItemsTable.h"
#include "uListSave.h"
#include "uMessageTexts.h"
#include "uSqlScript.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using TestItemsTable::TestItem;

} // namespace

class DbListSaveTest : public DataFolderTest {
protected:
    void SetUp() override {
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        QString error;
        // The template has to be in place before Connect opens that path. Each test thus starts
        // from a fresh copy, to which the script below adds its table and procedure.
        ASSERT_TRUE(FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Base,
                                                 TConnectionFb::LocalDatabasePath(), error))
            << error.toStdString();
        ASSERT_TRUE(connection.Connect({}, {}, {}, {}, true)) << connection.LastError().toStdString();
        QSqlDatabase db = connection.Connection();
        TResultRec result;
        TSqlScript::RunScript(db, TestItemsTable::kScript, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    }
    void TearDown() override { TFormResources::ReleaseInstance(); }

    // The vector holds pointers to the items, so the pointer returned here stays valid when later
    // additions make the vector grow.
    TestItem* Add(qint32 id, const QString& name, bool modified = true) {
        items.push_back(std::make_unique<TestItem>(id, name));
        items.back()->SetIsModified(modified);
        return items.back().get();
    }
    // Keeps the order of items, so an index reported in result.Value can be used on items
    // directly. The pointers don't own the records.
    QList<TItemDBBase*> List() {
        QList<TItemDBBase*> list;
        for (auto& item : items)
            list.append(item.get());
        return list;
    }
    void Save(TResultRec& result) {
        TListSave::SaveList(
            List(),
            [this](TItemDBBase& item, TResultRec& row) {
                QSqlQuery q(connection.Connection());
                q.prepare("EXECUTE PROCEDURE TEST_ITEM_INSERT_UPDATE(?, ?, ?, ?)");
                q.addBindValue(item.Id());
                q.addBindValue(item.Name());
                q.addBindValue(item.IsDeleted() ? 1 : 0);
                q.addBindValue(1);
                // The text is prepared for each row in advance and shows up in the result only
                // when the name turns out to be taken.
                TListSave::ExecInsertUpdate(
                    q, item, QStringLiteral("Name %1 already exists").arg(item.Name()), row, &connection);
            },
            result, &connection);
    }
    // Gives -1 when the query fails, so a mistake in the condition can't pass for a count of 0.
    int Count(const QString& where = "1 = 1") {
        QSqlQuery q(connection.Connection());
        if (!q.exec("SELECT COUNT(*) FROM TEST_ITEMS WHERE " + where) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    TConnectionFb connection;
    std::vector<std::unique_ptr<TestItem>> items;
};

TEST_F(DbListSaveTest, FailedRowRollsBackTheListAndRestoresTheEntities) {
    TestItem* first = Add(0, "Alpha");
    first->childParentIds = {0, 0};
    Add(0, "Beta", false); // unmodified rows are skipped but keep their index
    Add(0, "Gamma", false);
    Add(0, "Delta");
    Add(0, "alpha"); // index 4: the name is taken by row 0 in the same save

    TResultRec result;
    // Rows 0 and 3 are written, 1 and 2 are skipped, and row 4 fails because "alpha" matches
    // "Alpha" when case is ignored.
    Save(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Value, 4);
    EXPECT_EQ(result.Info, "Name alpha already exists");
    EXPECT_EQ(Count(), 0); // Alpha and Delta were rolled back
    // The entities claim nothing that is not stored: pre-save IDs (children
    // follow) and still modified.
    EXPECT_EQ(first->Id(), 0);
    EXPECT_EQ(first->childParentIds, (std::vector<qint32>{0, 0}));
    EXPECT_TRUE(first->IsModified());
    EXPECT_EQ(items[3]->Id(), 0);
    EXPECT_TRUE(items[3]->IsModified());
    EXPECT_FALSE(items[1]->IsModified());
    EXPECT_FALSE(connection.InTransaction());

    // Corrected, the same list saves: new IDs, children carry them.
    items[4]->SetName("Epsilon");
    Save(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Alpha, Delta and Epsilon are stored; Beta and Gamma are still unmodified and so are skipped
    // again.
    EXPECT_EQ(Count(), 3);
    EXPECT_GE(first->Id(), 350);
    EXPECT_EQ(first->childParentIds, (std::vector<qint32>{first->Id(), first->Id()}));
    for (auto& item : items)
        EXPECT_FALSE(item->IsModified()) << item->Name().toStdString();
}

TEST_F(DbListSaveTest, StatusesOfTheSaveProcedure) {
    QSqlQuery q(connection.Connection());
    // These rows are inserted directly so that their ids are known and the first one counts as
    // referenced, which turns its deletion into a deactivation.
    ASSERT_TRUE(q.exec("INSERT INTO TEST_ITEMS (ID, NAME, IS_REFERENCED) VALUES (400, 'Used', 1)"));
    ASSERT_TRUE(q.exec("INSERT INTO TEST_ITEMS (ID, NAME) VALUES (401, 'Plain')"));

    TestItem* newDeleted = Add(0, "Ghost");
    newDeleted->SetIsDeleted(true);
    TestItem* referenced = Add(400, "Used");
    referenced->SetIsDeleted(true);
    TestItem* renamed = Add(401, "Plain renamed");

    TResultRec result;
    Save(result);
    // A refused deletion doesn't fail the save. The notice goes to InfoMessage, and the record's
    // deleted mark is taken back to match the row that is still stored.
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Count("NAME = 'Ghost'"), 0);                                // 3: not inserted
    EXPECT_EQ(Count("ID = 400 AND IS_ACTIVE = 0 AND IS_DELETED = 0"), 1); // 4: deactivated
    EXPECT_FALSE(referenced->IsDeleted());
    EXPECT_EQ(result.InfoMessage,
              "Elements being deleted are linked to database - deleting refused! Elements have "
              "been deactivated.");
    EXPECT_EQ(Count("NAME = 'Plain renamed'"), 1); // 2
    EXPECT_FALSE(renamed->IsModified());
}

TEST_F(DbListSaveTest, NothingDoneIsAFailureWithoutMessage) {
    Add(0, "Fine");
    Add(0, "refuse");
    TResultRec result;
    Save(result);
    EXPECT_FALSE(result.IsOk);
    // The second row fails without a text, unlike a taken name, so the index is the only hint to
    // the cause. "Fine" was handled before it but isn't kept.
    EXPECT_EQ(result.Value, 1);
    EXPECT_TRUE(result.Info.isEmpty());
    EXPECT_EQ(Count(), 0);
}

TEST_F(DbListSaveTest, NothingModifiedOrNotConnected) {
    Add(0, "Idle", false);
    TResultRec result;
    Save(result);
    EXPECT_TRUE(result.IsOk); // nothing to do

    Add(0, "Pending");
    // The missing connection matters only now that a modified record is waiting. That record must
    // stay modified, or a later save would skip it and the change would be lost.
    connection.Disconnect();
    Save(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.isEmpty()); // the window shows nothing
    EXPECT_TRUE(items.back()->IsModified());
}
