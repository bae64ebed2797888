/*
 * Runs the window that edits three lists held by the TManagerSendElemToInd singleton (elements,
 * scales and groups) and sends the chosen element table. The grids work directly on the manager's
 * data sources, while the table number and record limit stay in the spin boxes until Save copies
 * them over. Changing the table first saves under the old TableId, then loads the new table's
 * settings and elements. Each send goes through Save and Rebind before SendLocal, so nothing is
 * sent when saving fails. The manager outlives the window, so the destructor takes back the
 * callback, the unsaved edits and the grids' models.
 */
#include "frmSendElemToInd.h"

#include "cItemElementType.h"
#include "cManagerAccessGroups.h"
#include "cManagerDbSettings.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "frmAppMessages.h"
#include "frmMainVagomir.h"
#include "uHelpFunctions.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {
// ButtonGap separates buttons from each other and from the cell's left edge; ButtonPadding is the
// total added to the caption's width, not the amount per side.
constexpr int ButtonGap = 2;
constexpr int ButtonPadding = 16;
using TElemColumns = TDataSourceSendElemToInd;
using TScaleColumns = TDataSourceSendScaleToInd;
using TGroupColumns = TDataSourceSendGroupToInd;

// A grid with its check-all box above it.
QWidget* MakeCheckedGrid(QWidget* parent, QCheckBox*& box, TGridView*& grid, const QString& boxName,
                         const QString& gridName) {
    // The panel owns both widgets as their Qt parent; box and grid are handed back through the
    // reference parameters so the form can keep pointers to them.
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    box = new QCheckBox(panel);
    box->setObjectName(boxName);
    grid = new TGridView(panel);
    grid->setObjectName(gridName);
    layout->addWidget(box);
    layout->addWidget(grid, 1);
    return panel;
}

// Ticks or clears a check column in every row, as clicks would.
void SetAllTicked(TDataSourceSendToInd* source, int column, bool ticked) {
    // The loop runs over the source model, not the view, so rows hidden by a filter are changed
    // too.
    for (int row = 0; row < source->rowCount(); ++row)
        source->setData(source->index(row, column), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}
} // namespace

// ---------------------------------------------------------------------------

TRowButtonsDelegate::TRowButtonsDelegate(TGridView* grid, const QStringList& captions)
    : QStyledItemDelegate(grid), FGrid(grid), FCaptions(captions) {}

// All buttons share the width of the widest caption: captions of 60 and 50 pixels give 60 + 16 =
// 76 for both. It is computed on each call, so new captions or another font take effect without a
// cache to reset.
int TRowButtonsDelegate::ButtonWidth() const {
    const QFontMetrics metrics = FGrid->View()->fontMetrics();
    int width = 0;
    for (const QString& caption : FCaptions)
        width = qMax(width, metrics.horizontalAdvance(caption));
    return width + ButtonPadding;
}

// Painting and hit testing both use this rectangle, so a click lands on the button that was drawn.
// With a width of 76, button 0 starts 2 pixels from the cell's left edge and button 1 at 2 + 78 =
// 80.
QRect TRowButtonsDelegate::ButtonRect(const QRect& cell, int button) const {
    const int width = ButtonWidth();
    return QRect(cell.left() + ButtonGap + button * (width + ButtonGap), cell.top() + 1, width,
                 cell.height() - 2);
}

// The base class draws the cell's background and selection first; the buttons go on top. They are
// only pictures, with no widget behind them, so clicks have to be found in editorEvent.
void TRowButtonsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    for (int button = 0; button < FCaptions.size(); ++button) {
        QStyleOptionButton buttonOption;
        buttonOption.rect = ButtonRect(option.rect, button);
        buttonOption.text = FCaptions.at(button);
        buttonOption.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButton, &buttonOption, painter, widget);
    }
}

QSize TRowButtonsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Leaves one gap before each button and one after the last: two buttons of 76 need 2 * 78 + 2
    // = 158 pixels.
    size.setWidth(FCaptions.size() * (ButtonWidth() + ButtonGap) + ButtonGap);
    return size;
}

