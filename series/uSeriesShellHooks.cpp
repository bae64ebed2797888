#include "uSeriesShellHooks.h"

#include "cManagerSeries.h"
#include "frmMainVagomir.h"
#include "frmSeries.h"
#include "frmWeightingSeries.h"

void InstallSeriesShellHooks() {
    // The manager installs itself as the series source when it is made.
    TManagerSeries::GetInstance();
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingSeries"), [] { TFormSeries::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actWeightingsSeries"),
                                        [] { TFormWeightingSeries::Open(); });
}
