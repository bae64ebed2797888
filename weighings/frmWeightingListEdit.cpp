/*
 * Reads a stored weighing into a runtime scale and writes it back under the logged-in user's ID.
 * Callers load, change the weighing inside the same scale object and then save it; both steps
 * report through the result record.
 */
#include "frmWeightingListEdit.h"

#include "cItemUser.h"
#include "cManagerCustomScale.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "uHelpFunctions.h"

bool TWeighingEdit::Load(qint32 idWeighing, TCustomScaleWeighing& scale, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    scale.WeightingItem.SetId(idWeighing);
    TManagerCustomScale::GetInstance()->LoadWeighing(scale, false, result);
    if (!result.IsOk)
        return false;
    TCustomWeighting& weighing = scale.WeightingItem;
    // If the weighing's scale is no longer configured, only its ID is taken over and the settings
    // stay as they were.
    if (const auto configured = TManagerScales::GetInstance()->GetScaleById(weighing.IdScale())) {
        scale.CopyScaleSettingsFrom(*configured);
        scale.SetId(configured->Id());
    } else {
        scale.SetId(weighing.IdScale());
    }
    scale.SetIdUnit(weighing.IdUnit());
    // Cleared last, so that filling the objects does not count as a change.
    scale.SetIsModified(false);
    weighing.SetIsModified(false);
    return true;
}

bool TWeighingEdit::Save(TCustomScaleWeighing& scale, TResultRec& result, const QString& seriesText) {
    TManagerCustomScale::GetInstance()->SaveWeighing(0, CurrentUserId(), result, scale, seriesText);
    return result.IsOk;
}

qint32 TWeighingEdit::CurrentUserId() {
    const TUser* user = TManagerUsers::GetInstance()->CurrentUser();
    return user ? user->Id() : 0;
}
