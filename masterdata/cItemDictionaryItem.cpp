/*
 * Implements one dictionary entry, whose setters mark it modified only when the value differs.
 */
#include "cItemDictionaryItem.h"

TDictionaryItem::TDictionaryItem() = default;

void TDictionaryItem::CopyFrom(const TDictionaryItem& source) {
    // Copies the dictionary ID as well, so the copy still belongs to the source's dictionary.
    AssignBase(source);
    isActive_ = source.isActive_;
    idDictionary_ = source.idDictionary_;
}

void TDictionaryItem::SetIsActive(bool value) {
    if (isActive_ == value)
        return;
    isActive_ = value;
    SetIsModified(true);
}

void TDictionaryItem::SetIdDictionary(qint32 value) {
    if (idDictionary_ == value)
        return;
    idDictionary_ = value;
    SetIsModified(true);
}
