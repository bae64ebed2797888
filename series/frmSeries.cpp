/*
 * Shows the series manager's list in a grid and turns the toolbar commands into calls on that
 * manager. The constructor builds the toolbar, binds the grid to the manager's data source and
 * registers one save area, whose callbacks save, reload and point at a failing row. The commands
 * on the list first post pending grid edits, so the manager works on what the user typed. They
 * address series by source row, which filtering and sorting leave unchanged. The window works
 * directly on the manager's list, so closing it also clears that list.
 */
#include "frmSeries.h"

#include "cManagerAccessGroups.h"
#include "cManagerSeries.h"
#include "cManagerWeightingSeries.h"
#include "frmAppMessages.h"
#include "frmMainVagomir.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

QPointer<TFormSeries> TFormSeries::FInstance;

// The function-local static is built on first use, so the hook can be installed at start-up
// whatever the order of static initialisation. Callers assign through the returned reference;
// while it is empty, the print command does nothing.
std::function<void(qint32)>& TFormSeries::PreviewSeriesReceipt() {
    static std::function<void(qint32)> preview;
    return preview;
}

TFormSeries* TFormSeries::GetInstance() {
    if (!FInstance)
        FInstance = new TFormSeries();
    return FInstance;
}

// The access check comes before GetInstance, so a refused user never causes a window to be built.
// GetInstance itself checks no rights.
TFormSeries* TFormSeries::Open() {
    if (!MayOpen(TManagerSeries::RightSeries, TManagerAccessGroups::LevelReadOnly))
        return nullptr;
    TFormSeries* form = GetInstance();
    ShowInstance(form, false, QSize(640, 480));
    return form;
}

TFormSeries::TFormSeries() : TFormMasterDataList(TManagerSeries::RightSeries) {
    setObjectName(QStringLiteral("FormSeries"));
    setWindowIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FToolBar = AddToolBar(QStringLiteral("barSeries"));
    // Inside the workspace the surrounding MDI frame has to be closed; closing just the form would
    // leave an empty frame.
    actClose = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this,
                                   [this] { SubWindow() ? SubWindow()->close() : close(); });
    FToolBar->addSeparator();
    actSeriesRefresh = FToolBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString(), this,
                                           &TFormSeries::actSeriesRefreshExecute);
    FToolBar->addSeparator();
    actSeriesAdd = FToolBar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString(), this,
                                       &TFormSeries::actSeriesAddExecute);
    actSeriesDel = FToolBar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QString(), this,
                                       &TFormSeries::actSeriesDelExecute);
    FToolBar->addSeparator();
    actSeriesSave = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this,
                                        [this] { actSeriesSaveExecute(); });
    FToolBar->addSeparator();
    actSeriesPrint = FToolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(),
                                         this, &TFormSeries::actSeriesPrintExecute);
    layout->addWidget(FToolBar);

    TManagerSeries* manager = TManagerSeries::GetInstance();
    // The flag must be set before GetDataSource below, which reloads only when flagged. A new
    // window thus starts from the database state.
    manager->ReloadNeeded = true;
    gridSeries = new TGridView(this);
    gridSeries->setObjectName(QStringLiteral("gridSeries"));
    gridSeries->SetSourceModel(manager->GetDataSource());
    gridSeries->SetFilterRowVisible(true);
    layout->addWidget(gridSeries);
    TMasterDataGridDelegate* delegate =
        SetupGrid(gridSeries,
                  {tr("ID"), tr("Series ID"), tr("Active"), tr("Create date"), tr("Modified"), tr("Deleted"),
                   tr("Author")},
                  {TDataSourceSeries::colId, TDataSourceSeries::colIsModified,
                   TDataSourceSeries::colIsDeleted, TDataSourceSeries::colIdAuthor},
                  TDataSourceSeries::colName);
    delegate->SetTextColumn(TDataSourceSeries::colName, 100, false);
    // The guard ignores the column: a row is editable as a whole or not at all.
    delegate->SetGuard([this](int row, int) { return CanEditRow(row); });

    TSaveArea area;
    area.IsModified = [manager] { return manager->IsModified(); };
    area.Save = [manager](TResultRec& result) { manager->Save(result); };
    // Runs after a successful save. The reload flag is raised before Rebind, so the grid then
    // shows the rows as the database holds them. The main window may be absent.
    area.Saved = [this, manager] {
        manager->ReloadNeeded = true;
        if (TFormMainVagomir* main = TFormMainVagomir::Instance())
            main->RefreshChildForms(QStringLiteral("TFormSeries"));
        Rebind();
    };
    // Value carries the failing row as an index into the list; a negative one means that no single
    // row is to blame.
    area.Failed = [this](const TResultRec& result) {
        if (result.Value >= 0)
            gridSeries->FocusSourceRow(result.Value, TDataSourceSeries::colName);
    };
    area.SaveAction = actSeriesSave;
    area.Grid = gridSeries;
    AddSaveArea(area);

    DisableWhenReadOnly({actSeriesAdd, actSeriesDel, actSeriesSave});
    RetranslateUi();
}

