#include "uListSave.h"

#include "cConnectionFb.h"
#include "cItemDBBase.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uRecordSave.h"

#include <QSqlError>
#include <QSqlQuery>

#include <exception>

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
    TRecordSave save(result, db, {.ReviveKeptRow = true, .NoConnectionText = {}, .NothingStoredText = {}});
    if (!save.IsOpen())
        return;
    // Every entity of the list, also those a writer changes besides its own
    // row (children take a new parent's ID).
    for (TItemDBBase* item : items)
        if (item)
            save.Track(*item);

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
            save.Fail(row.Info, index);
            return;
        }
        // A writer that skipped its row, or stored it its own way, leaves no
        // status: the row keeps what the writer made of it.
        if (TRecordSave::IsStored(row.Value))
            save.Written(*item, row.Value);
        if (!row.InfoMessage.isEmpty())
            save.SetRemark(row.InfoMessage);
    }
    save.Commit(-1);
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
