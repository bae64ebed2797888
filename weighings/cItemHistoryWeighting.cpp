/*
 * Shows earlier values of an edited weighing as a read-only grid. HistoryColumns names the columns
 * and Value maps the same positions to item getters, so a column added or moved in one must follow
 * in the other. Rows are read straight from the caller's list, which has to outlive this source.
 */
#include "cItemHistoryWeighting.h"

namespace {

QList<TGridColumn> HistoryColumns() {
    QList<TGridColumn> columns;
    for (const char* name : {"Id", "EditDate", "IdEditor", "IdAttributeType", "ValueText"}) {
        TGridColumn column;
        column.Name = QString::fromLatin1(name);
        column.Caption = column.Name;
        columns.append(column);
    }
    return columns;
}

} // namespace

TDataSourceWeightingsHistory::TDataSourceWeightingsHistory(TWeightingHistoryList* list, QObject* parent)
    : TGridDataSource(HistoryColumns(), parent), m_list(list) {
    SetReadOnly(true);
}

QVariant TDataSourceWeightingsHistory::Value(int row, int column) const {
    if (row < 0 || row >= m_list->size())
        return QVariant();
    const TWeightingHistoryItem& item = *m_list->at(row);
    switch (column) {
    case 0:
        return item.Id();
    case 1:
        return item.EditDate();
    case 2:
        return item.IdEditor();
    case 3:
        return item.IdAttributeType();
    case 4:
        return item.ValueText();
    default:
        return QVariant();
    }
}
