#include "cDataSourceBase.h"

TDataSourceBase::TDataSourceBase(QObject* parent) : QAbstractTableModel(parent) {}

qint32 TDataSourceBase::NullAsInt(const QVariant& value) {
    return value.isNull() ? 0 : value.toInt();
}

bool TDataSourceBase::NullAsBool(const QVariant& value) {
    return value.isNull() ? false : value.toBool();
}

QString TDataSourceBase::NullAsText(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

QVariant TDataSourceBase::GetValue(int row, int column) const {
    if (row < 0 || row >= RecordCount() || column < 0 || column >= ColumnTotal())
        return QVariant();
    return ReadCell(row, column);
}

bool TDataSourceBase::SetValue(int row, int column, const QVariant& value) {
    if (row < 0 || row >= RecordCount() || column < 0 || column >= ColumnTotal() || !IsWritable(column))
        return false;
    WriteCell(row, column, value);
    modified_ = true;
    RowChanged(row);
    return true;
}

void TDataSourceBase::DataChanged() {
    beginResetModel();
    endResetModel();
}

int TDataSourceBase::AppendRow(const std::function<void()>& append) {
    const int row = RecordCount();
    beginInsertRows(QModelIndex(), row, row);
    append();
    endInsertRows();
    return row;
}

void TDataSourceBase::RowChanged(int row) {
    // A write may change other cells of the row too (a picked attribute type
    // brings its data type, kind and name).
    emit dataChanged(index(row, 0), index(row, ColumnTotal() - 1));
}

void TDataSourceBase::AllRowsChanged() {
    if (RecordCount() > 0)
        emit dataChanged(index(0, 0), index(RecordCount() - 1, ColumnTotal() - 1));
}

int TDataSourceBase::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RecordCount();
}

int TDataSourceBase::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnTotal();
}

QVariant TDataSourceBase::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return GetValue(index.row(), index.column());
}

bool TDataSourceBase::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return SetValue(index.row(), index.column(), value);
}

Qt::ItemFlags TDataSourceBase::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (IsWritable(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant TDataSourceBase::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnTotal())
        return QVariant();
    return ColumnName(section);
}
