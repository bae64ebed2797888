/*
 * Drives the console window directly as a C++ object. Each test starts with a fresh database, a
 * table of one row and a window shown on the host's attachment. Tests trigger actions by object
 * name, then read the active tab's editor, result label, log and grid; effects on data are checked
 * by queries from the host, which see what the console has committed. Actions finish before
 * trigger() returns, so results are read straight away, while the status bar's language follows a
 * timer and has to be waited for.
 */
#include "QuerraDbTest.h"

#include "frmExecSQL.h"
#include "frmMainQuerra.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace Querra;

// Owns one console window on top of the database fixture. The helpers ask for ActiveForm() on
// every call, so they follow the tabs: after actTabNewAdd, Editor() is the new tab's editor.
class GuiQuerraWindow : public QuerraDbTest {
protected:
    void SetUp() override {
        QuerraDbTest::SetUp();
        // A failed ASSERT in the base SetUp() leaves that function but not this one. Without the
        // check a window would be opened on a handle that was not obtained.
        if (HasFatalFailure())
            return;
        // No host transaction is open here, so both statements are committed at once and the
        // console can see them.
        HostExec(QStringLiteral("create table QUERRA_W (ID integer not null primary key, NAME varchar(20))"));
        HostExec(QStringLiteral("insert into QUERRA_W values (1, 'one')"));
        window = new TFormMainQuerra;
        window->ShowConsole(static_cast<int32_t>(handle), 0, LanguageEnglish, 0);
    }
    void TearDown() override {
        // The window goes first because it works on the host's attachment, which the base class
        // then closes. After a failed SetUp() the pointer is null and the delete does nothing.
        delete window.data();
        QuerraDbTest::TearDown();
    }

    template <class T> T* Child(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    QPlainTextEdit* Editor() { return window->ActiveForm()->findChild<QPlainTextEdit*>("reSql"); }
    QLabel* ResultLabel() { return window->ActiveForm()->findChild<QLabel*>("lblSqlResult"); }
    QPlainTextEdit* Log() { return window->ActiveForm()->findChild<QPlainTextEdit*>("reLog"); }
    QTableView* Grid() { return window->ActiveForm()->findChild<QTableView*>("gridSqlResult"); }
    void Run(const char* action) { Child<QAction>(action)->trigger(); }

    // Becomes null by itself if the window is destroyed elsewhere, so TearDown() cannot delete it
    // twice.
    QPointer<TFormMainQuerra> window;
};

TEST_F(GuiQuerraWindow, ResultsShowInTheirColours) {
    ASSERT_TRUE(window->IsConnected());
    EXPECT_EQ(Child<QLabel>("lblStatus")->text(), "Connected");
    EXPECT_EQ(Child<QTabWidget>("pcMain")->tabText(0), "SQL 1");

    Editor()->setPlainText(QStringLiteral("select * from NO_SUCH_TABLE"));
    Run("actExecSql");
    EXPECT_EQ(ResultLabel()->text(), "SQL failed");
    EXPECT_TRUE(ResultLabel()->styleSheet().contains("red"));
    EXPECT_TRUE(Log()->isVisible());
    EXPECT_TRUE(Log()->toPlainText().contains("NO_SUCH_TABLE")) << Log()->toPlainText().toStdString();
    EXPECT_FALSE(Grid()->isVisible());
    EXPECT_TRUE(TestOutput::SaveScreenshot(window, QStringLiteral("querra-failed.png")));

    Editor()->setPlainText(QStringLiteral("update QUERRA_W set NAME = 'uno'"));
    Run("actExecSql");
    EXPECT_EQ(ResultLabel()->text(), "SQL succeeded");
    EXPECT_TRUE(ResultLabel()->styleSheet().contains("green"));
    EXPECT_FALSE(Log()->isVisible());
    EXPECT_TRUE(Grid()->isVisible());
    // An update returns no rows, yet the grid is still shown, empty; its visibility marks success,
    // not the presence of data.
    EXPECT_EQ(Grid()->model()->rowCount(), 0);
    // No commit action was triggered, so the host sees "uno" only because the console commits a
    // successful statement itself.
    EXPECT_EQ(HostValue(QStringLiteral("select NAME from QUERRA_W")).toString(), "uno");

    // Nothing left open: commit has nothing to do, and says so without a log.
    Run("actCommitSql");
    EXPECT_EQ(ResultLabel()->text(), "SQL failed");
    EXPECT_FALSE(Log()->isVisible());

    // The first insert is valid and the second repeats the primary key 1 from SetUp(). The host
    // must still count 1: a count of 2 would mean that the first half of a failed script was kept.
    Editor()->setPlainText(
        QStringLiteral("insert into QUERRA_W values (2, 'two');\ninsert into QUERRA_W values (1, 'x');"));
    Run("actExecScript");
    EXPECT_EQ(ResultLabel()->text(), "Script failed");
    EXPECT_TRUE(Log()->isVisible());
    EXPECT_EQ(HostValue(QStringLiteral("select count(*) from QUERRA_W")).toInt(), 1);
}

TEST_F(GuiQuerraWindow, OnlyTheSelectionRuns) {
    Editor()->setPlainText(QStringLiteral("select NAME from QUERRA_W\nwhere ID = 1;\ndelete from QUERRA_W;"));
    QTextCursor cursor(Editor()->document());
    // Selects positions 0 to 38: Down goes to 26, the start of the second line, EndOfLine to 39,
    // and Left steps back over the semicolon. The selection crosses a line break on purpose, since
    // QTextCursor::selectedText() gives U+2029 there instead of a newline.
    cursor.setPosition(0);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor); // without the ';'
    Editor()->setTextCursor(cursor);
    Run("actExecSql");
    ASSERT_EQ(ResultLabel()->text(), "SQL succeeded") << Log()->toPlainText().toStdString();
    EXPECT_EQ(Grid()->model()->index(0, 0).data().toString(), "one");
    // The row is still there, so the delete outside the selection did not run.
    EXPECT_EQ(HostValue(QStringLiteral("select count(*) from QUERRA_W")).toInt(), 1);
    EXPECT_TRUE(TestOutput::SaveScreenshot(window, QStringLiteral("querra-selection.png")));
}

