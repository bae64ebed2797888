/*
 * Tests how TConnectionFb opens a Firebird database, notices that the connection is lost and gets
 * it back, for the local file in the data folder and for a server. The fixture collects each state
 * change in states as a number with its text: 0 for a loss, -1 for an attempt to reconnect, 1 for
 * connected. The tests cause a loss from outside, by ending the attachment, moving the file or
 * stopping the server. They then let events run with WaitUntil and compare the recorded sequence,
 * which must be cleared before a new round.
 */
#include "cConnectionFb.h"
#include "support/FirebirdTestDb.h"
#include "support/SuiteFirebirdServer.h"
#include "uMessageTexts.h"
#include "uNewInstallation.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using States = std::vector<std::pair<int, QString>>;

// Processes events until pred holds or the (generous) limit passes.
template <typename Pred> bool WaitUntil(Pred pred, int timeoutMs = 30000) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition is checked before the time, so one that already holds returns at once without
    // processing any events. A false result means the limit has passed, and callers turn it into a
    // failure.
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        // qWait keeps the event loop going. A plain sleep would hold back the timers and events of
        // this thread, and the awaited change might never come.
        QTest::qWait(10);
    }
    return true;
}

// Looks through the whole record, not just its end, so a state is found even when further attempts
// have followed it. Number and text must both match.
bool HasState(const States& states, int state, const QString& text) {
    for (const auto& s : states)
        if (s.first == state && s.second == text)
            return true;
    return false;
}