bool TRowButtonsDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    // Press and double click are reported as handled so that the view does not open an editor on
    // the button cell; the action waits for the release.
    if (event->type() != QEvent::MouseButtonRelease)
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    for (int button = 0; button < FCaptions.size(); ++button)
        if (ButtonRect(option.rect, button).contains(mouse->position().toPoint())) {
            // The index belongs to the view, which may be sorted or filtered; receivers index the
            // manager's lists, so the row is translated to the source row first.
            emit Clicked(FGrid->SourceRow(index.row()), button);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------

QPointer<TFormSendElemToInd> TFormSendElemToInd::FInstance;

TFormSendElemToInd* TFormSendElemToInd::GetInstance() {
    // The QPointer turns null by itself when the window is deleted, so the next call builds a new
    // one instead of returning a dangling pointer.
    if (!FInstance)
        FInstance = new TFormSendElemToInd();
    return FInstance;
}

bool TFormSendElemToInd::Exists() {
    return !FInstance.isNull();
}

TFormSendElemToInd* TFormSendElemToInd::Open() {
    TFormSendElemToInd* form = GetInstance();
    ShowInstance(form, false, QSize(1000, 600));
    return form;
}

TFormSendElemToInd::TFormSendElemToInd() : TFormMasterDataList(0) {
    setObjectName(QStringLiteral("FormSendElemToInd"));
    setWindowIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(MakeHeader(lblHeader));

    FToolBar = AddToolBar(QStringLiteral("barSendElemToInd"));
    // Inside the workspace the surrounding subwindow has to be closed, otherwise its empty frame
    // would remain; without one the form closes itself.
    actClose = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this,
                                   [this] { SubWindow() ? SubWindow()->close() : close(); });
    FToolBar->addSeparator();
    actSave = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this,
                                  &TFormSendElemToInd::actSaveExecute);
    actSend = FToolBar->addAction(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this,
                                  &TFormSendElemToInd::actSendExecute);
    // Sending through the other installation's server needs the LAN client,
    // which this window does not reach yet.
    actSendSrv = FToolBar->addAction(style()->standardIcon(QStyle::SP_DriveNetIcon), QString());
    actSendSrv->setVisible(false);
    actSendSrv->setEnabled(false);
    FToolBar->addSeparator();
    actRefresh = FToolBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString(), this,
                                     &TFormSendElemToInd::actRefreshExecute);
    actAutoCode = FToolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), QString(), this,
                                      &TFormSendElemToInd::actAutoCodeExecute);
    layout->addWidget(FToolBar);

    auto* tableRow = new QHBoxLayout();
    lblTables = new QLabel(this);
    cmbTables = new QComboBox(this);
    cmbTables->setObjectName(QStringLiteral("cmbTables"));
    cmbTables->setMinimumWidth(200);
    lblTableNr = new QLabel(this);
    seTableNr = new QSpinBox(this);
    seTableNr->setObjectName(QStringLiteral("seTableNr"));
    seTableNr->setRange(0, TManagerSendElemToInd::TableNrLimit);
    lblMaxRecNr = new QLabel(this);
    seMaxRecNr = new QSpinBox(this);
    seMaxRecNr->setObjectName(QStringLiteral("seMaxRecNr"));
    seMaxRecNr->setRange(0, TManagerSendElemToInd::MaxRecordsLimit);
    for (QWidget* widget : {static_cast<QWidget*>(lblTables), static_cast<QWidget*>(cmbTables),
                            static_cast<QWidget*>(lblTableNr), static_cast<QWidget*>(seTableNr),
                            static_cast<QWidget*>(lblMaxRecNr), static_cast<QWidget*>(seMaxRecNr)})
        tableRow->addWidget(widget);
    tableRow->addStretch();
    layout->addLayout(tableRow);

    // The manager may still hold lists from an earlier window, so everything is flagged for
    // reloading before the grids are bound. TableId 0 stands for no table; the refresh at the end
    // of the constructor sets the real one.
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    manager->SetReloadAll();
    manager->TableId = 0;

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("splitSendElemToInd"));
    FElementsPanel = MakeCheckedGrid(split, chbIsElemCheckAll, gridElements,
                                     QStringLiteral("chbIsElemCheckAll"), QStringLiteral("gridElements"));

    auto* right = new QSplitter(Qt::Vertical, split);
    QWidget* scalesPanel =
        MakeCheckedGrid(right, chbIsScaleCheckAll, gridScales, QStringLiteral("chbIsScaleCheckAll"),
                        QStringLiteral("gridScales"));
    FGroupBar = AddToolBar(QStringLiteral("barGroups"));
    actGroupAdd = FGroupBar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString(), this,
                                       &TFormSendElemToInd::actGroupAddExecute);
    actGroupDel = FGroupBar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QString(), this,
                                       &TFormSendElemToInd::actGroupDelExecute);
    gridGroups = new TGridView(right);
    gridGroups->setObjectName(QStringLiteral("gridGroups"));
    right->addWidget(scalesPanel);
    right->addWidget(MakePanel(FGroupBar, gridGroups, right));
    // The order matters: PlaceGrids hands out its sizes by position, and the first one is meant
    // for the elements.
    split->addWidget(FElementsPanel);
    split->addWidget(right);
    layout->addWidget(split, 1);

    SetupSendGrid(gridElements, manager->GetElementsDataSource(),
                  {TElemColumns::colID, TElemColumns::colIsModified, TElemColumns::colAuthorID},
                  TElemColumns::colCustomName);
    SetupSendGrid(gridScales, manager->GetScalesDataSource(),
                  {TScaleColumns::colID, TScaleColumns::colIsModified, TScaleColumns::colAuthorID},
                  TScaleColumns::colName);
    SetupSendGrid(gridGroups, manager->GetGroupsDataSource(),
                  {TGroupColumns::colID, TGroupColumns::colIsModified, TGroupColumns::colIsDeleted,
                   TGroupColumns::colAuthorID},
                  TGroupColumns::colCustomName);
    // The captions are empty here and come from RetranslateUi, so both button delegates must exist
    // before it runs. A delegate set for a column takes precedence over the one set for the whole
    // view.
    FElemButtons = new TRowButtonsDelegate(gridElements, {});
    gridElements->View()->setItemDelegateForColumn(TElemColumns::colButtons, FElemButtons);
    connect(FElemButtons, &TRowButtonsDelegate::Clicked, this, &TFormSendElemToInd::ElementButtonClicked);
    FGroupButtons = new TRowButtonsDelegate(gridGroups, {});
    gridGroups->View()->setItemDelegateForColumn(TGroupColumns::colButtons, FGroupButtons);
    // This column has a single button, so its number is ignored and the row alone picks the group.
    connect(FGroupButtons, &TRowButtonsDelegate::Clicked, this, [this](int row, int) { SendToGroup(row); });

    connect(chbIsElemCheckAll, &QCheckBox::toggled, this, &TFormSendElemToInd::SetAllElementsActive);
    connect(chbIsScaleCheckAll, &QCheckBox::toggled, this, &TFormSendElemToInd::SetAllScalesActive);

    // Table number and record limit are the administrators' to change.
    if (!TManagerAccessGroups::GetInstance()->IsUserInAdminGroup()) {
        seTableNr->setEnabled(false);
        seMaxRecNr->setEnabled(false);
    }
    // Without an active scale there is nowhere to send to.
    const bool canSend = !TManagerScales::GetInstance()->GetActiveScales().empty();
    actSend->setVisible(canSend);
    actSend->setEnabled(canSend);
    gridGroups->View()->setColumnHidden(TGroupColumns::colButtons, !canSend);

    // The three grids and both spin boxes form one save area, because HasUnsavedEdits and Save
    // treat them as a unit.
    TSaveArea area;
    area.IsModified = [this] { return HasUnsavedEdits(); };
    // Save shows its own warning.
    area.Save = [this](TResultRec& result) { result.IsOk = Save(true); };
    area.SaveAction = actSave;
    area.Grid = gridElements;
    AddSaveArea(area);

    // The combo box must be filled before actRefreshExecute, which takes the table to load from
    // its current entry.
    FillTables();
    // FInstance is assigned only after this constructor returns, so the test for null makes the
    // callback answer false until then.
    manager->WindowEditsPending = [] { return FInstance && FInstance->HasUnsavedEdits(); };
    RetranslateUi();
    actRefreshExecute();
}

