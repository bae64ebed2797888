/*
 * Runs the download code against a local HTTPS server and checks the files on disk, the result
 * record and the requests the server logged. The fixture owns the server and a temporary folder. A
 * test usually writes an old local copy, assigns server.Handler and then calls IsNewerOnServer or
 * the Download helper, which runs a TFileDownloader behind the progress window. An empty
 * server.Requests proves that a refusal came before any request. The name, date and folder helpers
 * are tested without a server.
 */
#include "frmFileDownloaderProgressWindow.h"
#include "support/ModalDialogs.h"
#include "support/TestHttpsServer.h"
#include "uFileDownloader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace FileDownload;
using TResponse = TTestHttpsServer::TResponse;

const QByteArray kOldTool = "old tool";
// At 307208 bytes this is far longer than the 1000 or 65536 bytes that the interrupted transfers
// deliver, so those stop well before the end.
const QByteArray kNewTool = QByteArray(300 * 1024, 'n') + "new tool";

QString Sha256Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A file that cannot be opened reads as empty, so a lost local copy shows up as a failed
// comparison with kOldTool or kNewTool.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces earlier content, and the QFile destructor flushes it to disk before the caller goes on.
// The ASSERT needs a void function and leaves only this helper: the calling test records the
// failure but continues.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FileDownloaderTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so tests can rely on a running
    // server and a valid folder.
    void SetUp() override {
        QString error;
        ASSERT_TRUE(server.Start(error)) << error.toStdString();
        ASSERT_TRUE(folder.isValid());
        localTool = folder.filePath(QStringLiteral("tool.bin"));
    }

    // The folder holds only these names (no temporary leftovers).
    void ExpectFolderHolds(const QStringList& names) {
        // Hidden files are listed too, so a leftover whose name starts with a dot also breaks the
        // exact match.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), names);
    }

    // The URL ends in tool.bin, the same name as localTool, so a successful download replaces that
    // file. The call returns once the progress window is finished, which lets the downloader live
    // on the stack.
    bool Download(const QString& sha256, TResultRec& result) {
        TFileDownloader downloader(folder.path(), server.Url(QStringLiteral("/dl/tool.bin")), sha256, nullptr,
                                   server.ClientTls());
        return TFormFileDownloaderProgressWindow::Download(downloader, nullptr, result);
    }

    TTestHttpsServer server;
    QTemporaryDir folder;
    QString localTool;
    TModalWatchdog watchdog{5000};
};

