/*
 * Draws weighings from the shared chart manager as net, gross and deleted points over time, and
 * supplies the tool bar that picks scale and type. A choice in either box ends in FilterChanged;
 * the bar itself loads nothing, so its owner has to pass the chosen IDs to the page's Refresh.
 * Refresh sets the filter, loads the manager, hands its rows to the series and ends in ZoomFit,
 * which reads the manager's dates and the series' points again. The boxes stay empty until
 * FillScales runs. Mouse moves over the plot are watched through an event filter that looks up the
 * point under the pointer.
 */
#include "frmWeightingListChart.h"

#include "cManagerChartWeightingList.h"
#include "cManagerScales.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {

// How far from a point's centre the mouse still counts as on it.
constexpr qreal kHitRadius = 6;

// The series is made without a parent; the chart takes ownership once addSeries is called.
QScatterSeries* PointSeries(const QColor& color, qreal size) {
    auto* series = new QScatterSeries;
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(size);
    series->setColor(color);
    series->setBorderColor(color.darker(130));
    return series;
}

QLineSeries* LineSeries(const QColor& color) {
    auto* series = new QLineSeries;
    series->setColor(color);
    return series;
}

// Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 reads as 0.3. The decimal
// mark follows the user's locale, and group separators are left out: 1234.5 is never split at the
// thousand.
QString GeneralNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

} // namespace

TWeightingListChartBar::TWeightingListChartBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("bmbChart"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(22, 22));
    auto add = [this](const char* name, QStyle::StandardPixmap icon) {
        QAction* action = addAction(style()->standardIcon(icon), QString());
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    actChartScalePrevious = add("actChartScalePrevious", QStyle::SP_ArrowLeft);
    cmbChartScale = new QComboBox(this);
    cmbChartScale->setObjectName(QStringLiteral("cmbChartScale"));
    cmbChartScale->setMinimumContentsLength(14);
    addWidget(cmbChartScale);
    actChartScaleNext = add("actChartScaleNext", QStyle::SP_ArrowRight);
    cmbWeightingType = new QComboBox(this);
    cmbWeightingType->setObjectName(QStringLiteral("cmbWeightingType"));
    cmbWeightingType->setMinimumContentsLength(14);
    addWidget(cmbWeightingType);
    addSeparator();
    actChartZoomIn = add("actChartZoomIn", QStyle::SP_ArrowUp);
    actChartZoomOut = add("actChartZoomOut", QStyle::SP_ArrowDown);
    actChartDefSize = add("actChartDefSize", QStyle::SP_TitleBarNormalButton);
    actChartSave = add("actChartSave", QStyle::SP_DialogSaveButton);
    connect(actChartScaleNext, &QAction::triggered, this, [this] { StepScale(1); });
    connect(actChartScalePrevious, &QAction::triggered, this, [this] { StepScale(-1); });
    // The types are reloaded before the signal, so a listener reading WeightingTypeId gets a type
    // that fits the new scale. ReloadTypes blocks the type box's own signal, which keeps it to one
    // FilterChanged per change of scale.
    connect(cmbChartScale, &QComboBox::currentIndexChanged, this, [this] {
        ReloadTypes();
        emit FilterChanged();
    });
    connect(cmbWeightingType, &QComboBox::currentIndexChanged, this, [this] { emit FilterChanged(); });
    RetranslateUi();
}

void TWeightingListChartBar::RetranslateUi() {
    setWindowTitle(tr("Chart"));
    actChartZoomIn->setText(tr("Zoom in"));
    actChartZoomOut->setText(tr("Zoom out"));
    actChartDefSize->setText(tr("Zoom fit"));
    actChartSave->setText(tr("Save chart as picture"));
    for (QAction* action : {actChartScalePrevious, actChartScaleNext}) {
        action->setText(tr("Scale"));
        action->setToolTip(tr("Scale"));
    }
    // Only the first item is translated text; the others are names of configured scales and types.
    // Before FillScales there is no item to rename.
    if (cmbChartScale->count() > 0)
        cmbChartScale->setItemText(0, strtxtFormWeightingList003());
    if (cmbWeightingType->count() > 0)
        cmbWeightingType->setItemText(0, strtxtFormWeightingList004());
}

