/*
 * Drives the login window with typed keys and clicked buttons against a local database and checks
 * who becomes the current user. Each test starts from the fixture's stored users and settings file
 * with nobody logged in. The window works on the singleton managers, so outcomes are read from
 * them as well as from the dialog's result. A message box is modal, so its answer has to be
 * registered with WhenModalShown before the click that raises it. The failure throttle reads its
 * time from the fixture's nowMs, so tests can pass long waits without sleeping.
 */
#include "cConnectionFb.h"
#include "cItemSettings.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cServiceUser.h"
#include "frmAppMessages.h"
#include "frmLogin.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uLoginThrottle.h"
#include "uNewInstallation.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two stored users (jan enabled, ewa disabled), the administrator's password
// set, and a settings file whose last login is "admin".
class GuiLogin : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or a fatal assertion in the base SetUp ends only that function, so this one has
        // to check for it before it uses the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The cost of hashing a password grows with this count. It is global to the service, so
        // TearDown sets it back to 0.
        TServiceUser::SetHashIterations(1000);
        // The lambda reads nowMs anew at every call, so a test moves the throttle's time simply by
        // adding to the field.
        TLoginThrottle::Shared().SetClock([this] { return nowMs; });
        QSqlDatabase db = connection->Connection();
        TResultRec result;
        ASSERT_TRUE(TNewInstallation::CreateAdministrator(db, "admin-pw", result, 1000));
        adminId = result.Value;
        // An object carrying just the id is enough to have user 1 current while the two users are
        // stored; no login takes place.
        TUser admin;
        admin.SetId(1);
        Users()->SetCurrentUser(admin);
        janId = Store("Jan", "Nowak", "jan", "secret-1", true);
        ewaId = Store("Ewa", "Lis", "ewa", "secret-2", false);
        // Nobody is logged in when the program starts.
        Users()->SetCurrentUser(TUser());

        // The file has to exist before LoadSettings reads it, and the manager is a singleton that
        // must be told this test's path.
        dataFolder.writeFile("settings.tkv", TIniXml::EmptyDocument());
        TManagerSettings* settings = TManagerSettings::GetInstance();
        settings->SetFileName(dataFolder.filePath("settings.tkv"));
        ASSERT_TRUE(settings->LoadSettings().IsOk);
        settings->Settings()->SetLastLogin("admin");
        ASSERT_TRUE(settings->SaveLastLogin().IsOk);
    }
    void TearDown() override {
        // The shared throttle outlives the fixture, and its clock lambda holds a pointer to the
        // fixture, so it is replaced before the fixture goes away.
        TLoginThrottle::Shared().SetClock({});
        TManagerSettings::ReleaseInstance();
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TServiceUser::SetHashIterations(0);
        LocalDatabaseTest::TearDown();
    }

    static TManagerUsers* Users() { return TManagerUsers::GetInstance(); }

    // Returns the new id, which SaveUser writes into the object it is given. The reload mark makes
    // the manager read its users again, so the stored one is found.
    static qint32 Store(const QString& first, const QString& surname, const QString& login,
                        const QString& password, bool enabled) {
        TUser user;
        user.SetFirstName(first);
        user.SetSurname(surname);
        user.SetLogin(login);
        user.SetPassword(password);
        user.SetIsEnabled(enabled);
        TResultRec result;
        Users()->Service().SaveUser(user, result);
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        Users()->SetReload(true);
        return user.Id();
    }

    // Selecting everything first lets the first key replace the old content, such as the
    // remembered login. An empty text sends no key and so leaves the old content in place.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Releases the settings singleton and loads the file again, so the answer comes from disk and
    // not from memory. Pointers taken from the earlier instance should not be used after this
    // call.
    QString SavedLastLogin() {
        TManagerSettings::ReleaseInstance();
        TManagerSettings* settings = TManagerSettings::GetInstance();
        settings->SetFileName(dataFolder.filePath("settings.tkv"));
        EXPECT_TRUE(settings->LoadSettings().IsOk);
        return settings->Settings()->LastLogin();
    }

    qint32 janId = 0;
    qint32 adminId = 0;
    qint32 ewaId = 0;
    qint64 nowMs = 1000000;
};

