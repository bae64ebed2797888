#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariant>

// The model side of the list windows: column descriptors, the grid data
// source base over an in-memory list, the row styles for deleted and
// modified rows, and the filter/sort proxy behind the filter row.
//
// A list window's grid learns everything it shows from the model's header
// data (the roles below), so any QAbstractItemModel that answers them works
// with the grid, the layout keeper and the column chooser; TGridDataSource
// answers them from its column list.

namespace ListKit {
enum Role {
    // Header: the column's stable key (the name saved layouts use).
    ColumnNameRole = Qt::UserRole + 500,
    // Header: a small style number the owning window gives the column;
    // saved with the layout. Writable through setHeaderData, as are the
    // filter kind, the hidden default and the editor limit (a window that
    // shows a shared source gives it its own captions and filters).
    ColumnTagRole,
    // Header: TFilterKind of the column's filter cell (int).
    ColumnFilterRole,
    // Header: TSumKind of the column's footer cell (int).
    ColumnSumRole,
    // Header: decimals of the footer sum (-1: shortest form).
    ColumnSumDecimalsRole,
    // Header: whether a click on the header sorts by the column.
    ColumnSortableRole,
    // Header: whether the grid hides the column when it is bound.
    ColumnHiddenRole,
    // Header: the longest text a cell editor takes (0: no limit).
    ColumnMaxLengthRole,
    // Cell: TRowState of the cell's row (int).
    RowStateRole,
};
} // namespace ListKit

enum class TFilterKind {
    None,       // no filter cell
    BeginsWith, // typed text matches the start; a text with "%" or "_" is a pattern as typed
    Contains,   // typed text matches anywhere; a text starting with "%" is a pattern as typed
    Flag,       // a choice of all / ticked / not ticked
};

enum class TSumKind { None, Sum, Count };

enum class TRowState { Normal = 0, Modified = 1, Deleted = 2 };

enum class TColumnKind { Text, Number, Check, DateTime };

// One column of a grid data source.
struct TGridColumn {
    QString Name;    // stable key: an XML name such as "colLogin"
    QString Caption; // header text
    TColumnKind Kind = TColumnKind::Text;
    bool Editable = false;
    bool Hidden = false;
    bool Sortable = true;
    TFilterKind Filter = TFilterKind::BeginsWith;
    TSumKind Sum = TSumKind::None;
    int Decimals = -1; // Number columns and their sums; -1: shortest form
    int MaxLength = 0; // editor limit for text columns; 0: none
    int Tag = 0;
};

// The two row styles every list window shares: a row marked deleted has a
// red background, otherwise a modified row a sky-blue one; the text keeps
// the window-text colour.
class TListRowStyles {
public:
    static QColor DeletedBackground() { return QColor(0xFF, 0x00, 0x00); }
    static QColor ModifiedBackground() { return QColor(0xA6, 0xCA, 0xF0); }
    // The background for a row state; invalid for a normal row.
    static QVariant Background(TRowState state);
};

// Base of the grid data sources: feeds a grid from an in-memory list owned
// elsewhere (a manager's edit copy). Subclasses answer the row count, the
// raw value of a cell and, where editing is possible, take written values;
// the base does captions, check boxes, number formatting, alignment, the row
// styles and the Modified flag, which every append, delete or written value
// sets and the owning manager clears when it rebuilds its copy.
class TGridDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridDataSource(QList<TGridColumn> columns, QObject* parent = nullptr);

    const QList<TGridColumn>& Columns() const { return FColumns; }
    // Index of the column with that name; -1 when there is none.
    int ColumnByName(const QString& name) const;

    bool IsModified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }
    // A read-only source refuses every edit (windows opened at level 8).
    bool IsReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);

    // Tells the views that the whole list changed (after a reload or rebind).
    void Refresh();

    // A source that reads its rows in blocks says so while they arrive: a
    // count or sum of its rows is not the list's yet.
    bool IsLoading() const { return FLoading; }
    void SetLoading(bool loading);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

signals:
    void LoadingChanged(bool loading);

protected:
    virtual int RowCount() const = 0;
    // The cell's value: text, number, bool, date-time or a null QVariant.
    virtual QVariant Value(int row, int column) const = 0;
    // Stores a written value; false refuses it (nothing changes).
    virtual bool SetValue(int row, int column, const QVariant& value);
    virtual TRowState RowState(int row) const;
    // Whether this row may be edited at all (built-in rows, other users' rows).
    virtual bool IsRowEditable(int row) const;

    // For subclasses that append or remove rows of their list.
    void NotifyRowAppended(int row);
    void NotifyRowChanged(int row);

private:
    QList<TGridColumn> FColumns;
    bool FModified = false;
    bool FReadOnly = false;
    bool FLoading = false;
};

// The proxy between a data source and its grid: one filter per column from
// the filter row, and sorting on the cells' raw values.
class TListFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TListFilterProxy(QObject* parent = nullptr);

    // The typed text of one source column's filter cell; empty clears it.
    // For Flag columns "1" keeps ticked rows and "0" the others.
    void SetColumnFilter(int sourceColumn, const QString& text);
    // A condition the filter cell only names: rows whose value in role
    // equals value (a scale by its ID, shown by its name). The cell's next
    // typed text replaces it.
    void SetColumnValueFilter(int sourceColumn, const QVariant& value, int role, const QString& displayText);
    QString ColumnFilter(int sourceColumn) const;
    void ClearColumnFilters();
    bool HasColumnFilters() const { return !FFilters.isEmpty(); }

    // The pattern a typed text stands for under a filter kind: Contains
    // wraps a text in "%" unless it starts with "%"; BeginsWith appends "%"
    // unless the text already holds a wildcard. Empty for None and Flag.
    static QString PatternFor(TFilterKind kind, const QString& text);
    // SQL LIKE matching without regard to case: "%" any run of characters,
    // "_" exactly one.
    static bool MatchesLike(const QString& value, const QString& pattern);
    static QRegularExpression LikeToRegex(const QString& pattern);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct TFilter {
        TFilterKind Kind = TFilterKind::None;
        QString Text;
        QRegularExpression Regex;
        QVariant Value; // set: an exact condition on Role
        int Role = Qt::DisplayRole;
    };
    QMap<int, TFilter> FFilters;
};