void TWeightingListChartBar::FillScales() {
    {
        // Clearing and filling would move the current index and so reload the types and emit
        // FilterChanged along the way. With the signals blocked, the types are reloaded once below
        // and no FilterChanged is sent, so a caller that wants fresh data must refresh by itself.
        const QSignalBlocker blocker(cmbChartScale);
        cmbChartScale->clear();
        cmbChartScale->addItem(strtxtFormWeightingList003(), 0);
        for (const auto& scale : TManagerScales::GetInstance()->GetScales())
            cmbChartScale->addItem(scale->Name(), scale->Id());
        cmbChartScale->setCurrentIndex(0);
    }
    ReloadTypes();
}

// The earlier choice of type is dropped, as the new scale may not have it; the box falls back to
// its first item, whose ID 0 means no restriction. Needs the scale box to be set already.
void TWeightingListChartBar::ReloadTypes() {
    const QSignalBlocker blocker(cmbWeightingType);
    cmbWeightingType->clear();
    cmbWeightingType->addItem(strtxtFormWeightingList004(), 0);
    const qint32 idScale = ScaleId();
    TWeightingTypeList types;
    TManagerWeightingTypes::GetInstance()->GetWeightingTypesOfScale(types, idScale, idScale == 0);
    for (const auto& type : types)
        cmbWeightingType->addItem(type->Name(), type->Id());
    cmbWeightingType->setCurrentIndex(0);
}

// An empty box has no current data, which converts to 0, the same value as "All scales".
qint32 TWeightingListChartBar::ScaleId() const {
    return cmbChartScale->currentData().toInt();
}

qint32 TWeightingListChartBar::WeightingTypeId() const {
    return cmbWeightingType->currentData().toInt();
}

void TWeightingListChartBar::StepScale(int direction) {
    const int count = cmbChartScale->count();
    if (count == 0)
        return;
    const int current = cmbChartScale->currentIndex();
    int next = 0;
    // Adding count before the remainder keeps a step back from going negative: with 4 items, index
    // 0 and direction -1 give (0 - 1 + 4) % 4 = 3, and index 3 with direction 1 gives 0. With
    // nothing selected, a step starts at the near end.
    if (current < 0)
        next = direction > 0 ? 0 : count - 1;
    else
        next = (current + direction + count) % count;
    // Setting the index it already has makes the combo box send no signal, so it is sent here by
    // hand.
    if (next == current)
        emit FilterChanged(); // one item only: still a refresh
    else
        cmbChartScale->setCurrentIndex(next);
}

void TWeightingListChartBar::SetChartActionsVisible(bool visible) {
    for (QAction* action : {actChartZoomIn, actChartZoomOut, actChartDefSize, actChartSave,
                            actChartScalePrevious, actChartScaleNext})
        action->setVisible(visible);
}

