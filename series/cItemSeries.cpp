/*
 * Marks a series modified only when its enabled flag really changes.
 */
#include "cItemSeries.h"

TWeighingSeries::TWeighingSeries() = default;

void TWeighingSeries::SetIsEnabled(bool value) {
    if (m_isEnabled == value)
        return;
    m_isEnabled = value;
    SetIsModified(true);
}