// Runs one statement on its own embedded attachment (a second user of the
// same database file).
bool RunOnOwnAttachment(const QString& path, const QString& sql) {
    bool ok = false;
    {
        TResultRec open;
        QSqlDatabase db = TNewInstallation::OpenEmbedded(path, "second_attachment", open);
        if (open.IsOk) {
            db.transaction();
            QSqlQuery q(db);
            // False stands for a failed statement as well as for a database that could not be
            // opened.
            ok = q.exec(sql);
            // Ends the transaction before the attachment closes, so other attachments see the
            // change.
            db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("second_attachment");
    return ok;
}

int SelectOne(TConnectionFb& connection) {
    QSqlQuery q(connection.Connection());
    // The statement goes through Exec of the connection, not directly through the query, because
    // that is where a loss is noticed and reported. -1 means that no value came back.
    if (!connection.Exec(q, "SELECT 1 FROM RDB$DATABASE") || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

TEST(ConnectionFbInstanceTest, AccessInstanceRequests) {
    // Request 0 only looks: it gives the current instance or null and creates nothing.
    EXPECT_EQ(TConnectionFb::AccessInstance(0), nullptr);
    TConnectionFb* first = TConnectionFb::GetInstance();
    EXPECT_EQ(first->ReconnectInterval(), 7000); // one attempt every 7 s after a loss
    EXPECT_EQ(TConnectionFb::AccessInstance(0), first);
    // With an instance present, request 1 gives the same object, not a second one.
    EXPECT_EQ(TConnectionFb::AccessInstance(1), first);
    TConnectionFb::ReleaseInstance();
    EXPECT_EQ(TConnectionFb::AccessInstance(0), nullptr);
    // Written out instead of using EXPECT_THROW because the text of the exception is compared too.
    try {
        TConnectionFb::AccessInstance(5);
        FAIL() << "request 5 must raise";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Illegal request 5 in AccessInstance");
    }
}

class DbConnectionFbTest : public DataFolderTest {
protected:
    void SetUp() override {
        QString error;
        // The copy goes to the path that a local connection opens, so the tests need not pass a
        // path.
        ASSERT_TRUE(FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Base,
                                                 TConnectionFb::LocalDatabasePath(), error))
            << error.toStdString();
        // The state texts are the English message texts.
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        // 20 ms instead of the usual 7 seconds, so that several attempts fit into a short test.
        connection.SetReconnectInterval(20);
        connection.SetOnStateChange(
            [this](QObject*, int state, const QString& text) { states.emplace_back(state, text); });
    }
    void TearDown() override { TFormResources::ReleaseInstance(); }
    TConnectionFb connection;
    States states;
};

TEST_F(DbConnectionFbTest, LocalOpensTheDataFolderDatabaseAsAdministrator) {
    connection.SetLocalAdminPassword("local-secret");
    // With the last argument true the other four are ignored. The path given here does not exist,
    // so using it would fail.
    ASSERT_TRUE(connection.Connect("elsewhere", "/no/such/file.fdb", "someone", "pw", true))
        << connection.LastError().toStdString();
    EXPECT_EQ(connection.SavedDatabase(), TConnectionFb::LocalDatabasePath());
    // The saved values show what was really used: the administrator with the local password, and
    // no server.
    EXPECT_EQ(connection.SavedUser(), "SYSDBA");
    EXPECT_EQ(connection.SavedPassword(), "local-secret");
    EXPECT_TRUE(connection.SavedServer().isEmpty());
    EXPECT_EQ(connection.DbCharSet(), "WIN1250");
    EXPECT_EQ(SelectOne(connection), 1);
    EXPECT_EQ(connection.FailedCount(), 0);
}

TEST_F(DbConnectionFbTest, CharsetAnswerMustBeNonEmpty) {
    struct Case {
        const char* name;
        const char* sql; // run on the database before connecting
    };
    // The cases run one after the other on the same database. An answer of blanks only counts as
    // empty.
    const Case cases[] = {
        {"empty answer", "CREATE OR ALTER PROCEDURE DB_CHARSET_SELECT RETURNS (CHARSET VARCHAR(31)) AS "
                         "BEGIN CHARSET = '   '; SUSPEND; END"},
        {"procedure missing", "DROP PROCEDURE DB_CHARSET_SELECT"},
    };
    int expectedFailures = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(RunOnOwnAttachment(TConnectionFb::LocalDatabasePath(), c.sql)) << c.name;
        // The database itself opens without trouble in both cases; the missing character set alone
        // makes Connect fail and leaves nothing connected.
        EXPECT_FALSE(connection.Connect({}, {}, {}, {}, true)) << c.name;
        EXPECT_FALSE(connection.IsConnected()) << c.name;
        // Failures add up over calls on the same object: 1 after the first case, 2 after the
        // second.
        EXPECT_EQ(connection.FailedCount(), ++expectedFailures) << c.name;
        EXPECT_FALSE(connection.LastError().isEmpty()) << c.name;
    }
}

TEST_F(DbConnectionFbTest, ConnectWithOtherArgumentsSwitchesDatabase) {
    ASSERT_TRUE(connection.Connect({}, {}, {}, {}, true));
    const QString firstPath = connection.SavedDatabase();
    // Same arguments: nothing changes.
    EXPECT_TRUE(connection.Connect({}, {}, {}, {}, true));
    EXPECT_EQ(connection.SavedDatabase(), firstPath);

    // A changed data folder means another local database: the connection
    // follows it instead of staying on the old one.
    TempDataFolder other;
    QString error;
    ASSERT_TRUE(
        FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Base, TConnectionFb::LocalDatabasePath(), error));
    // The arguments are the same as before, but they now lead to another file. Connect has to
    // compare the resolved path to notice it.
    ASSERT_TRUE(connection.Connect({}, {}, {}, {}, true));
    EXPECT_EQ(connection.SavedDatabase(), TConnectionFb::LocalDatabasePath());
    EXPECT_NE(connection.SavedDatabase(), firstPath);
    EXPECT_EQ(SelectOne(connection), 1);
}

TEST_F(DbConnectionFbTest, LostAttachmentIsReportedAndReconnectCountsAttempts) {
    ASSERT_TRUE(connection.Connect({}, {}, {}, {}, true));
    const QString path = TConnectionFb::LocalDatabasePath();
    const QString away = path + ".away";

    // The second round shows that the number of attempts starts again at 1 after a successful
    // reconnect.
    for (int round = 0; round < 2; ++round) {
        states.clear();
        // Another administrator ends our attachment.
        ASSERT_TRUE(RunOnOwnAttachment(path, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                             "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
        // The database is gone for a while, so the first attempts fail.
        ASSERT_TRUE(QFile::rename(path, away));
        // The loss comes to light only when a statement is run, so this query both fails and sets
        // off the report.
        EXPECT_EQ(SelectOne(connection), -1);
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.front(), std::make_pair(0, QStringLiteral("Connection lost")));
        EXPECT_FALSE(connection.IsConnected());

        // Attempt 2 means that attempt 1 has failed, so the file is put back only after a real
        // failure.
        ASSERT_TRUE(WaitUntil([&] { return HasState(states, -1, "Reconnecting (2)"); }));
        ASSERT_TRUE(QFile::rename(away, path));
        ASSERT_TRUE(WaitUntil([&] { return HasState(states, 1, "Connected"); }));
        // Directly after the loss comes attempt 1. Later entries depend on timing, so only the
        // first two and the last are compared by position.
        EXPECT_EQ(states.at(1), std::make_pair(-1, QStringLiteral("Reconnecting (1)")));
        EXPECT_EQ(states.back(), std::make_pair(1, QStringLiteral("Connected")));
        EXPECT_FALSE(connection.IsReconnecting());
        EXPECT_EQ(SelectOne(connection), 1);
    }
}

TEST_F(DbConnectionFbTest, StatementErrorIsNoLoss) {
    ASSERT_TRUE(connection.Connect({}, {}, {}, {}, true));
    QSqlQuery q(connection.Connection());
    // The server refuses the statement, but the attachment is fine. Such an error must not start a
    // reconnect.
    EXPECT_FALSE(connection.Exec(q, "SELECT * FROM NO_SUCH_TABLE"));
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(connection.IsReconnecting());
}

TEST_F(DbConnectionFbTest, DisconnectStopsReconnecting) {
    ASSERT_TRUE(connection.Connect({}, {}, {}, {}, true));
    ASSERT_TRUE(
        RunOnOwnAttachment(TConnectionFb::LocalDatabasePath(),
                           "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                           "MON$SYSTEM_FLAG = 0"));
    EXPECT_EQ(SelectOne(connection), -1);
    EXPECT_TRUE(connection.IsReconnecting());
    // No events have run since the loss, so no attempt has been made yet and Disconnect has to
    // cancel the first one.
    connection.Disconnect();
    EXPECT_FALSE(connection.IsReconnecting());
    QTest::qWait(100);
    // The single entry is the loss. In 100 ms about five attempts would have fitted at an interval
    // of 20 ms.
    EXPECT_EQ(states.size(), 1u);
}

TEST_F(DbConnectionFbTest, ExtractDdlOfLocalDatabaseReopensIt) {
    ASSERT_TRUE(connection.Connect({}, {}, {}, {}, true));
    const QString out = dataFolder.filePath("ddl.sql");
    ASSERT_TRUE(connection.ExtractDdl(out)) << connection.LastError().toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("CREATE TABLE CONFIGURATION"));
    // Extraction must hand the connection back open and usable, which the query below confirms.
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_EQ(SelectOne(connection), 1);
}

TEST_F(DbConnectionFbTest, UnusableLocalFileIsNamedWithItsReason) {
    const QString path = TConnectionFb::LocalDatabasePath();
    struct Case {
        const char* name;
        // Makes the file unusable. A fatal assertion inside leaves only the lambda, and the case
        // then goes on.
        std::function<void()> spoil;
        QString reason;
    };
    const QString away = path + ".away";
    const Case cases[] = {
        {"missing", [&] { ASSERT_TRUE(QFile::rename(path, away)); }, strtxtDbFileMissing()},
        // No write permission at all: read-only for root too.
        {"read-only", [&] { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0); },
         strtxtDbFileReadOnly()},
        {"unreadable", [&] { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0); },
         strtxtDbFileUnreadable()},
    };
    for (const Case& c : cases) {
        c.spoil();
        EXPECT_FALSE(connection.Connect({}, {}, {}, {}, true)) << c.name;
        // Compared with the exact reason, so one kind of damage cannot pass for another.
        EXPECT_EQ(connection.LastError(), c.reason) << c.name;
        // The name is worked out without opening the file, so a message can name it even when it
        // is missing.
        EXPECT_EQ(connection.DatabaseName({}, {}, true), path);
        // Made usable again, the same call opens it.
        if (QFile::exists(away)) {
            ASSERT_TRUE(QFile::rename(away, path));
        }
        // Gives the owner read and write permission back, so that one case does not carry over
        // into the next.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        EXPECT_TRUE(connection.Connect({}, {}, {}, {}, true))
            << c.name << ": " << connection.LastError().toStdString();
        // Without this the next Connect would find itself already connected with the same
        // arguments and would not look at the file.
        connection.Disconnect();
    }
}

TEST_F(DbConnectionFbTest, FileRemovedOrReplacedWhileRunningIsALostConnection) {
    const QString path = TConnectionFb::LocalDatabasePath();
    const QString away = path + ".away";
    struct Case {
        const char* name;
        bool replace; // a copy takes the file's place, else the file is gone for a while
    };
    for (const Case c : {Case{"replaced", true}, Case{"removed", false}}) {
        states.clear();
        ASSERT_TRUE(connection.Connect({}, {}, {}, {}, true)) << c.name;
        EXPECT_TRUE(connection.CheckDatabaseFile()) << c.name;
        if (c.replace) {
            // The copy is made first, while the source still exists. What ends up at the path has
            // the same name and content but is another file, so neither of these is enough to
            // notice the change.
            ASSERT_TRUE(QFile::copy(path, away));
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::rename(away, path));
        } else {
            ASSERT_TRUE(QFile::rename(path, away));
        }
        // On Unix an open file stays usable after it is renamed or removed, so queries alone might
        // go on working on the old one. The check itself reports the loss, without a statement
        // being run.
        EXPECT_FALSE(connection.CheckDatabaseFile()) << c.name;
        EXPECT_FALSE(connection.IsConnected()) << c.name;
        ASSERT_FALSE(states.empty()) << c.name;
        EXPECT_EQ(states.front(), std::make_pair(0, QStringLiteral("Connection lost"))) << c.name;
        if (!c.replace) {
            ASSERT_TRUE(WaitUntil([&] { return HasState(states, -1, "Reconnecting (2)"); })) << c.name;
            // Each failed attempt leaves its reason, here the missing file.
            EXPECT_EQ(connection.LastError(), strtxtDbFileMissing());
            ASSERT_TRUE(QFile::rename(away, path));
        }
        // The file at the path is the database from now on.
        ASSERT_TRUE(WaitUntil([&] { return HasState(states, 1, "Connected"); })) << c.name;
        EXPECT_TRUE(connection.CheckDatabaseFile()) << c.name;
        EXPECT_EQ(SelectOne(connection), 1) << c.name;
        connection.Disconnect();
    }
}

