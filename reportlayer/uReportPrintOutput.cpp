#include "uReportPrintOutput.h"

#include "uReportPainter.h"
#include "uResultRec.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace {

TResultRec Failed(const QString& info) {
    TResultRec result;
    result.Info = info;
    return result;
}

// The named printer, or the default one; empty when there is none.
QString PrinterToUse(const QString& printerName) {
    if (printerName.trimmed().isEmpty())
        return QPrinterInfo::defaultPrinter().printerName();
    return QPrinterInfo::printerInfo(printerName).isNull() ? QString() : printerName;
}

QPageLayout PageLayout(const TReportPageSetup& page) {
    QPageSize size;
    switch (page.Paper) {
    case TReportPaper::A4:
        size = QPageSize(QPageSize::A4);
        break;
    case TReportPaper::A5:
        size = QPageSize(QPageSize::A5);
        break;
    case TReportPaper::Custom:
        size = QPageSize(QSizeF(page.Width / 10.0, page.Height / 10.0), QPageSize::Millimeter);
        break;
    }
    return QPageLayout(size, page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

TResultRec TReportPrintOutput::Print(const TReportDocument& document, const QString& printerName, int copies,
                                     const QString& jobTitle) {
    const QString printer = PrinterToUse(printerName);
    if (printer.isEmpty()) {
        return Failed(printerName.trimmed().isEmpty()
                          ? QStringLiteral("There is no default printer.")
                          : QStringLiteral("The printer %1 does not exist.").arg(printerName));
    }
    if (document.Pages.isEmpty())
        return Failed(QStringLiteral("The report has no pages to print."));
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(printer);
    device.setCopyCount(std::max(1, copies));
    device.setDocName(jobTitle);
    device.setFullPage(true);
    device.setPageLayout(PageLayout(document.Page));
    QPainter painter;
    if (!painter.begin(&device))
        return Failed(QStringLiteral("The printer %1 does not take the report.").arg(printer));
    const double dotsPerMm = device.resolution() / 25.4;
    for (qsizetype i = 0; i < document.Pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return Failed(QStringLiteral("The printer %1 does not take the report.").arg(printer));
        }
        TReportPainter::Paint(painter, document.Pages[i], dotsPerMm);
    }
    if (!painter.end() || device.printerState() == QPrinter::Error) {
        return Failed(QStringLiteral("The printer %1 does not take the report.").arg(printer));
    }
    TResultRec result;
    result.IsOk = true;
    return result;
}

TResultRec TReportPrintOutput::PrintRaw(const QByteArray& bytes, const QString& printerName, int copies,
                                        const QString& jobTitle) {
    const QString printer = PrinterToUse(printerName);
    if (printer.isEmpty()) {
        return Failed(printerName.trimmed().isEmpty()
                          ? QStringLiteral("There is no default printer.")
                          : QStringLiteral("The printer %1 does not exist.").arg(printerName));
    }
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        return Failed(
            QStringLiteral("The print job for %1 cannot be prepared: %2").arg(printer, file.errorString()));
    }
    cups_option_t* options = nullptr;
    int count = cupsAddOption("raw", "true", 0, &options);
    const QByteArray copiesText = QByteArray::number(std::max(1, copies));
    count = cupsAddOption("copies", copiesText.constData(), count, &options);
    const QByteArray name = printer.toUtf8();
    const QByteArray path = QFile::encodeName(file.fileName());
    const QByteArray title = jobTitle.toUtf8();
    const int job = cupsPrintFile(name.constData(), path.constData(), title.constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0) {
        return Failed(QStringLiteral("The printer %1 refused the job: %2")
                          .arg(printer, QString::fromUtf8(cupsLastErrorString())));
    }
    TResultRec result;
    result.IsOk = true;
    result.Value = job;
    return result;
}
