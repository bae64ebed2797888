/*
 * Feeds three grids from one shared list of access groups: the groups themselves, and the members
 * and the rights of one chosen group. The two detail sources keep only a master row number and
 * look the group up again on each access, so they depend on the list's order and need a model
 * reset when the list is rebuilt. Edits go straight into the objects in memory, and a deletion
 * only sets marks; nothing is saved here. The Column enum of each source must keep the order of
 * the column list in its constructor, because the column index is compared with the enum.
 */
#include "cDataSourceAccess.h"

#include "cItemAccessGroup.h"
#include "cManagerAccessGroups.h"
#include "uHelpFunctions.h"

namespace {
// An empty cell counts as false.
bool IsTrue(const QVariant& value) {
    return !value.isNull() && value.toBool();
}

} // namespace

// ---------------------------------------------------------------------------

TDataSourceAccessGroups::TDataSourceAccessGroups(QList<TAccessGroup*>& groups, QObject* parent)
    : TDataSourceEntities(
          {
              EntityColumn("colId", tr("ID"), TColumnKind::Number, false, true),
              EntityColumn("colName", tr("Group name"), TColumnKind::Text, true, false, 100),
              EntityColumn("colIsModified", tr("Modified"), TColumnKind::Check, false, true),
              EntityColumn("colIsDeleted", tr("Deleted"), TColumnKind::Check, false, true),
              EntityColumn("colIdAuthor", tr("Author"), TColumnKind::Number, false, true),
          },
          TManagerAccessGroups::RightAccessRights, parent),
      FGroups(groups) {}

// The one bounds check of this source: Value, SetValue and Entity all rely on the null answer for
// a row outside the list.
TAccessGroup* TDataSourceAccessGroups::Group(int row) const {
    return row >= 0 && row < FGroups.size() ? FGroups.at(row) : nullptr;
}

// Through this hook the base class reaches the group for deletion, row state and editability. A
// null makes it refuse the deletion, report a normal state and forbid editing.
TItemDBBase* TDataSourceAccessGroups::Entity(int row) const {
    return Group(row);
}

int TDataSourceAccessGroups::AppendGroup() {
    // The list must grow inside the lambda, because AppendRow calls it between the begin and end
    // signals of the insertion. The group lands in the shared list, so the detail sources can show
    // it as their master group at once.
    return AppendRow([this] { FGroups.append(new TAccessGroup()); });
}

void TDataSourceAccessGroups::MarkDeleted(TItemDBBase& entity) {
    // The cast holds because DeleteRow passes on what Entity answered, and Entity answers only
    // groups of this list. Members and rights stay in their lists and are marked one by one, since
    // each carries a deleted flag of its own. DeleteRow signals the group's row afterwards.
    auto& group = static_cast<TAccessGroup&>(entity);
    group.SetIsDeleted(true);
    for (TUserAccessGroup* member : group.Members())
        member->SetIsDeleted(true);
    for (TAccessType* right : group.Rights())
        right->SetIsDeleted(true);
}

int TDataSourceAccessGroups::RowCount() const {
    return FGroups.size();
}

QVariant TDataSourceAccessGroups::Value(int row, int column) const {
    const TAccessGroup* group = Group(row);
    if (!group)
        return {};
    switch (column) {
    case colId:
        return group->Id();
    case colName:
        return group->Name();
    case colIsModified:
        return group->IsModified();
    case colIsDeleted:
        return group->IsDeleted();
    case colIdAuthor:
        return group->IdAuthor();
    default:
        return {};
    }
}

