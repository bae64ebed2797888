/*
 * Shows a list of report fields as a flat table with six columns and changes that list in place.
 * Cell edits come through setData, a filter's two values through SetFilterValue, and reordering
 * through MoveUp and MoveDown, which share Move. Each successful change sets modified_ before the
 * views are told, so a slot that reacts to the signal already sees IsModified as true.
 */
#include "cDataSourceReportFields.h"

TDataSourceReportFields::TDataSourceReportFields(TReportFieldList* list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

// A missing list counts as zero rows. The other methods compare their row with this count before
// they touch list_, so this test also protects them from a null pointer.
int TDataSourceReportFields::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !list_ ? 0 : int(list_->size());
}

int TDataSourceReportFields::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TDataSourceReportFields::data(const QModelIndex& index, int role) const {
    // Display and edit roles share the same raw value; for instance, colChecked answers a bool and
    // not a check state.
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const TReportField& field = *list_->at(index.row());
    switch (index.column()) {
    case colIdField:
        return field.IdField();
    case colChecked:
        return field.Checked();
    case colIdAttributeType:
        return field.IdAttributeType();
    case colIdDataType:
        return field.IdDataType();
    case colIdKind:
        return field.IdKind();
    case colValueStr:
        return field.ValueStr();
    default:
        return QVariant();
    }
}

bool TDataSourceReportFields::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::EditRole)
        return false;
    TReportField& field = *list_->at(index.row());
    // A null written clears the cell to 0, false or an empty text.
    switch (index.column()) {
    case colIdField:
        field.SetIdField(value.toInt());
        break;
    case colChecked:
        field.SetChecked(value.toBool());
        break;
    case colIdAttributeType:
        field.SetIdAttributeType(value.toInt());
        break;
    case colIdDataType:
        field.SetIdDataType(value.toInt());
        break;
    case colIdKind:
        field.SetIdKind(value.toInt());
        break;
    case colValueStr:
        field.SetValueStr(value.isNull() ? QString() : value.toString());
        break;
    // An unknown column leaves before modified_ is set and before any signal.
    default:
        return false;
    }
    modified_ = true;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TDataSourceReportFields::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// The id value has no column of its own and cannot be written through setData. Both values are set
// first and then announced by one signal over the whole row, so a view does not see half of the
// change.
void TDataSourceReportFields::SetFilterValue(int row, qint32 idValue, const QString& valueStr) {
    if (row < 0 || row >= rowCount())
        return;
    list_->at(row)->SetIdValue(idValue);
    list_->at(row)->SetValueStr(valueStr);
    modified_ = true;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

bool TDataSourceReportFields::Move(int row, int delta) {
    const int target = row + delta;
    if (row < 0 || row >= rowCount() || target < 0 || target >= rowCount())
        return false;
    // The reset must begin before the list is touched. After the row is taken out, inserting at
    // target puts it at its final place: with A, B, C, moving row 0 by 1 leaves B, C and then
    // gives B, A, C.
    beginResetModel();
    // The moved row becomes a fresh copy of itself, so views holding the
    // old object see it leave.
    const TReportFieldPtr old = list_->takeAt(row);
    // The old object is held in old until Assign has copied its content.
    auto copy = std::make_shared<TReportField>(old->OrderKey());
    copy->Assign(*old);
    list_->insert(target, copy);
    modified_ = true;
    endResetModel();
    return true;
}

bool TDataSourceReportFields::MoveDown(int row) {
    return Move(row, 1);
}

// Row 0 gives target -1, which Move refuses without a reset and without setting modified_.
bool TDataSourceReportFields::MoveUp(int row) {
    return Move(row, -1);
}
