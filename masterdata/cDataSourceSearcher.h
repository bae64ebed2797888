#pragma once

#include "cItemSearcher.h"
#include "uListKit.h"

// The read-only grid source of the search dialog over a row list it does not
// own. Column order: ID, Additional 1, Name, Additional 2 to 4. The four
// text columns that the dialog filters by "contains" say so in their header
// data; Additional 4 filters as the list kit does by default.
class TDataSourceSearcher : public TGridDataSource {
    Q_OBJECT
public:
    enum Column { ColId = 0, ColAdditional1, ColName, ColAdditional2, ColAdditional3, ColAdditional4 };

    explicit TDataSourceSearcher(const TItemSearcherList* rows, QObject* parent = nullptr);

    // The value of a cell: the ID as an integer, the others as texts;
    // invalid outside the list or the columns.
    QVariant GetValue(int row, int column) const;
    // The row item; nullptr outside the list.
    TItemSearcherPtr GetItem(int row) const;

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override { return GetValue(row, column); }
    TRowState RowState(int) const override { return TRowState::Normal; }
    bool IsRowEditable(int) const override { return false; }

private:
    const TItemSearcherList* m_rows;
};