TFormSendElemToInd::~TFormSendElemToInd() {
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    // The callback goes first, so the manager can no longer ask a window that is being taken down.
    manager->WindowEditsPending = nullptr;
    // What the operator did not save goes with the window: a later request
    // must not store it.
    manager->DropEdits();
    // The data sources come from the manager and are used again by the next window, so the grids
    // let go of them before they are destroyed.
    for (TGridView* grid : {gridElements, gridScales, gridGroups})
        grid->SetSourceModel(nullptr);
}

TMasterDataGridDelegate* TFormSendElemToInd::SetupSendGrid(TGridView* grid, QAbstractItemModel* source,
                                                           const QList<int>& hidden, int stretchColumn) {
    AddGrid(grid);
    // The model has to be set before columns are hidden or given a resize mode, since the header
    // has no sections without it.
    grid->SetSourceModel(source);
    grid->SetFilterRowVisible(true);
    for (int column : hidden)
        grid->View()->setColumnHidden(column, true);
    QHeaderView* header = grid->View()->horizontalHeader();
    // With the last section's stretch off, the spare width goes to stretchColumn instead of the
    // rightmost column.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(stretchColumn, QHeaderView::Stretch);
    FitColumns(grid);
    grid->View()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    return new TMasterDataGridDelegate(grid);
}

