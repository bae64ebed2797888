#pragma once

#include "uResultRec.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// One statement of a Firebird script, as the server is to receive it.
struct TSqlStatement {
    QString Text;
    int Line = 0;          // 1-based line of the script where the statement starts
    bool IsCommit = false; // "COMMIT" / "COMMIT WORK": commit and start a new transaction
};

// Firebird scripts are written for isql: statements end with the current
// terminator (";" by default, another one between "SET TERM x ;" lines so
// procedure bodies can hold ";"). The server only takes one statement at a
// time, so the script is split here: terminators inside comments, string
// literals and quoted identifiers do not count, and isql's own commands
// (SET TERM, SET SQL DIALECT, SET NAMES, SET AUTODDL, SET ECHO, SET BAIL) are
// dropped because the server does not know them.
class TSqlScript {
public:
    // Splits a script. Fails (IsOk false, Info names the line) on an
    // unterminated comment, literal or quoted identifier; a last statement
    // without terminator is kept.
    static QList<TSqlStatement> Split(const QString& script, TResultRec& result);

    // Runs the statements on an open connection inside one transaction: a
    // commit statement commits and starts the next transaction, the end of
    // the list commits. The first failing statement rolls back what the
    // running transaction holds and stops the run; Value gets its zero-based
    // index, Info its error and its text. Statements before the last commit
    // stay committed, so scripts are written to be run again.
    static void Run(QSqlDatabase& db, const QList<TSqlStatement>& statements, TResultRec& result);

    // Split + Run.
    static void RunScript(QSqlDatabase& db, const QString& script, TResultRec& result);

    // Reads a script file (a resource path works too) as UTF-8.
    static bool ReadScriptFile(const QString& path, QString& text, TResultRec& result);
};
