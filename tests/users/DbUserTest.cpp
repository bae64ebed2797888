/*
 * Tests user accounts against a real database: the login check, password storage, validation, and
 * saving or deleting through the edit copy. A test opens the edit copy with GetUsersSource,
 * changes rows directly or through the grid source, and saves; what was stored is then judged
 * mostly by trying to log in. SaveEditCopy asks for a reload, so rows and pointers are fetched
 * again after it. The users manager is a singleton shared by all helpers and is released after
 * each test.
 */
#include "cConnectionFb.h"
#include "cDataSourceUsers.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerUsers.h"
#include "cServiceUser.h"
#include "support/FirebirdTestDb.h"
#include "uMessageTexts.h"
#include "uNewInstallation.h"
#include "uPasswordHash.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A new installation's database with a known administrator password, the
// administrator logged in, and cheap password hashes.
class DbUser : public LocalDatabaseTest {
protected:
    // Used for the administrator's hash as well as for those the service makes.
    static constexpr int kIterations = 1000;

    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // The base class may have skipped or failed, and then there is no database to go on with.
        if (IsSkipped() || HasFatalFailure())
            return;
        TServiceUser::SetHashIterations(kIterations);
        QSqlDatabase db = connection->Connection();
        TResultRec result;
        ASSERT_TRUE(TNewInstallation::CreateAdministrator(db, "admin-pw", result, kIterations))
            << result.Info.toStdString();
        // The administrator is made the current user by ID alone; no login check takes part.
        TUser admin;
        admin.SetId(1);
        users()->SetCurrentUser(admin);
    }
    // The iteration count and both managers are static state, so they are put back before the base
    // class tears down and the next test starts.
    void TearDown() override {
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TServiceUser::SetHashIterations(0);
        LocalDatabaseTest::TearDown();
    }

    static TManagerUsers* users() { return TManagerUsers::GetInstance(); }

    // Adds a user to the current edit copy (not saved).
    static TUser* AddRow(const QString& first, const QString& surname, const QString& login,
                         const QString& password, bool enabled = true) {
        // GetUsersSource must have been called first. The returned pointer belongs to the edit
        // copy, so do not use it after a reload.
        TResultRec result;
        users()->AddUser(result);
        TUser* user = users()->EditUsers().at(result.Value);
        user->SetFirstName(first);
        user->SetSurname(surname);
        user->SetLogin(login);
        user->SetPassword(password);
        user->SetIsEnabled(enabled);
        return user;
    }

    // The row of a login in the edit copy (the installation's administrator
    // is listed too), -1 when none.
    static int RowOf(const QString& login) {
        // The comparison is exact, case included, unlike the login check.
        const QList<TUser*>& rows = users()->EditUsers();
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row)->Login() == login)
                return row;
        return -1;
    }

    // A failed ASSERT_TRUE returns from this helper only; the test goes on without the reload.
    static void SaveEditCopy() {
        TResultRec result;
        users()->SaveUsers(result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        users()->SetReload(true);
    }

    static TResultRec Check(const QString& login, const QString& password, TUser* out = nullptr) {
        // The same object carries the typed login in and the found user out, which is why it is
        // copied to out after the check.
        TUser typed;
        typed.SetLogin(login);
        typed.SetPassword(password);
        TResultRec result;
        users()->CheckLogin(typed, result);
        if (out)
            out->Assign(typed);
        return result;
    }

    // Reads the column directly, past the manager, which does not give hashes out. No row or a
    // failed query gives an empty string.
    QString StoredHash(const QString& login) {
        QSqlQuery query(connection->Connection());
        query.prepare("SELECT PASSW_HASH FROM USERS WHERE LOGIN = ?");
        query.addBindValue(login);
        if (!query.exec() || !query.next())
            return {};
        return query.value(0).toString();
    }
};

