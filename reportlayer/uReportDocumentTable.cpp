#include "uReportDocumentTable.h"

#include "uReportExpression.h"

#include <algorithm>

namespace {

struct TPlacedText {
    double Top = 0;
    double Left = 0;
    QString Text;
};

// The lines a text was wrapped into are one value again: a line break in a
// spreadsheet cell would only repeat where the page happened to wrap it.
QString ItemText(const TDisplayItem& item) {
    QStringList lines;
    for (const TDisplayTextLine& line : item.Lines)
        lines << line.Text.trimmed();
    return lines.join(QLatin1Char(' '));
}

QList<TPlacedText> PageTexts(const TDisplayPage& page) {
    QList<TPlacedText> texts;
    for (const TDisplayItem& item : page.Items) {
        if (item.Kind != TDisplayKind::Text || item.Lines.isEmpty())
            continue;
        const QString text = ItemText(item);
        if (!text.trimmed().isEmpty())
            texts.append({item.Rect.top(), item.Rect.left(), text});
    }
    std::stable_sort(texts.begin(), texts.end(), [](const TPlacedText& a, const TPlacedText& b) {
        return a.Top < b.Top || (a.Top == b.Top && a.Left < b.Left);
    });
    return texts;
}

// The texts of a page by rows: texts whose tops lie within the tolerance.
QList<QList<TPlacedText>> PageRows(const QList<TPlacedText>& texts) {
    QList<QList<TPlacedText>> rows;
    double rowTop = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i == 0 || texts[i].Top - rowTop >= TReportDocumentTable::RowTolerance) {
            rows.append(QList<TPlacedText>());
            rowTop = texts[i].Top;
        }
        rows.last().append(texts[i]);
    }
    return rows;
}

// The left edges of the columns, near ones merged. The report's columns are
// those of its rows of several texts; a title, a date or a page number
// standing alone starts no column of its own.
QList<double> ColumnEdges(const QList<QList<QList<TPlacedText>>>& pages) {
    QList<double> lefts;
    for (const bool tableRowsOnly : {true, false}) {
        for (const auto& rows : pages)
            for (const auto& row : rows)
                if (!tableRowsOnly || row.size() > 1)
                    for (const TPlacedText& text : row)
                        lefts << text.Left;
        if (!lefts.isEmpty())
            break;
    }
    std::sort(lefts.begin(), lefts.end());
    QList<double> edges;
    for (const double left : lefts) {
        if (edges.isEmpty() || left - edges.last() >= TReportDocumentTable::ColumnTolerance)
            edges << left;
    }
    return edges;
}

int ColumnOf(const QList<double>& edges, double left) {
    const auto after = std::upper_bound(edges.begin(), edges.end(), left + 1e-9);
    return std::max(0, static_cast<int>(after - edges.begin()) - 1);
}

// "1250.5" as the layout printed a number goes out as a number; "007" or
// "1 250,5" stay texts, since turning them into numbers would change them.
QVariant CellValue(const QString& text) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok && TReportExpression::FormatValue(number, -1) == text)
        return number;
    return text;
}

} // namespace

TReportDocumentTable::TReportDocumentTable(const TReportDocument& document) {
    QList<QList<QList<TPlacedText>>> pages;
    for (const TDisplayPage& page : document.Pages)
        pages << PageRows(PageTexts(page));
    const QList<double> edges = ColumnEdges(pages);
    for (int c = 0; c < edges.size(); ++c)
        Fields << QString::number(c + 1);
    for (const auto& rows : pages) {
        for (const auto& row : rows) {
            Rows.append(QList<QVariant>(edges.size()));
            for (const TPlacedText& text : row) {
                QVariant& cell = Rows.last()[ColumnOf(edges, text.Left)];
                cell = cell.isNull() ? CellValue(text.Text)
                                     : QVariant(cell.toString() + QLatin1Char(' ') + text.Text);
            }
        }
    }
}

bool TReportDocumentTable::Value(int row, const QString& field, QVariant& value) const {
    const qsizetype column = Fields.indexOf(field);
    if (row < 0 || row >= Rows.size() || column < 0)
        return false;
    value = Rows[row][column];
    return true;
}

TReportExportTable TReportDocumentTable::ExportTable(const QString& sheetName) const {
    TReportExportTable table;
    table.Rows = this;
    for (const QString& field : Fields)
        table.Columns.append({field, QString()});
    table.HeaderRow = false;
    table.SheetName = sheetName;
    return table;
}
