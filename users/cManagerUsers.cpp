/*
 * Keeps the current user and the list of all users, and handles adding, deleting, validating and
 * saving. Users are read on demand into FAllUsers, which answers lookups by ID; editing happens on
 * the copies in FEditUsers, so row numbers in results count in that list. GetUsersSource makes the
 * copies, and SaveUsers passes them to the service only after ValidateUsers accepts them. A login
 * is checked for blank input before the service is asked.
 */
#include "cManagerUsers.h"

#include "cDataSourceUsers.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cServiceUser.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

TManagerUsers* TManagerUsers::FInstance = nullptr;

TManagerUsers* TManagerUsers::GetInstance() {
    if (!FInstance)
        FInstance = new TManagerUsers();
    return FInstance;
}

void TManagerUsers::ReleaseInstance() {
    delete FInstance;
    FInstance = nullptr;
}

TManagerUsers::TManagerUsers()
    : FService(std::make_unique<TServiceUser>()), FCurrentUser(std::make_unique<TUser>()),
      FUsersSource(std::make_unique<TDataSourceUsers>(FEditUsers)) {
    FCurrentUser->SetIsModified(false);
}

TManagerUsers::~TManagerUsers() {
    // The source refers to FEditUsers, so it goes before the rows it shows are deleted.
    FUsersSource.reset();
    qDeleteAll(FEditUsers);
    qDeleteAll(FAllUsers);
}

void TManagerUsers::SetCurrentUser(const TUser& user) {
    FCurrentUser->Assign(user);
    // Assign copies the typed password too, so it is emptied here. Emptying it can raise the
    // modified flag, hence the flag is cleared last.
    FCurrentUser->SetPassword(QString());
    FCurrentUser->SetIsModified(false);
}

const QList<TUser*>& TManagerUsers::GetUsers() {
    if (FReload) {
        TResultRec result;
        FService->SelectList(FAllUsers, result);
        FReload = false;
    }
    return FAllUsers;
}

TDataSourceUsers* TManagerUsers::GetUsersSource() {
    GetUsers();
    FUsersSource->BeginRebuild();
    qDeleteAll(FEditUsers);
    FEditUsers.clear();
    for (const TUser* user : FAllUsers) {
        // User 1 gets no edit copy, so a row number there can differ from the position in
        // FAllUsers.
        if (user->Id() == 1)
            continue;
        auto* copy = new TUser();
        copy->Assign(*user);
        FEditUsers.append(copy);
    }
    FUsersSource->EndRebuild();
    FUsersSource->SetModified(false);
    return FUsersSource.get();
}

// destination is written only on a match. It receives a copy, so it does not depend on the list
// being kept.
bool TManagerUsers::FindUser(qint32 idUser, TUser& destination) {
    for (const TUser* user : GetUsers()) {
        if (user->Id() == idUser) {
            destination.Assign(*user);
            return true;
        }
    }
    return false;
}

QString TManagerUsers::GetUserName(qint32 idUser) {
    for (const TUser* user : GetUsers())
        if (user->Id() == idUser)
            return user->Name();
    return {};
}

void TManagerUsers::AddUser(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.Value = FUsersSource->AppendUser();
    result.IsOk = true;
}

void TManagerUsers::DeleteUser(int rowIndex, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (rowIndex < 0 || rowIndex >= FEditUsers.size()) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    const TUser* user = FEditUsers.at(rowIndex);
    if (!THelpFunctions::IsDeletableId(user->Id())) {
        result.Value = rowIndex;
        result.Info = strtxtManagerUsers001();
        return;
    }
    // At level 9 this lets through the user's own rows and rows without an author.
    if (!TManagerAccessGroups::GetInstance()->CanModify(user->IdAuthor(), TManagerAccessGroups::RightUsers)) {
        result.Value = rowIndex;
        result.Info = strtxtManagerAccessGroup004();
        return;
    }
    FUsersSource->DeleteRow(rowIndex);
    result.IsOk = true;
}

bool TManagerUsers::IsUsersModified() const {
    return FUsersSource->IsModified();
}

void TManagerUsers::SaveUsers(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!IsUsersModified()) {
        result.IsOk = true;
        return;
    }
    ValidateUsers(result);
    if (!result.IsOk)
        return;
    FService->SaveList(FEditUsers, result);
}

void TManagerUsers::ValidateUsers(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    for (int i = 0; i < FEditUsers.size(); ++i) {
        const TUser* user = FEditUsers.at(i);
        if (user->IsDeleted() || !user->IsModified())
            continue;
        QString problem;
        // The first gap found is the one reported, in the order first name, surname, login,
        // password. With an empty password, user 12 with a stored hash passes; the same user
        // without a hash, or a new user with ID 0, fails.
        if (user->FirstName().trimmed().isEmpty())
            problem = strtxtManagerUsers003();
        else if (user->Surname().trimmed().isEmpty())
            problem = strtxtManagerUsers002();
        else if (user->Login().trimmed().isEmpty())
            problem = strtxtManagerUsers004();
        // A stored user keeps its password hash unless a new one is typed.
        else if (user->Password().trimmed().isEmpty() && !(user->Id() > 0 && user->HasPassword()))
            problem = strtxtManagerUsers005();
        if (!problem.isEmpty()) {
            result.Value = i;
            result.Info = problem;
            return;
        }
    }
    result.IsOk = true;
}

// FAllUsers stays, so the next GetUsersSource copies it again without a new read unless FReload is
// set.
void TManagerUsers::ClearEditUsers() {
    FUsersSource->BeginRebuild();
    qDeleteAll(FEditUsers);
    FEditUsers.clear();
    FUsersSource->EndRebuild();
}

// Value separates the two refusals made here: 0 for a blank login, -2 for a blank password. The
// login is tested first, so with both blank the answer is 0.
void TManagerUsers::CheckLogin(TUser& user, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (user.Login().trimmed().isEmpty()) {
        result.Info = strtxtFormLogin_001();
        result.Value = 0;
        return;
    }
    if (user.Password().trimmed().isEmpty()) {
        result.Info = strtxtFormLogin_002();
        result.Value = -2;
        return;
    }
    FService->SelectByLogin(user, result);
}
