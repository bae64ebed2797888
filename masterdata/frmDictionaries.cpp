/*
 * Edits dictionaries and their items in a master and a detail grid that share one manager. The
 * current dictionary row sets the manager's master record index, which decides the items the
 * detail grid works on, so code that changes or reloads the master has to bring the detail back in
 * step. The toolbar actions post pending edits, call the manager and then move the focus or
 * refresh the grids. Source row numbers, not the sorted or filtered positions on screen, are
 * passed between grids and manager.
 */
#include "frmDictionaries.h"

#include "cManagerAccessGroups.h"
#include "cManagerDictionaries.h"
#include "frmAppMessages.h"
#include "uListKitView.h"
#include "uMasterDataAccess.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// One column order for both grids: the dictionaries' model and the items' model are read with the
// same numbers.
enum TColumn { colId = 0, colName = 1, colActive = 2, colModified = 3, colDeleted = 4, colAuthor = 5 };
} // namespace

QPointer<TFormDictionaries> TFormDictionaries::FInstance;

// The QPointer turns null once the window is deleted, so a later call builds a fresh window.
TFormDictionaries* TFormDictionaries::GetInstance() {
    if (!FInstance)
        FInstance = new TFormDictionaries();
    return FInstance;
}

TFormDictionaries* TFormDictionaries::Open() {
    // Read access is enough to open the window; changes are held back separately by CanEditCell()
    // and by DisableWhenReadOnly() in the constructor.
    if (!MayOpen(TMasterDataAccess::RightDictionaries, TManagerAccessGroups::LevelReadOnly))
        return nullptr;
    TFormDictionaries* form = GetInstance();
    ShowInstance(form, false, QSize(640, 480));
    return form;
}

TFormDictionaries::TFormDictionaries() : TFormMasterDataList(TMasterDataAccess::RightDictionaries) {
    setObjectName(QStringLiteral("FormDictionaries"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FToolBar = AddToolBar(QStringLiteral("barDictionaries"));
    // Inside the workspace the surrounding MDI sub window is closed; without one the form closes
    // itself.
    actClose = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this,
                                   [this] { SubWindow() ? SubWindow()->close() : close(); });
    FToolBar->addSeparator();
    actDictRefresh = FToolBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString(), this,
                                         &TFormDictionaries::actDictRefreshExecute);
    FToolBar->addSeparator();
    actDictAdd = FToolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QString(), this,
                                     &TFormDictionaries::actDictAddExecute);
    actDictAddItem = FToolBar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString(), this,
                                         &TFormDictionaries::actDictAddItemExecute);
    actDictDelItem = FToolBar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QString(), this,
                                         &TFormDictionaries::actDictDelItemExecute);
    FToolBar->addSeparator();
    actDictSave = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this,
                                      [this] { actDictSaveExecute(); });
    layout->addWidget(FToolBar);

    TManagerDictionaries* manager = TManagerDictionaries::GetInstance();
    // The callback passes the dictionary's source row to the items' model, which is how the detail
    // follows the master.
    gridDictionaries = new TMasterDetailGrids(
        QStringLiteral("gridDictionaries"),
        [manager](int row) { manager->GetDataSourceItems()->SetMasterRecordIndex(row); }, this);
    layout->addWidget(gridDictionaries);
    gridDictionaries->Master()->SetFilterRowVisible(true);
    gridDictionaries->Master()->SetSourceModel(manager->GetDataSourceDictionaries());
    gridDictionaries->Detail()->SetSourceModel(manager->GetDataSourceItems());
    // Needs both models in place, so that the items shown at the start belong to the current
    // dictionary.
    gridDictionaries->SyncDetail();

    // Hidden, not removed: CanEditCell() still reads the id and the author from the source model.
    const QList<int> hidden{colId, colModified, colDeleted, colAuthor};
    // Both levels get the same setup apart from the title of the name column and the last
    // SetupGrid() argument. The guard captures detail by value because it runs long after the loop
    // variable is gone.
    for (bool detail : {false, true}) {
        TGridView* grid = detail ? gridDictionaries->Detail() : gridDictionaries->Master();
        TMasterDataGridDelegate* delegate =
            SetupGrid(grid,
                      {tr("ID"), detail ? tr("Dictionary element name") : tr("Dictionary name"), tr("Active"),
                       tr("Modified"), tr("Deleted"), tr("Author")},
                      hidden, detail ? -1 : colName);
        delegate->SetTextColumn(colName, 100, false);
        delegate->SetGuard([this, detail](int row, int) { return CanEditCell(detail, row); });
    }

    TSaveArea area;
    area.IsModified = [manager] { return manager->IsModified(); };
    area.Save = [manager](TResultRec& result) { manager->SaveDictionaries(result); };
    area.Saved = [manager] { manager->ReloadNeeded = true; };
    // On a failed save the result's Value is taken as the source row of a dictionary. Rows count
    // from zero, so 0 moves to the first dictionary, while a negative value leaves the focus where
    // it is.
    area.Failed = [this](const TResultRec& result) {
        if (result.Value >= 0)
            gridDictionaries->Master()->FocusSourceRow(result.Value);
    };
    area.SaveAction = actDictSave;
    area.Grid = gridDictionaries->Master();
    AddSaveArea(area);

    DisableWhenReadOnly({actDictAdd, actDictAddItem, actDictDelItem, actDictSave});
    RetranslateUi();
}

