/*
 * Loads access groups, their members and the levels of their rights from the database into item
 * objects, and writes changed ones back. Reads go through OpenList and fill lists that are emptied
 * first; LoadGroups reads all groups and then lets LoadMembers and LoadRights complete each one.
 * Saves hand TListSave a list of rows with a callback that chooses the matching Write method.
 * Those methods bind the item's values and the logged-in user's ID to a stored procedure and leave
 * the outcome in the row's result.
 */
#include "cServiceAccessGroup.h"

#include "cConnectionFb.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerUsers.h"
#include "uHelpFunctions.h"
#include "uListSave.h"
#include "uMessageTexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace {
// Read anew for every write, so a login affects the next write at once.
qint32 CurrentUserId() {
    return TManagerUsers::GetInstance()->CurrentUser()->Id();
}

// A selectable procedure with one integer input; false when not connected or
// the query failed.
bool OpenList(QSqlQuery& query, const QString& sql, const QString& parameter, qint32 value) {
    TConnectionFb* db = TConnectionFb::GetInstance();
    if (!db->IsConnected())
        return false;
    // A default-constructed QSqlQuery belongs to Qt's default connection, so the caller's object
    // is replaced by one on the shared connection.
    query = QSqlQuery(db->Connection());
    // Has to be set before the query runs. The callers walk the rows once with next(), so Qt need
    // not keep them for going back.
    query.setForwardOnly(true);
    query.prepare(sql);
    query.bindValue(parameter, value);
    return db->Exec(query);
}

qint32 IntColumn(const QSqlQuery& query, const char* column) {
    return THelpFunctions::VarToIntDef(query.record().value(QLatin1String(column)));
}
} // namespace

QList<QPair<qint32, QString>> TServiceAccessGroup::LoadDictionaryItems(qint32 idDictionary) {
    QList<QPair<qint32, QString>> items;
    QSqlQuery query;
    // A closed connection or failed query gives an empty list, the same answer as a dictionary
    // without items.
    if (!OpenList(query, QStringLiteral("select * from DICTIONARY_ITEM_SELECT_LIST(:ID_DICTIONARY)"),
                  QStringLiteral(":ID_DICTIONARY"), idDictionary))
        return items;
    while (query.next())
        items.append({IntColumn(query, "ID"), query.record().value(QStringLiteral("NAME")).toString()});
    return items;
}

void TServiceAccessGroup::LoadGroups(QList<TAccessGroup*>& list) {
    // The old groups go before the connection is checked, so the list is empty after a failed read
    // and pointers to former groups are invalid after every call.
    qDeleteAll(list);
    list.clear();
    QSqlQuery query;
    if (!OpenList(query, QStringLiteral("select * from DICTIONARY_ITEM_SELECT_LIST(:ID_DICTIONARY)"),
                  QStringLiteral(":ID_DICTIONARY"), 1))
        return;
    while (query.next()) {
        auto* group = new TAccessGroup();
        group->LoadBaseFields(query, true);
        list.append(group);
    }
    // The groups are read to the end and the query is released before the loop below runs further
    // queries on the same connection.
    query.finish();
    for (TAccessGroup* group : list) {
        LoadMembers(group->Id(), group->Members());
        LoadRights(group->Id(), group->Rights());
        // Cleared last, so a freshly loaded group does not count as modified whatever the steps
        // before did to the flag.
        group->SetIsModified(false);
    }
}

void TServiceAccessGroup::LoadMembers(qint32 idGroup, QList<TUserAccessGroup*>& list) {
    qDeleteAll(list);
    list.clear();
    QSqlQuery query;
    if (!OpenList(query, QStringLiteral("select * from ACCESS_GR_USER_SELECT_LIST(:ID_GROUP)"),
                  QStringLiteral(":ID_GROUP"), idGroup))
        return;
    while (query.next()) {
        auto* member = new TUserAccessGroup();
        member->LoadBaseFields(query, true);
        // Taken from the parameter, since the query was already limited to this group.
        member->SetIdGroup(idGroup);
        member->SetIdUser(IntColumn(query, "ID_USER"));
        member->SetIsModified(false);
        list.append(member);
    }
}

