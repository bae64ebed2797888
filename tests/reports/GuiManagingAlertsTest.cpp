/*
 * Runs the alert management window on a test database that holds two no-weighing rules. Edits and
 * deletions stay in the grid's source model until the save action writes them, so the tests
 * compare the model's rows with a count taken straight from the table. Access comes from a group
 * built in memory by LogIn, which has to run before the window opens. TMessageAnswers collects the
 * messages shown, and an SmtpPeer receives the test mail.
 */
#include "MessageAnswers.h"
#include "cConnectionFb.h"
#include "cItemAccessGroup.h"
#include "cItemSettings.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerAlert.h"
#include "cManagerDbSettings.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "frmManagingAlerts.h"
#include "support/FirebirdTestDb.h"
#include "support/SmtpPeer.h"
#include "support/TestOutput.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The same id as the USERS row and the ID_AUTHOR values written in SetUp.
constexpr qint32 kAnna = 900;
using N = TDataSourceAlertNoWgt;

// Two no-weighing rules by Anna, who is logged in.
class GuiManagingAlerts : public LocalDatabaseTest {
public:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this function by itself, and the
        // inserts below need the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        // The user and the scale go in before the rules that refer to them. The first rule has no
        // scale, the second names scale 3.
        Sql("INSERT INTO USERS (ID, FIRST_NAME, SURNAME, LOGIN, IS_ENABLED, IS_DELETED) "
            "VALUES (900, 'Anna', 'Nowak', 'anna', 1, 0)");
        Sql("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (3, 'Truck scale', 0)");
        Sql("INSERT INTO ALERT_NO_WGT (WEEK_DAY, HOUR_START, HOUR_STOP, INTERVAL_MIN, ID_SCALE, IS_ACTIVE, "
            "IS_DELETED, ID_AUTHOR) VALUES (2, '06:00', '14:00', 30, NULL, 1, 0, 900)");
        Sql("INSERT INTO ALERT_NO_WGT (WEEK_DAY, HOUR_START, HOUR_STOP, INTERVAL_MIN, ID_SCALE, IS_ACTIVE, "
            "IS_DELETED, ID_AUTHOR) VALUES (6, '22:00', '23:30', 15, 3, 1, 0, 900)");
        // Makes the manager read the scale just inserted instead of keeping a list loaded earlier.
        TManagerScales::GetInstance()->SetReloadNeeded(true);
        LogIn(10);
    }
    void TearDown() override {
        // The window goes first because it works with the managers released below. Deleting a null
        // instance does nothing.
        delete TFormManagingAlerts::Instance();
        TManagerAlert::FreeInstance();
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        TManagerDbSettings::ReleaseInstance();
        TManagerSettings::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }
    // Replaces the access groups with a single one that holds Anna and her level on the alerts
    // right, then makes her the current user. Calling it again starts from a new manager, so a
    // test can lower the level SetUp gave.
    static void LogIn(int alertsLevel) {
        TManagerAccessGroups::ReleaseInstance();
        TManagerAccessGroups* rights = TManagerAccessGroups::GetInstance();
        // Keeps the manager on the group built here rather than reading groups from the database.
        rights->SetReload(false);
        auto* group = new TAccessGroup();
        group->SetId(500);
        auto* member = new TUserAccessGroup();
        member->SetIdUser(kAnna);
        group->Members().append(member);
        auto* right = new TAccessType();
        right->SetIdRight(TManagerAccessGroups::RightAlerts);
        right->SetIdStatus(alertsLevel);
        group->Rights().append(right);
        rights->Groups().append(group);
        TUser user;
        user.SetId(kAnna);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
    }
    TFormManagingAlerts* Open() {
        TFormManagingAlerts* form = TFormManagingAlerts::Open();
        if (form)
            form->resize(900, 420);
        return form;
    }
    // Counts rows straight from the table. A condition passed in replaces the default one, so
    // deleted rows then count too. A failed query gives -1, which no expected count equals.
    int Stored(const char* where = "IS_DELETED = 0") {
        QSqlQuery query(connection->Connection());
        query.exec(QStringLiteral("select count(*) from ALERT_NO_WGT where %1").arg(QLatin1String(where)));
        return query.next() ? query.value(0).toInt() : -1;
    }
    // The source model, whose row numbers do not depend on how the view sorts or filters.
    QAbstractItemModel* Rows(TFormManagingAlerts* form) { return form->gridAlertNoWgt->SourceModel(); }
    // The cast is unchecked and relies on the grid's source model being a TDataSourceAlertNoWgt.
    TAlertNoWgt* Rule(TFormManagingAlerts* form, int row) {
        return static_cast<TDataSourceAlertNoWgt*>(Rows(form))->Rule(row);
    }
};

} // namespace

TEST_F(GuiManagingAlerts, OneWindowWithTheRulesInPolishAndEnglish) {
    TFormManagingAlerts* form = Open();
    ASSERT_TRUE(form);
    EXPECT_EQ(TFormManagingAlerts::Open(), form) << "a second open brings the same window";
    EXPECT_EQ(Rows(form)->rowCount(), 2);
    EXPECT_FALSE(form->pcAlertMain->isTabVisible(TFormManagingAlerts::PageXhErrors));
    EXPECT_EQ(form->gridAlertNoWgt->View()->isColumnHidden(N::colId), true);
    QTest::qWait(50);
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("managing_alerts_en.png")));

    // The open window must change its texts by itself; it is not opened again.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
    QTest::qWait(50);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zarządzanie alertami"));
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("managing_alerts_pl.png")));
    form->pcAlertMain->setCurrentIndex(TFormManagingAlerts::PageSettings);
    QTest::qWait(50);
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("managing_alerts_settings_pl.png")));
}

