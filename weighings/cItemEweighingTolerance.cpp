/*
 * Resets the four limits but keeps the unit and nominal quantity.
 */
#include "cItemEweighingTolerance.h"

void TItemEweighingTolerance::Clear() {
    TU1 = 0;
    TU2 = 0;
    TO1 = 0;
    TO2 = 0;
}
