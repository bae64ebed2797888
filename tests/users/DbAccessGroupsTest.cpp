/*
 * Tests how access levels follow from group rights and the logged-in user, and how groups are
 * edited, saved and deleted. The first fixture fills the group manager by hand in memory; the
 * second works on a real database. Both go through the two manager singletons, so the current user
 * and the groups are shared state that TearDown has to release. The database tests keep one order:
 * GetGroupsSource, changes in the edit copy, Save, then GetGroupsSource again before stored data
 * is looked at.
 */
#include "cConnectionFb.h"
#include "cDataSourceAccess.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerUsers.h"
#include "cServiceAccessGroup.h"
#include "cServiceUser.h"
#include "support/FirebirdTestDb.h"
#include "uMessageTexts.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using TM = TManagerAccessGroups;

// Only the ID is set, as the checks here tell users apart by ID; 0 stands for nobody logged in.
void LogInAs(qint32 idUser) {
    TUser user;
    user.SetId(idUser);
    TManagerUsers::GetInstance()->SetCurrentUser(user);
}

// ---------------------------------------------------------------------------
// Levels and the modify check on groups held in memory.

class AccessLevels : public ::testing::Test {
protected:
    void SetUp() override {
        TM* manager = TM::GetInstance();
        // Reload is switched off before the groups are appended: this fixture opens no database,
        // so the manager has to work on the hand-built groups.
        manager->SetReload(false);
        // Group 1 (administrators): user 20. Group 400: users 10 and 11,
        // right 43 at 8. Group 401: user 10, right 43 at 9. Group 402:
        // user 10, right 43 at 7.
        AddGroup(1, {20}, {});
        AddGroup(400, {10, 11}, {{43, 8}});
        AddGroup(401, {10}, {{43, 9}, {6, 9}});
        AddGroup(402, {10}, {{43, 7}});
    }
    // Singletons outlive a test, so without the release the groups and the current user would
    // carry over into the next one.
    void TearDown() override {
        TM::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
    }

    // Builds the objects with new and hands them over by appending; nothing is deleted here. A
    // right's level is stored as its IdStatus.
    static void AddGroup(qint32 id, std::initializer_list<qint32> members,
                         std::initializer_list<std::pair<qint32, qint32>> rights) {
        auto* group = new TAccessGroup();
        group->SetId(id);
        for (qint32 idUser : members) {
            auto* member = new TUserAccessGroup();
            member->SetIdUser(idUser);
            member->SetIdGroup(id);
            group->Members().append(member);
        }
        for (const auto& [idRight, level] : rights) {
            auto* right = new TAccessType();
            right->SetIdRight(idRight);
            right->SetIdStatus(level);
            group->Rights().append(right);
        }
        TM::GetInstance()->Groups().append(group);
    }
};

