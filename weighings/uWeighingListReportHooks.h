#pragma once

#include "uResultRec.h"

#include <QString>

#include <functional>

class TFormWeightingList;

// What the weighings list window asks of the report area, which builds on
// this one: receipts, the grid's reports and the side pages made of report
// rows. An empty hook leaves its action hidden and disabled. The report
// area installs them at start, before the window is created.
struct TWeighingListReportHooks {
    std::function<void(TFormWeightingList&, qint32 idWeighing)> PreviewReceipt; // actReceiptWeight
    std::function<TResultRec(qint32 idWeighing, const QString& folder)>
        ExportReceiptPdf;                                // actExportPDF (folder chosen by the list window)
    std::function<void(TFormWeightingList&)> ReportGrid; // actReportWeight (grid-mode report)
    std::function<bool()> TotalTemplateExists;           // actReportTotal shown/enabled only when true
    std::function<void(TFormWeightingList&, qint32 idWeighing)> ReportTotal; // actReportTotal
    std::function<void(TFormWeightingList&)>
        BuildSidePages; // side pages that need reports/ (details, statistics + its two previews)
};

TWeighingListReportHooks& WeighingListReportHooks();
