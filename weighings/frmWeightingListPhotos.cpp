/*
 * Shows weighing photos as a grid of cards whose size follows two sliders. The photo manager's
 * data source serves both as the list view's model and as the delegate's supplier, so the delegate
 * needs only a row number to fetch a photo. Refresh sets the manager's filter and reloads that
 * source; a slider move changes the delegate's measures and forces a new layout. Both empty the
 * delegate's picture cache. A double-click is turned into the weighing's ID and passed on as a
 * signal.
 */
#include "frmWeightingListPhotos.h"

#include "cManagerPhotoWeightingList.h"

#include <QApplication>
#include <QCache>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kCardMargin = 4;

} // namespace

// Draws one photo as a card: "Weighing number" and the number, the picture
// scaled into its row, the description under it. Decoded pictures are kept
// per size, so scrolling does not decode them again.
class TWeighingPhotoCardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Set by the page and not owned here; while it is null, paint draws nothing.
    TDataSourcePicturesWeighting* Source = nullptr;
    // The page reads this and PictureLines as the sliders' starting values, so both defaults have
    // to lie within the slider ranges, 120 to 800 and 3 to 40.
    int CardWidth = 250;
    int PictureLines = 10;

    void ClearCache() { FPixmaps.clear(); }

    // Rows are one caption line, PictureLines for the picture and two lines of description, plus
    // three margins. With a 16-pixel font line and the defaults that is 12 + 16 * 13 = 220 pixels
    // high and 250 wide. A change to the layout in paint has to be matched here.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const int line = option.fontMetrics.height();
        return {CardWidth, 2 * kCardMargin + line * (3 + PictureLines) + kCardMargin};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const TFilePictureWeightingPtr photo = Source ? Source->GetPicture(index.row()) : nullptr;
        if (!photo)
            return;
        // The painter is shared by all cards, so pen and font are restored at the end; the early
        // return above stands before save() to keep the pair balanced.
        painter->save();
        const QRect card = option.rect.adjusted(2, 2, -2, -2);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(card, selected ? option.palette.highlight().color().lighter(170)
                                         : option.palette.base().color());
        painter->setPen(option.palette.mid().color());
        painter->drawRect(card);
        const int line = option.fontMetrics.height();
        QRect text = card.adjusted(kCardMargin, kCardMargin, -kCardMargin, 0);
        text.setHeight(line);
        painter->setPen(option.palette.text().color());
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        // The context is named explicitly because this delegate has no Q_OBJECT and so no tr()
        // context of its own; the texts are found under the page's class.
        const QString caption = QCoreApplication::translate("TWeightingListPhotosPage", "Weighing number");
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption + QStringLiteral(": "));
        // Measured in the bold font the caption was drawn with; the regular font's width could
        // place the number over the caption's end.
        const int captionWidth = QFontMetrics(bold).horizontalAdvance(caption + QStringLiteral(": "));
        painter->setFont(option.font);
        painter->drawText(text.adjusted(captionWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          photo->WeightNbr());

        const QRect picture(text.left(), text.bottom() + kCardMargin, text.width(), line * PictureLines);
        const QPixmap pixmap = Picture(*photo, picture.size());
        if (pixmap.isNull()) {
            painter->setPen(option.palette.mid().color());
            painter->drawText(picture, Qt::AlignCenter,
                              QCoreApplication::translate("TWeightingListPhotosPage", "No picture"));
        } else {
            // Keeping the aspect ratio usually leaves space on one axis, which is split evenly. On
            // a default card with 16-pixel lines the box is 238 x 160; a 640 x 480 picture becomes
            // 213 x 160 and starts 12 pixels from the box's left edge.
            const QPoint at(picture.left() + (picture.width() - pixmap.width()) / 2,
                            picture.top() + (picture.height() - pixmap.height()) / 2);
            painter->drawPixmap(at, pixmap);
        }
        const QRect description(text.left(), picture.bottom() + kCardMargin, text.width(), 2 * line);
        painter->setPen(option.palette.text().color());
        painter->drawText(description, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, photo->Description());
        painter->restore();
    }

private:
    // The key joins photo ID and target size, so a new size misses the cache and is scaled afresh
    // from the original bytes. A picture replaced under the same ID would still be found, which is
    // why Refresh clears the cache.
    QPixmap Picture(const TFilePictureWeighting& photo, const QSize& size) const {
        const QString key = QStringLiteral("%1:%2x%3").arg(photo.Id()).arg(size.width()).arg(size.height());
        if (QPixmap* cached = FPixmaps.object(key))
            return *cached;
        QPixmap pixmap;
        pixmap.loadFromData(photo.PictureBytes());
        // Bytes that cannot be decoded leave a null pixmap. It is cached as well, so a broken
        // picture is not decoded again at each repaint.
        if (!pixmap.isNull())
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The cost assumes 4 bytes per pixel: 213 x 160 gives 136320 / 1024 = 133 KiB, and a null
        // pixmap counts as 1. The cache owns the inserted copy and may delete it at once if it
        // costs more than the limit, so the local pixmap is returned instead.
        FPixmaps.insert(key, new QPixmap(pixmap), std::max(1, pixmap.width() * pixmap.height() * 4 / 1024));
        return pixmap;
    }

    // Costs in KiB: about 64 MiB of decoded pictures.
    mutable QCache<QString, QPixmap> FPixmaps{64 * 1024};
};

