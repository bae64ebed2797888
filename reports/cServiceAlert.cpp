/*
 * Loads and saves the rules of two kinds of alert through stored procedures of the database. Both
 * loads share one template that runs a select procedure for a scale and turns each row into a rule
 * object; both saves share another that hands the list to TListSave, and the public methods add
 * the procedure and the columns of their kind. The connection is looked up again on each call, so
 * the object keeps nothing but the pointer it was given. Rules come out of a load unmodified,
 * which lets a later save tell the changed ones apart.
 */
#include "cServiceAlert.h"

#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerUsers.h"
#include "uHelpFunctions.h"
#include "uListSave.h"
#include "uMessageTexts.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

namespace {

Q_LOGGING_CATEGORY(lcAlert, "vagomir.reports.alert")

qint32 CurrentUserId() {
    // With no current user the ID is 0, and that 0 goes to the procedure as it is.
    const TUser* user = TManagerUsers::GetInstance()->CurrentUser();
    return user ? user->Id() : 0;
}

// An ID of 0 or less is bound as a typed NULL. The loaders turn a NULL back into 0 through
// toInt(), so a rule without a scale goes 0, NULL, 0 and comes back as it left.
QVariant ScaleOrNull(qint32 idScale) {
    return idScale > 0 ? QVariant(idScale) : QVariant(QMetaType::fromType<int>());
}

// Runs a select procedure of the rules and hands each row to read.
template <typename T>
bool LoadRules(TConnectionFb* connection, const char* procedure, qint32 idScale,
               QList<std::shared_ptr<T>>& list, const std::function<void(const QSqlQuery&, T&)>& read) {
    // Emptied before the connection is looked at, so a load that can't start does not leave the
    // rows of an earlier one behind.
    list.clear();
    if (!connection)
        return false;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    // A procedure name can't be a bound parameter, so it is put into the text; the callers pass
    // literals. The scale's ID, the part that varies, is bound.
    query.prepare(QStringLiteral("select * from %1(:ID_SCALE_IN)").arg(QLatin1String(procedure)));
    query.bindValue(QStringLiteral(":ID_SCALE_IN"), idScale);
    if (!connection->Exec(query)) {
        qCWarning(lcAlert) << procedure << query.lastError().text();
        return false;
    }
    while (query.next()) {
        auto rule = std::make_shared<T>();
        rule->LoadBaseFields(query);
        read(query, *rule);
        // Must follow read: the flag is cleared after the fields are set, so a rule just loaded
        // does not count as changed.
        rule->SetIsModified(false);
        list.append(rule);
    }
    // next() also returns false when a fetch breaks off; without this test a list cut short would
    // pass for a complete one.
    if (query.lastError().isValid()) {
        qCWarning(lcAlert) << procedure << query.lastError().text();
        return false;
    }
    return true;
}

// Writes the modified rows through their procedure in one transaction.
template <typename T>
void SaveRules(TConnectionFb* connection, const QList<std::shared_ptr<T>>& list, const QString& statement,
               const std::function<void(QSqlQuery&, const T&)>& bind, TResultRec& result) {
    // SaveList works on plain pointers; the shared pointers in list keep the rules alive during
    // the call. The order is kept, so an index reported for a row fits the caller's list too.
    QList<T*> rows;
    for (const auto& rule : list)
        rows.append(rule.get());
    TListSave::SaveList<T>(
        rows,
        [&](T& rule, TResultRec& row) {
            // Made on the connection that SaveList gets as well, so the row is written inside its
            // transaction.
            QSqlQuery query(connection->Connection());
            query.prepare(statement);
            query.bindValue(QStringLiteral(":ID"), rule.Id());
            query.bindValue(QStringLiteral(":IS_ACTIVE"), rule.IsActive() ? 1 : 0);
            query.bindValue(QStringLiteral(":IS_DELETED"), rule.IsDeleted() ? 1 : 0);
            query.bindValue(QStringLiteral(":ID_USER"), CurrentUserId());
            query.bindValue(QStringLiteral(":ID_SCALE"), ScaleOrNull(rule.IdScale()));
            // Adds the placeholders that just one kind of rule has; it has to run before
            // ExecInsertUpdate executes the query.
            bind(query, rule);
            TListSave::ExecInsertUpdate(query, rule, QString(), row, connection);
        },
        result, connection);
}

} // namespace

