/*
 * Produces weighing receipts as preview, print or PDF. Gather reads the weighing and all it refers
 * to into one content object, PlanCopy turns the scale's settings into a plan for each copy,
 * LoadRun binds template and content, and Output lays the result out and writes it. In the
 * foreground Produce joins the last two steps and may open a preview; in the background gathering
 * stays on the calling thread and a single worker does the rest. The last sealed content is kept
 * in m_content, so PrintReceiptCopy and the report callbacks depend on an earlier successful
 * gather.
 */
#include "cManagerReceipt.h"

#include "cItemCustomElement.h"
#include "cItemLicence.h"
#include "cItemScale.h"
#include "cManagerCustomElement.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerLicence.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "frmReportPreview.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uReportLayout.h"
#include "uReportMatrixOutput.h"
#include "uReportOutput.h"
#include "uReportPrintOutput.h"
#include "uReportRun.h"
#include "uReportTemplateXml.h"
#include "uSeriesWeighings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

// If still held at program exit, the manager is destroyed then, and its thread pool waits for
// running work.
std::unique_ptr<TManagerReceipt> TManagerReceipt::s_instance;

namespace {

// Attribute types the receipt names or reads: customer, product, the
// product's short name and the piece count; on the product element its
// code, number and supplier.
constexpr qint32 CustomerAttribute = 8;
constexpr qint32 ProductAttribute = 9;
constexpr qint32 ProductShortAttribute = 14;
constexpr qint32 PiecesAttribute = 17;
constexpr qint32 ProductCodeAttribute = 6;
constexpr qint32 ProductNumberAttribute = 15;
constexpr qint32 SupplierAttribute = 16;
// A data type, not an attribute type, although it has the same number as PiecesAttribute.
constexpr qint32 TextDataType = 17;

TResultRec Succeeded() {
    TResultRec result;
    result.IsOk = true;
    return result;
}

// A new TResultRec counts as failed, so setting the text is enough.
TResultRec Failed(const QString& info) {
    TResultRec result;
    result.Info = info;
    return result;
}

// Several copies: the first failure is what the caller hears.
void Merge(TResultRec& total, const TResultRec& part) {
    // total has to start as succeeded, otherwise no part is taken. Example: success, failure A,
    // failure B ends as failure A.
    if (total.IsOk && !part.IsOk)
        total = part;
}

} // namespace

// The lookups Gather and the preview need, as functions. Each asks for its manager when it is
// called, so building the receipt manager does not yet touch the others.
TManagerReceipt::TSources TManagerReceipt::DefaultSources() {
    TSources sources;
    sources.ScaleById = [](qint32 id) -> std::shared_ptr<const TScale> {
        return TManagerScales::GetInstance()->GetScaleById(id);
    };
    // The values are copied out of the licence, so the content does not depend on that pointer
    // later. Without an active licence there is no company.
    sources.ActiveCompany = []() -> std::optional<TReceiptCompany> {
        const TLicence* licence = TManagerLicence::GetInstance()->GetActiveLicence();
        if (!licence)
            return std::nullopt;
        return TReceiptCompany{licence->LicenceName(), licence->Address(), licence->Phone(),
                               licence->Location()};
    };
    sources.UserName = [](qint32 id) { return TManagerUsers::GetInstance()->GetUserName(id); };
    sources.UnitName = [](qint32 id) { return TManagerDictionaries::GetInstance()->GetUnitName(id); };
    sources.DictionaryItemName = [](qint32 id) {
        return TManagerDictionaries::GetInstance()->GetItemName(id);
    };
    sources.AttributeTypeName = [](qint32 id) {
        return TManagerElemAttribTypes::GetInstance()->GetAttributeTypeName(id);
    };
    // The element must carry its ID already. Only success or failure is passed on, not the
    // message.
    sources.LoadElement = [](TCustomElement& element) {
        TResultRec result;
        TManagerCustomElement::GetInstance()->LoadElement(element, result);
        return result.IsOk;
    };
    // rows is replaced only after a successful load; on failure it keeps what it held.
    sources.SeriesRows = [](qint32 idWeighing, QList<TReceiptSeriesRow>& rows) {
        TResultRec result;
        TItemWeighingSeriesList list;
        if (!TSeriesWeighings::Load(idWeighing, 0, 0, false, list)) {
            result.Info =
                QCoreApplication::translate("TManagerReceipt", "The series weighings cannot be read.");
            return result;
        }
        rows.clear();
        for (const auto& row : list) {
            // The values are assigned by position and must follow the member order of
            // TReceiptSeriesRow.
            rows.append({row->RowNbr, row->WeighingDate, row->Gross, row->Tare, row->Net, row->WeighingNbr,
                         row->AlibiText(), row->ProductText(), row->AmountCount});
        }
        result.IsOk = true;
        return result;
    };
    sources.ReportsFolder = [] { return THelpFunctions::GetReportsFolder(); };
    sources.Now = [] { return QDateTime::currentDateTime(); };
    // The window the receipt was asked from.
    sources.PreviewParent = [] { return QApplication::activeWindow(); };
    return sources;
}

