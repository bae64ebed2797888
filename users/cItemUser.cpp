/*
 * Holds users, card holders and pick-list entries as rows that track their own changes. The
 * setters compare before writing and raise the modified flag only on a difference; a changed first
 * name or surname also rebuilds the full name. Assign copies fields directly, base part first, and
 * a card holder then adds its own fields.
 */
#include "cItemUser.h"

TUser::TUser(QObject* parent) : TItemDBBase(parent) {}

bool TUser::SetText(QString& target, const QString& value) {
    // With "Ann" stored, "Ann " trims to the same text and is dropped, while "Anna" is stored.
    // Spaces typed over an empty password also count as no change.
    if (value.trimmed() == target)
        return false;
    target = value;
    m_isModified = true;
    return true;
}

void TUser::UpdateName() {
    // Trimming removes the joining space when one part is empty: "" and "Smith" give "Smith". Both
    // parts go into one arg call, so a "%2" inside the first name is not replaced.
    m_name = QStringLiteral("%1 %2").arg(m_firstName, m_surname).trimmed();
}

void TUser::SetFirstName(const QString& value) {
    if (SetText(m_firstName, value))
        UpdateName();
}

void TUser::SetSurname(const QString& value) {
    if (SetText(m_surname, value))
        UpdateName();
}

void TUser::SetIsEnabled(bool value) {
    if (value == m_isEnabled)
        return;
    m_isEnabled = value;
    m_isModified = true;
}

void TUser::SetLogin(const QString& value) {
    SetText(m_login, value);
}

void TUser::SetPassword(const QString& value) {
    SetText(m_password, value);
}

void TUser::SetName(const QString&) {}

void TUser::Assign(const TUser& source) {
    AssignBase(source);
    m_firstName = source.m_firstName;
    m_surname = source.m_surname;
    m_isEnabled = source.m_isEnabled;
    m_login = source.m_login;
    m_password = source.m_password;
    m_hasPassword = source.m_hasPassword;
    // Derived from the two parts just copied, so it must follow them.
    UpdateName();
}

void TUser::Clear() {
    TItemDBBase::Clear();
    m_firstName.clear();
    m_surname.clear();
    m_isEnabled = true;
    m_login.clear();
    m_password.clear();
    m_hasPassword = false;
}

TCardUser::TCardUser(QObject* parent) : TUser(parent) {}

void TCardUser::SetIdCardUser(qint32 value) {
    if (value == m_idCardUser)
        return;
    m_idCardUser = value;
    m_isModified = true;
}

void TCardUser::SetCardNbr(const QString& value) {
    if (value == m_cardNbr)
        return;
    m_cardNbr = value;
    m_isModified = true;
}

void TCardUser::SetCustomTxt1(const QString& value) {
    if (value == m_customTxt1)
        return;
    m_customTxt1 = value;
    m_isModified = true;
}

void TCardUser::SetIdCustomDict1(qint32 value) {
    if (value == m_idCustomDict1)
        return;
    m_idCustomDict1 = value;
    m_isModified = true;
}

void TCardUser::Assign(const TCardUser& source) {
    TUser::Assign(source);
    m_idCardUser = source.m_idCardUser;
    m_cardNbr = source.m_cardNbr;
    m_customTxt1 = source.m_customTxt1;
    m_idCustomDict1 = source.m_idCustomDict1;
}

TUserSimple::TUserSimple(QObject* parent) : TItemDBBase(parent) {}

TUserSimple::TUserSimple(const TUser& user, QObject* parent) : TItemDBBase(parent) {
    AssignBase(user);
    m_name = user.Name();
    m_isEnabled = user.IsEnabled();
}
