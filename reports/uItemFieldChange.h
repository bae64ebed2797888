#pragma once

#include "cItemDBBase.h"

// Stores a field of an item and marks the item modified when the value
// really changes (the setters of the report and alert items).
template <typename T> void ChangeItemField(TItemDBBase& item, T& field, const T& value) {
    if (field != value)
        item.SetIsModified(true);
    field = value;
}