// Both slash and backslash count as separators, and a query stays part of the name:
// "tool.exe?x=1". A URL ending in a separator gives an empty name.
TEST(FileDownloadNamesTest, FileNameIsTheTextAfterTheLastSeparator) {
    const struct {
        const char* url;
        const char* name;
    } cases[] = {
        {"https://dl.example/tools/tool.exe?x=1", "tool.exe?x=1"},
        {"tool.exe", "tool.exe"},
        {"C:\\tools\\tool.exe", "tool.exe"},
        {"https://dl.example/tools/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractUrlFileName(QString::fromLatin1(c.url)), QString::fromLatin1(c.name)) << c.url;
}

TEST(FileDownloadNamesTest, HttpDatesAreReadInUtcAndAnythingElseIsNow) {
    // The fallback time is passed in, so the rejected dates can be compared with an exact value
    // instead of the running clock.
    const QDateTime now(QDate(2026, 12, 17), QTime(22, 0), Qt::UTC);
    EXPECT_EQ(ParseHttpDate(QStringLiteral("Sun, 06 Nov 1994 08:49:37 GMT"), now),
              QDateTime(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC));
    // The second text has the right shape but names a day that does not exist; it must fall back
    // like plain nonsense and not roll over into March.
    for (const char* bad :
         {"Sun, 06 Foo 1994 08:49:37 GMT", "Sun, 31 Feb 1994 08:49:37 GMT", "yesterday", ""})
        EXPECT_EQ(ParseHttpDate(QString::fromLatin1(bad), now), now) << bad;
}

TEST(FileDownloadNamesTest, FolderWritableProbeLeavesNothingBehind) {
    QTemporaryDir dir;
    EXPECT_TRUE(IsFolderWritable(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_FALSE(IsFolderWritable(dir.filePath(QStringLiteral("missing"))));
    if (geteuid() != 0) { // root writes into read-only folders
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(IsFolderWritable(dir.path()));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// No test file is written here: a missing local copy alone makes the answer true, without a
// request.
TEST_F(FileDownloaderTest, WithoutLocalCopyTheServerIsNotAskedForItsDate) {
    TResultRec result;
    EXPECT_TRUE(
        IsNewerOnServer(localTool, server.Url(QStringLiteral("/dl/tool.bin")), result, server.ClientTls()));
    EXPECT_TRUE(server.Requests.isEmpty());
}

TEST_F(FileDownloaderTest, NewerCheckComparesLastModifiedWithTheLocalCopyInUtc) {
    WriteFile(localTool, kOldTool);
    const QDateTime localTime(QDate(2026, 3, 1), QTime(10, 0, 0), Qt::UTC);
    // setFileTime needs an open file, and ReadWrite opens it without truncating the content.
    QFile file(localTool);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(localTime, QFileDevice::FileModificationTime));
    file.close();

    // The local copy is dated 1 March 2026, 10:00:00 UTC. Equal is not newer, one second more is.
    // In the two-header row the first date alone would give true, so false proves that the last
    // one counts. The unreadable month becomes the current time, which is newer as long as the
    // clock is past that March date.
    const struct {
        const char* what;
        QList<QByteArray> lastModified;
        bool newer;
    } cases[] = {
        {"equal", {"Sun, 01 Mar 2026 10:00:00 GMT"}, false},
        {"a second later", {"Sun, 01 Mar 2026 10:00:01 GMT"}, true},
        {"older", {"Sat, 28 Feb 2026 10:00:00 GMT"}, false},
        {"the last header wins", {"Mon, 02 Mar 2026 10:00:00 GMT", "Sat, 28 Feb 2026 10:00:00 GMT"}, false},
        {"a month that does not exist means now", {"Sun, 01 Foo 2026 10:00:00 GMT"}, true},
        {"no date: not newer", {}, false},
    };
    for (const auto& c : cases) {
        // Emptied for each row so that the count of one request below belongs to this row alone.
        server.Requests.clear();
        server.Handler = [&c](const QByteArray&) {
            TResponse response;
            response.Status = 206;
            response.Body = "n";
            for (const QByteArray& date : c.lastModified)
                response.Headers.append({"Last-Modified", date});
            return response;
        };
        TResultRec result;
        EXPECT_EQ(IsNewerOnServer(localTool, server.Url(QStringLiteral("/dl/tool.bin")), result,
                                  server.ClientTls()),
                  c.newer)
            << c.what;
        // A missing or older date is a valid answer, so the result stays OK even when nothing is
        // newer.
        EXPECT_TRUE(result.IsOk) << c.what << ": " << result.Info.toStdString();
        ASSERT_EQ(server.Requests.size(), 1) << c.what;
        // Byte ranges are inclusive, so 0-0 asks for one byte: enough to get the headers without
        // the whole file.
        EXPECT_TRUE(server.Requests.first().contains("Range: bytes=0-0")) << c.what;
    }
}

TEST_F(FileDownloaderTest, NewerCheckWantsPartialContentAndAVerifiedServer) {
    WriteFile(localTool, kOldTool);
    server.Handler = [](const QByteArray&) {
        TResponse response; // a server that ignores the range
        response.Body = kNewTool;
        return response;
    };
    TResultRec result;
    EXPECT_FALSE(
        IsNewerOnServer(localTool, server.Url(QStringLiteral("/dl/tool.bin")), result, server.ClientTls()));
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, QStringLiteral("Downloading HEADER failed - expected 206, got 200"));

    // The system's roots do not know the test authority: no answer at all.
    server.Requests.clear();
    // Leaving out ClientTls is the only change from the call above. The handshake fails before
    // HTTP starts, hence status 0 and no logged request.
    EXPECT_FALSE(IsNewerOnServer(localTool, server.Url(QStringLiteral("/dl/tool.bin")), result));
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, QStringLiteral("Downloading HEADER failed - expected 206, got 0"));
    EXPECT_TRUE(server.Requests.isEmpty());
}

TEST_F(FileDownloaderTest, CheckedCompleteTransferReplacesTheLocalCopy) {
    WriteFile(localTool, kOldTool);
    server.Handler = [](const QByteArray&) {
        TResponse response;
        response.Body = kNewTool;
        return response;
    };
    TResultRec result;
    // Sha256Of yields lower-case hex, so the upper-case form shows that the comparison ignores
    // case.
    EXPECT_TRUE(Download(Sha256Of(kNewTool).toUpper(), result)) << result.Info.toStdString();
    EXPECT_EQ(ReadFile(localTool), kNewTool);
    ExpectFolderHolds({QStringLiteral("tool.bin")});
}

TEST_F(FileDownloaderTest, AnyFaultKeepsTheLocalCopyAndSaysWhy) {
    // Each row leaves one cause to be reported. The mismatch row sends a complete body with the
    // wrong hash; the short row delivers 1000 of 307208 bytes; the 206 row has the full body and
    // the right hash, so only its status can refuse it.
    const struct {
        const char* what;
        TResponse response;
        QString sha256;
        const char* reason;
    } cases[] = {
        {"hash mismatch", {200, {}, kNewTool}, Sha256Of(kOldTool), "SHA-256"},
        {"short transfer", {200, {}, kNewTool, kNewTool.size(), 1000}, Sha256Of(kNewTool), "1000 of"},
        {"not found", {404, {}, "no such file"}, Sha256Of(kNewTool), "404"},
        {"partial content is no download", {206, {}, kNewTool}, Sha256Of(kNewTool), "206"},
    };
    for (const auto& c : cases) {
        // Restored for each row, so damage done by one case cannot hide in or spoil the next.
        WriteFile(localTool, kOldTool);
        server.Handler = [&c](const QByteArray&) { return c.response; };
        TResultRec result;
        EXPECT_FALSE(Download(c.sha256, result)) << c.what;
        EXPECT_TRUE(result.Info.contains(QLatin1String(c.reason)))
            << c.what << ": " << result.Info.toStdString();
        EXPECT_EQ(ReadFile(localTool), kOldTool) << c.what;
        ExpectFolderHolds({QStringLiteral("tool.bin")});
    }
}

TEST_F(FileDownloaderTest, WithoutConfiguredHashNothingIsDownloaded) {
    WriteFile(localTool, kOldTool);
    // The server would deliver a complete file, so the refusal can only come from the empty hash.
    server.Handler = [](const QByteArray&) { return TResponse{200, {}, kNewTool}; };
    TResultRec result;
    EXPECT_FALSE(Download(QString(), result));
    EXPECT_TRUE(result.Info.contains(QLatin1String("SHA-256"))) << result.Info.toStdString();
    EXPECT_TRUE(server.Requests.isEmpty());
    EXPECT_EQ(ReadFile(localTool), kOldTool);
}

TEST_F(FileDownloaderTest, ClosingTheProgressWindowStopsTheTransfer) {
    WriteFile(localTool, kOldTool);
    server.Handler = [](const QByteArray&) {
        TResponse response;
        response.Body = kNewTool;
        // Sends 65536 of 307208 bytes and then keeps the connection open, so the transfer can
        // neither complete nor break off before the window is closed.
        response.SendBytes = 64 * 1024;
        response.HoldOpen = true;
        return response;
    };
    bool transferRunning = false;
    bool closedWhileRunning = false;
    // Registered before Download, which blocks until the window is gone. The flags are checked
    // afterwards, so a callback that never ran also fails the test.
    WhenModalShown<TFormFileDownloaderProgressWindow>([&](TFormFileDownloaderProgressWindow* window) {
        // qWaitFor keeps processing events while it waits, so the transfer can proceed; closing
        // only after the request has arrived makes this a real interruption.
        transferRunning = QTest::qWaitFor([&] { return !server.Requests.isEmpty(); }, 10000);
        closedWhileRunning = window->isVisible();
        window->close();
    });
    TResultRec result;
    EXPECT_FALSE(Download(Sha256Of(kNewTool), result));
    EXPECT_TRUE(transferRunning) << "the server never saw the request";
    EXPECT_TRUE(closedWhileRunning);
    EXPECT_EQ(ReadFile(localTool), kOldTool);
    ExpectFolderHolds({QStringLiteral("tool.bin")});
}

TEST_F(FileDownloaderTest, FolderThatCannotBeMadeIsRefusedBeforeAnyRequest) {
    // A plain file stands where the parent folder would have to be, so creating "sub" below it
    // fails whatever the user's rights are.
    const QString blocker = folder.filePath(QStringLiteral("file"));
    WriteFile(blocker, "x");
    TFileDownloader downloader(blocker + QStringLiteral("/sub"), server.Url(QStringLiteral("/dl/tool.bin")),
                               Sha256Of(kNewTool), nullptr, server.ClientTls());
    TResultRec result;
    EXPECT_FALSE(downloader.Start(result));
    EXPECT_EQ(result.Info, QStringLiteral("Unable to create directory in provided path."));
    EXPECT_TRUE(server.Requests.isEmpty());
}

} // namespace
