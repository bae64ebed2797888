/*
 * Answers what the current user may do and carries out edits of access groups. Stored groups are
 * read on demand into FGroups and serve the level checks; editing works on deep copies in
 * FEditGroups, which three sources share. Changes to the copies therefore leave the levels alone
 * until the stored groups are read again. The order is GetGroupsSource, then the add and delete
 * methods, then SaveGroups, which validates before the service writes; ClearEditCopies drops the
 * copies and asks for a fresh read.
 */
#include "cManagerAccessGroups.h"

#include "cDataSourceAccess.h"
#include "cDataSourceUsers.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerUsers.h"
#include "cServiceAccessGroup.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

namespace {
// A static inside the function is ready at the first call, so the hook can be set before a manager
// exists. It starts empty, which is why it is tested before it is called.
std::function<void()>& DictionariesReloadHook() {
    static std::function<void()> hook;
    return hook;
}

qint32 CurrentUserId() {
    return TManagerUsers::GetInstance()->CurrentUser()->Id();
}
} // namespace

TManagerAccessGroups* TManagerAccessGroups::FInstance = nullptr;

TManagerAccessGroups* TManagerAccessGroups::GetInstance() {
    if (!FInstance)
        FInstance = new TManagerAccessGroups();
    return FInstance;
}

void TManagerAccessGroups::ReleaseInstance() {
    delete FInstance;
    // Without the null, GetInstance would hand out the deleted object instead of building a new
    // one.
    FInstance = nullptr;
}

void TManagerAccessGroups::SetDictionariesReloadHook(std::function<void()> hook) {
    DictionariesReloadHook() = std::move(hook);
}

TManagerAccessGroups::TManagerAccessGroups()
    : FService(std::make_unique<TServiceAccessGroup>()),
      FGroupsSource(std::make_unique<TDataSourceAccessGroups>(FEditGroups)),
      FMembersSource(std::make_unique<TDataSourceUsersGroups>(FEditGroups)),
      FRightsSource(std::make_unique<TDataSourceAccessTypes>(FEditGroups)),
      FSimpleUsersSource(std::make_unique<TDataSourceSimpleUsers>(FSimpleUsers)) {}

TManagerAccessGroups::~TManagerAccessGroups() {
    // The sources hold references to the lists, so they go before the rows they show are deleted.
    FGroupsSource.reset();
    FMembersSource.reset();
    FRightsSource.reset();
    FSimpleUsersSource.reset();
    ClearGroups(FEditGroups);
    ClearGroups(FGroups);
    qDeleteAll(FSimpleUsers);
}

void TManagerAccessGroups::ClearGroups(QList<TAccessGroup*>& groups) {
    qDeleteAll(groups);
    groups.clear();
}

const QList<TAccessGroup*>& TManagerAccessGroups::GetGroups() {
    if (FReload) {
        FService->LoadGroups(FGroups);
        // Only the pick list needs a reset here: the other sources show FEditGroups, not FGroups.
        FSimpleUsersSource->BeginRebuild();
        FService->LoadSimpleUsers(FSimpleUsers);
        FSimpleUsersSource->EndRebuild();
        FReload = false;
    }
    return FGroups;
}

TDataSourceAccessGroups* TManagerAccessGroups::GetGroupsSource() {
    GetGroups();
    // All three sources read FEditGroups, so each is in reset before a group is deleted and stays
    // so until the new copies are in place.
    FGroupsSource->BeginRebuild();
    FMembersSource->BeginRebuild();
    FRightsSource->BeginRebuild();
    ClearGroups(FEditGroups);
    for (const TAccessGroup* group : FGroups) {
        auto* copy = new TAccessGroup();
        copy->Assign(*group);
        FEditGroups.append(copy);
    }
    // The old master row was an index into the list just replaced and could now name a different
    // group, so it is dropped.
    FMembersSource->SetMasterRow(-1);
    FRightsSource->SetMasterRow(-1);
    FGroupsSource->EndRebuild();
    FMembersSource->EndRebuild();
    FRightsSource->EndRebuild();
    FGroupsSource->SetModified(false);
    FMembersSource->SetModified(false);
    FRightsSource->SetModified(false);
    return FGroupsSource.get();
}

TAccessGroup* TManagerAccessGroups::FindGroup(qint32 idGroup) {
    for (TAccessGroup* group : GetGroups())
        if (group->Id() == idGroup)
            return group;
    return nullptr;
}

bool TManagerAccessGroups::IsUserInAdminGroup() {
    const TAccessGroup* admins = FindGroup(1);
    // When no group has ID 1 the answer is false.
    return admins && admins->HasMember(CurrentUserId());
}

// The fixed exceptions are answered before the groups are searched; the terminals right also comes
// before the login check, so ID 0 gets 10 there too. Otherwise the highest level wins: groups
// granting 8 and 9 give 9, and a right that none of the user's groups lists stays at 7.
int TManagerAccessGroups::GetAccessLevel(int idRight) {
    const qint32 idUser = CurrentUserId();
    if (idUser == 1)
        return LevelFull;
    if (idRight == RightTerminals)
        return LevelFull;
    if (idRight == RightCards && IsUserInAdminGroup())
        return LevelFull;
    int level = LevelNoAccess;
    // A user not logged in (ID 0) belongs to no group.
    if (idUser <= 0)
        return level;
    for (const TAccessGroup* group : GetGroups()) {
        if (!group->HasMember(idUser))
            continue;
        const TAccessType* right = group->FindRight(idRight);
        if (right && right->IdStatus() > level)
            level = right->IdStatus();
    }
    return level;
}

