#pragma once

#include "uReportDocument.h"
#include "uReportDocumentExport.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class QLabel;
class QLayout;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TReportRun;
struct TResultRec;

// The report preview: the pages of a laid-out report with zoom and page
// navigation, printing and the exports. The layout, the print and the
// exports run on a worker thread, so a big report never stops the windows
// that share the event loop; the buttons wait while one runs.
class TFormReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFormReportPreview(QWidget* parent = nullptr);

    // Lays the run out on a worker thread and shows the pages when it is
    // done (LaidOut). The run and data (whatever owns the datasets the run
    // reads) are kept alive until then, even when the window is closed
    // first; the run's value callback and hooks are called on that thread.
    void LayOut(std::shared_ptr<TReportRun> run, std::shared_ptr<const void> data = {});
    void SetDocument(std::shared_ptr<const TReportDocument> document);
    std::shared_ptr<const TReportDocument> Document() const { return Document_; }

    int CurrentPage() const { return Page; }
    void ShowPage(int page);
    int ZoomPercent() const;
    void ZoomIn();
    void ZoomOut();
    bool IsBusy() const { return Busy; }

    // Writes the shown report on a worker thread; Finished tells how it went.
    void StartExport(TReportDocumentExport::TFormat format, const QString& path);
    // Prints the shown report on a worker thread (printerName empty: the default printer).
    void StartPrint(const QString& printerName, int copies);

signals:
    // The pages are shown, or the layout failed and its reason is shown.
    void LaidOut(bool ok);
    void Finished(bool ok, const QString& info);

private:
    void BuildWindow();
    QToolButton* AddButton(QLayout* bar, const QString& text, const QString& toolTip,
                           std::function<void()> action);
    void AskForExport(TReportDocumentExport::TFormat format);
    void AskForPrint();
    void RunInBackground(const QString& busyText, const QString& doneText, std::function<TResultRec()> work);
    void SetBusy(bool busy, const QString& status);
    void ShowStatus(bool ok, const QString& text);
    void RenderPage();
    void UpdateControls();

    std::shared_ptr<const TReportDocument> Document_;
    int Page = 0;
    int ZoomStep;
    bool Busy = false;

    QScrollArea* PageArea = nullptr;
    QLabel* PageView = nullptr;
    QLabel* PageCount = nullptr;
    QSpinBox* PageNumber = nullptr;
    QLabel* ZoomText = nullptr;
    QLabel* Status = nullptr;
    QList<QToolButton*> DocumentButtons; // need a document and no running work
    QToolButton* FirstButton = nullptr;
    QToolButton* PreviousButton = nullptr;
    QToolButton* NextButton = nullptr;
    QToolButton* LastButton = nullptr;
    QToolButton* ZoomOutButton = nullptr;
    QToolButton* ZoomInButton = nullptr;
};
