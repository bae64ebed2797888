/*
 * Hands TManagerReceipt's work to callbacks held by the station logic and the weighings list, so
 * those get receipts without knowing the receipt manager. After a weighing a silent request goes
 * to the background and any other is printed at once; both are given the done callback for their
 * result. The list's two callbacks call the same PrintReceipt, one to show a problem and one to
 * hand the result back.
 */
#include "uReceiptHooks.h"

#include "cManagerCustomScale.h"
#include "cManagerReceipt.h"
#include "frmAppMessages.h"
#include "frmWeightingList.h"
#include "uWeighingListReportHooks.h"

#include <QCoreApplication>

void InstallReceiptHooks() {
    // The station's receipt after each weighing: a silent one is made off
    // the window thread, so the scale windows' readings go on meanwhile.
    TManagerCustomScale::GetInstance()->PrintReceipt = [](const TReceiptRequest& request,
                                                          TManagerCustomScale::TReceiptDone done) {
        TManagerReceipt* receipts = TManagerReceipt::GetInstance();
        if (!request.Silent) {
            // Runs on the calling thread, so done has been called with the result before the hook
            // returns.
            done(receipts->PrintReceipt(request.IdWeighing, request.AsSeries, request.ReceiptSelector,
                                        request.PdfFolder, request.PrinterName, request.IsPdfActive,
                                        request.Print, false));
            return;
        }
        // The context passed is the application object, which outlives the windows.
        receipts->PrintReceiptInBackground(request.IdWeighing, request.AsSeries, request.ReceiptSelector,
                                           request.PdfFolder, request.PrinterName, request.IsPdfActive,
                                           request.Print, QCoreApplication::instance(), std::move(done));
    };
    TManagerCustomScale::GetInstance()->PrintCountingReceipt =
        [](qint32 idScale, const QList<QPair<QString, QString>>& rows) {
            return TManagerReceipt::GetInstance()->PrintCountingReceipt(idScale, rows);
        };
    TWeighingListReportHooks& list = WeighingListReportHooks();
    list.PreviewReceipt = [](TFormWeightingList&, qint32 idWeighing) {
        const TResultRec result = TManagerReceipt::GetInstance()->PrintReceipt(
            idWeighing, false, TManagerReceipt::MainAndSecond, QString(), QString(), false, true, false);
        if (!result.IsOk)
            ShowWarningMessage(result.Info);
    };
    // Asks for the PDF and no print, the reverse of the preview above; the caller gets the result
    // and no message is shown here.
    list.ExportReceiptPdf = [](qint32 idWeighing, const QString& folder) {
        return TManagerReceipt::GetInstance()->PrintReceipt(idWeighing, false, TManagerReceipt::MainAndSecond,
                                                            folder, QString(), true, false, false);
    };
}
