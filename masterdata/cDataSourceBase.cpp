/*
 * Serves records to Qt views as a flat table. View calls go through data and setData to GetValue
 * and SetValue, which check the bounds before ReadCell or WriteCell runs, so those two get only
 * positions inside the table from here. Changes made outside SetValue need one of the notifying
 * methods, or attached views keep showing old content.
 */
#include "cDataSourceBase.h"

TDataSourceItemsBase::TDataSourceItemsBase(QObject* parent) : QAbstractTableModel(parent) {}

qint32 TDataSourceItemsBase::NullAsInt(const QVariant& value) {
    return value.isNull() ? 0 : value.toInt();
}

bool TDataSourceItemsBase::NullAsBool(const QVariant& value) {
    return value.isNull() ? false : value.toBool();
}

QString TDataSourceItemsBase::NullAsText(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

QVariant TDataSourceItemsBase::GetValue(int row, int column) const {
    if (row < 0 || row >= RecordCount() || column < 0 || column >= ColumnTotal())
        return QVariant();
    return ReadCell(row, column);
}

bool TDataSourceItemsBase::SetValue(int row, int column, const QVariant& value) {
    if (row < 0 || row >= RecordCount() || column < 0 || column >= ColumnTotal() || !IsWritable(column))
        return false;
    WriteCell(row, column, value);
    // Set on every accepted write, even when the new value equals the old one.
    modified_ = true;
    RowChanged(row);
    return true;
}

void TDataSourceItemsBase::DataChanged() {
    // A reset invalidates persistent indexes, so views lose their selection and current cell; the
    // dataChanged signals below keep them.
    beginResetModel();
    endResetModel();
}

int TDataSourceItemsBase::AppendRow(const std::function<void()>& append) {
    // The row is counted before append runs and announced as a single insertion, so append must
    // add exactly one record, at the end. With 3 records the new row is 3.
    const int row = RecordCount();
    beginInsertRows(QModelIndex(), row, row);
    append();
    endInsertRows();
    return row;
}

void TDataSourceItemsBase::RowChanged(int row) {
    // A write may change other cells of the row too (a picked attribute type
    // brings its data type, kind and name).
    emit dataChanged(index(row, 0), index(row, ColumnTotal() - 1));
}

void TDataSourceItemsBase::AllRowsChanged() {
    // Without records the last index would be row -1, which is not a valid index to signal.
    if (RecordCount() > 0)
        emit dataChanged(index(0, 0), index(RecordCount() - 1, ColumnTotal() - 1));
}

int TDataSourceItemsBase::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : RecordCount();
}

int TDataSourceItemsBase::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnTotal();
}

QVariant TDataSourceItemsBase::data(const QModelIndex& index, int role) const {
    // Both roles give the same value, so an editor opens with what the cell holds; other roles get
    // nothing.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return GetValue(index.row(), index.column());
}

bool TDataSourceItemsBase::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return SetValue(index.row(), index.column(), value);
}

Qt::ItemFlags TDataSourceItemsBase::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (IsWritable(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant TDataSourceItemsBase::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnTotal())
        return QVariant();
    return ColumnName(section);
}
