#pragma once

#include "cManagerReports.h"
#include "cManagerVSTDetail.h"

class TFormWeightingList;

// The reports of a weighings list window: its period, display unit and
// filter text are the report's criteria, its rows as shown the report's
// rows (grid mode).
class TListReports {
public:
    // The criteria every report of the list shares.
    static void SetupFromList(TReportRequest& request, const TFormWeightingList& list);
    // The statistics block of the list: alone on a portrait page, or below
    // the grid's rows on a landscape page.
    static TResultRec ShowStatistics(TFormWeightingList& list, const TWeightVSTDetailRows& rows,
                                     bool withGrid, const TReportOutput& output);
};

// Gives the statistics page of the weighings list its two previews. Call
// once at start, before a list window is made.
void InstallListStatisticsReports();
