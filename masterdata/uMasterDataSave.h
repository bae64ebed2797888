#pragma once

#include "cItemDBBase.h"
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

// Writes the modified items of one save through their <ENTITY>_INSERT_UPDATE
// procedures in one transaction and applies the save contract:
//    1 inserted: the item takes NEW_ID through its ID setter (children follow)
//    2 updated, 3 a new row arrived deleted, 4 a refused deletion (the row was
//      kept and deactivated; the deactivation remark goes to InfoMessage)
//   -1 the name is used by another row: the save fails with the caller's text
//    any other answer: the save fails and says that nothing was stored.
// Nothing is final before the commit: when any write fails, the transaction is
// rolled back and every item written so far gets back the ID and modified
// flag it had, so the user can correct the fault and save again. After the
// commit the written items are no longer modified.
//
// A save joins a transaction that is already running on the shared
// connection (its owner then commits or rolls back) and otherwise owns one.
class TMasterDataSave {
public:
    explicit TMasterDataSave(TResultRec& result);
    ~TMasterDataSave();
    TMasterDataSave(const TMasterDataSave&) = delete;
    TMasterDataSave& operator=(const TMasterDataSave&) = delete;

    // False when the save could not start (no connection, no transaction);
    // the result says why.
    bool IsOpen() const { return open_; }

    // Writes item when it is modified. False when the write failed: the save
    // is then over, Value is failIndex and Info the reason.
    bool Write(TItemDBBase& item, const QString& procedure, const QList<TProcParam>& params,
               const QString& duplicateText, qint32 failIndex);
    // Answers the procedure's STATUS of the last successful Write (0 when the
    // item was not modified and nothing ran).
    qint32 LastStatus() const { return lastStatus_; }

    // Ends the save: commits (when the transaction is owned), clears the
    // modified flags of the written items and sets IsOk. False, with
    // everything rolled back and restored, when the commit failed.
    bool Commit();

    // A named row that is kept needs a name: refuses a modified, not deleted
    // item with a blank name before the database sees it. True when refused
    // (the save is then over, Value is failIndex and Info the text).
    bool RefuseBlankName(const TItemDBBase& item, const QString& text, qint32 failIndex);

    // Runs an executable procedure without the status contract (positions of
    // attributes); false on failure, the save is then over.
    bool Execute(const QString& procedure, const QList<TProcParam>& params, qint32 failIndex);

private:
    void Fail(const QString& info, qint32 failIndex);
    void RollBack();
    bool Run(const QString& procedure, const QList<TProcParam>& params, QSqlQuery& query, QString& error);

    struct TWritten {
        TItemDBBase* Item;
        TItemDBBase::TSaveState Before;
    };

    TResultRec& result_;
    bool open_ = false;
    bool ownsTransaction_ = false;
    bool finished_ = false;
    qint32 lastStatus_ = 0;
    QString lastInfoMessage_;
    QList<TWritten> written_;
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
