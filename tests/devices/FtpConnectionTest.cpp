// The FTP session against an independent FTP server on loopback
// (pyftpdlib): entering the import folder, listing, exact downloads,
// deleting, and the failures a site meets (wrong password, a folder that
// cannot be entered, a refused transfer, a silent server).
#include "support/FtpPeer.h"
#include "uConnectionFtp.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FtpConnection : public ::testing::Test {
protected:
    // The library is initialised before a session is used. WaitReady() returns 0 when the peer did
    // not come up. The second time-out is the stall limit.
    void SetUp() override {
        TConnectionFtp::InitLibrary();
        ASSERT_NE(peer.WaitReady(), 0) << "the FTP peer did not start";
        ASSERT_TRUE(local.isValid());
        connection.SetTimeouts(2000, 3000);
    }

    // The braces fill TFtpLogin in order: host and port, folder, user, password. An empty folder
    // means the server's root.
    TFtpLogin Login(const QString& folder = QString()) const {
        return {peer.HostPort(), folder, QString::fromLatin1(FtpPeer::User),
                QString::fromLatin1(FtpPeer::Password)};
    }
    // The commands after the login, up to the first one of libcurl's own
    // bookkeeping that follows the folder walk.
    QStringList CommandsAfterLogin() {
        QStringList commands = peer.Commands();
        // PWD marks the end of the login. Without one the whole list is returned, so a failed
        // comparison still shows what was sent.
        const qsizetype pwd = commands.indexOf(QStringLiteral("PWD"));
        return pwd < 0 ? commands : commands.mid(pwd + 1);
    }
    // The "<missing>" text keeps an absent file apart from an empty one.
    QByteArray LocalBytes(const QString& name) const {
        QFile file(local.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Declared before the connection, so the session is destroyed while the peer still exists.
    FtpPeer peer;
    QTemporaryDir local;
    TConnectionFtp connection;
};

TEST(FtpConnectionTexts, HostAndPortAreSplitAtTheFirstColonAndRefusedWhenTheyCouldBendTheUrl) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    // Spaces around the text are trimmed. A missing port gives the default, but a colon with
    // nothing after it is refused. Ports 0 and 70000 lie outside 1 to 65535, and "myhost:21:22"
    // leaves "21:22", which is no number.
    const Case cases[] = {
        {"myhost:2121", true, "myhost", 2121},
        {"myhost", true, "myhost", TConnectionFtp::DefaultPort},
        {" 10.0.0.7:21 ", true, "10.0.0.7", 21},
        {"myhost:", false, "", 0},
        {"myhost:0", false, "", 0},
        {"myhost:70000", false, "", 0},
        {"myhost:21:22", false, "", 0},
        {"user@myhost", false, "", 0},
        {"myhost/evil", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        QString host;
        int port = 0;
        EXPECT_EQ(TConnectionFtp::SplitHostPort(QString::fromLatin1(c.text), host, port), c.ok) << c.text;
        // The outputs are compared only on success; after a refusal the test expects nothing of
        // them.
        if (c.ok) {
            EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

TEST(FtpConnectionTexts, FoldersAlwaysEndWithOneSlashAndUseSlashesOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "/"},           {"  ", "/"},          {"import\\in", "import/in/"}, {"import/in/", "import/in/"},
        {"/data", "/data/"}, {"a\\\\b\\", "a/b/"}, {"a//b///c", "a/b/c/"},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(TConnectionFtp::NormaliseFolder(QString::fromLatin1(folder)), QString::fromLatin1(expected))
            << folder;
}

TEST_F(FtpConnection, EnteringAFolderMakesAndEntersEachPartThenReturnsToTheRoot) {
    ASSERT_TRUE(connection.Connect(Login(QStringLiteral("import\\in"))))
        << connection.LastError().toStdString();
    // Each part is made before it is entered, and the root is treated the same way at the end.
    const QStringList expected = {QStringLiteral("MKD import/"), QStringLiteral("CWD import/"),
                                  QStringLiteral("MKD in/"),     QStringLiteral("CWD in/"),
                                  QStringLiteral("MKD /"),       QStringLiteral("CWD /")};
    // Only the first six commands are compared, because libcurl may send more after the walk.
    EXPECT_EQ(CommandsAfterLogin().mid(0, expected.size()), expected);
    EXPECT_TRUE(QFileInfo(peer.Path(QStringLiteral("import/in"))).isDir());
    EXPECT_TRUE(connection.IsOpen());
    // The second Connect() returns true without looking at the new login, so "elsewhere" is never
    // created. Moving to another folder needs a Quit() first.
    EXPECT_TRUE(connection.Connect(Login(QStringLiteral("elsewhere")))) << "an open session answers at once";
    EXPECT_FALSE(peer.Exists(QStringLiteral("elsewhere")));

    // The root alone is only entered.
    TConnectionFtp root;
    // Clears the first session's commands; otherwise its PWD would be found instead of the new
    // one.
    peer.ClearCommands();
    ASSERT_TRUE(root.Connect(Login()));
    EXPECT_EQ(CommandsAfterLogin().mid(0, 1), QStringList{QStringLiteral("CWD /")});
}

TEST_F(FtpConnection, AFolderThatCanNeitherBeMadeNorEnteredFailsTheConnection) {
    // A file where a folder part should be: MKD and CWD both fail.
    peer.Put(QStringLiteral("blocked"), "not a folder");
    EXPECT_FALSE(connection.Connect(Login(QStringLiteral("blocked/in"))));
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_FALSE(connection.LastError().isEmpty());
    EXPECT_FALSE(peer.Commands().contains(QStringLiteral("MKD in/"))) << "the walk stops at the failure";

    // TestConnection() returns the error text, so an empty string means success.
    const QString text = TConnectionFtp::TestConnection(Login(QStringLiteral("blocked")), 2000, 3000);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(TConnectionFtp::TestConnection(Login(QStringLiteral("fresh/one")), 2000, 3000).isEmpty());
}

TEST_F(FtpConnection, LoginFailuresComeBackAsTextWithoutThePassword) {
    TFtpLogin wrong = Login();
    // An unusual value, so finding it in the error text could only mean that the password was
    // copied there.
    wrong.Password = QStringLiteral("wrong-Secret-77");
    const QString text = TConnectionFtp::TestConnection(wrong, 2000, 3000);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(wrong.Password)) << text.toStdString();
    EXPECT_TRUE(TConnectionFtp::TestConnection(Login(), 2000, 3000).isEmpty());

    // Texts that would end the FTP command or bend the URL never reach the server.
    TFtpLogin injected = Login(QStringLiteral("in\r\nDELE x"));
    EXPECT_FALSE(TConnectionFtp::TestConnection(injected, 2000, 3000).isEmpty());
    TFtpLogin badHost = Login();
    badHost.HostPort = QStringLiteral("127.0.0.1/x:21");
    EXPECT_FALSE(TConnectionFtp::TestConnection(badHost, 2000, 3000).isEmpty());
}

TEST_F(FtpConnection, NothingListeningOrASilentServerEndsWithinTheTimeOuts) {
    // Listening and closing again yields a port number on which nothing answers.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    TFtpLogin nobody = Login();
    nobody.HostPort = QStringLiteral("127.0.0.1:%1").arg(port);
    EXPECT_FALSE(TConnectionFtp::TestConnection(nobody, 1000, 1000).isEmpty());

    // The server accepts but never greets: the stall time-out ends the call.
    peer.Pause();
    QElapsedTimer clock;
    clock.start();
    // The stall limit is 200 ms. The 5000 ms bound below is wide, so a slow machine does not fail
    // the test.
    const QString text = TConnectionFtp::TestConnection(Login(), 1000, 200);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_LT(clock.elapsed(), 5000) << "bounded by the stall time-out, not the peer";
    peer.Resume();
}

// The flag decides about files of size zero: with false, empty.csv disappears, while the folder
// "sub" stays in both listings.
TEST_F(FtpConnection, ListingKeepsEmptyFilesOnlyWhenAskedAndFoldersAlways) {
    peer.Put(QStringLiteral("in/a.txt"), "123");
    peer.Put(QStringLiteral("in/empty.csv"), "");
    QDir().mkpath(peer.Path(QStringLiteral("in/sub")));
    ASSERT_TRUE(connection.Connect(Login(QStringLiteral("in"))));

    QStringList names;
    ASSERT_TRUE(connection.ListFiles(QStringLiteral("in"), true, names));
    // Sorted because the server's listing order is not part of the check.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("empty.csv"), QStringLiteral("sub")}));

    ASSERT_TRUE(connection.ListFiles(QStringLiteral("\\in\\"), false, names));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("sub")}));

    // Starts with an old entry to show that a failed listing empties the caller's list.
    QStringList none = {QStringLiteral("stale")};
    EXPECT_FALSE(connection.ListFiles(QStringLiteral("missing"), true, none));
    EXPECT_TRUE(none.isEmpty());
    TConnectionFtp closedSession;
    EXPECT_FALSE(closedSession.ListFiles(QStringLiteral("in"), true, none))
        << "listing needs an open session";
}

