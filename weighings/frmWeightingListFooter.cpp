/*
 * Adds up the rows of the weighings grid and shows the results in labels lined up with its
 * columns. The figures live in FTotals: Recompute rebuilds them from the whole model, AddRows adds
 * only new rows to them, and Render writes them into the labels. Invalidate puts a Recompute off
 * through the FPending timer, and while that timer runs AddRows and SetLoading leave the drawing
 * to it. After SetColumns or SetTargetUnit a Recompute or Invalidate has to follow, since neither
 * of them touches the totals.
 */
#include "frmWeightingListFooter.h"

#include "uHelpFunctions.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>

namespace {
// At most 15 significant digits keep binary noise out of the text, and 'g' drops trailing zeros:
// 0.1 + 0.2 reads 0.3, and 12.5000 reads 12.5 with the locale's decimal mark.
QString Number(double value) {
    return QLocale().toString(THelpFunctions::RoundToDecimals(4, value), 'g', 15);
}
} // namespace

TWeightingListFooter::TWeightingListFooter(QTableView* view, QWidget* parent)
    : THeaderAlignedRow(view, parent), FView(view) {
    setObjectName(QStringLiteral("footerWeightings"));
    FPending.setSingleShot(true);
    // With a zero interval the timer fires once control is back in the event loop, so all changes
    // made in one go are already in the model by then.
    FPending.setInterval(0);
    connect(&FPending, &QTimer::timeout, this, [this] { Recompute(FRows); });
}

// Starting a running timer only restarts it, so many calls in a row end in one Recompute, over the
// model given last.
void TWeightingListFooter::Invalidate(const QAbstractItemModel* rows) {
    FRows = rows;
    FPending.start();
}

void TWeightingListFooter::SetColumns(const QList<TColumn>& columns, int unitColumn, int unitRole) {
    ClearCells();
    FColumns = columns;
    FUnitColumn = unitColumn;
    FUnitRole = unitRole;
    for (const TColumn& column : columns) {
        auto* label = new QLabel();
        label->setObjectName(QStringLiteral("footer_%1").arg(column.Column));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setMargin(2);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        // Room for a sum and an average on two lines.
        label->setText(QStringLiteral("0\n0"));
        // The height is taken from the two-line sample and outlasts the clear below, so the footer
        // does not grow when the first figures arrive.
        label->setMinimumHeight(label->sizeHint().height());
        label->clear();
        SetCell(column.Column, label);
    }
}

// The totals stay in the former unit until the next Recompute; an AddRows before it would mix
// amounts of two units in one sum.
void TWeightingListFooter::SetTargetUnit(qint32 idUnit, const QString& unitName) {
    FTargetUnit = idUnit;
    FUnitName = unitName;
}

TWeightingListFooter::TTotals TWeightingListFooter::Totals(const QAbstractItemModel* rows, int valueColumn,
                                                           int unitColumn, qint32 targetUnit, int unitRole) {
    return rows ? Totals(rows, 0, rows->rowCount() - 1, valueColumn, unitColumn, targetUnit, unitRole)
                : TTotals();
}

TWeightingListFooter::TTotals TWeightingListFooter::Totals(const QAbstractItemModel* rows, int first,
                                                           int last, int valueColumn, int unitColumn,
                                                           qint32 targetUnit, int unitRole) {
    TTotals totals;
    // An empty model arrives here as rows 0 to -1 and gives Rows = 0, which the text methods show
    // as an empty cell.
    if (!rows || valueColumn < 0 || first > last)
        return totals;
    // Rows without a weight count too, so they lower the average: 10, Null and 20 give a sum of 30
    // over 3 rows, an average of 10.
    totals.Rows = last - first + 1;
    for (int row = first; row <= last; ++row) {
        const QVariant value = rows->index(row, valueColumn).data(Qt::EditRole);
        const QVariant unit = unitColumn >= 0 ? rows->index(row, unitColumn).data(unitRole) : QVariant();
        // Without a target unit (0) the values are added as they stand, whatever the unit of their
        // row.
        totals.Sum += targetUnit > 0 ? THelpFunctions::ConvertWeightUnitVar(value, unit, targetUnit)
                                     : THelpFunctions::VarToFloatAny(value, 0);
    }
    return totals;
}

