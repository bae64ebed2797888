#include "uWeighingsShellHooks.h"

#include "frmMainVagomir.h"
#include "frmWeightingLogList.h"

void InstallWeighingsShellHooks() {
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actEventsLog"),
                                        [] { TFormWeightingLogList::Open(); });
}
