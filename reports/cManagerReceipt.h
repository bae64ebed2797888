#pragma once

#include "cReceiptContent.h"
#include "cServiceReceipt.h"
#include "uResultRec.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

class QObject;
class QWidget;
class TCustomElement;
class TReportRun;

// Receipts: the printed or PDF ticket of one stored weighing or of the
// series it belongs to, and the counting receipt of a scale window. A
// receipt is gathered into a new TReceiptContent, laid out from a template
// of the reports folder and then shown in the preview, printed without a
// dialog to the configured printer with its copies, and/or written as PDF
// into a folder. Every call answers what happened: done, or the reason it
// is not (a weighing that does not exist prints nothing, never the previous
// receipt's data). Process-wide; called from the main thread only.
class TManagerReceipt {
public:
    // Copies of PrintReceipt.
    enum TCopies { MainAndSecond = -1, MainOnly = 0, SecondOnly = 1 };
    enum TCopyKind { MainCopy = 0, SecondCopy = 1 };

    // What the receipts read from the rest of the program; the managers
    // unless a test gives its own.
    struct TSources {
        std::function<std::shared_ptr<const TScale>(qint32 idScale)> ScaleById;
        std::function<std::optional<TReceiptCompany>()> ActiveCompany;
        std::function<QString(qint32 idUser)> UserName;
        std::function<QString(qint32 idUnit)> UnitName;
        std::function<QString(qint32 idItem)> DictionaryItemName;
        std::function<QString(qint32 idAttributeType)> AttributeTypeName;
        std::function<bool(TCustomElement& element)> LoadElement; // element with its ID set
        // The weighings of the series the weighing belongs to, numbered from 1.
        std::function<TResultRec(qint32 idWeighing, QList<TReceiptSeriesRow>& rows)> SeriesRows;
        std::function<QString()> ReportsFolder;
        std::function<QDateTime()> Now;
        // Owner of the preview window (may be null).
        std::function<QWidget*()> PreviewParent;
    };
    static TSources DefaultSources();

    static TManagerReceipt* GetInstance();
    static void ReleaseInstance();
    // The end of the program: receipts still being made get waitMs to
    // finish; false (the manager then stays, so its thread is not waited
    // for again) when some did not.
    static bool FinishAndRelease(int waitMs);

    TSources& Sources() { return m_sources; }

    // copies: MainAndSecond the main receipt and, when the scale's
    // Receipt2IsActive is on, the second; MainOnly; SecondOnly; any other
    // value produces nothing. printerName (may be empty) replaces the
    // configured printer of the first receipt produced.
    TResultRec PrintReceipt(qint32 idWeighting, bool isSeries, qint32 copies, const QString& pdfFolder,
                            const QString& printerName, bool exportPdf, bool print, bool silent);
    // The silent receipt a station prints after each weighing, made without
    // holding up the window thread that the scale windows share: gathered
    // from the database here, then laid out, printed and written on the
    // receipts' own thread, one receipt after another in the order asked.
    // done gets the outcome on the window thread (at once when the receipt
    // cannot be gathered); not at all when context has gone by then. Each
    // receipt has its own content, template and document, so a second
    // weighing's receipt never mixes with one still being made.
    void PrintReceiptInBackground(qint32 idWeighting, bool isSeries, qint32 copies, const QString& pdfFolder,
                                  const QString& printerName, bool exportPdf, bool print, QObject* context,
                                  std::function<void(const TResultRec&)> done);
    // Waits until every receipt asked for in the background is made.
    void WaitForBackground();
    // Tests: called on the receipts' thread before each receipt is laid out,
    // to hold one at a known point.
    void SetBeforeBackgroundLayout(std::function<void()> hook) { m_beforeBackgroundLayout = std::move(hook); }
    // One copy of the receipt gathered last (nothing when neither print nor exportPdf).
    TResultRec PrintReceiptCopy(bool silent, bool print, bool exportPdf, const QString& printerName,
                                const QString& pdfFolder, const QString& pdfFileName, qint32 copyKind);
    // Preview of the counting receipt with the caption/value lines.
    TResultRec PrintCountingReceipt(qint32 scaleId, const QList<QPair<QString, QString>>& lines);

    // The receipt gathered last; null before the first or after one that failed.
    std::shared_ptr<const TReceiptContent> Content() const { return m_content; }
    // The handlers of the receipt gathered last (see TReceiptContent).
    void ReportBeginDoc(TReportTemplate& report) const;
    void ReportBeforePrint(TReportObject& object, const TReportBand& band) const;
    bool ReportGetValue(const QString& name, QVariant& value) const;
    bool CountingGetValue(const QString& name, QVariant& value) const;
    double SumSeriesColumn(int kind) const;

    // The template file a copy uses with these settings, in the folder.
    static QString TemplatePath(const TScale& scale, const QString& folder, bool isSeries, qint32 copyKind);
    // The PDF file name of a copy: the weighing number with "/" as "_", the
    // second copy with "_2", so it never replaces the main copy's file.
    static QString PdfFileName(const QString& weighingNbr, qint32 copyKind);

private:
    TManagerReceipt();

    TResultRec Gather(qint32 idWeighting, bool isSeries, std::shared_ptr<TReceiptContent>& content);
    void FillBarcodeFromProduct(TReceiptContent& content);
    // What one copy does, settled on the window thread before it is made.
    struct TCopyPlan {
        QString TemplatePath;
        bool Matrix = false;
        bool Preview = false;
        bool Print = false; // silently, to Printer
        QString Printer;    // empty: the default printer
        int Copies = 1;
        QString PdfPath; // empty: no PDF
        bool Counting = false;
    };
    TCopyPlan PlanCopy(const TReceiptContent& content, bool silent, bool print, bool exportPdf,
                       const QString& printerName, const QString& pdfFolder, const QString& pdfFileName,
                       qint32 copyKind) const;
    QList<TCopyPlan> PlanCopies(const TReceiptContent& content, qint32 copies, const QString& pdfFolder,
                                const QString& printerName, bool exportPdf, bool print, bool silent) const;
    TResultRec Produce(const std::shared_ptr<const TReceiptContent>& content, const TCopyPlan& plan);
    // These two touch nothing but their arguments: they run on the receipts'
    // thread as well.
    static std::shared_ptr<TReportRun> LoadRun(const std::shared_ptr<const TReceiptContent>& content,
                                               const TCopyPlan& plan, TResultRec& result);
    static TResultRec Output(const TReceiptContent& content, TReportRun& run, const TCopyPlan& plan);
    static TResultRec MissingTemplate(const TCopyPlan& plan);

    TSources m_sources;
    TServiceReceipt m_service;
    std::shared_ptr<const TReceiptContent> m_content;
    std::function<void()> m_beforeBackgroundLayout;
    // One thread, so receipts come out in the order their weighings were
    // stored; declared last, so its end waits for them before anything else
    // of the manager goes.
    QThreadPool m_background;
    static std::unique_ptr<TManagerReceipt> s_instance;
};
