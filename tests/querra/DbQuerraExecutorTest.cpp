/*
 * Runs the two SQL console executors against a real Firebird database and compares what they show
 * with what the host's own connection sees. TExecIbxSqlManager judges a statement by its first
 * word and leaves a select's transaction open, whereas TExecAnyDacSqlManager lets the server
 * decide and commits each statement at once. Both work on the host's attachment handle, run a
 * script as a whole or not at all, and hand results over as an item model. Each test starts from
 * table QUERRA_T with the single row (1, 'one').
 */
#include "QuerraDbTest.h"

#include "cExecAnyDacSqlManager.h"
#include "cExecIbxSqlManager.h"
#include "uQuerraHelper.h"

#include <QDate>
#include <QElapsedTimer>

using namespace Querra;

namespace {

// Reads the display text, so the tests compare what a user of the grid would see.
QString Cell(QAbstractItemModel* model, int row, int column) {
    return model->index(row, column).data().toString();
}

// Rows of a model as "a|b|c" lines, for whole-result comparisons.
QStringList Rows(QAbstractItemModel* model) {
    // A result without rows gives an empty list, whatever its columns.
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << Cell(model, row, column);
        rows << cells.join('|');
    }
    return rows;
}

} // namespace

class DbQuerraExecutor : public QuerraDbTest {
protected:
    void SetUp() override {
        QuerraDbTest::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone, so without this
        // check the statements below would run on a database that is not ready.
        if (HasFatalFailure())
            return;
        // The primary key is what later tests rely on to make an insert fail: any second row with
        // ID 1 is refused.
        HostExec(QStringLiteral("create table QUERRA_T (ID integer not null primary key, NAME varchar(20))"));
        HostExec(QStringLiteral("insert into QUERRA_T values (1, 'one')"));
    }

    // Counts from the host's side, outside the executor's transaction, so rows the executor has
    // written but not committed do not appear.
    int HostCount() { return HostValue(QStringLiteral("select count(*) from QUERRA_T")).toInt(); }
};

TEST_F(DbQuerraExecutor, IbxPathDecidesByTheSelectPrefix) {
    struct Case {
        const char* Sql;
        int Rows;
        int Columns;
    };
    const Case cases[] = {
        {"  SELECT 1 FROM RDB$DATABASE", 1, 1},
        {"select ID, NAME from QUERRA_T", 1, 2},
        // A statement that is a select to the server but not by its first
        // word is executed as a command and shows nothing.
        {"WITH X AS (SELECT ID FROM QUERRA_T) SELECT ID FROM X", 0, 0},
        {"update QUERRA_T set NAME = 'uno' where ID = 1", 0, 0},
    };
    // One executor serves all cases, so the 0 by 0 result of the third also shows that the rows of
    // the second are gone.
    TExecIbxSqlManager executor(handle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sql);
        QString error;
        EXPECT_TRUE(executor.ExecSql(QString::fromLatin1(c.Sql), error)) << error.toStdString();
        EXPECT_EQ(executor.GetDataSource()->rowCount(), c.Rows);
        EXPECT_EQ(executor.GetDataSource()->columnCount(), c.Columns);
    }
    // The host sees the new name without any call to Commit, so the command was committed by
    // itself.
    EXPECT_EQ(HostValue(QStringLiteral("select NAME from QUERRA_T where ID = 1")).toString(), "uno");
}

TEST_F(DbQuerraExecutor, IbxPathSelectLeavesItsTransactionForCommitAndRollback) {
    TExecIbxSqlManager executor(handle);
    QString error;
    // With no open transaction both calls answer false; they do not pretend to have succeeded.
    EXPECT_FALSE(executor.Commit());
    EXPECT_FALSE(executor.Rollback());
    ASSERT_TRUE(executor.ExecSql(QStringLiteral("select * from QUERRA_T"), error));
    // The select left its transaction open. The first Commit ends it, so the second finds nothing.
    EXPECT_TRUE(executor.Commit());
    EXPECT_FALSE(executor.Commit());
    // A command is committed at once: nothing is left to commit.
    ASSERT_TRUE(executor.ExecSql(QStringLiteral("delete from QUERRA_T"), error));
    EXPECT_FALSE(executor.Commit());
    EXPECT_EQ(HostCount(), 0);
}