// Both grids drop their models before the manager's data goes, since the grids are children and
// outlive this body. The master index is reset to -1 because the manager is shared and would
// otherwise keep pointing at a row of this window.
TFormDictionaries::~TFormDictionaries() {
    gridDictionaries->Detail()->SetSourceModel(nullptr);
    gridDictionaries->Master()->SetSourceModel(nullptr);
    TManagerDictionaries::GetInstance()->GetDataSourceItems()->SetMasterRecordIndex(-1);
    TManagerDictionaries::GetInstance()->ClearUserDictionaries();
}

void TFormDictionaries::RetranslateUi() {
    setWindowTitle(tr("Dictionaries"));
    FToolBar->setWindowTitle(tr("Dictionaries"));
    actClose->setText(tr("Close"));
    actClose->setToolTip(tr("Close window"));
    actDictRefresh->setText(tr("Refresh"));
    actDictRefresh->setToolTip(tr("Refresh dictionaries list"));
    actDictAdd->setText(tr("Add dictionary"));
    actDictAdd->setToolTip(tr("Add new dictionary"));
    actDictAddItem->setText(tr("Add element"));
    actDictAddItem->setToolTip(tr("Add element to dictionary"));
    actDictDelItem->setText(tr("Delete"));
    actDictDelItem->setToolTip(tr("Delete element from dictionary"));
    actDictSave->setText(tr("Save"));
    actDictSave->setToolTip(tr("Save dictionaries"));
}

// Decides per row, not per column, from the id and author stored in the source model. Rows outside
// the model are refused: with five rows, 0 to 4 are looked up, while -1 and 5 give false.
bool TFormDictionaries::CanEditCell(bool detail, int sourceRow) const {
    TGridView* grid = detail ? gridDictionaries->Detail() : gridDictionaries->Master();
    QAbstractItemModel* source = grid->SourceModel();
    if (!source || sourceRow < 0 || sourceRow >= source->rowCount())
        return false;
    return CanModifyRow(source->index(sourceRow, colId).data(Qt::EditRole),
                        source->index(sourceRow, colAuthor).data(Qt::EditRole));
}

// Shared by refresh and save. The detail is synchronised after the reload, since its items depend
// on the dictionary rows just replaced.
void TFormDictionaries::Rebind() {
    // Reloads when flagged and hands out a fresh copy: unsaved edits go.
    TManagerDictionaries::GetInstance()->GetDataSourceDictionaries();
    gridDictionaries->SyncDetail();
}

void TFormDictionaries::actDictRefreshExecute() {
    PostPendingEdits();
    gridDictionaries->Master()->ClearFiltersAndSort();
    gridDictionaries->Detail()->ClearFiltersAndSort();
    // Set before Rebind(), which would otherwise have no request to reload.
    TManagerDictionaries::GetInstance()->ReloadNeeded = true;
    Rebind();
}

// The result's Value serves as the source row of the new dictionary. The focus leaves the detail
// first, then the cursor goes to the name column so the name can be typed at once.
void TFormDictionaries::actDictAddExecute() {
    PostPendingEdits();
    TResultRec result;
    TManagerDictionaries::GetInstance()->AddDictionary(result);
    gridDictionaries->SetDetailFocused(false);
    gridDictionaries->Master()->FocusSourceRow(result.Value, colName);
    gridDictionaries->Master()->View()->setFocus();
}

void TFormDictionaries::actDictAddItemExecute() {
    PostPendingEdits();
    TManagerDictionaries* manager = TManagerDictionaries::GetInstance();
    // The row is read after pending edits are posted and handed to the items' model, so the new
    // item lands in the dictionary the user sees as current. The same row is used again below to
    // focus the new item.
    const int masterRow = gridDictionaries->Master()->CurrentSourceRow();
    manager->GetDataSourceItems()->SetMasterRecordIndex(masterRow);
    TResultRec result;
    manager->AddDictionaryItem(result);
    // On failure the message is shown and the focus stays put, as there is no new row to go to.
    if (!result.IsOk) {
        ShowResultError(result);
        return;
    }
    gridDictionaries->FocusDetailRow(masterRow, result.Value, colName);
}

// The focused grid decides what is deleted: the current item when the detail has the focus,
// otherwise the current dictionary.
void TFormDictionaries::actDictDelItemExecute() {
    PostPendingEdits();
    TManagerDictionaries* manager = TManagerDictionaries::GetInstance();
    TResultRec result;
    if (gridDictionaries->IsDetailFocused())
        manager->DeleteDictionaryItem(gridDictionaries->Detail()->CurrentSourceRow(), result);
    else
        manager->DeleteDictionary(gridDictionaries->Master()->CurrentSourceRow(), result);
    ShowResultError(result);
}

// The window stays open after a save, so the grids are rebound to the data as stored. After a
// failed save Rebind() is skipped, because it would discard the unsaved edits.
bool TFormDictionaries::actDictSaveExecute() {
    PostPendingEdits();
    if (!SaveArea(0, true))
        return false;
    Rebind();
    return true;
}
