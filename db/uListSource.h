#pragma once

#include "uListKit.h"
#include "uListLoader.h"
#include "uListRows.h"

#include <QStringList>
#include <QVector>

// The grid source of a list read from the database: its rows come from a
// TListLoader off the window thread and are kept as typed columns. Each
// grid column shows one result column, found by name without regard to case
// (result columns no grid column names are ignored; a grid column the
// result lacks stays Null). Blocks arrive as appended rows, and the source
// is loading until the last one. A load that breaks off leaves no rows: a
// part of a list is never shown as the list.
class TListSource : public TGridDataSource {
    Q_OBJECT
public:
    // fields: per grid column, the result column it shows.
    TListSource(QList<TGridColumn> columns, QStringList fields, QObject* parent = nullptr);

    // Empties the rows and starts reading the statement; a running load is
    // cancelled (its rows never show). False (and error) when the load
    // could not start; the rows stay empty then.
    bool Start(const TListStatement& statement, QString* error = nullptr);
    // Cancels a running load and empties the rows.
    void Clear();
    TListLoader& Loader() { return FLoader; }
    // Bytes the rows hold.
    qsizetype BytesUsed() const { return FRows.BytesUsed(); }

signals:
    // The end of a load: ok after its last row; else why it stopped (the
    // rows are empty then).
    void LoadFinished(bool ok, const QString& error);

protected:
    int RowCount() const override { return FRowCount; }
    // The value of the grid column's field.
    QVariant Value(int row, int column) const override;
    // The field of a grid column as an integer (0 for Null).
    qint64 IntegerAt(int row, int column) const;

private:
    void OnBlock(const TListBlockPtr& block);
    void OnFinished(bool ok, const QString& error);
    void MapFields();

    QStringList FFields;
    TListLoader FLoader;
    TListRowSet FRows;
    int FRowCount = 0;
    QVector<int> FRowColumn; // per grid column, the rows' column or -1
};
