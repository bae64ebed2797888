/*
 * Runs the settings window against a local Firebird database and a temporary settings file, and
 * checks what reached each of them. The fixture writes the file, points the settings and scale
 * managers at it and sets the current user; Open builds the window and Child finds its widgets by
 * object name. Boxes and inputs are modal, so a test arms its answer before the click that opens
 * one, and the collected texts show which path was taken. Static hooks stand in for printers, mail
 * and cameras and are set before Open. The last two tests cover access codes and printer order
 * without a window.
 */
#include "cConnectionFb.h"
#include "cItemLicence.h"
#include "cItemSettings.h"
#include "cItemUser.h"
#include "cManagerDbSettings.h"
#include "cManagerLicence.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "frameOneLicenceSettings.h"
#include "frmAppMessages.h"
#include "frmInputCmb.h"
#include "frmInputText.h"
#include "frmOneScaleSettings.h"
#include "frmSettings.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/SmtpPeer.h"
#include "support/TestOutput.h"
#include "uConsoleAccessCode.h"
#include "uEmailHooks.h"
#include "uIniXml.h"
#include "uMessageTexts.h"
#include "uNewInstallation.h"
#include "uPrinterOrder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kFastHash = 1000;

// Answers the next message box with a button and keeps its text.
void AnswerBox(const char* button, QStringList* texts = nullptr) {
    // Only arms the answer and returns; the lambda runs once the box appears. The list is held by
    // pointer, so it has to outlive the box.
    WhenModalShown<TFormAppMessages>([button, texts](TFormAppMessages* box) {
        // The text is read before the click, because the click closes the box.
        if (texts)
            texts->append(box->findChild<QLabel*>(QStringLiteral("LblText"))->text());
        box->findChild<QPushButton*>(QLatin1String(button))->click();
    });
}

// Types a text into the next text input and confirms it.
void AnswerText(const QString& text) {
    // The text is captured by copy, so a temporary argument is fine even though the input opens
    // later.
    WhenModalShown<TFormInputText>([text](TFormInputText* form) {
        form->findChild<QLineEdit*>(QStringLiteral("EdtText"))->setText(text);
        form->findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
}

// The settings window on a full database with its own settings file; the
// logged-in user is the built-in administrator.
class GuiSettings : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // English is fixed because several tests compare messages with literal English texts.
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        settingsFile = dataFolder.filePath(QStringLiteral("settings.tkv"));
        TResultRec result;
        // The file must exist before LoadSettings below; a failure prints the reason and ends the
        // setup.
        ASSERT_TRUE(TNewInstallation::WriteSettings(settingsFile, TConnectionFb::LocalDatabasePath(), result,
                                                    QStringLiteral("local-admin"), kFastHash))
            << result.Info.toStdString();
        TManagerSettings* settings = TManagerSettings::GetInstance();
        settings->SetFileName(settingsFile);
        ASSERT_TRUE(settings->LoadSettings().IsOk);
        // The scale manager holds its own path, which has to name the same file as the settings
        // manager.
        TManagerScales::GetInstance()->SetSettingsFileName(settingsFile);
        TUser admin;
        admin.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(admin);
        TFormSettings::Hooks().InstalledPrinters = [] { return QStringList(); };
    }
    void TearDown() override {
        // The window goes first because it works with the managers released below.
        window.reset();
        // Hooks are static and some tests capture locals by reference, so a hook left behind would
        // refer to variables that no longer exist.
        TFormSettings::Hooks() = {};
        TManagerLicence::ReleaseInstance();
        TManagerDbSettings::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TManagerSettings::ReleaseInstance();
        TFormResources::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // Level 10 may edit, while the read-only test passes 9. The constructor takes the same two
    // values in the opposite order.
    TFormSettings* Open(int level = 10, bool dbOnly = false) {
        // The new window is built before the assignment destroys an old one. A test that opens a
        // second window resets the first to avoid having both at once.
        window = std::make_unique<TFormSettings>(dbOnly, level);
        window->show();
        return window.get();
    }
    // Gives null when no child has that name and type, and callers use the result unchecked, so a
    // renamed widget crashes the test.
    template <typename T> T* Child(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        // A failed assertion leaves only this helper; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
    }
    void AddStoredScale(qint32 id, const QString& name) {
        // The name is pasted into the statement, so it must not contain a single quote.
        Exec(
            QStringLiteral("INSERT INTO SCALES (ID, NAME, DESCRIPTION, IS_DELETED, ID_AUTHOR, CREATION_DATE) "
                           "VALUES (%1, '%2', '', 0, 1, CURRENT_TIMESTAMP)")
                .arg(id)
                .arg(name));
    }
    int TabOfScale(qint32 id) {
        // Tabs are matched by their text, which is the scale's name, so names have to differ
        // within a test. Scales marked as deleted are passed over, and -1 means no tab was found.
        QTabWidget* tabs = window->ScaleTabs();
        for (const auto& scale : *window->Scales())
            if (scale->Id() == id && !scale->IsDeleted())
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->tabText(i) == scale->Name())
                        return i;
        return -1;
    }
    QString StoredSetting(const QString& key) {
        // Opens the file anew on each call, so it shows what is on disk and not what the settings
        // manager holds in memory.
        TIniXml ini(settingsFile);
        return ini.ReadString(key);
    }

    QString settingsFile;
    std::unique_ptr<TFormSettings> window;
    TModalWatchdog watchdog{5000};
};

