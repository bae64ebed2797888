#pragma once

#include "cDataSourceBase.h"
#include "cItemSeries.h"

// The series list grid: 0 Id, 1 Name, 2 IsEnabled, 3 creation date,
// 4 IsModified, 5 IsDeleted, 6 IdAuthor, over a list it does not own.
class TDataSourceSeries : public TDataSourceList<TWeighingSeries> {
public:
    enum TColumn {
        colId = 0,
        colName = 1,
        colIsEnabled = 2,
        colCreationDate = 3,
        colIsModified = 4,
        colIsDeleted = 5,
        colIdAuthor = 6
    };

    explicit TDataSourceSeries(TWeighingSeriesList* list, QObject* parent = nullptr);

    // Marks the series deleted unless it is built in (IDs 1 to 300); false
    // when nothing changed.
    bool DeleteRecord(int row) { return MarkDeleted(row); }
    // After the list was reloaded or emptied.
    void Reloaded() { Refresh(); }
};
