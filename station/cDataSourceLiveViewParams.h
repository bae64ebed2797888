#pragma once

#include "cDataSourceBase.h"
#include "cItemLiveViewParam.h"

// The grid of the live-view parameters over the manager's edit copies.
// Columns: 0 Id, 1 IsActive, 2 Name, 3 Value, 4 IsModified, 5 IsDeleted.
class TDataSourceLiveViewParams : public TDataSourceList<TLiveViewParam> {
public:
    explicit TDataSourceLiveViewParams(TLiveViewParamList* list, QObject* parent = nullptr);

    // Appends an empty parameter and answers its row (AppendRecord).
    // Flags the row's parameter deleted; false outside the list.
    bool DeleteRecord(int row);
};
