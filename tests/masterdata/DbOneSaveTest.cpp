/*
 * Hands the same items to TListSave and TMasterDataSave through one function type, then compares
 * the result record, the item objects and the rows of TEST_ITEMS. The fixture creates the table
 * for each test, and the tests loop over kCallers and call Reset first, so one caller's rows and
 * items do not reach the next. The scenarios are a save that runs its own transaction, one that
 * fails, one that joins an open transaction, and one that fails inside a joined one. Items show
 * whether a save is final: they keep ID 0 or the modified flag as long as it is not.
 */
#include "cConnectionFb.h"
#include "support/FirebirdTestDb.h"
#include "support/TestItemsTable.h"
#include "uListSave.h"
#include "uMasterDataSave.h"
#include "uMessageTexts.h"
#include "uSqlScript.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The list save of the users, access and element windows and the save of the
// master-data windows are one save with two sets of options. Both are driven
// here against the same table and must keep the save contract; where they
// differ on purpose, the table says so.

using TestItemsTable::TestItem;

namespace {

using TItems = std::vector<TestItem*>;

// One way to save, plus the expectations in which the two saves differ. Tests read those fields
// instead of branching on the caller.
struct TCaller {
    const char* Name;
    // Saves the modified items in their order, as the caller's window does.
    std::function<TResultRec(const TItems&)> Save;
    // A referenced row the database kept instead of deleting it.
    bool KeptRowStaysDeleted;
    // Info of an answer outside the save contract.
    QString NothingStoredInfo;
};

// The list save receives this finished text, while the master-data save receives the same sentence
// with %s and puts the name in itself. Both wordings must stay alike, because the tests compare
// both against this function.
QString TakenName(const QString& name) {
    return QStringLiteral("Name %1 already exists").arg(name);
}

// The lambda binds and executes one row and leaves transaction handling to SaveList, so a failing
// row can undo the rows before it.
TResultRec SaveAsList(const TItems& items) {
    QList<TItemDBBase*> list(items.begin(), items.end());
    TResultRec result;
    TListSave::SaveList(
        list,
        [](TItemDBBase& item, TResultRec& row) {
            QSqlQuery query(TConnectionFb::GetInstance()->Connection());
            // The constant 1 matches the ID_USER that SaveAsMasterData passes, so both callers
            // give the procedure the same arguments.
            query.prepare("EXECUTE PROCEDURE TEST_ITEM_INSERT_UPDATE(:ID, :NAME, :IS_DELETED, 1)");
            query.bindValue(":ID", item.Id());
            query.bindValue(":NAME", item.Name());
            query.bindValue(":IS_DELETED", item.IsDeleted() ? 1 : 0);
            TListSave::ExecInsertUpdate(query, item, TakenName(item.Name()), row);
        },
        result);
    return result;
}

// The caller drives the loop here: Write reports through the result given to the constructor, and
// the first false ends the function before Commit. The index passed along is what a failure
// reports, so a failing second item gives Value 1.
TResultRec SaveAsMasterData(const TItems& items) {
    TResultRec result;
    TMasterDataSave save(result);
    for (int index = 0; index < int(items.size()); ++index) {
        TestItem& item = *items.at(size_t(index));
        if (!save.Write(item, "TEST_ITEM_INSERT_UPDATE",
                        {{"ID", item.Id()},
                         {"NAME", item.Name()},
                         {"IS_DELETED", item.IsDeleted() ? 1 : 0},
                         {"ID_USER", 1}},
                        QStringLiteral("Name %s already exists"), index))
            return result;
    }
    // Reached only after every Write succeeded. In a transaction that was already open it does not
    // end that transaction; the joined-save test still expects InTransaction to be true
    // afterwards.
    save.Commit();
    return result;
}

// The empty text of the list save is an expected value: an answer outside the contract leaves its
// Info empty, while the master-data save reports a general message.
const TCaller kCallers[] = {
    {"list save", SaveAsList, false, QString()},
    {"master data save", SaveAsMasterData, true,
     QStringLiteral("An error has occurred while saving the element!")},
};

// How the transaction a save joined ends.
enum class TEnd { Commit, Rollback, ConnectionLost };

} // namespace

