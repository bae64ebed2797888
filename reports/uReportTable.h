#pragma once

#include "uReportDataset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

enum class TReportColumnType { Integer, Decimal, Text, Date, DateTime, Time };

struct TReportColumn {
    QString Name;
    TReportColumnType Type = TReportColumnType::Text;
    int Size = 0;             // text columns: the longest text kept
    bool NumericText = false; // a text column of formatted numbers: sorted by their value
    QString Label;
    int DisplayWidth = 0; // characters; 0: the column's default
    bool Visible = true;
};

// The in-memory table a report prints, exports or shows: typed columns with
// their labels, display widths and visibility, rows kept in their stored
// order, a row filter and a stable sort on several keys.
//
// Values are stored in their column's type (a value that does not convert
// is stored as null); rows are read through the current view: the stored
// rows that pass the filter, in stored order. The report layer reads the
// view through IReportDataset.
class TReportTable : public IReportDataset {
public:
    using TRowPredicate = std::function<bool(const TReportTable& table, int storedRow)>;

    // Removes columns, rows and the filter.
    void Clear();
    // Appends a column; returns its index. A name the table has already is
    // refused with -1.
    int AddColumn(const QString& name, TReportColumnType type, int size = 0);
    int ColumnCount() const { return int(columns_.size()); }
    // Column index by name, without regard to case; -1 when missing.
    int ColumnIndex(const QString& name) const;
    bool HasColumn(const QString& name) const { return ColumnIndex(name) >= 0; }
    const TReportColumn& Column(int index) const { return columns_[index]; }
    TReportColumn& Column(int index) { return columns_[index]; }

    // Stored rows (all of them, whatever the filter says).
    int StoredRowCount() const { return int(rows_.size()); }
    int AppendRow();
    QVariant StoredValue(int storedRow, int column) const;
    void SetStoredValue(int storedRow, int column, const QVariant& value);
    void SetStoredValue(int storedRow, const QString& column, const QVariant& value);
    // The rows of another table with the same columns replace this table's
    // rows (the filter stays).
    void ReplaceRows(const TReportTable& source);
    // Copies the columns of another table (no rows).
    void CopyStructure(const TReportTable& source);

    void SetFilter(TRowPredicate predicate);
    void ClearFilter() { SetFilter(nullptr); }
    bool IsFiltered() const { return bool(filter_); }

    // Sorts the stored rows by a list of sort keys "name:AN;name:DN;..." (":AN"
    // ascending, ":DN" descending, a bare name ascending). Equal rows keep
    // their order; texts compare without regard to case, numeric texts by
    // their value; nulls come first. An unknown column is refused (false).
    bool Sort(const QString& spec, QString* error = nullptr);

    // The view: filtered rows in stored order.
    int RowCount() const override { return int(view_.size()); }
    int StoredRowOf(int row) const { return view_[row]; }
    QVariant At(int row, int column) const { return StoredValue(view_[row], column); }
    QVariant At(int row, const QString& column) const;
    void SetAt(int row, int column, const QVariant& value) { SetStoredValue(view_[row], column, value); }

    // IReportDataset: every column (hidden ones included, templates may
    // read them) over the view.
    QStringList FieldNames() const override;
    bool Value(int row, const QString& field, QVariant& value) const override;
    int FieldIndex(const QString& field) const override { return ColumnIndex(field); }
    bool ValueAt(int row, int field, QVariant& value) const override;

    // Converts a value to a column type: null when it does not convert.
    static QVariant Convert(const QVariant& value, const TReportColumn& column);
    // Compares two values of one column as the sort does (<0, 0, >0).
    static int Compare(const QVariant& a, const QVariant& b, const TReportColumn& column);

private:
    void RebuildView();

    QList<TReportColumn> columns_;
    QVector<QVector<QVariant>> rows_;
    QVector<int> view_;
    TRowPredicate filter_;
};
