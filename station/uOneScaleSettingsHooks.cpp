/*
 * Keeps the process-wide hooks in a function-local static, created on the first call.
 */
#include "uOneScaleSettingsHooks.h"

TOneScaleSettingsHooks& OneScaleSettingsHooks() {
    static TOneScaleSettingsHooks hooks;
    return hooks;
}
