/*
 * Writes a table of rows, with an optional header row and a block of statistics below, in one of
 * five formats. Write picks the format from the file's extension unless the caller names it. The
 * XML, HTML, CSV and RTF builders return the whole content as bytes, which SaveText stores; the
 * xlsx workbook is written by libxlsxwriter into a temporary file and renamed. The formats share
 * the helpers that read cells, recognise numbers and measure column widths. Rows are read by index
 * and may be read twice, once for the content and once for the widths.
 */
#include "uReportTableExport.h"

#include "uCsv.h"
#include "uInstallationSettings.h"
#include "uReportExpression.h"
#include "uReportResult.h"
#include "uReportTextMeasure.h"
#include "uRtfConverter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

TResultRec Failed(const QString& path, const QString& reason) {
    return ReportFailed(QStringLiteral("The export file %1 cannot be written: %2").arg(path, reason));
}

bool IsNumber(const QVariant& value) {
    return TReportExpression::IsNumber(value);
}

// Needs table.Rows to be set. The callers loop up to RowCount, which is 0 without rows, so they do
// not get here in that case.
QVariant Cell(const TReportExportTable& table, int row, int column) {
    QVariant value;
    table.Rows->Value(row, table.Columns[column].Field, value);
    return value;
}

// The text formats and the width measurement both use this, so a column is measured by the text
// those formats write.
QString CellText(const QVariant& value) {
    return TReportExpression::FormatValue(value, -1);
}

// A table without a row source counts as empty; its header and statistics are still written.
int RowCount(const TReportExportTable& table) {
    return table.Rows ? table.Rows->RowCount() : 0;
}

QStringList Labels(const TReportExportTable& table) {
    QStringList labels;
    for (const auto& column : table.Columns)
        labels << column.Label;
    return labels;
}

const TReportFontSpec& CellFont() {
    static const TReportFontSpec font{QStringLiteral("Liberation Sans"), 11, false, false, false};
    return font;
}

// The widest text of each column in mm: the bold label or a cell.
QList<double> WidestPerColumn(const TReportExportTable& table) {
    // Labels are measured in bold because the xlsx and RTF headers are bold, and bold text runs
    // wider.
    TReportFontSpec boldFont = CellFont();
    boldFont.Bold = true;
    QList<double> widest(table.Columns.size(), 0.0);
    // Without a header row the labels are not written and so do not count; the widths then start
    // from 0.
    for (int c = 0; c < table.Columns.size() && table.HeaderRow; ++c)
        widest[c] = TReportTextMeasure::Width(boldFont, table.Columns[c].Label);
    const int rows = RowCount(table);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < table.Columns.size(); ++c)
            widest[c] =
                std::max(widest[c], TReportTextMeasure::Width(CellFont(), CellText(Cell(table, r, c))));
    }
    return widest;
}

// Spreadsheet column widths are counted in widths of a digit of the
// default font (7 pixels at 96 dpi), plus the cell's padding.
double FittedWidth(double widestMm) {
    // A text of 25.4 mm is 96 pixels, which gives (96 + 5) / 7 + 1, about 15.4. An empty column
    // still gets about 1.7, and 255 is the widest column Excel accepts.
    const double pixels = widestMm * 96 / 25.4;
    return std::min(255.0, (pixels + 5) / 7 + 1);
}

