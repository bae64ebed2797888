#include "cConnectionFb.h"
#include "cDataSourceAccess.h"
#include "cDataSourceUsers.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cServiceUser.h"
#include "frmAccessRights.h"
#include "frmLogin.h"
#include "frmMainVagomir.h"
#include "frmUsers.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "uIniXml.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uNewInstallation.h"
#include "uRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program as an administrator meets it on a new installation: the main
// window on the installation's database and settings file, the login window,
// the ribbon, the users and access-rights windows. Every modal window is
// answered by the test; one that is not fails the test through the watchdog
// instead of hanging the run.
class E2eUsers : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TServiceUser::SetHashIterations(1000);
        QSqlDatabase db = connection->Connection();
        TResultRec result;
        ASSERT_TRUE(TNewInstallation::CreateAdministrator(db, "admin-pw", result, 1000))
            << result.Info.toStdString();
        adminId = result.Value;
        const QString settings = dataFolder.filePath("settings.tkv");
        ASSERT_TRUE(
            TNewInstallation::WriteSettings(settings, dataFolder.filePath("database/Vagomir.fdb"), result))
            << result.Info.toStdString();
        // The station locks when it is minimised: the unlock login follows.
        TIniXml ini(settings);
        ini.WriteBool("GENERAL/IS_PASSW_2_MIN", true);
        ASSERT_TRUE(ini.Save().IsOk);
        TFormMainVagomir::Hooks() = {};
        TFormLogin::InstallShellHooks();
    }
    void TearDown() override {
        TFormMainVagomir::Hooks() = {};
        TManagerSettings::ReleaseInstance();
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TServiceUser::SetHashIterations(0);
        LocalDatabaseTest::TearDown();
    }

    // Answers the next login window as a user would: types both fields and
    // presses Ok.
    static void AnswerLogin(const QString& login, const QString& password, int* seenMode) {
        WhenModalShown<TFormLogin>([login, password, seenMode](TFormLogin* form) {
            *seenMode = form->Mode();
            Retype(form->LoginEdit(), login);
            Retype(form->PasswordEdit(), password);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        });
    }

    static void Retype(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    // Opens the cell's editor, types text and presses Enter.
    static void TypeCell(TGridView* grid, int sourceRow, int sourceColumn, const QString& text) {
        ASSERT_TRUE(grid->FocusSourceRow(sourceRow, sourceColumn));
        QTableView* view = grid->View();
        const QModelIndex index = view->currentIndex();
        view->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(index));
        ASSERT_NE(editor, nullptr) << "no text editor in column " << sourceColumn;
        Retype(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view writes the text and closes the editor from the event loop.
        EXPECT_TRUE(QTest::qWaitFor([view, index] { return !view->indexWidget(index); }, 2000));
    }

    // Picks a level in the level column's choice and presses Enter.
    static void ChooseLevel(TGridView* grid, int sourceRow, const QString& levelName) {
        ASSERT_TRUE(grid->FocusSourceRow(sourceRow, TDataSourceAccessTypes::colIdStatus));
        QTableView* view = grid->View();
        const QModelIndex index = view->currentIndex();
        if (!view->indexWidget(index)) // the level column opens on focus
            view->edit(index);
        auto* combo = qobject_cast<QComboBox*>(view->indexWidget(index));
        ASSERT_NE(combo, nullptr) << "the level column has no choice editor";
        const int item = combo->findText(levelName);
        ASSERT_GE(item, 0) << levelName.toStdString();
        combo->setCurrentIndex(item);
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([view, index] { return !view->indexWidget(index); }, 2000));
    }

    static int RowWithText(QAbstractItemModel* model, int column, const QString& text) {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, column).data().toString() == text)
                return row;
        return -1;
    }

    static bool IsInWorkspace(TFormMainVagomir& window, QWidget* child) {
        return child && window.Workspace()->FrameOf(child) != nullptr;
    }

    qint32 adminId = 0;
};

