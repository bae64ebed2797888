#pragma once

#include "uListKitView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

class QAbstractItemModel;
class QLabel;

// The footer of the weighings list: the row count under the number, the
// display unit's name under the unit, and sums and averages under the
// weights. Every row's weight is converted from the row's own unit to the
// display unit before it is added, so rows in kg, g and t add up. While the
// list still loads, rows that arrive are added to the totals as they come,
// and every cell is marked as not final.
class TWeightingListFooter : public THeaderAlignedRow {
    Q_OBJECT
public:
    enum class TKind { Count, UnitName, SumAndAverage, Sum, Average };
    struct TColumn {
        int Column = -1;
        TKind Kind = TKind::Sum;
    };
    struct TTotals {
        double Sum = 0;
        int Rows = 0;
    };

    TWeightingListFooter(QTableView* view, QWidget* parent = nullptr);

    // unitRole: the role under which the unit column gives the unit's ID.
    void SetColumns(const QList<TColumn>& columns, int unitColumn, int unitRole = Qt::EditRole);
    void SetTargetUnit(qint32 idUnit, const QString& unitName);
    qint32 TargetUnit() const { return FTargetUnit; }
    // Recomputes every cell over the rows of the model (the rows that pass
    // the grid's filter); the model's columns are those of the source.
    void Recompute(const QAbstractItemModel* rows);
    // Recomputes once the current burst of changes is over: a filter change
    // reports every removed stretch of rows on its own, and summing after
    // each of them would take the square of the rows.
    void Invalidate(const QAbstractItemModel* rows);
    // Adds rows first..last of the model (rows that just arrived) to the
    // totals; a recompute that is due anyway takes them in instead.
    void AddRows(const QAbstractItemModel* rows, int first, int last);
    // Marks the cells as not final while the list loads.
    void SetLoading(bool loading);
    bool IsLoading() const { return FLoading; }
    // The text of a column's cell as shown; empty when it has none.
    QString Text(int column) const;

    // The total of one column in the target unit (Null counts as 0).
    static TTotals Totals(const QAbstractItemModel* rows, int valueColumn, int unitColumn, qint32 targetUnit,
                          int unitRole = Qt::EditRole);
    // The same over rows first..last only.
    static TTotals Totals(const QAbstractItemModel* rows, int first, int last, int valueColumn,
                          int unitColumn, qint32 targetUnit, int unitRole = Qt::EditRole);
    // Rounded to 4 decimals; empty only when no row passes (a real 0 is "0").
    static QString SumText(const TTotals& totals);
    static QString AverageText(const TTotals& totals);

private:
    void Render(int rowCount);

    QList<TColumn> FColumns;
    QHash<int, TTotals> FTotals; // per sum column
    bool FLoading = false;
    int FUnitColumn = -1;
    int FUnitRole = Qt::EditRole;
    qint32 FTargetUnit = 0;
    QString FUnitName;
    QPointer<const QAbstractItemModel> FRows;
    QPointer<QTableView> FView;
    QTimer FPending;
};
