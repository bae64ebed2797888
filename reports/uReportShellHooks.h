#pragma once

#include <QtGlobal>

class QWidget;
class TFormWeightingList;
struct TReportGridView;
struct TResultRec;

// Plugs the report manager into the windows below it: the main window's
// stored-report buttons, the weighings list's grid and total reports, and
// the station logic's total report when an indicator closes a totals
// period. Called once at start, before the windows exist.
void InstallReportShellHooks();

// A stored report from the main window: mode 1 previews it, 0 exports it.
// A definition that allows changing its dates asks for them first; Cancel
// runs nothing. Each run works on its own criteria.
void RunCustomReport(qint32 reportId, int mode, QWidget* owner = nullptr);

// A failed report's reason as an error, a finished one's notice as a warning.
void ShowReportOutcome(const TResultRec& result);

// The list window's rows as the report reads them.
TReportGridView GridViewOf(const TFormWeightingList& list);
