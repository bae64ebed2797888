#pragma once

#include "uResultRec.h"

#include <QList>
#include <QString>

class QAbstractItemModel;
class QHeaderView;

// Saves the rows of the weighings list as the grid shows them: the visible
// columns in their order, the shown texts, the rows that pass the filter.
// The kind follows the file's extension (any case): ".txt" separated values
// without quotes, ".csv" every value in double quotes (quotes inside doubled,
// so a separator or quote in a value never breaks a row); any other
// extension writes nothing. The file is replaced in one step.
class TWeightingListExport {
public:
    enum class TFormat { None, Text, Csv };
    static TFormat FormatOf(const QString& fileName);

    // skipColumns: columns left out even when visible (the deleted flag).
    static bool Save(const QString& fileName, const QAbstractItemModel* rows, const QHeaderView* header,
                     const QString& separator, const QList<int>& skipColumns, TResultRec& result);
    // One line of values in the format.
    static QString Line(const QStringList& values, TFormat format, const QString& separator);
};
