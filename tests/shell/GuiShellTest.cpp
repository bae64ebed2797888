/*
 * Drives the main window without a real database or real child windows: the fixture clears the
 * static hooks and the settings singleton, and a test then installs the few hooks it needs and
 * checks what the window does through them. Settings are written and hooks set before Create(),
 * since the window works from both. Message boxes are modal and block the call that opens them, so
 * whatever reads and closes a box is armed before that call. The tests also cover LAN requests,
 * log files and the change of language.
 */
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmMainVagomir.h"
#include "support/ModalDialogs.h"
#include "support/TempDataFolder.h"
#include "support/TestOutput.h"
#include "uAccessRightsProvider.h"
#include "uExceptionHandler.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uMessageTexts.h"
#include "uRibbon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Stands in for the real rights: a right that is not in Levels has AccessLevel::None, so a test
// lists only the rights it grants.
class TFixedRights : public TAccessRightsProvider {
public:
    QHash<int, int> Levels;
    int GetAccessLevel(int idRight) override { return Levels.value(idRight, AccessLevel::None); }
};

class GuiShellTest : public DataFolderTest {
protected:
    void SetUp() override {
        TFormMainVagomir::Hooks() = {};
        TManagerSettings::ReleaseInstance();
    }
    void TearDown() override {
        TFormMainVagomir::Hooks() = {};
        TManagerSettings::ReleaseInstance();
    }
    // A settings file that points at a local database that does not exist.
    void WriteSettings() {
        TIniXml ini(dataFolder.filePath("settings.tkv"));
        ini.WriteBool("DATABASE/IS_LOCAL", true);
        ini.WriteInteger("GENERAL/LANGUAGE", 2);
        ASSERT_TRUE(ini.Save().IsOk);
    }
};

} // namespace

// With no settings file, Create() shows a message, returns false and leaves the window
// terminating. It must not create settings.tkv on the way, or the next start would no longer look
// like a first one.
TEST_F(GuiShellTest, EmptyDataFolderShowsTheNoSettingsMessageAndEnds) {
    QString shown;
    auto* poll = new QTimer();
    // The box runs its own event loop inside Create(), and the timer fires there. Ticks that find
    // no TFormAppMessages on top do nothing, so the poll can start before the box exists.
    QObject::connect(poll, &QTimer::timeout, [&shown, poll] {
        if (auto* box = qobject_cast<TFormAppMessages*>(QApplication::activeModalWidget())) {
            for (QLabel* label : box->findChildren<QLabel*>())
                shown += label->text();
            // Stopped before done(), so that a further tick cannot add the label texts a second
            // time.
            poll->stop();
            box->done(TFormAppMessages::mrOk);
        }
    });
    poll->start(5);
    TFormMainVagomir window;
    EXPECT_FALSE(window.Create());
    delete poll;
    EXPECT_TRUE(window.IsTerminating());
    EXPECT_TRUE(shown.contains(strtxtNoSettingsFile())) << shown.toStdString();
    EXPECT_FALSE(QFile::exists(dataFolder.filePath("settings.tkv")));
}