// One thread makes background receipts run one after another, so two of them are not laid out or
// printed at the same time.
TManagerReceipt::TManagerReceipt() : m_sources(DefaultSources()) {
    m_background.setMaxThreadCount(1);
}

TManagerReceipt* TManagerReceipt::GetInstance() {
    if (!s_instance)
        s_instance.reset(new TManagerReceipt());
    return s_instance.get();
}

// Destroying the pool waits for running work without limit; FinishAndRelease is the way to wait
// for a bounded time.
void TManagerReceipt::ReleaseInstance() {
    s_instance.reset();
}

// True when there was no manager or its work ended in time. After false the manager is no longer
// reachable here, and a later GetInstance creates a new one.
bool TManagerReceipt::FinishAndRelease(int waitMs) {
    if (!s_instance)
        return true;
    if (!s_instance->m_background.waitForDone(waitMs)) {
        // Deliberately kept: its pool would wait without bound at exit.
        [[maybe_unused]] TManagerReceipt* unfinished = s_instance.release();
        return false;
    }
    s_instance.reset();
    return true;
}

// Picks the template by precedence: barcode receipt, series receipt, the scale's own template,
// then the standard one. Any copy kind other than MainCopy takes the second custom path.
QString TManagerReceipt::TemplatePath(const TScale& scale, const QString& folder, bool isSeries,
                                      qint32 copyKind) {
    const QDir reports(folder);
    auto named = [&reports](const char* name) {
        return reports.filePath(QLatin1String(name) + QLatin1String(TReportTemplateXml::FileSuffix));
    };
    // Comes before the series check, so a main copy with barcode printing uses this template for a
    // series as well.
    if (copyKind == MainCopy && scale.ReceiptPrintBarcode())
        return named("receipt_barcode1");
    // Series receipts do not consult the custom paths.
    if (isSeries)
        return named(scale.ReceiptPrintGraphic() ? "receipt_series_graphic" : "receipt_series_matrix");
    const QString custom = copyKind == MainCopy ? scale.ReceiptCustomPath() : scale.Receipt2CustomPath();
    if (!custom.trimmed().isEmpty()) {
        // A custom template that does not exist is passed over without an error, and the standard
        // one below is used.
        const QString path = TReportTemplateXml::ResolvePath(custom.trimmed());
        if (QFileInfo::exists(path))
            return path;
    }
    return named(scale.ReceiptPrintGraphic() ? "receipt_graphic" : "receipt_matrix");
}

// The suffix keeps the second copy from overwriting the first in the same folder: weighing 15
// gives "15" and "15_2".
QString TManagerReceipt::PdfFileName(const QString& weighingNbr, qint32 copyKind) {
    QString name = THelpFunctions::SanitizeFileName(weighingNbr);
    if (copyKind == SecondCopy)
        name += QStringLiteral("_2");
    return name;
}

