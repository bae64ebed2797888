/*
 * Copies and edits one live view parameter: each setter ignores a value equal to the current one,
 * so setting the same value again leaves the modified flag alone, while Assign copies the fields
 * past the setters.
 */
#include "cItemLiveViewParam.h"

void TLiveViewParam::Assign(const TLiveViewParam& source) {
    AssignBase(source);
    m_value = source.m_value;
    m_key = source.m_key;
    m_isActive = source.m_isActive;
}

void TLiveViewParam::SetValue(const QString& value) {
    if (m_value == value)
        return;
    m_value = value;
    SetIsModified(true);
}

void TLiveViewParam::SetKey(const QString& value) {
    if (m_key == value)
        return;
    m_key = value;
    SetIsModified(true);
}

void TLiveViewParam::SetIsActive(bool value) {
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}
