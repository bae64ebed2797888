/*
 * Writes entities in one transaction and keeps the objects in memory in step with its outcome.
 * Track takes an item's state before it changes, Written notes the status of its row, and Commit
 * or Fail finishes the save. The tracked rows are shared with a callback that runs when the
 * transaction ends, so a save that joined an outer transaction settles its items only when the
 * owner ends it.
 */
#include "uRecordSave.h"

#include "cConnectionFb.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uTransactionEnd.h"

#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

// The rows of one save and what happens to them when the transaction they
// were written in ends. The connection may end it after the save object is
// gone (a joined transaction), and rows may be gone by then too.
struct TRecordSave::TRows {
    struct TTracked {
        // Becomes null when the item is deleted, so End skips items that didn't outlive the
        // transaction.
        QPointer<TItemDBBase> Item;
        TItemDBBase::TSaveState Before;
        int Status = 0; // 0: tracked, not written
    };
    std::vector<TTracked> Tracked;
    bool ReviveKeptRow = false;
    bool Ended = false;

    TTracked* Find(const TItemDBBase& item) {
        for (TTracked& tracked : Tracked)
            if (tracked.Item == &item)
                return &tracked;
        return nullptr;
    }

    void End(bool committed) {
        if (Ended)
            return;
        // End can be reached from the deferred callback and from Fail or the destructor for the
        // same rollback; only the first call acts, so later changes to an item aren't undone.
        Ended = true;
        if (committed) {
            for (const TTracked& row : Tracked) {
                // A tracked item that was not written keeps its modified flag, as its own changes
                // are still not stored.
                if (!row.Item || row.Status == 0)
                    continue;
                if (row.Status == 4 && ReviveKeptRow)
                    row.Item->SetIsDeleted(false);
                row.Item->SetIsModified(false);
            }
            return;
        }
        // Latest first, so a parent's ID comes back after its children's and
        // the children end with the parent ID they had.
        for (auto row = Tracked.rbegin(); row != Tracked.rend(); ++row)
            if (row->Item)
                row->Item->RestoreSaveState(row->Before);
    }
};

TRecordSave::TRecordSave(TResultRec& result, TConnectionFb* connection, TOptions options)
    : m_result(result), m_connection(connection), m_options(std::move(options)),
      m_rows(std::make_shared<TRows>()) {
    THelpFunctions::InitResultRec(m_result);
    m_rows->ReviveKeptRow = m_options.ReviveKeptRow;
    if (!m_connection || !m_connection->IsConnected()) {
        m_result.Info = m_options.NoConnectionText;
        return;
    }
    // A transaction already running is joined, not nested: this save then neither commits it nor
    // rolls it back on destruction.
    m_own = !m_connection->InTransaction();
    if (m_own && !m_connection->BeginTransaction()) {
        const QString error =
            m_connection->IsConnected() ? m_connection->Connection().lastError().text() : QString();
        m_result.Info = error.isEmpty() ? m_options.NoConnectionText : error;
        return;
    }
    // Captures the shared rows, not this, since the callback may run after the save object is
    // gone.
    TransactionEnd::Defer(*m_connection, [rows = m_rows](bool committed) { rows->End(committed); });
    m_open = true;
}

TRecordSave::~TRecordSave() {
    if (IsOpen() && m_own) {
        m_connection->Rollback();
        m_rows->End(false);
    }
}

void TRecordSave::Track(TItemDBBase& item) {
    // Only the first call takes the state. An item tracked with ID 0 that then gets ID 57 still
    // goes back to 0, however often it is tracked again.
    if (!m_rows->Find(item))
        m_rows->Tracked.push_back({&item, item.CaptureSaveState(), 0});
}

void TRecordSave::Written(TItemDBBase& item, int status) {
    Track(item);
    m_rows->Find(item)->Status = status;
}

bool TRecordSave::ExecInsertUpdate(QSqlQuery& query, TItemDBBase& item, const QString& alreadyExists,
                                   qint32 failIndex) {
    if (!IsOpen())
        return false;
    Track(item);
    if (!m_connection->Exec(query) || !query.next()) {
        const QString error = query.lastError().text();
        Fail(error.isEmpty() ? m_options.NothingStoredText : error, failIndex);
        return false;
    }
    const int status = query.value(QStringLiteral("STATUS")).toInt();
    const int newId = query.value(QStringLiteral("NEW_ID")).toInt();
    query.finish();
    return Apply(item, status, newId, alreadyExists, failIndex);
}

bool TRecordSave::Apply(TItemDBBase& item, int status, int newId, const QString& alreadyExists,
                        qint32 failIndex) {
    if (!IsOpen())
        return false;
    // Has to come before SetId: a state taken later would hold the new ID, and a rollback would
    // keep it.
    Track(item);
    if (status == -1) {
        Fail(alreadyExists, failIndex);
        return false;
    }
    if (!IsStored(status)) {
        Fail(m_options.NothingStoredText, failIndex);
        return false;
    }
    if (status == 1)
        item.SetId(newId);
    if (status == 4)
        m_remark = strtxtDeactivationMessage001();
    Written(item, status);
    m_lastStatus = status;
    return true;
}

void TRecordSave::Fail(const QString& info, qint32 failIndex) {
    // The rollback happens once; a later call still replaces the result's message and index.
    if (m_open && !m_finished) {
        m_finished = true;
        // Also a joined transaction: the owner must not commit half a save.
        m_connection->Rollback();
        m_rows->End(false);
    }
    m_result.IsOk = false;
    m_result.Value = failIndex;
    m_result.Info = info;
}

bool TRecordSave::Commit(qint32 failIndex) {
    if (!IsOpen())
        return false;
    // For a joined transaction nothing is committed here: the result is ok, but the items stay
    // modified until the owner's commit runs the callback.
    if (m_own && !m_connection->Commit()) {
        const QString error =
            m_connection->IsConnected() ? m_connection->Connection().lastError().text() : QString();
        Fail(error.isEmpty() ? m_options.NothingStoredText : error, failIndex);
        return false;
    }
    m_finished = true;
    m_result.IsOk = true;
    m_result.InfoMessage = m_remark;
    return true;
}
