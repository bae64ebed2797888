#include "uListSave.h"

#include "cConnectionFb.h"
#include "cItemDBBase.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QSqlError>
#include <QSqlQuery>

#include <exception>
#include <vector>

namespace {

void RestoreAll(const QList<TItemDBBase*>& items, const std::vector<TItemDBBase::TSaveState>& states) {
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i))
            items.at(i)->RestoreSaveState(states.at(size_t(i)));
}

} // namespace

void TListSave::SaveList(const QList<TItemDBBase*>& items, const TRowWriter& writer, TResultRec& result,
                         TConnectionFb* connection) {
    THelpFunctions::InitResultRec(result);
    bool anyModified = false;
    for (const TItemDBBase* item : items)
        anyModified = anyModified || (item && item->IsModified());
    if (!anyModified) {
        result.IsOk = true;
        return;
    }
    TConnectionFb* db = connection ? connection : TConnectionFb::GetInstance();
    if (!db->IsConnected())
        return;

    std::vector<TItemDBBase::TSaveState> states;
    states.reserve(size_t(items.size()));
    for (const TItemDBBase* item : items)
        states.push_back(item ? item->CaptureSaveState() : TItemDBBase::TSaveState{});

    const bool ownTransaction = !db->InTransaction();
    if (ownTransaction && !db->BeginTransaction()) {
        result.Info = db->IsConnected() ? db->Connection().lastError().text() : QString();
        return;
    }

    auto fail = [&](int index, const QString& info) {
        db->Rollback();
        RestoreAll(items, states);
        result.IsOk = false;
        result.Value = index;
        result.Info = info;
    };

    QString lastRemark;
    for (int index = 0; index < items.size(); ++index) {
        TItemDBBase* item = items.at(index);
        if (!item || !item->IsModified())
            continue;
        TResultRec row;
        THelpFunctions::InitResultRec(row);
        try {
            writer(*item, row);
        } catch (const std::exception& e) {
            row.IsOk = false;
            row.Info = QString::fromLocal8Bit(e.what());
        }
        if (!row.IsOk) {
            fail(index, row.Info);
            return;
        }
        if (!row.InfoMessage.isEmpty())
            lastRemark = row.InfoMessage;
    }
    if (ownTransaction && !db->Commit()) {
        fail(-1, db->IsConnected() ? db->Connection().lastError().text() : QString());
        return;
    }
    result.IsOk = true;
    result.InfoMessage = lastRemark;
}

void TListSave::ApplyStatus(int status, int newId, TItemDBBase& item, const QString& alreadyExists,
                            TResultRec& rowResult) {
    rowResult.Value = status;
    switch (status) {
    case 1:
        // Through SetId, so children saved after the row carry its new ID.
        item.SetId(newId);
        rowResult.ValueID = newId;
        break;
    case 2:
        rowResult.ValueID = item.Id();
        break;
    case 3:
        break;
    case 4:
        // The database kept the row (deactivated) instead of deleting it.
        item.SetIsDeleted(false);
        rowResult.ValueID = item.Id();
        rowResult.InfoMessage = strtxtDeactivationMessage001();
        break;
    case -1:
        rowResult.IsOk = false;
        rowResult.Info = alreadyExists;
        return;
    default:
        rowResult.IsOk = false;
        return;
    }
    item.SetIsModified(false);
    rowResult.IsOk = true;
}

void TListSave::ExecInsertUpdate(QSqlQuery& query, TItemDBBase& item, const QString& alreadyExists,
                                 TResultRec& rowResult, TConnectionFb* connection) {
    TConnectionFb* db = connection ? connection : TConnectionFb::GetInstance();
    if (!db->Exec(query) || !query.next()) {
        rowResult.IsOk = false;
        rowResult.Info = query.lastError().text();
        return;
    }
    const int status = query.value(QStringLiteral("STATUS")).toInt();
    const int newId = query.value(QStringLiteral("NEW_ID")).toInt();
    query.finish();
    ApplyStatus(status, newId, item, alreadyExists, rowResult);
}
