/*
 * Opens the users window and the access-rights window on a local database and checks what they
 * allow, show and store. Both windows edit lists held by singleton managers, so the tests trigger
 * a window's actions and read the result from the managers and their item models. Rows are mostly
 * addressed by their position in the source list, while the view's own model shows what is left
 * after filtering. The fixture stores its users under different current users, because at one
 * rights level the author of a row decides who may edit it. A modal box needs its answer
 * registered before the action that raises it.
 */
#include "cConnectionFb.h"
#include "cDataSourceAccess.h"
#include "cDataSourceUsers.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerUsers.h"
#include "cServiceUser.h"
#include "frmAccessRights.h"
#include "frmAppMessages.h"
#include "frmUsers.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using TM = TManagerAccessGroups;

// Stored users anna, jan, bartek and stefan (authored by the administrator,
// stefan by jan), the administrator logged in.
class GuiUsers : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TServiceUser::SetHashIterations(1000);
        LogInAs(1);
        ids["anna"] = Store("Anna", "Adamska", "anna");
        ids["jan"] = Store("Jan", "Nowak", "jan");
        ids["bartek"] = Store("Bartek", "Zielony", "bartek");
        // Whoever is current during a save becomes the author of the stored user, so jan has to be
        // current for stefan alone.
        LogInAs(ids["jan"]);
        ids["stefan"] = Store("Stefan", "Kos", "stefan");
        LogInAs(1);
    }
    void TearDown() override {
        // An ASSERT that stops a test can leave a window made with new open. It has to go before
        // the managers whose models its grids show; deleting a null pointer does nothing.
        delete TFormUsers::Instance();
        delete TFormAccessRights::Instance();
        TM::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TServiceUser::SetHashIterations(0);
        LocalDatabaseTest::TearDown();
    }

    // Sets the current user by id alone, without any password check, so the name and login of this
    // user stay empty.
    static void LogInAs(qint32 id) {
        TUser user;
        user.SetId(id);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
    }

    // Gives each user the password "pw-" plus the login and returns the id that SaveUser writes
    // into the object. The reload mark makes the manager read the new row.
    static qint32 Store(const QString& first, const QString& surname, const QString& login) {
        TUser user;
        user.SetFirstName(first);
        user.SetSurname(surname);
        user.SetLogin(login);
        user.SetPassword("pw-" + login);
        TResultRec result;
        TManagerUsers::GetInstance()->Service().SaveUser(user, result);
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        TManagerUsers::GetInstance()->SetReload(true);
        return user.Id();
    }

    // Puts user into an in-memory group granting level on the users right.
    static void GrantUsersRight(qint32 idUser, int level) {
        TM* manager = TM::GetInstance();
        // Without this the manager would read the groups from the database on the next access and
        // the group built here would be lost.
        manager->SetReload(false);
        auto* group = new TAccessGroup();
        // Not 1, which is the built-in group whose rights read as full and cannot be changed, so
        // the level given here is the one that counts.
        group->SetId(500);
        auto* member = new TUserAccessGroup();
        member->SetIdUser(idUser);
        group->Members().append(member);
        auto* right = new TAccessType();
        right->SetIdRight(TM::RightUsers);
        right->SetIdStatus(level);
        group->Rights().append(right);
        manager->Groups().append(group);
    }

    // Gives the position in the manager's edit list, or -1 when no row has the login. The position
    // holds only until the list is loaded again.
    static int RowOfLogin(const QString& login) {
        const auto& rows = TManagerUsers::GetInstance()->EditUsers();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i)->Login() == login)
                return i;
        return -1;
    }

    // Reads the view's model, so rows removed by a filter are missing. Sorting makes the result
    // independent of the order in the grid.
    static QStringList VisibleLogins(TGridView* grid) {
        QStringList logins;
        QAbstractItemModel* model = grid->View()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            logins << model->index(row, TDataSourceUsers::colLogin).data().toString();
        logins.sort();
        return logins;
    }

    // The first-name cell stands for the whole row: the tests treat a row as editable when this
    // cell is.
    static bool Editable(TDataSourceUsers* source, int row) {
        return source->flags(source->index(row, TDataSourceUsers::colFirstName)) & Qt::ItemIsEditable;
    }

    std::map<QString, qint32> ids;
};

