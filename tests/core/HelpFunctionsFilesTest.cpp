/*
 * Runs the help functions against real files, locks, processes and image streams and checks what
 * they leave behind. The file tests get a data folder and a cache folder of their own, so no path
 * under test reaches the user's files, and locks are held through a second open of the same file.
 * Programs are started for real, so those tests wait for an effect with a time limit instead of
 * expecting it at once.
 */
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"
#include "support/WaitUntil.h"
#include "uHelpFunctions.h"
#include "uProcessTracker.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// An open descriptor holding a lock, as another program holding the file open would.
class HeldLock {
public:
    // Linux keeps these two kinds of lock apart, and on a local disk neither blocks the other. A
    // check that looks for one kind misses the other, so the tests use both.
    enum Kind { Flock, RecordLock };
    HeldLock(const QString& path, Kind kind) {
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile; a copy there would
        // hold the lock after this object has closed its own.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd_ < 0)
            return;
        // LOCK_NB makes a lock that is already taken fail at once instead of hanging the test.
        if (kind == Flock) {
            ::flock(fd_, LOCK_EX | LOCK_NB);
        } else {
            // Zeroed start and length cover the whole file. The F_OFD_SETLK lock belongs to this
            // open descriptor and not to the process, so a check from the same process still meets
            // it; a plain F_SETLK lock would not show.
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            ::fcntl(fd_, F_OFD_SETLK, &lock);
        }
    }
    // Closing the descriptor also releases the lock, so the lock lasts exactly as long as the
    // object.
    ~HeldLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor number twice, possibly after it was given to another
    // file.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_ = -1;
};

// Files test: a data folder and a cache folder of their own.
class HelpFunctionsFiles : public DataFolderTest {
protected:
    // The base class has already made dataFolder when this runs, so the cache path can be placed
    // inside it.
    HelpFunctionsFiles() : cache_("XDG_CACHE_HOME", QFile::encodeName(dataFolder.filePath("cache"))) {}

    QString write(const QString& relative, const QByteArray& content) {
        return dataFolder.writeFile(relative, content);
    }
    // The marker text keeps a file that cannot be opened apart from an empty one when a comparison
    // fails.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    ScopedEnv cache_;
};
} // namespace

