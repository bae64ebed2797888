/*
 * Sends a report or ready-made bytes to a printer, after the same lookup of the printer's name.
 * Print paints page by page on a QPrinter with the shared painter, while PrintRaw puts the bytes
 * in a temporary file and gives its path to CUPS. Both raise a copy count below 1 to 1 and report
 * a failure as text in the result. A raw job that is accepted returns its CUPS job number in
 * Value.
 */
#include "uReportPrintOutput.h"

#include "uReportPainter.h"
#include "uReportResult.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace {

// The named printer, or the default one; false with the reason when there is none.
bool FindPrinter(const QString& printerName, QString& printer, QString& error) {
    // A name of blanks counts as no name. In both branches error is filled in advance, so it has
    // meaning only when the function returns false.
    if (printerName.trimmed().isEmpty()) {
        printer = QPrinterInfo::defaultPrinter().printerName();
        error = QStringLiteral("There is no default printer.");
    } else {
        printer = QPrinterInfo::printerInfo(printerName).isNull() ? QString() : printerName;
        error = QStringLiteral("The printer %1 does not exist.").arg(printerName);
    }
    return !printer.isEmpty();
}

} // namespace

TResultRec TReportPrintOutput::Print(const TReportDocument& document, const QString& printerName, int copies,
                                     const QString& jobTitle) {
    QString printer;
    QString error;
    if (!FindPrinter(printerName, printer, error))
        return ReportFailed(error);
    if (document.Pages.isEmpty())
        return ReportFailed(QStringLiteral("The report has no pages to print."));
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(printer);
    device.setCopyCount(std::max(1, copies));
    device.setDocName(jobTitle);
    // Puts the origin at the corner of the paper and not of the printable area, so the page's
    // millimetres count from the paper edge.
    device.setFullPage(true);
    device.setPageLayout(document.Page.Layout());
    QPainter painter;
    if (!painter.begin(&device))
        return ReportFailed(QStringLiteral("The printer %1 does not take the report.").arg(printer));
    // The scale comes from the printer's own resolution; 600 dpi gives about 23.62 dots per mm.
    const double dotsPerMm = device.resolution() / 25.4;
    for (qsizetype i = 0; i < document.Pages.size(); ++i) {
        // As with a PDF, begin supplies the first page, and newPage is called from the second on.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return ReportFailed(QStringLiteral("The printer %1 does not take the report.").arg(printer));
        }
        TReportPainter::Paint(painter, document.Pages[i], dotsPerMm);
    }
    // Some failures show up only when the job is closed, so both the end of painting and the
    // printer's state are checked.
    if (!painter.end() || device.printerState() == QPrinter::Error) {
        return ReportFailed(QStringLiteral("The printer %1 does not take the report.").arg(printer));
    }
    return ReportSucceeded();
}

TResultRec TReportPrintOutput::PrintRaw(const QByteArray& bytes, const QString& printerName, int copies,
                                        const QString& jobTitle) {
    QString printer;
    QString error;
    if (!FindPrinter(printerName, printer, error))
        return ReportFailed(error);
    QTemporaryFile file;
    // CUPS reads the file by its name, so buffered bytes must be flushed first. The file is
    // removed when it goes out of scope, after cupsPrintFile has returned.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        return ReportFailed(
            QStringLiteral("The print job for %1 cannot be prepared: %2").arg(printer, file.errorString()));
    }
    cups_option_t* options = nullptr;
    // "raw" keeps the CUPS filters from converting the data, so the printer's control codes arrive
    // unchanged. cupsAddOption allocates the array and returns the new count, which the next call
    // and the final cupsFreeOptions need.
    int count = cupsAddOption("raw", "true", 0, &options);
    const QByteArray copiesText = QByteArray::number(std::max(1, copies));
    count = cupsAddOption("copies", copiesText.constData(), count, &options);
    // The byte arrays are named variables because the pointers passed below must stay valid during
    // the call.
    const QByteArray name = printer.toUtf8();
    const QByteArray path = QFile::encodeName(file.fileName());
    const QByteArray title = jobTitle.toUtf8();
    const int job = cupsPrintFile(name.constData(), path.constData(), title.constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0) {
        return ReportFailed(QStringLiteral("The printer %1 refused the job: %2")
                                .arg(printer, QString::fromUtf8(cupsLastErrorString())));
    }
    TResultRec result;
    result.IsOk = true;
    result.Value = job;
    return result;
}
