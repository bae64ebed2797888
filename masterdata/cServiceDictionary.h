#pragma once

#include "cItemDictionary.h"
#include "uResultRec.h"

// Database access of dictionaries and their items; the same rules as
// TServiceElementType.
class TServiceDictionary {
public:
    // Every dictionary with all its items (one item query per dictionary).
    bool LoadDictionaries(TDictionaryList& target);
    bool LoadDictionaryItems(qint32 idDictionary, TDictionaryItemList& target);

    void SaveDictionary(TDictionary& item, TResultRec& result);
    // Leaves InfoMessage of the result as it was.
    void SaveDictionaryItem(TDictionaryItem& item, TResultRec& result);
    // Every modified dictionary and item in one transaction; on failure Value
    // is the index of the failing item's dictionary.
    void SaveAll(const TDictionaryList& dictionaries, TResultRec& result);
};
