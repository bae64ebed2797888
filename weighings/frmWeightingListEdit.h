#pragma once

#include "cItemCustomScaleWeighing.h"
#include "uResultRec.h"

// Loading a stored weighing for a change made from the lists (its note, its
// status, the one-weighing window) and saving that change as an edit of the
// logged-in user.
class TWeighingEdit {
public:
    // Loads the weighing with its values into scale. The runtime scale takes
    // the settings of the weighing's configured scale (decimals, options)
    // when it exists, and always the weighing's own unit, so an edit never
    // rounds or relabels the stored weights differently from the scale.
    static bool Load(qint32 idWeighing, TCustomScaleWeighing& scale, TResultRec& result);
    // Saves the scale's weighing as an edit (action 0) of the logged-in user.
    static bool Save(TCustomScaleWeighing& scale, TResultRec& result, const QString& seriesText = QString());
    // The logged-in user's ID; 0 before a login.
    static qint32 CurrentUserId();
};
