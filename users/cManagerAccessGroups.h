#pragma once

#include "uAccessRightsProvider.h"
#include "uResultRec.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TAccessGroup;
class TDataSourceAccessGroups;
class TDataSourceAccessTypes;
class TDataSourceSimpleUsers;
class TDataSourceUsersGroups;
class TServiceAccessGroup;
class TUserSimple;

// Access groups and the access levels of the current user.
//
// A user's level for a right is the highest level any of the user's groups
// grants (7 no access, 8 read only, 9 own rows, 10 full), with fixed
// exceptions: user 1 has 10 on everything, every user has 10 on the
// terminals right (50), and members of the administrators group (1) have 10
// on the cards right (51).
class TManagerAccessGroups : public TAccessRightsProvider {
public:
    // The numbered rights of dictionary 2.
    enum TRight {
        RightSettings = 3,
        RightDictionaries = 4,
        RightAccessRights = 5,
        RightUsers = 6,
        RightDeleteWeighings = 29,
        RightWeighings = 43,
        RightReports = 44,
        RightElements = 45,
        RightElementTypes = 46,
        RightWeighingTypes = 47,
        RightSeries = 48,
        RightWeighingSeries = 49,
        RightTerminals = 50,
        RightCards = 51,
        RightExportSettings = 52,
        RightAlerts = 53,
        RightWeighingStatus = 54,
    };
    enum TLevel { LevelNoAccess = 7, LevelReadOnly = 8, LevelOwnRows = 9, LevelFull = 10 };

    static TManagerAccessGroups* GetInstance();
    static void ReleaseInstance();

    bool Reload() const { return FReload; }
    void SetReload(bool reload) { FReload = reload; }

    // The groups as stored; read first (with the pick list of users) when
    // Reload is set.
    const QList<TAccessGroup*>& GetGroups();
    // Tests put groups here directly (and clear Reload) to check levels
    // without a database.
    QList<TAccessGroup*>& Groups() { return FGroups; }
    // GetGroups, then fresh deep copies for editing; the three sources'
    // modified flags are cleared.
    TDataSourceAccessGroups* GetGroupsSource();
    TDataSourceSimpleUsers* GetSimpleUsersSource() const { return FSimpleUsersSource.get(); }
    TDataSourceAccessGroups* GroupsSource() const { return FGroupsSource.get(); }
    TDataSourceUsersGroups* MembersSource() const { return FMembersSource.get(); }
    TDataSourceAccessTypes* RightsSource() const { return FRightsSource.get(); }
    QList<TAccessGroup*>& EditGroups() { return FEditGroups; }
    const QList<TUserSimple*>& SimpleUsers() const { return FSimpleUsers; }

    // The stored group with that ID; nullptr when none.
    TAccessGroup* FindGroup(qint32 idGroup);
    bool IsUserInAdminGroup();
    int GetAccessLevel(int idRight) override;
    // Whether the current user may change a row with this author under the
    // right: 10 yes, 8 or lower no, 9 only rows without author (Null, 0 or
    // below) and the user's own rows.
    bool CanModify(const QVariant& idAuthor, int idRight);
    bool IsModified() const;

    // A new empty group at the end of the edit copy; Value is its row.
    void AddGroup(TResultRec& result);
    // A member row in the group whose members are shown (the members
    // source's master row); Value is its row.
    void AddMember(qint32 idUser, const QString& userName, TResultRec& result);
    // Marks the group, its members and its rights deleted.
    void DeleteGroup(int rowIndex, TResultRec& result);
    // A member row of the shown group.
    void DeleteMember(int rowIndex, TResultRec& result);
    // The first modified, not deleted group without a name.
    void ValidateGroups(TResultRec& result);
    void SaveGroups(TResultRec& result);
    void ClearEditCopies();

    // The levels of dictionary 3 (ID, name) for the level column.
    QList<QPair<qint32, QString>> LoadLevels();

    // Groups are dictionary items: a save that touched them tells the
    // dictionaries (a higher layer) to reload through this hook.
    static void SetDictionariesReloadHook(std::function<void()> hook);

    TServiceAccessGroup& Service() { return *FService; }

private:
    TManagerAccessGroups();
    ~TManagerAccessGroups() override;
    void ClearGroups(QList<TAccessGroup*>& groups);

    static TManagerAccessGroups* FInstance;
    bool FReload = true;
    QList<TAccessGroup*> FGroups;
    QList<TAccessGroup*> FEditGroups;
    QList<TUserSimple*> FSimpleUsers;
    std::unique_ptr<TServiceAccessGroup> FService;
    std::unique_ptr<TDataSourceAccessGroups> FGroupsSource;
    std::unique_ptr<TDataSourceUsersGroups> FMembersSource;
    std::unique_ptr<TDataSourceAccessTypes> FRightsSource;
    std::unique_ptr<TDataSourceSimpleUsers> FSimpleUsersSource;
};
