/*
 * Implements the list row of an element; both custom values start as NullVariant until a loader or
 * caller sets them.
 */
#include "cItemElement.h"

#include "uResultRec.h"

TElement::TElement() : m_customValue(NullVariant()), m_customValue1(NullVariant()) {}

void TElement::SetIsActive(bool value) {
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TElement::SetIdElementType(qint32 value) {
    if (m_idElementType == value)
        return;
    m_idElementType = value;
    SetIsModified(true);
}

TElementToImport::TElementToImport() = default;
