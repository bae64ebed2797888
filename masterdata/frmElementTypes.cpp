/*
 * Edits two lists that one shared manager holds: element types with their attributes in a
 * master-detail grid, and attribute types in a second grid. The constructor binds the grids to the
 * manager's data sources and registers edit guards and one save area per side. Each action that
 * reads or changes the lists starts with PostPendingEdits, then works on the manager by source
 * row. The selected element type is state inside the manager's detail source, so it has to be set
 * before an attribute is attached. Reloading takes two steps: raise a Reload flag, then ask the
 * manager for the source again.
 */
#include "frmElementTypes.h"

#include "cManagerAccessGroups.h"
#include "cManagerElemAttribTypes.h"
#include "frmAppMessages.h"
#include "uHelpFunctions.h"
#include "uListKitView.h"
#include "uMasterDataAccess.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
TManagerElemAttribTypes* Manager() {
    return TManagerElemAttribTypes::GetInstance();
}
// Takes rows of the source, not of the sorted or filtered view. EditRole gives the stored value
// rather than display text, which the guards need for ids and authors. Without a model the result
// is an invalid QVariant, whose toInt() is 0.
QVariant Cell(TGridView* grid, int row, int column) {
    QAbstractItemModel* source = grid->SourceModel();
    return source ? source->index(row, column).data(Qt::EditRole) : QVariant();
}
} // namespace

// QPointer turns null by itself when the form is destroyed, so GetInstance can test it without the
// destructor clearing it.
QPointer<TFormElementTypes> TFormElementTypes::FInstance;

// Returned by reference so that the caller can assign the hook. The local static is built on first
// use, so this works before any form exists; until something is assigned the function is empty and
// must be tested before it is called.
std::function<void()>& TFormElementTypes::ElementTypesSaved() {
    static std::function<void()> hook;
    return hook;
}

// Does not check access itself; Open does that first.
TFormElementTypes* TFormElementTypes::GetInstance() {
    if (!FInstance)
        FInstance = new TFormElementTypes();
    return FInstance;
}

TFormElementTypes* TFormElementTypes::Open() {
    // Checked before GetInstance, so a refused user causes neither a form nor a request for the
    // manager's data.
    if (!MayOpen(TMasterDataAccess::RightElementTypes, TManagerAccessGroups::LevelReadOnly))
        return nullptr;
    TFormElementTypes* form = GetInstance();
    ShowInstance(form, true, QSize(1200, 620));
    return form;
}

