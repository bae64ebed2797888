#pragma once

#include "cServiceLicence.h"
#include "uResultRec.h"

#include <QList>

class TLicence;

// Process-wide keeper of the licensee records: the loaded list that receipts
// and reports read the active record from, and the edit copies the settings
// window works on until OK.
class TManagerLicence {
public:
    static TManagerLicence* GetInstance();
    static void ReleaseInstance();
    TManagerLicence() = default;
    ~TManagerLicence();
    TManagerLicence(const TManagerLicence&) = delete;
    TManagerLicence& operator=(const TManagerLicence&) = delete;

    TServiceLicence& Service() { return m_service; }
    // The settings window sets it after it saved the records.
    void SetReloadNeeded(bool value) { m_reload = value; }

    // The stored records, read again when a reload is due. A read that fails
    // keeps the reload due, so the next call tries again.
    const QList<TLicence*>& GetLicences();
    // The record named by IdLicence of the current settings; null when none.
    TLicence* GetActiveLicence();
    // Copies of the stored records for the settings window.
    QList<TLicence*>& GetEditList();
    void ClearEditList();
    // The edit list as it stands (no new copies).
    QList<TLicence*>& EditList() { return m_editLicences; }
    // A new record (ID 0, modified) at the end of the edit list.
    TLicence* AddLicence();
    // Marks a record deleted (saved with IS_DELETED); the built-in records
    // (IDs 1 to 300) are refused. Deleting the active record clears
    // IdLicence of the settings' edit copy.
    void DeleteLicence(TLicence& licence, TResultRec& result);
    // Makes the record the only active one of the edit list; a deleted record
    // is refused (result.Info says why) and nothing changes.
    bool SetActiveLicence(TLicence& licence, TResultRec& result);
    // Writes the edit list in one transaction.
    void SaveEditList(TResultRec& result);
    // The ID of the first active record of the edit list that is not
    // deleted; current when there is none.
    qint32 ActiveEditLicenceId(qint32 current) const;

private:
    static TManagerLicence* FInstance;
    TServiceLicence m_service;
    bool m_reload = true;
    QList<TLicence*> m_licences;
    QList<TLicence*> m_editLicences;
};
