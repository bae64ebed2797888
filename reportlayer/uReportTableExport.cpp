#include "uReportTableExport.h"

#include "uReportExpression.h"
#include "uReportTextMeasure.h"
#include "uResultRec.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

TResultRec Failed(const QString& path, const QString& reason) {
    TResultRec result;
    result.Info = QStringLiteral("The export file %1 cannot be written: %2").arg(path, reason);
    return result;
}

TResultRec Succeeded() {
    TResultRec result;
    result.IsOk = true;
    return result;
}

bool IsNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QVariant Cell(const TReportExportTable& table, int row, int column) {
    QVariant value;
    table.Rows->Value(row, table.Columns[column].Field, value);
    return value;
}

QString CellText(const QVariant& value) {
    return TReportExpression::FormatValue(value, -1);
}

// Spreadsheet column widths are counted in widths of a digit of the
// default font (7 pixels at 96 dpi), plus the cell's padding.
double FittedWidth(double widestMm) {
    const double pixels = widestMm * 96 / 25.4;
    return std::min(255.0, (pixels + 5) / 7 + 1);
}

TResultRec WriteXlsx(const TReportExportTable& table, const QString& path) {
    // The workbook is written beside the target and moved over it at the end.
    QTemporaryFile temporary(QFileInfo(path).absolutePath() + QStringLiteral("/.export-XXXXXX.xlsx"));
    if (!QFileInfo(path).absoluteDir().exists())
        return Failed(path, QStringLiteral("the folder does not exist"));
    if (!temporary.open())
        return Failed(path, temporary.errorString());
    const QByteArray temporaryPath = QFile::encodeName(temporary.fileName());
    temporary.close();

    lxw_workbook* workbook = workbook_new(temporaryPath.constData());
    if (!workbook)
        return Failed(path, QStringLiteral("the workbook cannot be created"));
    const QByteArray sheetName = table.SheetName.left(31).toUtf8();
    lxw_worksheet* sheet =
        workbook_add_worksheet(workbook, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet) {
        workbook_close(workbook);
        return Failed(path, QStringLiteral("the sheet name \"%1\" is not allowed").arg(table.SheetName));
    }
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);

    TReportFontSpec font{QStringLiteral("Liberation Sans"), 11, false, false, false};
    TReportFontSpec boldFont = font;
    boldFont.Bold = true;
    QList<double> widest(std::max<qsizetype>(table.Columns.size(), 4), 0.0);
    for (int c = 0; c < table.Columns.size(); ++c) {
        const QByteArray label = table.Columns[c].Label.toUtf8();
        worksheet_write_string(sheet, 0, c, label.constData(), bold);
        widest[c] = TReportTextMeasure::Width(boldFont, table.Columns[c].Label);
    }
    const int rows = table.Rows ? table.Rows->RowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < table.Columns.size(); ++c) {
            const QVariant value = Cell(table, r, c);
            if (IsNumber(value)) {
                worksheet_write_number(sheet, r + 1, c, value.toDouble(), nullptr);
            } else if (!value.toString().isEmpty()) {
                const QByteArray text = value.toString().toUtf8();
                worksheet_write_string(sheet, r + 1, c, text.constData(), nullptr);
            }
            widest[c] = std::max(widest[c], TReportTextMeasure::Width(font, CellText(value)));
        }
    }
    // Captions in column A, values in column D, as the statistics block always stood.
    int row = rows + 1 + TReportTableExport::StatisticsGap;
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
    for (int c = 0; c < table.Columns.size(); ++c)
        worksheet_set_column(sheet, c, c, FittedWidth(widest[c]), nullptr);
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR)
        return Failed(path, QString::fromUtf8(lxw_strerror(closed)));
    if (std::rename(temporaryPath.constData(), QFile::encodeName(path).constData()) != 0) {
        return Failed(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    temporary.setAutoRemove(false);
    return Succeeded();
}

// The text formats are built whole in memory and saved in one step.
TResultRec SaveText(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(path, file.errorString());
    file.write(content);
    if (!file.commit())
        return Failed(path, file.errorString());
    return Succeeded();
}

// Excel's XML spreadsheet: numbers typed as numbers, everything escaped by
// the XML writer.
QByteArray XmlSpreadsheet(const TReportExportTable& table) {
    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"),
                                   QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    xml.writeDefaultNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("ss"));
    xml.writeStartElement(QStringLiteral("Worksheet"));
    xml.writeAttribute(QStringLiteral("ss:Name"),
                       table.SheetName.isEmpty() ? QStringLiteral("Sheet1") : table.SheetName);
    xml.writeStartElement(QStringLiteral("Table"));
    auto cell = [&xml](const QVariant& value) {
        xml.writeStartElement(QStringLiteral("Cell"));
        xml.writeStartElement(QStringLiteral("Data"));
        xml.writeAttribute(QStringLiteral("ss:Type"),
                           IsNumber(value) ? QStringLiteral("Number") : QStringLiteral("String"));
        xml.writeCharacters(CellText(value));
        xml.writeEndElement();
        xml.writeEndElement();
    };
    xml.writeStartElement(QStringLiteral("Row"));
    for (const auto& column : table.Columns)
        cell(column.Label);
    xml.writeEndElement();
    const int rows = table.Rows ? table.Rows->RowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        xml.writeStartElement(QStringLiteral("Row"));
        for (int c = 0; c < table.Columns.size(); ++c)
            cell(Cell(table, r, c));
        xml.writeEndElement();
    }
    for (int gap = 0; gap < TReportTableExport::StatisticsGap && !table.Statistics.isEmpty(); ++gap) {
        xml.writeEmptyElement(QStringLiteral("Row"));
    }
    for (const auto& [caption, value] : table.Statistics) {
        xml.writeStartElement(QStringLiteral("Row"));
        cell(caption);
        cell(value);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return content;
}

QByteArray Html(const TReportExportTable& table) {
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta "
                       "charset=\"utf-8\">\n<title>%1</title>\n</head>\n<body>\n<table border=\"1\">\n<tr>")
            .arg(table.SheetName.toHtmlEscaped());
    for (const auto& column : table.Columns)
        html += QStringLiteral("<th>%1</th>").arg(column.Label.toHtmlEscaped());
    html += QStringLiteral("</tr>\n");
    const int rows = table.Rows ? table.Rows->RowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < table.Columns.size(); ++c) {
            const QVariant value = Cell(table, r, c);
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
            html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                        .arg(caption.toHtmlEscaped(), CellText(value).toHtmlEscaped());
        }
        html += QStringLiteral("</table>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace

bool TReportTableExport::FormatOf(const QString& path, TFormat& format) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) {
        format = TFormat::Xlsx;
    } else if (suffix == QLatin1String("xml")) {
        format = TFormat::Xml;
    } else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        format = TFormat::Html;
    } else {
        return false;
    }
    return true;
}

TResultRec TReportTableExport::Write(const TReportExportTable& table, const QString& path) {
    TFormat format = TFormat::Xlsx;
    if (!FormatOf(path, format)) {
        return Failed(path, QStringLiteral("the extension names no export format (.xlsx, .xml, .html)"));
    }
    return Write(table, path, format);
}

TResultRec TReportTableExport::Write(const TReportExportTable& table, const QString& path, TFormat format) {
    switch (format) {
    case TFormat::Xlsx:
        return WriteXlsx(table, path);
    case TFormat::Xml:
        return SaveText(path, XmlSpreadsheet(table));
    case TFormat::Html:
        return SaveText(path, Html(table));
    }
    return Failed(path, QStringLiteral("unknown export format"));
}
