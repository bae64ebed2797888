#pragma once

#include "cItemPackChannelsTrans.h"

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <vector>

using TDriverPackList = std::vector<std::unique_ptr<TPackChannelsTrans>>;

// The channel grid of a multi-channel indicator: one row per pack of the
// driver's list, read through a source that may answer no list at all (no
// driver). Only the active flag is editable; it takes effect at once, so the
// next weighing already leaves an unticked pack out. Values carry the
// scale's decimals; a value the indicator does not vouch for is left empty,
// and the cell colours say why.
class TDataSourcePackChannelsTrans : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        columnIsActive,
        columnNr,
        columnChannel1,
        columnChannel2,
        columnChannel3,
        columnChannel4,
        columnSum,
        columnDoZero,
        columnDoTare,
        ColumnCount
    };

    using TPackSource = std::function<TDriverPackList*()>;

    TDataSourcePackChannelsTrans(TPackSource packs, int decimals, QObject* parent = nullptr);

    // The pack of a row, or null outside the list.
    TPackChannelsTrans* PackAt(int row) const;
    // Tells the views that the packs changed (rows may come and go).
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString CellText(const TPackChannelsTrans& pack, int column) const;

    TPackSource FPacks;
    int FDecimals;
    int FShownRows = -1;
};

// Which of packs 1 to 4 the operator left ticked, kept per scale. Only an
// indicator with more than three packs keeps it.
namespace PackChannelSelection {
// Applies the stored selection to packs 1 to 4; a scale without a stored
// selection keeps every pack active. False when it was not read.
bool Restore(qint32 scaleId, TDriverPackList& packs);
// Stores the selection of packs 1 to 4. False when it was not written.
bool Store(qint32 scaleId, const TDriverPackList& packs);
} // namespace PackChannelSelection
