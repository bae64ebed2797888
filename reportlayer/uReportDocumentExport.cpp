/*
 * Sends a laid-out report to the writer of the chosen format. PDF and JPEG are painted from the
 * display items, while the other four formats first turn the page texts into a table and share one
 * path through WriteTable. Suffix builds on Name, so a renamed caption also changes the file
 * extension.
 */
#include "uReportDocumentExport.h"

#include "uReportDocumentTable.h"
#include "uReportOutput.h"
#include "uReportResult.h"
#include "uReportTableExport.h"

namespace {

TResultRec WriteTable(const TReportDocument& document, TReportTableExport::TFormat format,
                      const QString& path, const QString& title) {
    // The export table keeps a pointer to this object as its Rows, so it has to live until Write
    // returns.
    const TReportDocumentTable table(document);
    return TReportTableExport::Write(table.ExportTable(title), path, format);
}

} // namespace

TResultRec TReportDocumentExport::Write(const TReportDocument& document, TFormat format, const QString& path,
                                        const QString& title) {
    switch (format) {
    case TFormat::Pdf:
        return TReportPdfOutput::Write(document, path);
    case TFormat::Jpeg:
        return TReportImageOutput::WriteJpeg(document, path, TReportImageOutput::JpegDotsPerInch);
    case TFormat::Xlsx:
        return WriteTable(document, TReportTableExport::TFormat::Xlsx, path, title);
    case TFormat::Xml:
        return WriteTable(document, TReportTableExport::TFormat::Xml, path, title);
    case TFormat::Csv:
        return WriteTable(document, TReportTableExport::TFormat::Csv, path, title);
    case TFormat::Rtf:
        return WriteTable(document, TReportTableExport::TFormat::Rtf, path, title);
    }
    return ReportFailed(QStringLiteral("Unknown export format for %1.").arg(path));
}

QString TReportDocumentExport::Suffix(TFormat format) {
    return format == TFormat::Jpeg ? QStringLiteral("jpg") : Name(format).toLower();
}

QString TReportDocumentExport::Name(TFormat format) {
    // Indexed by the enum value: the order must be that of TFormat, with JPEG last.
    static const char* const Names[] = {"PDF", "XLSX", "XML", "CSV", "RTF", "JPEG"};
    return QLatin1String(Names[static_cast<int>(format)]);
}
