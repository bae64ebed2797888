// Lists read off the window thread on an attachment of their own: rows in
// blocks with their database types, a load that a newer one replaces, a
// database that goes away mid-load, and a loader that ends mid-load.
#include "cConnectionFb.h"
#include "support/FirebirdTestDb.h"
#include "support/WaitUntil.h"
#include "uListLoader.h"

#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <memory>

namespace {

constexpr int kRows = 1500;

class DbListLoader : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql("CREATE TABLE LIST_ROWS (ID INTEGER, NAME VARCHAR(40), NET NUMERIC(18, 4), GROSS DOUBLE "
            "PRECISION, "
            "TAKEN TIMESTAMP, DAY_ DATE, HOUR_ TIME, BIG BIGINT, NOTE BLOB SUB_TYPE TEXT, CODE CHAR(4))");
        Sql(QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO LIST_ROWS (ID, NAME, NET, GROSS, TAKEN, DAY_, HOUR_, BIG, NOTE, CODE) VALUES "
                "(:I, IIF(MOD(:I, 3) = 0, NULL, 'Żuraw ' || MOD(:I, 7)), :I / 8.0, :I * 1.5, "
                "DATEADD(:I MINUTE TO TIMESTAMP '2026-03-29 01:30:00.125'), DATE '2026-03-10', "
                "TIME '23:05:01.250', 5000000000 + :I, IIF(:I = 2, 'Notatka ąę', NULL), 'ł' || MOD(:I, 5)); "
                "I = I + 1; END END")
                .arg(kRows));
    }
    void TearDown() override {
        loader.reset();
        LocalDatabaseTest::TearDown();
    }

    void Sql(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }

    // A loader whose blocks and end the test gathers; hook as SetAfterBlock.
    void MakeLoader(std::function<void(int)> hook = {}) {
        loader = std::make_unique<TListLoader>();
        loader->SetAfterBlock(std::move(hook));
        QObject::connect(loader.get(), &TListLoader::BlockReady, [this](TListBlockPtr block) {
            blockSizes << block->RowCount();
            blocks << block;
            rows.Append(block);
        });
        QObject::connect(loader.get(), &TListLoader::Finished, [this](bool ok, const QString& error) {
            ++finished;
            lastOk = ok;
            lastError = error;
        });
    }
    // Holds each load after its first block until release is given.
    std::function<void(int)> HoldAfterFirstBlock() {
        return [this](int block) {
            if (block == 0) {
                reachedFirst.release();
                release.tryAcquire(1, 10000);
            }
        };
    }
    // Starts a load and gathers what it hands over.
    void Start(const TListStatement& statement) {
        if (!loader)
            MakeLoader();
        QString error;
        ASSERT_TRUE(loader->Start(statement, &error)) << error.toStdString();
    }
    static TListStatement All() {
        return {QStringLiteral("select * from LIST_ROWS where ID >= ? order by ID"), {1}};
    }
    static bool ListConnectionsLeft() {
        for (const QString& name : QSqlDatabase::connectionNames())
            if (name.startsWith(QLatin1String("vagomir_list_")))
                return true;
        return false;
    }

    QSemaphore reachedFirst;
    QSemaphore release;
    std::unique_ptr<TListLoader> loader;
    TListRowSet rows;
    QList<TListBlockPtr> blocks;
    QList<int> blockSizes;
    int finished = 0;
    bool lastOk = false;
    QString lastError;
};

