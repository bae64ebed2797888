#pragma once

#include "cDataSourceEntities.h"

#include <QList>

class TCardUser;
class TUser;
class TUserSimple;

// Grid sources over lists of users. The lists belong to their managers (or,
// for card users, to the caller); a manager that rebuilds a list wraps the
// rebuild in BeginRebuild/EndRebuild so the views reset.

// The users window: the manager's edit copy. A row is editable only when it
// is not a built-in user and the current user may change it (right 6).
// The password column never shows a password: it shows a mask when one is
// stored or typed, and editing it types a new one.
class TDataSourceUsers : public TDataSourceEntities {
    Q_OBJECT
public:
    enum Column {
        colId,
        colFirstName,
        colSurname,
        colIsEnabled,
        colLogin,
        colPassword,
        colIsModified,
        colIsDeleted,
        colIdAuthor
    };

    explicit TDataSourceUsers(QList<TUser*>& users, QObject* parent = nullptr);

    // A new user (enabled, no ID) at the end; answers its row.
    int AppendUser();
    TUser* User(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;
    TItemDBBase* Entity(int row) const override;

private:
    static QList<TGridColumn> MakeColumns();
    QList<TUser*>& FUsers;
};

// Card holders of a terminal configuration; read only.
class TDataSourceCardUsers : public TGridDataSource {
    Q_OBJECT
public:
    enum Column {
        colIdCardUser,
        colId,
        colFirstName,
        colSurname,
        colCardNbr,
        colCustomTxt1,
        colIdCustomDict1,
        colIsEnabled
    };

    explicit TDataSourceCardUsers(const QList<TCardUser*>& users, QObject* parent = nullptr);

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;

private:
    const QList<TCardUser*>& FUsers;
};

// The pick list of the access-rights window; read only.
class TDataSourceSimpleUsers : public TGridDataSource {
    Q_OBJECT
public:
    enum Column { colId, colName, colIsEnabled };

    explicit TDataSourceSimpleUsers(const QList<TUserSimple*>& users, QObject* parent = nullptr);

    void BeginRebuild() { beginResetModel(); }
    void EndRebuild() { endResetModel(); }
    const TUserSimple* User(int row) const;

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;

private:
    const QList<TUserSimple*>& FUsers;
};