TEST_F(HelpFunctionsFiles, FoldersLiveInTheDataFolderAndEndWithSeparator) {
    // The path already ends with a separator, so the expected values append names directly.
    const QString data = dataFolder.path();
    EXPECT_EQ(THelpFunctions::GetAppDataFolder(), data);
    const std::vector<std::pair<QString, QString>> cases = {
        {THelpFunctions::GetLogsFolder(), data + "logs/"},
        {THelpFunctions::GetExceptionLogFile(), data + "logs/qlx_exceptions.slog"},
        {THelpFunctions::GetDatabaseFolder(), data + "database/"},
        {THelpFunctions::GetDbLangFile(), data + "database/db_lang.tkv"},
        {THelpFunctions::GetLogosFolder(), data + "logos/"},
        {THelpFunctions::GetWsLogsFolder(), data + "ws_logs/"},
        {THelpFunctions::GetCustomReceiptFolder(), data + "custom_receipt/"},
        {THelpFunctions::GetReportsFolder(), THelpFunctions::GetProgramFolder() + "reports/"},
        {THelpFunctions::GetReportLocalizationFolder(),
         THelpFunctions::GetProgramFolder() + "fr_localization/"},
        {THelpFunctions::GetTempBaseFolder(), dataFolder.filePath("cache") + "/VagomirTests/"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    EXPECT_FALSE(QFileInfo::exists(THelpFunctions::GetLogsFolder())) << "getters must not create folders";

    ScopedEnv unset = ScopedEnv::Unset("VAGOMIR_DATA_DIR");
    // Without the variable the folder depends on the user's home, so only the end of the path is
    // compared.
    EXPECT_TRUE(THelpFunctions::GetAppDataFolder().endsWith("/Brenvo/Brenvo ZQ software/"));
}

TEST_F(HelpFunctionsFiles, FreeTempFileNameSkipsFilesInUse) {
    const QString folder = THelpFunctions::GetTempBaseFolder() + "ZBRN_TEMP/";
    // An empty prefix turns into "temp" and numbering starts at 1. The call also creates the
    // folder, as the next check shows.
    EXPECT_EQ(THelpFunctions::GetFreeTempFileName("", "pdf"), folder + "temp 1.pdf");
    ASSERT_TRUE(QFileInfo(folder).isDir());

    // A leftover that nobody uses is removed and its name reused.
    write(folder.mid(dataFolder.path().size()) + "temp 1.pdf", "old");
    EXPECT_EQ(THelpFunctions::GetFreeTempFileName("", "pdf"), folder + "temp 1.pdf");
    // The function hands out a name and does not create the file, so the old one is gone and
    // nothing has replaced it yet.
    EXPECT_FALSE(QFileInfo::exists(folder + "temp 1.pdf"));

    write(folder.mid(dataFolder.path().size()) + "temp 1.pdf", "open elsewhere");
    {
        HeldLock held(folder + "temp 1.pdf", HeldLock::Flock);
        EXPECT_EQ(THelpFunctions::GetFreeTempFileName("", "pdf"), folder + "temp 2.pdf");
        // A file in use must keep its content, because the function removes leftovers while it
        // searches.
        EXPECT_EQ(read(folder + "temp 1.pdf"), "open elsewhere");
    }
    // A prefix from a user text cannot leave the folder.
    EXPECT_EQ(THelpFunctions::GetFreeTempFileName("../receipt", "pdf"), folder + ".._receipt 1.pdf");
}

TEST_F(HelpFunctionsFiles, FreeTempFileNameIsEmptyWhenEveryNameIsInUse) {
    const QString folder = THelpFunctions::GetTempBaseFolder() + "ZBRN_TEMP/";
    std::vector<std::unique_ptr<HeldLock>> locks;
    // The search gives up after 100 names. Odd numbers get one kind of lock and even ones the
    // other, so each kind must be recognised for the result to be empty.
    for (int n = 1; n <= 100; ++n) {
        const QString name = QString("busy %1.csv").arg(n);
        write(folder.mid(dataFolder.path().size()) + name, "x");
        locks.push_back(
            std::make_unique<HeldLock>(folder + name, n % 2 ? HeldLock::Flock : HeldLock::RecordLock));
    }
    EXPECT_EQ(THelpFunctions::GetFreeTempFileName("busy", "csv"), "");
}

TEST_F(HelpFunctionsFiles, IsFileLockedSeesLocksOfOtherOpenFiles) {
    const QString path = write("locked.bin", "data");
    EXPECT_FALSE(THelpFunctions::IsFileLocked(dataFolder.filePath("missing.bin")));
    EXPECT_FALSE(THelpFunctions::IsFileLocked(path));
    for (HeldLock::Kind kind : {HeldLock::Flock, HeldLock::RecordLock}) {
        HeldLock held(path, kind);
        EXPECT_TRUE(THelpFunctions::IsFileLocked(path)) << kind;
    }
    // Both locks were released at the end of their loop turn, so a check that left a lock of its
    // own behind would show here.
    EXPECT_FALSE(THelpFunctions::IsFileLocked(path));
}

TEST_F(HelpFunctionsFiles, CopyFileReplaceKeepsTheOldTargetWhenTheCopyFails) {
    const QString source = write("in/source.txt", QByteArray(5000, 'n'));
    const QString target = write("out/target.txt", "old target");

    // A missing source and a folder as source both fail, and the existing target must survive
    // either attempt.
    EXPECT_FALSE(THelpFunctions::CopyFileReplace(dataFolder.filePath("in/missing.txt"), target));
    EXPECT_FALSE(THelpFunctions::CopyFileReplace(dataFolder.filePath("in"), target));
    EXPECT_EQ(read(target), "old target");

    {
        // The disk refuses the new content half-way (a file-size limit here,
        // a full disk in the field).
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error that the copy can handle.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit is lowered, because a process without privileges could not raise the
        // hard limit again. The source has 5000 bytes, so the copy fails after 1000.
        small.rlim_cur = 1000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and the limit restored before anything is checked, since test output
        // sent to a file would hit the same limit.
        const bool copied = THelpFunctions::CopyFileReplace(source, target);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_FALSE(copied);
    }
    EXPECT_EQ(read(target), "old target");
    EXPECT_EQ(QDir(dataFolder.filePath("out")).entryList(QDir::Files), QStringList{"target.txt"})
        << "no half-written file left behind";

    EXPECT_TRUE(THelpFunctions::CopyFileReplace(source, target));
    EXPECT_EQ(read(target), QByteArray(5000, 'n'));
    EXPECT_TRUE(THelpFunctions::CopyFileReplace(source, dataFolder.filePath("out/new.txt")));
    EXPECT_EQ(read(dataFolder.filePath("out/new.txt")), QByteArray(5000, 'n'));
    // Missing target folders are not created: the copy fails instead.
    EXPECT_FALSE(THelpFunctions::CopyFileReplace(source, dataFolder.filePath("no/such/folder/x.txt")));
}

TEST_F(HelpFunctionsFiles, FolderAndSizeHelpers) {
    EXPECT_TRUE(THelpFunctions::ForceFolder(dataFolder.filePath("a/b/c/")));
    EXPECT_TRUE(QFileInfo(dataFolder.filePath("a/b/c")).isDir());
    EXPECT_TRUE(THelpFunctions::ForceFolder(dataFolder.filePath("a/b/c")));
    // A relative name without any separator is refused, while the paths above work with and
    // without a trailing one.
    EXPECT_FALSE(THelpFunctions::ForceFolder("relative-without-separator"));
    write("a/file", "x");
    // A plain file stands where a parent folder would be needed, so nothing can be created below
    // it.
    EXPECT_FALSE(THelpFunctions::ForceFolder(dataFolder.filePath("a/file/sub")));

    // Sizes round to the nearest KB and exact halves go to the even number: 512 bytes are 0.5 and
    // give 0, 1536 are 1.5 and give 2, 2560 are 2.5 and also give 2.
    const std::vector<std::pair<int, qint64>> sizes = {{0, 0}, {512, 0}, {1536, 2}, {2560, 2}, {3000, 3}};
    for (const auto& [bytes, kb] : sizes) {
        const QString path = write(QString("size%1").arg(bytes), QByteArray(bytes, 'x'));
        EXPECT_EQ(THelpFunctions::GetFileSizeKB(path), kb) << bytes;
        EXPECT_EQ(THelpFunctions::GetFileSize64(path), bytes);
    }
    // The KB function cannot tell a missing file from a tiny one, as both give 0. GetFileSize64
    // reports -1 for it.
    EXPECT_EQ(THelpFunctions::GetFileSizeKB(dataFolder.filePath("missing")), 0);
    EXPECT_EQ(THelpFunctions::GetFileSize64(dataFolder.filePath("missing")), -1);
}

TEST_F(HelpFunctionsFiles, DeleteFilesInFolderByExtension) {
    // The names cover upper case, another extension, a file called "pdf" without a dot, which must
    // stay, and a file in a subfolder.
    for (const char* name : {"d/a.pdf", "d/b.PDF", "d/c.txt", "d/pdf", "d/sub/e.pdf"})
        write(name, "x");
    THelpFunctions::DeleteFilesInFolder(dataFolder.filePath("d"), ".pdf");
    EXPECT_EQ(QDir(dataFolder.filePath("d")).entryList(QDir::Files, QDir::Name),
              (QStringList{"c.txt", "pdf"}));
    EXPECT_TRUE(QFileInfo::exists(dataFolder.filePath("d/sub/e.pdf")));
    // An empty extension matches every file in the folder, but subfolders and their content
    // remain.
    THelpFunctions::DeleteFilesInFolder(dataFolder.filePath("d"), "");
    EXPECT_TRUE(QDir(dataFolder.filePath("d")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dataFolder.filePath("d/sub/e.pdf")));
    THelpFunctions::DeleteFilesInFolder(dataFolder.filePath("missing"), "");
}

TEST(HelpFunctionsImages, DecodeWholeStreamFromItsStart) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char* format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        ASSERT_TRUE(picture.save(&buffer, format));
        // The stream is left at its end by the writer: loading rewinds it.
        QImage loaded;
        const bool png = QByteArray(format) == "PNG";
        // Both loaders run on one buffer in turn, so the second also has to start from the
        // beginning wherever the first stopped.
        EXPECT_TRUE(png ? THelpFunctions::LoadPngFromStream(loaded, buffer)
                        : THelpFunctions::LoadJpegFromStream(loaded, buffer));
        EXPECT_EQ(loaded.size(), QSize(4, 3));
        // The other decoder refuses it and leaves the target alone.
        EXPECT_FALSE(png ? THelpFunctions::LoadJpegFromStream(loaded, buffer)
                         : THelpFunctions::LoadPngFromStream(loaded, buffer));
        EXPECT_EQ(loaded.size(), QSize(4, 3));
    }
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    QImage target;
    EXPECT_FALSE(THelpFunctions::LoadPngFromStream(target, empty));
}