void TFormSendElemToInd::RetranslateUi() {
    setWindowTitle(tr("Records configuration"));
    lblHeader->setText(tr("Managing of data sent to indicator"));
    FToolBar->setWindowTitle(tr("Records configuration"));
    actClose->setText(tr("Close"));
    actSave->setText(tr("Save"));
    actSend->setText(tr("Send"));
    actSendSrv->setText(tr("Send (server)"));
    actRefresh->setText(tr("Refresh"));
    actAutoCode->setText(tr("Numbering"));
    actGroupAdd->setText(tr("Add a group"));
    actGroupDel->setText(tr("Delete group"));
    lblTables->setText(tr("Select"));
    lblTableNr->setText(tr("Table no."));
    lblMaxRecNr->setText(tr("Max. records"));
    chbIsElemCheckAll->setText(tr("Check all"));
    chbIsScaleCheckAll->setText(tr("Check all"));
    FElemButtons->SetCaptions({tr("Copy name"), tr("Clear name")});
    FGroupButtons->SetCaptions({tr("Send")});
    // Must follow the captions, because the width of the button columns is computed from them.
    FitColumnsToContents();
}

void TFormSendElemToInd::FitColumnsToContents() {
    for (TGridView* grid : {gridElements, gridScales, gridGroups})
        FitColumns(grid);
    // The buttons take what their captions need.
    gridElements->View()->resizeColumnToContents(TElemColumns::colButtons);
    gridGroups->View()->resizeColumnToContents(TGroupColumns::colButtons);
}

void TFormSendElemToInd::FillTables() {
    const qint32 last = TManagerDbSettings::GetInstance()->GetLastElemTypeSendToIndIdx();
    {
        // Filling the list would otherwise announce index changes. The signal is connected only
        // after the filling, and this method runs once, from the constructor; a second call would
        // connect TableChanged twice.
        const QSignalBlocker blocker(cmbTables);
        cmbTables->clear();
        for (const TElementTypePtr& type : TManagerElemAttribTypes::GetInstance()->GetElementTypes())
            if (type->IsActive() && !type->IsDeleted())
                cmbTables->addItem(type->Name(), type->Id());
        const int stored = cmbTables->findData(last);
        // Falls back to the first entry when the stored type is no longer active or was deleted,
        // and to -1 when the list is empty, which SelectedTableId reports as 0.
        cmbTables->setCurrentIndex(stored >= 0 ? stored : (cmbTables->count() > 0 ? 0 : -1));
    }
    connect(cmbTables, &QComboBox::currentIndexChanged, this, &TFormSendElemToInd::TableChanged);
}

qint32 TFormSendElemToInd::SelectedTableId() const {
    return cmbTables->currentIndex() >= 0 ? cmbTables->currentData().toInt() : 0;
}

// Edits in the grids show up in the manager's own flag, but the spin boxes reach the manager only
// in Save, so they are compared with its values here.
bool TFormSendElemToInd::HasUnsavedEdits() const {
    const TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    return manager->IsModified() || seTableNr->value() != manager->TableNr ||
           seMaxRecNr->value() != manager->MaxRecords;
}

// Loads the selected table afresh without saving anything first. TableId is set before
// LoadTableSettings, so that the spin boxes receive the values of the table now selected.
void TFormSendElemToInd::actRefreshExecute() {
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    for (TGridView* grid : {gridElements, gridScales, gridGroups})
        grid->ClearFiltersAndSort();
    manager->TableId = SelectedTableId();
    FShownTableId = manager->TableId;
    manager->LoadTableSettings();
    seTableNr->setValue(manager->TableNr);
    seMaxRecNr->setValue(manager->MaxRecords);
    manager->SetReloadAll();
    Rebind();
}

