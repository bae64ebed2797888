#pragma once

#include "cDataSourceBase.h"
#include "cItemQjActivity.h"

// Grid of a formula's activities: 0 Id, 1 Nr, 2 IdActivity, 3 Desc, 4 Target,
// 5 Tolerance, 6 IsEnabled, 7 IsModified, 8 IsDeleted. The element owns the
// list; the list operations keep Nr counting the activities not deleted 1, 2,
// … in list order (a deleted one keeps its last number).
class TDataSourceQjActivities : public TDataSourceList<TItemQjActivity> {
public:
    explicit TDataSourceQjActivities(TItemQjActivityList* list, QObject* parent = nullptr);

    // Appends a new activity numbered after the others; answers its row.
    int AppendRecord();
    // Empties the list (the stored rows stay in the database).
    void Clear();
    TItemQjActivityPtr GetActivity(int row) const { return GetItem(row); }
    // Flags the activity deleted; it stays in the list so the save sends the
    // flag. False outside the list.
    bool DeleteRecord(int row);
    // Moves the activity itself one place (whoever holds it keeps a valid
    // object at its new place). False, changing nothing, for the last / first
    // row or outside the list.
    bool MoveDown(int row);
    bool MoveUp(int row);
    void Renumber();

private:
    bool Move(int row, int target);

    TItemQjActivityList* list_;
};
