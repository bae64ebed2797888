/*
 * Helpers that move a grid to a record, set the focus and centre windows. Records are addressed by
 * their row in the source model, while a view shows rows that proxies may have sorted or filtered,
 * so the row is translated up through the proxy chain before it is selected. LocateGridRecord
 * searches the source model for a value and leaves the move to FocusGridRecord.
 */
#include "uWindowFunctions.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace {
// The model a view's records live in: below every proxy.
const QAbstractItemModel* SourceModelOf(const QAbstractItemModel* model) {
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        // A proxy without a source ends the walk and is itself taken as the source model.
        if (!proxy->sourceModel())
            break;
        model = proxy->sourceModel();
    }
    return model;
}

QModelIndex ViewIndexForSourceRow(const QAbstractItemModel* viewModel, int sourceRow, int column) {
    QList<const QAbstractProxyModel*> chain;
    const QAbstractItemModel* model = viewModel;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        if (!proxy->sourceModel())
            break;
        // The walk goes down from the view but mapping has to go up from the source, hence
        // prepend. For a filter over a sorter the chain becomes sorter, filter. A row that a proxy
        // filters out comes back as an invalid index.
        chain.prepend(proxy);
        model = proxy->sourceModel();
    }
    QModelIndex index = model->index(sourceRow, qMax(0, column));
    for (const QAbstractProxyModel* proxy : chain)
        index = proxy->mapFromSource(index);
    return index;
}
} // namespace

// A widget inside a hidden parent counts as not visible and is left alone, as is a null pointer.
void TWindowFunctions::SafeFocus(QWidget* control) {
    if (control && control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}

// The target is narrowed in steps, each overriding the one before: the first enabled child of the
// current group, then rowIndex among the view's top-level rows, then recordIndex among the source
// rows. A negative or too large index skips its step.
void TWindowFunctions::FocusGridRecord(QAbstractItemView* grid, int recordIndex, int columnIndex,
                                       bool expandGroup, int rowIndex) {
    if (!grid || !grid->model())
        return;
    QAbstractItemModel* model = grid->model();
    QModelIndex current = grid->currentIndex();
    auto* tree = qobject_cast<QTreeView*>(grid);
    // Children hang under column 0 by Qt's convention, so the current cell is moved there before
    // asking for them.
    if (expandGroup && tree && current.isValid() && model->hasChildren(current.siblingAtColumn(0))) {
        const QModelIndex group = current.siblingAtColumn(0);
        tree->expand(group);
        for (int r = 0; r < model->rowCount(group); ++r) {
            const QModelIndex child = model->index(r, 0, group);
            if (child.flags().testFlag(Qt::ItemIsEnabled)) {
                current = child;
                break;
            }
        }
    }
    if (rowIndex >= 0 && rowIndex < model->rowCount())
        current = model->index(rowIndex, qMax(0, current.column()));
    const QAbstractItemModel* source = SourceModelOf(model);
    if (recordIndex >= 0 && recordIndex < source->rowCount()) {
        const QModelIndex mapped = ViewIndexForSourceRow(model, recordIndex, qMax(0, current.column()));
        // A record that a filter hides has no index in the view; the target found so far then
        // stays.
        if (mapped.isValid()) {
            current = mapped;
            if (tree && current.parent().isValid())
                tree->expand(current.parent());
        }
    }
    // An index outside the columns, such as -1, picks the first column that is not hidden. If all
    // are hidden, the current column remains.
    if (current.isValid()) {
        int column = current.column();
        const int columnCount = model->columnCount(current.parent());
        if (columnIndex >= 0 && columnIndex < columnCount) {
            column = columnIndex;
        } else {
            // The first column the user can see.
            auto* table = qobject_cast<QTableView*>(grid);
            for (int c = 0; c < columnCount; ++c) {
                const bool hidden = (table && table->isColumnHidden(c)) || (tree && tree->isColumnHidden(c));
                if (!hidden) {
                    column = c;
                    break;
                }
            }
        }
        current = current.siblingAtColumn(column);
        // The whole row is selected while one cell becomes current, and the former selection is
        // dropped.
        grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        grid->scrollTo(current);
    }
    // Reached without a valid row too, so an empty grid still gets the keyboard focus.
    grid->setFocus();
}

// The column counts in the source model, and values are compared as their edit role gives them,
// not as displayed. The first match is focused; without one the grid stays as it is.
void TWindowFunctions::LocateGridRecord(QAbstractItemView* grid, int columnIndex, const QVariant& value) {
    if (!grid || !grid->model())
        return;
    const QAbstractItemModel* source = SourceModelOf(grid->model());
    if (columnIndex < 0 || columnIndex >= source->columnCount())
        return;
    for (int row = 0; row < source->rowCount(); ++row) {
        if (source->index(row, columnIndex).data(Qt::EditRole) == value) {
            // The arguments false and -1 switch off the group and view-row steps, which leaves the
            // source row to decide.
            FocusGridRecord(grid, row, columnIndex, false, -1);
            return;
        }
    }
}

void TWindowFunctions::CenterFormOnWindow(QWidget* form, const QRect& windowRect) {
    if (!form)
        return;
    // The frame is measured with its title bar and borders. A form 300 wide over a rectangle at
    // left 100 and 800 wide goes to 100 + 250 = 350; a form wider than the rectangle sticks out on
    // both sides.
    const QSize size = form->frameGeometry().size();
    form->move(windowRect.left() + (windowRect.width() - size.width()) / 2,
               windowRect.top() + (windowRect.height() - size.height()) / 2);
}

// Without a window the form keeps its place.
void TWindowFunctions::CenterFormOnWindow(QWidget* form, const QWidget* window) {
    if (!window)
        return;
    // A widget inside a window has its place in its parent's coordinates:
    // the form is centred over where it is on the screen.
    CenterFormOnWindow(form, window->isWindow() ? window->frameGeometry()
                                                : QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}
