/*
 * Caches the dictionaries read through the service and answers look-ups from that cache, while
 * editing runs on a second list of copies. The cache is filled on first use and again whenever
 * ReloadNeeded is set. GetDataSourceDictionaries refills the edit list and hands out the data
 * source that sits on it; adding and deleting then go through the data sources, and
 * SaveDictionaries validates the edit list before passing it to the service. Nothing here copies
 * the edit list back into the cache, which picks up saved changes through a reload.
 */
#include "cManagerDictionaries.h"

#include "uHelpFunctions.h"
#include "uMasterDataAccess.h"
#include "uMasterDataTexts.h"

std::unique_ptr<TManagerDictionaries> TManagerDictionaries::instance_;

// Uses new instead of std::make_unique because the constructor is private. The test and the
// creation are not locked against each other, so calls belong on one thread.
TManagerDictionaries* TManagerDictionaries::GetInstance() {
    if (!instance_)
        instance_.reset(new TManagerDictionaries());
    return instance_.get();
}

// Destroys the caches, the edit copies and both data sources, so pointers obtained from
// GetDataSourceDictionaries or GetDataSourceItems must not be used afterwards. A later GetInstance
// starts with a new object that loads again.
void TManagerDictionaries::ReleaseInstance() {
    instance_.reset();
}

// The data sources keep addresses of members: the first points at the edit list, the second at the
// first. The edit list is therefore cleared and refilled in place, and the members must stay
// declared in this order.
TManagerDictionaries::TManagerDictionaries()
    : dataSourceDictionaries_(&editDictionaries_), dataSourceItems_(&dataSourceDictionaries_) {}

// The flag is cleared only by a successful load, so after a failure the next look-up tries again.
void TManagerDictionaries::LoadIfNeeded() {
    if (ReloadNeeded)
        ReloadNeeded = !service_.LoadDictionaries(dictionaries_);
}

// Returns the cached object itself, not a copy, which lets GetDictionaryItems store loaded items
// in it. Null means that no dictionary has this ID.
TDictionaryPtr TManagerDictionaries::FindDictionary(qint32 idDictionary) {
    LoadIfNeeded();
    for (const TDictionaryPtr& dictionary : dictionaries_) {
        if (dictionary->Id() == idDictionary)
            return dictionary;
    }
    return nullptr;
}

namespace {
TDictionaryPtr CopyOf(const TDictionary& source) {
    auto copy = std::make_shared<TDictionary>();
    copy->CopyFrom(source);
    return copy;
}

TDictionaryItemPtr CopyOf(const TDictionaryItem& source) {
    auto copy = std::make_shared<TDictionaryItem>();
    copy->CopyFrom(source);
    return copy;
}

// The limit itself is excluded: 300 is not a user dictionary, 301 is.
bool IsUserDictionary(const TDictionary& dictionary) {
    return dictionary.Id() > 300;
}
} // namespace

// The list is returned by value, but its pointers still lead to the cached dictionaries, so a
// change made through them changes what every later look-up sees.
TDictionaryList TManagerDictionaries::GetDictionaries() {
    LoadIfNeeded();
    return dictionaries_;
}

void TManagerDictionaries::GetUserDictionaries(TDictionaryList& target) {
    target.clear();
    LoadIfNeeded();
    for (const TDictionaryPtr& dictionary : dictionaries_) {
        if (IsUserDictionary(*dictionary))
            target.append(CopyOf(*dictionary));
    }
}

void TManagerDictionaries::GetDictionaryItems(TDictionaryItemList& target, qint32 idDictionary) {
    target.clear();
    TDictionaryPtr dictionary = FindDictionary(idDictionary);
    if (!dictionary)
        return;
    // Items are fetched when a dictionary is first asked for them. The flag is cleared only after
    // a successful load, so a failed one is repeated at the next call, and this call copies
    // whatever items are present.
    if (dictionary->ItemsNotLoaded() && service_.LoadDictionaryItems(dictionary->Id(), dictionary->Items()))
        dictionary->SetItemsNotLoaded(false);
    for (const TDictionaryItemPtr& item : dictionary->Items())
        target.append(CopyOf(*item));
}

// Filters the copies made by GetDictionaryItems, so the pointers can be handed on without copying
// again. With item 1 active, items 2 and 3 inactive and keepItemId 3, the target receives 1 and 3.
// A keepItemId that matches nothing adds nothing.
void TManagerDictionaries::GetActiveDictionaryItems(qint32 idDictionary, qint32 keepItemId,
                                                    TDictionaryItemList& target) {
    TDictionaryItemList all;
    GetDictionaryItems(all, idDictionary);
    target.clear();
    for (const TDictionaryItemPtr& item : all) {
        if (item->IsActive() || item->Id() == keepItemId)
            target.append(item);
    }
}

// Searches across all dictionaries and returns the first item with this ID, so it relies on item
// IDs being unique over the dictionaries and not just within one. An empty string means not found.
QString TManagerDictionaries::GetItemName(qint32 idItem) {
    LoadIfNeeded();
    for (const TDictionaryPtr& dictionary : dictionaries_) {
        for (const TDictionaryItemPtr& item : dictionary->Items()) {
            if (item->Id() == idItem)
                return item->Name();
        }
    }
    return QString();
}

QString TManagerDictionaries::GetUnitName(qint32 idUnit) {
    TDictionaryPtr units = FindDictionary(TSystemDictionary::WeightUnits);
    if (!units)
        return QString();
    for (const TDictionaryItemPtr& item : units->Items()) {
        if (item->Id() == idUnit)
            return item->Name();
    }
    return QString();
}