// Collects everything a receipt shows. A weighing, scale or series that cannot be read ends it
// with an error, while photos, channels and logo are optional and their failures are not reported.
// content is set even on failure, so callers must check the result before using it.
TResultRec TManagerReceipt::Gather(qint32 idWeighting, bool isSeries,
                                   std::shared_ptr<TReceiptContent>& content) {
    // A new content every time: a receipt that cannot be gathered leaves
    // nothing behind that a later call could print.
    m_content.reset();
    content = std::make_shared<TReceiptContent>();
    content->IsSeries = isSeries;
    content->PrintingTime = m_sources.Now();
    TCustomWeighting& weighing = content->Weighing.WeightingItem;
    // The ID must be in the item before the load, since it is what tells the service which
    // weighing to read.
    weighing.SetId(idWeighting);
    TResultRec loaded;
    m_service.LoadWeighing(content->Weighing, content->Barcode, loaded);
    if (!loaded.IsOk)
        return Failed(
            QCoreApplication::translate("TManagerReceipt", "The weighing receipt cannot be printed: %1")
                .arg(loaded.Info));

    // The scale is known only from the loaded weighing, so this cannot move above the load. The
    // shared pointer keeps the scale alive as long as the content.
    content->Scale = m_sources.ScaleById(weighing.IdScale());
    if (!content->Scale)
        return Failed(
            QCoreApplication::translate(
                "TManagerReceipt",
                "The weighing receipt cannot be printed: the weighing's scale %1 is not configured.")
                .arg(weighing.IdScale()));
    const TScale& scale = *content->Scale;

    // Photos are read only for single graphic receipts. The result is not checked: the receipt is
    // printed even if they cannot be loaded.
    if (!isSeries && scale.ReceiptPrintGraphic() && scale.PhotoPrint() && idWeighting > 0) {
        TResultRec photos;
        m_service.LoadWeighingPhotos(idWeighting, content->Photos, photos);
    }
    if (isSeries) {
        // Calling an empty std::function would throw, so a missing source becomes an ordinary
        // error.
        if (!m_sources.SeriesRows)
            return Failed(QCoreApplication::translate(
                "TManagerReceipt", "The series receipt cannot be printed: series are not available."));
        const TResultRec rows = m_sources.SeriesRows(idWeighting, content->SeriesRows);
        if (!rows.IsOk)
            return Failed(
                QCoreApplication::translate("TManagerReceipt", "The series receipt cannot be printed: %1")
                    .arg(rows.Info));
    }
    // Taken into the content's own list, because the identification row below is added in front
    // for printing and does not belong to the weighing's stored attributes.
    content->Attributes = content->Weighing.ListAttributeValues;
    TResultRec channels;
    m_service.LoadWeighingChannels(idWeighting, content->Channels, channels);
    if (!weighing.WgtIdent().isEmpty()) {
        auto ident = std::make_shared<TWeightingAttribTypeValue>();
        ident->SetName(strtxtAttrWgtIdent());
        ident->SetIdDataType(TextDataType);
        ident->SetAttrValue(weighing.WgtIdent());
        content->Attributes.prepend(ident);
    }
    // Names are resolved now, on the calling thread, so that the report does not have to ask the
    // other managers while it is laid out.
    content->Company = m_sources.ActiveCompany();
    content->UnitName = m_sources.UnitName(weighing.IdUnit());
    content->AuthorName = m_sources.UserName(weighing.IdAuthor());
    for (qint32 type : {CustomerAttribute, ProductAttribute, ProductShortAttribute, PiecesAttribute})
        content->AttributeTypeNames.insert(type, m_sources.AttributeTypeName(type));
    // The file's bytes are kept instead of its path, so layout does not read the file again. A
    // missing or unreadable logo leaves the bytes empty.
    if (scale.LogoPrint() && QFileInfo::exists(scale.LogoPath())) {
        QFile logo(scale.LogoPath());
        if (logo.open(QIODevice::ReadOnly))
            content->LogoBytes = logo.readAll();
    }
    // Needs the attributes filled above and changes the content, so it belongs between them and
    // Seal.
    if (scale.ReceiptPrintBarcode())
        FillBarcodeFromProduct(*content);
    // Nothing may change the content after this. m_content is set last, so it never refers to a
    // half-gathered receipt.
    content->Seal();
    m_content = content;
    return Succeeded();
}

