/*
 * Tests the loader that brings the console library into the program and takes it out again,
 * through the one instance that GetInstance() gives and ReleaseInstance() ends. One fixture uses a
 * stub library and compares its log with the expected order of load, init, show, uninit and
 * unload. The other uses the real library on a live connection and looks at the windows that
 * exist, also after the connection closes. Both release the instance in TearDown(), so no test
 * starts with a library loaded by the one before.
 */
#include "cConnectionFb.h"
#include "cManagerDLL.h"

#include "TestPaths.h"
#include "support/FirebirdTestDb.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The unnamed namespace keeps this apart from the function of the same name in the library test.
QList<QWidget*> ConsoleWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("FormMainQuerra"))
            windows << widget;
    return windows;
}

} // namespace

// The loader on a stand-in library that writes down every call, copied to
// where the program keeps the console.
class QuerraLoader : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        library = folder.filePath(QLatin1String(TManagerDLL::kLibraryFile));
        ASSERT_TRUE(QFile::copy(TestPaths::Binary(QStringLiteral("/" QUERRA_STUB_FILE)), library));
        // Has to be set before the first Load(), since the load itself is the first entry expected
        // in the log.
        qputenv("QUERRA_STUB_LOG", QFile::encodeName(folder.filePath(QStringLiteral("calls.log"))));
    }
    void TearDown() override {
        // Released while the log path is still set, as uninitialising and unloading are logged
        // too. The temporary folder is a member and is removed later, when the library in it is no
        // longer loaded.
        TManagerDLL::ReleaseInstance();
        qunsetenv("QUERRA_STUB_LOG");
    }

    // Returns all calls since the test began. A log that does not exist gives an empty list, which
    // the tests read as "the library was not called".
    QStringList Calls() {
        QFile file(folder.filePath(QStringLiteral("calls.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    QString library;
};

TEST_F(QuerraLoader, TwoOpeningsLoadOnceAndShowTwice) {
    TManagerDLL* loader = TManagerDLL::GetInstance();
    loader->Load(library);
    loader->Show(77, 1);
    // The library is already loaded, so this must add neither a second "load" nor a second "init"
    // to the log.
    loader->Load(library);
    loader->Show(77, 3);
    EXPECT_TRUE(loader->IsLoaded());
    // Show() takes a handle and a language and fills in the rest: Show(77, 1) reaches the library
    // as "77 0 1 0", with zero for the second handle and the driver.
    EXPECT_EQ(Calls(), (QStringList{"load", "init", "show 77 0 1 0", "show 77 0 3 0"}));
    // Program end: uninitialised while still loaded, then unloaded.
    TManagerDLL::ReleaseInstance();
    // Skips the four entries checked above.
    EXPECT_EQ(Calls().mid(4), (QStringList{"uninit", "unload"}));
    EXPECT_EQ(TManagerDLL::AccessInstance(), nullptr);
}

TEST_F(QuerraLoader, MissingLibraryOpensNothingAndIsTriedAgain) {
    const QString away = library + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(library, away));
    TManagerDLL* loader = TManagerDLL::GetInstance();
    loader->Load(library);
    // With nothing loaded, both Show() and the Unload() below must pass without effect.
    loader->Show(77, 2);
    EXPECT_FALSE(loader->IsLoaded());
    loader->Unload();
    EXPECT_TRUE(Calls().isEmpty());

    ASSERT_TRUE(QFile::rename(away, library));
    // The same loader object is used again, so a failed attempt must not be remembered.
    loader->Load(library);
    loader->Show(77, 2);
    EXPECT_EQ(Calls(), (QStringList{"load", "init", "show 77 0 2 0"}));
}

TEST_F(QuerraLoader, WithoutAFolderArgumentTheProgramsFolderIsUsed) {
    TManagerDLL* loader = TManagerDLL::GetInstance();
    // The stub lies in the temporary folder, not beside the program, so its log stays empty
    // whatever is found there.
    loader->Load();
    // The test program's folder holds no console: nothing happens.
    EXPECT_EQ(loader->IsLoaded(), QFile::exists(QCoreApplication::applicationDirPath() + "/libQuerra.so"));
    EXPECT_TRUE(Calls().isEmpty());
}

// The real console on the program's own connection.
class DbQuerraLoader : public LocalDatabaseTest {
protected:
    // The console goes before the base fixture cleans up, even when a test stopped halfway.
    void TearDown() override {
        TManagerDLL::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }
};

TEST_F(DbQuerraLoader, ConsoleGoesBeforeTheConnectionCloses) {
    ASSERT_NE(connection->NativeHandle(), 0u);
    TManagerDLL* loader = TManagerDLL::GetInstance();
    loader->Load(TestPaths::Binary(QStringLiteral("/" QUERRA_LIBRARY_FILE)));
    ASSERT_TRUE(loader->IsLoaded());
    loader->Show(static_cast<int32_t>(connection->NativeHandle()), 1);
    loader->Show(static_cast<int32_t>(connection->NativeHandle()), 2);
    QList<QWidget*> windows = ConsoleWindows();
    ASSERT_EQ(windows.size(), 2);
    QStringList statuses;
    for (QWidget* window : windows)
        statuses << window->findChild<QLabel*>("lblStatus")->text();
    // Window order is not fixed, so the texts are sorted before comparing. Language 1 gives the
    // Polish status and 2 the English one.
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{"Connected", QStringLiteral("Połączono")}));

    // The connection closing (settings saved, a loss, the end) takes the
    // console with it first.
    connection->Disconnect();
    EXPECT_TRUE(ConsoleWindows().isEmpty());
    // Only the library is gone; the loader object remains and is used again below, where a new
    // Load() is needed before Show().
    EXPECT_FALSE(loader->IsLoaded());
    EXPECT_EQ(connection->NativeHandle(), 0u);

    // Opened again on the new attachment.
    ASSERT_TRUE(connection->Connect({}, {}, {}, {}, true));
    loader->Load(TestPaths::Binary(QStringLiteral("/" QUERRA_LIBRARY_FILE)));
    loader->Show(static_cast<int32_t>(connection->NativeHandle()), 2);
    ASSERT_EQ(ConsoleWindows().size(), 1);
    TManagerDLL::ReleaseInstance();
    EXPECT_TRUE(ConsoleWindows().isEmpty());
}

