/*
 * Holds what the entity grids share: column building, row states, and appending and deleting rows
 * of an edit copy. Derived classes supply the object behind a row through Entity, and the checks
 * here treat a null from it as no row.
 */
#include "cDataSourceEntities.h"

#include "cItemDBBase.h"
#include "cManagerAccessGroups.h"
#include "uHelpFunctions.h"

TGridColumn EntityColumn(const QString& name, const QString& caption, TColumnKind kind, bool editable,
                         bool hidden, int maxLength, TFilterKind filter) {
    TGridColumn column;
    column.Name = name;
    column.Caption = caption;
    column.Kind = kind;
    column.Editable = editable;
    column.Hidden = hidden;
    column.MaxLength = maxLength;
    // A check column gets the flag filter even if the caller passed another one.
    column.Filter = kind == TColumnKind::Check ? TFilterKind::Flag : filter;
    return column;
}

TRowState EntityRowState(const TItemDBBase* entity) {
    if (!entity)
        return TRowState::Normal;
    if (entity->IsDeleted())
        return TRowState::Deleted;
    return entity->IsModified() ? TRowState::Modified : TRowState::Normal;
}

TDataSourceEntities::TDataSourceEntities(QList<TGridColumn> columns, int editRight, QObject* parent)
    : TGridDataSource(std::move(columns), parent), FEditRight(editRight) {}

int TDataSourceEntities::AppendRow(const std::function<void()>& append) {
    // The row count before the append is the new row's index, so append() must add exactly one
    // entity at the end of the list.
    const int row = RowCount();
    beginInsertRows(QModelIndex(), row, row);
    append();
    endInsertRows();
    SetModified(true);
    return row;
}

bool TDataSourceEntities::DeleteRow(int row) {
    TItemDBBase* entity = Entity(row);
    if (!entity || !THelpFunctions::IsDeletableId(entity->Id()))
        return false;
    // Virtual, so a derived class can mark dependent objects too. The row itself stays, hence a
    // change signal instead of a removal.
    MarkDeleted(*entity);
    SetModified(true);
    NotifyRowChanged(row);
    return true;
}

void TDataSourceEntities::MarkDeleted(TItemDBBase& entity) {
    entity.SetIsDeleted(true);
}

TRowState TDataSourceEntities::RowState(int row) const {
    return EntityRowState(Entity(row));
}

bool TDataSourceEntities::IsRowEditable(int row) const {
    const TItemDBBase* entity = Entity(row);
    // The id test comes first, so a built-in entity stays locked whatever rights the user has.
    return entity && THelpFunctions::IsDeletableId(entity->Id()) &&
           TManagerAccessGroups::GetInstance()->CanModify(entity->IdAuthor(), FEditRight);
}
