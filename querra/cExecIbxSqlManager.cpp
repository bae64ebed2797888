/*
 * Tells queries from other statements by their first word and commits only the others at once.
 * Scripts run in a second transaction, defaultTransaction_, committed as a whole or rolled back.
 */
#include "cExecIbxSqlManager.h"

namespace Querra {

TExecIbxSqlManager::TExecIbxSqlManager(isc_db_handle database)
    : TExecFbSqlManager(database), defaultTransaction_(database) {}

bool TExecIbxSqlManager::ExecSql(const QString& sql, QString& error) {
    if (!BeginCall(error))
        return false;
    QString ignored;
    // Leading blanks and case do not matter: "  SELECT" counts as a select.
    const bool isSelect = sql.trimmed().toLower().startsWith(QLatin1String("select"));
    if (BeginStatement(error)) {
        // No commit here: transaction_ is left open behind the rows of the select.
        if (isSelect && RunStatement(sql, TRows::Open, error))
            return true;
        if (!isSelect && RunStatement(sql, TRows::Execute, error) && transaction_.Commit(error))
            return true;
    }
    transaction_.Rollback(ignored);
    return false;
}

bool TExecIbxSqlManager::ExecScript(const QStringList& lines, QString& error) {
    if (!BeginCall(error))
        return false;
    QString ignored;
    // Both transactions are ended before the script is even split, so an earlier select loses its
    // transaction also when the script is then refused.
    transaction_.Rollback(ignored);
    defaultTransaction_.Rollback(ignored);
    QList<TScriptStatement> statements;
    int line = 0;
    if (!TScriptSplitter::Split(lines.join('\n'), statements, line)) {
        lastError_ = ScriptLineError(Text(TQuerraText::strtxtExecSqlManager_002), line);
        error = lastError_;
        return false;
    }
    QString message;
    if (!defaultTransaction_.Start(message)) {
        error = message;
        return false;
    }
    if (!RunStatements(defaultTransaction_, statements, message, line)) {
        // Only a failing statement has a line to name; Start and Commit errors are passed on as
        // they are.
        lastError_ = ScriptLineError(message, line);
        error = lastError_;
        defaultTransaction_.Rollback(ignored);
        return false;
    }
    if (!defaultTransaction_.Commit(message)) {
        error = message;
        defaultTransaction_.Rollback(ignored);
        return false;
    }
    return true;
}

} // namespace Querra
