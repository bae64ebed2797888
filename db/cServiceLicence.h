#pragma once

#include "uResultRec.h"

#include <QList>

#include <functional>

class TLicence;

// Reads and writes the licensee records through LICENCE_SELECT_LIST and
// LICENCE_INSERT_UPDATE on the shared connection.
class TServiceLicence {
public:
    // The logged-in user's ID, stamped on every write (0 until set).
    void SetCurrentUserIdSource(std::function<qint32()> source) { m_currentUserId = std::move(source); }

    // Replaces the list's records by the stored ones (deleted records left
    // out); the record whose ID is idLicence is the active one. Nothing is
    // read without a connection; false on a database error.
    bool SelectList(QList<TLicence*>& list, qint32 idLicence, TResultRec& result);
    // Writes one modified record inside the running transaction. Answers 1
    // (inserted: NEW_ID becomes its ID), 2 (updated) and 3 (a new record
    // that arrived deleted) succeed; any other answer fails naming the record.
    void InsertUpdate(TLicence& licence, TResultRec& result);
    // The modified records in one transaction; the first failure rolls it
    // back, Value is that record's index, and every record gets back the ID
    // and modified flag it had, so a retry writes them all again.
    void SaveList(const QList<TLicence*>& list, TResultRec& result);

private:
    std::function<qint32()> m_currentUserId;
};
