#pragma once

#include "uListKit.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QWidget>

class QComboBox;
class QHeaderView;
class QLabel;
class QLineEdit;

// A column header with a strip under the captions (the filter row), so the
// strip sits between the captions and the first row and scrolls with them.
class TGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TGridHeader(QWidget* parent = nullptr);
    // The header owns the strip.
    void SetStrip(QWidget* strip);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    int StripHeight() const;
    void PlaceStrip();
    QPointer<QWidget> FStrip;
};

// A table view that says so when it has no rows ("No data").
class TGridTableView : public QTableView {
    Q_OBJECT
public:
    explicit TGridTableView(QWidget* parent = nullptr);
    void SetEmptyText(const QString& text);
    QString EmptyText() const { return FEmptyText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FEmptyText;
};

// A strip of cells that lies exactly over (or under) the columns of a table
// view and follows them when they are resized, moved, hidden or scrolled:
// the filter row above the grid and the sums below it.
class THeaderAlignedRow : public QWidget {
    Q_OBJECT
public:
    THeaderAlignedRow(QTableView* view, QWidget* parent = nullptr);
    // Cell of a logical column (nullptr: nothing there); the row owns it.
    void SetCell(int logicalColumn, QWidget* cell);
    QWidget* Cell(int logicalColumn) const;
    void ClearCells();
    void Relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableView* FView;
    QList<QPointer<QWidget>> FCells;
    int FRowHeight = 0;
};

// The grid every list window shows: the filter row, the table view on a
// filter/sort proxy over the window's data source, and the footer with the
// column sums of the rows that pass the filter. Columns, filters, sums and
// default visibility come from the source's header data (uListKit.h).
class TGridView : public QWidget {
    Q_OBJECT
public:
    explicit TGridView(QWidget* parent = nullptr);

    // Binds the view to a source (not owned); nullptr unbinds. Rebinding the
    // same source keeps the layout and the filters.
    void SetSourceModel(QAbstractItemModel* source);
    QAbstractItemModel* SourceModel() const;

    TGridTableView* View() const { return FView; }
    QHeaderView* Header() const;
    TListFilterProxy* Proxy() const { return FProxy; }

    void SetFilterRowVisible(bool visible);
    bool IsFilterRowVisible() const;
    // Shown by default only when a column has a sum.
    void SetFooterVisible(bool visible);
    bool IsFooterVisible() const;
    void SetEmptyText(const QString& text) { FView->SetEmptyText(text); }
    // After a load of the rows ended: a load that broke off says so where
    // its rows would be ("No data" again otherwise).
    void ShowLoadEnd(bool ok, const QString& error);
    // Read-only grids open no editors (the source refuses edits as well when
    // it is a TGridDataSource).
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return FReadOnly; }

    // Types into a column's filter cell as the user would.
    void SetFilterText(int sourceColumn, const QString& text);
    // An exact condition on the source's role value; the filter cell shows
    // displayText (see TListFilterProxy::SetColumnValueFilter).
    void SetFilterValue(int sourceColumn, const QVariant& value, int role, const QString& displayText);
    QString FilterText(int sourceColumn) const;
    // Clears every filter cell and the sort order (refresh of a window).
    void ClearFiltersAndSort();

    // Rows of the source model against rows of the view.
    int SourceRow(int viewRow) const;
    int ViewRow(int sourceRow) const;
    // The source row of the focused view row; -1 when none.
    int CurrentSourceRow() const;
    // Focuses and shows a source row (filtered out: nothing happens).
    bool FocusSourceRow(int sourceRow, int sourceColumn = -1);
    // The footer text of a source column, as shown.
    QString FooterText(int sourceColumn) const;

signals:
    void CurrentSourceRowChanged(int sourceRow);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RebuildCells();
    // The filter cells' own texts in the language now chosen; what was
    // typed into them stays.
    void RetranslateFilterCells();
    void UpdateFooter();
    void OnHeaderClicked(int logicalColumn);
    QWidget* MakeFilterCell(int column, TFilterKind kind);

    TGridTableView* FView = nullptr;
    TListFilterProxy* FProxy = nullptr;
    THeaderAlignedRow* FFilterRow = nullptr;
    THeaderAlignedRow* FFooter = nullptr;
    bool FFooterWanted = false;
    bool FFooterForced = false;
    bool FReadOnly = false;
    QList<QMetaObject::Connection> FSourceConnections;
};
