/*
 * Shows the attribute export settings in one grid and saves them through the attribute types
 * manager, which owns the data. Open() checks the access right and shows the single instance; the
 * constructor connects grid, lookups and save area to the manager. Edits go into the manager's
 * model, refresh reloads that model, and a successful save closes the window. Edits still sitting
 * in a cell editor are posted before either step.
 */
#include "frmAttributeExportTypes.h"

#include "cManagerAccessGroups.h"
#include "cManagerElemAttribTypes.h"
#include "frmAppMessages.h"
#include "uListKitView.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
TManagerElemAttribTypes* Manager() {
    return TManagerElemAttribTypes::GetInstance();
}
} // namespace

QPointer<TFormAttributeExportTypes> TFormAttributeExportTypes::FInstance;

// FInstance is a QPointer, which turns null when the window is deleted, so the next call builds a
// new one instead of returning a dead pointer. Access is not checked here but in Open().
TFormAttributeExportTypes* TFormAttributeExportTypes::GetInstance() {
    if (!FInstance)
        FInstance = new TFormAttributeExportTypes();
    return FInstance;
}

TFormAttributeExportTypes* TFormAttributeExportTypes::Open() {
    // Checked before GetInstance(), so a refused user causes neither a window nor a data request.
    if (!MayOpen(RightExport, TManagerAccessGroups::LevelFull))
        return nullptr;
    TFormAttributeExportTypes* form = GetInstance();
    ShowInstance(form, true, QSize(1000, 560));
    return form;
}

TFormAttributeExportTypes::TFormAttributeExportTypes() : TFormMasterDataList(RightExport) {
    setObjectName(QStringLiteral("FormAttributeExportTypes"));
    setWindowIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(MakeHeader(FHeaderText));
    FToolBar = AddToolBar(QStringLiteral("barExport"));
    actClose = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this,
                                   [this] { close(); });
    FToolBar->addSeparator();
    actAttribRefresh = FToolBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString(), this,
                                           &TFormAttributeExportTypes::actAttribRefreshExecute);
    FToolBar->addSeparator();
    actAttribSave = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this,
                                        [this] { actAttribSaveExecute(); });
    layout->addWidget(FToolBar);
    gridAttribTypes = new TGridView(this);
    gridAttribTypes->setObjectName(QStringLiteral("gridAttribTypes"));
    gridAttribTypes->SetFilterRowVisible(true);
    layout->addWidget(gridAttribTypes, 1);
    gridAttribTypes->SetSourceModel(Manager()->GetDataSourceExportAttributeTypes());

    // A title's position is its column number, so this list must keep the order of TColumn:
    // "MSSQL" is 8, "Excel" is 10 and "Column" is 11. The hidden columns still exist in the source
    // model.
    TMasterDataGridDelegate* delegate = SetupGrid(
        gridAttribTypes,
        {tr("ID"), tr("Attribute name"), tr("Data type"), tr("Kind"), tr("Active"), tr("Modified"),
         tr("Deleted"), tr("Author"), tr("MSSQL"), tr("CSV"), tr("Excel"), tr("Column"), tr("Variable")},
        {colId, colModified, colDeleted, colAuthor}, colName);
    delegate->SetComboColumn(colDataType, [this](int) { return DataTypeItems(); });
    // The kinds on offer depend on the row's data type, read from the source model when the list
    // is requested. The edit role gives the raw number instead of the displayed text.
    delegate->SetComboColumn(colKind, [this](int row) {
        return KindItems(gridAttribTypes->SourceModel()->index(row, colDataType).data(Qt::EditRole).toInt());
    });
    delegate->SetTextColumn(colExcelColumn, 2, true);
    delegate->SetTextColumn(colVariable, 40, true);
    // The window opens only at full access: every export cell of every row.
    delegate->SetGuard([](int, int column) { return column >= colMsSql; });
    FillLookups();

    // The callbacks capture nothing and ask for the manager on each call. Being the first area
    // added, this one is index 0, which actAttribSaveExecute() passes to SaveArea().
    TSaveArea area;
    area.IsModified = [] { return Manager()->IsExportAttributeTypesModified(); };
    area.Save = [](TResultRec& result) { Manager()->SaveExportAttributeTypes(result); };
    area.Saved = [] { Manager()->ReloadExportAttributeTypes = true; };
    area.SaveAction = actAttribSave;
    area.Grid = gridAttribTypes;
    area.AlwaysShowInfo = true;
    AddSaveArea(area);
    DisableWhenReadOnly({actAttribSave});
    // Must come after the header, toolbar and actions exist, since it writes to all of them
    // through their pointers.
    RetranslateUi();
}

// The grid is a child widget and outlives this body, so it lets go of the manager's model before
// the manager clears the data behind it.
TFormAttributeExportTypes::~TFormAttributeExportTypes() {
    gridAttribTypes->SetSourceModel(nullptr);
    Manager()->ClearExportAttributeTypesForEdit();
}

void TFormAttributeExportTypes::RetranslateUi() {
    setWindowTitle(tr("Export of attributes"));
    FHeaderText->setText(tr("Export of attributes"));
    FToolBar->setWindowTitle(tr("Export of attributes"));
    actClose->setText(tr("Close window"));
    actClose->setToolTip(tr("Close window"));
    actAttribRefresh->setText(tr("Refresh"));
    actAttribRefresh->setToolTip(tr("Refresh attributes list"));
    actAttribSave->setText(tr("Save"));
    actAttribSave->setToolTip(tr("Save attributes"));
}

void TFormAttributeExportTypes::actAttribRefreshExecute() {
    PostPendingEdits();
    gridAttribTypes->ClearFiltersAndSort();
    // The flag has to be set before the data is requested, as it is what asks for a reload. The
    // returned model is ignored because the grid keeps the one set in the constructor; the lookups
    // are refilled afterwards to match the new data.
    Manager()->ReloadExportAttributeTypes = true;
    Manager()->GetDataSourceExportAttributeTypes();
    FillLookups();
}

// Returns false and leaves the window open when the save fails, so the edits can be corrected.
// Closing without a prompt fits here because nothing is left to save.
bool TFormAttributeExportTypes::actAttribSaveExecute() {
    PostPendingEdits();
    if (!SaveArea(0, false))
        return false;
    CloseWithoutPrompt();
    return true;
}