// A server that accepts connections and never answers: the attempt ends
// after the connect time-out, and the thread that runs the windows keeps
// handling its events all the while.
TEST(ConnectionFbHungServerTest, GivesUpWithinTheTimeOutAndTheWindowsKeepWorking) {
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
    QTcpServer silent;
    // No port is given, so the system picks a free one. Connections are completed by the system,
    // but nothing here ever reads from or writes to them.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString server = QStringLiteral("127.0.0.1/%1").arg(silent.serverPort());
    TConnectionFb connection;
    // In seconds; the message compared below names the same 1.
    connection.SetConnectTimeout(1);
    int ticks = 0;
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, [&ticks] { ++ticks; });
    // Stands for the work of the windows. It can only tick while this thread handles events.
    repaint.start(10);

    struct Case {
        const char* name;
        std::function<bool()> attempt;
    };
    const Case cases[] = {
        {"connect", [&] { return connection.Connect(server, "/db/Vagomir.fdb", "SYSDBA", "pw", false); }},
        {"test", [&] { return connection.TestConnection(server, "/db/Vagomir.fdb", "SYSDBA", "pw"); }},
    };
    for (const Case& c : cases) {
        ticks = 0;
        QElapsedTimer took;
        took.start();
        EXPECT_FALSE(c.attempt()) << c.name;
        // Bounded by the time-out (plus a margin for a loaded machine), not
        // by the minutes a system's own time-out would take.
        EXPECT_LT(took.elapsed(), 15000) << c.name;
        // One second at 10 ms gives room for about 100 ticks. Asking for 20 leaves slack for a
        // loaded machine and still fails if the thread is blocked.
        EXPECT_GE(ticks, 20) << c.name << ": the event loop stood still";
        EXPECT_EQ(connection.LastError(), FormatMessageText(strtxtDbServerNoAnswer(), {server, 1})) << c.name;
        EXPECT_FALSE(connection.IsConnected()) << c.name;
    }
    // Two attempts failed but only one counts: TestConnection leaves the count of the connection
    // alone.
    EXPECT_EQ(connection.FailedCount(), 1);
    TFormResources::ReleaseInstance();
}

