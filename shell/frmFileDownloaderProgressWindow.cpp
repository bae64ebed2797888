/*
 * Runs one file download under a modal progress window. The static entry starts the downloader
 * first and opens the window only if that worked. From then on the downloader's signals drive the
 * window: progress goes to the bar, and the end of the transfer sets the dialog result. While a
 * transfer runs, a request to close only aborts it, and the window goes when the downloader
 * reports its end.
 */
#include "frmFileDownloaderProgressWindow.h"

#include "uFileDownloader.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

TFormFileDownloaderProgressWindow::TFormFileDownloaderProgressWindow(TFileDownloader& downloader,
                                                                     QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      FDownloader(downloader) {
    setObjectName(QStringLiteral("FormFileDownloaderProgressWindow"));
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);

    auto* header = new QWidget(this);
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("background: white;"));
    auto* headerLayout = new QHBoxLayout(header);
    auto* icon = new QLabel(header);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(32, 32));
    FHeader = new QLabel(header);
    QFont font = FHeader->font();
    font.setBold(true);
    FHeader->setFont(font);
    headerLayout->addWidget(icon);
    headerLayout->addWidget(FHeader, 1);
    layout->addWidget(header);

    FBar = new QProgressBar(this);
    FBar->setObjectName(QStringLiteral("BarProgress"));
    FBar->setTextVisible(true);
    // A range of 0 to 0 makes the bar a busy indicator, which it stays until ShowProgress gets a
    // total above zero.
    FBar->setRange(0, 0);
    FSpeed = new QLabel(this);
    FSpeed->setObjectName(QStringLiteral("LblSpeed"));
    FSpeed->setAlignment(Qt::AlignCenter);
    auto* body = new QVBoxLayout();
    body->setContentsMargins(12, 0, 12, 0);
    body->addWidget(FBar);
    body->addWidget(FSpeed);
    layout->addLayout(body);

    connect(&FDownloader, &TFileDownloader::Progress, this, &TFormFileDownloaderProgressWindow::ShowProgress);
    // Ends the exec() in Download with the outcome of the transfer.
    connect(&FDownloader, &TFileDownloader::Finished, this,
            [this](bool ok) { done(ok ? QDialog::Accepted : QDialog::Rejected); });
    Retranslate();
}

bool TFormFileDownloaderProgressWindow::Download(TFileDownloader& downloader, QWidget* owner,
                                                 TResultRec& result) {
    if (!downloader.Start(result))
        return false;
    TFormFileDownloaderProgressWindow window(downloader, owner);
    const bool accepted = window.exec() == QDialog::Accepted;
    // Read only after the modal loop, when the downloader holds its final result; an accepted
    // window alone is not enough for true.
    result = downloader.Result();
    return accepted && result.IsOk;
}

void TFormFileDownloaderProgressWindow::reject() {
    // Closing the window stops the transfer; its end closes the window.
    if (FDownloader.IsRunning()) {
        FDownloader.Abort();
        return;
    }
    QDialog::reject();
}

void TFormFileDownloaderProgressWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

void TFormFileDownloaderProgressWindow::ShowProgress(qint64 received, qint64 total, const QString& speed) {
    // The bar counts kilobytes, so files above 2 GB still fit its range.
    if (total > 0) {
        // For example, 5368709120 bytes (5 GB) become 5242880 KB, which an int holds.
        FBar->setRange(0, int(total / 1024));
        // The smaller of the two keeps the value inside the range when more arrives than was
        // announced.
        FBar->setValue(int(std::min(received, total) / 1024));
    }
    FBar->setFormat(tr("%1 KB / %2 KB").arg(received / 1024).arg(total > 0 ? total / 1024 : 0));
    // An empty speed leaves the last shown one in place.
    if (!speed.isEmpty())
        FSpeed->setText(speed);
}

void TFormFileDownloaderProgressWindow::Retranslate() {
    setWindowTitle(tr("Downloading"));
    FHeader->setText(tr("Downloading in progress"));
}