QString TServiceAlert::WindowEndsBeforeStartText() {
    return QCoreApplication::translate("TServiceAlert",
                                       "The end of the time window must not lie before its start.");
}

TServiceAlert::TServiceAlert(TConnectionFb* connection) : connection_(connection) {}

TConnectionFb* TServiceAlert::Connection() const {
    TConnectionFb* connection = connection_ ? connection_ : TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected() ? connection : nullptr;
}

bool TServiceAlert::LoadNoWgtAlerts(qint32 idScale, TAlertNoWgtList& list) {
    return LoadRules<TAlertNoWgt>(Connection(), "ALERT_NO_WGT_SELECT_LIST", idScale, list,
                                  [](const QSqlQuery& query, TAlertNoWgt& rule) {
                                      // The flag is stored as a number; a NULL reads as 0 and
                                      // leaves the rule inactive.
                                      rule.SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() > 0);
                                      rule.SetWeekDay(query.value(QStringLiteral("WEEK_DAY")).toInt());
                                      rule.SetHourStart(query.value(QStringLiteral("HOUR_START")).toTime());
                                      rule.SetHourStop(query.value(QStringLiteral("HOUR_STOP")).toTime());
                                      rule.SetIntervalMin(
                                          query.value(QStringLiteral("INTERVAL_MIN")).toInt());
                                      rule.SetIdScale(query.value(QStringLiteral("ID_SCALE")).toInt());
                                  });
}

bool TServiceAlert::LoadXhErrors(qint32 idScale, TAlertXhErrorList& list) {
    return LoadRules<TAlertXhError>(Connection(), "ALERT_XH_ERROR_SELECT_LIST", idScale, list,
                                    [](const QSqlQuery& query, TAlertXhError& rule) {
                                        rule.SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() >
                                                         0);
                                        rule.SetTextEr(query.value(QStringLiteral("TEXT_ER")).toString());
                                        rule.SetIdScale(query.value(QStringLiteral("ID_SCALE")).toInt());
                                    });
}

// The windows are checked before the connection is fetched, so a wrong one is reported even while
// the database is closed.
void TServiceAlert::SaveNoWgtAlerts(const TAlertNoWgtList& list, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // A window over midnight would never fire: it is refused, not stored.
    for (int index = 0; index < list.size(); ++index) {
        const TAlertNoWgt& rule = *list[index];
        // Example: 22:00 to 06:00 is refused, while 08:00 to 08:00 passes because equal times are
        // allowed. Rows that are unmodified or marked deleted are skipped, so they do not block
        // the others.
        if (rule.IsModified() && !rule.IsDeleted() && rule.HourStop() < rule.HourStart()) {
            result.Value = index;
            result.Info = WindowEndsBeforeStartText();
            return;
        }
    }
    TConnectionFb* connection = Connection();
    if (!connection)
        return;
    SaveRules<TAlertNoWgt>(
        connection, list,
        QStringLiteral("execute procedure ALERT_NO_WGT_INSERT_UPDATE(:WEEK_DAY, :ID_USER, "
                       ":IS_ACTIVE, :IS_DELETED, :ID, :HOUR_START, :HOUR_STOP, :INTERVAL_MIN, "
                       ":ID_SCALE)"),
        [](QSqlQuery& query, const TAlertNoWgt& rule) {
            query.bindValue(QStringLiteral(":WEEK_DAY"), rule.WeekDay());
            query.bindValue(QStringLiteral(":HOUR_START"), rule.HourStart());
            query.bindValue(QStringLiteral(":HOUR_STOP"), rule.HourStop());
            query.bindValue(QStringLiteral(":INTERVAL_MIN"), rule.IntervalMin());
        },
        result);
}

void TServiceAlert::SaveXhErrors(const TAlertXhErrorList& list, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TConnectionFb* connection = Connection();
    if (!connection)
        return;
    SaveRules<TAlertXhError>(
        connection, list,
        QStringLiteral("execute procedure ALERT_XH_ERROR_INSERT_UPDATE(:ID, :ID_SCALE, :TEXT_ER, :IS_ACTIVE, "
                       ":IS_DELETED, :ID_USER)"),
        [](QSqlQuery& query, const TAlertXhError& rule) {
            query.bindValue(QStringLiteral(":TEXT_ER"), rule.TextEr());
        },
        result);
}
