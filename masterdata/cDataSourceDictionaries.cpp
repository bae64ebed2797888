/*
 * Supplies a master grid of dictionaries and a detail grid of the items of the focused one. The
 * detail source asks the master for the focused dictionary and works on the list inside it, so
 * both grids act on the same objects. Deleting sets flags, and a dictionary's flag is passed on to
 * its items.
 */
#include "cDataSourceDictionaries.h"

TDataSourceDictionaries::TDataSourceDictionaries(TDictionaryList* list, QObject* parent)
    : TDataSourceList<TDictionary>(
          list,
          {TBaseColumns<TDictionary>::Id(), TBaseColumns<TDictionary>::Name(),
           TBaseColumns<TDictionary>::IsActive(), TBaseColumns<TDictionary>::IsModified(),
           TBaseColumns<TDictionary>::IsDeleted(), TBaseColumns<TDictionary>::IdAuthor()},
          parent) {}

bool TDataSourceDictionaries::DeleteRecord(int row) {
    return MarkDeleted(row, [](TDictionary& dictionary) {
        for (const TDictionaryItemPtr& item : dictionary.Items())
            item->SetIsDeleted(true);
    });
}

// The accessor returns a reference because appended items have to land in the dictionary's own
// list; a copy would lose them.
TDataSourceDictionaryItems::TDataSourceDictionaryItems(TDataSourceDictionaries* master, QObject* parent)
    : TDataSourceDetail<TDictionary, TDictionaryItem>(
          master, [](TDictionary& dictionary) -> TDictionaryItemList& { return dictionary.Items(); },
          {TBaseColumns<TDictionaryItem>::Id(), TBaseColumns<TDictionaryItem>::Name(),
           TBaseColumns<TDictionaryItem>::IsActive(), TBaseColumns<TDictionaryItem>::IsModified(),
           TBaseColumns<TDictionaryItem>::IsDeleted(), TBaseColumns<TDictionaryItem>::IdAuthor()},
          parent) {}

int TDataSourceDictionaryItems::AppendRecord() {
    TDictionaryPtr dictionary = GetMasterDictionary();
    if (!dictionary)
        return -1;
    if (dictionary->Id() == TSystemDictionary::DataTypes)
        return -2;
    auto item = std::make_shared<TDictionaryItem>();
    // The item gets its owner's ID before it joins the list, so the link is already there when the
    // new row appears.
    item->SetIdDictionary(dictionary->Id());
    return AppendChild(item);
}

bool TDataSourceDictionaryItems::DeleteRecord(int row) {
    return MarkDeleted(row);
}
