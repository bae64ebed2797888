#pragma once

#include "uListSource.h"

#include <QHash>
#include <QStringList>

// The grid source of the weighings list: every row a list or search
// procedure answered, one column per result column of the weighings list
// (names as the database spells them: "VALUE_NET", "CUSTOM_400", ...).
// Column names are matched without regard to case.
//
// A deleted weighing has the deleted row state; otherwise an edited one
// (IS_MODIFIED) the modified state. Values keep their database types and
// Null stays a null QVariant, so a missing pass value shows empty. The rows
// are read off the window thread and kept as typed columns (TListSource).
class TDataSourceWeightingList : public TListSource {
    Q_OBJECT
public:
    explicit TDataSourceWeightingList(QObject* parent = nullptr);

    // The result columns the grid knows, in grid order.
    static const QStringList& ColumnNames();

    // Column index by name without regard to case; -1 when unknown.
    int Column(const QString& name) const;
    QVariant ValueAt(int row, const QString& column) const;
    // The weighing ID of a row; 0 outside the rows.
    qint32 IdAt(int row) const;
    // The row of a weighing; -1 when it is not listed.
    int RowOfId(qint32 id) const;

    // Header text of a column (attribute names for the CUSTOM_n columns).
    void SetCaption(const QString& column, const QString& caption);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    TRowState RowState(int row) const override;

private:
    QHash<QString, int> m_columnByName;
    QHash<int, QString> m_captions;
    int m_idColumn = -1;
    int m_deletedColumn = -1;
    int m_modifiedColumn = -1;
};
