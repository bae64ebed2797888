#pragma once

#include "cItemDBBase.h"
#include "uRecordSave.h"
#include "uResultRec.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>

// A named value for a stored procedure. Values are always bound, never put
// into the SQL text.
struct TProcParam {
    QString Name;
    QVariant Value;
};

// Reads a selectable procedure ("select * from NAME(:A, :B)") row by row.
// False when the database could not be read; the caller then drops what it
// read, so a failed load never looks like a complete, short list.
bool SelectProcedureRows(const QString& procedure, const QList<TProcParam>& params,
                         const std::function<void(const QSqlQuery&)>& onRow);

// A loaded list is either complete or empty: a failed load drops what it read.
template <class TList> bool CompleteOrEmpty(bool ok, TList& target) {
    if (!ok)
        target.clear();
    return ok;
}

// The save of the master-data windows, on the one save of every entity write
// (uRecordSave.h: statuses, transaction, rollback): items are written one by
// one through their <ENTITY>_INSERT_UPDATE procedure with named parameters;
// a used name fails with the caller's text naming the item, any answer
// outside the contract with "nothing was stored"; a row kept on status 4
// stays deleted in the window. After the commit the written items are no
// longer modified; a failure gives every item written so far its ID and
// modified flag back, so the user can correct the fault and save again.
class TMasterDataSave : private TRecordSave {
public:
    explicit TMasterDataSave(TResultRec& result);

    // False when the save could not start (no connection, no transaction);
    // the result says why.
    using TRecordSave::IsOpen;

    // Writes item when it is modified. False when the write failed: the save
    // is then over, Value is failIndex and Info the reason.
    bool Write(TItemDBBase& item, const QString& procedure, const QList<TProcParam>& params,
               const QString& duplicateText, qint32 failIndex);
    // Answers the procedure's STATUS of the last successful Write (0 when the
    // item was not modified and nothing ran).
    qint32 LastStatus() const { return lastStatus_; }

    // Ends the save: commits (when the transaction is owned) and sets IsOk.
    // False, with everything rolled back and restored, when the commit failed.
    bool Commit();

    // A named row that is kept needs a name: refuses a modified, not deleted
    // item with a blank name before the database sees it. True when refused
    // (the save is then over, Value is failIndex and Info the text).
    bool RefuseBlankName(const TItemDBBase& item, const QString& text, qint32 failIndex);

    // Runs an executable procedure without the status contract (positions of
    // attributes); false on failure, the save is then over.
    bool Execute(const QString& procedure, const QList<TProcParam>& params, qint32 failIndex);

private:
    bool Run(const QString& procedure, const QList<TProcParam>& params, QSqlQuery& query, QString& error);

    TResultRec& result_;
    qint32 lastStatus_ = 0;
};

// Writes the list positions of the attributes of every type whose order
// changed, through procedure(ID, NUMBER_ON_LIST), in one save. Deleted rows
// count, so the remaining rows keep their relative order; rows never stored
// are skipped. A failure names the type's row in Value. After the commit no
// type's order is changed any more.
template <typename TTypeList>
void SaveAttributeOrder(const TTypeList& types, const QString& procedure, TResultRec& result) {
    TMasterDataSave save(result);
    if (!save.IsOpen())
        return;
    for (int typeRow = 0; typeRow < types.size(); ++typeRow) {
        const auto& type = *types.at(typeRow);
        if (!type.IsOrderChanged())
            continue;
        qint32 number = 0;
        for (const auto& attribute : type.Attributes()) {
            ++number;
            if (attribute->IsDeleted() || attribute->Id() <= 0)
                continue;
            if (!save.Execute(procedure, {{"ID", attribute->Id()}, {"NUMBER_ON_LIST", number}}, typeRow))
                return;
        }
    }
    if (save.Commit()) {
        for (const auto& type : types)
            type->SetIsOrderChanged(false);
    }
}
