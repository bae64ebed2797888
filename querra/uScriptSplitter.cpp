/*
 * Cuts a script in one pass from left to right. Split gathers characters in a buffer, leaving out
 * comments and copying quoted parts whole; at a terminator its finish step trims the buffer and
 * either switches the terminator, drops a client setting or appends a classified statement.
 * Terminator, buffer and line counters live inside one call, so calls share nothing but the
 * compiled patterns.
 */
#include "uScriptSplitter.h"

#include <QRegularExpression>

namespace Querra {

namespace {

// Other SET statements, such as SET GENERATOR, do not match and go to the server.
bool IsClientSetting(const QString& statement) {
    static const QRegularExpression re(QStringLiteral(R"(^SET\s+(SQL\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

// Both patterns cover the whole text, so COMMIT RETAIN or ROLLBACK TO SAVEPOINT x stays an
// ordinary statement.
TScriptStatement::TKind KindOf(const QString& statement) {
    static const QRegularExpression commit(QStringLiteral(R"(^COMMIT(\s+WORK)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral(R"(^ROLLBACK(\s+WORK)?$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (commit.match(statement).hasMatch())
        return TScriptStatement::TKind::Commit;
    if (rollback.match(statement).hasMatch())
        return TScriptStatement::TKind::Rollback;
    return TScriptStatement::TKind::Statement;
}

// "SET TERM": true when the statement is one; newTerminator is empty when it
// names none.
bool IsSetTerm(const QString& statement, QString& newTerminator) {
    static const QRegularExpression re(QStringLiteral(R"(^SET\s+TERM(\s+(\S+))?\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(statement);
    if (!match.hasMatch())
        return false;
    newTerminator = match.captured(2);
    return true;
}

} // namespace

// On failure the statements cut so far remain in the list, so the return value has to be tested
// first.
bool TScriptSplitter::Split(const QString& script, QList<TScriptStatement>& statements, int& errorLine) {
    statements.clear();
    errorLine = 0;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 0; // line of the current statement's first non-blank character

    auto finish = [&]() -> bool {
        const QString text = current.trimmed();
        // Saved before the reset below, which readies the buffer for the next statement whichever
        // way finish returns.
        const int statementLine = startLine;
        current.clear();
        startLine = 0;
        if (text.isEmpty())
            return true;
        QString newTerminator;
        if (IsSetTerm(text, newTerminator)) {
            if (newTerminator.isEmpty()) {
                errorLine = statementLine;
                return false;
            }
            terminator = newTerminator;
            return true;
        }
        if (!IsClientSetting(text))
            statements.append(TScriptStatement{text, statementLine, KindOf(text)});
        return true;
    };

    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        if (c == '-' && i + 1 < n && script.at(i + 1) == '-') {
            // A line comment ends at the line break, which stays a separator.
            while (i < n && script.at(i) != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && script.at(i + 1) == '*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0) {
                errorLine = line;
                return false;
            }
            line += static_cast<int>(QStringView(script).mid(i, end + 2 - i).count('\n'));
            i = end + 2;
            current += ' ';
            continue;
        }
        if (c == '\'' || c == '"') {
            // Copied whole; a doubled quote stands for one quote character.
            qsizetype j = i + 1;
            // For 'it''s' j meets a quote at offset 3, sees another at 4 and jumps to 5; the quote
            // at 6 has no twin and ends the literal.
            while (true) {
                if (j >= n) {
                    errorLine = line;
                    return false;
                }
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Set before the line breaks inside the literal are counted, so the statement gets the
            // line where the literal opens.
            if (startLine == 0)
                startLine = line;
            const QStringView literal = QStringView(script).mid(i, j + 1 - i);
            line += static_cast<int>(literal.count('\n'));
            current += literal;
            i = j + 1;
            continue;
        }
        // Tested after comments and quotes, so a terminator inside them is not seen here. The
        // terminator is never empty, as finish refuses such a SET TERM; an empty one would match
        // without moving i.
        if (QStringView(script).mid(i).startsWith(terminator, Qt::CaseInsensitive)) {
            // Stepped over before finish, which may put a terminator of another length in place:
            // the ";" that closes SET TERM !! ; is 1 character, the new one 2.
            i += terminator.size();
            if (!finish())
                return false;
            continue;
        }
        if (c == '\n')
            ++line;
        else if (!c.isSpace() && startLine == 0)
            startLine = line;
        current += c;
        ++i;
    }
    return finish();
}

} // namespace Querra