TEST_F(FtpConnection, DownloadsWalkFromTheRootAndKeepEveryByte) {
    QByteArray bytes("weight;12,5\r\n");
    // The zero byte is appended separately, since a C string literal passed to the constructor
    // would end at it.
    bytes.append('\0');
    bytes.append("\xff\xfe end\n");
    peer.Put(QStringLiteral("in/file.csv"), bytes);
    ASSERT_TRUE(connection.Connect(Login(QStringLiteral("in"))));
    // Drops the commands of login and folder walk, so those recorded next belong to the download.
    peer.ClearCommands();

    ASSERT_TRUE(
        connection.DownloadFile(local.filePath(QStringLiteral("file.csv")), QStringLiteral("/in/file.csv")))
        << connection.LastError().toStdString() << peer.Commands().join(u'|').toStdString();
    EXPECT_EQ(LocalBytes(QStringLiteral("file.csv")), bytes);
    const QStringList commands = peer.Commands();
    // The download must start from the root and then enter "in", not depend on the folder the
    // session was left in.
    const qsizetype root = commands.indexOf(QStringLiteral("CWD /"));
    ASSERT_GE(root, 0) << commands.join(u'|').toStdString();
    EXPECT_EQ(commands.mid(root + 1, 1), QStringList{QStringLiteral("CWD in")});
    // Binary mode: a text transfer could change the line ends.
    EXPECT_TRUE(commands.contains(QStringLiteral("TYPE I")));
    EXPECT_TRUE(commands.contains(QStringLiteral("RETR file.csv")));

    // Backslashes and doubled slashes name the same file.
    ASSERT_TRUE(connection.DownloadFile(local.filePath(QStringLiteral("again.csv")),
                                        QStringLiteral("\\in\\\\file.csv")));
    EXPECT_EQ(LocalBytes(QStringLiteral("again.csv")), bytes);

    ASSERT_TRUE(connection.DeleteFile(QStringLiteral("/in/file.csv")))
        << connection.LastError().toStdString();
    EXPECT_FALSE(peer.Exists(QStringLiteral("in/file.csv")));
    EXPECT_FALSE(connection.DeleteFile(QStringLiteral("/in/file.csv"))) << "the server no longer has it";
}

