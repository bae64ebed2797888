/*
 * Runs a single-instance window with two master-detail grid pairs: scales with their assigned
 * weighing types, and weighing types with their attributes. The records live in the shared
 * manager's data sources; the form binds grids to them, and a data source's master record index
 * decides which parent the detail rows belong to. Toolbar and side-button handlers post pending
 * edits first, then call the manager and use the returned row to move the focus or show a message.
 * Reloading works in two steps: a Reload flag is set on the manager, then a Rebind method fetches
 * the data source again and syncs the detail grid.
 */
#include "frmWeightingTypes.h"

#include "cManagerAccessGroups.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "uAttributeDataType.h"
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
TManagerWeightingTypes* Manager() {
    return TManagerWeightingTypes::GetInstance();
}
// Reads a cell from the source model, so row is a source row and not the position shown after
// filtering or sorting. Without a model the result is an invalid QVariant, which toInt() turns
// into 0.
QVariant Cell(TGridView* grid, int row, int column) {
    QAbstractItemModel* source = grid->SourceModel();
    return source ? source->index(row, column).data(Qt::EditRole) : QVariant();
}
} // namespace

// QPointer falls back to null when the form is destroyed, so the next GetInstance() builds a new
// window instead of returning a dangling pointer.
QPointer<TFormWeightingTypes> TFormWeightingTypes::FInstance;

TFormWeightingTypes* TFormWeightingTypes::GetInstance() {
    if (!FInstance)
        FInstance = new TFormWeightingTypes();
    return FInstance;
}

// The right is checked before GetInstance(), so a refused user causes no form to be built and no
// data to be bound. Callers must expect nullptr in that case.
TFormWeightingTypes* TFormWeightingTypes::Open() {
    if (!MayOpen(TMasterDataAccess::RightWeightingTypes, TManagerAccessGroups::LevelReadOnly))
        return nullptr;
    TFormWeightingTypes* form = GetInstance();
    ShowInstance(form, true, QSize(1280, 640));
    return form;
}