// Completes the barcode data from the weighing's product. The first product attribute that refers
// to an element decides, and later ones are not looked at even if that element fails to load.
void TManagerReceipt::FillBarcodeFromProduct(TReceiptContent& content) {
    TBarcodeReceiptItem& barcode = content.Barcode;
    for (const auto& value : content.Attributes) {
        // A product value without an element ID is passed over, so the search goes on to the next
        // attribute.
        if (value->IdAttributeType() != ProductAttribute || value->IdElementValue() <= 0)
            continue;
        TCustomElement element;
        element.SetId(value->IdElementValue());
        // If the load fails, the barcode fields keep what LoadWeighing put there.
        if (m_sources.LoadElement(element)) {
            barcode.ProductName = element.Name().trimmed();
            for (const auto& attribute : element.AttrValues()) {
                switch (attribute->IdAttributeType()) {
                case SupplierAttribute:
                    // The supplier is stored as a dictionary ID and has to be turned into a name;
                    // code and number are texts already.
                    barcode.Supplier =
                        m_sources.DictionaryItemName(THelpFunctions::VarToIntDef(attribute->AttrValue()));
                    break;
                case ProductCodeAttribute:
                    barcode.ProductCode = attribute->AttrValue().toString().trimmed();
                    break;
                case ProductNumberAttribute:
                    barcode.ProductNumber = attribute->AttrValue().toString().trimmed();
                    break;
                default:
                    break;
                }
            }
        }
        break;
    }
    // Runs whether or not a product was found, and after the fields above are settled.
    barcode.BuildBarcodeText(content.Weighing.WeightingItem.ValueNet());
}

// Turns the requested copies into plans. An unknown value of copies gives an empty list, so
// nothing is produced and the caller still gets success.
QList<TManagerReceipt::TCopyPlan> TManagerReceipt::PlanCopies(const TReceiptContent& content, qint32 copies,
                                                              const QString& pdfFolder,
                                                              const QString& printerName, bool exportPdf,
                                                              bool print, bool silent) const {
    switch (copies) {
    case MainAndSecond:
        // The caller's printer applies to the main copy alone; the second gets an empty name here,
        // which makes PlanCopy take the scale's second printer.
        if (content.Scale->Receipt2IsActive())
            return {PlanCopy(content, silent, print, exportPdf, printerName, pdfFolder, QString(), MainCopy),
                    PlanCopy(content, silent, print, exportPdf, QString(), pdfFolder, QString(), SecondCopy)};
        return {PlanCopy(content, silent, print, exportPdf, printerName, pdfFolder, QString(), MainCopy)};
    case MainOnly:
        return {PlanCopy(content, silent, print, exportPdf, printerName, pdfFolder, QString(), MainCopy)};
    // Asked for on its own, the second copy follows the caller's printer and is planned without
    // looking at the scale's switch for it.
    case SecondOnly:
        return {PlanCopy(content, silent, print, exportPdf, printerName, pdfFolder, QString(), SecondCopy)};
    default:
        return {};
    }
}

// Does all the work on the calling thread. A copy that fails does not stop the next one; the first
// failure is returned.
TResultRec TManagerReceipt::PrintReceipt(qint32 idWeighting, bool isSeries, qint32 copies,
                                         const QString& pdfFolder, const QString& printerName, bool exportPdf,
                                         bool print, bool silent) {
    std::shared_ptr<TReceiptContent> content;
    TResultRec result = Gather(idWeighting, isSeries, content);
    if (!result.IsOk)
        return result;
    for (const TCopyPlan& plan :
         PlanCopies(*content, copies, pdfFolder, printerName, exportPdf, print, silent))
        Merge(result, Produce(content, plan));
    return result;
}