// Value tells the cases apart: 0 for an empty login, -1 for an unknown one, -2 for a missing or
// wrong password, -3 for a disabled account, and the user's ID on success. Blanks around login and
// password are ignored and so is the login's case: " JAN " with " secret-1 " finds jan.
TEST_F(DbUser, LoginCheckAnswersEachCaseWithItsStatusAndText) {
    users()->GetUsersSource();
    AddRow("Jan", "Nowak", "jan", "secret-1");
    AddRow("Ewa", "Lis", "ewa", "secret-2", false);
    SaveEditCopy();

    struct Case {
        const char* name;
        QString login;
        QString password;
        bool ok;
        int value;
        QString info;
    };
    const Case cases[] = {
        {"empty login", "  ", "x", false, 0, strtxtFormLogin_001()},
        {"empty password", "jan", "  ", false, -2, strtxtFormLogin_002()},
        {"unknown login", "nobody", "x", false, -1, strtxtServiceUser001()},
        {"wrong password", "jan", "secret-2", false, -2, strtxtServiceUser002()},
        // A disabled account is only named to someone who knows its password.
        {"disabled, wrong password", "ewa", "guess", false, -2, strtxtServiceUser002()},
        {"disabled, right password", "ewa", "secret-2", false, -3, strtxtServiceUser003()},
        {"login in other case with blanks", " JAN ", " secret-1 ", true, -100, QString()},
        {"administrator", "admin", "admin-pw", true, -100, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUser logged;
        const TResultRec result = Check(c.login, c.password, &logged);
        EXPECT_EQ(result.IsOk, c.ok);
        EXPECT_EQ(result.Info, c.info);
        // -100 marks the successful cases, whose Value is an ID not known beforehand; it is
        // compared with the logged user below.
        if (c.value != -100)
            EXPECT_EQ(result.Value, c.value);
        if (c.ok) {
            EXPECT_EQ(logged.Id(), result.Value);
            EXPECT_FALSE(logged.IsModified());
        }
    }
    TUser jan;
    ASSERT_TRUE(Check("jan", "secret-1", &jan).IsOk);
    EXPECT_EQ(jan.Name(), "Jan Nowak");
    // Users added here get IDs above 300, clear of the administrator's 1.
    EXPECT_GT(jan.Id(), 300);
}

TEST_F(DbUser, PasswordsAreStoredAsHashesAndNeverReadBack) {
    users()->GetUsersSource();
    AddRow("Jan", "Nowak", "jan", "secret-1");
    SaveEditCopy();

    const QString stored = StoredHash("jan");
    EXPECT_TRUE(TPasswordHash::IsHash(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains("secret-1"));

    // Without this flag the test would also pass if the list did not contain jan at all.
    bool found = false;
    for (const TUser* user : users()->GetUsers()) {
        EXPECT_TRUE(user->Password().isEmpty()) << user->Login().toStdString();
        if (user->Login() == "jan") {
            found = true;
            EXPECT_TRUE(user->HasPassword());
        }
    }
    EXPECT_TRUE(found);
    // The grid masks the stored password and offers an empty editor.
    TDataSourceUsers* source = users()->GetUsersSource();
    // Any row will do, as both the administrator and jan have a stored password.
    const QModelIndex cell = source->index(0, TDataSourceUsers::colPassword);
    EXPECT_EQ(source->data(cell, Qt::DisplayRole).toString(), "********");
    EXPECT_TRUE(source->data(cell, Qt::EditRole).toString().isEmpty());
}

TEST_F(DbUser, EditingAStoredUserWithoutATypedPasswordKeepsTheOldOne) {
    users()->GetUsersSource();
    AddRow("Jan", "Nowak", "jan", "secret-1");
    SaveEditCopy();
    // Kept to show that the save leaves the column as it was, and does not hash the empty password
    // of a loaded user.
    const QString before = StoredHash("jan");

    // Edits arrive through the grid source, as in the users window.
    TDataSourceUsers* source = users()->GetUsersSource();
    // The row is looked up by login because the administrator is in the list too.
    ASSERT_TRUE(source->setData(source->index(RowOf("jan"), TDataSourceUsers::colSurname), "Kowalski"));
    SaveEditCopy();

    EXPECT_EQ(StoredHash("jan"), before);
    TUser logged;
    ASSERT_TRUE(Check("jan", "secret-1", &logged).IsOk);
    EXPECT_EQ(logged.Name(), "Jan Kowalski");

    // A new password replaces the hash.
    source = users()->GetUsersSource();
    ASSERT_TRUE(source->setData(source->index(RowOf("jan"), TDataSourceUsers::colPassword), "secret-new"));
    SaveEditCopy();
    // -2 and not -1: the account is still found, only the old password no longer fits.
    EXPECT_EQ(Check("jan", "secret-1").Value, -2);
    EXPECT_TRUE(Check("jan", "secret-new").IsOk);
}

TEST_F(DbUser, TakenLoginStopsTheSaveAtItsRowAndRollsBackTheRowsBefore) {
    users()->GetUsersSource();
    AddRow("Kasia", "Wrona", "kasia", "pw-k");
    SaveEditCopy();

    users()->GetUsersSource();
    TUser* adam = AddRow("Adam", "Mazur", "adam", "pw-adam");
    TUser* second = AddRow("Kasia", "Druga", "KASIA", "pw-2");
    // The free login has to come first; otherwise the save would stop before inserting anything
    // and there would be nothing to roll back.
    ASSERT_GT(users()->EditUsers().indexOf(second), users()->EditUsers().indexOf(adam));
    TResultRec result;
    users()->SaveUsers(result);
    EXPECT_FALSE(result.IsOk);
    // KASIA clashes with the stored kasia, so logins are compared without regard to case, while
    // the message quotes the login as typed.
    EXPECT_EQ(result.Value, users()->EditUsers().indexOf(second));
    EXPECT_EQ(result.Info, FormatMessageText(strtxtServiceUser004(), {"KASIA"}));
    EXPECT_EQ(Check("adam", "pw-adam").Value, -1) << "the first insert must be rolled back";
    // With ID 0 and still modified, the row remains a new one, so the next save inserts it again.
    EXPECT_EQ(adam->Id(), 0);
    EXPECT_TRUE(adam->IsModified());

    // Fixing the login and saving again stores both, passwords included.
    second->SetLogin("kasia2");
    // The same edit copy is saved again without a reload, so the typed passwords must have
    // survived the failed attempt.
    users()->SaveUsers(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_TRUE(Check("adam", "pw-adam").IsOk);
    EXPECT_TRUE(Check("kasia2", "pw-2").IsOk);
}

TEST_F(DbUser, ValidationNamesTheFirstIncompleteRowAndItsMissingField) {
    struct Case {
        const char* name;
        QString first, surname, login, password;
        QString info;
    };
    const Case cases[] = {
        {"no first name", " ", "S", "l1", "p", strtxtManagerUsers003()},
        {"no surname", "F", "", "l2", "p", strtxtManagerUsers002()},
        {"no login", "F", "S", " ", "p", strtxtManagerUsers004()},
        {"no password for a new user", "F", "S", "l3", " ", strtxtManagerUsers005()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the rows of the case before, which were never saved; otherwise its incomplete row
        // would be reported again.
        users()->SetReload(true);
        users()->GetUsersSource();
        AddRow("Ok", "Row", "okrow", "pw");
        TUser* incomplete = AddRow(c.first, c.surname, c.login, c.password);
        TResultRec result;
        users()->SaveUsers(result);
        EXPECT_FALSE(result.IsOk);
        // The complete row added before is passed over, and the result gives the position of the
        // incomplete one.
        EXPECT_EQ(result.Value, users()->EditUsers().indexOf(incomplete));
        EXPECT_EQ(result.Info, c.info);
    }
    // The complete row comes first in each case, so its absence shows that all rows are checked
    // before the first is written.
    EXPECT_EQ(Check("okrow", "pw").Value, -1) << "nothing is written when validation fails";
    // A deleted incomplete row does not stop the save.
    users()->SetReload(true);
    users()->GetUsersSource();
    TUser* empty = AddRow("", "", "", "");
    TResultRec result;
    // The row was never stored; once marked as deleted, its empty fields are no longer checked.
    users()->DeleteUser(users()->EditUsers().indexOf(empty), result);
    ASSERT_TRUE(result.IsOk);
    users()->SaveUsers(result);
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
}

TEST_F(DbUser, DeleteRefusesRowsOutsideTheListAndMarksOthersUntilSaved) {
    users()->GetUsersSource();
    AddRow("Jan", "Nowak", "jan", "secret-1");
    SaveEditCopy();
    users()->GetUsersSource();
    TResultRec result;
    // The list holds just the administrator and jan, so row 5 does not exist.
    users()->DeleteUser(5, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtDeleteMessage001());

    users()->DeleteUser(RowOf("jan"), result);
    ASSERT_TRUE(result.IsOk);
    EXPECT_TRUE(users()->EditUsers().at(RowOf("jan"))->IsDeleted());
    EXPECT_TRUE(Check("jan", "secret-1").IsOk) << "nothing is written before the save";
    users()->SaveUsers(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // A deleted account answers like a login that never existed.
    EXPECT_EQ(Check("jan", "secret-1").Value, -1);
}

} // namespace
