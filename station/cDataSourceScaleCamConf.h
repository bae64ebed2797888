#pragma once

#include "cItemScale.h"
#include "uListKit.h"

// The grid over a scale's calibration rows of its measuring cameras (the
// list belongs to the scale). Range start, stop and result are editable;
// a new row is numbered count + 1; deleting only marks the row, which stays
// in the list (drawn deleted) until the rows are saved and loaded again.
class TDataSourceScaleCamConf : public TGridDataSource {
    Q_OBJECT
public:
    enum TColumn { colID, colLp, colStart, colStop, colResult, colIsModified, colIsDeleted, colAuthorID };

    explicit TDataSourceScaleCamConf(TScaleCamConfList& list, QObject* parent = nullptr);

    // Appends a row of that scale and camera; answers its row.
    int AddRow(qint32 idScale, qint32 cameraNr);
    void DeleteRow(int row);
    // The list was replaced (after a load).
    void Reload();

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;
    TRowState RowState(int row) const override;

private:
    TScaleCamConfList& FList;
};
