/*
 * Binds the export steps of the weighing sequence to the classes that do the work, as lambdas kept
 * in steps. CSV, Excel and label report through the result passed in, while web service and MS SQL
 * get a done callback from which the sequence goes on.
 */
#include "uWeighingExportSteps.h"

#include "cManagerCustomWS.h"
#include "tkvPrinterOuterModule.h"
#include "uWeighingCsvExport.h"
#include "uWeighingLabelExport.h"
#include "uWeighingMsSqlExport.h"
#include "uWeighingXlsxExport.h"

void InstallWeighingExportSteps(TWeighingSteps& steps, std::function<TPrinterOuterModule*()> printer) {
    steps.SubmitWebService = [](TCustomScaleWeighing& scale, qint32 idWeighing,
                                TWeighingSteps::TWebServiceDone done) {
        TManagerCustomWS::GetInstance()->SubmitWeighing(scale, idWeighing, std::move(done));
    };
    steps.ExportCsv = [](TCustomScaleWeighing& scale, qint32 idWeighing, bool withoutDb, TResultRec& result) {
        TWeighingCsvExport::ExportWeighingToCsv(scale, idWeighing, result, false, withoutDb);
    };
    steps.ExportMsSql = [](TCustomScaleWeighing& scale, qint32 idWeighing, bool withoutDb,
                           TWeighingSteps::TExportDone done) {
        // The weighing stays in progress until done is called, so a path that dropped it would
        // block the window's next weighing.
        TWeighingMsSqlExport::ExportWeighingToMsSql(&scale, idWeighing, withoutDb, std::move(done));
    };
    steps.ExportExcel = [](TCustomScaleWeighing& scale, qint32 idWeighing, bool withoutDb,
                           TResultRec& result) {
        TWeighingXlsxExport::ExportWeighingToExcel(scale, idWeighing, result, withoutDb);
    };
    steps.SendToPrinterModule = [printer = std::move(printer)](TCustomScaleWeighing& scale, qint32 idWeighing,
                                                               bool withoutDb, TResultRec& result) {
        TPrinterOuterModule* module = printer ? printer() : nullptr;
        TWeighingLabelExport::TQueue queue;
        // Without a module the queue stays an empty function and Send is still called, so that
        // case is decided there.
        if (module)
            queue = [module](const QString& text) { return module->QueuePrintText(text); };
        TWeighingLabelExport::Send(scale, idWeighing, withoutDb, queue, result);
    };
}