TFormSeries::~TFormSeries() {
    // The model belongs to the manager and outlives the window, so the grid lets go of it before
    // the list is cleared.
    gridSeries->SetSourceModel(nullptr);
    TManagerSeries::GetInstance()->Clear();
}

void TFormSeries::RetranslateUi() {
    setWindowTitle(tr("List a series of measurements"));
    FToolBar->setWindowTitle(tr("List a series of measurements"));
    actClose->setText(tr("Close"));
    actClose->setToolTip(tr("Close window"));
    actSeriesRefresh->setText(tr("Refresh"));
    actSeriesRefresh->setToolTip(tr("Refresh series list"));
    actSeriesAdd->setText(tr("Add"));
    actSeriesAdd->setToolTip(tr("Add series"));
    actSeriesDel->setText(tr("Delete"));
    actSeriesDel->setToolTip(tr("Delete series"));
    actSeriesSave->setText(tr("Save"));
    actSeriesSave->setToolTip(tr("Save series"));
    actSeriesPrint->setText(tr("Preview"));
    actSeriesPrint->setToolTip(tr("Series preview"));
}

// Takes a source row, not a row of the filtered view. An index outside the model counts as not
// editable, which also covers -1 for no current row.
bool TFormSeries::CanEditRow(int sourceRow) const {
    QAbstractItemModel* source = gridSeries->SourceModel();
    if (!source || sourceRow < 0 || sourceRow >= source->rowCount())
        return false;
    return CanModifyRow(source->index(sourceRow, TDataSourceSeries::colId).data(Qt::EditRole),
                        source->index(sourceRow, TDataSourceSeries::colIdAuthor).data(Qt::EditRole));
}

void TFormSeries::Rebind() {
    // Reloads when flagged: unsaved edits go.
    TManagerSeries::GetInstance()->GetDataSource();
}

// Pending edits are posted before the filters change and the reload replaces the rows, so no cell
// editor stays open on a row that goes away.
void TFormSeries::actSeriesRefreshExecute() {
    PostPendingEdits();
    gridSeries->ClearFiltersAndSort();
    TManagerSeries::GetInstance()->ReloadNeeded = true;
    Rebind();
}

void TFormSeries::actSeriesAddExecute() {
    PostPendingEdits();
    gridSeries->View()->setFocus();
    TResultRec result;
    TManagerSeries::GetInstance()->AppendSeries(result);
    gridSeries->FocusSourceRow(result.Value, TDataSourceSeries::colName);
}

void TFormSeries::actSeriesDelExecute() {
    PostPendingEdits();
    gridSeries->View()->setFocus();
    TResultRec result;
    TManagerSeries::GetInstance()->DeleteSeries(gridSeries->CurrentSourceRow(), result);
    // A failure without text stays silent; a message box appears only when there is something to
    // say.
    if (!result.IsOk && !result.Info.isEmpty())
        ShowResultError(result);
}

bool TFormSeries::actSeriesSaveExecute() {
    PostPendingEdits();
    // Index 0 is the save area registered in the constructor.
    return SaveArea(0, true);
}

void TFormSeries::actSeriesPrintExecute() {
    PostPendingEdits();
    const TWeighingSeriesList& list = TManagerSeries::GetInstance()->Series();
    const int row = gridSeries->CurrentSourceRow();
    // The source row doubles as the index into the manager's list, so both bounds are checked. A
    // series without a positive ID has no weighings to look up.
    if (row < 0 || row >= list.size() || list.at(row)->Id() <= 0)
        return;
    const qint32 weighing = TManagerWeightingSeries::GetInstance()->GetFirstWeighingId(list.at(row)->Id());
    if (weighing > 0 && PreviewSeriesReceipt())
        PreviewSeriesReceipt()(weighing);
}
