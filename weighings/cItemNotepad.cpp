/*
 * Sets the note's fields, returning early on an equal value so that setting the same text again
 * leaves the modified flag alone.
 */
#include "cItemNotepad.h"

void TItemNotepad::SetValueStr(const QString& value) {
    if (m_valueStr == value)
        return;
    m_valueStr = value;
    SetIsModified(true);
}

void TItemNotepad::SetCompName(const QString& value) {
    if (m_compName == value)
        return;
    m_compName = value;
    SetIsModified(true);
}

void TItemNotepad::SetIdScale(qint32 value) {
    if (m_idScale == value)
        return;
    m_idScale = value;
    SetIsModified(true);
}
