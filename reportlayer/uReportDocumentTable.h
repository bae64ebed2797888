#pragma once

#include "uReportDataset.h"
#include "uReportDocument.h"
#include "uReportTableExport.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// The text of a laid-out report as a table, for the spreadsheet and text
// exports of the preview: text items that stand at the same height on a page
// form a row, items that start at the same left edge share a column (the
// columns are those of the rows of several texts, so a lone title adds none),
// pages follow one another. A text wrapped over lines is one value, on one
// line. A text that reads back as the same number is a number.
class TReportDocumentTable final : public IReportDataset {
public:
    explicit TReportDocumentTable(const TReportDocument& document);

    int RowCount() const override { return static_cast<int>(Rows.size()); }
    QStringList FieldNames() const override { return Fields; }
    bool Value(int row, const QString& field, QVariant& value) const override;

    // The table as the table exports take it: no header row, no statistics.
    TReportExportTable ExportTable(const QString& sheetName) const;

    // Items whose tops lie closer than this stand in one row (mm).
    static constexpr double RowTolerance = 1.0;
    // Left edges closer than this share a column (mm).
    static constexpr double ColumnTolerance = 1.0;

private:
    QStringList Fields;
    QList<QList<QVariant>> Rows;
};
