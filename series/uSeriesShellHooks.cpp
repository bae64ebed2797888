#include "uSeriesShellHooks.h"

#include "cManagerCustomScale.h"
#include "cManagerReceipt.h"
#include "cManagerSeries.h"
#include "cManagerWeightingSeries.h"
#include "frmAppMessages.h"
#include "frmMainVagomir.h"
#include "frmSeries.h"
#include "frmWeightingSeries.h"

void InstallSeriesShellHooks() {
    // The manager installs itself as the series source when it is made.
    TManagerSeries::GetInstance();
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingSeries"), [] { TFormSeries::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actWeightingsSeries"),
                                        [] { TFormWeightingSeries::Open(); });
    // The scale windows end a series on their scale and number the next one.
    TManagerCustomScale* station = TManagerCustomScale::GetInstance();
    station->UpdateEweighingSeries = [](qint32 idScale, qint32 idSeries) {
        return TManagerWeightingSeries::GetInstance()->UpdateEweighingSeries(idScale, idSeries);
    };
    station->NextSeriesName = [] { return TManagerWeightingSeries::GetInstance()->GetNextSeriesNbr(); };
    // The series list's preview: the series receipt of its first weighing.
    TFormSeries::PreviewSeriesReceipt() = [](qint32 idWeighing) {
        const TResultRec result = TManagerReceipt::GetInstance()->PrintReceipt(
            idWeighing, true, TManagerReceipt::MainOnly, QString(), QString(), false, true, false);
        if (!result.IsOk && !result.Info.isEmpty())
            ShowWarningMessage(result.Info);
    };
}
