/*
 * Fetches the report subscriptions that are due and records what was sent in the e-mail history. A
 * load asks a select procedure with the service's clock and builds one item per row; after
 * sending, the caller passes an item to SaveHistory, which writes it in a transaction of its own.
 * The clock can be replaced, and the loaded items share it with the service, so both count from
 * the same time.
 */
#include "cServiceEmail.h"

#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerUsers.h"
#include "uHelpFunctions.h"
#include "uRecordSave.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

namespace {

Q_LOGGING_CATEGORY(lcEmail, "vagomir.reports.email")

qint32 CurrentUserId() {
    const TUser* user = TManagerUsers::GetInstance()->CurrentUser();
    return user ? user->Id() : 0;
}

// A NULL or a number below 1 is false.
bool BoolOf(const QVariant& value) {
    return !value.isNull() && value.toInt() > 0;
}

} // namespace

TServiceEmail::TServiceEmail(TConnectionFb* connection, std::function<QDateTime()> now)
    : connection_(connection), now_(std::move(now)) {}

TConnectionFb* TServiceEmail::Connection() const {
    TConnectionFb* connection = connection_ ? connection_ : TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected() ? connection : nullptr;
}

// Asked anew at each use, so a long-lived service does not work with a stale time.
QDateTime TServiceEmail::Now() const {
    return now_ ? now_() : QDateTime::currentDateTime();
}

bool TServiceEmail::LoadToSend(qint32 templateId, TItemEmailList& list) {
    list.clear();
    TConnectionFb* connection = Connection();
    if (!connection)
        return false;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("select * from EMAIL_SELECT_TO_SEND(:EMAIL_TYPE_IN, :ID_TEMPLATE, :DATE_IN)"));
    query.bindValue(QStringLiteral(":EMAIL_TYPE_IN"), TItemEmail::ReportSubscription);
    query.bindValue(QStringLiteral(":ID_TEMPLATE"), templateId);
    query.bindValue(QStringLiteral(":DATE_IN"), Now());
    if (!connection->Exec(query)) {
        qCWarning(lcEmail) << "EMAIL_SELECT_TO_SEND" << query.lastError().text();
        return false;
    }
    while (query.next()) {
        // The item's clock calls back into this service through the captured this, so the service
        // has to outlive the items it loaded.
        auto item = std::make_shared<TItemEmail>([this] { return Now(); });
        item->LoadBaseFields(query, false);
        item->SetEmailType(query.value(QStringLiteral("EMAIL_TYPE")).toInt());
        item->SetIdSerialization(query.value(QStringLiteral("ID_SERIALIZATION")).toInt());
        item->SetEmailAddress(query.value(QStringLiteral("EMAIL_ADDRESS")).toString());
        item->SetReportName(query.value(QStringLiteral("REPORT_NAME")).toString());
        item->SetEmailDaily(BoolOf(query.value(QStringLiteral("EMAIL_DAILY"))));
        item->SetEmailWeekly(BoolOf(query.value(QStringLiteral("EMAIL_WEEKLY"))));
        item->SetEmailMonthly(BoolOf(query.value(QStringLiteral("EMAIL_MONTHLY"))));
        // Comes after the setters, so a loaded item counts as unmodified until something is
        // changed in it; SaveHistory writes nothing for it before that.
        item->SetIsModified(false);
        list.append(item);
    }
    if (query.lastError().isValid()) {
        qCWarning(lcEmail) << "EMAIL_SELECT_TO_SEND" << query.lastError().text();
        // A list cut short by a fetch error is dropped whole, so a caller can't send to a part of
        // the subscribers by mistake.
        list.clear();
        return false;
    }
    return true;
}

void TServiceEmail::SaveHistory(TItemEmail& item, int sendType, TResultRec& result) {
    // Nothing to write counts as success: the item's present ID is returned and the database is
    // not touched, so this works without a connection too.
    if (!item.IsModified()) {
        THelpFunctions::InitResultRec(result);
        result.IsOk = true;
        result.Value = item.Id();
        return;
    }
    // Connection() may be null here; IsOpen has to be asked before save.Connection() is used.
    TRecordSave save(result, Connection(), {});
    if (!save.IsOpen())
        return;
    QSqlQuery query(save.Connection().Connection());
    // The outcome is kept and looked at after the binding, where a failed prepare ends the save
    // with the driver's text.
    const bool prepared = query.prepare(QStringLiteral(
        "execute procedure EMAIL_HISTORY_INSERT_UPDATE(:ID, :EMAIL_TYPE, :ID_SERIALIZATION, :EMAIL_STATUS, "
        ":INFO, :IS_DELETED, :ID_USER, :EMAIL_ADDRESS, :REPORT_NAME, :EMAIL_SUBJECT, :SEND_TYPE)"));
    query.bindValue(QStringLiteral(":ID"), item.Id());
    query.bindValue(QStringLiteral(":EMAIL_TYPE"), item.EmailType());
    // Without a serialization the column gets a typed NULL rather than a 0 that would name no
    // record.
    query.bindValue(QStringLiteral(":ID_SERIALIZATION"), item.IdSerialization() > 0
                                                             ? QVariant(item.IdSerialization())
                                                             : QVariant(QMetaType::fromType<int>()));
    query.bindValue(QStringLiteral(":EMAIL_STATUS"), item.EmailStatus());
    // A text of 500 characters keeps its first 420; a shorter one is stored whole. The address and
    // the subject are cut in the same way.
    query.bindValue(QStringLiteral(":INFO"), item.Info().left(InfoLength));
    query.bindValue(QStringLiteral(":IS_DELETED"), item.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), CurrentUserId());
    query.bindValue(QStringLiteral(":EMAIL_ADDRESS"), item.EmailAddress().left(AddressLength));
    query.bindValue(QStringLiteral(":REPORT_NAME"), item.ReportName());
    query.bindValue(QStringLiteral(":EMAIL_SUBJECT"), item.EmailSubject().left(SubjectLength));
    query.bindValue(QStringLiteral(":SEND_TYPE"), sendType);
    if (!prepared) {
        save.Fail(query.lastError().text(), 0);
        return;
    }
    // Value is set after the commit, so a caller doesn't get the ID of a row that was rolled back.
    if (save.ExecInsertUpdate(query, item, QString(), 0) && save.Commit(0))
        result.Value = item.Id();
}