TWeightingListChartPage::TWeightingListChartPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsChart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    chartWeightings = new QChart;
    chartWeightings->setObjectName(QStringLiteral("chartWeightings"));
    chartWeightings->legend()->setAlignment(Qt::AlignBottom);
    FNetPoints = PointSeries(QColor(0x1f, 0x77, 0xb4), 7);
    FNetLine = LineSeries(QColor(0x1f, 0x77, 0xb4).lighter(140));
    FGrossPoints = PointSeries(QColor(0x2c, 0xa0, 0x2c), 7);
    FGrossLine = LineSeries(QColor(0x2c, 0xa0, 0x2c).lighter(140));
    FDeletedPoints = PointSeries(QColor(0xd6, 0x27, 0x28), 8);
    FDateAxis = new QDateTimeAxis;
    FDateAxis->setFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    FValueAxis = new QValueAxis;
    FValueAxis->setLabelFormat(QStringLiteral("%g"));
    chartWeightings->addAxis(FDateAxis, Qt::AlignBottom);
    chartWeightings->addAxis(FValueAxis, Qt::AlignLeft);
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{FNetPoints, FNetLine, FGrossPoints, FGrossLine, FDeletedPoints}) {
        // A series can be attached only to axes of the chart it belongs to, so both axes and then
        // the series are added before attachAxis. The legend creates its markers with the series,
        // which is why they are connected after this loop.
        chartWeightings->addSeries(series);
        series->attachAxis(FDateAxis);
        series->attachAxis(FValueAxis);
    }
    // The legend's entries switch their series on and off.
    for (QLegendMarker* marker : chartWeightings->legend()->markers()) {
        // Hiding a series also hides its legend marker, so the marker is shown again; otherwise
        // nothing would be left to click to bring the series back. The struck-out text marks a
        // series that is off.
        connect(marker, &QLegendMarker::clicked, this, [marker] {
            QAbstractSeries* series = marker->series();
            series->setVisible(!series->isVisible());
            marker->setVisible(true);
            QFont font = marker->font();
            font.setStrikeOut(!series->isVisible());
            marker->setFont(font);
        });
    }
    FView = new QChartView(chartWeightings, this);
    FView->setObjectName(QStringLiteral("chartView"));
    FView->setRenderHint(QPainter::Antialiasing);
    FView->setRubberBand(QChartView::RectangleRubberBand);
    // Without tracking, move events arrive only while a button is held, and the hint needs them at
    // all times. They are delivered to the viewport, so the filter is installed there and not on
    // the view.
    FView->setMouseTracking(true);
    FView->viewport()->setMouseTracking(true);
    FView->viewport()->installEventFilter(this);
    layout->addWidget(FView);
    RetranslateUi();
    Clear();
}

void TWeightingListChartPage::RetranslateUi() {
    FNetPoints->setName(tr("Net - points"));
    FNetLine->setName(tr("Net - line"));
    FGrossPoints->setName(tr("Gross - points"));
    FGrossLine->setName(tr("Gross - line"));
    FDeletedPoints->setName(tr("Deleted weighings"));
    FValueAxis->setTitleText(strtxtFormWeightingList017());
    FDateAxis->setTitleText(strtxtFormWeightingList018());
}

// Empties the series only; the manager keeps its rows. The axes get a plain range, today from
// midnight to midnight and 0 to 1, so that an empty chart still has a sensible scale.
void TWeightingListChartPage::Clear() {
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{FNetPoints, FNetLine, FGrossPoints, FGrossLine, FDeletedPoints})
        series->clear();
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    FDateAxis->setRange(today, today.addDays(1));
    FValueAxis->setRange(0, 1);
}

// The filter must be set before Load, which reads the rows for it. Load's result is only passed on
// to the caller: the series are filled from whatever the manager holds afterwards.
bool TWeightingListChartPage::Refresh(qint32 idUnit, const QDateTime& dateFrom, const QDateTime& dateTo,
                                      qint32 idScale, qint32 idWeightingType) {
    Clear();
    TManagerChartWeightingList* manager = TManagerChartWeightingList::GetInstance();
    manager->Filter().IdScale = idScale;
    manager->Filter().IdWeightingType = idWeightingType;
    const bool loaded = manager->Load(idUnit, dateFrom, dateTo);
    QList<QPointF> net;
    QList<QPointF> gross;
    QList<QPointF> deleted;
    for (const auto& weighing : manager->Weighings()) {
        // A date axis places its points by milliseconds since the epoch.
        const qreal at = qreal(weighing->DateAuthor().toMSecsSinceEpoch());
        net << QPointF(at, weighing->ValueNet());
        gross << QPointF(at, weighing->ValueGross());
    }
    for (const auto& weighing : manager->DeletedWeighings())
        deleted << QPointF(qreal(weighing->DateAuthor().toMSecsSinceEpoch()), weighing->ValueReal());
    // Points and line get the same list, so the line runs through its points. Replacing the whole
    // list updates the chart once instead of once per point.
    FNetPoints->replace(net);
    FNetLine->replace(net);
    FGrossPoints->replace(gross);
    FGrossLine->replace(gross);
    FDeletedPoints->replace(deleted);
    ZoomFit();
    return loaded;
}

// One step in leaves 1 / 1.25 = 80 % of each axis range in view; a step out by 0.75 shows a third
// more. ZoomFit returns to the full view.
void TWeightingListChartPage::ZoomIn() {
    chartWeightings->zoom(1.25);
}

