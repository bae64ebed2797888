#include "uReportOutput.h"

#include "uReportPainter.h"
#include "uReportResult.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr int PdfDotsPerInch = 1200;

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
        writer.setPageLayout(document.Page.Layout());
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

QString TReportImageOutput::JpegPagePath(const QString& path, int page) {
    const bool hasSuffix = path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    const QString base = hasSuffix ? path.chopped(4) : path;
    const QString suffix = hasSuffix ? path.right(4) : QStringLiteral(".jpg");
    return page == 0 ? base + suffix : QStringLiteral("%1_%2%3").arg(base).arg(page + 1).arg(suffix);
}

TResultRec TReportImageOutput::WriteJpeg(const TReportDocument& document, const QString& path,
                                         double dotsPerInch) {
    if (document.Pages.isEmpty())
        return ReportFailed(QStringLiteral("The report has no pages to write to %1.").arg(path));
    for (int page = 0; page < document.Pages.size(); ++page) {
        const QString pagePath = JpegPagePath(path, page);
        QSaveFile file(pagePath);
        if (!file.open(QIODevice::WriteOnly) || !Page(document, page, dotsPerInch).save(&file, "JPEG", 90) ||
            !file.commit()) {
            return ReportFailed(
                QStringLiteral("The image file %1 cannot be written: %2").arg(pagePath, file.errorString()));
        }
    }
    return ReportSucceeded();
}