// The order matters: panels need their toolbars and grids, save areas need their grids and
// actions, and RetranslateUi comes last because it writes to the header label, both toolbars and
// every action.
TFormElementTypes::TFormElementTypes() : TFormMasterDataList(TMasterDataAccess::RightElementTypes) {
    setObjectName(QStringLiteral("FormElementTypes"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(MakeHeader(FHeaderText));

    FElemBar = AddToolBar(QStringLiteral("barElementTypes"));
    actClose = FElemBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this,
                                   [this] { close(); });
    FElemBar->addSeparator();
    actElemTypesRefresh = FElemBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString(),
                                              this, &TFormElementTypes::actElemTypesRefreshExecute);
    FElemBar->addSeparator();
    actElemTypeAddItem = FElemBar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString(), this,
                                             &TFormElementTypes::actElemTypeAddItemExecute);
    actElemTypesDelItem = FElemBar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QString(), this,
                                              &TFormElementTypes::actElemTypesDelItemExecute);
    FElemBar->addSeparator();
    actElemTypesSave = FElemBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(),
                                           this, [this] { actElemTypesSaveExecute(); });

    FAttribBar = AddToolBar(QStringLiteral("barAttributeTypes"));
    actAttribRefresh = FAttribBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString(), this,
                                             &TFormElementTypes::actAttribRefreshExecute);
    FAttribBar->addSeparator();
    actAttribAdd = FAttribBar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString(), this,
                                         &TFormElementTypes::actAttribAddExecute);
    actAttribDel = FAttribBar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QString(), this,
                                         &TFormElementTypes::actAttribDelExecute);
    FAttribBar->addSeparator();
    actAttribSave = FAttribBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this,
                                          [this] { actAttribSaveExecute(); });

    // These four sit on buttons between the grids instead of on a toolbar. The left arrow attaches
    // because attribute types stand on the right and move towards the element type on the left.
    actElemAttribAdd = new QAction(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), this);
    actElemAttribDel = new QAction(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    actAttrMoveUp = new QAction(style()->standardIcon(QStyle::SP_ArrowUp), QString(), this);
    actAttrMoveDown = new QAction(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this);
    connect(actElemAttribAdd, &QAction::triggered, this, &TFormElementTypes::actElemAttribAddExecute);
    connect(actElemAttribDel, &QAction::triggered, this, &TFormElementTypes::actElemAttribDelExecute);
    connect(actAttrMoveUp, &QAction::triggered, this, &TFormElementTypes::actAttrMoveUpExecute);
    connect(actAttrMoveDown, &QAction::triggered, this, &TFormElementTypes::actAttrMoveDownExecute);

    // The callback carries the master row to the manager: the detail source serves the attributes
    // of whichever row was last set through SetMasterRecordIndex.
    gridElemTypes = new TMasterDetailGrids(
        QStringLiteral("gridElemTypes"),
        [](int row) { Manager()->GetDataSourceElemAttribTypes()->SetMasterRecordIndex(row); }, this);
    gridAttribTypes = new TGridView(this);
    gridAttribTypes->setObjectName(QStringLiteral("gridAttribTypes"));

    auto* body = new QHBoxLayout();
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(MakePanel(FElemBar, gridElemTypes, left), 1);
    leftLayout->addWidget(
        MakeSideButtons({actElemAttribAdd, actElemAttribDel, actAttrMoveUp, actAttrMoveDown}, left));
    splitter->addWidget(left);
    splitter->addWidget(MakePanel(FAttribBar, gridAttribTypes, splitter));
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({560, 620});
    body->addWidget(splitter);
    layout->addLayout(body, 1);

    gridElemTypes->Master()->SetFilterRowVisible(true);
    gridAttribTypes->SetFilterRowVisible(true);
    // SyncDetail follows once both models are set, so that the detail starts out matching the
    // master's current row.
    gridElemTypes->Master()->SetSourceModel(Manager()->GetDataSourceElementTypes());
    gridElemTypes->Detail()->SetSourceModel(Manager()->GetDataSourceElemAttribTypes());
    gridElemTypes->SyncDetail();
    // Kept as its own type because attaching an attribute needs GetAttributeType(row), which the
    // grid's general model interface lacks.
    FAttributeSource = Manager()->GetDataSourceAttributeTypes();
    gridAttribTypes->SetSourceModel(FAttributeSource);

    // Titles follow the source's column order and must stay in step with TTypeColumn: "Active" is
    // the third title, index 2, which is colTypeActive.
    TMasterDataGridDelegate* types = SetupGrid(
        gridElemTypes->Master(),
        {tr("ID"), tr("Element type name"), tr("Active"), tr("Modified"), tr("Deleted"), tr("Author")},
        {0, 3, 4, 5}, colTypeName);
    types->SetTextColumn(colTypeName, 255, false);
    types->SetGuard([this](int row, int column) { return CanEditElementType(row, column); });
    // No guard or editor is set on this delegate; the form changes these rows by attaching,
    // detaching and moving attributes.
    SetupGrid(gridElemTypes->Detail(),
              {tr("ID"), tr("Element attribute name"), tr("Modified"), tr("Deleted")}, {0, 2, 3}, -1);
    TMasterDataGridDelegate* attributes =
        SetupGrid(gridAttribTypes,
                  {tr("ID"), tr("Attribute name"), tr("Data type"), tr("Kind"), tr("Active"), tr("Sum"),
                   tr("Avg."), tr("Min."), tr("Max."), tr("Modified"), tr("Deleted"), tr("Author")},
                  {colAttrId, colAttrModified, colAttrDeleted, colAttrAuthor}, colAttrName);
    attributes->SetTextColumn(colAttrName, 255, false);
    attributes->SetComboColumn(colAttrDataType, [this](int) { return DataTypeItems(); });
    // The kinds on offer depend on the data type in the same row, so they are worked out from that
    // cell on each request, unlike the data types, which ignore the row.
    attributes->SetComboColumn(colAttrKind, [this](int row) {
        return KindItems(Cell(gridAttribTypes, row, colAttrDataType).toInt());
    });
    attributes->SetGuard([this](int row, int column) { return CanEditAttributeType(row, column); });
    FillLookups();

    TSaveArea attributeArea;
    attributeArea.IsModified = [] { return Manager()->IsAttributeTypesModified(); };
    // The number picks the list to save: 2 for attribute types here, 1 for element types below.
    attributeArea.Save = [](TResultRec& result) { Manager()->SaveTypes(2, result); };
    attributeArea.Saved = [] { Manager()->ReloadAttributeTypes = true; };
    attributeArea.SaveAction = actAttribSave;
    attributeArea.Grid = gridAttribTypes;
    attributeArea.AlwaysShowInfo = true;
    FAttributeArea = AddSaveArea(attributeArea);
    TSaveArea elementArea;
    elementArea.IsModified = [] { return Manager()->IsElementTypesModified(); };
    elementArea.Save = [](TResultRec& result) { Manager()->SaveTypes(1, result); };
    // The flag is raised before the hook runs, so a hook that asks the manager for element types
    // finds it already set. The test is needed because calling an empty std::function throws.
    elementArea.Saved = [] {
        Manager()->ReloadElementTypes = true;
        if (ElementTypesSaved())
            ElementTypesSaved()();
    };
    elementArea.SaveAction = actElemTypesSave;
    elementArea.Grid = gridElemTypes->Master();
    FElementArea = AddSaveArea(elementArea);

    // Close and the two refresh actions are left out, so a user with read-only access can still
    // browse and reload.
    DisableWhenReadOnly({actElemTypeAddItem, actElemTypesDelItem, actElemTypesSave, actAttribAdd,
                         actAttribDel, actAttribSave, actElemAttribAdd, actElemAttribDel, actAttrMoveUp,
                         actAttrMoveDown});
    RetranslateUi();
}

