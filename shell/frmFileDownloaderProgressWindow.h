#pragma once

#include "uResultRec.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class TFileDownloader;

// The modal window a download runs under: the amount received against the
// announced size and the speed. Closing it stops the transfer.
class TFormFileDownloaderProgressWindow : public QDialog {
    Q_OBJECT
public:
    TFormFileDownloaderProgressWindow(TFileDownloader& downloader, QWidget* owner = nullptr);

    // Starts the download and shows the window until it ends; true only when
    // the file was received whole, checked and put in place. result.Info
    // says why not.
    static bool Download(TFileDownloader& downloader, QWidget* owner, TResultRec& result);

protected:
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    void ShowProgress(qint64 received, qint64 total, const QString& speed);
    void Retranslate();

    TFileDownloader& FDownloader;
    QLabel* FHeader = nullptr;
    QProgressBar* FBar = nullptr;
    QLabel* FSpeed = nullptr;
};
