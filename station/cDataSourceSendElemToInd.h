#pragma once

#include "cServiceElemToInd.h"
#include "uListKit.h"

#include <functional>

// The grids of the indicator tables' window over the manager's three lists
// (elements, scales, groups). One base serves all three; each source is its
// table of columns: how a cell reads its row and how a written value is
// taken. A value a column cannot take is refused and the row stays as it was.
class TDataSourceSendToInd : public TGridDataSource {
    Q_OBJECT
public:
    // One column: the cell's value and, for editable columns, the write
    // (false refuses the value).
    struct TField {
        TGridColumn Column;
        std::function<QVariant(const TElementSendToInd&)> Get;
        std::function<bool(TElementSendToInd&, const QVariant&)> Set;
    };

    TDataSourceSendToInd(TElementSendList& list, const QList<TField>& fields, QObject* parent = nullptr);

    TElementSendList& List() { return FList; }
    // Appends the row; answers its position.
    int AppendRow(std::unique_ptr<TElementSendToInd> row);
    // Marks the row deleted; it stays in the list until the next load.
    void DeleteRow(int row);
    // Rows were changed outside the grid (ticked all, renumbered).
    void RowsChanged();
    // Loads the list again (load fills it); nothing is modified afterwards.
    void Reload(const std::function<void()>& load);

protected:
    int RowCount() const override;
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;
    TRowState RowState(int row) const override;

private:
    static QList<TGridColumn> ColumnsOf(const QList<TField>& fields);

    TElementSendList& FList;
    QList<TField> FFields;
};

// Elements of the current table: ticked, name, record number and the name
// the indicator shows; the last column holds the window's row buttons.
class TDataSourceSendElemToInd : public TDataSourceSendToInd {
    Q_OBJECT
public:
    enum TColumn {
        colID,
        colIsActive,
        colName,
        colCode,
        colCustomName,
        colIsModified,
        colAuthorID,
        colButtons
    };
    explicit TDataSourceSendElemToInd(TElementSendList& list, QObject* parent = nullptr);

    // A typed record number as it is stored: the integer with leading zeros
    // to 4 digits; a text that is no number gives "0000".
    static QString NormalizedCode(const QVariant& typed);
};

// Scales that receive the table: ticked, name and production line.
class TDataSourceSendScaleToInd : public TDataSourceSendToInd {
    Q_OBJECT
public:
    enum TColumn { colID, colIsActive, colName, colLineNr, colIsModified, colAuthorID };
    explicit TDataSourceSendScaleToInd(TElementSendList& list, QObject* parent = nullptr);
};

// Groups of production lines: a name and the lines, comma-separated; the
// last column holds the window's send button.
class TDataSourceSendGroupToInd : public TDataSourceSendToInd {
    Q_OBJECT
public:
    enum TColumn { colID, colCustomName, colLinesNr, colIsModified, colIsDeleted, colAuthorID, colButtons };
    explicit TDataSourceSendGroupToInd(TElementSendList& list, QObject* parent = nullptr);
};
