/*
 * Runs the licence manager against a real database, through its edit list. Tests add or change
 * records there, save the list and then look at the result record, the entities and the stored
 * rows. A save is all or nothing, and a failed one must leave the records ready for another try.
 * Which licence is active is shared with the settings manager: stored settings name it for
 * GetActiveLicence, while the settings' edit copy follows a deletion.
 */
#include "cConnectionFb.h"
#include "cItemLicence.h"
#include "cManagerLicence.h"
#include "cManagerSettings.h"
#include "support/FirebirdTestDb.h"
#include "uMessageTexts.h"
#include "uSqlScript.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class DbLicenceTest : public LocalDatabaseTest {
protected:
    // The language is fixed to English because tests compare whole messages. BeginEdit comes
    // before any use of EditSettings(), which the deletion test reads and changes.
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        TManagerSettings::GetInstance()->BeginEdit();
        manager = TManagerLicence::GetInstance();
    }
    // The managers are released before the base class takes the database down, so that no records
    // or settings pass from one test to the next.
    void TearDown() override {
        TManagerLicence::ReleaseInstance();
        TManagerSettings::ReleaseInstance();
        TFormResources::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // Rows with a null IS_DELETED count as not deleted. A failed query gives -1, which can't be
    // mistaken for an empty table.
    int StoredCount() {
        QSqlQuery query(connection->Connection());
        query.exec(QStringLiteral("select count(*) from LICENCES where coalesce(IS_DELETED, 0) = 0"));
        return query.next() ? query.value(0).toInt() : -1;
    }

    TLicence* AddNamed(const QString& name) {
        TLicence* licence = manager->AddLicence();
        licence->SetName(name);
        return licence;
    }

    TManagerLicence* manager = nullptr;
};

TEST_F(DbLicenceTest, NewActiveRecordIsStoredTrimmedAndNamesTheActiveLicence) {
    manager->GetEditList();
    TLicence* licence = AddNamed(QStringLiteral("  Brenvo Sp. z o.o. "));
    licence->SetLocation(QStringLiteral(" Gdańsk "));
    licence->SetPhone(QStringLiteral("58 123 45 67"));
    TResultRec result;
    // The record is made active while its id is still 0. After the save ActiveEditLicenceId must
    // give the new id, so the choice has to follow the record and not the id it had at this
    // moment.
    ASSERT_TRUE(manager->SetActiveLicence(*licence, result));
    manager->SaveEditList(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_GT(licence->Id(), 0);
    EXPECT_FALSE(licence->IsModified());
    EXPECT_EQ(manager->ActiveEditLicenceId(0), licence->Id());

    TManagerSettings::GetInstance()->Settings()->SetIdLicence(licence->Id());
    // Forces the next read to come from the database, so the trimmed texts checked below are the
    // stored ones.
    manager->SetReloadNeeded(true);
    TLicence* active = manager->GetActiveLicence();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Name(), QStringLiteral("Brenvo Sp. z o.o."));
    EXPECT_EQ(active->Location(), QStringLiteral("Gdańsk"));
    EXPECT_TRUE(active->IsActive());
    EXPECT_FALSE(active->IsModified());
}

TEST_F(DbLicenceTest, OnlyRealChangesAreWritten) {
    manager->GetEditList();
    AddNamed(QStringLiteral("Firma"));
    TResultRec result;
    manager->SaveEditList(result);
    ASSERT_TRUE(result.IsOk);
    manager->SetReloadNeeded(true);
    QList<TLicence*>& edit = manager->GetEditList();
    ASSERT_EQ(edit.size(), 1);
    // Neither the licence name nor an address set to its present value counts as a change; only
    // the different address further down marks the record as modified.
    edit.first()->SetLicenceName(QStringLiteral("Licence 1"));
    edit.first()->SetAddress(edit.first()->Address());
    EXPECT_FALSE(edit.first()->IsModified());
    edit.first()->SetAddress(QStringLiteral("ul. Długa 1"));
    EXPECT_TRUE(edit.first()->IsModified());
}