// The level is the highest one granted by the user's groups, and 7 when none grants the right.
// User 10 gets 8, 9 and 7 for right 43 from three groups, which gives 9. The exceptions do not
// depend on stored rights: user 1 has 10 without any group, a member of group 1 has 10 although
// that group is added with no rights, and right 50 is 10 even for a user in no group.
TEST_F(AccessLevels, HighestGrantWinsWithTheFixedExceptions) {
    struct Case {
        const char* name;
        qint32 user;
        int right;
        int level;
    };
    const Case cases[] = {
        {"user 1 without any group", 1, 43, 10},
        {"user 1 on any right", 1, 52, 10},
        {"user in no group", 30, 43, 7},
        {"user in no group, terminals", 30, 50, 10},
        {"user in no group, cards", 30, 51, 7},
        {"administrators member, cards", 20, 51, 10},
        {"8 and 9 give 9; a 7 lowers nothing", 10, 43, 9},
        {"one group with 8", 11, 43, 8},
        {"right no group grants", 10, 44, 7},
        {"nobody logged in", 0, 43, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogInAs(c.user);
        EXPECT_EQ(TM::GetInstance()->GetAccessLevel(c.right), c.level);
    }
}

// Level 10 may change any row, level 9 only rows without an author (Null or 0) or the user's own,
// and lower levels none. User 10 has 9 for right 43, so author 10 passes and author 11 does not;
// user 11 has 8 and is refused even with author 0.
TEST_F(AccessLevels, ModifyCheckFollowsTheLevelAndTheRowsAuthor) {
    struct Case {
        const char* name;
        qint32 user;
        int right;
        QVariant author;
        bool canModify;
    };
    const Case cases[] = {
        {"level 9, no author (Null)", 10, 43, NullVariant(), true},
        {"level 9, author 0", 10, 43, 0, true},
        {"level 9, own row", 10, 43, 10, true},
        {"level 9, other user's row", 10, 43, 11, false},
        {"level 8", 11, 43, 0, false},
        {"level 7", 30, 43, NullVariant(), false},
        {"level 10", 1, 43, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogInAs(c.user);
        EXPECT_EQ(TM::GetInstance()->CanModify(c.author, c.right), c.canModify);
    }
}

// ---------------------------------------------------------------------------
// Groups stored in a real database.

class DbAccessGroups : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before anything is built on the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before a user is stored, so that StoreUser hashes cheaply. The setting is static and
        // lasts beyond the test, hence the 0 in TearDown.
        TServiceUser::SetHashIterations(1000);
        LogInAs(1);
    }
    // The managers are released before the base class tears down, in the reverse order of SetUp.
    void TearDown() override {
        TM::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TServiceUser::SetHashIterations(0);
        LocalDatabaseTest::TearDown();
    }

    static TM* manager() { return TM::GetInstance(); }

    // A stored user; answers its ID.
    static qint32 StoreUser(const QString& login) {
        // The user is saved through the service, past the manager's edit copy, and SaveUser fills
        // in the ID that is returned. The check is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        TUser user;
        user.SetFirstName("First");
        user.SetSurname(login);
        user.SetLogin(login);
        user.SetPassword("pw");
        TResultRec result;
        TManagerUsers::GetInstance()->Service().SaveUser(user, result);
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        // The manager took no part in this save, so it has to be told that its list is out of
        // date.
        TManagerUsers::GetInstance()->SetReload(true);
        return user.Id();
    }

    // Rows are positions in the edit copy, where a group marked as deleted still has its place
    // until the save. Look the row up again after a reload; -1 means the group is not listed.
    static int RowOf(qint32 idGroup) {
        const auto& groups = manager()->EditGroups();
        for (int i = 0; i < groups.size(); ++i)
            if (groups.at(i)->Id() == idGroup)
                return i;
        return -1;
    }

    // ASSERT_TRUE leaves only this helper: after a failed save the calling test goes on and the
    // reload flag is not set. After a good save, fetch rows and pointers anew.
    static void Save() {
        TResultRec result;
        manager()->SaveGroups(result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        manager()->SetReload(true);
    }

    // The statement must have exactly one placeholder. A failed query answers -1, so it cannot
    // pass for an expected count of 0.
    int CountRows(const QString& sql, qint32 id) {
        QSqlQuery query(connection->Connection());
        query.prepare(sql);
        query.addBindValue(id);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }
};

TEST_F(DbAccessGroups, EveryGroupListsEveryRightWithItsDefaultLevel) {
    manager()->GetGroupsSource();
    const TAccessGroup* admins = manager()->FindGroup(1);
    const TAccessGroup* operators = manager()->FindGroup(2);
    ASSERT_TRUE(admins && operators);
    // Dictionary 2 holds the rights; equal sizes below show that a group lists them all, also
    // those nobody has set.
    const auto rights = manager()->Service().LoadDictionaryItems(2);
    ASSERT_FALSE(rights.isEmpty());
    ASSERT_EQ(admins->Rights().size(), rights.size());
    ASSERT_EQ(operators->Rights().size(), rights.size());
    for (const TAccessType* right : admins->Rights())
        EXPECT_EQ(right->IdStatus(), 10) << right->IdRight();
    for (const TAccessType* right : operators->Rights()) {
        EXPECT_EQ(right->IdStatus(), 7) << right->IdRight();
        // A level filled in by default must not look like an edit.
        EXPECT_FALSE(right->IsModified());
    }
    EXPECT_EQ(admins->FindRight(6)->Name(), "Users");
}

TEST_F(DbAccessGroups, NewGroupWithMemberAndRightGrantsTheLevelAfterSave) {
    const qint32 idUser = StoreUser("marek");
    manager()->GetGroupsSource();
    TResultRec result;
    manager()->AddGroup(result);
    // The row is copied at once because the same result is passed to the calls that follow.
    const int row = result.Value;
    manager()->EditGroups().at(row)->SetName("Weighers");
    EXPECT_TRUE(manager()->EditGroups().at(row)->Rights().isEmpty())
        << "rights appear once the group is stored";

    // Members are added to the shown group only.
    manager()->AddMember(idUser, "First marek", result);
    // No master row has been set yet, so there is no group to add the member to and the call is
    // refused with its own text.
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtManagerAccessGroup009());
    manager()->MembersSource()->SetMasterRow(row);
    manager()->AddMember(idUser, "First marek", result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    Save();

    manager()->GetGroupsSource();
    // The new group is expected at the end of the reloaded list; its ID lies above 300, apart from
    // the built-in groups 1 and 2.
    const int stored = manager()->EditGroups().size() - 1;
    TAccessGroup* group = manager()->EditGroups().at(stored);
    EXPECT_EQ(group->Name(), "Weighers");
    EXPECT_GT(group->Id(), 300);
    ASSERT_EQ(group->Members().size(), 1);
    EXPECT_EQ(group->Members().at(0)->IdUser(), idUser);
    ASSERT_FALSE(group->Rights().isEmpty());
    for (const TAccessType* right : group->Rights())
        EXPECT_EQ(right->IdStatus(), 7);

    // Right 43 at 9 through the level column.
    manager()->RightsSource()->SetMasterRow(stored);
    // The row in the rights grid equals the position in the Rights list of the master group.
    const int rightRow = group->Rights().indexOf(group->FindRight(43));
    ASSERT_TRUE(manager()->RightsSource()->setData(
        manager()->RightsSource()->index(rightRow, TDataSourceAccessTypes::colIdStatus), 9));
    EXPECT_TRUE(manager()->IsModified());
    Save();

    // Until here user 1 was logged in, who has level 10 everywhere. The new member shows the real
    // effect: 9 for right 43 and the default 7 for right 44.
    LogInAs(idUser);
    EXPECT_EQ(manager()->GetAccessLevel(43), 9);
    EXPECT_EQ(manager()->GetAccessLevel(44), 7);
}

TEST_F(DbAccessGroups, DeletingAGroupDeletesItsMembersAndRightsInOneSave) {
    const qint32 idUser = StoreUser("ola");
    manager()->GetGroupsSource();
    TResultRec result;
    manager()->AddGroup(result);
    manager()->EditGroups().at(result.Value)->SetName("Temporary");
    manager()->MembersSource()->SetMasterRow(result.Value);
    manager()->AddMember(idUser, "First ola", result);
    Save();
    manager()->GetGroupsSource();
    const qint32 idGroup = manager()->EditGroups().last()->Id();
    manager()->RightsSource()->SetMasterRow(RowOf(idGroup));
    ASSERT_TRUE(manager()->RightsSource()->setData(
        manager()->RightsSource()->index(0, TDataSourceAccessTypes::colIdStatus), 10));
    Save();
    // One row, although the grid lists every right: only the right raised to 10 was stored, the
    // others stay at their default without a row.
    ASSERT_EQ(
        CountRows("SELECT COUNT(*) FROM ACCESS_GR_RIGHTS WHERE ID_GROUP = ? AND IS_DELETED = 0", idGroup), 1);

    manager()->GetGroupsSource();
    manager()->DeleteGroup(RowOf(idGroup), result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Before the save the group is still in the edit copy, and the mark has to reach its members
    // and rights too.
    const TAccessGroup* marked = manager()->EditGroups().at(RowOf(idGroup));
    EXPECT_TRUE(marked->IsDeleted());
    EXPECT_TRUE(marked->Members().at(0)->IsDeleted());
    EXPECT_TRUE(marked->Rights().at(0)->IsDeleted());
    Save();

    EXPECT_EQ(manager()->FindGroup(idGroup), nullptr);
    EXPECT_EQ(
        CountRows("SELECT COUNT(*) FROM ACCESS_GR_USERS WHERE ID_GROUP = ? AND IS_DELETED = 0", idGroup), 0);
    EXPECT_EQ(
        CountRows("SELECT COUNT(*) FROM ACCESS_GR_RIGHTS WHERE ID_GROUP = ? AND IS_DELETED = 0", idGroup), 0);
}

TEST_F(DbAccessGroups, BuiltInGroupsAndTheirRightsStayAsTheyAre) {
    manager()->GetGroupsSource();
    TResultRec result;
    manager()->DeleteGroup(RowOf(1), result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtManagerAccessGroup002());
    // The argument is a row, not an ID; 99 lies beyond the list and gets the general delete
    // message.
    manager()->DeleteGroup(99, result);
    EXPECT_EQ(result.Info, strtxtDeleteMessage001());

    TDataSourceAccessTypes* rights = manager()->RightsSource();
    for (qint32 idGroup : {1, 2}) {
        SCOPED_TRACE(idGroup);
        rights->SetMasterRow(RowOf(idGroup));
        // With no rows the index below would be invalid and the refusals would prove nothing.
        ASSERT_GT(rights->rowCount(), 0);
        EXPECT_FALSE(rights->flags(rights->index(0, TDataSourceAccessTypes::colIdStatus)) &
                     Qt::ItemIsEditable);
        // The flags only keep a view from opening an editor; a direct setData has to be refused as
        // well.
        EXPECT_FALSE(rights->setData(rights->index(0, TDataSourceAccessTypes::colIdStatus), 9));
    }
}

TEST_F(DbAccessGroups, FailedSaveNamesTheRowAndRollsEverythingBack) {
    manager()->GetGroupsSource();
    TResultRec result;
    // A nameless group has its own message.
    manager()->AddGroup(result);
    // A name of blanks counts as no name.
    manager()->EditGroups().at(result.Value)->SetName("  ");
    manager()->SaveGroups(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtManagerAccessGroup011());
    // If both texts were equal, the check above could not tell which of them was reported.
    EXPECT_NE(strtxtManagerAccessGroup011(), strtxtManagerAccessGroup001());

    // This starts a new edit copy; the nameless row must be gone, or it would stop the next save
    // first.
    manager()->GetGroupsSource();
    manager()->AddGroup(result);
    TAccessGroup* first = manager()->EditGroups().at(result.Value);
    first->SetName("Brand new");
    manager()->AddGroup(result);
    const int secondRow = result.Value;
    manager()->EditGroups().at(secondRow)->SetName("operators");
    manager()->SaveGroups(result);
    EXPECT_FALSE(result.IsOk);
    // The result points at the refused row, not at the first new one, whose insert came before it.
    EXPECT_EQ(result.Value, secondRow);
    EXPECT_EQ(result.Info, FormatMessageText(strtxtServiceAccessGroup001(), {"operators"}));
    EXPECT_EQ(first->Id(), 0) << "the first insert is rolled back and the row keeps its state";
    EXPECT_TRUE(first->IsModified());
    // The bound value is the dictionary's ID here, not a group's.
    EXPECT_EQ(
        CountRows("SELECT COUNT(*) FROM DICTIONARY_ITEMS WHERE ID_DICTIONARY = ? AND NAME = 'Brand new'", 1),
        0);
}

} // namespace
