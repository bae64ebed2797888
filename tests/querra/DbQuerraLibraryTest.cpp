/*
 * Takes the part of a host program: loads the built console library with QLibrary, resolves its C
 * entry points and checks what it exports, shows and leaves behind. The library's windows live in
 * this process's QApplication, so they are found by object name and driven through named child
 * widgets, without the library's classes. The main test depends on its order: initialise, show,
 * use, uninitialise, unload, then run the event loop again. The database fixture supplies the host
 * connection whose native handle is passed in.
 */
#include "QuerraDbTest.h"

#include "TestPaths.h"
#include "support/TestOutput.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLibrary>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <cstdint>

namespace {

using InitializeFn = void (*)();
using ShowFn = void (*)(int32_t, int32_t, int32_t, int32_t);

// Searches afresh on each call, so a list taken earlier does not notice windows opened or deleted
// since.
QList<QWidget*> ConsoleWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("FormMainQuerra"))
            windows << widget;
    return windows;
}

QString StatusOf(QWidget* window) {
    return window->findChild<QLabel*>("lblStatus")->text();
}

// Runs sql in the console window's active tab as a user would and returns
// the first cell of the result, or the log when it failed.
QString RunInConsole(QWidget* window, const QString& sql) {
    auto* tabs = window->findChild<QTabWidget*>("pcMain");
    // Editor, grid and log are looked up inside the current tab, because other tabs of the window
    // hold widgets of the same names.
    QWidget* tab = tabs->currentWidget();
    tab->findChild<QPlainTextEdit*>("reSql")->setPlainText(sql);
    window->findChild<QAction*>("actExecSql")->trigger();
    auto* grid = tab->findChild<QTableView*>("gridSqlResult");
    // A hidden grid is the sign of failure. isVisibleTo() asks about visibility relative to the
    // window, so the answer does not depend on the window itself being on screen.
    if (!grid->isVisibleTo(window))
        return QStringLiteral("failed: ") + tab->findChild<QPlainTextEdit*>("reLog")->toPlainText();
    // A result without rows gives a null string, while a count of nothing still gives one row and
    // so "0".
    return grid->model()->rowCount() ? grid->model()->index(0, 0).data().toString() : QString();
}

} // namespace

TEST(QuerraLibrary, ExportsOnlyItsThreeEntryPoints) {
    QProcess nm;
    // The options limit the listing to dynamic symbols the library defines itself; what it imports
    // from Qt or the C library is left out.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    TestPaths::Binary(QStringLiteral("/" QUERRA_LIBRARY_FILE))});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList names;
    // The name is the last field of a line: "0000000000001139 T ShowQuerra" gives "ShowQuerra".
    for (const QString& line :
         QString::fromLatin1(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names << line.section(' ', -1);
    names.sort();
    EXPECT_EQ(names, (QStringList{"InitializeQuerra", "ShowQuerra", "UnInitializeQuerra"}));
}

class DbQuerraLibrary : public QuerraDbTest {};

TEST_F(DbQuerraLibrary, HostLoadsShowsTwiceAndUnloads) {
    QLibrary library(TestPaths::Binary(QStringLiteral("/" QUERRA_LIBRARY_FILE)));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    // The casts are not checked by anything, so the function types above must match the exported
    // signatures.
    auto initialize = reinterpret_cast<InitializeFn>(library.resolve("InitializeQuerra"));
    auto show = reinterpret_cast<ShowFn>(library.resolve("ShowQuerra"));
    auto uninitialize = reinterpret_cast<InitializeFn>(library.resolve("UnInitializeQuerra"));
    ASSERT_TRUE(initialize && show && uninitialize);
    ASSERT_TRUE(ConsoleWindows().isEmpty());

    initialize();
    const auto cli = static_cast<int32_t>(handle);
    // The arguments are two handles, the language and the driver. Language 2 gives English; the
    // unknown values 7 and 5 must end in the same connected English window.
    show(cli, 0, 2, 0);
    show(cli, 0, 7, 5);
    QList<QWidget*> windows = ConsoleWindows();
    ASSERT_EQ(windows.size(), 2);
    for (QWidget* window : windows) {
        EXPECT_EQ(StatusOf(window), "Connected");
        EXPECT_EQ(window->findChild<QTabWidget*>("pcMain")->tabText(0), "SQL 1");
        EXPECT_EQ(window->findChild<QAction*>("actExecSql")->text(), "Execute SQL");
    }
    windows.first()->findChild<QAction*>("actTabNewAdd")->trigger();
    EXPECT_EQ(windows.first()->findChild<QTabWidget*>("pcMain")->tabText(1), "SQL 2");
    EXPECT_EQ(windows.last()->findChild<QTabWidget*>("pcMain")->count(), 1);

    // The console works on the host's own attachment, in transactions of its own.
    EXPECT_EQ(RunInConsole(windows.first(), QStringLiteral("select current_connection from rdb$database")),
              HostValue(QStringLiteral("select current_connection from rdb$database")).toString());
    HostExec(QStringLiteral("create table QUERRA_L (ID integer)"));
    // With a transaction open, the insert stays uncommitted and the console must count 0. After
    // the commit it must count 1, which fails if the console still reads from a snapshot begun for
    // the first count.
    ASSERT_TRUE(host.transaction());
    HostExec(QStringLiteral("insert into QUERRA_L values (1)"));
    EXPECT_EQ(RunInConsole(windows.last(), QStringLiteral("select count(*) from QUERRA_L")), "0");
    ASSERT_TRUE(host.commit());
    EXPECT_EQ(RunInConsole(windows.last(), QStringLiteral("select count(*) from QUERRA_L")), "1");

    show(0, 0, 2, 0);
    ASSERT_EQ(ConsoleWindows().size(), 3);
    // The order of top-level widgets is not the order of creation, so the new window is found by
    // its status. Starting from last() keeps the pointer valid when none matches, and the check
    // below then reports it.
    QWidget* notConnected = ConsoleWindows().last();
    for (QWidget* window : ConsoleWindows())
        if (StatusOf(window) == QLatin1String("Not connected"))
            notConnected = window;
    EXPECT_EQ(StatusOf(notConnected), "Not connected");
    for (const char* name :
         {"actTabNewAdd", "actExecSql", "actExecScript", "actCommitSql", "actRollbackSql", "actFieldList"})
        EXPECT_FALSE(notConnected->findChild<QAction*>(name)->isEnabled()) << name;
    EXPECT_TRUE(TestOutput::SaveScreenshot(windows.first(), QStringLiteral("querra-from-library.png")));

    // A window the user closed is gone already; the rest go at uninitialise.
    notConnected->close();
    // Delivers the pending deletion now instead of waiting for the event loop, so three windows
    // become two.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ConsoleWindows().size(), 2);
    // Has to come before unload(): the remaining windows run code that lives in the library.
    uninitialize();
    EXPECT_TRUE(ConsoleWindows().isEmpty());
    EXPECT_TRUE(library.unload()) << library.errorString().toStdString();
    // The event loop goes on without the library's code.
    QTest::qWait(20);
    QApplication::processEvents();
    // The host's attachment is untouched.
    EXPECT_EQ(HostValue(QStringLiteral("select count(*) from QUERRA_L")).toInt(), 1);
}