// A failed transfer must not touch an existing local file, nor leave a new empty one behind.
TEST_F(FtpConnection, ARefusedDownloadLeavesTheLocalFileAsItWas) {
    peer.Put(QStringLiteral("in/a.txt"), "fresh");
    {
        // The inner block closes the file, so "kept" is on disk before the download is tried.
        QFile old(local.filePath(QStringLiteral("a.txt")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("kept");
    }
    ASSERT_TRUE(connection.Connect(Login(QStringLiteral("in"))));
    // Tells the peer to refuse this one command until "clear" is sent.
    ASSERT_TRUE(peer.Command("fail RETR a.txt"));
    EXPECT_FALSE(
        connection.DownloadFile(local.filePath(QStringLiteral("a.txt")), QStringLiteral("/in/a.txt")));
    EXPECT_EQ(LocalBytes(QStringLiteral("a.txt")), QByteArray("kept"));
    EXPECT_FALSE(
        connection.DownloadFile(local.filePath(QStringLiteral("b.txt")), QStringLiteral("/in/missing.txt")));
    EXPECT_FALSE(QFileInfo::exists(local.filePath(QStringLiteral("b.txt"))));

    ASSERT_TRUE(peer.Command("clear"));
    EXPECT_TRUE(
        connection.DownloadFile(local.filePath(QStringLiteral("a.txt")), QStringLiteral("/in/a.txt")));
    EXPECT_EQ(LocalBytes(QStringLiteral("a.txt")), QByteArray("fresh"));
}

TEST_F(FtpConnection, DownloadAndDeleteOpenTheRememberedSessionAgainAfterQuit) {
    peer.Put(QStringLiteral("in/a.txt"), "abc");
    // No login has been given yet, so the call fails and has nothing to fall back on.
    EXPECT_FALSE(
        connection.DownloadFile(local.filePath(QStringLiteral("a.txt")), QStringLiteral("/in/a.txt")))
        << "never connected: nothing to reopen";
    ASSERT_TRUE(connection.Connect(Login(QStringLiteral("in"))));
    // Quit() closes the session but keeps the login. The download that follows uses it to connect
    // again and leaves the session open.
    connection.Quit();
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_TRUE(
        connection.DownloadFile(local.filePath(QStringLiteral("a.txt")), QStringLiteral("/in/a.txt")));
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(LocalBytes(QStringLiteral("a.txt")), QByteArray("abc"));
}

} // namespace
