#pragma once

#include "uListKit.h"

#include <functional>

class TItemDBBase;

// A grid column as the user and access windows declare them: check columns
// filter by flag, the others by contained text.
TGridColumn EntityColumn(const QString& name, const QString& caption, TColumnKind kind = TColumnKind::Text,
                         bool editable = false, bool hidden = false, int maxLength = 0,
                         TFilterKind filter = TFilterKind::Contains);

// The grid state of an entity row: deleted, else modified, else normal.
TRowState EntityRowState(const TItemDBBase* entity);

// Base of the grids over an edit copy of entities that a window saves as a
// whole: new rows are appended as new entities, a deleted row is only marked
// (built-in rows are refused), rows show their modified and deleted state,
// and only rows that are no built-in ones and that the current user may
// change with the grid's right are editable.
class TDataSourceEntities : public TGridDataSource {
    Q_OBJECT
public:
    void BeginRebuild() { beginResetModel(); }
    void EndRebuild() { endResetModel(); }
    // Marks a row deleted; built-in rows are refused.
    bool DeleteRow(int row);

protected:
    TDataSourceEntities(QList<TGridColumn> columns, int editRight, QObject* parent);

    virtual TItemDBBase* Entity(int row) const = 0;
    // Marks the entity of a deleted row, and what goes with it.
    virtual void MarkDeleted(TItemDBBase& entity);
    // Appends the row that append() adds to the list; answers its row.
    int AppendRow(const std::function<void()>& append);

    TRowState RowState(int row) const override;
    bool IsRowEditable(int row) const override;

private:
    int FEditRight;
};
