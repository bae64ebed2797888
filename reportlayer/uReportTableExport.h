#pragma once

#include "uReportDataset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct TResultRec;

struct TReportExportColumn {
    QString Field;
    QString Label;
};

// The report table as it leaves the program: the visible columns in order
// with their labels, the rows (numbers as numbers) and the statistics block.
struct TReportExportTable {
    const IReportDataset* Rows = nullptr;
    QList<TReportExportColumn> Columns;
    QList<QPair<QString, QVariant>> Statistics; // caption, value
    QString SheetName;
    bool HeaderRow = true; // the labels as the first row
};

// Writes the report table to a spreadsheet, XML, HTML, CSV (";") or RTF file.
// Every format carries the statistics block below the rows, escapes or
// quotes what it must, and replaces the target file only when it is
// written whole.
class TReportTableExport {
public:
    enum class TFormat { Xlsx, Xml, Html, Csv, Rtf };

    // The format a file name asks for: .xlsx, .xml, .html or .htm, .csv, .rtf.
    static bool FormatOf(const QString& path, TFormat& format);
    static TResultRec Write(const TReportExportTable& table, const QString& path);
    static TResultRec Write(const TReportExportTable& table, const QString& path, TFormat format);

    // Statistics start this many rows below the first empty row after the data.
    static constexpr int StatisticsGap = 2;
};
