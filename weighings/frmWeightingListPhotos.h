#pragma once

#include <QDateTime>
#include <QWidget>

class QListView;
class QSlider;
class TWeighingPhotoCardDelegate;

// The "Pictures" page of the weighings list: the photos of the listed
// period as cards (weighing number, picture, description). One slider sets
// the card width, the other how many text lines high the picture is.
class TWeightingListPhotosPage : public QWidget {
    Q_OBJECT
public:
    explicit TWeightingListPhotosPage(QWidget* parent = nullptr);

    // Loads the photos of the period for the scale and type (0: all);
    // false when they could not be read.
    bool Refresh(const QDateTime& dateFrom, const QDateTime& dateTo, qint32 idScale, qint32 idWeightingType);
    // The weighing of the focused card; 0 when none.
    qint32 CurrentWeighingId() const;
    int CardCount() const;
    void RetranslateUi();

    QListView* gridPhotosView = nullptr;
    QSlider* trackWidth = nullptr;
    QSlider* trackBar = nullptr;

signals:
    // A card was double-clicked: its weighing is to be edited.
    void CardActivated(qint32 idWeighing);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyCardSize();

    TWeighingPhotoCardDelegate* FDelegate = nullptr;
};
