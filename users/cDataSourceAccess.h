#pragma once

#include "cDataSourceEntities.h"

#include <QList>
#include <QMap>

class TAccessGroup;

// Grid sources of the access-rights window, all over the access manager's
// edit copy of the groups. The members and rights sources show the rows of
// one group, the master row, and no rows while there is none.

class TDataSourceAccessGroups : public TDataSourceEntities {
    Q_OBJECT
public:
    enum Column { colId, colName, colIsModified, colIsDeleted, colIdAuthor };

    explicit TDataSourceAccessGroups(QList<TAccessGroup*>& groups, QObject* parent = nullptr);

    TAccessGroup* Group(int row) const;
    // A new group at the end; answers its row.
    int AppendGroup();

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;
    TItemDBBase* Entity(int row) const override;
    // A deleted group takes all its members and all its rights with it.
    void MarkDeleted(TItemDBBase& entity) override;

private:
    QList<TAccessGroup*>& FGroups;
};

// Shared by the two sources over one group's rows.
class TDataSourceGroupRows : public TGridDataSource {
    Q_OBJECT
public:
    TDataSourceGroupRows(QList<TGridColumn> columns, QList<TAccessGroup*>& groups, QObject* parent);

    void BeginRebuild() { beginResetModel(); }
    void EndRebuild() { endResetModel(); }
    // The row of the groups source whose rows are shown; -1: none.
    void SetMasterRow(int row);
    int MasterRow() const { return FMasterRow; }
    TAccessGroup* MasterGroup() const;

private:
    QList<TAccessGroup*>& FGroups;
    int FMasterRow = -1;
};

class TDataSourceUsersGroups : public TDataSourceGroupRows {
    Q_OBJECT
public:
    enum Column { colId, colName, colIsModified, colIsDeleted };

    explicit TDataSourceUsersGroups(QList<TAccessGroup*>& groups, QObject* parent = nullptr);

    // A member row in the master group; -1 when there is none.
    int AddMember(qint32 idUser, const QString& userName);
    // Marks a member row deleted; built-in rows are refused.
    bool DeleteRow(int row);

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;
    TRowState RowState(int row) const override;
    bool IsRowEditable(int row) const override;
};

class TDataSourceAccessTypes : public TDataSourceGroupRows {
    Q_OBJECT
public:
    enum Column { colId, colName, colIdStatus, colIsModified };

    explicit TDataSourceAccessTypes(QList<TAccessGroup*>& groups, QObject* parent = nullptr);

    // Names of the levels (dictionary 3) shown in the level column.
    void SetLevelNames(const QMap<qint32, QString>& names);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;
    TRowState RowState(int row) const override;
    // Never in the built-in groups 1 and 2; otherwise when the current user
    // may change the stored group.
    bool IsRowEditable(int row) const override;

private:
    QMap<qint32, QString> FLevelNames;
};
