/*
 * Turns the text of a Firebird script into single statements and executes them through Qt's SQL
 * classes. Split walks the text once, character by character, collecting a statement in a buffer
 * until the current terminator appears; script lines can change that terminator on the way. Run
 * then sends the resulting list to the server in order within a transaction and reports the place
 * of a failure in the result. RunScript joins the two steps, and ReadScriptFile supplies the text.
 */
#include "uSqlScript.h"

#include "uHelpFunctions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// isql-only commands that the server would refuse.
bool IsClientCommand(const QString& statement) {
    // Expects trimmed text, because the pattern is anchored at the first character. The closing
    // word boundary keeps longer words out, and other SET statements still go to the server.
    static const QRegularExpression re(QStringLiteral(R"(^SET\s+(SQL\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

// Matches the whole statement only, so COMMIT RETAIN is no match and is executed like ordinary
// SQL.
bool IsCommitStatement(const QString& statement) {
    static const QRegularExpression re(QStringLiteral(R"(^COMMIT(\s+WORK)?$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

// "SET TERM <new> <old>" (the old terminator closes the command itself).
bool ParseSetTerm(const QString& statement, QString& newTerminator) {
    // With ";" current, the line "SET TERM ^ ;" arrives here as "SET TERM ^" and yields "^"; later
    // "SET TERM ; ^" arrives as "SET TERM ;" and yields ";" again.
    static const QRegularExpression re(QStringLiteral(R"(^SET\s+TERM\s+(\S+)\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(statement);
    if (!match.hasMatch())
        return false;
    newTerminator = match.captured(1);
    return true;
}

// Limits the statement text quoted in an error message; the server still receives all of it. A
// text of 401 characters becomes its first 400 plus the ellipsis.
QString Shorten(const QString& text) {
    constexpr int kMax = 400;
    return text.size() <= kMax ? text : text.left(kMax) + QStringLiteral(" …");
}

} // namespace

QList<TSqlStatement> TSqlScript::Split(const QString& script, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    QList<TSqlStatement> statements;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 0; // line of the first non-blank character of current

    // Closes the collected statement and resets the buffer and its start line before anything
    // else, so the next statement starts clean even when this one is empty, a SET TERM or a client
    // command.
    auto finishStatement = [&]() -> bool {
        const QString text = current.trimmed();
        current.clear();
        const int stmtLine = startLine;
        startLine = 0;
        if (text.isEmpty())
            return true;
        QString newTerminator;
        if (ParseSetTerm(text, newTerminator)) {
            terminator = newTerminator;
            return true;
        }
        if (IsClientCommand(text))
            return true;
        statements.append(TSqlStatement{text, stmtLine, IsCommitStatement(text)});
        return true;
    };

    const int n = script.size();
    int i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        if (c == '-' && i + 1 < n && script.at(i + 1) == '-') {
            // Line comment: dropped, the line break stays as a separator.
            while (i < n && script.at(i) != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && script.at(i + 1) == '*') {
            const int commentLine = line;
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0) {
                result.Info = QStringLiteral("Unterminated comment starting at line %1").arg(commentLine);
                return {};
            }
            // Newlines inside the comment are skipped in one jump, so they are counted here to
            // keep later line numbers right.
            line += script.mid(i, end + 2 - i).count('\n');
            i = end + 2;
            current += ' ';
            continue;
        }
        if (c == '\'' || c == '"') {
            // Literal or quoted identifier: copied whole; a doubled quote
            // stands for one quote character.
            const int literalLine = line;
            int j = i + 1;
            while (true) {
                if (j >= n) {
                    result.Info = QStringLiteral("Unterminated %1 starting at line %2")
                                      .arg(c == '\'' ? QStringLiteral("string literal")
                                                     : QStringLiteral("quoted identifier"))
                                      .arg(literalLine);
                    return {};
                }
                if (script.at(j) == c) {
                    // In 'it''s' the scan steps over both middle quotes and ends at the last one.
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (startLine == 0)
                startLine = literalLine;
            const QString literal = script.mid(i, j + 1 - i);
            line += literal.count('\n');
            current += literal;
            i = j + 1;
            continue;
        }
        // Tested only after comments and quotes have been handled, which is what hides terminators
        // inside them. Ignoring case lets a word serve as terminator in either spelling.
        if (QStringView(script).mid(i).startsWith(terminator, Qt::CaseInsensitive)) {
            // Advance first: finishStatement may replace the terminator, and the length to skip is
            // that of the old one.
            i += terminator.size();
            finishStatement();
            continue;
        }
        if (c == '\n')
            ++line;
        else if (!c.isSpace() && startLine == 0)
            startLine = line;
        current += c;
        ++i;
    }
    finishStatement();
    result.IsOk = true;
    return statements;
}

void TSqlScript::Run(QSqlDatabase& db, const QList<TSqlStatement>& statements, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!db.isOpen()) {
        result.Info = QStringLiteral("The database is not connected.");
        return;
    }
    if (!db.transaction()) {
        result.Info = db.lastError().text();
        return;
    }
    for (int index = 0; index < statements.size(); ++index) {
        const TSqlStatement& statement = statements.at(index);
        QString error;
        if (statement.IsCommit) {
            // The new transaction starts at once, so the statements that follow again run inside
            // one.
            if (!db.commit() || !db.transaction())
                error = db.lastError().text();
        } else {
            // The query lives only in this block and is gone before a later commit or rollback.
            QSqlQuery query(db);
            // exec(text) hands the text to the server unchanged; prepare()
            // would rewrite ":NAME" references inside procedure bodies.
            if (!query.exec(statement.Text))
                error = query.lastError().text();
        }
        if (!error.isEmpty()) {
            db.rollback();
            result.Value = index;
            result.ValueID = statement.Line;
            // The message counts from 1 while Value counts from 0, so index 2 reads "Statement 3".
            // Error and statement text go in through one arg call, so a "%4" within the error is
            // not taken for a placeholder.
            result.Info = QStringLiteral("Statement %1 (line %2) failed: %3\n%4")
                              .arg(index + 1)
                              .arg(statement.Line)
                              .arg(error.trimmed(), Shorten(statement.Text));
            return;
        }
    }
    if (!db.commit()) {
        // One past the last index, so a failed final commit differs from a failed statement: with
        // 5 statements Value is 5.
        result.Value = statements.size();
        result.Info = QStringLiteral("Commit failed: %1").arg(db.lastError().text());
        db.rollback();
        return;
    }
    result.IsOk = true;
}

void TSqlScript::RunScript(QSqlDatabase& db, const QString& script, TResultRec& result) {
    // A script that cannot be split completely is not started, so the database stays untouched.
    const QList<TSqlStatement> statements = Split(script, result);
    if (!result.IsOk)
        return;
    Run(db, statements, result);
}

// On failure text keeps what it held before.
bool TSqlScript::ReadScriptFile(const QString& path, QString& text, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Info = QStringLiteral("Cannot read script %1: %2").arg(path, file.errorString());
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    result.IsOk = true;
    return true;
}
