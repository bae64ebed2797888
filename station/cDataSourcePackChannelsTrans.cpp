/*
 * Shows the driver's channel packs as a table, lets the operator tick packs on and off, and saves
 * and restores those ticks per scale. The pack list is fetched through the source function on each
 * access and not kept, so it may vanish or change between calls. The views know only the row count
 * last announced by Refresh, which has to run when packs come or go. The PackChannelSelection
 * functions work directly on the pack list, not through the model, so the views need a Refresh
 * after Restore.
 */
#include "cDataSourcePackChannelsTrans.h"

#include "cManagerDbSettings.h"

namespace {
constexpr size_t StoredPacks = TManagerDbSettings::StoredChannelPacks;
}

// A negative number of decimals counts as 0.
TDataSourcePackChannelsTrans::TDataSourcePackChannelsTrans(TPackSource packs, int decimals, QObject* parent)
    : QAbstractTableModel(parent), FPacks(std::move(packs)), FDecimals(qMax(0, decimals)) {}

// The pack stays owned by the list, so the pointer holds only as long as the list keeps that pack.
TPackChannelsTrans* TDataSourcePackChannelsTrans::PackAt(int row) const {
    TDriverPackList* packs = FPacks ? FPacks() : nullptr;
    if (!packs || row < 0 || row >= static_cast<int>(packs->size()))
        return nullptr;
    return (*packs)[static_cast<size_t>(row)].get();
}

void TDataSourcePackChannelsTrans::Refresh() {
    // The same packs with new values keep the view's current row.
    const int rows = rowCount();
    // FShownRows starts at -1, so the first call resets even with no packs. Later, 4 packs after 4
    // only repaint, while 4 after 0 reset the view.
    if (rows == FShownRows) {
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    FShownRows = rows;
    endResetModel();
}

int TDataSourcePackChannelsTrans::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    TDriverPackList* packs = FPacks ? FPacks() : nullptr;
    return packs ? static_cast<int>(packs->size()) : 0;
}

int TDataSourcePackChannelsTrans::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString TDataSourcePackChannelsTrans::CellText(const TPackChannelsTrans& pack, int column) const {
    switch (column) {
    case columnNr:
        return pack.GetPackNumberText();
    case columnChannel1:
    case columnChannel2:
    case columnChannel3:
    case columnChannel4: {
        // Relies on the channel columns being consecutive: columnChannel3 is 4 and columnChannel1
        // is 2, which gives index 2, the third channel.
        const size_t index = static_cast<size_t>(column - columnChannel1);
        if (!pack.IsActive || index >= pack.Channels.size())
            return {};
        const TChannelsTrans& channel = *pack.Channels[index];
        if (!channel.Valid || channel.IsOutOfRange())
            return {};
        return QString::number(channel.Value, 'f', FDecimals);
    }
    case columnSum:
        // One invalid or out-of-range channel blanks the sum, as a partial sum would look like a
        // full one; the remaining channels still show their own values.
        if (!pack.IsActive || !pack.AllChannelsValid() || pack.AnyChannelOutOfRange())
            return {};
        return QString::number(pack.SumOfChannels(), 'f', FDecimals);
    case columnDoZero:
        return pack.IsActive ? tr("-0-") : QString();
    case columnDoTare:
        return pack.IsActive ? tr("-T-") : QString();
    default:
        return {};
    }
}

QVariant TDataSourcePackChannelsTrans::data(const QModelIndex& index, int role) const {
    const TPackChannelsTrans* pack = index.isValid() ? PackAt(index.row()) : nullptr;
    if (!pack)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return CellText(*pack, column);
    case Qt::CheckStateRole:
        if (column == columnIsActive)
            return pack->IsActive ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        return pack->GetCellColor(column);
    case Qt::ForegroundRole:
        return pack->GetCellFontColor();
    case Qt::TextAlignmentRole:
        if (column >= columnChannel1 && column <= columnSum)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignCenter);
    default:
        return {};
    }
}

bool TDataSourcePackChannelsTrans::setData(const QModelIndex& index, const QVariant& value, int role) {
    TPackChannelsTrans* pack = index.isValid() ? PackAt(index.row()) : nullptr;
    if (!pack || index.column() != columnIsActive || role != Qt::CheckStateRole)
        return false;
    // A cleared check box (no value) is an unticked pack.
    pack->IsActive = value.isValid() && value.toInt() == Qt::Checked;
    // The whole row is announced, since the channels, the sum and the -0- and -T- texts all depend
    // on the flag.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

Qt::ItemFlags TDataSourcePackChannelsTrans::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without ItemIsEditable no text editor opens; a click on the box reaches setData with
    // CheckStateRole.
    if (index.column() == columnIsActive)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TDataSourcePackChannelsTrans::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case columnNr:
        return tr("No.");
    case columnChannel1:
    case columnChannel2:
    case columnChannel3:
    case columnChannel4:
        return tr("Channel %1").arg(section - columnChannel1 + 1);
    case columnSum:
        return tr("Sum");
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------

namespace PackChannelSelection {

bool Restore(qint32 scaleId, TDriverPackList& packs) {
    if (packs.size() < StoredPacks)
        return false;
    std::array<bool, TManagerDbSettings::StoredChannelPacks> active{};
    // The flags are read into a local array first, so a failed load leaves the packs as they were.
    if (!TManagerDbSettings::GetInstance()->LoadScalePackChannels(scaleId, active))
        return false;
    for (size_t i = 0; i < StoredPacks; ++i)
        packs[i]->IsActive = active[i];
    return true;
}

bool Store(qint32 scaleId, const TDriverPackList& packs) {
    // A list that is too short is refused before its packs are read; packs beyond StoredPacks are
    // not saved.
    if (packs.size() < StoredPacks)
        return false;
    std::array<bool, TManagerDbSettings::StoredChannelPacks> active{};
    for (size_t i = 0; i < StoredPacks; ++i)
        active[i] = packs[i]->IsActive;
    return TManagerDbSettings::GetInstance()->SaveScalePackChannels(scaleId, active);
}

} // namespace PackChannelSelection