QString TWeightingListFooter::SumText(const TTotals& totals) {
    return totals.Rows > 0 ? Number(totals.Sum) : QString();
}

QString TWeightingListFooter::AverageText(const TTotals& totals) {
    return totals.Rows > 0 ? Number(totals.Sum / totals.Rows) : QString();
}

void TWeightingListFooter::Recompute(const QAbstractItemModel* rows) {
    // A direct call also settles a pending one, which would only repeat the same work.
    FPending.stop();
    FRows = rows;
    FTotals.clear();
    for (const TColumn& column : FColumns)
        if (column.Kind == TKind::SumAndAverage || column.Kind == TKind::Sum || column.Kind == TKind::Average)
            FTotals.insert(column.Column, Totals(rows, column.Column, FUnitColumn, FTargetUnit, FUnitRole));
    Render(rows ? rows->rowCount() : 0);
}

void TWeightingListFooter::AddRows(const QAbstractItemModel* rows, int first, int last) {
    // The totals can only be extended for the model they were built from, so a Recompute over that
    // model must have come first.
    if (FPending.isActive() || rows != FRows || !rows)
        return;
    for (auto it = FTotals.begin(); it != FTotals.end(); ++it) {
        const TTotals added = Totals(rows, first, last, it.key(), FUnitColumn, FTargetUnit, FUnitRole);
        // Sum and row count grow together, so the average stays exact: 30 over 3 rows plus new
        // rows of 5 and 10 gives 45 over 5, an average of 9.
        it->Sum += added.Sum;
        it->Rows += added.Rows;
    }
    Render(rows->rowCount());
}

void TWeightingListFooter::SetLoading(bool loading) {
    FLoading = loading;
    // With a Recompute pending the totals are out of date; it will draw them itself with the new
    // flag.
    if (!FPending.isActive())
        Render(FRows ? FRows->rowCount() : 0);
}

void TWeightingListFooter::Render(int rowCount) {
    // A figure of a list still loading is marked on every line.
    const QString mark = FLoading ? QStringLiteral(" …") : QString();
    const QString loading = tr("Still loading: the rows read so far");
    for (const TColumn& column : FColumns) {
        auto* label = qobject_cast<QLabel*>(Cell(column.Column));
        if (!label)
            continue;
        QFont font = label->font();
        font.setItalic(FLoading);
        label->setFont(font);
        switch (column.Kind) {
        case TKind::Count:
            label->setText(QLocale().toString(rowCount) + mark);
            label->setToolTip(FLoading ? loading : QString());
            break;
        case TKind::UnitName:
            label->setText(FUnitName);
            break;
        case TKind::SumAndAverage:
        case TKind::Sum:
        case TKind::Average: {
            // A column without an entry in FTotals yields zero rows here, which leaves its cell
            // empty.
            const TTotals totals = FTotals.value(column.Column);
            QStringList lines;
            if (column.Kind != TKind::Average && totals.Rows > 0)
                lines << QStringLiteral("Σ ") + SumText(totals) + mark;
            if (column.Kind != TKind::Sum && totals.Rows > 0)
                lines << QStringLiteral("Ø ") + AverageText(totals) + mark;
            label->setText(lines.join(QLatin1Char('\n')));
            // A figure cut at its left would read as another number: its
            // column widens to hold it.
            if (FView && FView->horizontalHeader()->sectionSize(column.Column) < label->sizeHint().width())
                FView->horizontalHeader()->resizeSection(column.Column, label->sizeHint().width());
            const QString what = column.Kind == TKind::SumAndAverage ? tr("Sum / average")
                                 : column.Kind == TKind::Sum         ? tr("Sum")
                                                                     : tr("Average");
            label->setToolTip(FLoading ? what + QLatin1Char('\n') + loading : what);
            break;
        }
        }
    }
}

QString TWeightingListFooter::Text(int column) const {
    // A pending Recompute is run at once, so the caller reads figures that match the rows. It
    // changes members and labels, hence the cast in this const method.
    if (FPending.isActive())
        const_cast<TWeightingListFooter*>(this)->Recompute(FRows);
    auto* label = qobject_cast<QLabel*>(Cell(column));
    return label ? label->text() : QString();
}