TEST(HelpFunctionsSystem, FixedAnswersOnThisPlatform) {
    // The version is written out here and in the title below, so both lines must change together
    // with the program's version.
    EXPECT_EQ(THelpFunctions::GetExeVersion(), "1.3.5.90");
    EXPECT_EQ(THelpFunctions::GetAppTitleWithVersion(), QCoreApplication::applicationName() + " - 1.3.5.90");
    EXPECT_TRUE(THelpFunctions::SetProcessPrivilege("SeDebugPrivilege", true));
    EXPECT_FALSE(THelpFunctions::IsOleServerRunning("Excel.Application"));
    EXPECT_FALSE(THelpFunctions::GetComputerNameStr().isEmpty());

    // The number of ports depends on the machine, so both outcomes are covered. The entry put in
    // beforehand must remain when no port is found and be replaced when there are some.
    QStringList ports{"kept"};
    const int count = THelpFunctions::GetSerialPortNames(&ports);
    if (count == 0) {
        EXPECT_EQ(ports, QStringList{"kept"});
    } else {
        EXPECT_EQ(ports.size(), count);
        QStringList sorted = ports;
        sorted.sort();
        EXPECT_EQ(ports, sorted);
    }
}

TEST(HelpFunctionsSystem, KillProcessByNameEndsOnlyWhatTheProgramStarted) {
    // Thirty seconds outlast the checks, yet the process ends by itself if the test stops early.
    const qint64 ours = TProcessTracker::StartDetached("/bin/sleep", {"30"}, QDir::tempPath());
    ASSERT_GT(ours, 0);
    QProcess other; // started without the tracker: somebody else's
    other.start("/bin/sleep", {"30"});
    ASSERT_TRUE(other.waitForStarted());

    // The upper-case name shows that case does not matter. Two processes match it, but only the
    // one started through TProcessTracker may end.
    EXPECT_TRUE(THelpFunctions::KillProcessByName("SLEEP"));
    WAIT_UNTIL(!TProcessTracker::IsRunning(ours), 10000);
    EXPECT_EQ(other.state(), QProcess::Running);
    EXPECT_TRUE(TProcessTracker::IsRunning(other.processId()));
    // The process is ended and waited for here, because a QProcess destroyed while its program
    // runs prints a warning.
    other.kill();
    other.waitForFinished();
    EXPECT_TRUE(THelpFunctions::KillProcessByName("sleep")); // nothing left: still a finished walk
}