// Works in two passes: first a row with the default level for each right in the dictionary, then
// the stored levels laid over them. With rights 1, 2 and 3, group 5 and a single stored row giving
// right 2 the level 9, rights 1 and 3 stay at 7 and right 2 gets 9.
void TServiceAccessGroup::LoadRights(qint32 idGroup, QList<TAccessType*>& list) {
    qDeleteAll(list);
    list.clear();
    const auto rights = LoadDictionaryItems(2);
    for (const auto& item : rights) {
        auto* right = new TAccessType();
        right->SetIdGroup(idGroup);
        right->SetIdStatus(idGroup == 1 ? 10 : 7);
        right->SetIdRight(item.first);
        right->SetName(item.second);
        right->SetIsModified(false);
        list.append(right);
    }
    QSqlQuery query;
    // When this second read fails, the default rows built above stay in the list.
    if (!OpenList(query, QStringLiteral("select * from ACCESS_GR_RIGHT_SELECT_LIST(:ID_GROUP)"),
                  QStringLiteral(":ID_GROUP"), idGroup))
        return;
    while (query.next()) {
        const qint32 idRight = IntColumn(query, "ID_RIGHT");
        // The first row with the right takes the level and ends the search. A stored row for a
        // right that is not in the list runs through the loop without effect.
        for (TAccessType* right : list) {
            if (right->IdRight() != idRight)
                continue;
            right->LoadBaseFields(query, false);
            right->SetIdStatus(IntColumn(query, "ID_STATUS"));
            right->SetIsModified(false);
            break;
        }
    }
}

void TServiceAccessGroup::LoadSimpleUsers(QList<TUserSimple*>& list) {
    qDeleteAll(list);
    list.clear();
    // The list gets its own TUserSimple objects, so emptying it at the next call does not touch
    // the manager's TUser objects.
    for (const TUser* user : TManagerUsers::GetInstance()->GetUsers())
        if (user->Id() != 1)
            list.append(new TUserSimple(*user));
}

// Deleting uses the same procedure call as inserting and changing, told apart by :IS_DELETED. The
// name is trimmed for the error text too, so the message shows what was sent.
void TServiceAccessGroup::WriteGroup(TAccessGroup& group, TResultRec& row) {
    TConnectionFb* db = TConnectionFb::GetInstance();
    QSqlQuery query(db->Connection());
    query.prepare(
        QStringLiteral("EXECUTE PROCEDURE DICTIONARY_ITEM_INSERT_UPDATE(:ID, :NAME, 1, 1, :IS_DELETED, "
                       ":ID_USER)"));
    query.bindValue(QStringLiteral(":ID"), group.Id());
    query.bindValue(QStringLiteral(":NAME"), group.Name().trimmed());
    query.bindValue(QStringLiteral(":IS_DELETED"), group.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), CurrentUserId());
    TListSave::ExecInsertUpdate(
        query, group, FormatMessageText(strtxtServiceAccessGroup001(), {group.Name().trimmed()}), row, db);
}

// Two different users are bound here: :ID_USER_IN is the member, :ID_USER is the logged-in user
// who makes the change. The group ID is read only at this moment, after SaveList has had the group
// itself written.
void TServiceAccessGroup::WriteMember(TUserAccessGroup& member, TResultRec& row) {
    TConnectionFb* db = TConnectionFb::GetInstance();
    QSqlQuery query(db->Connection());
    query.prepare(QStringLiteral(
        "EXECUTE PROCEDURE ACCESS_GR_USER_INSERT_UPDATE(:ID_USER_IN, :ID_GROUP, :IS_DELETED, :ID_USER)"));
    query.bindValue(QStringLiteral(":ID_USER_IN"), member.IdUser());
    query.bindValue(QStringLiteral(":ID_GROUP"), member.IdGroup());
    query.bindValue(QStringLiteral(":IS_DELETED"), member.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), CurrentUserId());
    TListSave::ExecInsertUpdate(query, member, QStringLiteral("Error! IdUser = %1").arg(member.IdUser()), row,
                                db);
}

