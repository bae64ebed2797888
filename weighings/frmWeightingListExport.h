#pragma once

#include "uResultRec.h"

#include <QList>
#include <QString>

class QAbstractItemModel;
class QModelIndex;
class QHeaderView;

// Saves the rows of the weighings list as the grid shows them: the visible
// columns in their order, the shown texts, the rows that pass the filter.
// Numbers are written as numbers, so a spreadsheet reads them whatever its
// regional settings: no thousands separator, the given decimal mark, the
// decimals the grid shows. The kind follows the file's extension (any
// case): ".txt" separated values without quotes, ".csv" a value in double
// quotes only where it holds the separator, a quote or a line break (quotes
// inside doubled, so a value never breaks a row); any other extension
// writes nothing. The file is replaced in one step.
class TWeightingListExport {
public:
    // Cell: the number a cell shows as text in the C locale ("32000.00"),
    // for a model whose shown text is not the plain number (a weight with
    // its row's decimals). Cells without it are numbers when their edit
    // value is one: written with the column's decimals
    // (ListKit::ColumnSumDecimalsRole), else in their shortest form.
    static constexpr int NumberTextRole = Qt::UserRole + 710;

    enum class TFormat { None, Text, Csv };
    static TFormat FormatOf(const QString& fileName);

    // skipColumns: columns left out even when visible (the deleted flag).
    static bool Save(const QString& fileName, const QAbstractItemModel* rows, const QHeaderView* header,
                     const QString& separator, const QList<int>& skipColumns, TResultRec& result,
                     QChar decimalMark = QLatin1Char('.'));
    // One line of values in the format.
    static QString Line(const QStringList& values, TFormat format, const QString& separator);
    // The text a cell is written as.
    static QString CellText(const QModelIndex& index, QChar decimalMark);
};
