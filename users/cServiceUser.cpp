/*
 * Reads users into TUser objects, checks a typed login against the stored password hash and writes
 * users with a new hash when a password was typed. SaveUser is a SaveList of one; SaveList lets
 * TListSave call WriteUser for the rows and forgets the typed passwords after success. The cost of
 * new hashes is one setting shared by the whole process.
 */
#include "cServiceUser.h"

#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerUsers.h"
#include "uHelpFunctions.h"
#include "uListSave.h"
#include "uMessageTexts.h"
#include "uPasswordHash.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Used by WriteUser for hashes made from now on. Verify is not given this number, so changing it
// does not alter how a stored hash is checked.
int g_hashIterations = TPasswordHash::kDefaultIterations;

qint32 CurrentUserId() {
    return TManagerUsers::GetInstance()->CurrentUser()->Id();
}
} // namespace

// Zero or a negative number restores the default, so SetHashIterations(0) undoes an earlier
// change.
void TServiceUser::SetHashIterations(int iterations) {
    g_hashIterations = iterations > 0 ? iterations : TPasswordHash::kDefaultIterations;
}

int TServiceUser::HashIterations() {
    return g_hashIterations;
}

void TServiceUser::SelectList(QList<TUser*>& list, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // Emptied before the connection check, so a closed connection leaves an empty list and a
    // message, not the former users.
    qDeleteAll(list);
    list.clear();
    TConnectionFb* db = TConnectionFb::GetInstance();
    if (!db->IsConnected()) {
        result.Info = strtxtExecSqlManager_001();
        return;
    }
    QSqlQuery query(db->Connection());
    query.setForwardOnly(true);
    if (!db->Exec(query, QStringLiteral("select * from USER_SELECT_LIST"))) {
        result.Info = query.lastError().text();
        return;
    }
    while (query.next()) {
        auto* user = new TUser();
        user->LoadBaseFields(query, true);
        const QSqlRecord record = query.record();
        user->SetFirstName(record.value(QStringLiteral("FIRST_NAME")).toString());
        user->SetSurname(record.value(QStringLiteral("SURNAME")).toString());
        user->SetIsEnabled(record.value(QStringLiteral("IS_ENABLED")).toInt() != 0);
        user->SetLogin(record.value(QStringLiteral("LOGIN")).toString());
        // Only whether a password exists is loaded, so the list carries no hashes.
        user->SetHasPassword(record.value(QStringLiteral("HAS_PASSW")).toInt() != 0);
        // Comes after the setters, so a user just read does not count as changed.
        user->SetIsModified(false);
        list.append(user);
    }
    result.IsOk = true;
}

