#pragma once

#include "cItemLiveViewData.h"

#include <QAbstractTableModel>
#include <QStringList>

// The read-only grid of the live-view preview rows. The view mode chooses
// the columns: modes 0 to 2 (per scale, per operator) show operator, scale,
// product, hour average and net sum (4 decimals) and the number of
// weighings; mode 3 (per production line) shows the line figures. Numbers
// are texts with a fixed number of decimals.
class TDataSourceLiveViewResult : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSourceLiveViewResult(const TItemLiveViewPreviewList* rows, QObject* parent = nullptr);

    int ViewMode() const { return m_mode; }
    // 0..3; any other value is refused (the mode stays).
    bool SetViewMode(int mode);
    // Column keys of the current mode, in order.
    QStringList ColumnNames() const;
    // Tells the views that the rows changed.
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The shown text of a cell; empty outside the rows or columns.
    QString CellText(int row, int column) const;

private:
    const TItemLiveViewPreviewList* m_rows;
    int m_mode = 0;
};
