#pragma once

#include "cItemSeries.h"
#include "frmAncestorForMDIChild.h"
#include "uResultRec.h"

#include <QPointer>

#include <functional>

class QAction;
class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QStandardItemModel;
class QTabWidget;
class QToolBar;
class QTreeView;
class TCheckComboBox;
class TSeriesTableLoad;

// The weighings of the ticked series of one weighing type: a grid,
// optionally grouped by series with the net sum and average of each, or a
// line chart per series over the chosen X axis. The list is saved as text,
// CSV or Excel, the chart as a bitmap.
class TFormWeightingSeries : public TFormAncestorForMDIChild {
    Q_OBJECT
public:
    // The open window or a new one in the workspace; nullptr without read
    // access to series weighings.
    static TFormWeightingSeries* Open();
    static TFormWeightingSeries* GetInstance();
    ~TFormWeightingSeries() override;

    static constexpr qint32 RightWeightingSeries = 49;

    // The file the save actions write to; the save dialog unless a caller
    // sets its own (empty: cancelled).
    using TAskFileName =
        std::function<QString(const QString& title, const QString& filter, const QString& defaultSuffix)>;
    void SetAskFileName(TAskFileName ask) { FAskFileName = std::move(ask); }

    void RefreshIfClass(const QString&) override {}

    QTabWidget* pcMainWeightings = nullptr;
    QWidget* tsWeightings = nullptr;
    QWidget* tsChart = nullptr;
    QTreeView* gridWeightings = nullptr;
    QChartView* chartWeightings = nullptr;
    QComboBox* cmbWeightingType = nullptr;
    TCheckComboBox* chCmbSeries = nullptr;
    QCheckBox* chbGroupSeries = nullptr;
    QComboBox* cmbAxisX = nullptr;

    QAction* actClose = nullptr;
    QAction* actElemRefresh = nullptr;
    QAction* actSaveList = nullptr;
    QAction* actChartZoomIn = nullptr;
    QAction* actChartZoomOut = nullptr;
    QAction* actChartDefSize = nullptr;
    QAction* actChartSave = nullptr;

    void actElemRefreshExecute();
    void actSaveListExecute();
    void actChartSaveExecute();
    void ChartZoom(double factor);
    void ChartFit();

    // Writes the shown list to a file by its extension: .txt (separated
    // values), .csv (quoted values), .xls or .xlsx (a workbook); any other
    // extension writes nothing. IsOk false with the reason when writing
    // failed.
    TResultRec SaveListTo(const QString& fileName);
    // The chart as a bitmap; false when it could not be written.
    bool SaveChartTo(const QString& fileName);

    // A refresh reads the weighings off the window thread; the grid or the
    // chart is built when they arrive.
    bool IsLoading() const;

    const TWeighingSeriesForChart& ChartModel() const { return FChart; }
    QStandardItemModel* GridModel() const { return FGridModel; }

protected:
    void changeEvent(QEvent* event) override;

private:
    TFormWeightingSeries();
    void RetranslateUi();
    void ApplyPageRules();
    void FillWeightingTypes();
    void FillSeries();
    void WeightingTypeChanged();
    void BuildGrid();
    void BuildChart();
    void LoadStarted(bool started, const QString& error);
    void LoadEnded(const QString& error);
    QString AskFileName(const QString& title, const QString& filter, const QString& defaultSuffix) const;

    static QPointer<TFormWeightingSeries> FInstance;
    TSeriesTableLoad* FLoad;
    QToolBar* FToolBar = nullptr;
    QStandardItemModel* FGridModel = nullptr;
    QChart* FChartView = nullptr;
    TWeighingSeriesForChart FChart;
    TAskFileName FAskFileName;
};
