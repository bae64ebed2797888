/*
 * Runs single statements in the inherited transaction_ and scripts in a local transaction,
 * committing on success and rolling back on failure. Both start with BeginCall, which can refuse
 * the call.
 */
#include "cExecAnyDacSqlManager.h"

namespace Querra {

TExecAnyDacSqlManager::TExecAnyDacSqlManager(isc_db_handle database, const QString& driverName)
    : TExecFbSqlManager(database), driverName_(driverName) {}

bool TExecAnyDacSqlManager::IsConnected() const {
    // A driver name that is neither of the two gives -1 and so counts as not connected either.
    return DriverKind() == 0 && TExecFbSqlManager::IsConnected();
}

int TExecAnyDacSqlManager::DriverKind() const {
    if (driverName_ == QLatin1String("IB"))
        return 0;
    if (driverName_ == QLatin1String("MSSQL"))
        return 1;
    return -1;
}

bool TExecAnyDacSqlManager::ExecSql(const QString& sql, QString& error) {
    if (!BeginCall(error))
        return false;
    QString ignored;
    // A statement that has itself ended the transaction leaves nothing to commit and still
    // succeeds.
    if (BeginStatement(error) && RunStatement(sql, TRows::AsServerSays, error) &&
        (!transaction_.IsActive() || transaction_.Commit(error)))
        return true;
    // The rollback reports into ignored, so error keeps the first cause.
    transaction_.Rollback(ignored);
    return false;
}

bool TExecAnyDacSqlManager::ExecScript(const QStringList& lines, QString& error) {
    if (!BeginCall(error))
        return false;
    QList<TScriptStatement> statements;
    int line = 0;
    if (!TScriptSplitter::Split(lines.join('\n'), statements, line)) {
        lastError_ = ScriptLineError(Text(TQuerraText::strtxtExecSqlManager_002), line);
        error = lastError_;
        return false;
    }
    TFbTransaction script(database_);
    QString ignored;
    if (script.Start(error) && RunStatements(script, statements, lastError_, line) &&
        script.Commit(lastError_))
        return true;
    script.Rollback(ignored);
    // Start reports into error, the later steps into lastError_; the copy must not overwrite a
    // Start message.
    if (error.isEmpty())
        error = lastError_;
    return false;
}

} // namespace Querra
