/*
 * Keeps two replaceable callbacks and answers "no" and user 0 while they are empty.
 */
#include "uMasterDataAccess.h"

namespace {
// A static inside a function is built on first use, so Install does not depend on the order in
// which files are initialised.
TMasterDataAccess::CanModifyFn& CanModifyHook() {
    static TMasterDataAccess::CanModifyFn hook;
    return hook;
}
TMasterDataAccess::CurrentUserFn& CurrentUserHook() {
    static TMasterDataAccess::CurrentUserFn hook;
    return hook;
}
} // namespace

void TMasterDataAccess::Install(CanModifyFn canModify, CurrentUserFn currentUser) {
    CanModifyHook() = std::move(canModify);
    CurrentUserHook() = std::move(currentUser);
}

void TMasterDataAccess::Uninstall() {
    Install({}, {});
}

bool TMasterDataAccess::CanModify(const QVariant& idAuthor, qint32 idRight) {
    return CanModifyHook() ? CanModifyHook()(idAuthor, idRight) : false;
}

qint32 TMasterDataAccess::CurrentUserId() {
    return CurrentUserHook() ? CurrentUserHook()() : 0;
}
