/*
 * Offers a finished report table to a grid as a read-only model. Cells come straight from the
 * table, while the header roles pass on each column's label, name and visibility together with
 * fixed settings for sorting, filtering and sums.
 */
#include "cDataSourceReportTable.h"

#include "uListKit.h"

TDataSourceReportTable::TDataSourceReportTable(const TReportTable* table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

// The model does not notice changes to the table, so this has to follow each refill; the reset
// makes views drop their cached sizes and read everything again.
void TDataSourceReportTable::Refresh() {
    beginResetModel();
    endResetModel();
}

// Without a table both counts are 0, and the range checks in data and headerData then return
// before table_ is used.
int TDataSourceReportTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : table_->RowCount();
}

int TDataSourceReportTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : table_->ColumnCount();
}

QVariant TDataSourceReportTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const QVariant value = table_->At(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole: {
        const TReportColumn& column = table_->Column(index.column());
        // A text column flagged NumericText is aligned right like the true number columns.
        const bool number = column.Type == TReportColumnType::Integer ||
                            column.Type == TReportColumnType::Decimal || column.NumericText;
        return QVariant::fromValue(
            Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default:
        return QVariant();
    }
}

QVariant TDataSourceReportTable::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range get Qt's default, which is the section number counted
    // from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TReportColumn& column = table_->Column(section);
    switch (role) {
    case Qt::DisplayRole:
        return column.Label;
    case ListKit::ColumnNameRole:
        return column.Name;
    case ListKit::ColumnHiddenRole:
        return !column.Visible;
    case ListKit::ColumnSortableRole:
        return true;
    case ListKit::ColumnFilterRole:
        return int(TFilterKind::Contains);
    case ListKit::ColumnSumRole:
        return int(TSumKind::None);
    default:
        return QVariant();
    }
}
