#include "uWeighingsShellHooks.h"

#include "frmMainVagomir.h"
#include "frmWeightingList.h"
#include "frmWeightingLogList.h"

void InstallWeighingsShellHooks() {
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actEventsLog"),
                                        [] { TFormWeightingLogList::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actWeightings"), [] { TFormWeightingList::Open(); });
}
