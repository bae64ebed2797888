#pragma once

#include "uListKit.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>

// What the weighings list grid shows over the rows of the list query: the
// fixed columns and the custom-value columns, names instead of IDs (users,
// scales, weighing types, units, kinds, statuses), weights with the
// decimals of the row's scale, deleted rows struck out in red, edited rows
// in blue, the column highlight styles, and the check column of the status
// change. The rows stay in the source (the list manager's data source); this
// model only reads them, finding the source's columns by field name without
// regard to case.
class TDataSourceWeightingListView : public TGridDataSource {
    Q_OBJECT
public:
    // The raw value of a cell (the ID behind a name, the number behind a
    // status text).
    static constexpr int RawValueRole = Qt::UserRole + 700;

    enum class TLookup { None, User, Scale, WeighingType, Unit, Kind, Status, ErpMark, CheckedRow };

    struct TColumnDef {
        TGridColumn Grid;
        QString Field;
        TLookup Lookup = TLookup::None;
        bool IsWeight = false;  // decimals of the row's scale
        bool FooterSum = false; // footer items of a custom column
        bool FooterAvg = false;
    };

    // The fixed columns, then one per existing active attribute type among
    // 400..449, 6, 9, 10; with the weighing status the check column first
    // and status names in the column of type 400.
    static QList<TColumnDef> BuildColumns(bool useStatus);

    explicit TDataSourceWeightingListView(const QList<TColumnDef>& columns, QObject* parent = nullptr);

    void SetSource(QAbstractItemModel* source);
    QAbstractItemModel* Source() const { return FSource; }
    const QList<TColumnDef>& Defs() const { return FDefs; }

    // Names of users, scales, weighing types, units, kinds and statuses, and
    // the scales' decimals, read again (every refresh).
    void ReloadLookups();

    qint32 IdAt(int row) const;
    int RowOfId(qint32 id) const;
    bool IsRowDeleted(int row) const;
    // A field of a row by its name in the list query.
    QVariant FieldValue(int row, const QString& field) const;

    // The checked rows (weighing IDs), for the status change.
    const QSet<qint32>& CheckedIds() const { return FChecked; }
    void SetChecked(int row, bool checked);
    void SetCheckedIds(const QSet<qint32>& ids);
    void ClearChecked();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Background of a column highlight style (0 none, 1 green, 2 blue,
    // 3 red, 4 yellow, 5 pink).
    static QVariant StyleBackground(int style);

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;

private:
    void MapSourceColumns();
    QVariant Raw(int row, int column) const;
    int SourceColumn(const QString& field) const;
    int AccuracyOf(int row) const;
    bool IsRowEdited(int row) const;

    QList<TColumnDef> FDefs;
    QPointer<QAbstractItemModel> FSource;
    QList<QMetaObject::Connection> FConnections;
    QHash<QString, int> FSourceColumns; // lower-case field -> source column
    QList<int> FMapped;                 // per own column, the source column or -1
    int FIdColumn = -1;
    int FScaleColumn = -1;
    int FDeletedColumn = -1;
    int FModifiedColumn = -1;
    int FCreatedColumn = -1;
    int FEditedColumn = -1;
    QSet<qint32> FChecked;
    QHash<qint32, QString> FUsers;
    QHash<qint32, QString> FScales;
    QHash<qint32, int> FAccuracy;
    QHash<qint32, QString> FWeighingTypes;
    QHash<qint32, QString> FUnits;
    QHash<qint32, QString> FKinds;
    QHash<qint32, QString> FStatuses;
};