TEST_F(GuiQuerraWindow, TabsAreNumberedPerWindow) {
    Run("actTabNewAdd");
    Run("actTabNewAdd");
    auto* tabs = Child<QTabWidget>("pcMain");
    // One tab from ShowConsole() and two added make three, and the newest becomes current at index
    // 2.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), "SQL 3");
    EXPECT_EQ(tabs->currentIndex(), 2);

    // A second window starts again at "SQL 1", so the numbering is not shared. Being local, it is
    // destroyed before TearDown() closes the connection.
    TFormMainQuerra other;
    other.ShowConsole(static_cast<int32_t>(handle), 0, LanguageEnglish, 0);
    EXPECT_EQ(other.findChild<QTabWidget*>("pcMain")->tabText(0), "SQL 1");
}

TEST_F(GuiQuerraWindow, LanguageChoiceReachesTheStatusBarAfterTheTimer) {
    auto* combo = Child<QComboBox>("cmbLang");
    EXPECT_EQ(combo->currentText(), "English");
    // Emits the signal itself, because QComboBox sends activated() for a user's choice and not for
    // setCurrentIndex().
    combo->activated(combo->findText("Deutsch"));
    EXPECT_EQ(Child<QAction>("actExecSql")->text(), "SQL ausführen");
    auto* status = Child<QLabel>("lblStatus");
    // The action texts have changed at once, but the event loop has not run since the choice, so
    // the timer cannot have fired and the status keeps its old text.
    EXPECT_EQ(status->text(), "Connected");
    auto* timer = Child<QTimer>("TimerLang");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    WAIT_EQ(status->text(), QStringLiteral("Verbunden"), 5000);
    // The timer stops after its work; the next choice has to start it again.
    EXPECT_FALSE(timer->isActive());

    combo->activated(combo->findText("Polski"));
    WAIT_EQ(status->text(), QStringLiteral("Połączono"), 5000);
    Editor()->setPlainText(QStringLiteral("select * from NO_SUCH_TABLE"));
    Run("actExecSql");
    // Messages produced after the switch use the new language too.
    EXPECT_EQ(ResultLabel()->text(), QStringLiteral("Polecenie wykonano z błędami"));
    EXPECT_TRUE(TestOutput::SaveScreenshot(window, QStringLiteral("querra-polish.png")));
}