bool TDataSourceAccessGroups::SetValue(int row, int column, const QVariant& value) {
    TAccessGroup* group = Group(row);
    if (!group)
        return false;
    switch (column) {
    case colName:
        // A null becomes an empty name; the text is not checked here.
        group->SetName(value.isNull() ? QString() : value.toString());
        return true;
    case colIsModified:
        // Writable here although the column is declared hidden and not editable.
        group->SetIsModified(IsTrue(value));
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------

TDataSourceGroupRows::TDataSourceGroupRows(QList<TGridColumn> columns, QList<TAccessGroup*>& groups,
                                           QObject* parent)
    : TGridDataSource(std::move(columns), parent), FGroups(groups) {}

// Choosing another group replaces all rows, hence the full reset. The number must change inside
// it, because the row count follows FMasterRow at once. The same row again does nothing, so a list
// refilled under an unchanged row needs BeginRebuild and EndRebuild instead.
void TDataSourceGroupRows::SetMasterRow(int row) {
    if (row == FMasterRow)
        return;
    beginResetModel();
    FMasterRow = row;
    endResetModel();
}

// The row is checked against the list on each call, so a master row left over from a longer list
// gives null, and the detail grids show no rows, rather than an access past the end.
TAccessGroup* TDataSourceGroupRows::MasterGroup() const {
    return FMasterRow >= 0 && FMasterRow < FGroups.size() ? FGroups.at(FMasterRow) : nullptr;
}

// ---------------------------------------------------------------------------

TDataSourceUsersGroups::TDataSourceUsersGroups(QList<TAccessGroup*>& groups, QObject* parent)
    : TDataSourceGroupRows(
          {
              EntityColumn("colId", tr("ID"), TColumnKind::Number, false, true),
              EntityColumn("colName", tr("Name")),
              EntityColumn("colIsModified", tr("Modified"), TColumnKind::Check, false, true),
              EntityColumn("colIsDeleted", tr("Deleted"), TColumnKind::Check, false, true),
          },
          groups, parent) {}

int TDataSourceUsersGroups::AddMember(qint32 idUser, const QString& userName) {
    TAccessGroup* group = MasterGroup();
    if (!group)
        return -1;
    auto* member = new TUserAccessGroup();
    // The group id is copied now; a later change of the group's id does not reach the member from
    // here.
    member->SetIdGroup(group->Id());
    member->SetIdUser(idUser);
    member->SetName(userName);
    // Taken before the append, so it is the index of the new row: a group with 3 members gets row
    // 3. Duplicates are not looked for, so adding the same user twice gives two rows.
    const int row = group->Members().size();
    beginInsertRows(QModelIndex(), row, row);
    group->Members().append(member);
    endInsertRows();
    SetModified(true);
    return row;
}

// The member stays in the list and the row count is unchanged, so the grid gets a row change and
// no removal. A missing master group, a row out of range or an id that may not be deleted leaves
// everything as it was.
bool TDataSourceUsersGroups::DeleteRow(int row) {
    TAccessGroup* group = MasterGroup();
    if (!group || row < 0 || row >= group->Members().size())
        return false;
    TUserAccessGroup* member = group->Members().at(row);
    if (!THelpFunctions::IsDeletableId(member->Id()))
        return false;
    member->SetIsDeleted(true);
    SetModified(true);
    NotifyRowChanged(row);
    return true;
}

int TDataSourceUsersGroups::RowCount() const {
    const TAccessGroup* group = MasterGroup();
    return group ? group->Members().size() : 0;
}

QVariant TDataSourceUsersGroups::Value(int row, int column) const {
    const TAccessGroup* group = MasterGroup();
    if (!group || row < 0 || row >= group->Members().size())
        return {};
    const TUserAccessGroup* member = group->Members().at(row);
    switch (column) {
    case colId:
        return member->Id();
    case colName:
        return member->Name();
    case colIsModified:
        return member->IsModified();
    case colIsDeleted:
        return member->IsDeleted();
    default:
        return {};
    }
}

bool TDataSourceUsersGroups::SetValue(int row, int column, const QVariant& value) {
    TAccessGroup* group = MasterGroup();
    // The modified flag is the one writable cell; names and ids are fixed when AddMember creates
    // the row.
    if (!group || row < 0 || row >= group->Members().size() || column != colIsModified)
        return false;
    group->Members().at(row)->SetIsModified(IsTrue(value));
    return true;
}

TRowState TDataSourceUsersGroups::RowState(int row) const {
    const TAccessGroup* group = MasterGroup();
    // EntityRowState puts deleted before modified, so a member that is both shows as deleted.
    return group && row >= 0 && row < group->Members().size() ? EntityRowState(group->Members().at(row))
                                                              : TRowState::Normal;
}

// Uses the same id test as DeleteRow, so a row that cannot be deleted cannot be edited either.
bool TDataSourceUsersGroups::IsRowEditable(int row) const {
    const TAccessGroup* group = MasterGroup();
    return group && row >= 0 && row < group->Members().size() &&
           THelpFunctions::IsDeletableId(group->Members().at(row)->Id());
}

// ---------------------------------------------------------------------------

TDataSourceAccessTypes::TDataSourceAccessTypes(QList<TAccessGroup*>& groups, QObject* parent)
    : TDataSourceGroupRows(
          {
              EntityColumn("colId", tr("ID"), TColumnKind::Number, false, true),
              EntityColumn("colName", tr("Access name")),
              EntityColumn("colIdStatus", tr("Access type"), TColumnKind::Number, true),
              EntityColumn("colIsModified", tr("Modified"), TColumnKind::Check, false, true),
          },
          groups, parent) {}

void TDataSourceAccessTypes::SetLevelNames(const QMap<qint32, QString>& names) {
    FLevelNames = names;
    // Only the level column depends on the names. The test for rows is needed because an empty
    // grid would ask for the index of row -1.
    if (RowCount() > 0)
        emit dataChanged(index(0, colIdStatus), index(RowCount() - 1, colIdStatus));
}

// The level column holds a number but shows its name, aligned left like text. A level without a
// name shows its number, so 8 reads "8" until SetLevelNames brings a text for it. Other roles and
// columns go to the base class.
QVariant TDataSourceAccessTypes::data(const QModelIndex& index, int role) const {
    if (index.isValid() && index.column() == colIdStatus &&
        (role == Qt::DisplayRole || role == Qt::TextAlignmentRole)) {
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        const qint32 level = Value(index.row(), colIdStatus).toInt();
        return FLevelNames.value(level, QString::number(level));
    }
    return TDataSourceGroupRows::data(index, role);
}

int TDataSourceAccessTypes::RowCount() const {
    const TAccessGroup* group = MasterGroup();
    return group ? group->Rights().size() : 0;
}

QVariant TDataSourceAccessTypes::Value(int row, int column) const {
    const TAccessGroup* group = MasterGroup();
    if (!group || row < 0 || row >= group->Rights().size())
        return {};
    const TAccessType* right = group->Rights().at(row);
    switch (column) {
    case colId:
        return right->Id();
    case colName:
        return right->Name();
    case colIdStatus:
        return right->IdStatus();
    case colIsModified:
        return right->IsModified();
    default:
        return {};
    }
}

bool TDataSourceAccessTypes::SetValue(int row, int column, const QVariant& value) {
    TAccessGroup* group = MasterGroup();
    if (!group || row < 0 || row >= group->Rights().size() || column != colIdStatus)
        return false;
    // Null, or text that is no number, becomes 0. The range test then refuses it and the old level
    // stays: 8 is stored, while 0 and 11 are not.
    const qint32 level = value.isNull() ? 0 : value.toInt();
    // Only the levels of the level list (7 to 10) are stored.
    if (level < TManagerAccessGroups::LevelNoAccess || level > TManagerAccessGroups::LevelFull)
        return false;
    group->Rights().at(row)->SetIdStatus(level);
    return true;
}

// Tells only modified from normal; the deleted mark that the groups source sets on rights is not
// shown here.
TRowState TDataSourceAccessTypes::RowState(int row) const {
    const TAccessGroup* group = MasterGroup();
    if (!group || row < 0 || row >= group->Rights().size())
        return TRowState::Normal;
    return group->Rights().at(row)->IsModified() ? TRowState::Modified : TRowState::Normal;
}

bool TDataSourceAccessTypes::IsRowEditable(int row) const {
    const TAccessGroup* group = MasterGroup();
    if (!group || row < 0 || row >= group->Rights().size())
        return false;
    // Ids of 0 and below are refused before the lookup, so a group without a positive id has fixed
    // rights.
    if (group->Id() == 1 || group->Id() == 2 || group->Id() <= 0)
        return false;
    // The author is taken from the manager's stored group, not from the edit copy. A group the
    // manager does not find is not editable.
    const TAccessGroup* stored = TManagerAccessGroups::GetInstance()->FindGroup(group->Id());
    return stored && TManagerAccessGroups::GetInstance()->CanModify(stored->IdAuthor(),
                                                                    TManagerAccessGroups::RightAccessRights);
}