// Gathers on the calling thread and leaves layout and output to the worker. done may run before
// this returns, when gathering fails or a template is missing; otherwise it is queued to the
// application object's thread and dropped if context is null or gone by then.
void TManagerReceipt::PrintReceiptInBackground(qint32 idWeighting, bool isSeries, qint32 copies,
                                               const QString& pdfFolder, const QString& printerName,
                                               bool exportPdf, bool print, QObject* context,
                                               std::function<void(const TResultRec&)> done) {
    std::shared_ptr<TReceiptContent> gathered;
    const TResultRec result = Gather(idWeighting, isSeries, gathered);
    if (!result.IsOk) {
        done(result);
        return;
    }
    // The worker reads only this sealed content and its own copy plans; the
    // template, the run and the document are made there.
    std::shared_ptr<const TReceiptContent> content = gathered;
    // Planned as silent in any case, because a preview is a window and must not be created on the
    // worker.
    QList<TCopyPlan> plans = PlanCopies(*content, copies, pdfFolder, printerName, exportPdf, print, true);
    // What can be told at once is told with the stored weighing.
    for (const TCopyPlan& plan : plans) {
        // One missing template stops all copies here, whereas PrintReceipt still produces the
        // others.
        if (!QFileInfo::exists(plan.TemplatePath)) {
            done(MissingTemplate(plan));
            return;
        }
    }
    QPointer<QObject> receiver(context);
    QObject* home = QCoreApplication::instance();
    // All captures are values and this is not among them, so the task can outlive a manager that
    // FinishAndRelease has let go. The shared pointer keeps the content alive even if another
    // receipt replaces m_content meanwhile.
    m_background.start([content, plans = std::move(plans), beforeLayout = m_beforeBackgroundLayout, receiver,
                        home, done = std::move(done)] {
        // Runs on the worker thread, with the function as it was when the task was started.
        if (beforeLayout)
            beforeLayout();
        TResultRec produced = Succeeded();
        for (const TCopyPlan& plan : plans) {
            TResultRec copy;
            // When no run comes back, copy holds the reason and is merged instead of an output
            // result.
            const std::shared_ptr<TReportRun> run = LoadRun(content, plan, copy);
            Merge(produced, run ? Output(*content, *run, plan) : copy);
        }
        // Handed to the window thread first, and only there is the receiver
        // asked whether it still exists: a window closed meanwhile drops the
        // answer instead of being used after it was freed.
        QMetaObject::invokeMethod(
            home,
            [receiver, done, produced] {
                if (receiver)
                    done(produced);
            },
            Qt::QueuedConnection);
    });
}

// Waits without limit for the worker. The answers are queued calls, so done may not have run yet
// when this returns; that needs the event loop.
void TManagerReceipt::WaitForBackground() {
    m_background.waitForDone();
}

// Produces one more copy from the content gathered last, without reading the weighing again.
TResultRec TManagerReceipt::PrintReceiptCopy(bool silent, bool print, bool exportPdf,
                                             const QString& printerName, const QString& pdfFolder,
                                             const QString& pdfFileName, qint32 copyKind) {
    // Nothing requested is a success, even if no receipt was gathered.
    if (!print && !exportPdf)
        return Succeeded();
    // The local pointer holds this content until the copy is done, whatever happens to m_content.
    const std::shared_ptr<const TReceiptContent> content = m_content;
    if (!content || !content->Scale)
        return Failed(
            QCoreApplication::translate("TManagerReceipt", "There is no weighing receipt to print."));
    return Produce(
        content, PlanCopy(*content, silent, print, exportPdf, printerName, pdfFolder, pdfFileName, copyKind));
}

// Combines the scale's settings with the caller's wishes. print leads to either a preview or a
// printout: with silent false it sets Preview, with silent true it sets Print. The PDF is
// independent of that choice.
TManagerReceipt::TCopyPlan TManagerReceipt::PlanCopy(const TReceiptContent& content, bool silent, bool print,
                                                     bool exportPdf, const QString& printerName,
                                                     const QString& pdfFolder, const QString& pdfFileName,
                                                     qint32 copyKind) const {
    const TScale& scale = *content.Scale;
    TCopyPlan plan;
    plan.TemplatePath = TemplatePath(scale, m_sources.ReportsFolder(), content.IsSeries, copyKind);
    // Taken from the scale alone, so both copies of a receipt get the same kind of output.
    plan.Matrix = !scale.ReceiptPrintBarcode() && !scale.ReceiptPrintGraphic();
    plan.Preview = print && !silent;
    plan.Print = print && silent;
    if (copyKind == MainCopy) {
        plan.Copies = scale.ReceiptCopyNbr();
        // The caller's printer wins, then the scale's default-printer switch, which gives an empty
        // name, and last the printer named in the scale.
        plan.Printer = !printerName.isEmpty()          ? printerName
                       : scale.ReceiptDefaultPrinter() ? QString()
                                                       : scale.ReceiptPrinterName();
    } else {
        // The second copy has no default-printer switch, so the scale's name is used even if it is
        // empty.
        plan.Copies = scale.Receipt2CopyNbr();
        plan.Printer = !printerName.isEmpty() ? printerName : scale.Receipt2PrinterName();
    }
    // A blank folder means no PDF, without an error. Output recognises this by the empty path.
    if (exportPdf && !pdfFolder.trimmed().isEmpty()) {
        // A file name given by the caller gets no suffix for the second copy, so the caller must
        // use different names to keep both files.
        const QString name = pdfFileName.isEmpty()
                                 ? PdfFileName(content.Weighing.WeightingItem.Nbr(), copyKind)
                                 : THelpFunctions::SanitizeFileName(pdfFileName);
        plan.PdfPath = QDir(pdfFolder.trimmed()).filePath(name + QStringLiteral(".pdf"));
    }
    return plan;
}

