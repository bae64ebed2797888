#pragma once

#include "cDataSourceBase.h"
#include "cItemDictionary.h"

// Dictionaries: 0 Id, 1 Name, 2 IsActive, 3 IsModified, 4 IsDeleted, 5 IdAuthor.
class TDataSourceDictionaries : public TDataSourceList<TDictionary> {
public:
    explicit TDataSourceDictionaries(TDictionaryList* list, QObject* parent = nullptr);

    TDictionaryPtr GetDictionary(int row) const { return GetItem(row); }
    // Marks a dictionary and all its items deleted; built-in ones stay.
    bool DeleteRecord(int row);
};

// Items of the focused dictionary, same columns.
class TDataSourceDictionaryItems : public TDataSourceDetail<TDictionary, TDictionaryItem> {
public:
    explicit TDataSourceDictionaryItems(TDataSourceDictionaries* master, QObject* parent = nullptr);

    TDictionaryPtr GetMasterDictionary() const { return GetMasterItem(); }
    // Appends a new item to the focused dictionary: its index, -1 without a
    // focused dictionary, -2 for the closed data-type dictionary.
    int AppendRecord();
    bool DeleteRecord(int row);
};