TWeightingListPhotosPage::TWeightingListPhotosPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsPhotos"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* sliders = new QHBoxLayout;
    // The value is set before the signal is connected: ApplyCardSize uses both sliders and the
    // grid, which do not exist yet while the sliders are being built.
    auto slider = [this, sliders](const char* name, int minimum, int maximum, int value) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        auto* track = new QSlider(Qt::Horizontal, this);
        track->setObjectName(QString::fromLatin1(name));
        track->setRange(minimum, maximum);
        track->setValue(value);
        track->setMaximumWidth(200);
        sliders->addWidget(label);
        sliders->addWidget(track);
        connect(track, &QSlider::valueChanged, this, &TWeightingListPhotosPage::ApplyCardSize);
        return track;
    };
    // Created before the sliders, which take their starting values from it.
    FDelegate = new TWeighingPhotoCardDelegate(this);
    trackWidth = slider("trackWidth", 120, 800, FDelegate->CardWidth);
    trackBar = slider("trackBar", 3, 40, FDelegate->PictureLines);
    sliders->addStretch(1);
    layout->addLayout(sliders);

    gridPhotosView = new QListView(this);
    gridPhotosView->setObjectName(QStringLiteral("gridPhotosView"));
    gridPhotosView->setViewMode(QListView::IconMode);
    gridPhotosView->setResizeMode(QListView::Adjust);
    gridPhotosView->setMovement(QListView::Static);
    // The view measures one card and uses that size for the rest, which keeps the layout quick
    // with many photos.
    gridPhotosView->setUniformItemSizes(true);
    gridPhotosView->setSpacing(4);
    gridPhotosView->setSelectionMode(QAbstractItemView::SingleSelection);
    gridPhotosView->setItemDelegate(FDelegate);
    // The source belongs to the manager, so its content and filter are shared with any other user
    // of that manager.
    FDelegate->Source = &TManagerPhotoWeightingList::GetInstance()->DataSource();
    gridPhotosView->setModel(FDelegate->Source);
    gridPhotosView->setModelColumn(0);
    connect(gridPhotosView, &QListView::doubleClicked, this, [this] {
        if (const qint32 id = CurrentWeighingId(); id > 0)
            emit CardActivated(id);
    });
    layout->addWidget(gridPhotosView, 1);
    RetranslateUi();
}

void TWeightingListPhotosPage::RetranslateUi() {
    // The labels are not kept as members and are found by the slider's name plus "Label"; a
    // renamed slider needs the new name here too.
    if (auto* label = findChild<QLabel*>(QStringLiteral("trackWidthLabel")))
        label->setText(tr("Card width"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("trackBarLabel")))
        label->setText(tr("Picture height"));
    // Card captions are translated while painting, so a repaint is enough to change their
    // language.
    gridPhotosView->viewport()->update();
}

void TWeightingListPhotosPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TWeightingListPhotosPage::ApplyCardSize() {
    FDelegate->CardWidth = trackWidth->value();
    FDelegate->PictureLines = trackBar->value();
    // Pictures scaled to the old size would no longer match a key and would only take up room.
    FDelegate->ClearCache();
    // Uniform sizes are measured once: a new size needs a new layout.
    gridPhotosView->setUniformItemSizes(false);
    gridPhotosView->setUniformItemSizes(true);
    gridPhotosView->doItemsLayout();
}

bool TWeightingListPhotosPage::Refresh(const QDateTime& dateFrom, const QDateTime& dateTo, qint32 idScale,
                                       qint32 idWeightingType) {
    TManagerPhotoWeightingList* manager = TManagerPhotoWeightingList::GetInstance();
    // The boxes shown on this page narrow the photos, as they say.
    manager->Filter().IdScale = idScale;
    manager->Filter().IdWeightingType = idWeightingType;
    // The filter is set before the manager reloads, because Refresh passes it the dates alone.
    FDelegate->ClearCache();
    return manager->Refresh(dateFrom, dateTo);
}

// Returns 0 also when the current row has no photo behind it, so callers need only test for a
// positive ID.
qint32 TWeightingListPhotosPage::CurrentWeighingId() const {
    const QModelIndex current = gridPhotosView->currentIndex();
    const TFilePictureWeightingPtr photo =
        current.isValid() ? FDelegate->Source->GetPicture(current.row()) : nullptr;
    return photo ? photo->IdWeighting() : 0;
}

int TWeightingListPhotosPage::CardCount() const {
    return gridPhotosView->model()->rowCount();
}