TEST_F(GuiShellTest, WithoutDatabaseNobodyLogsInTheWorkGroupsAreOffAndClosingSavesThePlace) {
    WriteSettings();
    int logins = 0;
    // The hook would accept the login, as ++logins is 1 or more, so a count of 0 at the end means
    // that the window never asked, not that a login failed.
    TFormMainVagomir::Hooks().ShowLogin = [&logins](QWidget*, int) { return ++logins > 0; };
    TFormMainVagomir window;
    ASSERT_TRUE(window.Create());
    window.show();
    // The start names the database and why it could not be opened.
    QString shown;
    // Registered before WmAppStart(), which opens the box and does not return until the box is
    // closed.
    WhenModalShown<TFormAppMessages>([&shown](TFormAppMessages* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            shown += label->text();
        if (const QString keep = qEnvironmentVariable("VAGOMIR_SCREENSHOT_DIR"); !keep.isEmpty())
            box->grab().save(keep + "/database-not-opened.png");
        box->done(TFormAppMessages::mrOk);
    });
    window.WmAppStart();
    EXPECT_TRUE(shown.contains(dataFolder.filePath("database/Vagomir.fdb"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(strtxtDbFileMissing())) << shown.toStdString();
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(window.StatusPanel(0)->text().endsWith(strtxtFormMain002()));
    EXPECT_EQ(window.StatusPanel(1)->text(), strtxtFormMain003());
    for (QAction* action : window.Ribbon()->GroupActions("bmbManaging"))
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    // Window commands need no database, so they stay enabled while the managing group is off.
    EXPECT_TRUE(window.Action("actWindowCascade")->isEnabled());
    EXPECT_TRUE(window.EmailTimer()->isActive());
    EXPECT_EQ(window.EmailTimer()->interval(), 500);
    window.TmrEmailWorkTimer(); // e-mail off: runs once, then stays off
    EXPECT_FALSE(window.EmailTimer()->isActive());

    window.move(40, 30);
    window.resize(900, 650);
    window.close();
    QTest::qWait(10);
    // Read from disk through a new TIniXml, so the check covers what closing really saved and not
    // what the window holds in memory. The defaults of 0 make a missing value fail.
    TIniXml ini(dataFolder.filePath("settings.tkv"));
    EXPECT_EQ(ini.ReadInteger("FORM_MAIN/SIZE_X", 0), 900);
    EXPECT_EQ(ini.ReadInteger("FORM_MAIN/SIZE_Y", 0), 650);
}

// Rights are applied in two steps: ApplyAccessRights() enables or disables the commands, and
// running a command checks the level again. A command can therefore be enabled and still be
// refused, as the export shows here.
TEST_F(GuiShellTest, RibbonFollowsTheUsersLevelsAndRunningRechecksThem) {
    WriteSettings();
    // Hooks() keeps only a pointer to this object, so it is declared before the window and
    // outlives it.
    TFixedRights rights;
    rights.Levels = {{6, 8}, {52, 8}, {45, 9}};
    TFormMainVagomir::Hooks().Rights = &rights;
    int usersOpened = 0;
    int exportsOpened = 0;
    // The handlers only count, so the test can tell a command that ran from one that was refused.
    TFormMainVagomir::SetCommandHandler("actManagingUsers", [&usersOpened] { ++usersOpened; });
    TFormMainVagomir::SetCommandHandler("actManagingExport", [&exportsOpened] { ++exportsOpened; });
    TFormMainVagomir::Hooks().ActiveElementTypes = [] {
        return QList<TShellButton>{{5, "Products", {}}, {6, "Contractors", {}}};
    };
    TFormMainVagomir window;
    ASSERT_TRUE(window.Create());
    window.resize(1100, 700);
    window.show();
    // Tells the window that it is connected although no database is open; the work groups stay off
    // without a connection.
    window.OnConnectionState(1, strtxtFormMain001()); // as the connection reports it
    window.ApplyAccessRights();

    EXPECT_TRUE(window.Action("actManagingUsers")->isEnabled());
    EXPECT_FALSE(window.Action("actManagingAccess")->isEnabled());       // level 7
    EXPECT_FALSE(window.Action("actManagingDictionaries")->isEnabled()); // no window in this build
    EXPECT_TRUE(window.Action("actManagingExport")->isEnabled());
    const QList<QAction*> elements = window.Ribbon()->GroupActions("bmbElements");
    // The fixed "All elements" command plus the two types from the hook make 3.
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements.first(), window.Action("actElements"));
    for (QAction* action : elements)
        EXPECT_TRUE(action->isEnabled());

    window.Action("actManagingUsers")->trigger();
    EXPECT_EQ(usersOpened, 1);
    // Export needs level 10: enabled at 8, but running it is refused.
    QString denial;
    auto* poll = new QTimer();
    // The refusal is a modal box that opens inside trigger(), so it is read and closed from a
    // timer, as in the first test.
    QObject::connect(poll, &QTimer::timeout, [&denial, poll] {
        if (auto* box = qobject_cast<TFormAppMessages*>(QApplication::activeModalWidget())) {
            for (QLabel* label : box->findChildren<QLabel*>())
                denial += label->text();
            poll->stop();
            box->done(TFormAppMessages::mrOk);
        }
    });
    poll->start(5);
    window.Action("actManagingExport")->trigger();
    delete poll;
    EXPECT_EQ(exportsOpened, 0);
    EXPECT_TRUE(denial.contains(strtxtFormMain006())) << denial.toStdString();

    // Rebuilding keeps "All elements" first.
    TFormMainVagomir::Hooks().ActiveElementTypes = [] { return QList<TShellButton>{{7, "Trucks", {}}}; };
    // The buttons are rebuilt from what the hook returns now: the two old types go and one new one
    // comes, which with "All elements" makes 2. Old buttons left behind would give 4.
    window.BuildElementTypeButtons();
    ASSERT_EQ(window.Ribbon()->GroupActions("bmbElements").size(), 2);
    EXPECT_EQ(window.Ribbon()->GroupActions("bmbElements").first(), window.Action("actElements"));

    const QString keep = qEnvironmentVariable("VAGOMIR_SCREENSHOT_DIR");
    window.Ribbon()->SetActiveTab("rtSettings");
    QTest::qWait(20);
    if (!keep.isEmpty())
        window.grab().save(keep + "/main-window.png");
}

// The weigh-all command belongs to the scales group only when there is more than one active scale:
// it is missing with one scale and present with two.
TEST_F(GuiShellTest, ScaleButtonsAndWeighAllFollowTheActiveScales) {
    WriteSettings();
    {
        // Adds a key to the file that WriteSettings() has just saved. The inner scope ends the
        // object's life before the window opens the same file.
        TIniXml ini(dataFolder.filePath("settings.tkv"));
        ini.WriteBool("GENERAL/BTN_WGT", true);
    }
    QList<TShellButton> scales{{1, "Weighbridge", "Entry", false}};
    // Captured by reference, so the scale appended below is seen at the next BuildScaleButtons()
    // without a new hook.
    TFormMainVagomir::Hooks().ActiveScales = [&scales] { return scales; };
    QList<qint32> opened;
    // Records the id and returns no window, so the test sees which scales were to be opened
    // without building their windows.
    TFormMainVagomir::Hooks().OpenScaleWindow = [&opened](qint32 id, const QString&) -> QWidget* {
        opened << id;
        return nullptr;
    };
    TFormMainVagomir window;
    ASSERT_TRUE(window.Create());
    window.BuildScaleButtons();
    EXPECT_FALSE(
        window.Ribbon()->GroupActions("bmbScales").contains(window.Action("actScalesDoWeighingAll")));
    scales.append({2, "Platform", "Exit", true});
    window.BuildScaleButtons();
    EXPECT_TRUE(window.Ribbon()->GroupActions("bmbScales").contains(window.Action("actScalesDoWeighingAll")));
    window.Ribbon()->GroupActions("bmbScales").first()->trigger();
    window.OpenAutoScales();
    // Id 1 comes from triggering the first button. Id 2 comes from OpenAutoScales(), which takes
    // only the scale whose last field is true; scale 1 has false there and is not opened again.
    EXPECT_EQ(opened, (QList<qint32>{1, 2}));
}

// Runs without the fixture, so it clears the hooks itself at the start and at the end. The window
// is never created, as answering a request does not need it.
TEST(ShellServicesTest, LanRequestsAreAnsweredByTheTable) {
    TFormMainVagomir::Hooks() = {};
    TFormMainVagomir window;
    // A request without the QK prefix, or with nothing after it, gets an empty answer, while an
    // unknown command or a SYN with too few fields gets ACCESS_DENIED. The full SYN with five
    // fields gets as far as sending and ends in ERROR, because no send hook is set.
    const QList<QPair<QString, QString>> cases = {
        {"QK|ST|1", "OK"}, {"QK|SYN|1|2", "ACCESS_DENIED"}, {"QK|XYZ", "ACCESS_DENIED"}, {"AB|ST", ""},
        {"QK", ""},        {"QK|SYN|1|2|50", "ERROR"}, // no element-send window in this build
    };
    for (const auto& [request, answer] : cases)
        EXPECT_EQ(window.ExecuteLanRequest(request), answer) << request.toStdString();
    int sent = 0;
    TFormMainVagomir::Hooks().SendElementsForLan = [&] {
        ++sent;
        // A second request arriving while the first one sends.
        EXPECT_EQ(window.ExecuteLanRequest("QK|SYN|1|2|50"), "BUSY");
        return QStringLiteral("OK");
    };
    EXPECT_EQ(window.ExecuteLanRequest("QK|SYN|1|2|50"), "OK");
    EXPECT_EQ(sent, 1);
    TFormMainVagomir::Hooks() = {};
}

TEST(ShellServicesTest, CraneLogGoesToYearAndDayOfYearFolders) {
    // The folder is the day of the year: 31 days of January plus 1 make 32. The file name keeps
    // the date and the hour and drops the minutes, so 14:05 goes to "2024-02-01 14.log".
    const QString path = TFormMainVagomir::CraneLogFile(QDateTime(QDate(2024, 2, 1), QTime(14, 5)));
    EXPECT_TRUE(path.endsWith("Tarvik/Korvex/LogsCrane/2024/32/2024-02-01 14.log")) << path.toStdString();
}

// The log file is itself the switch: Write() adds to an existing file but does not create one, so
// the first message is lost and an empty file turns logging on.
TEST_F(GuiShellTest, ExceptionsAreLoggedOnlyWhenTheLogExistsAndTheProgramGoesOn) {
    TVagomirApplication* app = nullptr;
    (void)app;
    const QString log = THelpFunctions::GetExceptionLogFile();
    TExceptionLog::Write("lost", "std::runtime_error", QString());
    EXPECT_FALSE(QFile::exists(log));

    dataFolder.writeFile("logs/qlx_exceptions.slog", "");
    TExceptionLog::Write("lost", "std::runtime_error", QString());
    TExceptionLog::Write("again", "std::logic_error", "TFormScale");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // An assertion that ends the test, because the lines below are read by index.
    ASSERT_GE(lines.size(), 15);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], QString(30, '-'));
    EXPECT_TRUE(lines[2].startsWith("Date: "));
    EXPECT_EQ(lines[3], "E.Message: lost");
    EXPECT_EQ(lines[4], "E.ClassName: std::runtime_error");
    EXPECT_EQ(lines[5], QString(30, '-')); // no sender: no sender lines
    EXPECT_EQ(lines[11], "------");
    EXPECT_EQ(lines[12], "Sender.ClassName: TFormScale");
}