bool TManagerAccessGroups::CanModify(const QVariant& idAuthor, int idRight) {
    const int level = GetAccessLevel(idRight);
    if (level >= LevelFull)
        return true;
    if (level <= LevelReadOnly)
        return false;
    // Only level 9 gets this far. For user 12, a row by author 12 or with author 0 passes, and a
    // row by author 7 does not.
    const qint32 author = THelpFunctions::VarToIntDef(idAuthor);
    return author <= 0 || author == CurrentUserId();
}

bool TManagerAccessGroups::IsModified() const {
    return FGroupsSource->IsModified() || FMembersSource->IsModified() || FRightsSource->IsModified();
}

void TManagerAccessGroups::AddGroup(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.Value = FGroupsSource->AppendGroup();
    result.IsOk = true;
}

// On failure Value tells the cause: -1 when no group is shown, idUser when the user may not change
// the group, or the negative answer of the source.
void TManagerAccessGroups::AddMember(qint32 idUser, const QString& userName, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const TAccessGroup* group = FMembersSource->MasterGroup();
    if (!group) {
        result.Value = -1;
        result.Info = strtxtManagerAccessGroup009();
        return;
    }
    if (!CanModify(group->IdAuthor(), RightAccessRights)) {
        result.Value = idUser;
        result.Info = strtxtManagerAccessGroup005();
        return;
    }
    result.Value = FMembersSource->AddMember(idUser, userName);
    if (result.Value < 0) {
        result.Info = strtxtManagerAccessGroup009();
        return;
    }
    result.IsOk = true;
}

void TManagerAccessGroups::DeleteGroup(int rowIndex, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (rowIndex < 0 || rowIndex >= FEditGroups.size()) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    const TAccessGroup* group = FEditGroups.at(rowIndex);
    if (!THelpFunctions::IsDeletableId(group->Id())) {
        result.Info = strtxtManagerAccessGroup002();
        return;
    }
    if (!CanModify(group->IdAuthor(), RightAccessRights)) {
        result.Value = rowIndex;
        result.Info = strtxtManagerAccessGroup004();
        return;
    }
    // The members and rights of the group are marked with it, and the other two sources show those
    // rows, so both are refreshed.
    FGroupsSource->DeleteRow(rowIndex);
    FMembersSource->Refresh();
    FRightsSource->Refresh();
    result.IsOk = true;
}

void TManagerAccessGroups::DeleteMember(int rowIndex, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const TAccessGroup* group = FMembersSource->MasterGroup();
    if (rowIndex < 0 || !group) {
        result.Info = strtxtManagerAccessGroup010();
        return;
    }
    if (rowIndex >= group->Members().size())
        return;
    const TUserAccessGroup* member = group->Members().at(rowIndex);
    if (!THelpFunctions::IsDeletableId(member->Id())) {
        result.Info = strtxtManagerAccessGroup003();
        return;
    }
    // The author of the group decides here, not the author of the member row.
    if (!CanModify(group->IdAuthor(), RightAccessRights)) {
        result.Value = rowIndex;
        result.Info = strtxtManagerAccessGroup004();
        return;
    }
    FMembersSource->DeleteRow(rowIndex);
    result.IsOk = true;
}

void TManagerAccessGroups::ValidateGroups(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    for (int i = 0; i < FEditGroups.size(); ++i) {
        const TAccessGroup* group = FEditGroups.at(i);
        // A name of spaces counts as empty. If rows 0 and 2 have no name but only row 2 is
        // modified, Value is 2.
        if (!group->IsDeleted() && group->IsModified() && group->Name().trimmed().isEmpty()) {
            result.Value = i;
            result.Info = strtxtManagerAccessGroup011();
            return;
        }
    }
    result.IsOk = true;
}

void TManagerAccessGroups::SaveGroups(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (FGroupsSource->IsModified() && DictionariesReloadHook())
        DictionariesReloadHook()();
    if (!IsModified()) {
        result.IsOk = true;
        return;
    }
    // ValidateGroups fills result itself, so on failure its row and message go back to the caller
    // and the service is not asked to save.
    ValidateGroups(result);
    if (!result.IsOk)
        return;
    FService->SaveList(FEditGroups, result);
}

void TManagerAccessGroups::ClearEditCopies() {
    FGroupsSource->BeginRebuild();
    FMembersSource->BeginRebuild();
    FRightsSource->BeginRebuild();
    // The pick list is emptied below as well, so its source needs a reset along with the three
    // over FEditGroups.
    FSimpleUsersSource->BeginRebuild();
    FMembersSource->SetMasterRow(-1);
    FRightsSource->SetMasterRow(-1);
    ClearGroups(FEditGroups);
    qDeleteAll(FSimpleUsers);
    FSimpleUsers.clear();
    FGroupsSource->EndRebuild();
    FMembersSource->EndRebuild();
    FRightsSource->EndRebuild();
    FSimpleUsersSource->EndRebuild();
    // The pick list is read again with the groups next time.
    FReload = true;
}

QList<QPair<qint32, QString>> TManagerAccessGroups::LoadLevels() {
    return FService->LoadDictionaryItems(3);
}
