#pragma once

#include <QDateTime>
#include <QToolBar>
#include <QWidget>

class QAction;
class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// The scale and weighing type boxes of the chart and pictures pages, with
// the chart's zoom, fit, save and scale-stepping actions.
class TWeightingListChartBar : public QToolBar {
    Q_OBJECT
public:
    explicit TWeightingListChartBar(QWidget* parent = nullptr);

    // "All scales" and every configured scale; the type box follows.
    void FillScales();
    qint32 ScaleId() const;
    qint32 WeightingTypeId() const;
    // Steps the scale box round its items ("All scales" after the last).
    void StepScale(int direction);
    // Shows the chart's own actions or only the two boxes (pictures page).
    void SetChartActionsVisible(bool visible);
    void RetranslateUi();

    QComboBox* cmbChartScale = nullptr;
    QComboBox* cmbWeightingType = nullptr;
    QAction* actChartZoomIn = nullptr;
    QAction* actChartZoomOut = nullptr;
    QAction* actChartDefSize = nullptr;
    QAction* actChartSave = nullptr;
    QAction* actChartScalePrevious = nullptr;
    QAction* actChartScaleNext = nullptr;

signals:
    // The scale or the type chosen changed.
    void FilterChanged();

private:
    // "All types" and the types assigned to the chosen scale (to any scale
    // for "All scales").
    void ReloadTypes();
};

// The "Chart" page of the weighings list: net and gross over time as points
// and lines, deleted weighings as points of their own, zoom by a dragged
// rectangle or by steps, and a hint with the value of the point under the
// mouse.
class TWeightingListChartPage : public QWidget {
    Q_OBJECT
public:
    explicit TWeightingListChartPage(QWidget* parent = nullptr);

    // Loads the chart list for the unit, dates, scale and type (0: all) and
    // draws it; false when the list could not be read (the chart is empty).
    bool Refresh(qint32 idUnit, const QDateTime& dateFrom, const QDateTime& dateTo, qint32 idScale,
                 qint32 idWeightingType);
    void Clear();
    void ZoomIn();
    void ZoomOut();
    // Both axes back over every point, then a little room around them.
    void ZoomFit();
    // The chart as a bitmap file; false (after the message) when not written.
    bool SaveTo(const QString& fileName);
    void actChartSaveExecute();

    // The hint for a point of the view's viewport: the value of the point
    // found there (gross points, then net, then deleted); empty for none.
    QString HintAt(const QPoint& viewportPos) const;
    QString CurrentHint() const { return FHint; }

    QChart* Chart() const { return chartWeightings; }
    QChartView* View() const { return FView; }
    QScatterSeries* NetPoints() const { return FNetPoints; }
    QLineSeries* NetLine() const { return FNetLine; }
    QScatterSeries* GrossPoints() const { return FGrossPoints; }
    QLineSeries* GrossLine() const { return FGrossLine; }
    QScatterSeries* DeletedPoints() const { return FDeletedPoints; }
    QDateTimeAxis* DateAxis() const { return FDateAxis; }
    void RetranslateUi();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowHint(const QPoint& viewportPos, const QPoint& globalPos);

    QChart* chartWeightings = nullptr;
    QChartView* FView = nullptr;
    QScatterSeries* FNetPoints = nullptr;
    QLineSeries* FNetLine = nullptr;
    QScatterSeries* FGrossPoints = nullptr;
    QLineSeries* FGrossLine = nullptr;
    QScatterSeries* FDeletedPoints = nullptr;
    QDateTimeAxis* FDateAxis = nullptr;
    QValueAxis* FValueAxis = nullptr;
    QString FHint;
};
