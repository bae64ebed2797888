#include "uReportOutput.h"

#include "uReportPainter.h"
#include "uResultRec.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr int PdfDotsPerInch = 1200;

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

TResultRec TReportPdfOutput::Write(const TReportDocument& document, const QString& path) {
    TResultRec result;
    if (document.Pages.isEmpty()) {
        result.Info = QStringLiteral("The report has no pages to write to %1.").arg(path);
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.Info = QStringLiteral("The PDF file %1 cannot be written: %2").arg(path, file.errorString());
        return result;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(PageLayout(document.Page));
        writer.setResolution(PdfDotsPerInch);
        writer.setCreator(QStringLiteral("Vagomir"));
        writer.setTitle(QFileInfo(path).completeBaseName());
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            result.Info = QStringLiteral("The PDF file %1 cannot be written.").arg(path);
            return result;
        }
        for (qsizetype i = 0; i < document.Pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            TReportPainter::Paint(painter, document.Pages[i], PdfDotsPerInch / 25.4);
        }
        painter.end();
    }
    if (!file.commit()) {
        result.Info = QStringLiteral("The PDF file %1 cannot be written: %2").arg(path, file.errorString());
        return result;
    }
    result.IsOk = true;
    return result;
}

QImage TReportImageOutput::Page(const TReportDocument& document, int page, double dotsPerInch) {
    if (page < 0 || page >= document.Pages.size())
        return {};
    const double dotsPerMm = dotsPerInch / 25.4;
    const QSizeF size = document.PageSizeMm() * dotsPerMm;
    QImage image(qRound(size.width()), qRound(size.height()), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dotsPerMm * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    TReportPainter::Paint(painter, document.Pages[page], dotsPerMm);
    return image;
}
