/*
 * Runs script texts through TScriptSplitter::Split and compares the outcome with tables of
 * expected results. The first table holds scripts that split: Described turns their statements
 * into strings with start line and kind, so that whole lists can be compared at once. The second
 * holds scripts with an unfinished part, for which Split must return false and give a line.
 */
#include "uScriptSplitter.h"

#include <QStringList>

#include <gtest/gtest.h>

using Querra::TScriptSplitter;
using Querra::TScriptStatement;

namespace {

// Statements as "line:text" (commit and rollback marked), for comparison.
QStringList Described(const QList<TScriptStatement>& statements) {
    QStringList out;
    for (const TScriptStatement& s : statements) {
        const char* kind = s.Kind == TScriptStatement::TKind::Commit     ? "C "
                           : s.Kind == TScriptStatement::TKind::Rollback ? "R "
                                                                         : "";
        out << QStringLiteral("%1:%2%3").arg(s.Line).arg(QLatin1String(kind), s.Text);
    }
    return out;
}

} // namespace

TEST(QuerraScriptSplitter, CutsWhereTheServerNeedsIt) {
    struct Case {
        const char* Name;
        const char* Script;
        QStringList Expected;
    };
    const Case cases[] = {
        {"terminators and lines",
         "select 1 from a;\n\n  select 2\n  from b;\nselect 3 from c",
         {"1:select 1 from a", "3:select 2\n  from b", "5:select 3 from c"}},
        {"terminators inside comments, literals and quoted names",
         "-- a; comment\ninsert into \"T;1\" values ('a;b', 'it''s;');/* x; y\n */select 1 from c;",
         {"2:insert into \"T;1\" values ('a;b', 'it''s;')", "3:select 1 from c"}},
        {"set term for procedure bodies",
         "set term ^ ;\ncreate procedure P as\nbegin\n  exit;\nend^\nset term ; ^\nselect 1 from d;",
         {"2:create procedure P as\nbegin\n  exit;\nend", "7:select 1 from d"}},
        {"isql settings are dropped, commit and rollback marked",
         "SET SQL DIALECT 3;\nset names UTF8;\ninsert into t values (1);\ncommit work;\nrollback;",
         {"3:insert into t values (1)", "4:C commit work", "5:R rollback"}},
        {"a literal over several lines keeps the count",
         "select 'a\nb\nc' from r;\nselect 2 from r;",
         {"1:select 'a\nb\nc' from r", "4:select 2 from r"}},
        {"nothing but blanks and comments", "  \n-- only a comment\n/* and another */\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QList<TScriptStatement> statements;
        // Starts at -1 so that the check for 0 below shows that Split also writes it on success.
        int errorLine = -1;
        ASSERT_TRUE(TScriptSplitter::Split(QString::fromUtf8(c.Script), statements, errorLine));
        EXPECT_EQ(Described(statements), c.Expected);
        EXPECT_EQ(errorLine, 0);
    }
}

TEST(QuerraScriptSplitter, UnfinishedPartsAreRefusedWithTheirLine) {
    struct Case {
        const char* Script;
        int Line;
    };
    const Case cases[] = {
        {"select 1 from a;\n\n/* never closed;\nselect 2 from b;", 3},
        {"select 1 from a;\nselect 'open\n from b;", 2},
        {"select \"open from b;", 1},
        {"select 1 from a;\nset term ;\nselect 2 from b;", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        QList<TScriptStatement> statements;
        int errorLine = 0;
        EXPECT_FALSE(TScriptSplitter::Split(QString::fromUtf8(c.Script), statements, errorLine));
        EXPECT_EQ(errorLine, c.Line);
    }
}
