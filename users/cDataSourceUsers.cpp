/*
 * Feeds three user grids: the editable users, the card users and a short list of names. The first
 * builds on the shared entity base, which handles deleting, row states and edit rights, and adds
 * the cells and the masking of the password. The other two only answer values here. In each of
 * them a row outside the list gives an empty value, and the column index is matched against the
 * Column enum, so the enum and the column list must stay in step.
 */
#include "cDataSourceUsers.h"

#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

namespace {
// Gives the setters an empty text for a null cell.
QString NullToEmpty(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

// Always eight stars, so the mask says nothing about the length of the stored password.
const QString kPasswordMask = QStringLiteral("********");
} // namespace

// ---------------------------------------------------------------------------

QList<TGridColumn> TDataSourceUsers::MakeColumns() {
    // The order matters: colPassword is used below as an index into this list, so it has to be the
    // position of the password entry. The numbers 50 and 20 are the maximum text lengths of the
    // editable columns.
    QList<TGridColumn> columns{
        EntityColumn("colId", tr("ID"), TColumnKind::Number, false, true),
        EntityColumn("colFirstName", tr("Firstname"), TColumnKind::Text, true, false, 50),
        EntityColumn("colSurname", tr("Lastname"), TColumnKind::Text, true, false, 50),
        EntityColumn("colIsEnabled", tr("Active"), TColumnKind::Check, true),
        EntityColumn("colLogin", tr("Login"), TColumnKind::Text, true, false, 20),
        EntityColumn("colPassword", tr("Password"), TColumnKind::Text, true, false, 20, TFilterKind::None),
        EntityColumn("colIsModified", tr("Modified"), TColumnKind::Check, false, true),
        EntityColumn("colIsDeleted", tr("Deleted"), TColumnKind::Check, false, true),
        EntityColumn("colIdAuthor", tr("Author"), TColumnKind::Number, false, true),
    };
    // The password is neither filtered nor sorted.
    columns[colPassword].Sortable = false;
    return columns;
}

TDataSourceUsers::TDataSourceUsers(QList<TUser*>& users, QObject* parent)
    : TDataSourceEntities(MakeColumns(), TManagerAccessGroups::RightUsers, parent), FUsers(users) {}

int TDataSourceUsers::RowCount() const {
    return FUsers.size();
}

TUser* TDataSourceUsers::User(int row) const {
    // Null for a row outside the list; Entity, Value, SetValue and data all go through this check.
    return row >= 0 && row < FUsers.size() ? FUsers.at(row) : nullptr;
}

TItemDBBase* TDataSourceUsers::Entity(int row) const {
    return User(row);
}

int TDataSourceUsers::AppendUser() {
    // The new user must be added inside the lambda, because AppendRow signals the insertion around
    // that call and takes the old row count as the new row.
    return AppendRow([this] { FUsers.append(new TUser()); });
}

QVariant TDataSourceUsers::data(const QModelIndex& index, int role) const {
    // Only the display text of the password column is replaced; other roles and columns go to the
    // base class. A typed password shows one star per character, so "abc" gives "***". Without a
    // typed one, the fixed mask tells that a password exists, and an empty cell that there is
    // none.
    if (index.isValid() && index.column() == colPassword && role == Qt::DisplayRole) {
        const TUser* user = User(index.row());
        if (!user)
            return {};
        // The typed password is tested first, so it decides the display even when the user already
        // has a stored one.
        if (!user->Password().isEmpty())
            return QString(user->Password().size(), QLatin1Char('*'));
        return user->HasPassword() ? kPasswordMask : QString();
    }
    return TGridDataSource::data(index, role);
}

QVariant TDataSourceUsers::Value(int row, int column) const {
    const TUser* user = User(row);
    if (!user)
        return {};
    switch (column) {
    case colId:
        return user->Id();
    case colFirstName:
        return user->FirstName();
    case colSurname:
        return user->Surname();
    case colIsEnabled:
        return user->IsEnabled();
    case colLogin:
        return user->Login();
    case colPassword:
        // Only a password typed in this run; a stored one is a hash and
        // stays in the database.
        return user->Password();
    case colIsModified:
        return user->IsModified();
    case colIsDeleted:
        return user->IsDeleted();
    case colIdAuthor:
        return user->IdAuthor();
    default:
        return {};
    }
}

// Answers true when the cell was handed to the user object and false when the row or column cannot
// be written. Id, author and the deleted mark fall to the default branch; deletion goes through
// DeleteRow, which tests the id first.
bool TDataSourceUsers::SetValue(int row, int column, const QVariant& value) {
    TUser* user = User(row);
    if (!user)
        return false;
    switch (column) {
    case colFirstName:
        user->SetFirstName(NullToEmpty(value));
        return true;
    case colSurname:
        user->SetSurname(NullToEmpty(value));
        return true;
    case colIsEnabled:
        user->SetIsEnabled(!value.isNull() && value.toBool());
        return true;
    case colLogin:
        user->SetLogin(NullToEmpty(value));
        return true;
    case colPassword:
        // The typed text is passed on as it is; nothing is hashed or checked at this point. A
        // cleared cell passes an empty text, after which data() falls back to HasPassword.
        user->SetPassword(NullToEmpty(value));
        return true;
    case colIsModified:
        // Can be set here although the column is declared hidden and not editable.
        user->SetIsModified(!value.isNull() && value.toBool());
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------

TDataSourceCardUsers::TDataSourceCardUsers(const QList<TCardUser*>& users, QObject* parent)
    : TGridDataSource(
          {
              EntityColumn("colIdCardUser", tr("Card user ID"), TColumnKind::Number, false, true),
              EntityColumn("colId", tr("ID"), TColumnKind::Number, false, true),
              EntityColumn("colFirstName", tr("Firstname")),
              EntityColumn("colSurname", tr("Lastname")),
              EntityColumn("colCardNbr", tr("Card number")),
              EntityColumn("colCustomTxt1", tr("Text")),
              EntityColumn("colIdCustomDict1", tr("Dictionary item"), TColumnKind::Number, false, true),
              EntityColumn("colIsEnabled", tr("Active"), TColumnKind::Check),
          },
          parent),
      FUsers(users) {}

int TDataSourceCardUsers::RowCount() const {
    return FUsers.size();
}

// Works on the list directly, so the row is checked here before at() is called, which requires a
// valid index. The card user id and the plain id are separate values, each in a hidden column of
// its own.
QVariant TDataSourceCardUsers::Value(int row, int column) const {
    if (row < 0 || row >= FUsers.size())
        return {};
    const TCardUser* user = FUsers.at(row);
    switch (column) {
    case colIdCardUser:
        return user->IdCardUser();
    case colId:
        return user->Id();
    case colFirstName:
        return user->FirstName();
    case colSurname:
        return user->Surname();
    case colCardNbr:
        return user->CardNbr();
    case colCustomTxt1:
        return user->CustomTxt1();
    case colIdCustomDict1:
        return user->IdCustomDict1();
    case colIsEnabled:
        return user->IsEnabled();
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------

TDataSourceSimpleUsers::TDataSourceSimpleUsers(const QList<TUserSimple*>& users, QObject* parent)
    : TGridDataSource(
          {
              EntityColumn("colId", tr("ID"), TColumnKind::Number, false, true),
              EntityColumn("colName", tr("Name")),
              EntityColumn("colIsEnabled", tr("Active"), TColumnKind::Check),
          },
          parent),
      FUsers(users) {}

// Lets a caller get from a grid row to the user behind it, read only. The row must be one of this
// source, not of a sorted or filtered view over it, and the answer is null outside the list.
const TUserSimple* TDataSourceSimpleUsers::User(int row) const {
    return row >= 0 && row < FUsers.size() ? FUsers.at(row) : nullptr;
}

int TDataSourceSimpleUsers::RowCount() const {
    return FUsers.size();
}

QVariant TDataSourceSimpleUsers::Value(int row, int column) const {
    // The lookup checks the row, so no second range test is needed.
    const TUserSimple* user = User(row);
    if (!user)
        return {};
    switch (column) {
    case colId:
        return user->Id();
    case colName:
        return user->Name();
    case colIsEnabled:
        return user->IsEnabled();
    default:
        return {};
    }
}