// The right and the group are what the procedure is given to find the row; the row's own ID is not
// sent and appears only in the error text.
void TServiceAccessGroup::WriteRight(TAccessType& right, TResultRec& row) {
    TConnectionFb* db = TConnectionFb::GetInstance();
    QSqlQuery query(db->Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE ACCESS_GR_RIGHT_INSERT_UPDATE(:ID_RIGHT, :ID_STATUS, "
                                 ":ID_GROUP, :IS_DELETED, :ID_USER)"));
    query.bindValue(QStringLiteral(":ID_RIGHT"), right.IdRight());
    query.bindValue(QStringLiteral(":ID_STATUS"), right.IdStatus());
    query.bindValue(QStringLiteral(":ID_GROUP"), right.IdGroup());
    query.bindValue(QStringLiteral(":IS_DELETED"), right.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), CurrentUserId());
    TListSave::ExecInsertUpdate(
        query, right, QStringLiteral("Error! [InsertUpdateAccessType] ID = %1").arg(right.Id()), row, db);
}

// Writes the group's own row only; its members and rights need SaveMember and SaveRight, or
// SaveList for everything together. The cast in the callback holds because the list contains just
// this group.
void TServiceAccessGroup::SaveGroup(TAccessGroup& group, TResultRec& result) {
    TListSave::SaveList(
        {&group},
        [this](TItemDBBase& item, TResultRec& row) { WriteGroup(static_cast<TAccessGroup&>(item), row); },
        result);
}

// The group must already have its database ID, as nothing here writes it.
void TServiceAccessGroup::SaveMember(TUserAccessGroup& member, TResultRec& result) {
    TListSave::SaveList(
        {&member},
        [this](TItemDBBase& item, TResultRec& row) {
            WriteMember(static_cast<TUserAccessGroup&>(item), row);
        },
        result);
}

void TServiceAccessGroup::SaveRight(TAccessType& right, TResultRec& result) {
    TListSave::SaveList(
        {&right},
        [this](TItemDBBase& item, TResultRec& row) { WriteRight(static_cast<TAccessType&>(item), row); },
        result);
}

void TServiceAccessGroup::SaveList(const QList<TAccessGroup*>& groups, TResultRec& result) {
    // One flat list, group before its rows, so the rows follow a new group's
    // ID and a rollback gives every row (not only the groups) its state back.
    QList<TItemDBBase*> rows;
    // Runs parallel to rows: entry i is the position of rows[i] in the list it came from. Group 0
    // with two members and one right, followed by group 1, gives 0, 0, 1, 0, 1. Every append to
    // rows therefore needs a push_back here.
    std::vector<int> indexInOwnList;
    for (int g = 0; g < groups.size(); ++g) {
        TAccessGroup* group = groups.at(g);
        rows.append(group);
        indexInOwnList.push_back(g);
        for (int m = 0; m < group->Members().size(); ++m) {
            rows.append(group->Members().at(m));
            indexInOwnList.push_back(m);
        }
        for (int r = 0; r < group->Rights().size(); ++r) {
            rows.append(group->Rights().at(r));
            indexInOwnList.push_back(r);
        }
    }
    // The flat list mixes three item types, so the callback finds the type of each row at run time
    // to choose its Write method.
    TListSave::SaveList(
        rows,
        [this](TItemDBBase& item, TResultRec& row) {
            if (auto* group = qobject_cast<TAccessGroup*>(&item))
                WriteGroup(*group, row);
            else if (auto* member = qobject_cast<TUserAccessGroup*>(&item))
                WriteMember(*member, row);
            else if (auto* right = qobject_cast<TAccessType*>(&item))
                WriteRight(*right, row);
        },
        result);
    // Translates the flat index of the failing row. In the example above, a failure at flat row 4
    // becomes 1 (group 1), and one at flat row 2 becomes 1 (the second member). A Value outside
    // the list names no row and is left as it is.
    if (!result.IsOk && result.Value >= 0 && result.Value < int(indexInOwnList.size()))
        result.Value = indexInOwnList[size_t(result.Value)];
}
