/*
 * Tests how the embedded engine keeps a database file to itself. The lock probe and the builder of
 * the engine's root folder are first checked on temporary folders with no database open. The last
 * test uses a live database: the probe must see the lock of this process's own engine, and a
 * separate isql-fb process with default settings must be refused.
 */
#include "cConnectionFb.h"
#include "support/FirebirdTestDb.h"
#include "uEmbeddedFirebird.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A lock this test takes on a file, as another program would.
class HeldLock {
public:
    // With operation 0 the file is opened but not locked. A file that can't be opened leaves fd_
    // negative, so flock and the later close are both skipped.
    HeldLock(const QString& file, int operation)
        : fd_(::open(QFile::encodeName(file).constData(), O_RDONLY)) {
        if (fd_ >= 0 && operation != 0)
            ::flock(fd_, operation);
    }
    ~HeldLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_;
};

} // namespace

TEST(EmbeddedFirebird, ProbeTellsAnExclusiveHolderFromASharedOrNoHolder) {
    QTemporaryDir folder;
    const QString file = folder.filePath("Vagomir.fdb");
    QFile created(file);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.close();
    const struct {
        const char* name;
        QString path;
        int held;
        bool exclusive;
    } cases[] = {
        {"held exclusively", file, LOCK_EX, true},
        {"held shared", file, LOCK_SH, false},
        {"not held", file, 0, false},
        {"missing", folder.filePath("missing.fdb"), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An flock lock belongs to the open file, not the process, so it conflicts with other
        // opens made here too. It is released at the end of each turn; otherwise the shared
        // request of the second case would wait forever on the exclusive one.
        HeldLock lock(c.path, c.held);
        QString reason;
        EXPECT_EQ(TEmbeddedFirebird::HoldsExclusiveLock(c.path, reason), c.exclusive);
        EXPECT_EQ(reason.isEmpty(), c.exclusive);
    }
}

TEST(EmbeddedFirebird, RootPinsTheServerModeAndCarriesTheCharacterSets) {
    QTemporaryDir data;
    QString error;
    const QString root = TEmbeddedFirebird::RootFolder(data.path());
    ASSERT_TRUE(TEmbeddedFirebird::BuildRoot(root, "AuthServer = Srp\n", error)) << error.toStdString();
    QFile config(root + "/firebird.conf");
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_EQ(config.readAll(), "ServerMode = Super\nAuthServer = Srp\n");
    EXPECT_TRUE(QFileInfo(root + "/intl/libfbintl.so").isFile());
    // isFile() follows links, so only this check proves that the library is a real file in the
    // root.
    EXPECT_FALSE(QFileInfo(root + "/intl/libfbintl.so").isSymLink());
    // A second build over the first changes nothing and still succeeds.
    EXPECT_TRUE(TEmbeddedFirebird::BuildRoot(root, "AuthServer = Srp\n", error)) << error.toStdString();
}

class DbEmbeddedFirebird : public LocalDatabaseTest {};

TEST_F(DbEmbeddedFirebird, AttachedDatabaseIsTheEnginesAloneAndClosedToAnEngineWithTheDefaultLockFolder) {
    if (IsSkipped() || HasFatalFailure())
        return;
    // This process's engine runs with the private root and lock folder the
    // tests' main set up, as the program does with its data folder.
    EXPECT_FALSE(qEnvironmentVariable("FIREBIRD_LOCK").isEmpty());
    QString reason;
    EXPECT_TRUE(TEmbeddedFirebird::HoldsExclusiveLock(TConnectionFb::LocalDatabasePath(), reason))
        << reason.toStdString();

    const QString isql = QStandardPaths::findExecutable("isql-fb");
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is missing (Debian package firebird3.0-utils)";
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Inherited variables would send the child to this process's root and lock folder, and the
    // refusal under test would not be exercised.
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(isql, {"-q", "-user", "SYSDBA", TConnectionFb::LocalDatabasePath()});
    ASSERT_TRUE(other.waitForStarted(10000));
    other.write("SELECT COUNT(*) FROM RDB$RELATIONS;\n");
    // End of input makes isql quit; without it waitForFinished would run into its 30 second limit.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(other.readAll());
    EXPECT_NE(other.exitCode(), 0) << output.toStdString();
    // A query that worked would print COUNT as its column heading.
    EXPECT_FALSE(output.contains("COUNT")) << output.toStdString();
}
