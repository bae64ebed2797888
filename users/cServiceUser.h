#pragma once

#include "uResultRec.h"

#include <QList>

class TUser;

// Database access for users, on the shared connection. Nothing is read or
// written while the connection is closed.
//
// Passwords are checked in the program against the salted hash the database
// answers for a login; a password typed for a user is stored only as a new
// hash, and no password is ever read back.
class TServiceUser {
public:
    // Every user that is not deleted, in ID order; the list owns the users
    // (the old content is deleted). A failed read leaves the rows read so far.
    void SelectList(QList<TUser*>& list, TResultRec& result);

    // The login check of the login window. user carries the typed login and
    // password; on success it gets the ID, the names and the enabled flag
    // from the database. Value: the user's ID, or -1 unknown login, -2 wrong
    // password, -3 disabled user. A disabled user is told so only after the
    // right password, so a guess learns nothing about the account's state.
    void SelectByLogin(TUser& user, TResultRec& result);

    // One user in its own transaction (or the caller's, when one runs). Value:
    // the user's ID. Saving a user that is not modified succeeds at once.
    void SaveUser(TUser& user, TResultRec& result);
    // One transaction for the list; the first failing user's index goes to
    // Value, and everything is rolled back. Typed passwords are forgotten
    // only after the commit, so a retry after a failure stores them again.
    void SaveList(const QList<TUser*>& list, TResultRec& result);

    // Cost of new password hashes (tests use fewer rounds).
    static void SetHashIterations(int iterations);
    static int HashIterations();

private:
    void WriteUser(TUser& user, TResultRec& rowResult);
};
