#pragma once

#include "cDataSourceBase.h"
#include "cItemElement.h"

// The element list grid, read-only: 0 Id, 1 Code, 2 Name, 3 IdElementType,
// 4 IsActive, 5 IsModified, 6 IsDeleted, 7 CustomValue1.
class TDataSourceElements : public TDataSourceList<TElement> {
public:
    explicit TDataSourceElements(TElementList* list, QObject* parent = nullptr);

    TElementPtr GetElement(int row) const { return GetItem(row); }
    // Built-in rows (IDs 1 to 300) stay as they are.
    bool DeleteRecord(int row) { return MarkDeleted(row); }
    // Runs a change of the whole list (a reload) with the views told.
    void ResetWith(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }
};
