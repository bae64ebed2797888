#pragma once

#include <QList>
#include <QString>

namespace Querra {

// One statement of a script as the server is to receive it.
struct TScriptStatement {
    enum class TKind { Statement, Commit, Rollback };
    QString Text;
    int Line = 0; // 1-based line of the script where the statement starts
    TKind Kind = TKind::Statement;
};

// Scripts are written for isql: statements end with the current terminator
// (";" unless "SET TERM x ;" chose another, so procedure bodies can hold
// ";"). The server takes one statement at a time, so the script is cut here.
// Terminators inside comments, string literals and quoted identifiers do not
// count; isql's own settings (SET TERM, SET SQL DIALECT, SET NAMES, SET
// AUTODDL, SET ECHO, SET BAIL) are not statements and are dropped. A last
// statement without terminator is kept.
class TScriptSplitter {
public:
    // False on an unterminated comment, literal or quoted identifier, or a
    // SET TERM without a terminator; errorLine is then the 1-based line where
    // the broken part starts.
    static bool Split(const QString& script, QList<TScriptStatement>& statements, int& errorLine);
};

} // namespace Querra