TEST_F(GuiSettings, ReadOnlyLevelSeesEveryPageIsWarnedOnceAndCanNeitherSaveNorRunTools) {
    QStringList texts;
    // Armed before Open, because showing the window is what triggers the warning.
    AnswerBox("BtnOk", &texts);
    Open(9);
    // The warning appears from the event loop after show, so the test has to wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !texts.isEmpty(); }, 3000));
    EXPECT_EQ(texts, QStringList{QStringLiteral("You have no access to edit settings!")});
    // Showing the same window again must not repeat the warning; the short wait below gives a
    // second one time to appear.
    window->hide();
    window->show();
    QTest::qWait(50);
    EXPECT_EQ(texts.size(), 1);

    for (int i = 0; i < window->Tree()->topLevelItemCount(); ++i)
        EXPECT_FALSE(window->Tree()->topLevelItem(i)->isDisabled()) << i;
    for (const char* name :
         {"BtnOk", "BtnSet", "BtnWeighingUpdate", "BtnSqlConsole", "BtnBackup", "BtnTestConnection"})
        EXPECT_FALSE(Child<QPushButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(Child<QToolBar>("BarScales")->isEnabled());
    EXPECT_FALSE(Child<QAction>("ActAddLicence")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("BtnCancel")->isEnabled());
    // Called directly, past the disabled buttons, to show that the save itself also refuses this
    // level.
    EXPECT_FALSE(window->SaveAll());
}

TEST_F(GuiSettings, WithoutConnectionOnlyTheDatabaseSectionOpensAndOkWritesTheSettingsFile) {
    // Disconnecting comes before Open, so the window never sees a working connection.
    connection->Disconnect();
    Open(10, true);
    for (int i = 0; i < window->Tree()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = window->Tree()->topLevelItem(i);
        // Tree items carry their page id in the user role, so the check does not depend on
        // captions or order.
        EXPECT_EQ(item->isDisabled(), item->data(0, Qt::UserRole).toInt() != TFormSettings::PageDatabase)
            << i;
    }
    EXPECT_EQ(window->Pages()->currentWidget(), window->Page(TFormSettings::PageDatabase));
    EXPECT_FALSE(Child<QToolBar>("BarScales")->isEnabled());
    EXPECT_TRUE(Child<QLabel>("LblCharset")->text().isEmpty());

    Child<QRadioButton>("RbRemote")->click();
    // Typed keys raise the edit signals that setText would not, as a real user's input does.
    QTest::keyClicks(Child<QLineEdit>("EdDbServer"), QStringLiteral("10.0.0.7"));
    // Typed keys are inserted into the existing text, so the old path has to be cleared first.
    Child<QLineEdit>("EdDbPath")->clear();
    QTest::keyClicks(Child<QLineEdit>("EdDbPath"), QStringLiteral("/srv/firebird/vagomir.fdb"));
    Child<QPushButton>("BtnOk")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(StoredSetting(QStringLiteral("DATABASE/SERVER")), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(StoredSetting(QStringLiteral("DATABASE/PATH")), QStringLiteral("/srv/firebird/vagomir.fdb"));
}

TEST_F(GuiSettings, FailedSettingsFileWriteKeepsTheDialogOpen) {
    Open();
    window->SelectPage(TFormSettings::PageGeneral);
    // One real change, so that OK has something to write.
    Child<QCheckBox>("EdIsFullScreen")->click();
    // Without write permission the settings file cannot be saved, which provokes the failure.
    ASSERT_TRUE(QFile::setPermissions(settingsFile, QFile::ReadOwner));
    QStringList texts;
    AnswerBox("BtnOk", &texts);
    Child<QPushButton>("BtnOk")->click();
    // Restored before the first assertion, since a failing ASSERT would leave the test with the
    // file still read-only.
    QFile::setPermissions(settingsFile, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(texts.size(), 1);
    // Only the start of the message is compared, as the text after it may vary.
    EXPECT_TRUE(texts.first().startsWith(strtxtFormSettings004())) << texts.first().toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->result(), QDialog::Accepted);
    // The value in memory stays at the old state too, so the program does not run with a setting
    // that was not stored.
    EXPECT_FALSE(TManagerSettings::GetInstance()->Settings()->IsFullScreen());
}

TEST_F(GuiSettings, DefaultScalesCannotBeDeletedOthersCan) {
    // Scale 2 already exists in the database; together with these three and the new one there are
    // five tabs.
    AddStoredScale(1, QStringLiteral("Waga 1"));
    AddStoredScale(300, QStringLiteral("Waga 300"));
    AddStoredScale(301, QStringLiteral("Waga 301"));
    Open();
    window->AddScale(); // a new scale, ID 0
    const struct {
        qint32 id;
        bool deletable;
    } cases[] = {{1, false}, {300, false}, {2, true}, {301, true}, {0, true}};
    for (const auto& c : cases) {
        // Looked up again each round because deletions shift the tabs: the count stays 5 after
        // scales 1 and 300, then falls to 4, 3 and 2.
        const int tab = TabOfScale(c.id);
        ASSERT_GE(tab, 0) << c.id;
        window->ScaleTabs()->setCurrentIndex(tab);
        const int before = window->ScaleTabs()->count();
        QStringList texts;
        // A refused deletion shows a notice with just OK, while an allowed one asks and needs Yes.
        AnswerBox(c.deletable ? "BtnYes" : "BtnOk", &texts);
        window->DeleteScale();
        ASSERT_EQ(texts.size(), 1) << c.id;
        EXPECT_EQ(texts.first(), c.deletable ? strtxtDeleteConfirmQuestion() : strtxtFormSettings005())
            << c.id;
        EXPECT_EQ(window->ScaleTabs()->count(), c.deletable ? before - 1 : before) << c.id;
    }
}

TEST_F(GuiSettings, CopyParametersTakesTheOtherScalesSettingsButKeepsTheOwnId) {
    AddStoredScale(301, QStringLiteral("Waga A"));
    AddStoredScale(302, QStringLiteral("Waga B"));
    Open();
    // Arms the choice for the next selection dialog and picks the entry by its visible text, so it
    // must be called before CopyScaleParameters.
    auto choose = [](const QString& name) {
        WhenModalShown<TFormInputCmb>([name](TFormInputCmb* form) {
            auto* combo = form->findChild<QComboBox*>(QStringLiteral("CmbItems"));
            combo->setCurrentIndex(combo->findText(name));
            form->findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
        });
    };
    window->ScaleTabs()->setCurrentIndex(TabOfScale(301));
    // Shares the object the window edits, so the changes made by copying are visible through it.
    std::shared_ptr<TScale> a;
    for (const auto& scale : *window->Scales())
        if (scale->Id() == 301)
            a = scale;
    ASSERT_TRUE(a);
    choose(QStringLiteral("Waga A"));
    window->CopyScaleParameters();
    EXPECT_FALSE(a->IsModifiedDb()); // itself: nothing changes

    choose(QStringLiteral("Waga B"));
    window->CopyScaleParameters();
    // Keeping the id makes a later save update scale 301 and not the scale copied from, even
    // though the name is taken over.
    EXPECT_EQ(a->Id(), 301);
    EXPECT_EQ(a->Name(), QStringLiteral("Waga B"));
    auto* page = qobject_cast<TFormOneScaleSettings*>(window->ScaleTabs()->currentWidget());
    ASSERT_NE(page, nullptr);
    // The page has to be refilled after copying, or it would go on showing the old values.
    EXPECT_EQ(page->Control<QLineEdit>(QStringLiteral("edtName"))->text(), QStringLiteral("Waga B"));
    // Both change flags must be raised, since a scale is marked separately for its database and
    // its local part.
    EXPECT_TRUE(a->IsModifiedDb());
    EXPECT_TRUE(a->IsModifiedLocal());
}

TEST_F(GuiSettings, EveryScaleTabHoldsItsPageAndOpeningChangesNothing) {
    AddStoredScale(301, QStringLiteral("Waga wjazdowa"));
    Open();
    // One scale comes with the database and one was added above.
    ASSERT_EQ(window->ScaleTabs()->count(), 2);
    for (int tab = 0; tab < window->ScaleTabs()->count(); ++tab) {
        auto* page = qobject_cast<TFormOneScaleSettings*>(window->ScaleTabs()->widget(tab));
        ASSERT_NE(page, nullptr) << tab;
        EXPECT_EQ(page->Scale().Name(), window->ScaleTabs()->tabText(tab));
        // Filling the controls with stored values must not count as an edit.
        EXPECT_FALSE(page->IsModified()) << tab;
    }
}

TEST_F(GuiSettings, PageRuleStopsTheSaveOnItsTab) {
    AddStoredScale(301, QStringLiteral("Waga eksportu"));
    Open();
    const int tab = TabOfScale(301);
    auto* page = qobject_cast<TFormOneScaleSettings*>(window->ScaleTabs()->widget(tab));
    ASSERT_NE(page, nullptr);
    // A closing bracket followed by more SQL is not a valid table name and breaks the page's rule.
    page->Scale().SetExportMsSqlTableName(QStringLiteral("WAGI]; DROP TABLE X"));
    // Moves to the other tab first, so that ending on this one can only come from the failed save.
    window->ScaleTabs()->setCurrentIndex(tab == 0 ? 1 : 0);
    QStringList texts;
    AnswerBox("BtnOk", &texts);
    Child<QPushButton>("BtnOk")->click();
    EXPECT_EQ(texts.size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ScaleTabs()->currentIndex(), tab);
}

TEST_F(GuiSettings, ScaleWithoutNameStopsTheSaveOnItsTab) {
    Open();
    window->AddScale();
    TScaleList& scales = *window->Scales();
    // The scale from the database is first and the new one last, so back() is the new scale and
    // its tab has index 1.
    ASSERT_EQ(scales.size(), 2u);
    // Spaces alone count as no name.
    scales.back()->SetName(QStringLiteral("   "));
    window->ScaleTabs()->setCurrentIndex(0);
    QStringList texts;
    AnswerBox("BtnOk", &texts);
    Child<QPushButton>("BtnOk")->click();
    EXPECT_EQ(texts, QStringList{QStringLiteral("No name for scale!")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ScaleTabs()->currentIndex(), 1);
    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(query.exec(QStringLiteral("select count(*) from SCALES")) && query.next());
    // Still the one scale from the database: the save stopped before inserting anything.
    EXPECT_EQ(query.value(0).toInt(), 1);
}

TEST_F(GuiSettings, SetNextWeighingNumber) {
    Open();
    QSpinBox* number = Child<QSpinBox>("SpnNextNumber");
    // Zero is the boundary value: it is refused at once, with no confirmation question.
    number->setValue(0);
    QStringList texts;
    AnswerBox("BtnOk", &texts);
    Child<QPushButton>("BtnSet")->click();
    EXPECT_EQ(texts, QStringList{QStringLiteral("Enter a number larger than 0!")});

    texts.clear();
    number->setValue(1500);
    // A valid number is confirmed first, and the only text collected is that question.
    AnswerBox("BtnYes", &texts);
    Child<QPushButton>("BtnSet")->click();
    EXPECT_EQ(texts, QStringList{strtxtFormSettings021()});
    TResultRec result;
    TManagerDbSettings::GetInstance()->GetNextWeighingNbr(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // The number set is the very next one handed out: 1500, not 1501.
    EXPECT_EQ(result.Value, 1500);
}

TEST_F(GuiSettings, ImportConnectionTestReportsTheFailure) {
    Open();
    window->SelectPage(TFormSettings::PageImport);
    Child<QLineEdit>("EdImportMsSqlSrvName")->setText(QStringLiteral("127.0.0.1,1")); // nothing listens there
    QStringList texts;
    AnswerBox("BtnOk", &texts);
    Child<QPushButton>("BtnImportTest")->click();
    ASSERT_EQ(texts.size(), 1);
    // The error text depends on the database driver, so the test checks only that it is not this
    // message and not empty.
    EXPECT_NE(texts.first(), strtxtFormSettings002());
    EXPECT_FALSE(texts.first().isEmpty());
}

TEST_F(GuiSettings, EmailTestRunsOnlyThroughItsHookWithTheEditedValues) {
    Open();
    // Without a hook there is nothing to send through, so the button stays disabled.
    EXPECT_FALSE(Child<QPushButton>("BtnEmailTest")->isEnabled());
    // The hook is looked at when the window is built, so the window has to be opened anew after
    // setting it.
    window.reset();

    QString sentThrough;
    QString answer;
    TFormSettings::Hooks().SendTestEmail = [&](const TItemSettings& settings) {
        // Trimming happens here in the test's hook, which is why the expected value has no spaces
        // around the host.
        sentThrough = settings.EmailHost().trimmed() + QLatin1Char('|') + settings.EmailReceiver().trimmed();
        return answer;
    };
    Open();
    window->SelectPage(TFormSettings::PageEmail);
    ASSERT_TRUE(Child<QPushButton>("BtnEmailTest")->isEnabled());
    Child<QLineEdit>("EdEmailHost")->setText(QStringLiteral(" smtp.example.pl "));
    Child<QLineEdit>("EdEmailSender")->setText(QStringLiteral("waga@example.pl"));
    Child<QPushButton>("BtnEmailTest")->click();
    EXPECT_TRUE(sentThrough.isEmpty()); // no receiver: nothing is sent

    // An empty answer means success and gives the standard notice; any other answer is shown word
    // for word as the error.
    const struct {
        QString answer;
        QString shown;
    } cases[] = {{QString(), QStringLiteral("Email was sent. Check the inbox")},
                 {QStringLiteral("535 Authentication failed"), QStringLiteral("535 Authentication failed")}};
    Child<QLineEdit>("EdEmailReceiver")->setText(QStringLiteral("biuro@example.pl"));
    for (const auto& c : cases) {
        answer = c.answer;
        QStringList texts;
        AnswerBox("BtnOk", &texts);
        Child<QPushButton>("BtnEmailTest")->click();
        EXPECT_EQ(sentThrough, QStringLiteral("smtp.example.pl|biuro@example.pl"));
        EXPECT_EQ(texts, QStringList{c.shown});
        // The button must be usable again after success as well as after failure.
        EXPECT_TRUE(Child<QPushButton>("BtnEmailTest")->isEnabled());
    }
}

// The program's own hook: TEST mails the values being edited to the peer.
TEST_F(GuiSettings, EmailTestSendsOneMailWithTheEditedValues) {
    SmtpPeer peer(SmtpPeer::Plain);
    const quint16 port = peer.WaitReady();
    // A port of 0 means the peer did not start, and the rest would be pointless.
    ASSERT_NE(port, 0);
    // The real sending function replaces the recording lambda of the previous test.
    TFormSettings::Hooks().SendTestEmail = SendSettingsTestEmail;
    Open();
    window->SelectPage(TFormSettings::PageEmail);
    Child<QLineEdit>("EdEmailHost")->setText(QStringLiteral("127.0.0.1"));
    Child<QSpinBox>("EdEmailPort")->setValue(port);
    Child<QLineEdit>("EdEmailSender")->setText(QStringLiteral("waga@vagomir.test"));
    // The spaces around the address must be gone in the recipient the peer receives.
    Child<QLineEdit>("EdEmailReceiver")->setText(QStringLiteral(" biuro@vagomir.test "));
    auto* auth = Child<QComboBox>("EdEmailAuthType");
    // Selected by stored value, so the order of the entries does not matter.
    auth->setCurrentIndex(auth->findData(1)); // "None": plain SMTP carries no login
    QStringList texts;
    AnswerBox("BtnOk", &texts);
    Child<QPushButton>("BtnEmailTest")->click();
    EXPECT_EQ(texts, QStringList{strtxtEmailTestCheck()});
    const QList<SmtpPeer::TMail>& mails = peer.Mails(1);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].Recipients, QStringList{QStringLiteral("biuro@vagomir.test")});
    // The line breaks on both sides make sure the subject is a complete header line.
    EXPECT_TRUE(mails[0].Raw.contains("\r\nSubject: Brenvo ZQ test\r\n"));
}

TEST_F(GuiSettings, CamerasAreBuiltAndSavedThroughTheirHooksAndAFailedSaveStopsBeforeTheSettingsFile) {
    int built = 0;
    // Counts its calls to show that one opened window builds the camera tabs once.
    TFormSettings::Hooks().BuildCameraTabs = [&built](QTabWidget* tabs) {
        ++built;
        tabs->addTab(new QWidget(tabs), QStringLiteral("Camera nbr 1"));
    };
    TFormSettings::Hooks().SaveCameras = [] {
        TResultRec result;
        // Only the text is set; a result that is never marked as successful counts as a failed
        // save.
        result.Info = QStringLiteral("camera list not written");
        return result;
    };
    Open();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Child<QTabWidget>("TabsCameras")->count(), 1);
    window->SelectPage(TFormSettings::PageGeneral);
    Child<QCheckBox>("EdIsFullScreen")->click();
    QStringList texts;
    AnswerBox("BtnOk", &texts);
    Child<QPushButton>("BtnOk")->click();
    EXPECT_EQ(texts, QStringList{QStringLiteral("camera list not written")});
    EXPECT_TRUE(window->isVisible());
    // Compared with "not 1" because the key may be missing from the file altogether.
    EXPECT_NE(StoredSetting(QStringLiteral("GENERAL/FULL_SCREEN")), QStringLiteral("1"));
    EXPECT_FALSE(TManagerSettings::GetInstance()->Settings()->IsFullScreen());
}

TEST_F(GuiSettings, ConsoleAsksForItsCodeAndRefusesAnyOther) {
    // The code is stored before opening; without one, the first entry would define the code
    // instead of being checked.
    ASSERT_TRUE(TConsoleAccessCode::StoreInFile(settingsFile, QStringLiteral("konsola42"), kFastHash));
    Open();
    QStringList texts;
    // Both answers are armed up front: the input for the code opens first and the refusal follows
    // within the same click.
    AnswerText(QStringLiteral("konsola43"));
    AnswerBox("BtnOk", &texts);
    Child<QPushButton>("BtnSqlConsole")->click();
    EXPECT_EQ(texts, QStringList{QStringLiteral("Incorrect password. No access!")});

    // The structure export code opens the save dialog.
    bool saveDialogShown = false;
    // Spaces and case are ignored, so this is the stored code plus the suffix "_s", which asks for
    // the structure export instead of the console.
    AnswerText(QStringLiteral("  KONSOLA42_S "));
    WhenModalShown<QFileDialog>([&](QFileDialog* dialog) {
        saveDialogShown = true;
        // Cancelling ends the export without choosing a file.
        dialog->reject();
    });
    Child<QPushButton>("BtnSqlConsole")->click();
    EXPECT_TRUE(saveDialogShown);
}

TEST_F(GuiSettings, MissingConsoleCodeIsSetTheFirstTimeItIsNeeded) {
    Open();
    // With no code stored, the text typed at the first request becomes the code.
    AnswerText(QStringLiteral("NowyKod99"));
    Child<QPushButton>("BtnSqlConsole")->click();
    EXPECT_TRUE(TConsoleAccessCode::IsSet(settingsFile));
    EXPECT_EQ(TConsoleAccessCode::Check(settingsFile, QStringLiteral("nowykod99")),
              TConsoleAccessCode::TAccess::Console);
    // Looks for the lower-case form that the check above accepts; the file must not hold the code
    // as plain text.
    EXPECT_FALSE(StoredSetting(TConsoleAccessCode::SettingsKey()).contains(QLatin1String("nowykod99")));
}

TEST_F(GuiSettings, LicenceFramesShowTheActiveOneAndANewActiveRecordBecomesTheLicence) {
    for (const char* name : {"Centrala", "Oddział", "Magazyn"})
        Exec(QStringLiteral("INSERT INTO LICENCES (NAME, IS_DELETED, ID_AUTHOR, CREATION_DATE) "
                            "VALUES ('%1', 0, 1, CURRENT_TIMESTAMP)")
                 .arg(QString::fromUtf8(name)));
    QSqlQuery query(connection->Connection());
    // Read in id order, which is the order the frames are expected in.
    ASSERT_TRUE(query.exec(QStringLiteral("select ID from LICENCES order by ID")));
    QList<qint32> ids;
    while (query.next())
        ids.append(query.value(0).toInt());
    ASSERT_EQ(ids.size(), 3);
    // Ends the active select before the window works on the database.
    query.finish();
    // The middle record is made active, so a window that simply marks the first or last frame
    // would fail.
    TManagerSettings::GetInstance()->Settings()->SetIdLicence(ids.at(1));

    Open();
    const QList<TFormOneLicenceSettings*> frames = window->LicenceFrames();
    ASSERT_EQ(frames.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i]->Box()->title(), QStringLiteral("Licence %1").arg(i + 1));
        // The background colour is the visible mark of the active licence and may appear on index
        // 1 alone.
        EXPECT_EQ(frames[i]->Box()->styleSheet().contains(QLatin1String("#a6caf0")), i == 1) << i;
    }

    window->AddLicence();
    ASSERT_EQ(window->LicenceFrames().size(), 4);
    TFormOneLicenceSettings* added = window->LicenceFrames().last();
    added->findChild<QLineEdit*>(QStringLiteral("EdName"))->setText(QStringLiteral("Nowa firma"));
    // The record has no database id yet, so the save has to insert it before the settings can
    // refer to it.
    added->SetActive();
    Child<QPushButton>("BtnOk")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    const qint32 newId = TManagerSettings::GetInstance()->Settings()->IdLicence();
    // Ids grow, so a larger one than the last existing id shows that a new row was created.
    EXPECT_GT(newId, ids.last());
    EXPECT_EQ(StoredSetting(QStringLiteral("LICENCE/ID_LICENCE")).toInt(), newId);
}

