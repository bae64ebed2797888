#pragma once

#include "cItemDictionaryItem.h"

// The system dictionaries every database carries, read by fixed ID.
namespace TSystemDictionary {
constexpr qint32 AccessGroups = 1;
constexpr qint32 AccessRights = 2;
constexpr qint32 AccessLevels = 3;
constexpr qint32 DataTypes = 4; // closed: no items can be added
constexpr qint32 WeightUnits = 5;
} // namespace TSystemDictionary

// A named value list. Dictionaries 1 to 300 are built into every database;
// user dictionaries have IDs above 300.
class TDictionary : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)

public:
    TDictionary();

    // Base fields, active flag and new copies of the items; ItemsNotLoaded
    // stays as it is.
    void CopyFrom(const TDictionary& source);
    // Hands the ID to every item, so that new items of a new dictionary are
    // stored under it.
    void SetId(qint32 value) override;

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool value);

    bool ItemsNotLoaded() const { return itemsNotLoaded_; }
    void SetItemsNotLoaded(bool value) { itemsNotLoaded_ = value; }

    TDictionaryItemList& Items() { return items_; }
    const TDictionaryItemList& Items() const { return items_; }

private:
    bool isActive_ = true;
    bool itemsNotLoaded_ = true;
    TDictionaryItemList items_;
};

using TDictionaryPtr = std::shared_ptr<TDictionary>;
using TDictionaryList = QList<TDictionaryPtr>;
