#pragma once

#include "cDataSourceEntities.h"
#include "cItemSerializeDb.h"

#include <functional>

// The templates window's grid over the report manager's edit copy of the
// stored report definitions. A row is editable only when the current user
// may change it under the reports right (the row's author decides at level
// 9); a name written into the grid renames the definition (its name and its
// value together). Rows are never removed: a deleted row stays, marked,
// until the list is saved.
class TDataSourceReportTemplates : public TDataSourceEntities {
    Q_OBJECT
public:
    enum Column {
        colId,
        colName,
        colIsDefault,
        colIsChangeable,
        colAuthor,
        colCreationDate,
        colIsModified,
        colIsDeleted,
        colEmailAddress,
        colEmailDaily,
        colEmailWeekly,
        colEmailMonthly,
        colIsTotal
    };
    static constexpr int NameLength = 50;
    static constexpr int EmailLength = 250;

    // authorName: the name shown for a user ID in "Created by".
    TDataSourceReportTemplates(TItemSerializeDbList& templates, std::function<QString(qint32)> authorName,
                               QObject* parent = nullptr);

    TItemSerializeDb* Template(int row) const;
    // The row was marked deleted outside the grid (the manager's delete).
    void RowMarkedDeleted(int row);
    // Captions in the active language (after a language change).
    void RetranslateCaptions();

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;
    TItemDBBase* Entity(int row) const override;

private:
    static QList<TGridColumn> MakeColumns();

    TItemSerializeDbList& FTemplates;
    std::function<QString(qint32)> FAuthorName;
};
