#pragma once

#include "frmAncestorForMDIChild.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QSplitter;
class QTabWidget;
class QDateTimeEdit;
class QMenu;
class QToolBar;
class TDataSourceWeightingListView;
class TGridSaveHelper;
class TWeightingListChartBar;
class TWeightingListChartPage;
class TWeightingListNotepadPage;
class TWeightingListPhotosPage;
class TWeightingVSTDetail;
class TGridView;
class TWeighingStatusMenu;
class TWeightingListFooter;
class TWeightingListSearchPanel;

// The "Weighing list" window: the weighings of a date range or of a search
// in a grid with a filter row, sums and averages in the footer converted to
// a chosen unit, deleted rows struck out and edited rows in blue, and the
// actions to add, edit, delete, annotate, set the status of checked rows and
// save the list, each as far as the user's rights allow. One window at a
// time: Open brings back the open one.
class TFormWeightingList : public TFormAncestorForMDIChild {
    Q_OBJECT
public:
    // The open window, or a new one; not shown.
    static TFormWeightingList* GetInstance();
    static TFormWeightingList* Instance() { return FInstance; }
    // GetInstance, shown in the workspace (which runs a refresh).
    static TFormWeightingList* Open();
    ~TFormWeightingList() override;

    // The one-weighing dialog (weighing ID, 0 for a new one); true after OK.
    // Replaceable for tests.
    static std::function<bool(QWidget* owner, qint32 idWeighing)>& WeighingDialog();

    void RefreshIfClass(const QString& className) override;

    // Actions.
    void actElemRefreshExecute();
    void actRefreshWgtTodayExecute();
    void actSearchPanelExecute();
    void actSearchAdvancedExecute();
    void actElemAddExecute();
    void actElemEditExecute();
    void actElemDelExecute();
    void actAttrTypeNoteEditExecute();
    void actSaveListExecute();
    // Saves the list to that file (the dialog's part left out).
    bool SaveListTo(const QString& fileName);
    void actFilterScaleNextExecute();
    void actFilterScalePreviousExecute();
    void actColumnStyleExecute(int style);
    void actColumnVisibilityExecute();
    void actCustomFilterExecute();
    void actCloseExecute();
    void actReceiptWeightExecute();
    void actExportPDFExecute();
    void actReportWeightExecute();
    void actReportTotalExecute();
    // The folder dialog actExportPDF asks with; empty: cancelled.
    // Replaceable for tests.
    static std::function<QString(QWidget* owner)>& FolderDialog();
    // Shows or hides the report actions by the installed report hooks.
    void UpdateReportActions();
    // Sets the status of the checked rows (after the question).
    void ChangeStatusOfChecked(int status);
    // The header of the check column was clicked.
    void ToggleAllChecked();

    // State for tests and the panels.
    bool CanDelete() const { return FCanDelete; }
    bool CanAdd() const { return FCanAdd; }
    bool CanEdit() const { return FCanEdit; }
    bool UseStatus() const { return FUseStatus; }
    QDateTime ListDateStart() const { return FListDateStart; }
    QDateTime ListDateStop() const { return FListDateStop; }
    TGridView* Grid() const { return gridWeightings; }
    TDataSourceWeightingListView* Source() const { return FSource; }
    TWeightingListFooter* Footer() const { return FFooter; }
    TWeightingListSearchPanel* SearchPanel() const { return FSearchPanel; }
    TWeighingStatusMenu* StatusMenu() const { return FStatusMenu; }
    // The weighing ID of the focused row; 0 when none.
    qint32 FocusedId() const;
    bool FocusId(qint32 id);
    // Focuses the weighing once the loading list holds it (kFirstRow: the
    // first row shown).
    static constexpr qint32 kFirstRow = -1;
    void FocusWhenListed(qint32 id);
    bool IsListLoading() const;
    // Source column of a grid column name; -1 when absent.
    int Column(const QString& name) const;
    qint32 DisplayUnit() const;
    void SetDisplayUnit(qint32 idUnit);