TEST_F(GuiLogin, StartLoginMakesTheUserCurrentAndRemembersTheLoginAtOnce) {
    TFormLogin form(TFormLogin::ModeStart);
    form.show();
    EXPECT_EQ(form.LoginEdit()->text(), "admin");
    EXPECT_EQ(form.PasswordEdit()->echoMode(), QLineEdit::Password);
    // isVisible() is true only for a child of a window that is itself shown, so this check means
    // something only after show().
    EXPECT_FALSE(form.AutoLoginCheck()->isVisible());
    EXPECT_FALSE(form.AutoLoginTimer()->isActive());
    EXPECT_TRUE(TestOutput::SaveScreenshot(&form, QStringLiteral("login.png")));

    Type(form.LoginEdit(), "jan");
    // The password is still empty here, so Return in the login field must not submit the form: no
    // answer is waiting for a message box.
    QTest::keyClick(form.LoginEdit(), Qt::Key_Return);
    Type(form.PasswordEdit(), "secret-1");
    QTest::keyClick(form.PasswordEdit(), Qt::Key_Return);

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Users()->CurrentUser()->Id(), janId);
    EXPECT_EQ(Users()->CurrentUser()->Name(), "Jan Nowak");
    EXPECT_TRUE(Users()->CurrentUser()->Password().isEmpty());
    // The form still exists at this point, so the login must have been saved by the login itself
    // and not by the window's destruction.
    EXPECT_EQ(SavedLastLogin(), "jan");
}

TEST_F(GuiLogin, FailedLoginShowsTheMessageAndFocusesTheFieldToFix) {
    struct Case {
        const char* name;
        QString login;
        QString password;
        bool passwordFocused;
    };
    // The focus goes to the field whose change can help. Ewa's password is right, yet her account
    // is disabled, so the login field is focused just as for an unknown login.
    const Case cases[] = {
        {"wrong password", "jan", "nope", true},
        {"disabled user", "ewa", "secret-2", false},
        {"unknown login", "ghost", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFormLogin form(TFormLogin::ModeStart);
        form.show();
        QApplication::setActiveWindow(&form);
        Type(form.LoginEdit(), c.login);
        Type(form.PasswordEdit(), c.password);
        QString shown;
        WhenModalShown<TFormAppMessages>([&shown](TFormAppMessages* box) {
            // This records that a box with a label appeared; the wording of the message is not
            // compared.
            shown = box->findChild<QLabel*>() ? QStringLiteral("box") : QString();
            box->done(TFormAppMessages::mrCancel);
        });
        form.OkButton()->click();
        EXPECT_EQ(shown, "box");
        EXPECT_TRUE(form.isVisible());
        EXPECT_NE(form.result(), QDialog::Accepted);
        QWidget* expected = c.passwordFocused ? static_cast<QWidget*>(form.PasswordEdit()) : form.LoginEdit();
        EXPECT_EQ(form.focusWidget(), expected);
        // Id 0 is that of the empty user set by the fixture, so a refused attempt has left nobody
        // logged in.
        EXPECT_EQ(Users()->CurrentUser()->Id(), 0);
    }
}

TEST_F(GuiLogin, AutoLoginTakesOnlyAUsableConfiguredUser) {
    struct Case {
        const char* name;
        qint32 configured;
        bool autoLogin;
    };
    // The case that logs in stands last, because a start login replaces the remembered login and
    // the two refused cases expect to see "admin" in the field.
    const Case cases[] = {
        {"disabled user", ewaId, false},
        {"user that does not exist", 999999, false},
        {"enabled user", janId, true},
    };
    TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    settings->SetIsAutoLogin(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->SetAutoLoginUserID(c.configured);
        Users()->SetCurrentUser(TUser());
        TFormLogin form(TFormLogin::ModeStart);
        form.show();
        EXPECT_EQ(form.AutoLoginTimer()->isActive(), c.autoLogin);
        EXPECT_EQ(form.AutoLoginCheck()->isVisible(), c.autoLogin);
        EXPECT_EQ(form.LoginEdit()->text(), c.autoLogin ? "jan" : "admin");
        EXPECT_TRUE(form.PasswordEdit()->text().isEmpty()) << "no password is ever shown";
        if (!c.autoLogin)
            continue;
        EXPECT_EQ(form.AutoLoginTimer()->interval(), 5000);
        // Calling the timer's handler directly stands for the 5000 ms running out.
        form.tmrAutoLoginTimer();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(Users()->CurrentUser()->Id(), janId);
    }
}

TEST_F(GuiLogin, ClearingTheAutoLoginBoxLeavesTheLoginToTheUser) {
    TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    settings->SetIsAutoLogin(true);
    settings->SetAutoLoginUserID(janId);
    TFormLogin form(TFormLogin::ModeStart);
    form.show();
    ASSERT_TRUE(form.AutoLoginTimer()->isActive());
    form.AutoLoginCheck()->setChecked(false);
    // A tick that arrives after the box was cleared must not log anyone in, so the handler is
    // called although the user has taken over.
    form.tmrAutoLoginTimer();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Users()->CurrentUser()->Id(), 0);
}