// The sources belong to the manager and outlive the form. The grids let go of them first, so that
// resetting the master row to -1 (none) and clearing the edit state cannot reach views that are
// being torn down.
TFormElementTypes::~TFormElementTypes() {
    gridElemTypes->Detail()->SetSourceModel(nullptr);
    gridElemTypes->Master()->SetSourceModel(nullptr);
    gridAttribTypes->SetSourceModel(nullptr);
    Manager()->GetDataSourceElemAttribTypes()->SetMasterRecordIndex(-1);
    Manager()->ClearForEdit();
}

void TFormElementTypes::RetranslateUi() {
    setWindowTitle(tr("Element types"));
    FHeaderText->setText(
        tr("Element types\nElement types build the data sets used when weighing on a scale."));
    FElemBar->setWindowTitle(tr("Element types"));
    FAttribBar->setWindowTitle(tr("Attribute types"));
    // The side actions pass an empty text and show just an arrow. Their hint is set explicitly,
    // since QAction otherwise derives the tooltip from the text.
    const auto set = [](QAction* action, const QString& text, const QString& hint) {
        action->setText(text);
        action->setToolTip(hint);
    };
    set(actClose, tr("Close window"), tr("Close window"));
    set(actElemTypesRefresh, tr("Refresh"), tr("Refresh element types list"));
    set(actElemTypeAddItem, tr("Add type"), tr("Add new element type"));
    set(actElemTypesDelItem, tr("Remove type"), tr("Delete element type"));
    set(actElemTypesSave, tr("Save"), tr("Save element types list"));
    set(actAttribRefresh, tr("Refresh"), tr("Refresh attributes list"));
    set(actAttribAdd, tr("Add attribute"), tr("Add new attribute"));
    set(actAttribDel, tr("Remove attribute"), tr("Delete attribute"));
    set(actAttribSave, tr("Save"), tr("Save attributes"));
    set(actElemAttribAdd, QString(), tr("Add attribute to element"));
    set(actElemAttribDel, QString(), tr("Delete attribute from element"));
    set(actAttrMoveUp, QString(), tr("Move attribute up"));
    set(actAttrMoveDown, QString(), tr("Move attribute down"));
}

