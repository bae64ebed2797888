/*
 * Implements a dictionary that owns its items and passes its own ID on to them.
 */
#include "cItemDictionary.h"

TDictionary::TDictionary() = default;

void TDictionary::CopyFrom(const TDictionary& source) {
    AssignBase(source);
    isActive_ = source.isActive_;
    // The source must be another object, since the items are dropped before the source's are read.
    items_.clear();
    for (const TDictionaryItemPtr& item : source.items_) {
        auto copy = std::make_shared<TDictionaryItem>();
        copy->CopyFrom(*item);
        items_.append(copy);
    }
}

void TDictionary::SetId(qint32 value) {
    TItemDBBase::SetId(value);
    for (const TDictionaryItemPtr& item : items_)
        item->SetIdDictionary(value);
}

void TDictionary::SetIsActive(bool value) {
    if (isActive_ == value)
        return;
    isActive_ = value;
    SetIsModified(true);
}
