#pragma once

#include <QFrame>
#include <QStyledItemDelegate>

#include <functional>

class QLabel;
class QTableView;
class TDataSourcePackChannelsTrans;
class TScale;
class TTransmission;

// The "-0-" and "-T-" cells drawn as push buttons where the cell has a
// caption (an active pack); no cell shows a focus rectangle.
class TPackButtonsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The channel packs of a multi-channel indicator on the scale window's
// weighing tab: which packs count, each channel and sum, and a zero or tare
// for one pack. The packs are the driver's: the panel asks the window for
// its current driver each time and keeps none of its own.
class TFormOneScaleChannels : public QFrame {
    Q_OBJECT
public:
    using TDriverSource = std::function<TTransmission*()>;

    // Applies the pack selection the scale keeps (four packs or more).
    TFormOneScaleChannels(QWidget* parent, TDriverSource driver, const TScale& scale);
    // Keeps the pack selection for the next opening.
    ~TFormOneScaleChannels() override;

    // The driver's packs changed (a reading, a reset).
    void Refresh();
    // Zero or tare of the row's pack with the driver's next poll; refused
    // (OnRefused with the reason) while the driver has no live link, so no
    // command waits for a link to come back. Nothing without a driver, a
    // pack on that row or an active pack.
    bool DoZero(int row);
    bool DoTare(int row);

    std::function<void(const QString& reason)> OnRefused;

    QTableView* gridChannelsTableView = nullptr;
    TDataSourcePackChannelsTrans* Source() const { return FSource; }

private:
    bool RequestForPack(int row, bool zero);
    void FitHeight();

    TDriverSource FDriver;
    qint32 FScaleId;
    TDataSourcePackChannelsTrans* FSource = nullptr;
    QLabel* FNoData = nullptr;
};
