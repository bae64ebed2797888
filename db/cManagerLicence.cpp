/*
 * Keeps two lists of licence records: the stored ones, loaded through m_service when m_reload is
 * set, and copies for editing. GetEditList rebuilds the copies from the stored list, and
 * SaveEditList writes them back. The save does not refresh the stored list; that takes
 * SetReloadNeeded and the next GetLicences.
 */
#include "cManagerLicence.h"

#include "cItemLicence.h"
#include "cManagerSettings.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

TManagerLicence* TManagerLicence::FInstance = nullptr;

TManagerLicence* TManagerLicence::GetInstance() {
    if (!FInstance)
        FInstance = new TManagerLicence();
    return FInstance;
}

void TManagerLicence::ReleaseInstance() {
    delete FInstance;
    FInstance = nullptr;
}

TManagerLicence::~TManagerLicence() {
    qDeleteAll(m_licences);
    qDeleteAll(m_editLicences);
}

const QList<TLicence*>& TManagerLicence::GetLicences() {
    if (m_reload) {
        TResultRec result;
        if (m_service.SelectList(m_licences, TManagerSettings::GetInstance()->Settings()->IdLicence(),
                                 result))
            m_reload = false;
    }
    return m_licences;
}

TLicence* TManagerLicence::GetActiveLicence() {
    const qint32 id = TManagerSettings::GetInstance()->Settings()->IdLicence();
    for (TLicence* licence : GetLicences())
        if (licence->Id() == id)
            return licence;
    return nullptr;
}

// Each call deletes the former copies, so unsaved changes are lost and pointers to those records
// become invalid.
QList<TLicence*>& TManagerLicence::GetEditList() {
    ClearEditList();
    for (const TLicence* licence : GetLicences()) {
        auto* copy = new TLicence();
        copy->Assign(*licence);
        m_editLicences.append(copy);
    }
    return m_editLicences;
}

void TManagerLicence::ClearEditList() {
    qDeleteAll(m_editLicences);
    m_editLicences.clear();
}

TLicence* TManagerLicence::AddLicence() {
    auto* licence = new TLicence();
    // With two records in the list the new name carries the number 3. Records marked deleted count
    // too, because DeleteLicence leaves them in the list.
    licence->SetLicenceName(FormatMessageText(strtxtManagerLicence001(), {int(m_editLicences.size()) + 1}));
    licence->SetIsModified(true);
    m_editLicences.append(licence);
    return licence;
}

void TManagerLicence::DeleteLicence(TLicence& licence, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!THelpFunctions::IsDeletableId(licence.Id())) {
        result.Info = strtxtManagerLicence002();
        return;
    }
    // The record is only marked and stays in its list, so that SaveEditList can still pass the
    // deletion on.
    licence.SetIsDeleted(true);
    if (licence.IsActive())
        TManagerSettings::GetInstance()->EditSettings()->SetIdLicence(0);
    result.IsOk = true;
}

bool TManagerLicence::SetActiveLicence(TLicence& licence, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (licence.IsDeleted()) {
        result.Info = strtxtManagerLicence003();
        return false;
    }
    // Records are compared by address, so the licence must be an element of the edit list itself;
    // an equal copy from elsewhere would switch every entry off.
    for (TLicence* other : m_editLicences)
        other->SetIsActive(other == &licence);
    result.IsOk = true;
    return licence.IsActive();
}

void TManagerLicence::SaveEditList(TResultRec& result) {
    m_service.SaveList(m_editLicences, result);
}

qint32 TManagerLicence::ActiveEditLicenceId(qint32 current) const {
    for (const TLicence* licence : m_editLicences)
        if (licence->IsActive() && !licence->IsDeleted())
            return licence->Id();
    return current;
}
