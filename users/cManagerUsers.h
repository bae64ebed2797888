#pragma once

#include "uResultRec.h"

#include <QList>
#include <QString>

#include <memory>

class TDataSourceUsers;
class TServiceUser;
class TUser;

// The users of the program, the logged-in user and the login check.
//
// CurrentUser is ID 0 until a login succeeded; its ID is the ID_USER of every
// write of the program and the subject of every access-right check. User 1 is
// the built-in administrator: it is never in the edit copy, so no window
// lists it for editing.
class TManagerUsers {
public:
    static TManagerUsers* GetInstance();
    static void ReleaseInstance();

    TUser* CurrentUser() const { return FCurrentUser.get(); }
    // Copies user into CurrentUser (without its typed password).
    void SetCurrentUser(const TUser& user);

    bool Reload() const { return FReload; }
    void SetReload(bool reload) { FReload = reload; }

    // Every user; read first when Reload is set.
    const QList<TUser*>& GetUsers();
    // GetUsers, then a fresh edit copy of every user except user 1; the
    // source's modified flag is cleared.
    TDataSourceUsers* GetUsersSource();
    TDataSourceUsers* UsersSource() const { return FUsersSource.get(); }
    QList<TUser*>& EditUsers() { return FEditUsers; }

    // Copies the user with that ID into destination; false when there is none.
    bool FindUser(qint32 idUser, TUser& destination);
    // The full name; empty when there is no such user.
    QString GetUserName(qint32 idUser);

    // A new empty row at the end of the edit copy; Value is its index.
    void AddUser(TResultRec& result);
    // Marks a row of the edit copy deleted (nothing is written before
    // SaveUsers). Built-in users and rows the current user may not change
    // are refused with a message.
    void DeleteUser(int rowIndex, TResultRec& result);
    bool IsUsersModified() const;
    // Validates and saves the edit copy in one transaction when it changed.
    void SaveUsers(TResultRec& result);
    // The first row that is modified, not deleted and misses a first name,
    // surname, login or (a user without a stored password) password.
    void ValidateUsers(TResultRec& result);
    void ClearEditUsers();

    // Checks a typed login and password: empty login (Value 0), empty
    // password (Value -2), then the database check (TServiceUser::SelectByLogin).
    void CheckLogin(TUser& user, TResultRec& result);

    TServiceUser& Service() { return *FService; }

private:
    TManagerUsers();
    ~TManagerUsers();

    static TManagerUsers* FInstance;
    std::unique_ptr<TServiceUser> FService;
    std::unique_ptr<TUser> FCurrentUser;
    bool FReload = true;
    QList<TUser*> FAllUsers;
    QList<TUser*> FEditUsers;
    std::unique_ptr<TDataSourceUsers> FUsersSource;
};
