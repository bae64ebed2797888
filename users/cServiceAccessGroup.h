#pragma once

#include "uResultRec.h"

#include <QList>

class TAccessGroup;
class TAccessType;
class TUserAccessGroup;
class TUserSimple;

// Database access for access groups (items of dictionary 1), their members
// and the levels of their rights, on the shared connection. Nothing is read
// or written while the connection is closed.
class TServiceAccessGroup {
public:
    // Every group of dictionary 1 in the dictionary's order, each with its
    // members and rights. The list owns the groups (old content deleted).
    void LoadGroups(QList<TAccessGroup*>& list);
    void LoadMembers(qint32 idGroup, QList<TUserAccessGroup*>& list);
    // One row per right of dictionary 2: the stored level, else the default
    // (10 in the administrators group 1, 7 elsewhere), which is not written
    // until it is edited. Stored rows of unknown rights are ignored.
    void LoadRights(qint32 idGroup, QList<TAccessType*>& list);
    // Every user except user 1.
    void LoadSimpleUsers(QList<TUserSimple*>& list);
    // The items (ID, name) of a dictionary in its order.
    QList<QPair<qint32, QString>> LoadDictionaryItems(qint32 idDictionary);

    void SaveGroup(TAccessGroup& group, TResultRec& result);
    void SaveMember(TUserAccessGroup& member, TResultRec& result);
    void SaveRight(TAccessType& right, TResultRec& result);
    // One transaction: every group in list order, first the group, then its
    // member rows, then its right rows (only modified rows). The first
    // failure rolls everything back and puts into Value the index of the
    // failing group, or of the failing row within its group's list; every
    // row gets back its ID and modified flag.
    void SaveList(const QList<TAccessGroup*>& groups, TResultRec& result);

private:
    void WriteGroup(TAccessGroup& group, TResultRec& row);
    void WriteMember(TUserAccessGroup& member, TResultRec& row);
    void WriteRight(TAccessType& right, TResultRec& row);
};
