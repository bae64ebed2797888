/*
 * Calls stored procedures with bound parameters, as a select for reading and as "execute
 * procedure" for saving. Write and Execute both go through Run; a database error ends in Fail with
 * the caller's index, and Write also passes the procedure's answer to Apply. The connection and
 * the handling of answers come from the base TRecordSave. A save checks IsOpen, writes its items
 * and ends with Commit.
 */
#include "uMasterDataSave.h"

#include "cConnectionFb.h"
#include "uHelpFunctions.h"
#include "uMasterDataTexts.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlRecord>

namespace {

Q_LOGGING_CATEGORY(lcMasterData, "vagomir.masterdata")

TConnectionFb* OpenConnection() {
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected() ? connection : nullptr;
}

// ID and NAME give ":ID, :NAME". The procedure takes its arguments by position, so the list must
// follow the order of its parameters; the names only join each placeholder to its value.
QString Placeholders(const QList<TProcParam>& params) {
    QStringList names;
    for (const TProcParam& param : params)
        names.append(QLatin1Char(':') + param.Name);
    return names.join(QStringLiteral(", "));
}

bool Prepare(QSqlQuery& query, const QString& sql, const QList<TProcParam>& params, QString& error) {
    if (!query.prepare(sql)) {
        error = query.lastError().text();
        return false;
    }
    for (const TProcParam& param : params)
        query.bindValue(QLatin1Char(':') + param.Name, param.Value);
    return true;
}

} // namespace

bool SelectProcedureRows(const QString& procedure, const QList<TProcParam>& params,
                         const std::function<void(const QSqlQuery&)>& onRow) {
    TConnectionFb* connection = OpenConnection();
    if (!connection)
        return false;
    QSqlQuery query(connection->Connection());
    // Rows are read once from first to last, so onRow may read the current row but not move back.
    query.setForwardOnly(true);
    QString sql = QStringLiteral("select * from ") + procedure;
    if (!params.isEmpty())
        sql += QLatin1Char('(') + Placeholders(params) + QLatin1Char(')');
    QString error;
    if (!Prepare(query, sql, params, error) || !connection->Exec(query)) {
        qCWarning(lcMasterData) << procedure << (error.isEmpty() ? query.lastError().text() : error);
        return false;
    }
    while (query.next())
        onRow(query);
    // next() returns false at the end of the rows and also when a fetch fails; only lastError
    // tells the two apart.
    if (query.lastError().isValid()) {
        qCWarning(lcMasterData) << procedure << query.lastError().text();
        return false;
    }
    return true;
}

TMasterDataSave::TMasterDataSave(TResultRec& result)
    : TRecordSave(result, TConnectionFb::AccessInstance(0),
                  {.ReviveKeptRow = false,
                   .NoConnectionText = strtxtConnectionDBIsLost(),
                   .NothingStoredText = strtxtFormElement005()}),
      result_(result) {}

// Leaves the query open on success, so that Write can still fetch the answer row; the callers
// finish it.
bool TMasterDataSave::Run(const QString& procedure, const QList<TProcParam>& params, QSqlQuery& query,
                          QString& error) {
    const QString sql = QStringLiteral("execute procedure %1(%2)").arg(procedure, Placeholders(params));
    if (!Prepare(query, sql, params, error))
        return false;
    if (!Connection().Exec(query)) {
        error = query.lastError().text();
        return false;
    }
    return true;
}

bool TMasterDataSave::Write(TItemDBBase& item, const QString& procedure, const QList<TProcParam>& params,
                            const QString& duplicateText, qint32 failIndex) {
    // Reset first, so that a skipped or failed Write does not leave the status of the item before
    // it.
    lastStatus_ = 0;
    if (!IsOpen())
        return false;
    if (!item.IsModified())
        return true;
    QSqlQuery query(Connection().Connection());
    QString error;
    // A procedure that runs but returns no row counts as failed too. If the driver gives no text
    // for it, the general "nothing stored" text is shown.
    if (!Run(procedure, params, query, error) || !query.next()) {
        if (error.isEmpty())
            error = query.lastError().text();
        qCWarning(lcMasterData) << procedure << error;
        Fail(error.isEmpty() ? strtxtFormElement005() : error, failIndex);
        return false;
    }
    // Both fields are read by name before finish() gives up the row.
    const qint32 status = query.record().value(QStringLiteral("STATUS")).toInt();
    const qint32 newId = query.record().value(QStringLiteral("NEW_ID")).toInt();
    query.finish();
    // The procedure stored nothing and said so; the user must hear it.
    if (!IsStored(status) && status != -1)
        qCWarning(lcMasterData) << procedure << "answered status" << status;
    if (!Apply(item, status, newId, TMasterDataTexts::FormatNamed(duplicateText, item.Name().trimmed()),
               failIndex))
        return false;
    // Set only after Apply has accepted the answer, so LastStatus stays 0 after a refusal.
    lastStatus_ = status;
    return true;
}

// Reads no answer row: success means only that the statement ran without a database error.
bool TMasterDataSave::Execute(const QString& procedure, const QList<TProcParam>& params, qint32 failIndex) {
    if (!IsOpen())
        return false;
    QSqlQuery query(Connection().Connection());
    QString error;
    if (!Run(procedure, params, query, error)) {
        qCWarning(lcMasterData) << procedure << error;
        Fail(error, failIndex);
        return false;
    }
    query.finish();
    return true;
}

bool TMasterDataSave::RefuseBlankName(const TItemDBBase& item, const QString& text, qint32 failIndex) {
    // The name is trimmed for the test, so one made only of spaces counts as blank.
    if (item.IsDeleted() || !item.IsModified() || !item.Name().trimmed().isEmpty())
        return false;
    Fail(text, failIndex);
    return true;
}

bool TMasterDataSave::Commit() {
    // Hands on the Value the result already holds.
    return TRecordSave::Commit(result_.Value);
}
