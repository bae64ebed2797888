#pragma once

#include "uReportTable.h"

#include <QAbstractTableModel>

// The report table for a list grid: the view's rows, every column with its
// label as caption and its name, visibility and kind in the list kit's
// header roles, so the grid windows of the list kit show it as they show a
// list. Reads only; the table is not owned.
class TDataSourceReportTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSourceReportTable(const TReportTable* table, QObject* parent = nullptr);

    // Tells the views that the table was filled again.
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TReportTable* table_;
};