TEST_F(GuiUsers, ReadOnlyAndOwnRowLevelsLimitTheWindow) {
    struct Case {
        const char* name;
        int level;
        bool canAddDeleteSave;
        QStringList editableLogins;
    };
    // Seen as jan: level 8 only reads, level 9 adds and saves but edits just the rows he authored,
    // which is stefan and not his own row, and level 10 edits all four.
    const Case cases[] = {
        {"level 8", 8, false, {}},
        {"level 9", 9, true, {"stefan"}},
        {"level 10", 10, true, {"anna", "bartek", "jan", "stefan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the group added for the previous case; otherwise jan would belong to two groups
        // with different levels.
        TM::ReleaseInstance();
        LogInAs(ids["jan"]);
        // The right has to be in place before the window is built, as the window's actions are
        // checked right after it is shown.
        GrantUsersRight(ids["jan"], c.level);
        TFormUsers form;
        form.show();
        EXPECT_EQ(form.actUserAdd->isEnabled(), c.canAddDeleteSave);
        EXPECT_EQ(form.actUserDel->isEnabled(), c.canAddDeleteSave);
        EXPECT_EQ(form.actUserSave->isEnabled(), c.canAddDeleteSave);
        EXPECT_TRUE(form.actUserRefresh->isEnabled());
        auto* source = TManagerUsers::GetInstance()->UsersSource();
        // Five users are stored; the administrator with id 1 is left out of the list.
        EXPECT_EQ(source->rowCount(), 4) << "every user but the administrator is listed";
        QStringList editable;
        for (int row = 0; row < source->rowCount(); ++row)
            if (Editable(source, row))
                editable << source->User(row)->Login();
        editable.sort();
        EXPECT_EQ(editable, c.editableLogins);
    }
}

TEST_F(GuiUsers, LoginFilterFindsContainedTextAndTakesPercentAsTyped) {
    TFormUsers form;
    form.show();
    TGridView* grid = form.Grid();
    // Plain text matches anywhere in the login: "an" is found in anna, jan and stefan but not in
    // bartek.
    grid->SetFilterText(TDataSourceUsers::colLogin, "an");
    EXPECT_EQ(VisibleLogins(grid), QStringList({"anna", "jan", "stefan"}));
    // With a percent sign the text is the whole pattern, so "%an" asks for logins that end in
    // "an": jan and stefan stay and anna drops out.
    grid->SetFilterText(TDataSourceUsers::colLogin, "%an");
    EXPECT_EQ(VisibleLogins(grid), QStringList({"jan", "stefan"}));
    grid->SetFilterText(TDataSourceUsers::colLogin, "AN");
    EXPECT_EQ(VisibleLogins(grid).size(), 3) << "filters ignore case";
    form.actUserRefresh->trigger();
    EXPECT_EQ(VisibleLogins(grid).size(), 4) << "refresh clears the filter";
}

TEST_F(GuiUsers, AddedUserIsSavedAndCanLogIn) {
    TFormUsers form;
    form.resize(760, 360);
    form.show();
    form.actUserAdd->trigger();
    TDataSourceUsers* source = TManagerUsers::GetInstance()->UsersSource();
    // A new user is appended to the source, so its row is the last one and can be computed only
    // after the add action has run.
    const int row = source->rowCount() - 1;
    EXPECT_EQ(form.Grid()->CurrentSourceRow(), row);
    ASSERT_TRUE(source->setData(source->index(row, TDataSourceUsers::colFirstName), "Zofia"));
    ASSERT_TRUE(source->setData(source->index(row, TDataSourceUsers::colSurname), "Wolna"));
    ASSERT_TRUE(source->setData(source->index(row, TDataSourceUsers::colLogin), "zofia"));
    ASSERT_TRUE(source->setData(source->index(row, TDataSourceUsers::colPassword), "pw-zofia"));
    EXPECT_EQ(source->data(source->index(row, TDataSourceUsers::colPassword)).toString(), "********");
    // The background role marks a row that has changes not yet saved.
    EXPECT_EQ(source->data(source->index(row, TDataSourceUsers::colFirstName), Qt::BackgroundRole),
              TListRowStyles::ModifiedBackground());
    EXPECT_TRUE(TestOutput::SaveScreenshot(&form, QStringLiteral("users-editing.png")));

    EXPECT_TRUE(form.actUserSaveExecute());
    EXPECT_FALSE(TManagerUsers::GetInstance()->IsUsersModified());
    // Saving may rebuild the list, so the row is looked up by login instead of reusing the old
    // position.
    const int saved = RowOfLogin("zofia");
    ASSERT_GE(saved, 0);
    EXPECT_FALSE(source->User(saved)->IsModified());
    EXPECT_TRUE(TestOutput::SaveScreenshot(&form, QStringLiteral("users.png")));

    // Checks the stored password by a real login check with the plain text, since the grid shows
    // only asterisks.
    TUser typed;
    typed.SetLogin("zofia");
    typed.SetPassword("pw-zofia");
    TResultRec result;
    TManagerUsers::GetInstance()->CheckLogin(typed, result);
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
}

TEST_F(GuiUsers, SavingATakenLoginKeepsTheWindowAndFocusesTheRow) {
    TFormUsers form;
    form.show();
    form.actUserAdd->trigger();
    TDataSourceUsers* source = TManagerUsers::GetInstance()->UsersSource();
    const int row = source->rowCount() - 1;
    source->setData(source->index(row, TDataSourceUsers::colFirstName), "Inna");
    source->setData(source->index(row, TDataSourceUsers::colSurname), "Anna");
    // Differs from the stored "anna" only in case and still counts as taken.
    source->setData(source->index(row, TDataSourceUsers::colLogin), "Anna");
    source->setData(source->index(row, TDataSourceUsers::colPassword), "x");
    // Moves the focus away from the new row, so finding it there again after the save shows that
    // the failed save put it back.
    form.Grid()->FocusSourceRow(0);

    QString shown;
    WhenModalShown<TFormAppMessages>([&shown](TFormAppMessages* box) {
        // Keeps the last label with text, which skips labels without any and leaves the message
        // itself.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown = label->text();
        box->done(TFormAppMessages::mrCancel);
    });
    EXPECT_FALSE(form.actUserSaveExecute());
    EXPECT_EQ(shown, FormatMessageText(strtxtServiceUser004(), {"Anna"}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Grid()->CurrentSourceRow(), row);
    // The typed row is still pending after the refusal, so the user can correct it instead of
    // typing it again.
    EXPECT_TRUE(TManagerUsers::GetInstance()->IsUsersModified());
}

TEST_F(GuiUsers, ClosingWithChangesAsksAndNoDropsThem) {
    // The window is deleted after it closes, so it is made with new, and the QPointer turns null
    // when that happens.
    QPointer<TFormUsers> form = new TFormUsers();
    form->show();
    form->actUserAdd->trigger();
    bool asked = false;
    WhenModalShown<TFormAppMessages>([&asked](TFormAppMessages* box) {
        asked = box->Kind() == TFormAppMessages::TKind::Question;
        box->done(TFormAppMessages::mrNo);
    });
    form->close();
    EXPECT_TRUE(asked);
    // Deferred deletes are normally handled by the event loop, which does not run here, so they
    // are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(TManagerUsers::GetInstance()->EditUsers().isEmpty());
    TManagerUsers::GetInstance()->SetReload(true);
    // The dropped row had an empty login, so looking for "" would find it if it had survived. The
    // five users are the administrator and the four stored ones.
    EXPECT_EQ(RowOfLogin(""), -1);
    EXPECT_EQ(TManagerUsers::GetInstance()->GetUsers().size(), 5);
}

// ---------------------------------------------------------------------------

TEST_F(GuiUsers, AccessRightsWindowAddsAMemberAndKeepsBuiltInRightsFixed) {
    TFormAccessRights form;
    form.resize(1000, 480);
    form.show();
    TM* manager = TM::GetInstance();
    ASSERT_EQ(form.Levels().size(), 4);
    EXPECT_EQ(manager->GetSimpleUsersSource()->rowCount(), 4) << "user 1 is not offered";

    // Group 1 is focused first; its rights read as full and cannot change.
    TDataSourceAccessTypes* rights = manager->RightsSource();
    // The row must be group 1 for the checks that follow, because the rights source shows the
    // rights of the focused group.
    ASSERT_EQ(form.GroupsGrid()->CurrentSourceRow(), 0);
    ASSERT_GT(rights->rowCount(), 0);
    EXPECT_EQ(rights->data(rights->index(0, TDataSourceAccessTypes::colIdStatus)).toString(), "Full access");
    EXPECT_FALSE(rights->flags(rights->index(0, TDataSourceAccessTypes::colIdStatus)) & Qt::ItemIsEditable);

    // No user picked: the window says so.
    form.UsersGrid()->View()->setCurrentIndex(QModelIndex());
    QString shown;
    WhenModalShown<TFormAppMessages>([&shown](TFormAppMessages* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown = label->text();
        box->done(TFormAppMessages::mrCancel);
    });
    // In this window the action adds the picked user to the focused group. With no current row in
    // the users grid it shows a message instead.
    form.actUserAdd->trigger();
    EXPECT_EQ(shown, strtxtFormAccessRights001());

    // A new group with anna.
    form.actAccessAddItem->trigger();
    const int groupRow = form.GroupsGrid()->CurrentSourceRow();
    ASSERT_EQ(groupRow, manager->EditGroups().size() - 1);
    manager->GroupsSource()->setData(
        manager->GroupsSource()->index(groupRow, TDataSourceAccessGroups::colName), "Weighers");
    EXPECT_EQ(rights->rowCount(), 0) << "a group not yet stored has no rights";
    int annaRow = -1;
    // The position in SimpleUsers is also the source row of the users grid, so the index found
    // here can be focused directly.
    for (int r = 0; r < manager->SimpleUsers().size(); ++r)
        if (manager->SimpleUsers().at(r)->Id() == ids["anna"])
            annaRow = r;
    ASSERT_TRUE(form.UsersGrid()->FocusSourceRow(annaRow));
    form.actUserAdd->trigger();
    EXPECT_EQ(manager->MembersSource()->rowCount(), 1);
    EXPECT_TRUE(form.actAccessSaveExecute());

    // The new group is expected at the end of the list. The pointer belongs to the manager's list
    // and is used only before anything can load that list again.
    const TAccessGroup* stored = manager->GetGroups().last();
    EXPECT_EQ(stored->Name(), "Weighers");
    ASSERT_EQ(stored->Members().size(), 1);
    EXPECT_EQ(stored->Members().at(0)->IdUser(), ids["anna"]);
    // Focusing the stored group fills the rights source with its rights, which did not exist while
    // the group was unsaved. Unlike those of group 1 they can be edited.
    ASSERT_TRUE(form.GroupsGrid()->FocusSourceRow(manager->EditGroups().size() - 1));
    EXPECT_GT(rights->rowCount(), 0);
    EXPECT_TRUE(rights->flags(rights->index(0, TDataSourceAccessTypes::colIdStatus)) & Qt::ItemIsEditable);
    EXPECT_TRUE(TestOutput::SaveScreenshot(&form, QStringLiteral("access-rights.png")));
}

// A column the user hid stays hidden, and a moved column stays in its place,
// the next time the window opens (both windows keep their grids' layouts).
TEST_F(GuiUsers, HiddenAndMovedColumnsSurviveReopeningTheWindow) {
    struct Case {
        const char* name;
        std::function<TFormAncestorForMDIChild*()> open;
        std::function<TGridView*(TFormAncestorForMDIChild*)> grid;
        int hidden;
        int moved; // put in front of every other visible column
    };
    // The second case moves nothing: its column number lies 99 past a real one, beyond the
    // header's count, so the move and its check are skipped and hiding and width remain.
    const Case cases[] = {
        {"users", [] { return new TFormUsers(); },
         [](TFormAncestorForMDIChild* w) { return static_cast<TFormUsers*>(w)->Grid(); },
         TDataSourceUsers::colLogin, TDataSourceUsers::colSurname},
        {"access rights", [] { return new TFormAccessRights(); },
         [](TFormAncestorForMDIChild* w) { return static_cast<TFormAccessRights*>(w)->UsersGrid(); },
         TDataSourceSimpleUsers::colIsEnabled, TDataSourceSimpleUsers::colIsEnabled + 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TFormAncestorForMDIChild> form = c.open();
        form->show();
        // The header belongs to the window, so it is fetched again after the window is reopened.
        QHeaderView* header = c.grid(form)->Header();
        ASSERT_FALSE(header->isSectionHidden(c.hidden));
        header->setSectionHidden(c.hidden, true); // as the column chooser does
        const bool moves = c.moved < header->count();
        if (moves)
            header->moveSection(header->visualIndex(c.moved), 0);
        // A hidden section has size 0, so the width is tested on column 1, or on column 2 when
        // column 1 is the hidden one. Adding 37 makes it differ from the size the window opened
        // with.
        const int width = header->sectionSize(c.hidden == 1 ? 2 : 1) + 37;
        header->resizeSection(c.hidden == 1 ? 2 : 1, width);
        form->CloseWithoutPrompt();
        // The first window has to be gone before the second opens, so that the second gets its
        // layout from what was kept and not from a living window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(form.isNull());

        form = c.open();
        form->show();
        header = c.grid(form)->Header();
        EXPECT_TRUE(header->isSectionHidden(c.hidden));
        EXPECT_EQ(header->sectionSize(c.hidden == 1 ? 2 : 1), width);
        if (moves) {
            // A hidden column may stand in front in visual order, so the search passes over hidden
            // sections before comparing the first one the user sees.
            int firstVisible = 0;
            while (header->isSectionHidden(header->logicalIndex(firstVisible)))
                ++firstVisible;
            EXPECT_EQ(header->logicalIndex(firstVisible), c.moved);
        }
        delete form;
    }
}

} // namespace