// Two tests in turn: the id decides whether this cell is open at all, then CanModify judges the
// row's author against the form's right. An administrator's click on Active skips the first test
// but not the second.
bool TFormElementTypes::CanEditElementType(int sourceRow, int column) const {
    const QVariant id = Cell(gridElemTypes->Master(), sourceRow, colTypeId);
    const bool admin = TManagerAccessGroups::GetInstance()->IsUserInAdminGroup();
    // Administrators switch built-in types on and off; nobody renames them.
    if (!(column == colTypeActive && admin) && !THelpFunctions::IsDeletableId(id))
        return false;
    return TManagerAccessGroups::GetInstance()->CanModify(
        Cell(gridElemTypes->Master(), sourceRow, colTypeAuthor), IdRight());
}

bool TFormElementTypes::CanEditAttributeType(int sourceRow, int column) const {
    const QVariant id = Cell(gridAttribTypes, sourceRow, colAttrId);
    bool passed = false;
    // These four columns are open whatever the id, so they can be changed on built-in attribute
    // types too, subject to CanModify below.
    if (column == colAttrSum || column == colAttrAvg || column == colAttrMin || column == colAttrMax)
        passed = true;
    else if (THelpFunctions::IsDeletableId(id))
        // A saved attribute type keeps its data type and kind.
        passed = !(id.toInt() > 0 && (column == colAttrDataType || column == colAttrKind));
    // A cell that passed is decided by CanModify alone; the administrator rule below is reached
    // just by refused cells. Example: a saved type with id 12 and column colAttrKind is refused
    // above, and as the column is not colAttrName the answer stays false.
    if (passed)
        return TManagerAccessGroups::GetInstance()->CanModify(Cell(gridAttribTypes, sourceRow, colAttrAuthor),
                                                              IdRight());
    // Administrators may rename built-in attribute types.
    return column == colAttrName && TManagerAccessGroups::GetInstance()->IsUserInAdminGroup();
}

void TFormElementTypes::RebindElementTypes() {
    // Called for its effect, not its result: the manager can act on a raised ReloadElementTypes
    // here. The grid keeps its model, and SyncDetail then passes on the master row again, as the
    // rows may have changed.
    Manager()->GetDataSourceElementTypes();
    gridElemTypes->SyncDetail();
}

void TFormElementTypes::RebindAttributeTypes() {
    Manager()->GetDataSourceAttributeTypes()->DataChanged();
    FillLookups();
}

void TFormElementTypes::actElemTypesRefreshExecute() {
    PostPendingEdits();
    gridElemTypes->Master()->ClearFiltersAndSort();
    gridElemTypes->Detail()->ClearFiltersAndSort();
    // Must be raised before the rebind, which is where the manager gets to see it.
    Manager()->ReloadElementTypes = true;
    RebindElementTypes();
}

void TFormElementTypes::actAttribRefreshExecute() {
    PostPendingEdits();
    gridAttribTypes->ClearFiltersAndSort();
    Manager()->ReloadAttributeTypes = true;
    RebindAttributeTypes();
}

void TFormElementTypes::actElemTypeAddItemExecute() {
    PostPendingEdits();
    TResultRec result;
    Manager()->AddElementType(result);
    // Takes the focus back from the detail, so that the new row's name cell in the master can
    // receive it. result.Value is the new row's index in the source.
    gridElemTypes->SetDetailFocused(false);
    gridElemTypes->Master()->FocusSourceRow(result.Value, colTypeName);
}

void TFormElementTypes::actAttribAddExecute() {
    PostPendingEdits();
    TResultRec result;
    Manager()->AddAttributeType(result);
    gridAttribTypes->FocusSourceRow(result.Value, colAttrName);
}

