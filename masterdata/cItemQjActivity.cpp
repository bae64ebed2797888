/*
 * Copies an activity field by field, past the setters, so the modified state taken over from the
 * source stays as it was.
 */
#include "cItemQjActivity.h"

TItemQjActivity::TItemQjActivity() = default;

void TItemQjActivity::CopyFrom(const TItemQjActivity& source) {
    AssignBase(source);
    m_nr = source.m_nr;
    m_idActivity = source.m_idActivity;
    m_idFormula = source.m_idFormula;
    m_desc = source.m_desc;
    m_target = source.m_target;
    m_tolerance = source.m_tolerance;
    m_isEnabled = source.m_isEnabled;
}
