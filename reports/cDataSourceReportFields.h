#pragma once

#include "cItemReports.h"

#include <QAbstractTableModel>

#include <functional>

// The wizard's grid over the report manager's field list (not owned).
// Columns: 0 IdField, 1 Checked, 2 IdAttributeType, 3 data type, 4 kind,
// 5 ValueStr. Every edit and move sets IsModified; the manager clears it
// when it hands the source out.
class TDataSourceReportFields : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn {
        colIdField,
        colChecked,
        colIdAttributeType,
        colIdDataType,
        colIdKind,
        colValueStr,
        ColumnCount
    };

    explicit TDataSourceReportFields(TReportFieldList* list, QObject* parent = nullptr);

    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // Runs a change of the whole list (a reload, a clear) and tells the views.
    void ChangeList(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }

    // Sets both filter values on a row that exists.
    void SetFilterValue(int row, qint32 idValue, const QString& valueStr);
    // The row changes place with its neighbour; false (nothing changes) for
    // a row that has none in that direction.
    bool MoveDown(int row);
    bool MoveUp(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool Move(int row, int delta);

    TReportFieldList* list_;
    bool modified_ = false;
};
