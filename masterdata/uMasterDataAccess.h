#pragma once

#include <QVariant>
#include <functional>

// Who is working and what they may change, as the master-data managers and
// services need it. The users and access-rights modules install the real
// answers when the user logs in; until then nobody may change anything (the
// system's default level is "no access") and saves are stamped with user 0.
class TMasterDataAccess {
public:
    using CanModifyFn = std::function<bool(const QVariant& idAuthor, qint32 idRight)>;
    using CurrentUserFn = std::function<qint32()>;

    // Access rights the master data is guarded by.
    static constexpr qint32 RightDictionaries = 4;
    static constexpr qint32 RightElementTypes = 46;
    static constexpr qint32 RightWeightingTypes = 47;

    static void Install(CanModifyFn canModify, CurrentUserFn currentUser);
    static void Uninstall();

    // May the logged-in user change a row of this author under this right?
    static bool CanModify(const QVariant& idAuthor, qint32 idRight);
    // The ID sent as ID_USER with every save.
    static qint32 CurrentUserId();
};
