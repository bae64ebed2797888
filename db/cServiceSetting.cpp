/*
 * Reads and writes configuration items and the weighing-number counter by running stored
 * procedures that answer with one row. The operations share one pattern: reset the result, leave
 * if there is no connection, bind the parameters by position, run the procedure, read its row, and
 * set IsOk as the last step. Database errors go through Fail, which can also roll back. The two
 * writing operations differ in their transactions: a configuration save joins one already running,
 * while saving the weighing number begins its own.
 */
#include "cServiceSetting.h"

#include "cConnectionFb.h"
#include "uHelpFunctions.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace {

QString Text(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

// An invalid date becomes a null that still carries the QDateTime type, so the parameter is bound
// as NULL.
QVariant DateTimeOrNull(const QDateTime& value) {
    return value.isValid() ? QVariant(value) : QVariant(QMetaType::fromType<QDateTime>());
}

} // namespace

TServiceSetting::TServiceSetting(TConnectionFb* connection)
    : connection_(connection ? connection : TConnectionFb::GetInstance()) {}

// The callers build the error text before this runs, so the rollback cannot replace it with a
// later message. Pass rollback as false where no transaction was begun by the operation.
void TServiceSetting::Fail(const QString& error, TResultRec& result, bool rollback) {
    result.IsOk = false;
    result.Info = error;
    if (rollback)
        connection_->Rollback();
    qCWarning(lcDb) << "Configuration:" << error;
}

void TServiceSetting::SelectConfig(TItemConfigDb& item, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!connection_->IsConnected())
        return;
    QSqlQuery query(connection_->Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE CONFIGURATION_SELECT(?)"));
    query.addBindValue(item.KeyField);
    // A call that runs but returns no row also counts as a failure; item is then left untouched.
    if (!connection_->Exec(query) || !query.next()) {
        Fail(query.lastError().text(), result, false);
        return;
    }
    const QString key = Text(query.value(QStringLiteral("KEY_FIELD")));
    if (!key.isEmpty())
        item.KeyField = key;
    // From here on the fields are overwritten without a test, so old values in item do not
    // survive; a NULL number becomes 0.
    item.ValueStr = Text(query.value(QStringLiteral("VALUE_STR_FIELD")));
    item.ValueStr2 = Text(query.value(QStringLiteral("VALUE_STR2_FIELD")));
    item.ValueStr3 = Text(query.value(QStringLiteral("VALUE_STR3_FIELD")));
    item.ValueInt = query.value(QStringLiteral("VALUE_INT_FIELD")).toInt();
    item.ValueFloat2 = query.value(QStringLiteral("VALUE_FLOAT2_FIELD")).toDouble();
    item.ValueDateTime = query.value(QStringLiteral("VALUE_DATETIME_FIELD")).toDateTime();
    item.IsDeleted = query.value(QStringLiteral("IS_DELETED")).toInt() != 0;
    result.IsOk = true;
}

void TServiceSetting::InsertUpdateConfig(const TItemConfigDb& item, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!connection_->IsConnected())
        return;
    // Only the call that began the transaction commits it. When the caller's transaction is
    // joined, IsOk means that the procedure ran, and the row becomes permanent only with the
    // caller's commit.
    const bool ownTransaction = !connection_->InTransaction();
    if (ownTransaction && !connection_->BeginTransaction()) {
        Fail(connection_->Connection().lastError().text(), result, false);
        return;
    }
    QSqlQuery query(connection_->Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE CONFIGURATION_INSERT_UPDATE(?, ?, ?, ?, ?, ?, ?, ?)"));
    // Values fill the question marks in the order of these calls, so the order must match the
    // procedure's parameters.
    query.addBindValue(item.KeyField);
    query.addBindValue(item.ValueStr);
    query.addBindValue(item.ValueStr2);
    query.addBindValue(item.ValueStr3);
    query.addBindValue(item.ValueInt);
    query.addBindValue(item.ValueFloat2);
    query.addBindValue(DateTimeOrNull(item.ValueDateTime));
    query.addBindValue(item.IsDeleted ? 1 : 0);
    if (!connection_->Exec(query) || !query.next()) {
        Fail(query.lastError().text(), result, true);
        return;
    }
    result.Value = query.value(QStringLiteral("NEW_ID")).toInt();
    query.finish();
    if (ownTransaction && !connection_->Commit()) {
        Fail(connection_->Connection().lastError().text(), result, true);
        return;
    }
    result.IsOk = true;
}

void TServiceSetting::SelectNextWeighingNbr(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!connection_->IsConnected())
        return;
    QSqlQuery query(connection_->Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE WEIGHT_NBR_SELECT_NEW(?, ?, ?, ?)"));
    query.addBindValue(0);  // WITH_INSERT
    query.addBindValue(-1); // NEW_NBR: the counter plus one
    query.addBindValue(1);  // FORMAT_NR
    query.addBindValue(0);  // ID_WGT
    if (!connection_->Exec(query) || !query.next()) {
        Fail(query.lastError().text(), result, false);
        return;
    }
    result.Value = query.value(QStringLiteral("NEXT_NBR")).toInt();
    result.IsOk = true;
}

// Translates the wanted next number into the last number given: 120 stores 119, and 1 stores 0,
// the same as a reset with 0.
void TServiceSetting::SaveNextWeighingNbr(qint32 number, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!connection_->IsConnected())
        return;
    // Checked before the transaction begins, so a refusal has nothing to roll back and is not
    // logged.
    if (number < 0) {
        result.Info = QStringLiteral("The next weighing number must be 0 or more.");
        return;
    }
    if (!connection_->BeginTransaction()) {
        Fail(connection_->Connection().lastError().text(), result, false);
        return;
    }
    // The counter holds the last number given. A negative NEW_NBR would mean
    // "counter plus one", so 0 stores 0 (a reset) rather than -1.
    const qint32 counter = number > 0 ? number - 1 : 0;
    QSqlQuery query(connection_->Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE WEIGHT_NBR_SELECT_NEW(?, ?, ?, ?)"));
    query.addBindValue(1); // WITH_INSERT
    query.addBindValue(counter);
    query.addBindValue(1);
    query.addBindValue(0);
    if (!connection_->Exec(query) || !query.next()) {
        Fail(query.lastError().text(), result, true);
        return;
    }
    result.Value = query.value(QStringLiteral("NEXT_NBR")).toInt();
    // Ends the statement before the commit; NEXT_NBR has to be read before this.
    query.finish();
    if (!connection_->Commit()) {
        Fail(connection_->Connection().lastError().text(), result, true);
        return;
    }
    result.IsOk = true;
}