// The order matters here: actions and grids come first, then the models, then the delegates set up
// on those grids, then the save areas that refer to the save actions. RetranslateUi() has to come
// last because it dereferences the header, both bars and the actions.
TFormWeightingTypes::TFormWeightingTypes() : TFormMasterDataList(TMasterDataAccess::RightWeightingTypes) {
    setObjectName(QStringLiteral("FormWeightingTypes"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(MakeHeader(FHeaderText));

    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    FScaleBar = AddToolBar(QStringLiteral("barScales"));
    actClose = FScaleBar->addAction(icon(QStyle::SP_DialogCloseButton), QString(), this, [this] { close(); });
    FScaleBar->addSeparator();
    actScaleWeightTypeRefresh = FScaleBar->addAction(icon(QStyle::SP_BrowserReload), QString(), this,
                                                     &TFormWeightingTypes::actScaleWeightTypeRefreshExecute);
    FScaleBar->addSeparator();
    actScaleWeightTypeSave = FScaleBar->addAction(icon(QStyle::SP_DialogSaveButton), QString(), this,
                                                  [this] { actScaleWeightTypeSaveExecute(); });

    FTypeBar = AddToolBar(QStringLiteral("barWeighingTypes"));
    actWeightTypeRefresh = FTypeBar->addAction(icon(QStyle::SP_BrowserReload), QString(), this,
                                               &TFormWeightingTypes::actWeightTypeRefreshExecute);
    FTypeBar->addSeparator();
    actWeightTypeAdd = FTypeBar->addAction(icon(QStyle::SP_FileIcon), QString(), this,
                                           &TFormWeightingTypes::actWeightTypeAddExecute);
    actWeightTypesDel = FTypeBar->addAction(icon(QStyle::SP_TrashIcon), QString(), this,
                                            &TFormWeightingTypes::actWeightTypesDelExecute);
    actWeightTypeCopy = FTypeBar->addAction(icon(QStyle::SP_FileDialogNewFolder), QString(), this,
                                            &TFormWeightingTypes::actWeightTypeCopyExecute);
    FTypeBar->addSeparator();
    actAttribAdd = FTypeBar->addAction(icon(QStyle::SP_FileDialogStart), QString(), this,
                                       &TFormWeightingTypes::actAttribAddExecute);
    actAttribDel = FTypeBar->addAction(icon(QStyle::SP_DialogDiscardButton), QString(), this,
                                       &TFormWeightingTypes::actAttribDelExecute);
    FTypeBar->addSeparator();
    actWeightTypeSave = FTypeBar->addAction(icon(QStyle::SP_DialogSaveButton), QString(), this,
                                            [this] { actWeightTypeSaveExecute(); });

    // These four actions sit in no toolbar; MakeSideButtons() below shows them between the two
    // grid pairs. They are created directly, so their triggered signals need the explicit
    // connections that the addAction() calls above already include.
    actScaleWeightTypeAdd = new QAction(icon(QStyle::SP_ArrowLeft), QString(), this);
    actScaleWeightTypeDel = new QAction(icon(QStyle::SP_ArrowRight), QString(), this);
    actAttrMoveUp = new QAction(icon(QStyle::SP_ArrowUp), QString(), this);
    actAttrMoveDown = new QAction(icon(QStyle::SP_ArrowDown), QString(), this);
    connect(actScaleWeightTypeAdd, &QAction::triggered, this,
            &TFormWeightingTypes::actScaleWeightTypeAddExecute);
    connect(actScaleWeightTypeDel, &QAction::triggered, this,
            &TFormWeightingTypes::actScaleWeightTypeDelExecute);
    connect(actAttrMoveUp, &QAction::triggered, this, &TFormWeightingTypes::actAttrMoveUpExecute);
    connect(actAttrMoveDown, &QAction::triggered, this, &TFormWeightingTypes::actAttrMoveDownExecute);

    // The callback passes the master row on to the data source behind the detail grid, which then
    // stands for the assignments of that scale. The attribute pair below works the same way with
    // its own data source.
    gridScaleWeightTypes = new TMasterDetailGrids(
        QStringLiteral("gridScaleWeightTypes"),
        [](int row) { Manager()->GetDataSourceWeightingForScale()->SetMasterRecordIndex(row); }, this);
    gridWeightAttrTypes = new TMasterDetailGrids(
        QStringLiteral("gridWeightAttrTypes"),
        [](int row) { Manager()->GetDataSourceWeightingAttribType()->SetMasterRecordIndex(row); }, this);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(MakePanel(FScaleBar, gridScaleWeightTypes, left), 1);
    leftLayout->addWidget(MakeSideButtons(
        {actScaleWeightTypeAdd, actScaleWeightTypeDel, actAttrMoveUp, actAttrMoveDown}, left));
    splitter->addWidget(left);
    splitter->addWidget(MakePanel(FTypeBar, gridWeightAttrTypes, splitter));
    // The starting sizes add up to 440 + 840 = 1280, the width Open() asks for. When the window is
    // resized, the stretch factors share the change 2 to 3.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({440, 840});
    layout->addWidget(splitter, 1);

    // The assignments are always read afresh when the window opens.
    Manager()->ReloadScaleWeightings = true;
    gridScaleWeightTypes->Master()->SetFilterRowVisible(true);
    gridWeightAttrTypes->Master()->SetFilterRowVisible(true);
    gridScaleWeightTypes->Master()->SetSourceModel(Manager()->GetDataSourceScaleWeighting());
    gridScaleWeightTypes->Detail()->SetSourceModel(Manager()->GetDataSourceWeightingForScale());
    gridWeightAttrTypes->Master()->SetSourceModel(Manager()->GetDataSourceWeightingTypes());
    gridWeightAttrTypes->Detail()->SetSourceModel(Manager()->GetDataSourceWeightingAttribType());
    // Syncing waits until both models of a pair are set, since it brings the detail grid in line
    // with the master grid's row.
    gridScaleWeightTypes->SyncDetail();
    gridWeightAttrTypes->SyncDetail();

    // The headings must stay in the order of the column enums, which count from 0: "Author" is the
    // sixth heading here and colScaleAuthor is 5. Moving a heading without its enum value would
    // make the guards read the wrong cell.
    TMasterDataGridDelegate* scales =
        SetupGrid(gridScaleWeightTypes->Master(),
                  {tr("ID"), tr("Scale name"), tr("Active"), tr("Modified"), tr("Deleted"), tr("Author")},
                  {0, 3, 4, 5}, colScaleName);
    // Scales are only shown here, so the guard refuses each cell whatever the user's rights are.
    scales->SetGuard([](int, int) { return false; });
    TMasterDataGridDelegate* assignments =
        SetupGrid(gridScaleWeightTypes->Detail(),
                  {tr("ID"), tr("Weighing type's name"), tr("Active"), tr("Default"), tr("Series"),
                   tr("Double"), tr("Modified"), tr("Deleted")},
                  {0, 6, 7}, -1);
    // Permission depends on the scale and not on the column, so the guard drops the column
    // argument.
    assignments->SetGuard([this](int row, int) { return CanEditAssignment(row); });
    TMasterDataGridDelegate* types = SetupGrid(
        gridWeightAttrTypes->Master(),
        {tr("ID"), tr("Weighing type's name"), tr("Active"), tr("Modified"), tr("Deleted"), tr("Author")},
        {0, 3, 4, 5}, colTypeName);
    types->SetTextColumn(colTypeName, 255, false);
    types->SetGuard([this](int row, int) { return CanEditWeightingType(row); });
    TMasterDataGridDelegate* attributes =
        SetupGrid(gridWeightAttrTypes->Detail(),
                  {tr("ID"), tr("Attribute name"), tr("Data type"), tr("Kind"), tr("Active"), tr("Modified"),
                   tr("Deleted"), tr("Constant"), tr("Unique"), tr("Required"), tr("Weighing type")},
                  {colAttrId, 4, 5, 6, colAttrWeightingType}, -1);
    // The choices are fetched through a function and not handed over as a fixed list, so a later
    // FillWindowLookups() is picked up without setting up the column again.
    attributes->SetComboColumn(colAttrType, [this](int) { return FAttributeTypes; });
    attributes->SetComboColumn(colAttrDataType, [this](int) { return DataTypeItems(); });
    // The kinds on offer depend on the data type in the same row, so they are worked out per row
    // from that cell.
    attributes->SetComboColumn(colAttrKind, [this](int row) {
        return KindItems(Cell(gridWeightAttrTypes->Detail(), row, colAttrDataType).toInt());
    });
    attributes->SetGuard([this](int row, int column) { return CanEditAttribute(row, column); });
    // This runs before the tick is written to its row, so the other attributes have already lost
    // theirs when the new one arrives.
    attributes->SetBeforeCommit(colAttrUnique,
                                [this](int row, const QVariant& value) { UniqueCommitted(row, value); });
    FillWindowLookups();

    // Closing saves the types first: an assignment may name a new type.
    TSaveArea typeArea;
    // The types area uses SaveTypes(2) and the scale area below SaveTypes(1). Saved only raises
    // the reload flag; the save handlers then call a Rebind method to fetch the stored data.
    typeArea.IsModified = [] { return Manager()->IsWeightingTypesModified(); };
    typeArea.Save = [](TResultRec& result) { Manager()->SaveTypes(2, result); };
    typeArea.Saved = [] { Manager()->ReloadWeightingTypes = true; };
    typeArea.SaveAction = actWeightTypeSave;
    // The returned number identifies the area in later SaveArea() calls. Swapping the two
    // AddSaveArea() calls would change the order in which closing saves them.
    FTypeArea = AddSaveArea(typeArea);
    TSaveArea scaleArea;
    scaleArea.IsModified = [] { return Manager()->IsScaleWeightingsModified(); };
    scaleArea.Save = [](TResultRec& result) { Manager()->SaveTypes(1, result); };
    scaleArea.Saved = [] { Manager()->ReloadScaleWeightings = true; };
    scaleArea.SaveAction = actScaleWeightTypeSave;
    FScaleArea = AddSaveArea(scaleArea);

    // Close and the two refresh actions are left out, so they stay usable for someone who may only
    // read.
    DisableWhenReadOnly({actScaleWeightTypeSave, actWeightTypeAdd, actWeightTypesDel, actAttribAdd,
                         actAttribDel, actWeightTypeSave, actScaleWeightTypeAdd, actScaleWeightTypeDel,
                         actAttrMoveUp, actAttrMoveDown});
    RetranslateUi();
}

// The data sources belong to the manager, which outlives this form, so the grids are detached
// before anything in them is reset. Only then are both master indexes set to -1, meaning no parent
// row, and the manager's editing data cleared. The grids are child widgets and still exist here,
// because the base class deletes them after this body.
TFormWeightingTypes::~TFormWeightingTypes() {
    for (TMasterDetailGrids* grids : {gridScaleWeightTypes, gridWeightAttrTypes}) {
        grids->Detail()->SetSourceModel(nullptr);
        grids->Master()->SetSourceModel(nullptr);
    }
    Manager()->GetDataSourceWeightingForScale()->SetMasterRecordIndex(-1);
    Manager()->GetDataSourceWeightingAttribType()->SetMasterRecordIndex(-1);
    Manager()->ClearForEdit();
}

void TFormWeightingTypes::RetranslateUi() {
    setWindowTitle(tr("Weighing types"));
    FHeaderText->setText(tr("You can manage data used in weighing process"));
    FScaleBar->setWindowTitle(tr("Scales"));
    FTypeBar->setWindowTitle(tr("Weighing types"));
    // An empty hint falls back to the text, so Copy gets "Copy" as its tooltip. The side buttons
    // do the reverse: they have no text, only an icon and a hint.
    const auto set = [](QAction* action, const QString& text, const QString& hint) {
        action->setText(text);
        action->setToolTip(hint.isEmpty() ? text : hint);
    };
    set(actClose, tr("Close window"), tr("Close window"));
    set(actScaleWeightTypeRefresh, tr("Refresh"), tr("Refresh scales list"));
    set(actScaleWeightTypeSave, tr("Save"), tr("Save scales list"));
    set(actWeightTypeRefresh, tr("Refresh"), tr("Refresh weighing types list"));
    set(actWeightTypeAdd, tr("Add type"), tr("Add new weighing type"));
    set(actWeightTypesDel, tr("Delete type"), tr("Delete weighing type"));
    set(actWeightTypeCopy, tr("Copy"), QString());
    set(actAttribAdd, tr("Add attribute"), tr("Add attribute do type"));
    set(actAttribDel, tr("Delete attribute"), tr("Delete attribute"));
    set(actWeightTypeSave, tr("Save"), tr("Save weighing types list"));
    set(actScaleWeightTypeAdd, QString(), tr("Add type to scale"));
    set(actScaleWeightTypeDel, QString(), tr("Delete type from scale"));
    set(actAttrMoveUp, QString(), tr("Move attribute up"));
    set(actAttrMoveDown, QString(), tr("Move attribute down"));
}

// Rebuilds the list from scratch, so calling it again after a reload leaves no duplicates.
// Attribute types holding files or pictures are left out and cannot be picked for a weighing type.
void TFormWeightingTypes::FillWindowLookups() {
    FillLookups();
    FAttributeTypes.clear();
    for (const TAttributeTypePtr& type : TManagerElemAttribTypes::GetInstance()->GetAttributeTypes())
        if (type->IdDataType() != TAttributeDataType::Files &&
            type->IdDataType() != TAttributeDataType::Pictures)
            FAttributeTypes.append({type->Id(), type->Name()});
}

bool TFormWeightingTypes::CanEditAssignment(int sourceRow) const {
    // Assignments belong to their scale: the scale's author decides, as for
    // adding and removing them.
    TGridView* scales = gridScaleWeightTypes->Master();
    // The scale comes from the data source's master index and not from the focused grid row,
    // because that index decides whose assignments are listed. It is -1 when no scale is set, and
    // editing is then refused.
    const int scaleRow = Manager()->GetDataSourceWeightingForScale()->GetMasterRecordIndex();
    if (sourceRow < 0 || scaleRow < 0)
        return false;
    return TManagerAccessGroups::GetInstance()->CanModify(Cell(scales, scaleRow, colScaleAuthor), IdRight());
}

// Hands the author stored in the type's own row to the access check, together with this window's
// right.
bool TFormWeightingTypes::CanEditWeightingType(int sourceRow) const {
    return TManagerAccessGroups::GetInstance()->CanModify(
        Cell(gridWeightAttrTypes->Master(), sourceRow, colTypeAuthor), IdRight());
}

bool TFormWeightingTypes::CanEditAttribute(int sourceRow, int column) const {
    if (column == colAttrDataType || column == colAttrKind)
        return false; // they follow the attribute type
    // The owning type is looked up by the ID in the row's last column. If the lookup finds
    // nothing, the master type of the data source stands in; with neither, the cell is locked.
    const TWeightingTypePtr type = Manager()->FindWeightingTypeForEdit(
        Cell(gridWeightAttrTypes->Detail(), sourceRow, colAttrWeightingType).toInt());
    const TWeightingTypePtr master = Manager()->GetDataSourceWeightingAttribType()->GetMasterWeightingType();
    const TWeightingTypePtr owner = type ? type : master;
    if (!owner || !TManagerAccessGroups::GetInstance()->CanModify(owner->IdAuthor(), IdRight()))
        return false;
    if (column != colAttrUnique)
        return true;
    // The row is used directly as an index into the owner's attributes, so detail rows and
    // attributes must keep the same order. The range check covers a row that the owner does not
    // have.
    if (sourceRow < 0 || sourceRow >= owner->Attributes().size())
        return false;
    return owner->Attributes().at(sourceRow)->CanBeUnique();
}

// Removing a tick returns at once, so a type may end up with no unique attribute. Setting one
// clears the rest: with three attributes and row 1 unique, ticking row 2 clears row 1 and skips
// row 2, whose value the commit itself writes.
void TFormWeightingTypes::UniqueCommitted(int sourceRow, const QVariant& value) {
    if (!value.toBool())
        return;
    const TWeightingTypePtr type = Manager()->GetDataSourceWeightingAttribType()->GetMasterWeightingType();
    if (!type)
        return;
    for (int row = 0; row < type->Attributes().size(); ++row)
        if (row != sourceRow && type->Attributes().at(row)->IsUnique())
            type->Attributes().at(row)->SetIsUnique(false);
    // The flags were changed on the attribute objects behind the model's back, so the data source
    // has to announce it or the grid would keep showing the old ticks.
    Manager()->GetDataSourceWeightingAttribType()->DataChanged();
}

// The getter's result is dropped on purpose: the call is made so that a raised
// ReloadScaleWeightings flag takes effect. The detail grid is synced afterwards because the scale
// rows may have changed.
void TFormWeightingTypes::RebindScales() {
    Manager()->GetDataSourceScaleWeighting();
    gridScaleWeightTypes->SyncDetail();
}

// Does the same for the types and also refills the lookups, so the combo columns offer current
// entries after a refresh or save.
void TFormWeightingTypes::RebindTypes() {
    Manager()->GetDataSourceWeightingTypes();
    gridWeightAttrTypes->SyncDetail();
    FillWindowLookups();
}

void TFormWeightingTypes::actScaleWeightTypeRefreshExecute() {
    PostPendingEdits();
    gridScaleWeightTypes->Master()->ClearFiltersAndSort();
    gridScaleWeightTypes->Detail()->ClearFiltersAndSort();
    // The flag must be raised before RebindScales(); without it the rebind would have no request
    // to read the data again.
    Manager()->ReloadScaleWeightings = true;
    RebindScales();
}

// Pending edits are posted first so that a value still in an open editor is part of the save. On
// failure the method returns before rebinding, which leaves the user's rows in place.
bool TFormWeightingTypes::actScaleWeightTypeSaveExecute() {
    PostPendingEdits();
    if (!SaveArea(FScaleArea, true))
        return false;
    RebindScales();
    return true;
}

void TFormWeightingTypes::actWeightTypeRefreshExecute() {
    PostPendingEdits();
    gridWeightAttrTypes->Master()->ClearFiltersAndSort();
    gridWeightAttrTypes->Detail()->ClearFiltersAndSort();
    Manager()->ReloadWeightingTypes = true;
    RebindTypes();
}

// Works like saving the scales, but on the types area. The rebind matters for new types, since
// assigning one to a scale requires an ID above 0.
bool TFormWeightingTypes::actWeightTypeSaveExecute() {
    PostPendingEdits();
    if (!SaveArea(FTypeArea, true))
        return false;
    RebindTypes();
    return true;
}

void TFormWeightingTypes::actWeightTypeAddExecute() {
    PostPendingEdits();
    TResultRec result;
    Manager()->AddWeightingType(result);
    // Focus moves to the master grid first, because the new record is a type and the user may have
    // been in the attribute rows. result.Value is the source row of the new type.
    gridWeightAttrTypes->SetDetailFocused(false);
    gridWeightAttrTypes->Master()->FocusSourceRow(result.Value, colTypeName);
}

void TFormWeightingTypes::actWeightTypeCopyExecute() {
    PostPendingEdits();
    // Only types can be copied, so the action is refused with a message while the attribute grid
    // has the focus.
    if (gridWeightAttrTypes->IsDetailFocused()) {
        ShowWarningMessage(strtxtFormElementTypes002());
        return;
    }
    TResultRec result;
    Manager()->CopyWeightingType(gridWeightAttrTypes->Master()->CurrentSourceRow(), result);
    if (result.IsOk)
        gridWeightAttrTypes->Master()->FocusSourceRow(result.Value, colTypeName);
    else
        ShowResultError(result);
}

void TFormWeightingTypes::actWeightTypesDelExecute() {
    PostPendingEdits();
    // Without this check, someone working in the attribute rows could delete the whole type when
    // they meant a single attribute.
    if (gridWeightAttrTypes->IsDetailFocused()) {
        ShowWarningMessage(strtxtDeleteMessage001());
        return;
    }
    TResultRec result;
    Manager()->DeleteWeightingType(gridWeightAttrTypes->Master()->CurrentSourceRow(), result);
    ShowResultError(result);
}

void TFormWeightingTypes::actAttribAddExecute() {
    PostPendingEdits();
    const int masterRow = gridWeightAttrTypes->Master()->CurrentSourceRow();
    // AddWeightingAttribType() is given no type, so the master index must point at the focused
    // type beforehand; otherwise the attribute could go to a different one.
    Manager()->GetDataSourceWeightingAttribType()->SetMasterRecordIndex(masterRow);
    TResultRec result;
    Manager()->AddWeightingAttribType(result);
    if (!result.IsOk) {
        ShowResultWarning(result);
        return;
    }
    gridWeightAttrTypes->FocusDetailRow(masterRow, result.Value, colAttrType);
}

void TFormWeightingTypes::actAttribDelExecute() {
    PostPendingEdits();
    // The mirror image of deleting a type: the focus must be in the attribute grid, so that the
    // current row is one the user picked there.
    if (!gridWeightAttrTypes->IsDetailFocused()) {
        ShowWarningMessage(strtxtDeleteMessage001());
        return;
    }
    TResultRec result;
    Manager()->DeleteWeightingAttribType(gridWeightAttrTypes->Detail()->CurrentSourceRow(), result);
    ShowResultError(result);
}

// delta is -1 for up and +1 for down. Moving up is refused here for row 0 and for no row (-1); the
// lower end is left to the manager, which can answer through refusal.
void TFormWeightingTypes::MoveAttribute(int delta) {
    PostPendingEdits();
    const int row = gridWeightAttrTypes->Detail()->CurrentSourceRow();
    if (!gridWeightAttrTypes->IsDetailFocused() || (delta < 0 && row <= 0)) {
        ShowWarningMessage(strtxtFormWeightingTypes003());
        return;
    }
    TResultRec refusal;
    const bool moved = delta < 0 ? Manager()->MoveWeightingAttribTypeUp(row, &refusal)
                                 : Manager()->MoveWeightingAttribTypeDown(row, &refusal);
    // The focus follows the moved attribute: row 3 moved up is focused again at row 2. A refusal
    // without text is passed over silently.
    if (moved)
        gridWeightAttrTypes->FocusDetailRow(gridWeightAttrTypes->Master()->CurrentSourceRow(), row + delta);
    else if (!refusal.Info.isEmpty())
        ShowWarningMessage(refusal.Info);
}

void TFormWeightingTypes::actAttrMoveUpExecute() {
    MoveAttribute(-1);
}

void TFormWeightingTypes::actAttrMoveDownExecute() {
    MoveAttribute(+1);
}

void TFormWeightingTypes::actScaleWeightTypeAddExecute() {
    PostPendingEdits();
    const int typeRow = gridWeightAttrTypes->Master()->CurrentSourceRow();
    // The cast relies on the constructor having bound this grid to GetDataSourceWeightingTypes();
    // binding another model there would break it.
    auto* types = static_cast<TDataSourceWeightingTypes*>(gridWeightAttrTypes->Master()->SourceModel());
    const TWeightingTypePtr chosen = typeRow >= 0 ? types->GetWeightingType(typeRow) : nullptr;
    if (typeRow < 0) {
        ShowWarningMessage(strtxtFormWeightingTypes002());
        return;
    }
    // An ID of 0 has its own message and is therefore tested before the negative IDs, which are
    // treated like having no type chosen. Past these checks chosen is not null and its ID is above
    // 0.
    if (chosen && chosen->Id() == 0) {
        ShowWarningMessage(strtxtFormWeightingTypes001());
        return;
    }
    if (!chosen || chosen->Id() < 0) {
        ShowWarningMessage(strtxtFormWeightingTypes002());
        return;
    }
    const int scaleRow = gridScaleWeightTypes->Master()->CurrentSourceRow();
    // The call below receives only the type, so the scale that gets it has to be set through the
    // master index first.
    Manager()->GetDataSourceWeightingForScale()->SetMasterRecordIndex(scaleRow);
    TResultRec result;
    Manager()->AddWeightingTypeToScale(*chosen, result);
    // A failure without text is handled like a success and focuses the assignment at result.Value;
    // only a failure with text shows a warning.
    if (result.IsOk || result.Info.isEmpty())
        gridScaleWeightTypes->FocusDetailRow(scaleRow, result.Value);
    else
        ShowWarningMessage(result.Info);
}

void TFormWeightingTypes::actScaleWeightTypeDelExecute() {
    PostPendingEdits();
    // Removes an assignment and not the type itself, so the focus must be in the list under the
    // scale.
    if (!gridScaleWeightTypes->IsDetailFocused()) {
        ShowWarningMessage(strtxtDeleteMessage001());
        return;
    }
    TResultRec result;
    Manager()->DeleteWeightingTypeFromScale(gridScaleWeightTypes->Detail()->CurrentSourceRow(), result);
    ShowResultWarning(result);
}