// Opened from a modal window (the settings), the console is that window's
// own, centred over it, so it is not left behind it, blocked.
TEST_F(DbQuerraLoader, ConsoleOpenedFromAModalWindowStandsOverIt) {
    QDialog settings;
    // An application-modal dialog blocks input to the program's other windows, except those that
    // are its own children.
    settings.setWindowModality(Qt::ApplicationModal);
    settings.setGeometry(200, 150, 700, 500);
    settings.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &settings);
    TManagerDLL* loader = TManagerDLL::GetInstance();
    loader->Load(TestPaths::Binary(QStringLiteral("/" QUERRA_LIBRARY_FILE)));
    ASSERT_TRUE(loader->IsLoaded());
    loader->Show(static_cast<int32_t>(connection->NativeHandle()), 2);
    QList<QWidget*> windows = ConsoleWindows();
    ASSERT_EQ(windows.size(), 1);
    QWidget* console = windows.first();
    EXPECT_EQ(console->parentWidget(), &settings);
    // It has a parent but is still a separate window, not a widget embedded in the dialog.
    EXPECT_TRUE(console->isWindow());
    // Allows one pixel in each direction, as halving odd sizes rounds the centres.
    EXPECT_LE((console->frameGeometry().center() - settings.frameGeometry().center()).manhattanLength(), 2);
    // Releases the console while its parent still exists; otherwise the dialog's destructor would
    // delete it as a child first.
    TManagerDLL::ReleaseInstance();
    EXPECT_TRUE(ConsoleWindows().isEmpty());
}