// The third entry repeats ID 1 and fails. The message ends with that entry's number, counted from
// 1, and the rows 2 and 3 inserted before it are taken back, which leaves the one row from the
// set-up.
TEST_F(DbQuerraExecutor, IbxScriptErrorNamesTheLineAndUndoesTheScript) {
    TExecIbxSqlManager executor(handle);
    QString error;
    const QStringList script = {
        QStringLiteral("insert into QUERRA_T values (2, 'two');"),
        QStringLiteral("insert into QUERRA_T values (3, 'three');"),
        QStringLiteral("insert into QUERRA_T values (1, 'again');"),
        QStringLiteral("insert into QUERRA_T values (4, 'four');"),
    };
    EXPECT_FALSE(executor.ExecScript(script, error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("\n\rScript line: 3"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY"))) << error.toStdString();
    EXPECT_EQ(executor.GetLastError(), error);
    EXPECT_EQ(HostCount(), 1);
}

TEST_F(DbQuerraExecutor, ScriptThatCannotBeSplitRunsNothing) {
    const QStringList script = {
        QStringLiteral("insert into QUERRA_T values (2, 'two');"),
        QStringLiteral(""),
        QStringLiteral("/* never closed ;"),
        QStringLiteral("insert into QUERRA_T values (4, 'four');"),
    };
    TExecIbxSqlManager ibx(handle);
    TExecAnyDacSqlManager shared(handle, QStringLiteral("IB"));
    // Both executors go through the base class, because splitting and its error text must be the
    // same for either.
    for (TExecSqlManager* executor :
         {static_cast<TExecSqlManager*>(&ibx), static_cast<TExecSqlManager*>(&shared)}) {
        QString error;
        EXPECT_FALSE(executor->ExecScript(script, error));
        EXPECT_EQ(error, QStringLiteral("Script validation error!\n\rScript line: 3"));
    }
    EXPECT_EQ(HostCount(), 1);
}

TEST_F(DbQuerraExecutor, SharedHandleScriptFailingLeavesNoTraceOfEarlierStatements) {
    TExecAnyDacSqlManager executor(handle, QStringLiteral("IB"));
    QString error;
    EXPECT_FALSE(executor.ExecScript({QStringLiteral("insert into QUERRA_T values (2, 'two');"),
                                      QStringLiteral("insert into QUERRA_T values (1, 'again');"),
                                      QStringLiteral("insert into QUERRA_T values (3, 'three');")},
                                     error));
    EXPECT_TRUE(error.contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY"))) << error.toStdString();
    // Unlike the other executor, this one passes on the server's message without a script line.
    EXPECT_FALSE(error.contains(QStringLiteral("Script line")));
    EXPECT_EQ(HostCount(), 1);

    // The same script without the failing row is kept whole, SET TERM and a
    // procedure body with its own terminators included.
    ASSERT_TRUE(executor.ExecScript({QStringLiteral("insert into QUERRA_T values (2, 'two');"),
                                     QStringLiteral("set term ^ ;"),
                                     QStringLiteral("create procedure QUERRA_P returns (N integer) as begin"),
                                     QStringLiteral("  select count(*) from QUERRA_T into :N; suspend; end^"),
                                     QStringLiteral("set term ; ^")},
                                    error))
        << error.toStdString();
    EXPECT_EQ(HostCount(), 2);
    // Calling the procedure shows that its creation was committed too; N is 2, the rows 1 and 2.
    ASSERT_TRUE(executor.ExecSql(QStringLiteral("select N from QUERRA_P"), error)) << error.toStdString();
    EXPECT_EQ(Rows(executor.GetDataSource()), QStringList{"2"});
}

TEST_F(DbQuerraExecutor, SharedHandleStatementsAreCommittedAtOnce) {
    TExecAnyDacSqlManager executor(handle, QStringLiteral("IB"));
    QString error;
    // The server says what returns rows, whatever the first word.
    ASSERT_TRUE(
        executor.ExecSql(QStringLiteral("with X as (select ID, NAME from QUERRA_T) select * from X"), error))
        << error.toStdString();
    EXPECT_EQ(Rows(executor.GetDataSource()), QStringList{"1|one"});
    ASSERT_TRUE(executor.ExecSql(QStringLiteral("insert into QUERRA_T values (2, 'two')"), error));
    // A command clears the previous result down to its columns.
    EXPECT_EQ(executor.GetDataSource()->columnCount(), 0);
    EXPECT_FALSE(executor.Commit());
    EXPECT_EQ(HostCount(), 2);
    // A failed statement leaves nothing open and nothing written.
    EXPECT_FALSE(executor.ExecSql(QStringLiteral("insert into QUERRA_T values (2, 'dup')"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY"))) << error.toStdString();
    // Nothing to roll back: the failed insert has already ended its own transaction.
    EXPECT_FALSE(executor.Rollback());
}

TEST_F(DbQuerraExecutor, ConsoleWorksOnTheHostsAttachmentButNotInItsTransaction) {
    TExecAnyDacSqlManager executor(handle, QStringLiteral("IB"));
    QString error;
    ASSERT_TRUE(executor.ExecSql(QStringLiteral("select current_connection from rdb$database"), error));
    // Equal connection numbers show that the console uses the host's attachment and did not open
    // one of its own.
    EXPECT_EQ(Cell(executor.GetDataSource(), 0, 0),
              HostValue(QStringLiteral("select current_connection from rdb$database")).toString());

    // The host keeps its transaction open across the next statements. If it were not open, both
    // writes would be committed at once, with nothing hidden and no row held.
    ASSERT_TRUE(host.transaction());
    HostExec(QStringLiteral("insert into QUERRA_T values (5, 'pending')"));
    HostExec(QStringLiteral("update QUERRA_T set NAME = 'held' where ID = 1"));
    ASSERT_TRUE(executor.ExecSql(QStringLiteral("select ID, NAME from QUERRA_T order by ID"), error));
    // The console reads the last committed state: no row 5, and the old name in row 1. Inside the
    // host's transaction it would show both changes.
    EXPECT_EQ(Rows(executor.GetDataSource()), QStringList{"1|one"});

    // A row the host holds fails the console's update at once instead of
    // making the window thread wait for the host.
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(
        executor.ExecSql(QStringLiteral("update QUERRA_T set NAME = 'console' where ID = 1"), error));
    // The bound is generous for slow machines and merely separates an immediate refusal from
    // waiting for the host, which commits only after this check.
    EXPECT_LT(clock.elapsed(), 5000);
    // The server may word the conflict either way, so both texts are accepted.
    EXPECT_TRUE(error.contains(QStringLiteral("lock conflict")) || error.contains(QStringLiteral("deadlock")))
        << error.toStdString();
    ASSERT_TRUE(host.commit());
    EXPECT_EQ(HostValue(QStringLiteral("select NAME from QUERRA_T where ID = 1")).toString(), "held");
}

// Two causes lead to the same answer: a handle of 0, or a driver name other than the Firebird one
// even with a valid handle. The language set on the executor selects the text.
TEST_F(DbQuerraExecutor, WithoutAnAttachmentBothAnswerNotConnected) {
    TExecAnyDacSqlManager noHandle(0, QStringLiteral("IB"));
    TExecAnyDacSqlManager msSql(handle, QStringLiteral("MSSQL"));
    TExecIbxSqlManager ibx(0);
    TExecAnyDacSqlManager polish(0, QStringLiteral("IB"));
    polish.SetLanguage(LanguagePolish);
    struct Case {
        TExecSqlManager* Executor;
        const char* Error;
    };
    const Case cases[] = {{&noHandle, "Not connected to database!"},
                          {&msSql, "Not connected to database!"},
                          {&ibx, "Not connected to database!"},
                          {&polish, "Brak połączenia z bazą danych!"}};
    for (const Case& c : cases) {
        // Starts with old text to show that the message is replaced, not appended to or left as it
        // was.
        QString error = QStringLiteral("stale");
        EXPECT_FALSE(c.Executor->ExecSql(QStringLiteral("select 1 from rdb$database"), error));
        EXPECT_EQ(error, QString::fromUtf8(c.Error));
        error.clear();
        EXPECT_FALSE(c.Executor->ExecScript({QStringLiteral("select 1 from rdb$database;")}, error));
        EXPECT_EQ(error, QString::fromUtf8(c.Error));
        EXPECT_FALSE(c.Executor->Commit());
    }
    // The driver name given at construction decides the kind: 1 for MSSQL and -1 for ODBC, while
    // the IBX executor reports 0 without being given a name.
    EXPECT_EQ(msSql.DriverKind(), 1);
    EXPECT_EQ(TExecAnyDacSqlManager(handle, QStringLiteral("ODBC")).DriverKind(), -1);
    EXPECT_EQ(ibx.DriverKind(), 0);
}

TEST_F(DbQuerraExecutor, ValuesReachTheGridAsTheDatabaseHoldsThem) {
    HostExec(QStringLiteral("create table QUERRA_V (N numeric(9,2), NEG numeric(18,4), D date, T time, "
                            "TS timestamp, B blob sub_type 1 character set UTF8, BIN blob sub_type 0, "
                            "C char(4), NUL integer, BOOL_ boolean, F double precision)"));
    // The values probe the edges of formatting. -0.0500 has a whole part of 0, which cannot carry
    // the sign, and its trailing zeros must survive; 'ab' fills just half of char(4), whose
    // padding must not show.
    HostExec(QStringLiteral("insert into QUERRA_V values (1234567.89, -0.0500, '2024-02-29', '13:45:07.5', "
                            "'2024-02-29 23:59:58', 'zażółć gęślą', x'00FF', 'ab', null, true, 2.5)"));
    TExecAnyDacSqlManager executor(handle, QStringLiteral("IB"));
    QString error;
    ASSERT_TRUE(executor.ExecSql(QStringLiteral("select * from QUERRA_V"), error)) << error.toStdString();
    QAbstractItemModel* model = executor.GetDataSource();
    // Numerics keep the scale of their column, and times show milliseconds with a T between date
    // and time. A text blob is shown in full, a binary one as a placeholder, and Null as empty
    // text.
    const QStringList expected = {"1234567.89",
                                  "-0.0500",
                                  "2024-02-29",
                                  "13:45:07.500",
                                  "2024-02-29T23:59:58.000",
                                  "zażółć gęślą",
                                  "(BLOB)",
                                  "ab",
                                  "",
                                  "true",
                                  "2.5"};
    // Stops the test on a mismatch, since expected.at() in the loop must not run past its end.
    ASSERT_EQ(model->columnCount(), expected.size());
    for (int column = 0; column < model->columnCount(); ++column) {
        SCOPED_TRACE(model->headerData(column, Qt::Horizontal).toString().toStdString());
        EXPECT_EQ(Cell(model, 0, column), expected.at(column));
    }
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "N");
    // The grid is for reading: cells offer no editing.
    EXPECT_FALSE(model->index(0, 0).flags() & Qt::ItemIsEditable);
}

// One column of each type goes into a table, and the catalogue query has to spell it back. The
// names are partly its own: bigint comes out as INT64 and double precision as DOUBLE.
TEST_F(DbQuerraExecutor, CatalogueQuerySpellsEveryColumnType) {
    HostExec(QStringLiteral(
        "create table QUERRA_TYPES (S smallint, I integer, BI bigint, N numeric(9,2), DE decimal(5,1), "
        "V varchar(20) character set UTF8, VW varchar(7), C char(5), CU char(3) character set UTF8, "
        "B blob sub_type 1, D date, T time, TS timestamp, DBL double precision, F float, "
        "NN integer default 7 not null, constraint PK_QUERRA_TYPES primary key (NN))"));
    TExecAnyDacSqlManager executor(handle, QStringLiteral("IB"));
    QString error;
    ASSERT_TRUE(executor.ExecSql(THelper::GetFirebirdFieldListSql(), error)) << error.toStdString();
    QAbstractItemModel* model = executor.GetDataSource();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers,
              (QStringList{"TABLE_NAME", "FIELD_NAME", "FIELD_TYPE", "FIELD_CHARSET", "FIELD_COLLATION",
                           "FIELD_CONSTRAINT", "FIELD_IDX", "FIELD_DEFAULT", "FIELD_ALLOW_NULL", "Pos"}));
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        // The query lists the fields of other tables as well, so these are skipped.
        if (Cell(model, row, 0) != QLatin1String("QUERRA_TYPES"))
            continue;
        // The quotes make trailing blanks visible, such as the one after CHAR(5).
        QStringList cells = {Cell(model, row, 1), "'" + Cell(model, row, 2) + "'"};
        for (int column = 3; column < 10; ++column)
            cells << Cell(model, row, column);
        rows << cells.join('|');
    }
    // Fields after the type are character set, collation, constraint, index, default, whether Null
    // is allowed (1 or 0) and the position counted from 0. Text columns declared without a
    // character set show the database's WIN1250 with PXW_PLK.
    const QStringList expected = {
        "S|'SMALLINT'||||||1|0",
        "I|'INTEGER'||||||1|1",
        "BI|'INT64'||||||1|2",
        "N|'NUMERIC(9, 2)'||||||1|3",
        "DE|'DECIMAL(5, 1)'||||||1|4",
        "V|'VARCHAR(20)'|UTF8|UTF8||||1|5",
        "VW|'VARCHAR(7)'|WIN1250|PXW_PLK||||1|6",
        "C|'CHAR(5) '|WIN1250|PXW_PLK||||1|7",
        "CU|'CHAR(3) '|UTF8|UTF8||||1|8",
        "B|'BLOB SUB_TYPE 1'|WIN1250|PXW_PLK||||1|9",
        "D|'DATE'||||||1|10",
        "T|'TIME'||||||1|11",
        "TS|'TIMESTAMP'||||||1|12",
        "DBL|'DOUBLE'||||||1|13",
        "F|'FLOAT'||||||1|14",
        "NN|'INTEGER'|||PRIMARY KEY|PK_QUERRA_TYPES|default 7|0|15",
    };
    // Compared as one text, so that a failure prints the differing lines instead of two whole
    // lists.
    EXPECT_EQ(rows.join('\n').toStdString(), expected.join('\n').toStdString());
}
