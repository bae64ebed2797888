/*
 * Hooks the weighing windows into the main window's commands and gives the element import its
 * tolerance calculation, all through callbacks that run later.
 */
#include "uWeighingsShellHooks.h"

#include "cServiceElement.h"
#include "frmMainVagomir.h"
#include "frmWeightingList.h"
#include "frmWeightingLogList.h"
#include "uHelpEweighingCalc.h"

void InstallWeighingsShellHooks() {
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actEventsLog"),
                                        [] { TFormWeightingLogList::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actWeightings"), [] { TFormWeightingList::Open(); });
    // The element import of files with quantities takes the prepackage limits.
    TServiceElement::SetToleranceSource([](double nominal) {
        // The limits are filled by position, so the order TU2, TU1, TO1, TO2 has to match
        // TEweighingLimits.
        TItemEweighingTolerance tolerance(1, nominal);
        THelpEweighingCalc::CalcTolerance(tolerance);
        return TEweighingLimits{tolerance.TU2, tolerance.TU1, tolerance.TO1, tolerance.TO2};
    });
}