// Shared by the early check of the background path and by LoadRun, so both report the same text.
TResultRec TManagerReceipt::MissingTemplate(const TCopyPlan& plan) {
    return Failed(QCoreApplication::translate("TManagerReceipt", "The receipt template %1 does not exist.")
                      .arg(plan.TemplatePath));
}

// Loads the template and ties it to the content. Null means failure, with the reason in result. It
// runs on the window thread as well as on the worker, so it must not touch widgets.
std::shared_ptr<TReportRun> TManagerReceipt::LoadRun(const std::shared_ptr<const TReceiptContent>& content,
                                                     const TCopyPlan& plan, TResultRec& result) {
    // Checked again although the background path has already looked, since the file can disappear
    // before the worker reaches it.
    if (!QFileInfo::exists(plan.TemplatePath)) {
        result = MissingTemplate(plan);
        return nullptr;
    }
    TReportTemplate report;
    result = TReportTemplateXml::Load(plan.TemplatePath, report);
    if (!result.IsOk)
        return nullptr;
    auto run = std::make_shared<TReportRun>(report);
    content->BindDatasets(*run);
    // The callbacks capture the shared pointer, so the run keeps its content alive for as long as
    // it exists itself.
    run->OnBeginDocument([content](TReportTemplate& r) { content->BeginDocument(r); });
    run->OnBeforePrint([content](TReportObject& o, const TReportBand& b) { content->BeforePrint(o, b); });
    // A counting receipt answers its fields through a function of its own.
    if (plan.Counting)
        run->SetValueCallback(
            [content](const QString& n, QVariant& v) { return content->CountingValue(n, v); });
    else
        run->SetValueCallback([content](const QString& n, QVariant& v) { return content->Value(n, v); });
    return run;
}

// Runs one copy on the calling thread. The preview does not block: it is shown and the method goes
// on to the output.
TResultRec TManagerReceipt::Produce(const std::shared_ptr<const TReceiptContent>& content,
                                    const TCopyPlan& plan) {
    TResultRec result;
    const std::shared_ptr<TReportRun> run = LoadRun(content, plan, result);
    if (!run)
        return result;
    if (plan.Preview) {
        // The window deletes itself when closed. It receives the shared pointers to run and
        // content, so these need not be kept here.
        auto* preview = new TFormReportPreview(m_sources.PreviewParent ? m_sources.PreviewParent() : nullptr);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->LayOut(run, content);
        preview->show();
    }
    return Output(*content, *run, plan);
}

