/*
 * Shows a laid-out report one page at a time and prints or exports it. Layout, printing and export
 * run on worker threads, and their results come back to the window's thread, where all widgets are
 * touched. Busy lets one such job run at a time. The document is held by a shared pointer that a
 * print or export job copies, so it outlives the window if the job does. Paging and zooming change
 * an index, then repaint the page and refresh the controls from the current state.
 */
#include "frmReportPreview.h"

#include "uReportLayout.h"
#include "uReportOutput.h"
#include "uReportPrintOutput.h"
#include "uReportResult.h"
#include "uReportRun.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// ZoomStep is an index into this list, which has to stay ascending for zooming in and out to make
// sense. HundredPercentStep is the position of 100, so an entry added before it moves that
// constant too.
constexpr int ZoomPercents[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
constexpr int ZoomSteps = sizeof(ZoomPercents) / sizeof(ZoomPercents[0]);
constexpr int HundredPercentStep = 3;
// Resolution of a page at 100 %: a page 8 inches wide takes 768 pixels, and 1152 at 150 %.
constexpr double ScreenDotsPerInch = 96;

// Runs work on a thread of its own and hands its result to done on the
// window's thread. The thread ends and deletes itself even when the window
// has gone; done is then not called.
template <typename Result>
void RunOnWorker(QObject* receiver, std::function<Result()> work, std::function<void(const Result&)> done) {
    // Shared by the worker's function and the finished handler, so the result lives until both are
    // gone. It is written before the thread finishes and read afterwards, which is why it needs no
    // lock.
    auto result = std::make_shared<Result>();
    QThread* thread = QThread::create([work = std::move(work), result] { *result = work(); });
    QObject::connect(thread, &QThread::finished, receiver,
                     [done = std::move(done), result] { done(*result); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

// RunOnWorker carries a single value, so outcome and document travel together. Document is set
// even when the layout failed; Result decides whether it is used.
struct TLayoutResult {
    TResultRec Result;
    std::shared_ptr<TReportDocument> Document;
};

} // namespace

// UpdateControls uses the widgets BuildWindow creates, so it comes second. With no document yet,
// it leaves paging, zoom, print and export disabled.
TFormReportPreview::TFormReportPreview(QWidget* parent) : QDialog(parent), ZoomStep(HundredPercentStep) {
    setWindowTitle(tr("Report preview"));
    BuildWindow();
    UpdateControls();
    resize(900, 700);
}

QToolButton* TFormReportPreview::AddButton(QLayout* bar, const QString& text, const QString& toolTip,
                                           std::function<void()> action) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(toolTip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(button, &QToolButton::clicked, this, std::move(action));
    bar->addWidget(button);
    return button;
}

void TFormReportPreview::BuildWindow() {
    auto* bar = new QHBoxLayout();
    FirstButton = AddButton(bar, QStringLiteral("|<"), tr("First page"), [this] { ShowPage(0); });
    PreviousButton = AddButton(bar, QStringLiteral("<"), tr("Previous page"), [this] { ShowPage(Page - 1); });
    PreviousButton->setShortcut(QKeySequence(Qt::Key_PageUp));
    bar->addWidget(new QLabel(tr("Page"), this));
    PageNumber = new QSpinBox(this);
    PageNumber->setMinimum(1);
    // The box counts pages from 1, Page from 0: entering 3 shows page index 2.
    connect(PageNumber, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value - 1); });
    bar->addWidget(PageNumber);
    PageCount = new QLabel(this);
    bar->addWidget(PageCount);
    NextButton = AddButton(bar, QStringLiteral(">"), tr("Next page"), [this] { ShowPage(Page + 1); });
    NextButton->setShortcut(QKeySequence(Qt::Key_PageDown));
    LastButton = AddButton(bar, QStringLiteral(">|"), tr("Last page"), [this] {
        ShowPage(Document_ ? static_cast<int>(Document_->Pages.size()) - 1 : 0);
    });
    bar->addSpacing(16);
    ZoomOutButton = AddButton(bar, QStringLiteral("-"), tr("Zoom out"), [this] { ZoomOut(); });
    ZoomOutButton->setShortcut(QKeySequence::ZoomOut);
    ZoomText = new QLabel(this);
    // Room for the widest zoom text, so the buttons beside it do not shift as the percentage
    // changes. It has to follow the largest entry of ZoomPercents.
    ZoomText->setMinimumWidth(ZoomText->fontMetrics().horizontalAdvance(QStringLiteral("400 %")));
    ZoomText->setAlignment(Qt::AlignCenter);
    bar->addWidget(ZoomText);
    ZoomInButton = AddButton(bar, QStringLiteral("+"), tr("Zoom in"), [this] { ZoomIn(); });
    ZoomInButton->setShortcut(QKeySequence::ZoomIn);
    bar->addSpacing(16);
    DocumentButtons << AddButton(bar, tr("Print"), tr("Print the report"), [this] { AskForPrint(); });
    bar->addSpacing(16);
    bar->addWidget(new QLabel(tr("Export:"), this));
    // The buttons come from the format list, so a format added there gets its button here. Like
    // Print, they join DocumentButtons, which UpdateControls switches together.
    for (const TReportDocumentExport::TFormat format : TReportDocumentExport::Formats) {
        const QString name = TReportDocumentExport::Name(format);
        DocumentButtons << AddButton(bar, name, tr("Export the report to %1").arg(name),
                                     [this, format] { AskForExport(format); });
    }
    bar->addStretch();
    auto* close = new QPushButton(tr("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);

    PageView = new QLabel(this);
    PageView->setAlignment(Qt::AlignCenter);
    PageView->setFrameShape(QFrame::Box);
    PageArea = new QScrollArea(this);
    PageArea->setAlignment(Qt::AlignCenter);
    PageArea->setBackgroundRole(QPalette::Dark);
    PageArea->setWidget(PageView);
    // The label keeps the size of its picture and the area scrolls over it; RenderPage therefore
    // calls adjustSize itself after changing the picture.
    PageArea->setWidgetResizable(false);

    Status = new QLabel(this);
    Status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(PageArea, 1);
    layout->addWidget(Status);
}

// Does nothing while another job runs, and then LaidOut is not emitted. The old document is
// dropped before SetBusy, so the controls already count no pages, while the old picture stays
// visible until the layout ends. The worker's function holds its own shares of run and data, which
// keeps both alive during the layout.
void TFormReportPreview::LayOut(std::shared_ptr<TReportRun> run, std::shared_ptr<const void> data) {
    if (Busy)
        return;
    Document_.reset();
    SetBusy(true, tr("Preparing the report..."));
    RunOnWorker<TLayoutResult>(
        this,
        [run = std::move(run), data = std::move(data)] {
            TLayoutResult laidOut;
            laidOut.Document = std::make_shared<TReportDocument>();
            laidOut.Result = TReportLayout::Build(*run, *laidOut.Document);
            return laidOut;
        },
        [this](const TLayoutResult& laidOut) {
            // Comes first because it empties the status line: after SetDocument it would wipe the
            // document's warnings.
            SetBusy(false, QString());
            if (laidOut.Result.IsOk) {
                SetDocument(laidOut.Document);
            } else {
                PageView->clear();
                PageView->adjustSize();
                ShowStatus(false, tr("The report cannot be prepared: %1").arg(laidOut.Result.Info));
            }
            // Emitted last, when Busy is false and the document is in place, so a directly
            // connected receiver can start an export or a print at once.
            emit LaidOut(laidOut.Result.IsOk);
        });
}

// Goes back to the first page, since the old index may lie beyond the new document's end. Warnings
// appear in the error colour although the pages are shown. A null document empties the view.
void TFormReportPreview::SetDocument(std::shared_ptr<const TReportDocument> document) {
    Document_ = std::move(document);
    Page = 0;
    if (Document_ && !Document_->Warnings.isEmpty())
        ShowStatus(false, Document_->Warnings.join(QLatin1Char(' ')));
    RenderPage();
    UpdateControls();
}

void TFormReportPreview::ShowPage(int page) {
    if (!Document_ || Document_->Pages.isEmpty())
        return;
    // Callers may pass an index out of range: with 5 pages, -1 becomes 0 and 9 becomes 4. The test
    // for an empty document has to come before, as std::clamp needs an upper bound not below the
    // lower one.
    page = std::clamp(page, 0, static_cast<int>(Document_->Pages.size()) - 1);
    // The page already shown is not painted again, unless the view has no picture yet.
    if (page == Page && !PageView->pixmap().isNull())
        return;
    Page = page;
    RenderPage();
    UpdateControls();
}

int TFormReportPreview::ZoomPercent() const {
    return ZoomPercents[ZoomStep];
}

// Stops at the last step: at 400 % the index stays 8 and the same picture is painted again.
void TFormReportPreview::ZoomIn() {
    ZoomStep = std::min(ZoomStep + 1, ZoomSteps - 1);
    RenderPage();
    UpdateControls();
}

void TFormReportPreview::ZoomOut() {
    ZoomStep = std::max(ZoomStep - 1, 0);
    RenderPage();
    UpdateControls();
}

// One page at the zoom: a few milliseconds even at 400 %, so it is painted
// here; what takes long (layout, print, export) runs on a worker thread.
void TFormReportPreview::RenderPage() {
    if (!Document_ || Document_->Pages.isEmpty()) {
        PageView->clear();
        PageView->adjustSize();
        return;
    }
    // Device pixels per logical pixel. With a ratio of 2 at 150 % the page is painted at 96 * 1.5
    // * 2 = 288 dots per inch; marking the image with the same ratio then shows it at its 144-dot
    // size, but sharp. Without that mark it would appear twice as large.
    const double ratio = devicePixelRatioF();
    QImage image =
        TReportImageOutput::Page(*Document_, Page, ScreenDotsPerInch * ZoomPercent() / 100.0 * ratio);
    image.setDevicePixelRatio(ratio);
    PageView->setPixmap(QPixmap::fromImage(image));
    PageView->adjustSize();
}

// Derives the state of the controls from Document_, Page, ZoomStep and Busy, so it has to run
// after a change to one of them.
void TFormReportPreview::UpdateControls() {
    const int pages = Document_ ? static_cast<int>(Document_->Pages.size()) : 0;
    const bool shown = pages > 0 && !Busy;
    for (QToolButton* button : DocumentButtons)
        button->setEnabled(shown);
    FirstButton->setEnabled(shown && Page > 0);
    PreviousButton->setEnabled(shown && Page > 0);
    NextButton->setEnabled(shown && Page < pages - 1);
    LastButton->setEnabled(shown && Page < pages - 1);
    ZoomOutButton->setEnabled(shown && ZoomStep > 0);
    ZoomInButton->setEnabled(shown && ZoomStep < ZoomSteps - 1);
    {
        // Both setters can emit valueChanged, which would call ShowPage and come back here. The
        // maximum is set first, because setValue cuts a number above it; it is at least 1 even
        // without pages, to fit the box's minimum.
        const QSignalBlocker blocker(PageNumber);
        PageNumber->setMaximum(std::max(1, pages));
        PageNumber->setValue(Page + 1);
    }
    PageNumber->setEnabled(shown && pages > 1);
    PageCount->setText(tr("of %1").arg(pages));
    ZoomText->setText(QStringLiteral("%1 %").arg(ZoomPercent()));
}

void TFormReportPreview::AskForExport(TReportDocumentExport::TFormat format) {
    const QString name = TReportDocumentExport::Name(format);
    const QString suffix = TReportDocumentExport::Suffix(format);
    QString path = QFileDialog::getSaveFileName(this, tr("Export the report"), QString(),
                                                tr("%1 files (*.%2)").arg(name, suffix));
    if (path.isEmpty())
        return;
    // With the suffix pdf, "report" becomes "report.pdf" and "report.v2" becomes "report.v2.pdf",
    // while "report.PDF" stays as typed.
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        path += QLatin1Char('.') + suffix;
    StartExport(format, path);
}

// The QPrinter here just collects the choices and is gone on return, while the job may still run;
// so the printer's name and the copy count are handed on, not the object.
void TFormReportPreview::AskForPrint() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // A station without a printer still prints: to a PDF file it chooses.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A PDF file chosen in the dialog takes the export path and is written like one from the
    // export button.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        StartExport(TReportDocumentExport::TFormat::Pdf, printer.outputFileName());
        return;
    }
    StartPrint(printer.printerName(), printer.copyCount());
}

// Without a document or during another job it returns silently, and Finished is not emitted.
void TFormReportPreview::StartExport(TReportDocumentExport::TFormat format, const QString& path) {
    if (!Document_ || Busy)
        return;
    // Read here because the worker must not touch the window.
    const QString title = windowTitle();
    RunInBackground(tr("Exporting to %1...").arg(path), tr("Saved: %1").arg(path),
                    [document = Document_, format, path, title] {
                        return TReportDocumentExport::Write(*document, format, path, title);
                    });
}

void TFormReportPreview::StartPrint(const QString& printerName, int copies) {
    if (!Document_ || Busy)
        return;
    const QString title = windowTitle();
    RunInBackground(tr("Printing..."), tr("The report was sent to the printer."),
                    [document = Document_, printerName, copies, title] {
                        return TReportPrintOutput::Print(*document, printerName, copies, title);
                    });
}

// Does not test Busy itself; StartExport and StartPrint do so before calling.
void TFormReportPreview::RunInBackground(const QString& busyText, const QString& doneText,
                                         std::function<TResultRec()> work) {
    SetBusy(true, busyText);
    RunOnWorker<TResultRec>(this, std::move(work), [this, doneText](const TResultRec& result) {
        // Precedes the other two calls: it clears the status line that ShowStatus then fills, and
        // it lets a receiver of Finished start the next job.
        SetBusy(false, QString());
        ShowStatus(result.IsOk, result.IsOk ? doneText : result.Info);
        emit Finished(result.IsOk, result.Info);
    });
}

void TFormReportPreview::SetBusy(bool busy, const QString& status) {
    Busy = busy;
    ShowStatus(true, status);
    UpdateControls();
}

// An empty style sheet removes the red left by an earlier error.
void TFormReportPreview::ShowStatus(bool ok, const QString& text) {
    Status->setStyleSheet(ok ? QString() : QStringLiteral("color: #b00000;"));
    Status->setText(text);
}
