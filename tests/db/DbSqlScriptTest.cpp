/*
 * Checks how a script text is cut into separate server statements and how such a script then runs
 * on an embedded Firebird database. The splitting tests need no database: they feed text to
 * TSqlScript::Split and compare the statement texts, commit marks and line numbers. The running
 * tests create an empty database file per test, open it under a named connection, and read the
 * tables back through that same connection. Errors travel in a TResultRec throughout, so each test
 * looks at IsOk before trusting the rest.
 */
#include "support/FirebirdTestDb.h"
#include "uNewInstallation.h"
#include "uSqlScript.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Keeps only the statement text, so the table cases below need not spell out line numbers and
// commit marks.
QStringList Texts(const QList<TSqlStatement>& statements) {
    QStringList texts;
    for (const auto& s : statements)
        texts.append(s.Text);
    return texts;
}

} // namespace

// ---- Splitting (no database) ----------------------------------------------

struct SplitCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    const char* script;
    QStringList expected;
};

class SqlScriptSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SqlScriptSplitTest, SplitsIntoServerStatements) {
    TResultRec result;
    const auto statements = TSqlScript::Split(QString::fromUtf8(GetParam().script), result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Texts(statements), GetParam().expected);
}

// In the comment case the three blanks in "SELECT 1   FROM" are the two around the comment plus
// one put in its place, which keeps tokens apart when a comment is all that separates them. SET
// TERM and the client-side SET commands leave no statement behind, while SET GENERATOR is real SQL
// and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlScriptSplitTest,
    ::testing::Values(
        SplitCase{"plain",
                  "CREATE TABLE A (X INTEGER);\n\nINSERT INTO A VALUES (1);",
                  {"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)"}},
        SplitCase{"semicolon_in_literal_and_doubled_quote",
                  "INSERT INTO A VALUES ('a;b''c;');",
                  {"INSERT INTO A VALUES ('a;b''c;')"}},
        SplitCase{"semicolon_in_quoted_identifier",
                  "CREATE DOMAIN \"X;Y\" AS SMALLINT;",
                  {"CREATE DOMAIN \"X;Y\" AS SMALLINT"}},
        SplitCase{"comments_hide_terminators",
                  "-- a; b\nSELECT 1 /* ; */ FROM RDB$DATABASE; /* trailing; */",
                  {"SELECT 1   FROM RDB$DATABASE"}},
        SplitCase{"set_term_keeps_body_together",
                  "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END^\nSET TERM ; ^\nCOMMIT WORK;",
                  {"CREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END", "COMMIT WORK"}},
        SplitCase{"client_commands_dropped",
                  "SET SQL DIALECT 3;\nSET NAMES UTF8;\nSET GENERATOR G TO 5;",
                  {"SET GENERATOR G TO 5"}},
        SplitCase{"last_statement_without_terminator",
                  "SELECT 1 FROM RDB$DATABASE",
                  {"SELECT 1 FROM RDB$DATABASE"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Commits are recognised whatever their case and inner blanks, with or without WORK.
TEST(SqlScriptSplitTest, MarksCommitsAndLines) {
    TResultRec result;
    const auto statements = TSqlScript::Split(
        QStringLiteral("SELECT 1 FROM RDB$DATABASE;\ncommit;\n\n  commit  work ;\n"), result);
    ASSERT_EQ(statements.size(), 3);
    EXPECT_FALSE(statements[0].IsCommit);
    EXPECT_TRUE(statements[1].IsCommit);
    EXPECT_TRUE(statements[2].IsCommit);
    EXPECT_EQ(statements[2].Line, 4);
}

TEST(SqlScriptSplitTest, UnterminatedLiteralOrCommentIsAnErrorWithItsLine) {
    for (const char* script :
         {"SELECT 1 FROM RDB$DATABASE;\nINSERT INTO A VALUES ('abc);", "SELECT 1;\n/* open"}) {
        TResultRec result;
        const auto statements = TSqlScript::Split(QString::fromUtf8(script), result);
        EXPECT_FALSE(result.IsOk) << script;
        // The complete first statement is not returned either: a broken script yields nothing that
        // could be run by half.
        EXPECT_TRUE(statements.isEmpty());
        EXPECT_TRUE(result.Info.contains(QStringLiteral("line 2"))) << result.Info.toStdString();
    }
}

// ---- Running on a real database --------------------------------------------

class DbSqlScriptTest : public DataFolderTest {
protected:
    void SetUp() override {
        QString error;
        // The file must exist before it is opened. A failed ASSERT here makes the test body be
        // skipped, but TearDown still runs.
        ASSERT_TRUE(FirebirdTestDb::CreateEmpty(dataFolder.filePath("empty.fdb"), error))
            << error.toStdString();
        TResultRec open;
        db = TNewInstallation::OpenEmbedded(dataFolder.filePath("empty.fdb"), "script_test", open);
        ASSERT_TRUE(open.IsOk) << open.Info.toStdString();
    }
    void TearDown() override {
        db.close();
        // Qt wants no live handle on a connection when it is removed, so the member is replaced by
        // an empty one first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("script_test");
    }
    // Returns -1 when the query fails or has no row, so an error cannot pass for an empty table.
    int Count(const QString& sql) {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    QSqlDatabase db;
};

// Firebird lets data statements use a new table only after the DDL is committed, hence the COMMIT
// WORK lines. One row arrives through the procedure and one through the plain insert, which makes
// the count 2.
TEST_F(DbSqlScriptTest, RunsProceduresAndCommitsBetweenDdlAndData) {
    TResultRec result;
    TSqlScript::RunScript(db,
                          "CREATE TABLE T (ID INTEGER, NAME VARCHAR(20));\n"
                          "COMMIT WORK;\n"
                          "SET TERM ^ ;\n"
                          "CREATE OR ALTER PROCEDURE ADD_T (ID INTEGER, NAME VARCHAR(20)) AS\n"
                          "BEGIN\n  INSERT INTO T VALUES (:ID, :NAME);\nEND^\n"
                          "SET TERM ; ^\n"
                          "COMMIT WORK;\n"
                          "EXECUTE PROCEDURE ADD_T(1, 'a;b');\n"
                          "INSERT INTO T VALUES (2, 'Łódź');\n",
                          result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM T"), 2);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT NAME FROM T WHERE ID = 2") && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Łódź"));
}

// The final count of 0 proves two things: the table survived, since a missing one would give -1,
// and row 1 was undone.
TEST_F(DbSqlScriptTest, FailureReportsStatementAndRollsBackToLastCommit) {
    TResultRec result;
    TSqlScript::RunScript(db,
                          "CREATE TABLE T (ID INTEGER);\n"
                          "COMMIT WORK;\n"
                          "INSERT INTO T VALUES (1);\n"
                          "INSERT INTO NO_SUCH_TABLE VALUES (2);\n"
                          "INSERT INTO T VALUES (3);\n",
                          result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Value, 3);   // zero-based: CREATE, COMMIT, INSERT, failing INSERT
    EXPECT_EQ(result.ValueID, 4); // its line
    EXPECT_TRUE(result.Info.contains("NO_SUCH_TABLE")) << result.Info.toStdString();
    // The committed table stays; the insert after the commit is rolled back.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM T"), 0);
}
