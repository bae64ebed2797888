#pragma once

#include "cItemDBBase.h"

#include <QString>

// An operator of the program. Name is computed from the first name and the
// surname and cannot be set.
//
// Passwords: the database keeps only a salted hash that never leaves it
// except to the login check. Password holds a password typed in this run
// (the login window, or a new password typed into the users window) and is
// empty for users read from the database; HasPassword tells whether a hash is
// stored. Saving a user with an empty Password keeps the stored hash.
class TUser : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(QString FirstName READ FirstName WRITE SetFirstName)
    Q_PROPERTY(QString Surname READ Surname WRITE SetSurname)
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE SetIsEnabled)
    Q_PROPERTY(QString Login READ Login WRITE SetLogin)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword)
public:
    explicit TUser(QObject* parent = nullptr);

    QString FirstName() const { return m_firstName; }
    QString Surname() const { return m_surname; }
    bool IsEnabled() const { return m_isEnabled; }
    QString Login() const { return m_login; }
    QString Password() const { return m_password; }
    bool HasPassword() const { return m_hasPassword; }

    // Text setters mark the row modified when the trimmed new text differs
    // from the stored text; the text is stored as given.
    void SetFirstName(const QString& value);
    void SetSurname(const QString& value);
    void SetIsEnabled(bool value);
    void SetLogin(const QString& value);
    void SetPassword(const QString& value);
    // Read from the database; no change flag.
    void SetHasPassword(bool value) { m_hasPassword = value; }

    // The name is "<first name> <surname>", trimmed; it cannot be set.
    void SetName(const QString& value) override;

    void Assign(const TUser& source);
    void Clear() override;

protected:
    // Stores value in target when its trimmed text differs; true on a change.
    bool SetText(QString& target, const QString& value);
    void UpdateName();

private:
    QString m_firstName;
    QString m_surname;
    bool m_isEnabled = true;
    QString m_login;
    QString m_password;
    bool m_hasPassword = false;
};

// A user as the holder of an RFID card at a terminal or a scale.
class TCardUser : public TUser {
    Q_OBJECT
    Q_PROPERTY(qint32 IdCardUser READ IdCardUser WRITE SetIdCardUser)
    Q_PROPERTY(QString CardNbr READ CardNbr WRITE SetCardNbr)
    Q_PROPERTY(QString CustomTxt1 READ CustomTxt1 WRITE SetCustomTxt1)
    Q_PROPERTY(qint32 IdCustomDict1 READ IdCustomDict1 WRITE SetIdCustomDict1)
public:
    explicit TCardUser(QObject* parent = nullptr);

    qint32 IdCardUser() const { return m_idCardUser; }
    QString CardNbr() const { return m_cardNbr; }
    QString CustomTxt1() const { return m_customTxt1; }
    qint32 IdCustomDict1() const { return m_idCustomDict1; }

    void SetIdCardUser(qint32 value);
    // Card numbers and the custom text are compared exactly (no trimming).
    void SetCardNbr(const QString& value);
    void SetCustomTxt1(const QString& value);
    void SetIdCustomDict1(qint32 value);

    void Assign(const TCardUser& source);

private:
    qint32 m_idCardUser = 0;
    QString m_cardNbr;
    QString m_customTxt1;
    qint32 m_idCustomDict1 = 0;
};

// A user as a row of the pick list of the access-rights window.
class TUserSimple : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool IsEnabled READ IsEnabled)
public:
    explicit TUserSimple(QObject* parent = nullptr);
    // The base fields, the full name and IsEnabled of user; keeps its
    // modified flag.
    explicit TUserSimple(const TUser& user, QObject* parent = nullptr);

    bool IsEnabled() const { return m_isEnabled; }

private:
    bool m_isEnabled = true;
};
