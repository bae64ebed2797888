/*
 * Turns a weighings list window into report requests: the window's dates, unit and filter text
 * become the criteria, and its statistics rows become the report's statistics block. The page's
 * two preview callbacks, installed at start, call ShowStatistics with or without the grid, and the
 * result goes to ShowReportOutcome for the user to read.
 */
#include "uListStatisticsReports.h"

#include "frmWeightingList.h"
#include "frmWeightingListSidePages.h"
#include "uReportShellHooks.h"

void TListReports::SetupFromList(TReportRequest& request, const TFormWeightingList& list) {
    TInputForReport& input = request.Input();
    // Type 3 is the period with a start and a stop, so the two dates below take effect with it.
    input.SetDateType(3);
    input.SetDateStart(list.ListDateFrom());
    input.SetDateStop(list.ListDateTo());
    input.SetIdUnitOut(list.DisplayUnitId());
    input.InfoText = list.GridFilterText();
}

TResultRec TListReports::ShowStatistics(TFormWeightingList& list, const TWeightVSTDetailRows& rows,
                                        bool withGrid, const TReportOutput& output) {
    TReportRequest request;
    SetupFromList(request, list);
    TInputForReport& input = request.Input();
    input.SetWithStatistics(true);
    input.SetIsLandscape(withGrid);
    // A group's heading is the statistics block's own; its rows are the block.
    for (const auto& row : rows) {
        // A group without children stands for itself, so its own caption and value make one row.
        if (row->Children.empty())
            request.Stats.append(TItemReportStats::CreateWith(row->Caption, row->GetValueText()));
        for (const auto& child : row->Children)
            request.Stats.append(TItemReportStats::CreateWith(child->Caption, child->GetValueText()));
    }
    // A grid without columns and rows keeps the report in grid mode (no
    // weighings read by criteria) with nothing above the statistics.
    const TReportGridView view = withGrid ? GridViewOf(list) : TReportGridView();
    return TManagerReports::GetInstance()->ShowReport(request, output, &view);
}

void InstallListStatisticsReports() {
    const auto preview = [](bool withGrid) {
        // withGrid is captured by value, since the returned callback is called after preview has
        // returned.
        return [withGrid](TFormWeightingList& list, const TWeightVSTDetailRows& rows) {
            TReportOutput output;
            output.Preview = true;
            output.ShowProgress = true;
            output.Owner = &list;
            ShowReportOutcome(TListReports::ShowStatistics(list, rows, withGrid, output));
        };
    };
    TWeightingListStatisticsPage::TPreviews& previews = TWeightingListStatisticsPage::Previews();
    previews.Statistics = preview(false);
    previews.GridWithStatistics = preview(true);
}