TEST_F(DbLicenceTest, DeleteAndActivateRules) {
    // Held by reference, so records added later show up here too. After the loop edit.last() is
    // the one with id 301, which stays in the list although it is marked deleted.
    QList<TLicence*>& edit = manager->GetEditList();
    const struct {
        qint32 id;
        bool deletable;
    } cases[] = {{5, false}, {1, false}, {300, false}, {0, true}, {301, true}};
    // Ids 1, 5 and 300 are refused as default licences, while 301 and the unsaved id 0 can be
    // deleted, so the upper edge lies between 300 and 301.
    for (const auto& c : cases) {
        TLicence* licence = manager->AddLicence();
        licence->SetId(c.id);
        TResultRec result;
        manager->DeleteLicence(*licence, result);
        EXPECT_EQ(result.IsOk, c.deletable) << c.id;
        EXPECT_EQ(licence->IsDeleted(), c.deletable) << c.id;
        EXPECT_EQ(result.Info,
                  c.deletable ? QString() : QStringLiteral("You can not delete default licence."))
            << c.id;
    }
    // A deleted record cannot become the active one; nothing changes.
    TLicence* deleted = edit.last();
    TResultRec result;
    EXPECT_FALSE(manager->SetActiveLicence(*deleted, result));
    EXPECT_EQ(result.Info, strtxtManagerLicence003());
    EXPECT_FALSE(deleted->IsActive());

    // Deleting the active record clears the licence of the settings' edit copy.
    TLicence* active = manager->AddLicence();
    active->SetId(400);
    ASSERT_TRUE(manager->SetActiveLicence(*active, result));
    TManagerSettings::GetInstance()->EditSettings()->SetIdLicence(400);
    manager->DeleteLicence(*active, result);
    EXPECT_EQ(TManagerSettings::GetInstance()->EditSettings()->IdLicence(), 0);
    // With no active record left, the caller's fallback comes back, here 77.
    EXPECT_EQ(manager->ActiveEditLicenceId(77), 77);
}

TEST_F(DbLicenceTest, FailedSaveGivesNewRecordsTheirIdBackAndARetryStoresAll) {
    manager->GetEditList();
    TLicence* first = AddNamed(QStringLiteral("Pierwsza"));
    TLicence* second = AddNamed(QString(300, QLatin1Char('x'))); // longer than the column
    TResultRec result;
    manager->SaveEditList(result);
    ASSERT_FALSE(result.IsOk);
    // Value is the zero-based position of the record that failed. The first record had already
    // gone through, yet it is rolled back too and its id returns to 0, since a kept id would name
    // a row that doesn't exist.
    EXPECT_EQ(result.Value, 1);
    EXPECT_EQ(first->Id(), 0);
    EXPECT_TRUE(first->IsModified());
    EXPECT_EQ(StoredCount(), 0);

    second->SetName(QStringLiteral("Druga"));
    manager->SaveEditList(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_GT(first->Id(), 0);
    EXPECT_NE(first->Id(), second->Id());
}

TEST_F(DbLicenceTest, RefusalWithoutReasonNamesTheRecord) {
    QSqlDatabase db = connection->Connection();
    TResultRec result;
    // Replaces the save procedure with one that answers status -1 and gives no reason, so the
    // manager has to build the message from the record's name and that status. SET TERM changes
    // the terminator to ^ so that the semicolons inside the body don't end the statement early.
    TSqlScript::RunScript(db, QStringLiteral(R"(
SET TERM ^ ;
CREATE OR ALTER PROCEDURE LICENCE_INSERT_UPDATE (ID INTEGER, NAME TEXT_255, ADDRESS TEXT_255,
  LOCATION TEXT_100, PHONE TEXT_50, FAX TEXT_50, IS_DELETED "BOOLEAN", ID_USER INTEGER)
RETURNS (STATUS INTEGER, NEW_ID INTEGER)
AS
BEGIN
  STATUS = -1;
  NEW_ID = 0;
  SUSPEND;
END^
SET TERM ; ^
COMMIT WORK;
)"),
                          result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    manager->GetEditList();
    AddNamed(QStringLiteral("Oddział Gdańsk"));
    manager->SaveEditList(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info,
              QStringLiteral("The licence \"Oddział Gdańsk\" was not saved (the database answered -1)."));
}

} // namespace