// ---- Remote path: a Firebird server of our own on loopback ----------------

class DbConnectionFbRemoteTest : public DbConnectionFbTest {
protected:
    // One server serves all tests of this suite, so it is started once and each test gets its own
    // copy of the database.
    static void SetUpTestSuite() { SuiteFirebirdServer::Start(); }
    static void TearDownTestSuite() { SuiteFirebirdServer::Stop(); }
    void SetUp() override {
        REQUIRE_SUITE_FIREBIRD_SERVER();
        server = SuiteFirebirdServer::Get();
        // A test before may have stopped it.
        QString error;
        ASSERT_TRUE(server->Start(error)) << error.toStdString();
        // Also prepares the local file, the language and the recording of states, which the remote
        // tests use as well.
        DbConnectionFbTest::SetUp();
        remotePath = SuiteFirebirdServer::CopyForTest(FirebirdTestDb::Kind::Base, error);
        ASSERT_FALSE(remotePath.isEmpty()) << error.toStdString();
    }
    bool ConnectRemote() {
        return connection.Connect(server->Server(), remotePath, server->User(), server->Password(), false);
    }
    // Belongs to the suite, not to the fixture; it is only borrowed here.
    FirebirdTestServer* server = nullptr;
    QString remotePath;
};

TEST_F(DbConnectionFbRemoteTest, ConnectsWithTheServerAccountOnly) {
    // A test with a wrong password must fail, and so must a real connection. Neither may keep the
    // correct password from working afterwards.
    EXPECT_FALSE(connection.TestConnection(server->Server(), remotePath, server->User(), "wrong password"));
    EXPECT_FALSE(connection.Connect(server->Server(), remotePath, server->User(), "wrong password", false));
    EXPECT_TRUE(connection.TestConnection(server->Server(), remotePath, server->User(), server->Password()));
    ASSERT_TRUE(ConnectRemote()) << connection.LastError().toStdString();
    EXPECT_EQ(connection.SavedServer(), server->Server());
    EXPECT_EQ(connection.DbCharSet(), "WIN1250");
    QSqlQuery q(connection.Connection());
    // The server runs on this machine, so the same file could also be opened without it. The
    // protocol of our own attachment proves that the connection went over the network.
    ASSERT_TRUE(connection.Exec(q, "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                                   "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().startsWith("TCP"));
}

TEST_F(DbConnectionFbRemoteTest, ServerStopIsLossAndItsReturnReconnects) {
    ASSERT_TRUE(ConnectRemote()) << connection.LastError().toStdString();
    server->Stop();
    // As with the local file, the loss is noticed by the next statement and not by the stop
    // itself.
    EXPECT_EQ(SelectOne(connection), -1);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), std::make_pair(0, QStringLiteral("Connection lost")));
    // The server stays down until the first attempt has failed, so the later success is a true
    // reconnect.
    ASSERT_TRUE(WaitUntil([&] { return HasState(states, -1, "Reconnecting (2)"); }));
    EXPECT_FALSE(connection.IsConnected());
    QString error;
    ASSERT_TRUE(server->Start(error)) << error.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return HasState(states, 1, "Connected"); }));
    EXPECT_EQ(SelectOne(connection), 1);
}

TEST_F(DbConnectionFbRemoteTest, ExtractDdlGivesThePasswordThroughTheEnvironment) {
    ASSERT_TRUE(ConnectRemote());
    const QString out = dataFolder.filePath("remote.sql");
    // Only the output path is passed; the server and the account have to come from the open
    // connection.
    ASSERT_TRUE(connection.ExtractDdl(out)) << connection.LastError().toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("CREATE TABLE CONFIGURATION"));
    EXPECT_TRUE(connection.IsConnected());
}