// The getters are called for their effect and their results dropped: callers first flag what is to
// be read again, through SetReloadAll or ReloadElements. The columns are fitted last, to the new
// contents.
void TFormSendElemToInd::Rebind() {
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    manager->GetElementsDataSource();
    manager->GetScalesDataSource();
    manager->GetGroupsDataSource();
    FitColumnsToContents();
}

void TFormSendElemToInd::TableChanged(int) {
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    const qint32 selected = SelectedTableId();
    // The combo box has already moved, but TableId still names the old table, so Save stores the
    // edits where they were made. Going from table 3 to 5 saves 3 first; if that fails, the box is
    // set back to 3 with its signals blocked, so this method is not entered again.
    if (manager->TableId > 0 && manager->TableId != selected && !Save(true)) {
        // The edits belong to the table they were made in: stay there.
        const QSignalBlocker blocker(cmbTables);
        cmbTables->setCurrentIndex(cmbTables->findData(manager->TableId));
        return;
    }
    gridElements->ClearFiltersAndSort();
    manager->TableId = selected;
    FShownTableId = selected;
    manager->LoadTableSettings();
    seTableNr->setValue(manager->TableNr);
    seMaxRecNr->setValue(manager->MaxRecords);
    // A successful Save has flagged all lists already; when it was skipped, as with TableId 0,
    // only the elements are flagged here.
    manager->ReloadElements = true;
    Rebind();
}

bool TFormSendElemToInd::Save(bool showMessages) {
    // An editor still open in a grid holds a value the manager has not seen; it is posted first so
    // that it is saved too.
    PostPendingEdits();
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    manager->TableNr = seTableNr->value();
    manager->MaxRecords = seMaxRecNr->value();
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    // The lists are stored only once the table's number and limit have been.
    if (manager->SaveTableSettings())
        manager->Save(result);
    if (!result.IsOk) {
        if (showMessages && !result.Info.isEmpty())
            ShowWarningMessage(result.Info);
        FocusFailedRow(result);
        return false;
    }
    // Reloading is only flagged here. actSaveExecute, SendElements and TableChanged follow up with
    // Rebind.
    manager->SetReloadAll();
    if (TFormMainVagomir* main = TFormMainVagomir::Instance())
        main->RefreshChildForms(QStringLiteral("TFormSendElemToInd"));
    return true;
}

void TFormSendElemToInd::FocusFailedRow(const TResultRec& result) {
    TGridView* grids[] = {gridElements, gridScales, gridGroups};
    // CustomValue1 names the list that failed: 0 elements, 1 scales, 2 groups. Values outside are
    // clamped, so 7 leads to the groups and -1 to the elements. A negative Value means no
    // particular row, and then only the grid gets the focus.
    TGridView* grid = grids[qBound(0, result.CustomValue1, 2)];
    if (result.Value >= 0)
        grid->FocusSourceRow(result.Value);
    grid->View()->setFocus();
}

void TFormSendElemToInd::actSaveExecute() {
    if (Save(true))
        Rebind();
}

TSendElemResult TFormSendElemToInd::SendElements(int mode, const QString& lines, bool showMessages) {
    // A failed save returns a default result and sends nothing, so what goes out matches what is
    // stored.
    if (!Save(showMessages))
        return {};
    Rebind();
    TSendElemResult result = TManagerSendElemToInd::GetInstance()->SendLocal(mode, lines, showMessages);
    // A row of 0 or more points at the element the sending stopped at; the cursor is put on its
    // record number. Rebind ran before, so the grid shows the reloaded list.
    if (result.ElementRow >= 0) {
        gridElements->FocusSourceRow(result.ElementRow, TElemColumns::colCode);
        gridElements->View()->setFocus();
    }
    return result;
}

void TFormSendElemToInd::actSendExecute() {
    SendElements(TManagerSendElemToInd::SendChecked, QString(), true);
}

void TFormSendElemToInd::SendToGroup(int groupRow) {
    const TElementSendList& groups = TManagerSendElemToInd::GetInstance()->GetGroups();
    if (groupRow < 0 || groupRow >= static_cast<int>(groups.size()))
        return;
    // The line numbers are copied, because SendElements saves and reloads the lists, and the group
    // entry may be replaced meanwhile.
    const QString lines = groups.at(static_cast<size_t>(groupRow))->LinesNr;
    SendElements(TManagerSendElemToInd::SendToLines, lines, true);
}

