#pragma once

#include "cDataSourceDictionaries.h"
#include "cServiceDictionary.h"

#include <memory>

// Keeper of all dictionaries and their items: answers look-ups (item and
// unit names, the items a value may take) for the whole program and holds
// the editable copies of the user dictionaries (IDs above 300) behind the
// dictionaries window. Getters other than GetDictionaries hand out copies.
class TManagerDictionaries {
public:
    static TManagerDictionaries* GetInstance();
    static void ReleaseInstance();

    bool ReloadNeeded = true;

    TDictionaryList GetDictionaries();
    void GetUserDictionaries(TDictionaryList& target);
    // Copies of all items of the dictionary, active or not.
    void GetDictionaryItems(TDictionaryItemList& target, qint32 idDictionary);
    // Copies of the active items plus item keepItemId, so a value chosen
    // before its item was switched off can still be shown.
    void GetActiveDictionaryItems(qint32 idDictionary, qint32 keepItemId, TDictionaryItemList& target);
    QString GetItemName(qint32 idItem);
    QString GetUnitName(qint32 idUnit);

    TDataSourceDictionaries* GetDataSourceDictionaries();
    TDataSourceDictionaryItems* GetDataSourceItems() { return &dataSourceItems_; }
    void CopyUserDictionaries();
    void ClearUserDictionaries();

    void AddDictionary(TResultRec& result);
    void AddDictionaryItem(TResultRec& result);
    void DeleteDictionary(int row, TResultRec& result);
    // row: the item's index within the focused dictionary.
    void DeleteDictionaryItem(int row, TResultRec& result);
    bool IsModified() const;
    void ValidateDictionaries(TResultRec& result);
    void SaveDictionaries(TResultRec& result);
    // Saves one item in its own transaction; answers (and remembers) its ID.
    qint32 SaveDictionaryItem(TDictionaryItem& item, TResultRec& result);
    qint32 LastSavedItemId() const { return lastSavedItemId_; }

    const TDictionaryList& EditDictionaries() const { return editDictionaries_; }

private:
    TManagerDictionaries();
    void LoadIfNeeded();
    TDictionaryPtr FindDictionary(qint32 idDictionary);

    TServiceDictionary service_;
    TDictionaryList dictionaries_;
    TDictionaryList editDictionaries_;
    TDataSourceDictionaries dataSourceDictionaries_;
    TDataSourceDictionaryItems dataSourceItems_;
    qint32 lastSavedItemId_ = 0;

    static std::unique_ptr<TManagerDictionaries> instance_;
};