void TServiceUser::SelectByLogin(TUser& user, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TConnectionFb* db = TConnectionFb::GetInstance();
    if (!db->IsConnected()) {
        result.Info = strtxtExecSqlManager_001();
        return;
    }
    QSqlQuery query(db->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from USER_SELECT_BY_LOGIN(:LOGIN)"));
    query.bindValue(QStringLiteral(":LOGIN"), user.Login().trimmed());
    // A failed query and an answer without a row both end the check here, with user unchanged.
    if (!db->Exec(query) || !query.next()) {
        result.Info = query.lastError().text();
        return;
    }
    const QSqlRecord record = query.record();
    // NEW_ID carries two things: a positive number is the user's ID, a negative one is the reason
    // for a refusal.
    qint32 status = THelpFunctions::VarToIntDef(record.value(QStringLiteral("NEW_ID")));
    const QString storedHash = record.value(QStringLiteral("PASSW_HASH")).toString().trimmed();
    // The typed password is trimmed exactly as in WriteUser. If only one of the two trimmed, a
    // password typed with a space at its end would be stored but not recognized.
    const bool passwordMatches = TPasswordHash::Verify(user.Password().trimmed(), storedHash);
    // The database answers for the login alone, and the password is judged here. With a wrong
    // password, both 12 and -3 become -2, while -1 stays -1; with the right one, 12 and -3 stay as
    // they are.
    if ((status > 0 || status == -3) && !passwordMatches)
        status = -2;
    result.Value = status;
    // A positive status at this point means the password matched too. Only now is user filled;
    // after a refusal it still holds what was typed.
    if (status > 0) {
        user.SetId(status);
        user.SetFirstName(record.value(QStringLiteral("FIRST_NAME")).toString());
        user.SetSurname(record.value(QStringLiteral("SURNAME")).toString());
        user.SetIsEnabled(record.value(QStringLiteral("IS_ENABLED")).toInt() != 0);
        user.SetHasPassword(true);
        user.SetIsModified(false);
        result.IsOk = true;
        return;
    }
    switch (status) {
    case -1:
        result.Info = strtxtServiceUser001();
        break;
    case -2:
        result.Info = strtxtServiceUser002();
        break;
    case -3:
        result.Info = strtxtServiceUser003();
        break;
    default:
        break;
    }
}

void TServiceUser::WriteUser(TUser& user, TResultRec& rowResult) {
    const QString password = user.Password().trimmed();
    QString hash;
    // Without a typed password no hash is made, and a null string is bound for :PASSW_HASH below.
    if (!password.isEmpty()) {
        hash = TPasswordHash::Hash(password, g_hashIterations);
        // An empty hash means hashing failed. The row fails before the database is called, so the
        // user is not written without the password that was typed.
        if (hash.isEmpty()) {
            rowResult.IsOk = false;
            rowResult.Info = QStringLiteral("The password could not be stored (no random source).");
            return;
        }
    }
    TConnectionFb* db = TConnectionFb::GetInstance();
    QSqlQuery query(db->Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE USER_INSERT_UPDATE(:ID, :FIRST_NAME, :SURNAME, :LOGIN, "
                                 ":PASSW_HASH, :IS_ENABLED, :IS_DELETED, :ID_USER)"));
    query.bindValue(QStringLiteral(":ID"), user.Id());
    query.bindValue(QStringLiteral(":FIRST_NAME"), user.FirstName().trimmed());
    query.bindValue(QStringLiteral(":SURNAME"), user.Surname().trimmed());
    query.bindValue(QStringLiteral(":LOGIN"), user.Login().trimmed());
    query.bindValue(QStringLiteral(":PASSW_HASH"), hash);
    query.bindValue(QStringLiteral(":IS_ENABLED"), user.IsEnabled() ? 1 : 0);
    query.bindValue(QStringLiteral(":IS_DELETED"), user.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), CurrentUserId());
    TListSave::ExecInsertUpdate(
        query, user, FormatMessageText(strtxtServiceUser004(), {user.Login().trimmed()}), rowResult, db);
    if (rowResult.IsOk && rowResult.Value == 4) {
        // The database keeps a referenced user, disabled instead of deleted.
        user.SetIsEnabled(false);
        // The line above only repeats what the database already holds, so it must not leave the
        // user marked for another save.
        user.SetIsModified(false);
    }
}

void TServiceUser::SaveUser(TUser& user, TResultRec& result) {
    SaveList({&user}, result);
    // Read after the save, so a new user's ID is the one it has then. After a failure Value keeps
    // what SaveList put there.
    if (result.IsOk)
        result.Value = user.Id();
}

void TServiceUser::SaveList(const QList<TUser*>& list, TResultRec& result) {
    QList<TItemDBBase*> items;
    for (TUser* user : list)
        items.append(user);
    TListSave::SaveList(
        items, [this](TItemDBBase& item, TResultRec& row) { WriteUser(static_cast<TUser&>(item), row); },
        result);
    if (!result.IsOk)
        return;
    for (TUser* user : list) {
        // Users without a typed password, and deleted ones, are passed over and keep their
        // password state.
        if (!user->Password().trimmed().isEmpty() && !user->IsDeleted()) {
            user->SetHasPassword(true);
            // Remembered and put back around SetPassword, so forgetting the typed text does not
            // change whether the user counts as modified.
            const bool modified = user->IsModified();
            user->SetPassword(QString());
            user->SetIsModified(modified);
        }
    }
}