void TFormSendElemToInd::actAutoCodeExecute() {
    PostPendingEdits();
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    TElementSendList& elements = manager->GetElements();
    bool changed = false;
    for (size_t position = 0; position < elements.size(); ++position) {
        // Numbers follow the list's order, not the grid's sorting: position 0 becomes "0001" and
        // position 11 "0012". Padding never cuts, so position 9999 gives the five-digit "10000".
        const QString code = QString::number(position + 1).rightJustified(4, QLatin1Char('0'));
        if (elements.at(position)->CustomCode == code)
            continue;
        elements.at(position)->SetCustomCode(code);
        changed = true;
    }
    if (!changed)
        return;
    // The codes were written straight into the elements, past the model's setData, so the data
    // source has to be told about the change and the grid made to redraw.
    manager->GetElementsDataSource()->SetModified(true);
    manager->GetElementsDataSource()->RowsChanged();
}

void TFormSendElemToInd::ElementButtonClicked(int row, int button) {
    TDataSourceSendElemToInd* source = TManagerSendElemToInd::GetInstance()->GetElementsDataSource();
    if (row < 0 || row >= source->rowCount())
        return;
    // Button 0 copies the element's own name, the other one clears the custom name. Writing
    // through setData takes the same path as typing into the cell.
    const QString name = button == 0 ? source->List().at(static_cast<size_t>(row))->Name() : QString();
    source->setData(source->index(row, TElemColumns::colCustomName), name);
}

void TFormSendElemToInd::SetAllElementsActive(bool active) {
    // Posting an open editor first keeps its older value from being written over the new tick
    // afterwards.
    PostPendingEdits();
    SetAllTicked(TManagerSendElemToInd::GetInstance()->GetElementsDataSource(), TElemColumns::colIsActive,
                 active);
}

void TFormSendElemToInd::SetAllScalesActive(bool active) {
    PostPendingEdits();
    SetAllTicked(TManagerSendElemToInd::GetInstance()->GetScalesDataSource(), TScaleColumns::colIsActive,
                 active);
}

void TFormSendElemToInd::actGroupAddExecute() {
    PostPendingEdits();
    TResultRec result;
    TManagerSendElemToInd::GetInstance()->AddGroup(result);
    // AddGroup returns the new group's row in Value; the cursor goes to its name, ready for
    // typing.
    gridGroups->FocusSourceRow(result.Value, TGroupColumns::colCustomName);
    gridGroups->View()->setFocus();
}

void TFormSendElemToInd::actGroupDelExecute() {
    PostPendingEdits();
    TResultRec result;
    // The manager decides whether the row can be deleted; its refusal comes back in the result and
    // is shown as an error.
    TManagerSendElemToInd::GetInstance()->DeleteGroup(gridGroups->CurrentSourceRow(), result);
    if (!result.IsOk)
        ShowErrorMessage(result.Info);
}

void TFormSendElemToInd::PlaceGrids() {
    auto* split = qobject_cast<QSplitter*>(FElementsPanel->parentWidget());
    if (!split)
        return;
    const int total = split->width();
    // Two thirds go to the elements: a width of 1000 gives 667 and 333. Taking the rest by
    // subtraction keeps the sum exact. This runs on each show and resize, so a divider moved by
    // hand returns to this ratio.
    const int elements = static_cast<int>(std::lround(total * 2.0 / 3.0));
    split->setSizes({elements, total - elements});
}

void TFormSendElemToInd::showEvent(QShowEvent* event) {
    TFormMasterDataList::showEvent(event);
    PlaceGrids();
}

void TFormSendElemToInd::resizeEvent(QResizeEvent* event) {
    TFormMasterDataList::resizeEvent(event);
    PlaceGrids();
}

void TFormSendElemToInd::closeEvent(QCloseEvent* event) {
    TFormMasterDataList::closeEvent(event);
    // The base class may refuse the close, so the choice is stored only once it was accepted.
    // FillTables selects this table the next time the window is built.
    if (event->isAccepted())
        TManagerDbSettings::GetInstance()->SetLastElemTypeSendToIndIdx(SelectedTableId());
}