// Unlocking or confirming the close: whoever logs in becomes the current user.
TEST_F(GuiLogin, UnlockAndCloseLoginsSwitchTheCurrentUser) {
    for (int mode : {int(TFormLogin::ModeClose), int(TFormLogin::ModeUnlock)}) {
        SCOPED_TRACE(mode);
        TUser jan;
        ASSERT_TRUE(Users()->FindUser(janId, jan));
        Users()->SetCurrentUser(jan);
        TFormLogin form(mode);
        form.show();
        // The field offers the current user's login, not the remembered "admin", which is why jan
        // is made current from a full record first.
        EXPECT_EQ(form.LoginEdit()->text(), "jan");
        Type(form.LoginEdit(), "admin");
        Type(form.PasswordEdit(), "admin-pw");
        form.OkButton()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(Users()->CurrentUser()->Id(), adminId);
    }
    EXPECT_EQ(SavedLastLogin(), "admin") << "only the start login is remembered";
}

} // namespace

TEST_F(GuiLogin, RepeatedFailuresForOneLoginWaitLongerEachTimeAndAreLoggedWithoutThePassword) {
    // The log starts empty, so the counts below cover this test's attempts alone.
    const QString log = dataFolder.writeFile("logs/qlx_exceptions.slog", "");
    TFormLogin form(TFormLogin::ModeStart);
    form.show();
    QApplication::setActiveWindow(&form);
    Type(form.LoginEdit(), "jan");
    const auto answerBox = [] {
        WhenModalShown<TFormAppMessages>(
            [](TFormAppMessages* box) { box->done(TFormAppMessages::mrCancel); });
    };
    // Presses Ok; when the attempt must wait, checks the window while it
    // waits, lets the injected time pass and returns the wait.
    const auto attempt = [&](const QString& password, bool refused = true) -> qint64 {
        // The wait comes before the password is checked: a click either checks at once or starts
        // the timer, and the tick that ends the wait does the check. A refusal box can therefore
        // appear in either place, and its answer is registered before the click.
        Type(form.PasswordEdit(), password);
        if (refused)
            answerBox();
        form.OkButton()->click();
        if (!form.ThrottleTimer()->isActive())
            return 0;
        // The interval is read before the first tick, since the early tick may start the timer
        // again with the remaining time.
        const qint64 waitMs = form.ThrottleTimer()->interval();
        EXPECT_FALSE(form.OkButton()->isEnabled());
        EXPECT_FALSE(form.PasswordEdit()->isEnabled());
        // An early tick checks nothing and waits for the rest.
        nowMs += waitMs / 2;
        form.tmrThrottleTimer();
        EXPECT_TRUE(form.ThrottleTimer()->isActive());
        // Subtracting the first half instead of adding waitMs / 2 again makes both steps add up to
        // exactly waitMs, even for an odd value.
        nowMs += waitMs - waitMs / 2;
        form.tmrThrottleTimer();
        EXPECT_TRUE(form.OkButton()->isEnabled());
        return waitMs;
    };

    QList<qint64> waits;
    for (int i = 1; i <= 10; ++i)
        waits << attempt(QStringLiteral("guess-%1-pw").arg(i));
    // Four attempts go through without a wait. The fifth waits 1000 ms and each later one twice as
    // long, up to 30000: the tenth would come to 32000 and is cut to the limit.
    EXPECT_EQ(waits, (QList<qint64>{0, 0, 0, 0, 1000, 2000, 4000, 8000, 16000, 30000}));
    EXPECT_EQ(Users()->CurrentUser()->Id(), 0);

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text.count(QStringLiteral("Failed login for the login name \"jan\"")), 10)
        << text.toStdString();
    // Every guess starts with "guess-", so one search is enough to show that no typed password
    // reached the log.
    EXPECT_EQ(text.count(QStringLiteral("Date: ")), 10);
    EXPECT_FALSE(text.contains(QStringLiteral("guess-"))) << text.toStdString();

    // The right password still works, after the last wait.
    EXPECT_EQ(attempt(QStringLiteral("secret-1"), false), 30000);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Users()->CurrentUser()->Id(), janId);
    // A successful login clears the count, so jan's next attempt would start without a wait.
    EXPECT_EQ(TLoginThrottle::Shared().Failures("jan"), 0);
}