// A change of language translates the whole ribbon at once: every tab, every
// group caption and every command, with no English text left.
TEST_F(GuiShellTest, ALanguageSwitchLeavesNoEnglishInTheRibbon) {
    WriteSettings();
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
    TFormMainVagomir window;
    ASSERT_TRUE(window.Create());
    window.resize(1280, 700);
    window.show();
    TRibbon* ribbon = window.Ribbon();
    // Collects the visible texts under keys made of kind and name, so that the same walk can be
    // repeated after the switch. An action's key also holds its text, which keeps actions with
    // equal object names apart.
    const auto texts = [ribbon] {
        QMap<QString, QString> shown;
        for (int tab = 0; tab < ribbon->count(); ++tab)
            shown.insert(QStringLiteral("tab %1").arg(tab), ribbon->tabText(tab));
        for (QToolBar* group : ribbon->findChildren<QToolBar*>()) {
            shown.insert(QStringLiteral("group ") + group->objectName(), group->windowTitle());
            for (QAction* action : group->actions())
                if (!action->isSeparator() && !action->text().isEmpty())
                    shown.insert(QStringLiteral("action ") + action->objectName() + action->text(),
                                 action->text());
        }
        for (QLabel* label : ribbon->findChildren<QLabel*>())
            shown.insert(QStringLiteral("label ") + label->text(), label->text());
        return shown;
    };
    const QMap<QString, QString> english = texts();
    // Guards the comparison below: if the walk found nothing, no English text could be left over
    // and the test would pass without checking anything.
    ASSERT_GT(english.size(), 30);

    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
    // Lets queued events run, so that the texts are read after the ribbon has taken the new
    // language.
    QCoreApplication::processEvents();
    // Names that are the same in both languages.
    const QStringList same = {QStringLiteral("Excel"), QStringLiteral("Teltek-C60")};
    const QMap<QString, QString> after = texts();
    QStringList left;
    QStringList polish;
    QSet<QString> englishTexts;
    for (const QString& text : english)
        englishTexts.insert(text);
    for (const QString& text : after) {
        polish << text;
        // A text counts as left over if it appeared anywhere in the English ribbon, not just in
        // the same place, so a caption that moved untranslated is found too.
        if (englishTexts.contains(text) && !same.contains(text))
            left << text;
    }
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(polish.contains(QStringLiteral("Wagi"))) << polish.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(TestOutput::SaveScreenshot(&window, QStringLiteral("main-window-ribbon-pl.png")));
    // This fixture's TearDown() does not touch the language, so the test sets it back itself.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
}