// Lays the report out once and uses the same document for printer and PDF, so both show the same
// pages.
TResultRec TManagerReceipt::Output(const TReceiptContent& content, TReportRun& run, const TCopyPlan& plan) {
    TResultRec result = Succeeded();
    // A pure preview ends here with success, before the layout is built.
    if (!plan.Print && plan.PdfPath.isEmpty())
        return result;
    TReportDocument document;
    const TResultRec laid = TReportLayout::Build(run, document);
    if (!laid.IsOk)
        return laid;
    // A counting receipt has no weighing number, so its title is a fixed text.
    const QString title =
        plan.Counting ? strtxtManagerReports062()
                      : FormatMessageText(strtxtManagerReports001(), {content.Weighing.WeightingItem.Nbr()});
    if (plan.Print) {
        if (plan.Matrix) {
            const TScale& scale = *content.Scale;
            TReportMatrixOutput::TOptions options;
            // A stored number outside the known models is moved to the nearest end: -1 becomes 0,
            // and anything above Ibm becomes Ibm. The cast therefore yields a value within the
            // range.
            options.Model = static_cast<TReportMatrixOutput::TPrinterModel>(std::clamp(
                scale.IdReceiptESC(), 0, static_cast<int>(TReportMatrixOutput::TPrinterModel::Ibm)));
            options.GraphicFrames = scale.ReceiptIsSymGraphic();
            options.OemText = scale.ReceiptIsOEM();
            options.PageBreaks = scale.ReceiptIsEndOfPage();
            Merge(result, TReportPrintOutput::PrintRaw(TReportMatrixOutput::Bytes(document, options),
                                                       plan.Printer, plan.Copies, title));
        } else {
            Merge(result, TReportPrintOutput::Print(document, plan.Printer, plan.Copies, title));
        }
    }
    // Reached even if printing failed, so the file is still written while the print error stays
    // the result.
    if (!plan.PdfPath.isEmpty()) {
        const QString folder = QFileInfo(plan.PdfPath).absolutePath();
        // mkpath also creates missing parent folders and succeeds if the folder is already there.
        if (!QDir().mkpath(folder)) {
            Merge(result,
                  Failed(QCoreApplication::translate("TManagerReceipt", "The folder %1 cannot be created.")
                             .arg(folder)));
            return result;
        }
        Merge(result, TReportPdfOutput::Write(document, plan.PdfPath));
        // The path is reported only if printing, where requested, succeeded too.
        if (result.IsOk)
            result.InfoMessage = plan.PdfPath;
    }
    return result;
}

// Previews a receipt made of free text lines instead of a stored weighing. It replaces m_content,
// so a weighing receipt gathered before can no longer be produced through PrintReceiptCopy.
TResultRec TManagerReceipt::PrintCountingReceipt(qint32 scaleId,
                                                 const QList<QPair<QString, QString>>& lines) {
    m_content.reset();
    auto content = std::make_shared<TReceiptContent>();
    content->Scale = m_sources.ScaleById(scaleId);
    if (!content->Scale)
        return Failed(
            QCoreApplication::translate(
                "TManagerReceipt", "The counting receipt cannot be printed: the scale %1 is not configured.")
                .arg(scaleId));
    content->PrintingTime = m_sources.Now();
    content->Company = m_sources.ActiveCompany();
    // Each pair fills the first two columns of a note; the other two stay empty.
    for (const auto& line : lines)
        content->Notes.append({line.first, line.second, QString(), QString()});
    content->Seal();
    m_content = content;
    // Built by hand rather than by PlanCopy, because the template is fixed and does not depend on
    // the scale's receipt settings.
    TCopyPlan plan;
    plan.TemplatePath = QDir(m_sources.ReportsFolder())
                            .filePath(QStringLiteral("receipt_counting_graphic") +
                                      QLatin1String(TReportTemplateXml::FileSuffix));
    plan.Preview = true;
    plan.Counting = true;
    return Produce(content, plan);
}

// Passes the call to the content gathered last and does nothing if there is none.
void TManagerReceipt::ReportBeginDoc(TReportTemplate& report) const {
    if (m_content)
        m_content->BeginDocument(report);
}

void TManagerReceipt::ReportBeforePrint(TReportObject& object, const TReportBand& band) const {
    if (m_content)
        m_content->BeforePrint(object, band);
}

// The value is cleared first, so a field the content does not fill prints as blank. Without
// content the name counts as answered, with an empty text.
bool TManagerReceipt::ReportGetValue(const QString& name, QVariant& value) const {
    value = QString();
    return m_content ? m_content->Value(name, value) : true;
}

// The same rule for the fields of a counting receipt.
bool TManagerReceipt::CountingGetValue(const QString& name, QVariant& value) const {
    value = QString();
    return m_content ? m_content->CountingValue(name, value) : true;
}

// Gives 0 when no receipt has been gathered.
double TManagerReceipt::SumSeriesColumn(int kind) const {
    return m_content ? m_content->SumSeriesColumn(kind) : 0;
}
