/*
 * Keeps access groups in memory together with the member rows and right levels they own. The
 * setters of the row types write only real changes and raise the modified flag, while Assign
 * copies fields directly. A group passes its ID down to its rows, copies them deeply and frees
 * them when it is cleared or destroyed, so pointers taken from its lists end with them.
 */
#include "cItemAccessGroup.h"

namespace {
// A fresh TAccessType holds level 7, so setting 7 leaves modified alone; setting 8 stores it and
// raises the flag.
template <typename T> bool SetIfChanged(T& target, const T& value, bool& modified) {
    if (target == value)
        return false;
    target = value;
    modified = true;
    return true;
}
} // namespace

TUserAccessGroup::TUserAccessGroup(QObject* parent) : TItemDBBase(parent) {}

void TUserAccessGroup::SetIdUser(qint32 value) {
    SetIfChanged(m_idUser, value, m_isModified);
}

void TUserAccessGroup::SetIdGroup(qint32 value) {
    SetIfChanged(m_idGroup, value, m_isModified);
}

void TUserAccessGroup::Assign(const TUserAccessGroup& source) {
    AssignBase(source);
    m_idUser = source.m_idUser;
    m_idGroup = source.m_idGroup;
}

TAccessType::TAccessType(QObject* parent) : TItemDBBase(parent) {}

void TAccessType::SetIdStatus(qint32 value) {
    SetIfChanged(m_idStatus, value, m_isModified);
}

void TAccessType::SetIdGroup(qint32 value) {
    SetIfChanged(m_idGroup, value, m_isModified);
}

void TAccessType::SetIdRight(qint32 value) {
    SetIfChanged(m_idRight, value, m_isModified);
}

void TAccessType::Assign(const TAccessType& source) {
    AssignBase(source);
    m_idStatus = source.m_idStatus;
    m_idGroup = source.m_idGroup;
    m_idRight = source.m_idRight;
}

TAccessGroup::TAccessGroup(QObject* parent) : TItemDBBase(parent) {}

TAccessGroup::~TAccessGroup() {
    ClearMembers();
    ClearRights();
}

void TAccessGroup::SetId(qint32 value) {
    TItemDBBase::SetId(value);
    // Going through SetIdGroup also marks a row as modified when its group ID really changes.
    for (TUserAccessGroup* member : m_members)
        member->SetIdGroup(value);
    for (TAccessType* right : m_rights)
        right->SetIdGroup(value);
}

// source must be another object: the clearing below would empty its lists before they are copied.
void TAccessGroup::Assign(const TAccessGroup& source) {
    AssignBase(source);
    ClearMembers();
    ClearRights();
    for (const TUserAccessGroup* member : source.m_members) {
        auto* copy = new TUserAccessGroup();
        copy->Assign(*member);
        m_members.append(copy);
    }
    for (const TAccessType* right : source.m_rights) {
        auto* copy = new TAccessType();
        copy->Assign(*right);
        m_rights.append(copy);
    }
}

void TAccessGroup::ClearMembers() {
    qDeleteAll(m_members);
    m_members.clear();
}

void TAccessGroup::ClearRights() {
    qDeleteAll(m_rights);
    m_rights.clear();
}

bool TAccessGroup::HasMember(qint32 idUser) const {
    // A row marked deleted no longer counts, but the scan goes on, so a later live row of the same
    // user is still found.
    for (const TUserAccessGroup* member : m_members)
        if (member->IdUser() == idUser && !member->IsDeleted())
            return true;
    return false;
}

TAccessType* TAccessGroup::FindRight(qint32 idRight) const {
    for (TAccessType* right : m_rights)
        if (right->IdRight() == idRight)
            return right;
    return nullptr;
}
