#include "cConnectionFb.h"
#include "cItemDBBase.h"
#include "support/FirebirdTestDb.h"
#include "uListSave.h"
#include "uMessageTexts.h"
#include "uSqlScript.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A small entity table with the usual save procedure: statuses 1 (insert),
// 2 (update), 3 (new row already deleted), 4 (row referenced: deactivated
// instead of deleted), -1 (name in use), 0 (the row asked to be refused).
const char* kFixture = R"(
CREATE TABLE TEST_ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(50), IS_DELETED SMALLINT DEFAULT 0,
                         IS_ACTIVE SMALLINT DEFAULT 1, IS_REFERENCED SMALLINT DEFAULT 0);
CREATE SEQUENCE GEN_TEST_ITEMS_ID START WITH 350;
COMMIT WORK;
SET TERM ^ ;
CREATE OR ALTER PROCEDURE TEST_ITEM_INSERT_UPDATE (ID INTEGER, NAME VARCHAR(50), IS_DELETED SMALLINT, ID_USER INTEGER)
RETURNS (STATUS INTEGER, NEW_ID INTEGER)
AS
BEGIN
  STATUS = 0;
  NEW_ID = ID;
  IF (NAME = 'refuse') THEN EXIT;
  IF (IS_DELETED = 0 AND EXISTS (SELECT 1 FROM TEST_ITEMS T WHERE UPPER(T.NAME) = UPPER(:NAME)
      AND T.IS_DELETED = 0 AND T.ID <> COALESCE(:ID, 0))) THEN
  BEGIN
    STATUS = -1;
    EXIT;
  END
  IF (COALESCE(ID, 0) <= 0) THEN
  BEGIN
    IF (IS_DELETED = 1) THEN
    BEGIN
      STATUS = 3;
      EXIT;
    END
    NEW_ID = NEXT VALUE FOR GEN_TEST_ITEMS_ID;
    INSERT INTO TEST_ITEMS (ID, NAME) VALUES (:NEW_ID, :NAME);
    STATUS = 1;
    EXIT;
  END
  IF (IS_DELETED = 1 AND EXISTS (SELECT 1 FROM TEST_ITEMS T WHERE T.ID = :ID AND T.IS_REFERENCED = 1)) THEN
  BEGIN
    UPDATE TEST_ITEMS SET NAME = :NAME, IS_ACTIVE = 0 WHERE ID = :ID;
    STATUS = 4;
    EXIT;
  END
  UPDATE TEST_ITEMS SET NAME = :NAME, IS_DELETED = :IS_DELETED WHERE ID = :ID;
  STATUS = 2;
END^
SET TERM ; ^
COMMIT WORK;
)";

// A parent hands its ID to its child rows, as the entities with children do.
class TestItem : public TItemDBBase {
public:
    using TItemDBBase::TItemDBBase;
    void SetId(qint32 value) override {
        TItemDBBase::SetId(value);
        for (qint32& parentId : childParentIds)
            parentId = value;
    }
    std::vector<qint32> childParentIds;
};

} // namespace

class DbListSaveTest : public DataFolderTest {
protected:
    void SetUp() override {
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        QString error;
        ASSERT_TRUE(FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Base,
                                                 TConnectionFb::LocalDatabasePath(), error))
            << error.toStdString();
        ASSERT_TRUE(connection.Connect({}, {}, {}, {}, true)) << connection.LastError().toStdString();
        QSqlDatabase db = connection.Connection();
        TResultRec result;
        TSqlScript::RunScript(db, kFixture, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    }
    void TearDown() override { TFormResources::ReleaseInstance(); }

    TestItem* Add(qint32 id, const QString& name, bool modified = true) {
        items.push_back(std::make_unique<TestItem>(id, name));
        items.back()->SetIsModified(modified);
        return items.back().get();
    }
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
                TListSave::ExecInsertUpdate(
                    q, item, QStringLiteral("Name %1 already exists").arg(item.Name()), row, &connection);
            },
            result, &connection);
    }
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
    EXPECT_EQ(Count(), 3);
    EXPECT_GE(first->Id(), 350);
    EXPECT_EQ(first->childParentIds, (std::vector<qint32>{first->Id(), first->Id()}));
    for (auto& item : items)
        EXPECT_FALSE(item->IsModified()) << item->Name().toStdString();
}

TEST_F(DbListSaveTest, StatusesOfTheSaveProcedure) {
    QSqlQuery q(connection.Connection());
    ASSERT_TRUE(q.exec("INSERT INTO TEST_ITEMS (ID, NAME, IS_REFERENCED) VALUES (400, 'Used', 1)"));
    ASSERT_TRUE(q.exec("INSERT INTO TEST_ITEMS (ID, NAME) VALUES (401, 'Plain')"));

    TestItem* newDeleted = Add(0, "Ghost");
    newDeleted->SetIsDeleted(true);
    TestItem* referenced = Add(400, "Used");
    referenced->SetIsDeleted(true);
    TestItem* renamed = Add(401, "Plain renamed");

    TResultRec result;
    Save(result);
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
    connection.Disconnect();
    Save(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.isEmpty()); // the window shows nothing
    EXPECT_TRUE(items.back()->IsModified());
}