void TFormElementTypes::actElemTypesDelItemExecute() {
    PostPendingEdits();
    TResultRec result;
    Manager()->DeleteElementType(gridElemTypes->Master()->CurrentSourceRow(), result);
    // Called after success as well as failure; the result itself says whether there is anything to
    // show.
    ShowResultError(result);
}

void TFormElementTypes::actAttribDelExecute() {
    PostPendingEdits();
    TResultRec result;
    Manager()->DeleteAttributeType(gridAttribTypes->CurrentSourceRow(), result);
    ShowResultError(result);
}

bool TFormElementTypes::actElemTypesSaveExecute() {
    PostPendingEdits();
    // On failure the reload is skipped, and false tells the caller that the element types were not
    // saved.
    if (!SaveArea(FElementArea, true))
        return false;
    RebindElementTypes();
    return true;
}

bool TFormElementTypes::actAttribSaveExecute() {
    PostPendingEdits();
    if (!SaveArea(FAttributeArea, true))
        return false;
    Manager()->GetDataSourceAttributeTypes();
    FillLookups();
    return true;
}

void TFormElementTypes::actElemAttribAddExecute() {
    PostPendingEdits();
    const int row = gridAttribTypes->CurrentSourceRow();
    // Null when the row holds no attribute type, for instance when nothing is selected.
    const TAttributeTypePtr attributeType = FAttributeSource->GetAttributeType(row);
    if (!attributeType) {
        ShowWarningMessage(strtxtFormElementTypes002());
        return;
    }
    // Id 0 marks a type that has not been saved yet, so the link would have no id to refer to.
    if (attributeType->Id() == 0) {
        ShowWarningMessage(strtxtFormElementTypes001());
        return;
    }
    const int masterRow = gridElemTypes->Master()->CurrentSourceRow();
    // AddElemAttribType is given no element type; it works on the one selected in the detail
    // source. Setting the row here ties the new link to the row focused now.
    Manager()->GetDataSourceElemAttribTypes()->SetMasterRecordIndex(masterRow);
    TResultRec result;
    Manager()->AddElemAttribType(*attributeType, result);
    if (!result.IsOk) {
        ShowResultError(result);
        return;
    }
    gridElemTypes->FocusDetailRow(masterRow, result.Value);
}

void TFormElementTypes::actElemAttribDelExecute() {
    PostPendingEdits();
    // The detail can have a current row while the user is working in the master, so focus is
    // required; otherwise an attribute nobody had pointed at would be removed.
    if (!gridElemTypes->IsDetailFocused()) {
        ShowWarningMessage(strtxtDeleteMessage001());
        return;
    }
    TResultRec result;
    Manager()->DeleteElemAttribType(gridElemTypes->Detail()->CurrentSourceRow(), result);
    ShowResultError(result);
}

// delta is -1 for up and +1 for down. Moving up from row 0 is refused here, as nothing lies above
// it; the lower end is left to the manager, which knows the row count and explains a refusal in
// Info.
void TFormElementTypes::MoveAttribute(int delta) {
    PostPendingEdits();
    const int row = gridElemTypes->Detail()->CurrentSourceRow();
    if (!gridElemTypes->IsDetailFocused() || (delta < 0 && row <= 0)) {
        ShowWarningMessage(strtxtFormElementTypes003());
        return;
    }
    TResultRec refusal;
    const bool moved = delta < 0 ? Manager()->MoveElemAttribTypeUp(row, &refusal)
                                 : Manager()->MoveElemAttribTypeDown(row, &refusal);
    // The focus follows the attribute, so repeated clicks keep moving the same one: from row 2, up
    // lands on row 1, then on row 0. A refusal without text passes silently.
    if (moved)
        gridElemTypes->FocusDetailRow(gridElemTypes->Master()->CurrentSourceRow(), row + delta);
    else if (!refusal.Info.isEmpty())
        ShowWarningMessage(refusal.Info);
}

void TFormElementTypes::actAttrMoveUpExecute() {
    MoveAttribute(-1);
}

void TFormElementTypes::actAttrMoveDownExecute() {
    MoveAttribute(+1);
}
