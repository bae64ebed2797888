/*
 * Runs single statements and ready-split scripts on a Firebird attachment opened elsewhere.
 * BeginCall checks the attachment, BeginStatement clears the way in transaction_, and RunStatement
 * then works there, so it needs BeginStatement first. Commit and Rollback later end that same
 * transaction_. RunStatements works in whichever transaction it is handed, which must already be
 * started.
 */
#include "cExecSqlManager.h"

namespace Querra {

TExecFbSqlManager::TExecFbSqlManager(isc_db_handle database) : database_(database), transaction_(database) {}

bool TExecFbSqlManager::IsConnected() const {
    // Asks the server on each call, so an attachment lost since the last statement is noticed.
    return FbIsAttached(database_);
}

bool TExecFbSqlManager::Commit() {
    QString error;
    return transaction_.IsActive() && transaction_.Commit(error);
}

bool TExecFbSqlManager::Rollback() {
    QString error;
    return transaction_.IsActive() && transaction_.Rollback(error);
}

bool TExecFbSqlManager::BeginCall(QString& error) {
    lastError_.clear();
    error.clear();
    if (IsConnected())
        return true;
    error = Text(TQuerraText::strtxtExecSqlManager_001);
    return false;
}

bool TExecFbSqlManager::BeginStatement(QString& error) {
    QString ignored;
    // The result is ignored because Rollback also returns false when nothing was open.
    transaction_.Rollback(ignored);
    model_.clear();
    return transaction_.Start(error);
}

bool TExecFbSqlManager::RunStatement(const QString& sql, TRows rows, QString& error) {
    TFbStatement statement(transaction_);
    if (!statement.Prepare(sql, error))
        return false;
    const bool open = rows == TRows::Open || (rows == TRows::AsServerSays && statement.ReturnsRows());
    return open ? statement.Open(model_, error) : statement.Execute(error);
}

bool TExecFbSqlManager::RunStatements(TFbTransaction& transaction, const QList<TScriptStatement>& statements,
                                      QString& error, int& failedLine) {
    for (const TScriptStatement& item : statements) {
        bool ok = true;
        switch (item.Kind) {
        case TScriptStatement::TKind::Commit:
            // Start runs only after a successful commit, so the statements that follow have a
            // transaction to work in.
            ok = transaction.Commit(error) && transaction.Start(error);
            break;
        case TScriptStatement::TKind::Rollback:
            ok = transaction.Rollback(error) && transaction.Start(error);
            break;
        case TScriptStatement::TKind::Statement: {
            // Scoped to this case, so the statement is dropped before a later item ends the
            // transaction.
            TFbStatement statement(transaction);
            ok = statement.Prepare(item.Text, error) && statement.Execute(error);
            break;
        }
        }
        if (!ok) {
            failedLine = item.Line;
            return false;
        }
    }
    return true;
}

QString TExecFbSqlManager::ScriptLineError(const QString& message, int line) {
    return message + QStringLiteral("\n\rScript line: %1").arg(line);
}

} // namespace Querra