class DbOneSave : public LocalDatabaseTest {
protected:
    void SetUp() override {
        // The expected InfoMessage and error texts are compared in English.
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the script uses the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        TResultRec result;
        QSqlDatabase db = connection->Connection();
        TSqlScript::RunScript(db, TestItemsTable::kScript, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    }
    void TearDown() override {
        LocalDatabaseTest::TearDown();
        TFormResources::ReleaseInstance();
    }

    // Fresh items for each caller's run.
    TestItem* Add(qint32 id, const QString& name, bool deleted = false) {
        // The fixture owns the item and the returned pointer stays valid until Reset clears the
        // list. Growing the vector moves the unique_ptrs, not the items. An ID of 0 marks a row
        // the database does not have yet.
        items.push_back(std::make_unique<TestItem>(id, name));
        items.back()->SetIsDeleted(deleted);
        items.back()->SetIsModified(true);
        return items.back().get();
    }
    // The assertion only leaves this helper; the calling test records the failure and runs on.
    void Sql(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }
    // Returns -1 when the query fails, so an error cannot pass for an expected count of 0. The
    // condition "1 = 1" counts the whole table.
    int Count(const QString& where) {
        QSqlQuery query(connection->Connection());
        if (!query.exec("SELECT COUNT(*) FROM TEST_ITEMS WHERE " + where) || !query.next())
            return -1;
        return query.value(0).toInt();
    }
    // The order matters: a rollback can write IDs back into items of a joined save, so the items
    // are destroyed last. An open transaction is ended first, so that the DELETE does not run
    // inside it. Pointers from an earlier Add are invalid afterwards.
    void Reset() {
        if (connection->InTransaction())
            connection->Rollback();
        if (!connection->IsConnected())
            ASSERT_TRUE(connection->Connect({}, {}, {}, {}, true));
        Sql("DELETE FROM TEST_ITEMS");
        items.clear();
    }

    std::vector<std::unique_ptr<TestItem>> items;
};

TEST_F(DbOneSave, EveryStatusEndsAsTheCallerWantsIt) {
    for (const TCaller& caller : kCallers) {
        SCOPED_TRACE(caller.Name);
        Reset();
        // IS_REFERENCED = 1 makes this the row that the database deactivates instead of deleting.
        Sql("INSERT INTO TEST_ITEMS (ID, NAME, IS_REFERENCED) VALUES (400, 'Used', 1)");
        Sql("INSERT INTO TEST_ITEMS (ID, NAME) VALUES (401, 'Plain')");
        TestItem* inserted = Add(0, "Fresh");
        // The 0 refers to the item's own ID, which does not exist yet; the save has to replace it
        // together with the ID.
        inserted->childParentIds = {0};
        TestItem* renamed = Add(401, "Plain renamed");
        // Deleted before it was ever stored: the save must neither insert it nor give it an ID.
        TestItem* ghost = Add(0, "Ghost", true);
        TestItem* kept = Add(400, "Used", true);

        const TResultRec result = caller.Save({inserted, renamed, ghost, kept});
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        EXPECT_GE(inserted->Id(), 350); // 1
        EXPECT_EQ(inserted->childParentIds, std::vector<qint32>{inserted->Id()});
        EXPECT_EQ(Count("NAME = 'Plain renamed'"), 1); // 2
        EXPECT_EQ(Count("NAME = 'Ghost'"), 0);         // 3
        EXPECT_EQ(ghost->Id(), 0);
        EXPECT_EQ(Count("ID = 400 AND IS_ACTIVE = 0 AND IS_DELETED = 0"), 1); // 4
        EXPECT_EQ(kept->IsDeleted(), caller.KeptRowStaysDeleted);
        // A refused deletion is not an error: IsOk stays true and the notice arrives in
        // InfoMessage.
        EXPECT_EQ(result.InfoMessage, "Elements being deleted are linked to database - deleting refused! "
                                      "Elements have been deactivated.");
        for (const auto& item : items)
            EXPECT_FALSE(item->IsModified()) << item->Name().toStdString();
        // No transaction was open before the save, so the one it ran must be finished.
        EXPECT_FALSE(connection->InTransaction());
    }
}

TEST_F(DbOneSave, AFailingRowStoresNothingAndEveryRowMaySaveAgain) {
    struct TCase {
        const char* Name;
        const char* FailingName;
        // Info of the failure; empty: the caller's "nothing stored" text.
        QString Info;
    };
    // The failing name goes into the second row, so the first row has already been written when
    // the failure comes. "first" differs from "First" only in case and still counts as taken.
    const TCase cases[] = {
        {"a name already used in the same save", "first", TakenName("first")},
        {"an answer outside the contract", "refuse", QString()},
    };
    for (const TCaller& caller : kCallers) {
        for (const TCase& failing : cases) {
            SCOPED_TRACE(std::string(caller.Name) + ", " + failing.Name);
            Reset();
            TestItem* first = Add(0, "First");
            first->childParentIds = {0, 0};
            TestItem* second = Add(0, failing.FailingName);

            const TResultRec result = caller.Save({first, second});
            EXPECT_FALSE(result.IsOk);
            // Value is the zero-based position of the failing item, here the second of two.
            EXPECT_EQ(result.Value, 1);
            EXPECT_EQ(result.Info, failing.Info.isEmpty() ? caller.NothingStoredInfo : failing.Info);
            EXPECT_EQ(Count("1 = 1"), 0);
            // With a leftover ID, the repeated save below would treat this item as a stored row,
            // although the rollback removed it.
            EXPECT_EQ(first->Id(), 0);
            EXPECT_EQ(first->childParentIds, (std::vector<qint32>{0, 0}));
            EXPECT_TRUE(first->IsModified());
            EXPECT_TRUE(second->IsModified());
            EXPECT_FALSE(connection->InTransaction());

            // Only the name changes; the same objects are saved again without a Reset, which works
            // only if the failure left them as they were.
            second->SetName("Second");
            const TResultRec again = caller.Save({first, second});
            ASSERT_TRUE(again.IsOk) << again.Info.toStdString();
            EXPECT_EQ(Count("1 = 1"), 2);
            EXPECT_EQ(first->childParentIds, (std::vector<qint32>{first->Id(), first->Id()}));
        }
    }
}

// A save inside a transaction the caller runs: its rows are stored, and no
// longer modified, only when that transaction commits. Rolled back or lost
// with the connection, new rows get their ID 0 back and every row stays
// modified, so the next save stores them.
TEST_F(DbOneSave, AJoinedSaveIsFinalOnlyWhenItsTransactionCommits) {
    struct TCase {
        const char* Name;
        TEnd End;
    };
    const TCase cases[] = {
        {"commit", TEnd::Commit}, {"rollback", TEnd::Rollback}, {"connection lost", TEnd::ConnectionLost}};
    for (const TCaller& caller : kCallers) {
        for (const TCase& end : cases) {
            SCOPED_TRACE(std::string(caller.Name) + ", " + end.Name);
            Reset();
            Sql("INSERT INTO TEST_ITEMS (ID, NAME) VALUES (401, 'Plain')");
            TestItem* inserted = Add(0, "Fresh");
            inserted->childParentIds = {0};
            TestItem* renamed = Add(401, "Plain renamed");

            ASSERT_TRUE(connection->BeginTransaction());
            const TResultRec result = caller.Save({inserted, renamed});
            ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
            EXPECT_TRUE(connection->InTransaction());
            // Kept now, because a rollback sets the item's ID back to 0.
            const qint32 newId = inserted->Id();
            EXPECT_GE(newId, 350);
            EXPECT_TRUE(inserted->IsModified());
            EXPECT_TRUE(renamed->IsModified());

            switch (end.End) {
            case TEnd::Commit:
                ASSERT_TRUE(connection->Commit());
                break;
            case TEnd::Rollback:
                ASSERT_TRUE(connection->Rollback());
                break;
            case TEnd::ConnectionLost:
                // Losing the connection must undo the items just as a rollback does. The reconnect
                // is needed for the Count calls that follow.
                connection->Disconnect();
                ASSERT_TRUE(connection->Connect({}, {}, {}, {}, true));
                break;
            }
            const bool stored = end.End == TEnd::Commit;
            EXPECT_EQ(Count("NAME = 'Fresh'"), stored ? 1 : 0);
            EXPECT_EQ(inserted->Id(), stored ? newId : 0);
            // Holds for each ending: {newId} after the commit, {0} after the other two, because
            // the child reference follows the item's ID both ways.
            EXPECT_EQ(inserted->childParentIds, std::vector<qint32>{inserted->Id()});
            EXPECT_EQ(inserted->IsModified(), !stored);
            // Only IDs handed out by the save are taken back; a row that had one before keeps it.
            EXPECT_EQ(renamed->Id(), 401);
            EXPECT_EQ(renamed->IsModified(), !stored);
        }
    }
}

// The rows a failed save wrote must not reach the database with whatever the
// caller commits afterwards: the joined transaction is rolled back.
TEST_F(DbOneSave, AFailingRowRollsBackTheTransactionItJoined) {
    for (const TCaller& caller : kCallers) {
        SCOPED_TRACE(caller.Name);
        Reset();
        TestItem* first = Add(0, "First");
        TestItem* taken = Add(0, "first");
        ASSERT_TRUE(connection->BeginTransaction());
        // A row the caller wrote itself in the same transaction. It is lost too, which is why the
        // count below is 0 and not 1.
        Sql("INSERT INTO TEST_ITEMS (ID, NAME) VALUES (402, 'Caller')");

        const TResultRec result = caller.Save({first, taken});
        EXPECT_FALSE(result.IsOk);
        EXPECT_EQ(result.Info, TakenName("first"));
        EXPECT_FALSE(connection->InTransaction());
        // The failed save already ended the transaction, so the caller's own commit has nothing
        // left to commit and returns false.
        EXPECT_FALSE(connection->Commit());
        EXPECT_EQ(Count("1 = 1"), 0);
        EXPECT_EQ(first->Id(), 0);
        EXPECT_TRUE(first->IsModified());
    }
}