TResultRec WriteXlsx(const TReportExportTable& table, const QString& path) {
    // The workbook is written beside the target and moved over it at the end.
    QTemporaryFile temporary(QFileInfo(path).absolutePath() + QStringLiteral("/.export-XXXXXX.xlsx"));
    // Checked before the temporary file is created, so a missing folder is named plainly and not
    // as a failure of the temporary file.
    if (!QFileInfo(path).absoluteDir().exists())
        return Failed(path, QStringLiteral("the folder does not exist"));
    if (!temporary.open())
        return Failed(path, temporary.errorString());
    // The name is read after open, which is when the X's of the pattern are replaced. The file is
    // then closed because the library opens it by path; until auto-removal is turned off, any
    // return deletes it.
    const QByteArray temporaryPath = QFile::encodeName(temporary.fileName());
    temporary.close();

    lxw_workbook* workbook = workbook_new(temporaryPath.constData());
    if (!workbook)
        return Failed(path, QStringLiteral("the workbook cannot be created"));
    // Excel allows at most 31 characters in a sheet name. For an empty name the null below lets
    // the library choose its default.
    const QByteArray sheetName = table.SheetName.left(31).toUtf8();
    lxw_worksheet* sheet =
        workbook_add_worksheet(workbook, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet) {
        // Closing is also what frees the workbook, so it is needed on this path too.
        workbook_close(workbook);
        return Failed(path, QStringLiteral("the sheet name \"%1\" is not allowed").arg(table.SheetName));
    }
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);

    // Rows count from 0 here; with a header the data starts in row 1.
    const int first = table.HeaderRow ? 1 : 0;
    for (int c = 0; c < table.Columns.size() && table.HeaderRow; ++c) {
        const QByteArray label = table.Columns[c].Label.toUtf8();
        worksheet_write_string(sheet, 0, c, label.constData(), bold);
    }
    const int rows = RowCount(table);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < table.Columns.size(); ++c) {
            const QVariant value = Cell(table, r, c);
            // Numbers are stored as numbers so that the spreadsheet can calculate with them. A
            // value with an empty text writes no cell at all.
            if (IsNumber(value)) {
                worksheet_write_number(sheet, first + r, c, value.toDouble(), nullptr);
            } else if (!value.toString().isEmpty()) {
                const QByteArray text = value.toString().toUtf8();
                worksheet_write_string(sheet, first + r, c, text.constData(), nullptr);
            }
        }
    }
    // Captions in column A, values in column D, as the statistics block always stood.
    int row = first + rows + TReportTableExport::StatisticsGap;
    for (const auto& [caption, value] : table.Statistics) {
        const QByteArray text = caption.toUtf8();
        worksheet_write_string(sheet, row, 0, text.constData(), nullptr);
        if (IsNumber(value)) {
            worksheet_write_number(sheet, row, 3, value.toDouble(), nullptr);
        } else {
            const QByteArray valueText = value.toString().toUtf8();
            worksheet_write_string(sheet, row, 3, valueText.constData(), nullptr);
        }
        ++row;
    }
    // Labels and data cells decide the widths; the statistics captions do not widen column A.
    const QList<double> widest = WidestPerColumn(table);
    for (int c = 0; c < table.Columns.size(); ++c)
        worksheet_set_column(sheet, c, c, FittedWidth(widest[c]), nullptr);
    // This call writes the file and frees the workbook with its sheets and formats, so none of
    // them may be used afterwards. Errors in writing the file are reported here.
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR)
        return Failed(path, QString::fromUtf8(lxw_strerror(closed)));
    // Both names are in the same folder, so the rename stays on one file system and replaces an
    // older file in a single step.
    if (std::rename(temporaryPath.constData(), QFile::encodeName(path).constData()) != 0) {
        return Failed(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    // After the rename the temporary name is gone and the file belongs to the caller, so nothing
    // is left to remove.
    temporary.setAutoRemove(false);
    return ReportSucceeded();
}

// The text formats are built whole in memory and saved in one step.
TResultRec SaveText(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(path, file.errorString());
    // The result need not be checked here: QSaveFile remembers a write error and makes commit
    // fail.
    file.write(content);
    if (!file.commit())
        return Failed(path, file.errorString());
    return ReportSucceeded();
}

// Excel's XML spreadsheet: numbers typed as numbers, everything escaped by
// the XML writer.
QByteArray XmlSpreadsheet(const TReportExportTable& table) {
    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // This instruction tells Windows to open the .xml file with Excel and not with the default XML
    // program.
    xml.writeProcessingInstruction(QStringLiteral("mso-application"),
                                   QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    // The same namespace is bound twice: as the default for the elements, and as "ss" for the
    // attributes, because an attribute without a prefix belongs to no namespace.
    xml.writeDefaultNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("ss"));
    xml.writeStartElement(QStringLiteral("Worksheet"));
    xml.writeAttribute(QStringLiteral("ss:Name"),
                       table.SheetName.isEmpty() ? QStringLiteral("Sheet1") : table.SheetName);
    xml.writeStartElement(QStringLiteral("Table"));
    // Writes one Cell with its typed Data element; labels, data and statistics all pass through
    // it.
    auto cell = [&xml](const QVariant& value) {
        xml.writeStartElement(QStringLiteral("Cell"));
        xml.writeStartElement(QStringLiteral("Data"));
        xml.writeAttribute(QStringLiteral("ss:Type"),
                           IsNumber(value) ? QStringLiteral("Number") : QStringLiteral("String"));
        xml.writeCharacters(CellText(value));
        xml.writeEndElement();
        xml.writeEndElement();
    };
    if (table.HeaderRow) {
        xml.writeStartElement(QStringLiteral("Row"));
        for (const auto& column : table.Columns)
            cell(column.Label);
        xml.writeEndElement();
    }
    const int rows = RowCount(table);
    for (int r = 0; r < rows; ++r) {
        xml.writeStartElement(QStringLiteral("Row"));
        for (int c = 0; c < table.Columns.size(); ++c)
            cell(Cell(table, r, c));
        xml.writeEndElement();
    }
    // Empty rows move the statistics down, since a Row without an index takes the next position.
    // Without statistics no gap is written.
    for (int gap = 0; gap < TReportTableExport::StatisticsGap && !table.Statistics.isEmpty(); ++gap) {
        xml.writeEmptyElement(QStringLiteral("Row"));
    }
    for (const auto& [caption, value] : table.Statistics) {
        xml.writeStartElement(QStringLiteral("Row"));
        // Caption and value stand in neighbouring columns here, whereas the xlsx sheet leaves two
        // columns between them.
        cell(caption);
        cell(value);
        xml.writeEndElement();
    }
    // Also closes the Table, Worksheet and Workbook elements that are still open.
    xml.writeEndDocument();
    return content;
}

// Each text is escaped before it is put into the markup, so a "<" in a cell shows as a character.
// The bytes are UTF-8, as the meta element declares.
QByteArray Html(const TReportExportTable& table) {
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta "
                       "charset=\"utf-8\">\n<title>%1</title>\n</head>\n<body>\n<table border=\"1\">\n")
            .arg(table.SheetName.toHtmlEscaped());
    if (table.HeaderRow) {
        html += QStringLiteral("<tr>");
        for (const auto& column : table.Columns)
            html += QStringLiteral("<th>%1</th>").arg(column.Label.toHtmlEscaped());
        html += QStringLiteral("</tr>\n");
    }
    const int rows = RowCount(table);
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < table.Columns.size(); ++c) {
            const QVariant value = Cell(table, r, c);
            // Numbers are aligned to the right, as in a spreadsheet; other cells keep the
            // browser's default.
            html += (IsNumber(value) ? QStringLiteral("<td align=\"right\">%1</td>")
                                     : QStringLiteral("<td>%1</td>"))
                        .arg(CellText(value).toHtmlEscaped());
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
    if (!table.Statistics.isEmpty()) {
        html += QStringLiteral("<br>\n<table>\n");
        for (const auto& [caption, value] : table.Statistics) {
            // Both texts go into one arg call, which replaces the placeholders in a single pass; a
            // "%2" inside a caption therefore stays as it is.
            html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                        .arg(caption.toHtmlEscaped(), CellText(value).toHtmlEscaped());
        }
        html += QStringLiteral("</table>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

// ";"-separated text: a field is quoted only where it would break its row;
// the statistics block follows after the same gap as in the spreadsheet.
QByteArray Csv(const TReportExportTable& table) {
    const QString separator = QStringLiteral(";");
    QStringList fields;
    QString csv;
    if (table.HeaderRow)
        csv += CsvLine(Labels(table), separator, false) + QLatin1String("\r\n");
    const int rows = RowCount(table);
    for (int r = 0; r < rows; ++r) {
        fields.clear();
        for (int c = 0; c < table.Columns.size(); ++c)
            fields << CellText(Cell(table, r, c));
        csv += CsvLine(fields, separator, false) + QLatin1String("\r\n");
    }
    // The last line already ends with a line break, so each repeated break is one empty line.
    if (!table.Statistics.isEmpty())
        csv += QString(QLatin1String("\r\n")).repeated(TReportTableExport::StatisticsGap);
    for (const auto& [caption, value] : table.Statistics)
        csv += CsvLine({caption, CellText(value)}, separator, false) + QLatin1String("\r\n");
    return csv.toUtf8();
}

// An RTF table row: cells end at the given right edges (twips).
QString RtfRow(const QStringList& cells, const QList<int>& rightEdges, const QList<bool>& rightAligned,
               bool bold, const QString& codePage) {
    // \trowd resets the row's settings, so each row has to declare its borders and cell edges
    // again, ahead of its contents. \trgaph70 sets half the space between cells, in twips.
    QString row = QStringLiteral("\\trowd\\trgaph70");
    for (const int edge : rightEdges)
        row += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1")
                   .arg(edge);
    row += QLatin1String("\r\n");
    for (int c = 0; c < cells.size(); ++c) {
        QString text = cells[c];
        // Line breaks inside a cell become line separators, so the text stays within one cell:
        // "a\r\nb\nc" yields three lines. A carriage return left on its own is dropped.
        text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        text.remove(QLatin1Char('\r'));
        // value(c) gives false past the end of the list, so the header can pass an empty list and
        // be aligned left. The space after \b or the alignment word ends the control word and is
        // not printed.
        row += QLatin1String("\\pard\\intbl") +
               (rightAligned.value(c) ? QLatin1String("\\qr") : QLatin1String("\\ql")) +
               (bold ? QLatin1String("\\b ") : QLatin1String(" ")) +
               TRtfConverter::EscapeText(text, codePage) + (bold ? QLatin1String("\\b0") : QString()) +
               QLatin1String("\\cell\r\n");
    }
    return row + QLatin1String("\\row\r\n");
}

// A word-processor table of the rows, then the statistics block as a
// two-column table below an empty paragraph. Text is escaped as the
// formatted-text attribute values are, in the installation's code page.
QByteArray Rtf(const TReportExportTable& table) {
    const QString codePage = TInstallationSettings::Current().CodePage;
    constexpr double TwipsPerMm = 1440 / 25.4;
    // Covers the 70 twips of \trgaph70 on both sides plus 60 more, 200 in all.
    constexpr int CellPaddingTwips = 2 * 70 + 60;
    QList<int> edges;
    int edge = 0;
    for (const double widest : WidestPerColumn(table)) {
        // \cellx takes positions from the left of the table, so the widths add up. Columns of 20
        // mm and 10 mm give 1134 + 200 = 1334, then 1334 + 567 + 200 = 2101.
        edge += qRound(widest * TwipsPerMm) + CellPaddingTwips;
        edges << edge;
    }
    QString rtf = QStringLiteral("{\\rtf1\\ansi");
    // "windows-1251" becomes \ansicpg1251, as the prefix has 8 characters. For a code page named
    // in another way the tag is left out.
    if (codePage.startsWith(QLatin1String("windows-"), Qt::CaseInsensitive))
        rtf += QLatin1String("\\ansicpg") + codePage.mid(8);
    rtf += QLatin1String("\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\viewkind4\\uc1\\fs20\r\n");
    if (table.HeaderRow)
        rtf += RtfRow(Labels(table), edges, {}, true, codePage);
    QStringList cells;
    const int rows = RowCount(table);
    for (int r = 0; r < rows; ++r) {
        cells.clear();
        // Alignment is decided cell by cell, so a text in a column of numbers stays on the left.
        QList<bool> numbers;
        for (int c = 0; c < table.Columns.size(); ++c) {
            const QVariant value = Cell(table, r, c);
            cells << CellText(value);
            numbers << IsNumber(value);
        }
        rtf += RtfRow(cells, edges, numbers, false, codePage);
    }
    if (!table.Statistics.isEmpty()) {
        // \pard leaves the table and \par adds the empty paragraph. Without it a word processor
        // would join the two tables into one.
        rtf += QLatin1String("\\pard\\par\r\n");
        double captionMm = 0;
        double valueMm = 0;
        for (const auto& [caption, value] : table.Statistics) {
            captionMm = std::max(captionMm, TReportTextMeasure::Width(CellFont(), caption));
            valueMm = std::max(valueMm, TReportTextMeasure::Width(CellFont(), CellText(value)));
        }
        // The statistics table gets edges from its own texts, independent of the data columns
        // above. The second edge again counts from the left of the table.
        const int captionEdge = qRound(captionMm * TwipsPerMm) + CellPaddingTwips;
        const QList<int> statisticsEdges{captionEdge,
                                         captionEdge + qRound(valueMm * TwipsPerMm) + CellPaddingTwips};
        for (const auto& [caption, value] : table.Statistics)
            rtf += RtfRow({caption, CellText(value)}, statisticsEdges, {false, IsNumber(value)}, false,
                          codePage);
    }
    rtf += QLatin1String("\\pard\\par\r\n}");
    // Everything outside the code page is escaped, so the text is ASCII.
    return rtf.toLatin1();
}

} // namespace

// The text after the last dot decides, in any case: "a.b.CSV" is CSV. For an unknown extension
// format keeps its old value.
bool TReportTableExport::FormatOf(const QString& path, TFormat& format) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) {
        format = TFormat::Xlsx;
    } else if (suffix == QLatin1String("xml")) {
        format = TFormat::Xml;
    } else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        format = TFormat::Html;
    } else if (suffix == QLatin1String("csv")) {
        format = TFormat::Csv;
    } else if (suffix == QLatin1String("rtf")) {
        format = TFormat::Rtf;
    } else {
        return false;
    }
    return true;
}

TResultRec TReportTableExport::Write(const TReportExportTable& table, const QString& path) {
    TFormat format = TFormat::Xlsx;
    if (!FormatOf(path, format)) {
        return Failed(
            path, QStringLiteral("the extension names no export format (.xlsx, .xml, .html, .csv, .rtf)"));
    }
    return Write(table, path, format);
}

// The extension is not looked at here, so a caller may write any format under any name.
TResultRec TReportTableExport::Write(const TReportExportTable& table, const QString& path, TFormat format) {
    switch (format) {
    case TFormat::Xlsx:
        return WriteXlsx(table, path);
    case TFormat::Xml:
        return SaveText(path, XmlSpreadsheet(table));
    case TFormat::Html:
        return SaveText(path, Html(table));
    case TFormat::Csv:
        return SaveText(path, Csv(table));
    case TFormat::Rtf:
        return SaveText(path, Rtf(table));
    }
    // Reached only with a value outside the enumeration, for example one cast from a number.
    return Failed(path, QStringLiteral("unknown export format"));
}