TEST_F(GuiManagingAlerts, ReadOnlyUsersMayOpenRefreshAndTestOnly) {
    // Level 8 takes the place of the 10 from SetUp and must be set before the window opens.
    LogIn(8);
    TFormManagingAlerts* form = Open();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->actAlertsRefresh->isEnabled());
    for (QAction* action : {form->actAlertsAdd, form->actAlertsDel, form->actAlertsSave})
        EXPECT_FALSE(action->isEnabled());
    // Called directly, past the disabled action, so the method itself has to refuse.
    form->actAlertsAddExecute();
    EXPECT_EQ(Rows(form)->rowCount(), 2);
}

TEST_F(GuiManagingAlerts, ADeleteMarksUntilSaveAndRefreshDiscardsIt) {
    TFormManagingAlerts* form = Open();
    ASSERT_TRUE(form);
    // Has to exist before the first action that may show a message.
    TMessageAnswers answers;
    form->gridAlertNoWgt->FocusSourceRow(0);
    form->actAlertsDelExecute();
    EXPECT_TRUE(Rule(form, 0)->IsDeleted());
    EXPECT_EQ(Rows(form)->rowCount(), 2) << "still listed until saved";
    form->actAlertsRefreshExecute();
    // The rule is fetched again by row, since a refresh may have replaced the objects.
    EXPECT_FALSE(Rule(form, 0)->IsDeleted());

    form->gridAlertNoWgt->FocusSourceRow(1);
    form->actAlertsDelExecute();
    form->actAlertsSaveExecute();
    EXPECT_TRUE(answers.Texts.isEmpty()) << answers.Texts.join(u'|').toStdString();
    // One of the two seeded rules is left undeleted in the table, and after the save the grid
    // drops the other as well.
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(Rows(form)->rowCount(), 1);
}

// A rule the database refuses: the warning shows, nothing is stored and
// the rows keep their edits for another try.
TEST_F(GuiManagingAlerts, AFailedSaveWarnsAndKeepsTheEdits) {
    TFormManagingAlerts* form = Open();
    ASSERT_TRUE(form);
    TMessageAnswers answers;
    form->actAlertsAddExecute();
    ASSERT_EQ(Rows(form)->rowCount(), 3);
    Rows(form)->setData(Rows(form)->index(2, N::colIntervalMin), 45);
    // No scale has id 999, so the insert is refused. The 60 set on row 0 is valid by itself and
    // shows that a save is all or nothing.
    Rows(form)->setData(Rows(form)->index(2, N::colIdScale), 999);
    Rows(form)->setData(Rows(form)->index(0, N::colIntervalMin), 60);
    form->actAlertsSaveExecute();
    ASSERT_EQ(answers.Texts.size(), 1);
    EXPECT_EQ(Stored("INTERVAL_MIN = 60"), 0);
    EXPECT_EQ(Stored(), 2);
    EXPECT_TRUE(Rule(form, 0)->IsModified());
    // The grid moves to the row that was refused, so the user sees which one to correct.
    EXPECT_EQ(form->gridAlertNoWgt->CurrentSourceRow(), 2);

    Rows(form)->setData(Rows(form)->index(2, N::colIdScale), 3);
    form->actAlertsSaveExecute();
    // Still the one warning from the first attempt: the second save shows none. The table then
    // holds the two old rules and the new one.
    EXPECT_EQ(answers.Texts.size(), 1);
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(Stored("INTERVAL_MIN = 60"), 1);
}

// The test mail goes to the address typed in, saved or not; the settings
// tab saves the two alert settings.
TEST_F(GuiManagingAlerts, TestMailGoesToTheTypedAddressAndTheSettingsSave) {
    SmtpPeer peer(SmtpPeer::Plain);
    TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    settings->SetEmailIsActive(true);
    settings->SetEmailHost(QStringLiteral("127.0.0.1"));
    // Waits until the peer listens and gives its port. The mail settings are complete before the
    // window opens, and its test button must then be enabled.
    settings->SetEmailPort(peer.WaitReady());
    settings->SetEmailSender(QStringLiteral("waga@vagomir.test"));
    settings->SetEmailAuthType(1);
    TFormManagingAlerts* form = Open();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->btnTestEmail->isEnabled());
    form->pcAlertMain->setCurrentIndex(TFormManagingAlerts::PageSettings);
    form->chbNoWgtIsActive->setChecked(true);
    // The blanks matter: the test mail goes to the trimmed address, while the save keeps the text
    // as typed.
    form->edtNoWgtEmail->setText(QStringLiteral(" typed@vagomir.test "));
    TMessageAnswers answers;
    form->btnTestEmail->click();
    ASSERT_EQ(peer.Mails(1).size(), 1);
    EXPECT_EQ(peer.Mails()[0].Recipients, QStringList{QStringLiteral("typed@vagomir.test")});
    // The answer may come after the peer has the mail, so this waits up to 100 times 20 ms, two
    // seconds, and stops at the first message.
    for (int i = 0; i < 100 && answers.Texts.isEmpty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(answers.Texts, QStringList{strtxtEmailTestCheck()});

    form->actAlertsSaveExecute();
    TAlertNoWgtSettings current;
    TAlertNoWgtSettings edit;
    ASSERT_TRUE(TManagerDbSettings::GetInstance()->LoadAlertNoWgtSettings(current, edit));
    EXPECT_TRUE(current.Active);
    EXPECT_EQ(current.Receiver, QStringLiteral(" typed@vagomir.test "));
}
