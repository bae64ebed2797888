#pragma once

#include "uResultRec.h"

#include <QList>
#include <QString>

#include <functional>

class QSqlQuery;
class TConnectionFb;
class TItemDBBase;

// How every service stores a list of entities:
// - one transaction on the shared connection (joined when the caller already
//   runs one), rows in list order, only rows flagged modified;
// - each row is written by its <ENTITY>_INSERT_UPDATE procedure, whose
//   STATUS means 1 inserted (NEW_ID becomes the row's ID), 2 updated, 3 a new
//   row that arrived deleted and was not inserted, 4 deactivated instead of
//   deleted because other rows refer to it, -1 the name is already used,
//   0 nothing done;
// - the first failing row stops the save: the transaction is rolled back,
//   Value is that row's index in the list and every entity gets back the ID
//   and modified flag it had before the save, so nothing claims to be stored
//   that is not and a second attempt writes the same rows again;
// - on success the rows written are no longer modified and InfoMessage is the
//   last remark of a row (the deactivation remark of status 4).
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
    static void ExecInsertUpdate(QSqlQuery& query, TItemDBBase& item, const QString& alreadyExists,
                                 TResultRec& rowResult, TConnectionFb* connection = nullptr);
    // The status rules alone.
    static void ApplyStatus(int status, int newId, TItemDBBase& item, const QString& alreadyExists,
                            TResultRec& rowResult);
};