TEST_F(HelpFunctionsFiles, ShellOpenFileStartsProgramsWithParametersInTheirFolder) {
    // The script writes each argument followed by '|', which shows where the parameters were
    // split, and uses its working directory for the output, which shows where it was started. The
    // space in its name checks that the path itself is not split.
    const QString script =
        write("tools/echo args.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$PWD/args.txt\"\n");
    // A newly written file has no execute permission, so starting the script would fail without
    // this.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    EXPECT_FALSE(THelpFunctions::ShellOpenFile(dataFolder.filePath("tools/missing.sh"), ""));
    EXPECT_TRUE(THelpFunctions::ShellOpenFile(script, "\"two words\" -x"));
    const QString written = dataFolder.filePath("tools/args.txt");
    // The shell creates the output file empty before printf fills it, so waiting for the file to
    // exist could read it too early.
    WAIT_UNTIL(QFileInfo(written).size() > 0, 10000);
    EXPECT_EQ(read(written), "two words|-x|");
}

TEST(HelpFunctionsSystem, MsSqlConnectionStringQuotesEveryValue) {
    struct Case {
        qint32 loginType;
        const char* password;
        QString expected;
    };
    const QString base = "DRIVER={FreeTDS};SERVER={srv\\SQL;X=1};DATABASE={Weigh}}s}";
    // Login type 1 sends user and password, 0 asks for a trusted connection, and 2 adds neither.
    // Values stand in braces, where a semicolon is plain text and a closing brace is doubled:
    // "p}w{" becomes {p}}w{}.
    const std::vector<Case> cases = {
        {1, "x;Trusted_Connection=Yes", base + ";UID={sa};PWD={x;Trusted_Connection=Yes}"},
        {1, "p}w{", base + ";UID={sa};PWD={p}}w{}"},
        {0, "ignored", base + ";Trusted_Connection=Yes"},
        {2, "ignored", base},
    };
    for (const Case& c : cases)
        EXPECT_EQ(THelpFunctions::BuildMsSqlConnectionString("srv\\SQL;X=1", c.loginType, c.password, "sa",
                                                             "Weigh}s"),
                  c.expected);

    // A random name keeps this connection from replacing one that another test has registered in
    // the same process.
    const QString name = QUuid::createUuid().toString();
    {
        // The ODBC driver is not installed on every build machine; the set-up
        // only fills connection settings, which any driver's handle keeps.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        // The old credentials are filled in first, so the empty values checked below prove that
        // the set-up clears them.
        db.setUserName("left over");
        db.setPassword("left over");
        THelpFunctions::SetupMsSqlConnection(db, "srv", true, 1, "pw;x", "sa", "Weigh");
        EXPECT_EQ(db.databaseName(),
                  THelpFunctions::BuildMsSqlConnectionString("srv", 1, "pw;x", "sa", "Weigh"));
        // The driver would append these unquoted: the credentials stay in the quoted string only.
        EXPECT_TRUE(db.userName().isEmpty());
        EXPECT_TRUE(db.password().isEmpty());
        EXPECT_EQ(db.connectOptions(), "SQL_ATTR_LOGIN_TIMEOUT=5");
    }
    // The handle went out of scope with the block above. Qt warns that the connection is still in
    // use if it is removed while a handle exists.
    QSqlDatabase::removeDatabase(name);
}
