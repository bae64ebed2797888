#include "uReceiptHooks.h"

#include "cManagerCustomScale.h"
#include "cManagerReceipt.h"
#include "frmAppMessages.h"
#include "frmWeightingList.h"
#include "uWeighingListReportHooks.h"

void InstallReceiptHooks() {
    TManagerCustomScale::GetInstance()->PrintReceipt = [](const TReceiptRequest& request) {
        return TManagerReceipt::GetInstance()->PrintReceipt(
            request.IdWeighing, request.AsSeries, request.ReceiptSelector, request.PdfFolder,
            request.PrinterName, request.IsPdfActive, request.Print, request.Silent);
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
    list.ExportReceiptPdf = [](qint32 idWeighing, const QString& folder) {
        return TManagerReceipt::GetInstance()->PrintReceipt(idWeighing, false, TManagerReceipt::MainAndSecond,
                                                            folder, QString(), true, false, false);
    };
}
