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
    if (query.lastError().isValid()) {
        qCWarning(lcMasterData) << procedure << query.lastError().text();
        return false;
    }
    return true;
}

TMasterDataSave::TMasterDataSave(TResultRec& result) : result_(result) {
    THelpFunctions::InitResultRec(result_);
    TConnectionFb* connection = OpenConnection();
    if (!connection) {
        result_.Info = strtxtConnectionDBIsLost();
        return;
    }
    ownsTransaction_ = !connection->InTransaction();
    if (ownsTransaction_ && !connection->BeginTransaction()) {
        result_.Info = connection->Connection().lastError().text();
        if (result_.Info.isEmpty())
            result_.Info = strtxtConnectionDBIsLost();
        return;
    }
    open_ = true;
}

TMasterDataSave::~TMasterDataSave() {
    if (open_ && !finished_)
        RollBack();
}

bool TMasterDataSave::Run(const QString& procedure, const QList<TProcParam>& params, QSqlQuery& query,
                          QString& error) {
    TConnectionFb* connection = OpenConnection();
    if (!connection) {
        error = strtxtConnectionDBIsLost();
        return false;
    }
    const QString sql = QStringLiteral("execute procedure %1(%2)").arg(procedure, Placeholders(params));
    if (!Prepare(query, sql, params, error))
        return false;
    if (!connection->Exec(query)) {
        error = query.lastError().text();
        return false;
    }
    return true;
}

bool TMasterDataSave::Write(TItemDBBase& item, const QString& procedure, const QList<TProcParam>& params,
                            const QString& duplicateText, qint32 failIndex) {
    lastStatus_ = 0;
    if (!open_ || finished_)
        return false;
    if (!item.IsModified())
        return true;
    const TItemDBBase::TSaveState before = item.CaptureSaveState();
    QSqlQuery query(OpenConnection() ? OpenConnection()->Connection() : QSqlDatabase());
    QString error;
    if (!Run(procedure, params, query, error) || !query.next()) {
        if (error.isEmpty())
            error = query.lastError().text();
        qCWarning(lcMasterData) << procedure << error;
        Fail(error.isEmpty() ? strtxtFormElement005() : error, failIndex);
        return false;
    }
    const qint32 status = query.record().value(QStringLiteral("STATUS")).toInt();
    const QVariant newId = query.record().value(QStringLiteral("NEW_ID"));
    query.finish();
    switch (status) {
    case 1:
        written_.append({&item, before});
        item.SetId(newId.toInt());
        break;
    case 4:
        lastInfoMessage_ = strtxtDeactivationMessage001();
        written_.append({&item, before});
        break;
    case 2:
    case 3:
        written_.append({&item, before});
        break;
    case -1:
        Fail(TMasterDataTexts::FormatNamed(duplicateText, item.Name().trimmed()), failIndex);
        return false;
    default:
        // The procedure stored nothing and said so; the user must hear it.
        qCWarning(lcMasterData) << procedure << "answered status" << status;
        Fail(strtxtFormElement005(), failIndex);
        return false;
    }
    lastStatus_ = status;
    return true;
}

bool TMasterDataSave::Execute(const QString& procedure, const QList<TProcParam>& params, qint32 failIndex) {
    if (!open_ || finished_)
        return false;
    QSqlQuery query(OpenConnection() ? OpenConnection()->Connection() : QSqlDatabase());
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
    if (item.IsDeleted() || !item.IsModified() || !item.Name().trimmed().isEmpty())
        return false;
    Fail(text, failIndex);
    return true;
}

void TMasterDataSave::Fail(const QString& info, qint32 failIndex) {
    RollBack();
    result_.IsOk = false;
    result_.Value = failIndex;
    result_.Info = info;
}

void TMasterDataSave::RollBack() {
    finished_ = true;
    if (TConnectionFb* connection = TConnectionFb::AccessInstance(0); connection && ownsTransaction_)
        connection->Rollback();
    // Latest first, so a parent's ID comes back after its children's and the
    // children end with the parent ID they had.
    for (qsizetype i = written_.size() - 1; i >= 0; --i)
        written_.at(i).Item->RestoreSaveState(written_.at(i).Before);
    written_.clear();
}

bool TMasterDataSave::Commit() {
    if (!open_ || finished_)
        return false;
    if (ownsTransaction_) {
        TConnectionFb* connection = TConnectionFb::AccessInstance(0);
        if (!connection || !connection->Commit()) {
            const QString error = connection ? connection->Connection().lastError().text() : QString();
            Fail(error.isEmpty() ? strtxtFormElement005() : error, result_.Value);
            return false;
        }
    }
    finished_ = true;
    for (const TWritten& written : written_)
        written.Item->SetIsModified(false);
    written_.clear();
    result_.InfoMessage = lastInfoMessage_;
    result_.IsOk = true;
    return true;
}
