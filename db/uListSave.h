#pragma once

#include "uResultRec.h"

#include <QList>
#include <QString>

#include <functional>

class QSqlQuery;
class TConnectionFb;
class TItemDBBase;

// How the services store a list of entities, on the one save of every
// entity write (uRecordSave.h: statuses, transaction, rollback):
// - rows in list order, only rows flagged modified; each is written by a row
//   writer, usually through ExecInsertUpdate, which leaves the procedure's
//   STATUS in the row's Value;
// - the first failing row stops the save: Value is that row's index in the
//   list, and every entity of the list gets back the ID and modified flag it
//   had before the save, also one a writer changed besides its own row;
// - a row kept on status 4 shows as not deleted again;
// - after the commit the rows written are no longer modified and InfoMessage
//   is the last remark of a row (the deactivation remark of status 4).
class TListSave {
public:
    TListSave() = delete;

    // Writes one modified row inside the list's transaction and fills the
    // row's result (usually through ExecInsertUpdate).
    using TRowWriter = std::function<void(TItemDBBase& item, TResultRec& rowResult)>;

    // connection: the shared one unless given.
    static void SaveList(const QList<TItemDBBase*>& items, const TRowWriter& writer, TResultRec& result,
                         TConnectionFb* connection = nullptr);

    template <typename T>
    static void SaveList(const QList<T*>& items, const std::function<void(T&, TResultRec&)>& writer,
                         TResultRec& result, TConnectionFb* connection = nullptr) {
        QList<TItemDBBase*> base;
        base.reserve(items.size());
        for (T* item : items)
            base.append(item);
        SaveList(
            base,
            [&writer](TItemDBBase& item, TResultRec& rowResult) { writer(static_cast<T&>(item), rowResult); },
            result, connection);
    }

    // Runs a prepared "EXECUTE PROCEDURE <ENTITY>_INSERT_UPDATE(…)" whose
    // values are bound, and applies its STATUS and NEW_ID to the item.
    // alreadyExists is the area's message for status -1.
    // The row stays modified until the list's transaction commits.
    static void ExecInsertUpdate(QSqlQuery& query, TItemDBBase& item, const QString& alreadyExists,
                                 TResultRec& rowResult, TConnectionFb* connection = nullptr);
    // The status rules alone: a new row takes its ID, Value is the status.
    static void ApplyStatus(int status, int newId, TItemDBBase& item, const QString& alreadyExists,
                            TResultRec& rowResult);
};