// Starts a fresh editing session: the edit copies are rebuilt from the cache, so edits not yet
// saved are dropped. The modified flags are reset last, after the refill and its change notice, so
// that IsModified reports only what the user does from here on.
TDataSourceDictionaries* TManagerDictionaries::GetDataSourceDictionaries() {
    LoadIfNeeded();
    CopyUserDictionaries();
    dataSourceDictionaries_.SetModified(false);
    dataSourceItems_.SetModified(false);
    return &dataSourceDictionaries_;
}

void TManagerDictionaries::CopyUserDictionaries() {
    editDictionaries_.clear();
    GetUserDictionaries(editDictionaries_);
    // The data source works directly on the list that was just replaced, so it has to be told that
    // its rows are different now.
    dataSourceDictionaries_.DataChanged();
}

void TManagerDictionaries::ClearUserDictionaries() {
    editDictionaries_.clear();
    dataSourceDictionaries_.DataChanged();
}

void TManagerDictionaries::AddDictionary(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.Value = dataSourceDictionaries_.AppendRecord();
}

void TManagerDictionaries::AddDictionaryItem(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.Value = dataSourceItems_.AppendRecord();
    // A value of 0 or more is the new row. The negative values are refusal codes of the data
    // source, each turned into its own message: -1, -2, and one text for the rest.
    if (result.Value >= 0)
        result.IsOk = true;
    else if (result.Value == -1)
        result.Info = strtxtManagerDictionaries007();
    else if (result.Value == -2)
        result.Info = strtxtManagerDictionaries001();
    else
        result.Info = strtxtManagerDictionaries002();
}

// Checks run from the row to the object to the user: the row must exist, the dictionary must be
// deletable, and the user must be allowed to change it. The record is touched only after all
// three, so a refusal leaves the edit list as it was.
void TManagerDictionaries::DeleteDictionary(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TDictionaryPtr dictionary = dataSourceDictionaries_.GetDictionary(row);
    if (!dictionary) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    if (!dictionary->CanBeDeleted()) {
        result.Info = strtxtManagerDictionaries003();
        return;
    }
    if (!TMasterDataAccess::CanModify(dictionary->IdAuthor(), TMasterDataAccess::RightDictionaries)) {
        result.Value = row;
        result.Info = strtxtManagerAccessGroup004();
        return;
    }
    dataSourceDictionaries_.DeleteRecord(row);
    result.IsOk = true;
}

void TManagerDictionaries::DeleteDictionaryItem(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (row < 0 || dataSourceItems_.GetMasterRecordIndex() < 0) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    TDictionaryPtr dictionary = dataSourceItems_.GetMasterDictionary();
    if (!dictionary || row >= dictionary->Items().size())
        return;
    const TDictionaryItemPtr& item = dictionary->Items().at(row);
    if (!item->CanBeDeleted()) {
        result.Info = strtxtManagerDictionaries004();
        return;
    }
    // The right is judged by the author of the item, not by the author of the dictionary that
    // holds it.
    if (!TMasterDataAccess::CanModify(item->IdAuthor(), TMasterDataAccess::RightDictionaries)) {
        result.Value = row;
        result.Info = strtxtManagerAccessGroup004();
        return;
    }
    dataSourceItems_.DeleteRecord(row);
    result.IsOk = true;
}

// Both data sources keep their own flag, so a change to items alone must be asked for separately.
bool TManagerDictionaries::IsModified() const {
    return dataSourceDictionaries_.IsModified() || dataSourceItems_.IsModified();
}

// Stops at the first failure. Value is an index into the edit list with deleted entries counted,
// so it can be used directly as a row: if row 0 is deleted and row 1 has a blank name, Value is 1.
// Names made only of spaces count as blank.
void TManagerDictionaries::ValidateDictionaries(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    for (int row = 0; row < editDictionaries_.size(); ++row) {
        const TDictionary& dictionary = *editDictionaries_.at(row);
        if (dictionary.IsDeleted())
            continue;
        if (dictionary.IsModified() && dictionary.Name().trimmed().isEmpty()) {
            result.IsOk = false;
            result.Value = row;
            result.Info = strtxtManagerDictionaries005();
            return;
        }
        // Items are checked in every dictionary that is kept, also when the
        // dictionary itself is unchanged: a renamed item must not be stored
        // without a name.
        for (const TDictionaryItemPtr& item : dictionary.Items()) {
            if (item->IsModified() && !item->IsDeleted() && item->Name().trimmed().isEmpty()) {
                result.IsOk = false;
                // This is the row of the dictionary, not of the item within it.
                result.Value = row;
                result.Info = strtxtManagerDictionaries006();
                return;
            }
        }
    }
}

// Without changes this succeeds without calling the service. A failed validation returns its row
// and message unchanged, and nothing is written.
void TManagerDictionaries::SaveDictionaries(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!IsModified()) {
        result.IsOk = true;
        return;
    }
    ValidateDictionaries(result);
    if (result.IsOk)
        service_.SaveAll(editDictionaries_, result);
}

qint32 TManagerDictionaries::SaveDictionaryItem(TDictionaryItem& item, TResultRec& result) {
    service_.SaveDictionaryItem(item, result);
    // The ID is read only after the service call, so one assigned while saving is the one
    // remembered and returned.
    lastSavedItemId_ = item.Id();
    return lastSavedItemId_;
}
