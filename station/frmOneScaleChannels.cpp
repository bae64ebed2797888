/*
 * Shows the driver's channel packs as a table and turns a click on a zero or tare cell into a
 * request the driver picks up. The model reaches the packs through a callback that asks for the
 * current driver, and Refresh updates the model first, then the no-data label and the table's
 * height. A click runs through DoZero or DoTare into RequestForPack, which writes a pack number
 * and a flag into the driver. The constructor restores the pack selection and the destructor
 * stores it, so the driver source must still be callable while the panel is being destroyed.
 */
#include "frmOneScaleChannels.h"

#include "Transmission.h"
#include "cDataSourcePackChannelsTrans.h"
#include "cItemScale.h"
#include "cManagerMeasurers.h"
#include "uMessageTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Source = TDataSourcePackChannelsTrans;

// Pixels, in the order of the Source column constants. The channel and sum columns stretch, so
// their 80 is only a starting width.
constexpr int ColumnWidths[Source::ColumnCount] = {30, 45, 80, 80, 80, 80, 80, 40, 40};

bool IsButtonColumn(int column) {
    return column == Source::columnDoZero || column == Source::columnDoTare;
}

} // namespace

void TPackButtonsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The option is const, so the focus flag is cleared in a copy.
    QStyleOptionViewItem plain = option;
    plain.state &= ~QStyle::State_HasFocus;
    const QString caption = index.data().toString();
    if (!IsButtonColumn(index.column()) || caption.isEmpty()) {
        QStyledItemDelegate::paint(painter, plain, index);
        return;
    }
    // The base class does not paint a button cell, so its background is filled here and shows in
    // the gap round the button.
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    QStyleOptionButton button;
    // A cell of 40 by 20 pixels gets a button of 36 by 18.
    button.rect = option.rect.adjusted(2, 1, -2, -1);
    button.text = caption;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

TFormOneScaleChannels::TFormOneScaleChannels(QWidget* parent, TDriverSource driver, const TScale& scale)
    : QFrame(parent), FDriver(std::move(driver)), FScaleId(scale.Id()) {
    setObjectName(QStringLiteral("FormOneScaleChannels"));
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FSource = new TDataSourcePackChannelsTrans(
        [this]() -> TDriverPackList* {
            // The result points into the driver and must not outlive it; null stands for no
            // driver.
            TTransmission* current = FDriver ? FDriver() : nullptr;
            return current ? &current->ChannelPacks : nullptr;
        },
        scale.Accuracy(), this);
    // Done before the Refresh that ends the constructor, so the first fill already sees the
    // restored selection.
    if (TTransmission* current = FDriver ? FDriver() : nullptr)
        PackChannelSelection::Restore(FScaleId, current->ChannelPacks);

    gridChannelsTableView = new QTableView(this);
    gridChannelsTableView->setObjectName(QStringLiteral("gridChannelsTableView"));
    gridChannelsTableView->setModel(FSource);
    gridChannelsTableView->setItemDelegate(new TPackButtonsDelegate(gridChannelsTableView));
    gridChannelsTableView->setSortingEnabled(false);
    // A highlighted row would hide the colours that tell a channel's state.
    gridChannelsTableView->setSelectionMode(QAbstractItemView::NoSelection);
    gridChannelsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridChannelsTableView->verticalHeader()->hide();
    gridChannelsTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridChannelsTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = gridChannelsTableView->horizontalHeader();
    header->setMinimumSectionSize(24);
    for (int column = 0; column < Source::ColumnCount; ++column) {
        header->resizeSection(column, ColumnWidths[column]);
        const bool grows = column >= Source::columnChannel1 && column <= Source::columnSum;
        header->setSectionResizeMode(column, grows ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    // The indicator catalogue does not list the multi-channel type; its
    // driver takes a zero and a tare per pack, so only a catalogue entry
    // that says otherwise hides the buttons.
    TManagerMeasurers& measurers = TManagerMeasurers::GetInstance();
    const qint32 type = scale.IdMeasurer();
    const bool listed = measurers.FindMeasurer(type) != nullptr;
    // With tare enabled in the scale, an unlisted type shows the column and a listed type without
    // tare hides it. With tare disabled in the scale the column is hidden for either type.
    gridChannelsTableView->setColumnHidden(
        Source::columnDoTare, !(scale.IsTareEnabled() && (!listed || measurers.SupportsTare(type))));
    gridChannelsTableView->setColumnHidden(
        Source::columnDoZero, !(scale.IsZeroEnabled() && (!listed || measurers.SupportsZero(type))));
    connect(gridChannelsTableView, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == Source::columnDoZero)
            DoZero(index.row());
        else if (index.column() == Source::columnDoTare)
            DoTare(index.row());
    });
    layout->addWidget(gridChannelsTableView);

    FNoData = new QLabel(strtxtNoData(), this);
    FNoData->setObjectName(QStringLiteral("lblChannelsNoData"));
    FNoData->setAlignment(Qt::AlignCenter);
    layout->addWidget(FNoData);
    Refresh();
}

TFormOneScaleChannels::~TFormOneScaleChannels() {
    // Without a driver there are no packs to read, and nothing is stored.
    if (TTransmission* current = FDriver ? FDriver() : nullptr)
        PackChannelSelection::Store(FScaleId, current->ChannelPacks);
}

void TFormOneScaleChannels::Refresh() {
    // The model goes first: the label and the height both depend on its new row count.
    FSource->Refresh();
    FNoData->setVisible(FSource->rowCount() == 0);
    FitHeight();
}

void TFormOneScaleChannels::FitHeight() {
    // Every pack in view: the panel sits above the attribute frames.
    const int rows = FSource->rowCount();
    // The vertical header is hidden but still sets the row height. With a header of 25, four rows
    // of 30 and a frame width of 1, the table is 25 + 120 + 2 = 147 pixels high.
    const int rowHeight = gridChannelsTableView->verticalHeader()->defaultSectionSize();
    const int frame = 2 * gridChannelsTableView->frameWidth();
    gridChannelsTableView->setFixedHeight(gridChannelsTableView->horizontalHeader()->sizeHint().height() +
                                          rows * rowHeight + frame);
}

bool TFormOneScaleChannels::DoZero(int row) {
    return RequestForPack(row, true);
}

bool TFormOneScaleChannels::DoTare(int row) {
    return RequestForPack(row, false);
}

bool TFormOneScaleChannels::RequestForPack(int row, bool zero) {
    TTransmission* current = FDriver ? FDriver() : nullptr;
    const TPackChannelsTrans* pack = FSource->PackAt(row);
    // These cases are silent; only a dead link gives the user a reason.
    if (!current || !pack || !pack->IsActive)
        return false;
    if (!current->Alive) {
        if (OnRefused)
            OnRefused(strtxtNoTransmissionWithScale());
        return false;
    }
    if (zero) {
        // The number comes from the pack, not from the row, and is written before the flag that
        // announces it. Zero and tare have a slot each, so one of both can be pending, while a
        // second zero replaces the pack number of the first.
        current->ZeroPackNr = pack->PackNr;
        current->ZeroRequest = true;
    } else {
        current->TarePackNr = pack->PackNr;
        current->TareRequest = true;
    }
    return true;
}
