#pragma once

#include "cItemDBBase.h"
#include "uResultRec.h"

#include <QString>

#include <memory>

class QSqlQuery;
class TConnectionFb;

// One save of entity rows through their <ENTITY>_INSERT_UPDATE procedures.
// STATUS means:
//    1 inserted: NEW_ID becomes the row's ID at once, through SetId, so the
//      children written after it carry it;
//    2 updated; 3 a new row that arrived deleted and was not inserted;
//    4 a referenced row the database kept, deactivated, instead of deleting
//      it (the deactivation remark goes to InfoMessage);
//   -1 the name is used by another row: the save fails with the caller's text;
//    any other answer: the save fails, TOptions::NothingStoredText says why.
//
// Nothing is final before the commit of the transaction the rows were written
// in: only then are the written rows no longer modified. When the save fails,
// or that transaction is rolled back or lost, every row the save tracked gets
// back the ID and the modified flag it had, so nothing claims to be stored
// that is not and a second attempt writes the same rows again.
//
// The save joins a transaction that already runs on the connection (its owner
// commits it later, and the rows are final then) or runs one of its own. A
// failing save rolls back whatever runs: the rows it wrote so far must not be
// committed by the owner afterwards.
class TRecordSave {
public:
    // What the callers' saves do differently.
    struct TOptions {
        // A row kept on status 4 shows as not deleted after the commit.
        bool ReviveKeptRow = false;
        // Info when the save cannot start without a connection error text.
        QString NoConnectionText;
        // Info for a status outside the contract and for a failed commit
        // without an error text; empty leaves Info empty.
        QString NothingStoredText;
    };

    // result is set up (InitResultRec) and receives the outcome; connection
    // may be null or closed: the save is then not open.
    TRecordSave(TResultRec& result, TConnectionFb* connection, TOptions options);
    ~TRecordSave();
    TRecordSave(const TRecordSave&) = delete;
    TRecordSave& operator=(const TRecordSave&) = delete;

    // False when the save could not start; the result says why.
    bool IsOpen() const { return m_open && !m_finished; }
    TConnectionFb& Connection() const { return *m_connection; }

    // Takes item's ID and modified flag to give back on a rollback. Write
    // and Apply track their item; a caller tracks what a row writer may
    // change besides.
    void Track(TItemDBBase& item);

    // Runs the prepared, bound statement and applies its STATUS and NEW_ID
    // to item. False when the save is over (Value is failIndex, Info why).
    bool ExecInsertUpdate(QSqlQuery& query, TItemDBBase& item, const QString& alreadyExists,
                          qint32 failIndex);
    // The status rules alone; false when the save is over.
    bool Apply(TItemDBBase& item, int status, int newId, const QString& alreadyExists, qint32 failIndex);
    // A row written through the status contract by someone else (its ID
    // already taken): it is finished with the others at the commit.
    void Written(TItemDBBase& item, int status);
    // STATUS of the last applied row (0 before one).
    qint32 LastStatus() const { return m_lastStatus; }
    // The remark InfoMessage gets after the commit.
    void SetRemark(const QString& remark) { m_remark = remark; }

    // Ends the save as failed: everything is rolled back and given back.
    void Fail(const QString& info, qint32 failIndex);
    // Commits an own transaction (a joined one is its owner's to commit) and
    // sets IsOk. False, everything rolled back and given back, when the
    // commit failed: Value is failIndex.
    bool Commit(qint32 failIndex);

    // The statuses a row may answer and the save still go on.
    static bool IsStored(int status) { return status >= 1 && status <= 4; }

private:
    struct TRows;

    TResultRec& m_result;
    TConnectionFb* m_connection;
    TOptions m_options;
    bool m_open = false;
    bool m_own = false;
    bool m_finished = false;
    qint32 m_lastStatus = 0;
    QString m_remark;
    // Shared with the connection until its transaction ends.
    std::shared_ptr<TRows> m_rows;
};