TEST_F(GuiSettings, GeneralAndScalesPagesLookFinished) {
    AddStoredScale(301, QStringLiteral("Waga wjazdowa"));
    Open();
    window->resize(1000, 700);
    window->SelectPage(TFormSettings::PageGeneral);
    EXPECT_TRUE(TestOutput::SaveScreenshot(window.get(), QStringLiteral("settings-general.png")));
    window->SelectPage(TFormSettings::PageScales);
    EXPECT_TRUE(TestOutput::SaveScreenshot(window.get(), QStringLiteral("settings-scales.png")));
}

TEST(ConsoleAccessCodeTest, CodesAreComparedTrimmedInAnyCase) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.tkv"));
    TResultRec written;
    ASSERT_TRUE(
        TNewInstallation::WriteSettings(file, folder.filePath(QStringLiteral("Vagomir.fdb")), written));
    // No code has been stored yet, and then no entry gives access.
    EXPECT_EQ(TConsoleAccessCode::Check(file, QStringLiteral("abcd1234")), TConsoleAccessCode::TAccess::None);
    // Six characters are too few: the code is refused and not stored.
    EXPECT_FALSE(TConsoleAccessCode::StoreInFile(file, QStringLiteral("short1"), kFastHash));
    // Stored with spaces and mixed case on purpose; the cases below show that neither matters on
    // either side.
    ASSERT_TRUE(TConsoleAccessCode::StoreInFile(file, QStringLiteral(" AbCd1234 "), kFastHash));
    using A = TConsoleAccessCode::TAccess;
    // For example "  ABCD1234  " becomes "abcd1234" and opens the console, and " ABCD1234_S" gives
    // the structure export. The unknown suffix "_x", one wrong digit or an empty entry gives
    // nothing.
    const struct {
        const char* entered;
        A access;
    } cases[] = {{"abcd1234", A::Console},
                 {"  ABCD1234  ", A::Console},
                 {"abcd1234_s", A::StructureExport},
                 {" ABCD1234_S", A::StructureExport},
                 {"abcd1235", A::None},
                 {"abcd1234_x", A::None},
                 {"", A::None}};
    for (const auto& c : cases)
        EXPECT_EQ(TConsoleAccessCode::Check(file, QString::fromLatin1(c.entered)), c.access) << c.entered;
}

TEST(PrinterOrderTest, StoredOrderFirstThenNewPrintersAndGonePrintersDropped) {
    // Names match in any case and keep the stored spelling: "hp-office" is found as "HP-Office".
    // "Gone" is no longer installed and drops out, while Epson and Kyocera follow in the order
    // they were reported.
    EXPECT_EQ(OrderPrinters({"Zebra", "HP-Office", "Gone"}, {"hp-office", "Epson", "zebra", "Kyocera"}),
              (QStringList{"Zebra", "HP-Office", "Epson", "Kyocera"}));
    // With no stored order the installed order is kept, and with no installed printers the result
    // is empty.
    EXPECT_EQ(OrderPrinters({}, {"A", "B"}), (QStringList{"A", "B"}));
    EXPECT_EQ(OrderPrinters({"A"}, {}), QStringList());
}

} // namespace
