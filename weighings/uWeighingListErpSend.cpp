/*
 * Connects the list's ERP action to the MS SQL export of the focused weighing. The action is
 * switched off while a send runs and switched on again by the callback, which reports the outcome
 * and refreshes the list after a success.
 */
#include "uWeighingListErpSend.h"

#include "cManagerScales.h"
#include "frmAppMessages.h"
#include "frmWeightingList.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uWeighingMsSqlExport.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>

namespace {

bool AnActiveScaleExports() {
    for (const auto& scale : TManagerScales::GetInstance()->GetActiveScales())
        if (scale && scale->ExportMsSqlIsActive())
            return true;
    return false;
}

} // namespace

void WireErpSend(TFormWeightingList& form) {
    QAction* action = form.actERPSend;
    // Evaluated once, when the window is wired; a later change to the scales does not alter what
    // this window offers.
    const bool offered = AnActiveScaleExports();
    action->setEnabled(offered);
    action->setVisible(offered);
    if (offered) {
        if (const int column = form.Column(QStringLiteral("columnIdErp")); column >= 0)
            form.Grid()->Header()->setSectionHidden(column, false);
    }
    QObject::connect(action, &QAction::triggered, &form, [&form, action] {
        const qint32 id = form.FocusedId();
        if (id <= 0 || !action->isEnabled())
            return;
        // One send at a time: the row is written on a worker thread.
        action->setEnabled(false);
        // The form as connection context only ends the click handler; the export's callback can
        // still arrive after the window is gone. The guarded pointer turns null then, and it is
        // tested before the action is touched, since the action comes from the form.
        QPointer<TFormWeightingList> window(&form);
        TWeighingMsSqlExport::ExportWeighingToMsSql(
            nullptr, id, false, [window, action](const TResultRec& result) {
                if (!window)
                    return;
                // Comes before the outcome is examined, so a failed send can be tried again.
                action->setEnabled(true);
                if (!result.IsOk) {
                    ShowWarningMessage(result.Info);
                    return;
                }
                // Nothing to do is no send: the weighing's scale writes no table.
                if (result.ValueID <= 0) {
                    ShowWarningMessage(QCoreApplication::translate(
                        "TFormWeightingList",
                        "The scale of this weighing writes no MS SQL table; nothing was sent."));
                    return;
                }
                window->actElemRefresh->trigger();
                ShowInfoMessage(strtxtFormWeightingList026());
            });
    });
}
