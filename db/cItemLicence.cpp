/*
 * Adds the company details to the common record; the setters here share one helper that writes and
 * raises the base class's modified flag only when the value differs.
 */
#include "cItemLicence.h"

namespace {
template <typename T> void SetModifying(T& field, const T& value, bool& modified) {
    if (field == value)
        return;
    field = value;
    modified = true;
}
} // namespace

TLicence::TLicence(QObject* parent) : TItemDBBase(parent) {}

void TLicence::SetAddress(const QString& value) {
    SetModifying(m_address, value, m_isModified);
}

void TLicence::SetPhone(const QString& value) {
    SetModifying(m_phone, value, m_isModified);
}

void TLicence::SetFax(const QString& value) {
    SetModifying(m_fax, value, m_isModified);
}

void TLicence::SetIsActive(bool value) {
    SetModifying(m_isActive, value, m_isModified);
}

void TLicence::SetLocation(const QString& value) {
    SetModifying(m_location, value, m_isModified);
}

// The base part brings the source's modified flag, and the direct writes after it leave that flag
// alone, so a copy of an unmodified record stays unmodified.
void TLicence::Assign(const TLicence& source) {
    AssignBase(source);
    m_address = source.m_address;
    m_phone = source.m_phone;
    m_fax = source.m_fax;
    m_isActive = source.m_isActive;
    m_licenceName = source.m_licenceName;
    m_location = source.m_location;
}