TEST_F(GuiQuerraWindow, WithoutAHandleTheWindowStaysNotConnected) {
    struct Case {
        int32_t Cli;
        int32_t Ibx;
        int32_t Language;
        int32_t Driver;
        bool Connected;
        const char* Status;
    };
    const int32_t live = static_cast<int32_t>(handle);
    // The last row holds a non-zero number that belongs to no attachment: the window must find out
    // that the handle is unusable, not just test it against zero.
    const Case cases[] = {
        {0, 0, LanguageEnglish, 0, false, "Not connected"},
        {0, 0, LanguagePolish, 0, false, "Nie połączono"},
        {live, 0, 7, 5, true, "Connected"}, // unknown language: English; unknown driver: Firebird
        {live, 0, LanguageGerman, 1, false, "Nicht verbunden"}, // MS SQL cannot share a handle
        {0, live, LanguageEnglish, 0, true, "Connected"},       // the second handle mode
        {0x7fff0001, 0, LanguageEnglish, 0, false, "Not connected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Status);
        // Each console is destroyed at the end of its round while the fixture's window stays open.
        // Later rows use the same live handle again, so closing a console must not detach it.
        TFormMainQuerra console;
        console.ShowConsole(c.Cli, c.Ibx, c.Language, c.Driver);
        EXPECT_EQ(console.IsConnected(), c.Connected);
        EXPECT_EQ(console.findChild<QLabel*>("lblStatus")->text(), QString::fromUtf8(c.Status));
        EXPECT_EQ(console.findChild<QTabWidget*>("pcMain")->tabText(0), "SQL 1");
        for (const char* name : {"actTabNewAdd", "actExecSql", "actExecScript", "actCommitSql",
                                 "actRollbackSql", "actFieldList"})
            EXPECT_EQ(console.findChild<QAction*>(name)->isEnabled(), c.Connected) << name;
        // Closing and choosing a language need no connection, so they stay enabled in every case.
        EXPECT_TRUE(console.findChild<QAction*>("actClose")->isEnabled());
        EXPECT_TRUE(console.findChild<QComboBox*>("cmbLang")->isEnabled());
        if (c.Cli == 0 && c.Ibx == 0 && c.Language == LanguagePolish) {
            EXPECT_TRUE(TestOutput::SaveScreenshot(&console, QStringLiteral("querra-not-connected.png")));
        }
    }
}

TEST_F(GuiQuerraWindow, TableListShowsTheCatalogue) {
    Run("actFieldList");
    ASSERT_EQ(ResultLabel()->text(), "SQL succeeded") << Log()->toPlainText().toStdString();
    QAbstractItemModel* model = Grid()->model();
    bool found = false;
    // Table name and field name must match in the same row. The position is not assumed, as the
    // list holds other entries as well.
    for (int row = 0; row < model->rowCount(); ++row)
        found = found || (model->index(row, 0).data().toString() == "QUERRA_W" &&
                          model->index(row, 1).data().toString() == "NAME");
    EXPECT_TRUE(found);
    // Long names must not stretch a column beyond 200 pixels.
    for (int column = 0; column < model->columnCount(); ++column)
        EXPECT_LE(Grid()->columnWidth(column), 200);
    EXPECT_TRUE(TestOutput::SaveScreenshot(window, QStringLiteral("querra-table-list.png")));
}

TEST_F(GuiQuerraWindow, EditorGoesToFilesAndBack) {
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("query.sql"));
    // The Polish letters make the round trip a test of the file's encoding as well.
    Editor()->setPlainText(QStringLiteral("select 'zażółć' from rdb$database"));
    ASSERT_TRUE(window->ActiveForm()->SaveFile(path));

    // The dialog returns at once; the choice loads the file afterwards.
    Run("actTabNewAdd");
    // Loading into a new tab shows that the text came from the file and not from the editor that
    // saved it.
    Run("actLoadFromFile");
    auto* dialog = window->ActiveForm()->findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->selectFile(path);
    // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
    // through the base still runs the file dialog's version.
    static_cast<QDialog*>(dialog)->accept(); // as the Open button does
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("select 'zażółć' from rdb$database"));

    // A file that cannot be read or written is named in the log; the editor
    // and the old file stay as they were.
    EXPECT_FALSE(window->ActiveForm()->LoadFile(files.filePath(QStringLiteral("missing.sql"))));
    EXPECT_TRUE(Log()->isVisible());
    EXPECT_TRUE(Log()->toPlainText().contains(QStringLiteral("missing.sql")));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("select 'zażółć' from rdb$database"));
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(window->ActiveForm()->SaveFile(files.filePath(QStringLiteral("no-folder/query.sql"))));
    EXPECT_TRUE(Log()->toPlainText().contains(QStringLiteral("no-folder")));
}
