/*
 * Supplies an editable grid of activities whose running numbers follow the list order. Appending,
 * deleting and moving all end in a renumbering pass, which also tells the views that the rows
 * changed. Deleted activities stay in the list but are skipped by the count. Moves swap no
 * contents: the object itself changes place.
 */
#include "cDataSourceQjActivities.h"

using namespace TDataSourceColumns;

namespace {

// Builds a column for a double from a getter and setter pair. An emptied cell arrives as null and
// is stored as 0.0; text that is not a number also gives 0.0, as QVariant converts it so.
TDataSourceColumn<TItemQjActivity> RealColumn(const char* name, double (TItemQjActivity::*read)() const,
                                              void (TItemQjActivity::*write)(double)) {
    return {name, [read](const TItemQjActivity& i) { return QVariant((i.*read)()); },
            [write](TItemQjActivity& i, const QVariant& v) { (i.*write)(v.isNull() ? 0.0 : v.toDouble()); }};
}

} // namespace

TDataSourceQjActivities::TDataSourceQjActivities(TItemQjActivityList* list, QObject* parent)
    : TDataSourceList<TItemQjActivity>(
          list,
          {TBaseColumns<TItemQjActivity>::Id(),
           IntColumn<TItemQjActivity>("Nr", &TItemQjActivity::Nr, &TItemQjActivity::SetNr),
           IntColumn<TItemQjActivity>("IdActivity", &TItemQjActivity::IdActivity,
                                      &TItemQjActivity::SetIdActivity),
           TextColumn<TItemQjActivity>("Desc", &TItemQjActivity::Desc, &TItemQjActivity::SetDesc),
           RealColumn("Target", &TItemQjActivity::Target, &TItemQjActivity::SetTarget),
           RealColumn("Tolerance", &TItemQjActivity::Tolerance, &TItemQjActivity::SetTolerance),
           BoolColumn<TItemQjActivity>("IsEnabled", &TItemQjActivity::IsEnabled,
                                       &TItemQjActivity::SetIsEnabled),
           TBaseColumns<TItemQjActivity>::IsModified(), TBaseColumns<TItemQjActivity>::IsDeleted()},
          parent),
      list_(list) {}

int TDataSourceQjActivities::AppendRecord() {
    // The base call adds the row, and the pass after it gives the number. With activities 1, 2 and
    // a deleted one in the list, the new one gets 3.
    const int row = TDataSourceList<TItemQjActivity>::AppendRecord();
    Renumber();
    return row;
}

void TDataSourceQjActivities::Clear() {
    beginResetModel();
    list_->clear();
    endResetModel();
    SetModified(true);
}

bool TDataSourceQjActivities::DeleteRecord(int row) {
    TItemQjActivityPtr activity = GetItem(row);
    if (!activity)
        return false;
    activity->SetIsDeleted(true);
    // The activity must be flagged before this pass so that it is left out. Deleting the second of
    // 1, 2, 3 leaves 1, 2, 2: the deleted one keeps its 2 and the last moves up to 2. The pass
    // notifies all rows, so no separate row notice is needed.
    Renumber();
    SetModified(true);
    return true;
}

bool TDataSourceQjActivities::MoveDown(int row) {
    return Move(row, row + 1);
}

bool TDataSourceQjActivities::MoveUp(int row) {
    return Move(row, row - 1);
}

bool TDataSourceQjActivities::Move(int row, int target) {
    // Both ends are tested before the views are told of a move, since beginMoveRows must be
    // followed by a real one. Moving row 0 up gives target -1 and stops here.
    if (row < 0 || row >= list_->size() || target < 0 || target >= list_->size())
        return false;
    // The views' destination is the row the moved one goes before, counted
    // before the move.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), target > row ? target + 1 : target);
    // The list takes the final index, unlike the views. Moving row 1 down passes 2 here but 3 to
    // beginMoveRows; moving row 2 up passes 1 to both.
    list_->move(row, target);
    endMoveRows();
    Renumber();
    SetModified(true);
    return true;
}

void TDataSourceQjActivities::Renumber() {
    qint32 nr = 0;
    // Counts afresh from 1 on each call, so the result depends on list order and deleted flags
    // alone, not on the earlier numbers.
    for (const TItemQjActivityPtr& activity : *list_)
        if (!activity->IsDeleted())
            activity->SetNr(++nr);
    AllRowsChanged();
}