    // Read by the reports and the side pages.
    // The rows as shown: filtered and sorted, columns as the source's.
    const QAbstractItemModel* GridModel() const;
    // The shown columns of GridModel in display order.
    QList<int> VisibleGridColumns() const;
    // The grid filter in words; empty: no filter.
    QString GridFilterText() const;
    qint32 DisplayUnitId() const { return DisplayUnit(); }
    // The dates of the last refresh or search (invalid: open).
    QDateTime ListDateFrom() const { return FListDateStart; }
    QDateTime ListDateTo() const { return FListDateStop; }
    qint32 CurrentWeighingId() const { return FocusedId(); }
    // The focused data row's columns as a detail record; false when no
    // weighing row is focused.
    bool ReadFocusedDetail(TWeightingVSTDetail& detail) const;
    // A page beside the grid (the window takes it over).
    void AddSidePage(QWidget* page, const QString& title);
    QTabWidget* SidePages() const { return pcWgtDetails; }
    QTabWidget* Pages() const { return pcMainWeightings; }
    QWidget* WeighingsPage() const { return tsWeightings; }
    TWeightingListNotepadPage* NotepadPage() const { return FNotepadPage; }
    TWeightingListChartPage* ChartPage() const { return FChartPage; }
    TWeightingListChartBar* ChartBar() const { return FChartBar; }
    TWeightingListPhotosPage* PhotosPage() const { return FPhotosPage; }

signals:
    // The focused row changed (0: no weighing focused).
    void FocusedWeighingChanged(qint32 idWeighing);
    // The rows that pass the filter or the display unit changed, after
    // a load has ended (once per change, not per loaded block).
    void ListChanged();

public:
    QDateTimeEdit* deDateStart = nullptr;
    QDateTimeEdit* deDateStop = nullptr;
    QComboBox* cmbWeightingUnit = nullptr;
    QComboBox* cmbChartAutoRefresh = nullptr;
    QAction* actElemRefresh = nullptr;
    QAction* actRefreshWgtToday = nullptr;
    QAction* actSearchPanel = nullptr;
    QAction* actSearchAdvanced = nullptr;
    QAction* actElemAdd = nullptr;
    QAction* actElemEdit = nullptr;
    QAction* actElemDel = nullptr;
    QAction* actAttrTypeNoteEdit = nullptr;
    QAction* actReceiptWeight = nullptr;
    QAction* actExportPDF = nullptr;
    QAction* actReportWeight = nullptr;
    QAction* actReportTotal = nullptr;
    QAction* actERPSend = nullptr;
    QAction* actSaveList = nullptr;
    QAction* actSwStatusList = nullptr;
    QAction* actFilterScaleNext = nullptr;
    QAction* actFilterScalePrevious = nullptr;
    QAction* actColumnVisibility = nullptr;
    QAction* actCustomFilter = nullptr;
    QAction* actClose = nullptr;
    QTimer TimerAutoRefresh;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit TFormWeightingList(QWidget* parent = nullptr);
    void BuildActions();
    void BuildGrid();
    void ApplyRights();
    void RetranslateUi();
    void FillUnits();
    void FillAutoRefresh();
    void OnAutoRefreshTimer();
    void RecomputeFooter();
    // Reads the date editors; false (after the message) for an inverted range.
    bool ReadDates(QDateTime& start, QDateTime& stop);
    void ReloadList(const QDateTime& start, const QDateTime& stop);
    void StepScaleFilter(int direction);
    void FocusPendingRow();
    void OnListLoaded(bool ok, const QString& error);
    void UpdateCheckHeader();
    // The focused row's ID when it may have a receipt (not deleted); else 0.
    qint32 ReceiptRowId() const;
    void ScheduleListChanged();
    void EmitListChanged();
    void BuildPages();
    // Shows the actions and boxes of the page now shown.
    void OnPageChanged();
    void RefreshChart();
    void RefreshPhotos();
    // Shows and enables an action, or hides and disables it.
    static void Offer(QAction* action, bool offered);
    void ShowBox(const QString& name, bool shown);

    static QPointer<TFormWeightingList> FInstance;
    bool FCanDelete = true;
    bool FCanAdd = true;
    bool FCanEdit = true;
    bool FUseStatus = false;
    bool FAllChecked = false;
    bool FShownOnce = false;
    qint32 FFilterScaleId = 0;
    qint32 FPendingFocus = 0;
    QDateTime FListDateStart;
    QDateTime FListDateStop;
    QToolBar* bmbWeightings = nullptr;
    TWeightingListSearchPanel* FSearchPanel = nullptr;
    TGridView* gridWeightings = nullptr;
    TDataSourceWeightingListView* FSource = nullptr;
    TWeightingListFooter* FFooter = nullptr;
    TWeighingStatusMenu* FStatusMenu = nullptr;
    QMenu* pmWeighings = nullptr;
    QTabWidget* pcMainWeightings = nullptr;
    QWidget* tsWeightings = nullptr;
    QSplitter* FWeightingsSplitter = nullptr;
    QTabWidget* pcWgtDetails = nullptr;
    bool FListChangePending = false;
    TWeightingListNotepadPage* FNotepadPage = nullptr;
    TWeightingListChartBar* FChartBar = nullptr;
    TWeightingListChartPage* FChartPage = nullptr;
    TWeightingListPhotosPage* FPhotosPage = nullptr;
    // The ribbon's entries of each labelled box (label and box).
    QHash<QString, QList<QAction*>> FBoxActions;
    std::unique_ptr<TGridSaveHelper> FLayout;
};
