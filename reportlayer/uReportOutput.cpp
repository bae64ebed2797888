/*
 * Turns laid-out pages into PDF and JPEG files and leaves the drawing to TReportPainter, which
 * gets the target's dots per millimetre. PDF pages pass through TPdfPages in a fixed order: Open,
 * Add for each page, then Finish. One PDF Write walks a finished document, the other lets the
 * layout push pages into the same writer as they come. The JPEG export renders page after page as
 * an image and saves each under its own name. Files are written through QSaveFile, so a target
 * changes at commit and not before.
 */
#include "uReportOutput.h"

#include "uReportLayout.h"
#include "uReportPainter.h"
#include "uReportResult.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace {

// The painter's scale follows from it: 1200 / 25.4 is about 47.24 dots per mm, so a width of 210
// mm spans about 9921 dots.
constexpr int PdfDotsPerInch = 1200;

} // namespace

namespace {

// One PDF file written a page at a time; it replaces an older file only when
// every page is written.
class TPdfPages {
public:
    explicit TPdfPages(const QString& path) : Path(path), File(path) {}

    bool Open(const TReportPageSetup& page, QString& error) {
        if (!File.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("The PDF file %1 cannot be written: %2").arg(Path, File.errorString());
            return false;
        }
        // Layout and resolution are set before the painter begins, because begin starts the first
        // page with the layout in force at that moment.
        Writer = std::make_unique<QPdfWriter>(&File);
        Writer->setPageLayout(page.Layout());
        Writer->setResolution(PdfDotsPerInch);
        Writer->setCreator(QStringLiteral("Vagomir"));
        Writer->setTitle(QFileInfo(Path).completeBaseName());
        if (!Painter.begin(Writer.get())) {
            File.cancelWriting();
            error = QStringLiteral("The PDF file %1 cannot be written.").arg(Path);
            return false;
        }
        return true;
    }

    void Add(const TDisplayPage& page) {
        // begin has already started the first page; a newPage before it would put a blank page in
        // front.
        if (Pages++ > 0)
            Writer->newPage();
        TReportPainter::Paint(Painter, page, PdfDotsPerInch / 25.4);
    }

    TResultRec Finish() {
        TResultRec result;
        // The order matters: ending the painter completes the PDF, the writer goes while its file
        // is still open, and commit comes last to move the finished file into place.
        if (Painter.isActive())
            Painter.end();
        Writer.reset();
        if (!File.commit()) {
            result.Info =
                QStringLiteral("The PDF file %1 cannot be written: %2").arg(Path, File.errorString());
            return result;
        }
        result.IsOk = true;
        return result;
    }

    bool IsOpen() const { return Painter.isActive(); }

private:
    const QString Path;
    // Members are destroyed in reverse order, painter, writer, file, so a job given up before
    // Finish never has a painter or writer on a dead device. Without a commit the file's data is
    // dropped.
    QSaveFile File;
    std::unique_ptr<QPdfWriter> Writer;
    QPainter Painter;
    int Pages = 0;
};

TResultRec NoPages(const QString& path) {
    TResultRec result;
    result.Info = QStringLiteral("The report has no pages to write to %1.").arg(path);
    return result;
}

} // namespace

TResultRec TReportPdfOutput::Write(const TReportDocument& document, const QString& path) {
    if (document.Pages.isEmpty())
        return NoPages(path);
    TPdfPages pdf(path);
    TResultRec result;
    if (!pdf.Open(document.Page, result.Info))
        return result;
    for (const TDisplayPage& page : document.Pages)
        pdf.Add(page);
    return pdf.Finish();
}

TResultRec TReportPdfOutput::Write(TReportRun& run, const QString& path) {
    TPdfPages pdf(path);
    QString openError;
    TResultRec laid = TReportLayout::Stream(
        run, [&pdf, &openError](const TReportDocument& document, TDisplayPage& page, QString& error) {
            // The first page to arrive opens the file, since the page setup comes with the
            // document the layout passes in.
            if (!pdf.IsOpen() && !pdf.Open(document.Page, openError)) {
                error = openError;
                return false;
            }
            pdf.Add(page);
            return true;
        });
    // A failed opening takes precedence over whatever the layout reports, so the caller reads why
    // the file could not be written.
    if (!openError.isEmpty()) {
        laid.IsOk = false;
        laid.Info = openError;
        return laid;
    }
    if (!laid.IsOk)
        return laid;
    if (!pdf.IsOpen())
        return NoPages(path);
    return pdf.Finish();
}

QImage TReportImageOutput::Page(const TReportDocument& document, int page, double dotsPerInch) {
    if (page < 0 || page >= document.Pages.size())
        return {};
    // At 150 dpi this is about 5.906 dots per mm, so a page of 210 x 297 mm becomes an image of
    // 1240 x 1754 pixels.
    const double dotsPerMm = dotsPerInch / 25.4;
    const QSizeF size = document.PageSizeMm() * dotsPerMm;
    QImage image(qRound(size.width()), qRound(size.height()), QImage::Format_RGB32);
    // Set before painting, as QPainter sizes fonts given in points by the image's resolution.
    const int dotsPerMeter = qRound(dotsPerMm * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    TReportPainter::Paint(painter, document.Pages[page], dotsPerMm);
    return image;
}

QString TReportImageOutput::JpegPagePath(const QString& path, int page) {
    // The suffix keeps its spelling: "a.JPG" gives "a.JPG" for page 0 and "a_3.JPG" for page 2,
    // while "a" gives "a.jpg".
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
        // The steps run left to right and stop at the first failure. Files of earlier pages are
        // already committed by then and stay.
        if (!file.open(QIODevice::WriteOnly) || !Page(document, page, dotsPerInch).save(&file, "JPEG", 90) ||
            !file.commit()) {
            return ReportFailed(
                QStringLiteral("The image file %1 cannot be written: %2").arg(pagePath, file.errorString()));
        }
    }
    return ReportSucceeded();
}