void TWeightingListChartPage::ZoomOut() {
    chartWeightings->zoom(0.75);
}

void TWeightingListChartPage::ZoomFit() {
    // Reset comes first because it puts back the ranges from before zooming, which would otherwise
    // replace those set below.
    chartWeightings->zoomReset();
    TManagerChartWeightingList* manager = TManagerChartWeightingList::GetInstance();
    QDateTime from = manager->GetMinDate();
    QDateTime to = manager->GetMaxDate();
    // A single weighing at 10:00 gives 9:30 to 10:30; with no first date, noon of today is the
    // middle.
    if (!from.isValid() || !to.isValid() || from >= to) {
        // One weighing or none: an hour round it keeps the axis readable.
        const QDateTime middle = from.isValid() ? from : QDateTime(QDate::currentDate(), QTime(12, 0));
        from = middle.addSecs(-1800);
        to = middle.addSecs(1800);
    }
    // The points take 90 % of the plot, with room round them.
    const qint64 margin = from.msecsTo(to) / 18;
    // For a span of 18 hours the margin is 1 hour on each side, so the points fill 18 of 20 hours.
    FDateAxis->setRange(from.addMSecs(-margin), to.addMSecs(margin));
    double low = 0;
    double high = 0;
    bool any = false;
    // The line series repeat the net and gross points and need no pass of their own. Series
    // switched off in the legend still count. The first point sets both limits, so 0 is not pulled
    // into a range of, say, 500 to 600.
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{FNetPoints, FGrossPoints, FDeletedPoints})
        for (const QPointF& point : series->points()) {
            low = any ? std::min(low, point.y()) : point.y();
            high = any ? std::max(high, point.y()) : point.y();
            any = true;
        }
    // Equal values would give an axis without height: 500 alone becomes 499 to 501, and no points
    // at all give -1 to 1.
    if (!any || low == high) {
        low -= 1;
        high += 1;
    }
    const double room = (high - low) / 18;
    FValueAxis->setRange(low - room, high + room);
    FValueAxis->applyNiceNumbers();
}

bool TWeightingListChartPage::SaveTo(const QString& fileName) {
    // Grabs the view as it is on screen, with its current zoom and hidden series. The format is
    // named, so the file name's extension does not decide it.
    if (!FView->grab().save(fileName, "BMP")) {
        ShowWarningMessage(tr("The chart could not be saved to %1.").arg(fileName));
        return false;
    }
    return true;
}

void TWeightingListChartPage::actChartSaveExecute() {
    // The dialog asks before an existing file is replaced.
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save chart..."), QString(),
                                                          tr("Bitmap") + QStringLiteral(" (*.bmp)"));
    if (!fileName.isEmpty())
        SaveTo(fileName);
}

// Distances are measured in chart pixels and not in weights or dates, so the reach of the mouse is
// the same at every zoom. The first point within reach wins, even if a later one is nearer.
QString TWeightingListChartPage::HintAt(const QPoint& viewportPos) const {
    const QPointF at = chartWeightings->mapFromScene(FView->mapToScene(viewportPos));
    for (QScatterSeries* series : {FGrossPoints, FNetPoints, FDeletedPoints}) {
        if (!series->isVisible())
            continue;
        // Markers of 7 and 8 have half sizes of 3.5 and 4, so the 6 applies; only a marker larger
        // than 12 would widen the reach.
        const qreal radius = std::max(kHitRadius, series->markerSize() / 2);
        for (const QPointF& point : series->points()) {
            const QPointF shown = chartWeightings->mapToPosition(point, series);
            if (std::hypot(shown.x() - at.x(), shown.y() - at.y()) <= radius)
                return GeneralNumber(point.y());
        }
    }
    return {};
}

void TWeightingListChartPage::ShowHint(const QPoint& viewportPos, const QPoint& globalPos) {
    FHint = HintAt(viewportPos);
    if (FHint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, FHint, FView->viewport());
}

// The event is only observed and then passed on, so the view still gets it for the zoom rectangle.
bool TWeightingListChartPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FView->viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        ShowHint(move->position().toPoint(), move->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}