TEST_F(E2eUsers, AdministratorAddsAnOperatorWithAGroupAndTheRibbonFollowsTheOperatorsRights) {
    TModalWatchdog watchdog;
    TFormMainVagomir window;
    ASSERT_TRUE(window.Create());
    window.resize(1100, 720);
    window.show();

    // Start: the login window in mode 0, the administrator.
    int loginMode = -1;
    AnswerLogin("admin", "admin-pw", &loginMode);
    window.WmAppStart();
    ASSERT_FALSE(window.IsTerminating()) << "the start ended the program";
    EXPECT_EQ(loginMode, TFormLogin::ModeStart);
    ASSERT_EQ(TManagerUsers::GetInstance()->CurrentUser()->Id(), adminId);
    EXPECT_EQ(window.StatusPanel(1)->text(), TManagerUsers::GetInstance()->CurrentUser()->Name());
    EXPECT_TRUE(window.Action("actManagingUsers")->isEnabled());
    EXPECT_TRUE(window.Action("actManagingAccess")->isEnabled());
    window.Ribbon()->SetActiveTab("rtSettings");
    QCoreApplication::processEvents(); // the ribbon lays the tab out
    EXPECT_TRUE(TestOutput::SaveScreenshot(&window, QStringLiteral("e2e-main.png")));

    // The users window from the ribbon: a new operator.
    window.Action("actManagingUsers")->trigger();
    TFormUsers* users = TFormUsers::Instance();
    ASSERT_TRUE(IsInWorkspace(window, users));
    // The installation's administrator is a user of the list, not the
    // built-in user the window never shows: it opens with that row.
    TDataSourceUsers* usersSource = TManagerUsers::GetInstance()->UsersSource();
    QAbstractItemModel* shownUsers = users->Grid()->View()->model();
    EXPECT_GE(RowWithText(shownUsers, TDataSourceUsers::colLogin, "admin"), 0)
        << "the users window of a new installation does not list the administrator";
    users->actUserAdd->trigger();
    const int newRow = usersSource->rowCount() - 1;
    ASSERT_GE(newRow, 0);
    TypeCell(users->Grid(), newRow, TDataSourceUsers::colFirstName, "Olga");
    TypeCell(users->Grid(), newRow, TDataSourceUsers::colSurname, "Waga");
    TypeCell(users->Grid(), newRow, TDataSourceUsers::colLogin, "olga");
    TypeCell(users->Grid(), newRow, TDataSourceUsers::colPassword, "pw-olga");
    ASSERT_FALSE(HasFatalFailure());
    users->actUserSave->trigger();
    EXPECT_FALSE(TManagerUsers::GetInstance()->IsUsersModified()) << "the new user was not saved";
    EXPECT_TRUE(TestOutput::SaveScreenshot(&window, QStringLiteral("e2e-users.png")));

    // The access-rights window: a group with her that may read the users.
    window.Action("actManagingAccess")->trigger();
    TFormAccessRights* rights = TFormAccessRights::Instance();
    ASSERT_TRUE(IsInWorkspace(window, rights));
    TManagerAccessGroups* access = TManagerAccessGroups::GetInstance();
    EXPECT_TRUE(access->IsUserInAdminGroup()) << "the administrator is not in the administrators group";
    rights->actAccessAddItem->trigger();
    const int groupRow = rights->GroupsGrid()->CurrentSourceRow();
    ASSERT_EQ(groupRow, access->EditGroups().size() - 1);
    TypeCell(rights->GroupsGrid(), groupRow, TDataSourceAccessGroups::colName, "Operators of scale 1");
    const int olgaRow =
        RowWithText(access->GetSimpleUsersSource(), TDataSourceSimpleUsers::colName, "Olga Waga");
    ASSERT_GE(olgaRow, 0) << "the new user is not offered for groups";
    ASSERT_TRUE(rights->UsersGrid()->FocusSourceRow(olgaRow));
    rights->actUserAdd->trigger();
    ASSERT_EQ(access->MembersSource()->rowCount(), 1);
    rights->actAccessSave->trigger();
    ASSERT_FALSE(access->IsModified()) << "the group was not saved";

    // A stored group has its rights, all at "No access": she may read users.
    const int storedRow =
        RowWithText(access->GroupsSource(), TDataSourceAccessGroups::colName, "Operators of scale 1");
    ASSERT_GE(storedRow, 0);
    ASSERT_TRUE(rights->GroupsGrid()->FocusSourceRow(storedRow));
    TDataSourceAccessTypes* levels = access->RightsSource();
    const int usersRight = RowWithText(levels, TDataSourceAccessTypes::colName, "Users");
    ASSERT_GE(usersRight, 0);
    ChooseLevel(rights->RightsGrid(), usersRight, "Read only");
    ASSERT_FALSE(HasFatalFailure());
    rights->actAccessSave->trigger();
    EXPECT_FALSE(access->IsModified()) << "the level was not saved";
    EXPECT_TRUE(TestOutput::SaveScreenshot(&window, QStringLiteral("e2e-rights.png")));

    // The administrator closes the windows and minimises the station, which
    // locks it; Olga unlocks it and becomes the current user.
    window.Action("actWindowCloseAll")->trigger();
    EXPECT_TRUE(
        QTest::qWaitFor([] { return !TFormUsers::Instance() && !TFormAccessRights::Instance(); }, 5000));
    AnswerLogin("olga", "pw-olga", &loginMode);
    window.showMinimized();
    EXPECT_TRUE(
        QTest::qWaitFor([] { return TManagerUsers::GetInstance()->CurrentUser()->Login() == "olga"; }, 5000))
        << "the unlock login did not make Olga the current user";
    EXPECT_EQ(loginMode, TFormLogin::ModeUnlock);
    window.showNormal();
    EXPECT_EQ(window.StatusPanel(1)->text(), "Olga Waga");

    // Her rights: users read only, everything else of the administration off.
    struct Expect {
        const char* action;
        bool enabled;
    };
    const Expect expected[] = {
        {"actManagingUsers", true},      {"actManagingAccess", false},
        {"actSettings", false},          {"actManagingDictionaries", false},
        {"actManagingElemTypes", false}, {"actManagingWeightTypes", false},
        {"actManagingSeries", false},    {"actManagingExport", false},
        {"actManagingAlerts", false},    {"actWeightings", false},
        {"actReportCreator", false},     {"actElements", false},
        {"actAppAbout", true},           {"actWindowCascade", true},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(window.Action(e.action)->isEnabled(), e.enabled) << e.action;

    // The users window opens for her, but read only.
    window.Action("actManagingUsers")->trigger();
    users = TFormUsers::Instance();
    ASSERT_TRUE(IsInWorkspace(window, users));
    EXPECT_FALSE(users->actUserAdd->isEnabled());
    EXPECT_FALSE(users->actUserDel->isEnabled());
    EXPECT_FALSE(users->actUserSave->isEnabled());
    EXPECT_GE(RowWithText(TManagerUsers::GetInstance()->UsersSource(), TDataSourceUsers::colLogin, "olga"),
              0);
    EXPECT_TRUE(TestOutput::SaveScreenshot(&window, QStringLiteral("e2e-olga.png")));
    users->CloseWithoutPrompt();
    EXPECT_TRUE(watchdog.Leftovers().isEmpty());
}

// A Polish installation: the program activates the settings' language
// before it builds the main window, so the ribbon, the status bar, the login
// window and the users window all speak Polish.
TEST_F(E2eUsers, PolishInstallationShowsPolishWindowTexts) {
    TModalWatchdog watchdog;
    TIniXml ini(dataFolder.filePath("settings.tkv"));
    ini.WriteInteger("GENERAL/LANGUAGE", 1);
    ASSERT_TRUE(ini.Save().IsOk);
    TFormResources::GetInstance()->SetActiveLanguage(1);
    struct RestoreEnglish {
        ~RestoreEnglish() {
            TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        }
    } restore;

    TFormMainVagomir window;
    ASSERT_TRUE(window.Create());
    window.resize(1100, 720);
    window.show();
    QString loginTitle;
    WhenModalShown<TFormLogin>([&loginTitle](TFormLogin* form) {
        loginTitle = form->windowTitle();
        EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("login-pl.png")));
        Retype(form->LoginEdit(), "admin");
        Retype(form->PasswordEdit(), "admin-pw");
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    window.WmAppStart();
    ASSERT_EQ(TManagerUsers::GetInstance()->CurrentUser()->Id(), adminId);
    EXPECT_EQ(loginTitle, "Logowanie do Vagomir...");
    EXPECT_EQ(window.Ribbon()->tabText(window.Ribbon()->indexOf(window.Ribbon()->Tab("rtSettings"))),
              "Zarządzanie");
    EXPECT_EQ(window.Action("actManagingUsers")->text(), "Użytkownicy");
    EXPECT_EQ(window.StatusPanel(0)->text(), "Baza lokalna - Połączono");

    window.Action("actManagingUsers")->trigger();
    TFormUsers* users = TFormUsers::Instance();
    ASSERT_TRUE(users);
    EXPECT_EQ(users->windowTitle(), "Użytkownicy");
    EXPECT_EQ(users->actUserSave->text(), "Zapisz");
    EXPECT_EQ(
        users->Grid()->View()->model()->headerData(TDataSourceUsers::colSurname, Qt::Horizontal).toString(),
        "Nazwisko");
    window.Ribbon()->SetActiveTab("rtSettings");
    QCoreApplication::processEvents();
    EXPECT_TRUE(TestOutput::SaveScreenshot(&window, QStringLiteral("main-pl.png")));
    users->CloseWithoutPrompt();
}

} // namespace
