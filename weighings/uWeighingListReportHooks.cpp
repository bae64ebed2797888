/*
 * Keeps the one shared set of hooks, created on first use.
 */
#include "uWeighingListReportHooks.h"

TWeighingListReportHooks& WeighingListReportHooks() {
    static TWeighingListReportHooks hooks;
    return hooks;
}