// Every row arrives once, in order, with the value the shared connection
// reads for it: numbers, Polish texts (varying and fixed length), Null,
// timestamps across the night the clocks go forward, dates, times, big
// integers and text blobs.
TEST_F(DbListLoader, HandsOverEveryRowInBlocksWithItsDatabaseValue) {
    Start(All());
    WAIT_EQ(finished, 1, 20000);
    ASSERT_TRUE(lastOk) << lastError.toStdString();
    ASSERT_EQ(rows.RowCount(), kRows);
    ASSERT_GE(blockSizes.size(), 2);
    EXPECT_LE(blockSizes.first(), TListLoader::kFirstBlockRows); // the first rows come at once
    for (int size : blockSizes)
        EXPECT_LE(size, TListLoader::kBlockRows);

    // The names repeat across blocks (seven of them): each is kept once for
    // the load, by the block that saw it first.
    const int name = rows.ColumnOf(QStringLiteral("NAME"));
    int namesKept = 0;
    for (const TListBlockPtr& block : blocks)
        namesKept += block->NewTextCount(name);
    EXPECT_EQ(namesKept, 7);

    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(query.exec(QStringLiteral("select * from LIST_ROWS order by ID")));
    int row = 0;
    while (query.next()) {
        for (int column = 0; column < query.record().count(); ++column) {
            const QVariant expected = query.value(column);
            const QVariant actual = rows.Value(row, column);
            ASSERT_EQ(actual.isNull(), expected.isNull()) << row << "/" << column;
            if (expected.isNull())
                continue;
            if (expected.typeId() == QMetaType::QByteArray) // a text blob as the driver gives it
                ASSERT_EQ(actual.toString(), QString::fromUtf8(expected.toByteArray())) << row;
            else if (expected.typeId() == QMetaType::Double)
                ASSERT_DOUBLE_EQ(actual.toDouble(), expected.toDouble()) << row << "/" << column;
            else
                ASSERT_EQ(actual, expected) << row << "/" << column << " " << actual.toString().toStdString()
                                            << " vs " << expected.toString().toStdString();
        }
        ++row;
    }
    EXPECT_EQ(row, kRows);
    EXPECT_EQ(rows.Text(1, rows.ColumnOf(QStringLiteral("note"))), QStringLiteral("Notatka ąę"));
    EXPECT_FALSE(loader->IsLoading());
    loader->CancelAndWait();
    EXPECT_EQ(loader->RunningThreads(), 0);
    EXPECT_FALSE(ListConnectionsLeft());
}

// A newer load (a new filter) cancels the older one: none of the old
// load's later rows and no end of it are delivered, only the new list.
TEST_F(DbListLoader, ANewerLoadCancelsTheOlderOne) {
    MakeLoader(HoldAfterFirstBlock());
    Start(All());
    WAIT_UNTIL(reachedFirst.available() > 0, 10000);
    WAIT_EQ(rows.RowCount(), TListLoader::kFirstBlockRows, 5000);

    loader->SetAfterBlock({});
    rows.Clear();
    Start({QStringLiteral("select ID from LIST_ROWS where ID > ? order by ID"), {kRows - 10}});
    release.release();
    WAIT_EQ(finished, 1, 20000);
    EXPECT_TRUE(lastOk) << lastError.toStdString();
    ASSERT_EQ(rows.RowCount(), 10);
    EXPECT_EQ(rows.Integer(0, 0), kRows - 9);
    WAIT_EQ(loader->RunningThreads(), 0, 10000);
    QTest::qWait(50); // anything the old load might still post
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(rows.RowCount(), 10);
}

// The database goes away under a load: the end says so with the
// database's reason, never as a whole list, and the load's connection is
// removed.
TEST_F(DbListLoader, ADatabaseThatGoesAwayMidLoadEndsItWithTheReason) {
    MakeLoader(HoldAfterFirstBlock());
    Start(All());
    WAIT_UNTIL(reachedFirst.available() > 0, 10000);
    // Every attachment but the shared one is cut off, as a server shutdown does.
    Sql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0");
    release.release();
    WAIT_EQ(finished, 1, 20000);
    EXPECT_FALSE(lastOk);
    EXPECT_FALSE(lastError.isEmpty());
    EXPECT_LT(rows.RowCount(), kRows);
    loader->CancelAndWait();
    EXPECT_FALSE(ListConnectionsLeft());
}

// The loader's owner closes mid-load: the thread is waited for, its
// connection removed, and nothing arrives afterwards.
TEST_F(DbListLoader, EndingTheLoaderMidLoadJoinsItsThread) {
    MakeLoader(HoldAfterFirstBlock());
    Start(All());
    WAIT_UNTIL(reachedFirst.available() > 0, 10000);
    release.release();
    loader.reset();
    EXPECT_FALSE(ListConnectionsLeft());
    QTest::qWait(50);
    EXPECT_EQ(finished, 0);
}

TEST_F(DbListLoader, NoSharedConnectionStartsNothing) {
    connection->Disconnect();
    TListLoader local;
    QString error;
    EXPECT_FALSE(local.Start(All(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(local.IsLoading());
    EXPECT_EQ(local.RunningThreads(), 0);
}

// A statement the database refuses ends its load with the reason.
TEST_F(DbListLoader, AStatementTheDatabaseRefusesEndsWithTheReason) {
    Start({QStringLiteral("select * from NO_SUCH_TABLE where ID = ?"), {1}});
    WAIT_EQ(finished, 1, 20000);
    EXPECT_FALSE(lastOk);
    EXPECT_TRUE(lastError.contains(QStringLiteral("NO_SUCH_TABLE"))) << lastError.toStdString();
    EXPECT_EQ(rows.RowCount(), 0);
}

} // namespace
