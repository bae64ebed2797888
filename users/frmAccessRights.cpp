/*
 * Builds and runs the window in which groups, their members and their right levels are edited.
 * Four grids show data sources obtained from TManagerAccessGroups; focusing a group sets the
 * master row of the member and right sources, so those two grids follow it. The toolbar actions
 * change the manager's data, and saving goes through its SaveGroups. Refresh and a successful save
 * set the manager's reload flag first and then bind the grids again. Open keeps a single window
 * and brings up the existing one when there is one.
 */
#include "frmAccessRights.h"

#include "cDataSourceAccess.h"
#include "cDataSourceUsers.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "frmAppMessages.h"
#include "uGridSaveHelper.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The level column: a choice of the levels of dictionary 3 (value: the
// level's ID, text: its name).
class TLevelDelegate : public QStyledItemDelegate {
public:
    TLevelDelegate(const QList<QPair<qint32, QString>>& levels, QObject* parent)
        : QStyledItemDelegate(parent), FLevels(levels) {}

    // The list is built for each edit, so levels loaded since the last one are offered without a
    // new delegate.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        for (const auto& level : FLevels)
            combo->addItem(level.second, level.first);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // findData gives -1 for a level that is not in the list, and the combo box then shows no
        // choice.
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // Without a choice nothing is written, so opening and leaving the editor on a level
        // missing from the list keeps the stored value.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
    }

private:
    // A reference to the window's own list, not a copy. It must outlive the use of the delegate,
    // and LoadLevels can replace its content at any time between edits.
    const QList<QPair<qint32, QString>>& FLevels;
};

TGridView* MakeGrid(QWidget* parent, const QString& name) {
    auto* grid = new TGridView(parent);
    // The name is also part of the layout file name, as in FormAccessRights_gridGroups. Renaming a
    // grid or the window separates it from its saved layout.
    grid->setObjectName(name);
    grid->SetFilterRowVisible(true);
    grid->View()->horizontalHeader()->setStretchLastSection(true);
    return grid;
}
} // namespace

// Becomes null by itself when the window is deleted on closing, so the next Open creates a new
// one.
QPointer<TFormAccessRights> TFormAccessRights::FInstance;

TFormAccessRights* TFormAccessRights::Open() {
    // Remembered before the window is created, because only a new window is sized below; one
    // already open keeps the size and place the user gave it.
    const bool created = !FInstance;
    if (created)
        FInstance = new TFormAccessRights();
    FInstance->ShowInWorkspace();
    if (QMdiSubWindow* frame = FInstance->SubWindow(); frame && created && frame->mdiArea()) {
        // The workspace frame starts at its own default size: a new window
        // gets the size its grids need, as far as the workspace has room.
        const QSize room = frame->mdiArea()->viewport()->size();
        // At least 1000 x 540, but never more than the workspace. A size hint of 900 x 600 in a
        // workspace of 1200 x 560 becomes 1000 x 600 and then 1000 x 560.
        frame->resize(frame->sizeHint().expandedTo(QSize(1000, 540)).boundedTo(room));
        // Uses the size just set, so it must follow the resize. With x at 300, a room 1200 wide
        // and a frame 1000 wide, x becomes 200 and the right edge stays visible. The outer qMax
        // keeps the top left corner inside when the frame is larger than the room.
        frame->move(qMax(0, qMin(frame->x(), room.width() - frame->width())),
                    qMax(0, qMin(frame->y(), room.height() - frame->height())));
    }
    return FInstance;
}

TFormAccessRights::TFormAccessRights(QWidget* parent) : TFormAncestorForMDIChild(parent) {
    setObjectName(QStringLiteral("FormAccessRights"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    resize(980, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FToolBar = new QToolBar(this);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    actAccessAddItem = FToolBar->addAction(QString(), this, &TFormAccessRights::actAccessAddItemExecute);
    actAccessDelItem = FToolBar->addAction(QString(), this, &TFormAccessRights::actAccessDelItemExecute);
    actAccessRefresh = FToolBar->addAction(QString(), this, &TFormAccessRights::actAccessRefreshExecute);
    // The lambda is needed: connected directly, triggered(bool) would pass its checked state,
    // false here, as showRemark, and the message after a successful save would not appear.
    actAccessSave = FToolBar->addAction(QString(), this, [this] { actAccessSaveExecute(); });
    FToolBar->addSeparator();
    actUserAdd = FToolBar->addAction(QString(), this, &TFormAccessRights::actUserAddExecute);
    actUserDel = FToolBar->addAction(QString(), this, &TFormAccessRights::actUserDelExecute);
    FToolBar->addSeparator();
    // Inside the workspace the surrounding frame has to be closed; without a frame the form closes
    // itself.
    actClose = FToolBar->addAction(QString(), this, [this] { SubWindow() ? SubWindow()->close() : close(); });
    actAccessAddItem->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    actAccessDelItem->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    actAccessRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    actAccessSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    actUserAdd->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    actUserDel->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    actClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    layout->addWidget(FToolBar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* groupsPane = new QSplitter(Qt::Vertical, splitter);
    gridGroups = MakeGrid(groupsPane, QStringLiteral("gridGroups"));
    auto* membersBox = new QWidget(groupsPane);
    auto* membersLayout = new QVBoxLayout(membersBox);
    membersLayout->setContentsMargins(0, 0, 0, 0);
    FMembersCaption = new QLabel(membersBox);
    membersLayout->addWidget(FMembersCaption);
    gridMembers = MakeGrid(membersBox, QStringLiteral("gridMembers"));
    membersLayout->addWidget(gridMembers);
    gridAccessRights = MakeGrid(splitter, QStringLiteral("gridAccessRights"));
    gridUsers = MakeGrid(splitter, QStringLiteral("gridUsers"));
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 4);
    splitter->setStretchFactor(2, 3);
    layout->addWidget(splitter);

    // A view does not take ownership of its delegate, so the delegate gets the view as parent and
    // is deleted with it.
    gridAccessRights->View()->setItemDelegateForColumn(TDataSourceAccessTypes::colIdStatus,
                                                       new TLevelDelegate(FLevels, gridAccessRights->View()));
    // Lets a single click or a move to the cell open the level list.
    gridAccessRights->View()->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(gridGroups, &TGridView::CurrentSourceRowChanged, this, &TFormAccessRights::OnGroupFocused);

    // Before Rebind, so the rights source already has the level names when its grid first shows
    // it.
    LoadLevels();
    Rebind();
    // Sized once the focused group's rights are listed; a saved layout wins.
    gridAccessRights->View()->resizeColumnToContents(TDataSourceAccessTypes::colName);
    for (TGridView* grid : {gridGroups, gridMembers, gridAccessRights, gridUsers})
        FLayouts.push_back(std::make_unique<TGridSaveHelper>(
            grid->Header(), true, TGridSaveHelper::LayoutFileName(objectName() + '_' + grid->objectName())));
    // With read-only access or less, the actions that change data are disabled, while Refresh and
    // Close stay available. CloseQuery looks at the Save action, so such a user is not asked about
    // saving either.
    if (TManagerAccessGroups::GetInstance()->GetAccessLevel(TManagerAccessGroups::RightAccessRights) <=
        TManagerAccessGroups::LevelReadOnly) {
        for (QAction* action : {actAccessAddItem, actAccessDelItem, actAccessSave, actUserAdd, actUserDel})
            action->setEnabled(false);
    }
    RetranslateUi();
}

TFormAccessRights::~TFormAccessRights() {
    // The layouts are taken while the grids still show their columns.
    FLayouts.clear();
    // The grids let go of the manager's sources before the edit copies behind them are cleared.
    for (TGridView* grid : {gridGroups, gridMembers, gridAccessRights, gridUsers})
        grid->SetSourceModel(nullptr);
    TManagerAccessGroups::GetInstance()->ClearEditCopies();
}

// Called at the end of the constructor and at each language change. Texts are set here and not
// where the widgets are made, so that they follow the language.
void TFormAccessRights::RetranslateUi() {
    setWindowTitle(tr("Access rights"));
    actAccessAddItem->setText(tr("Add"));
    actAccessDelItem->setText(tr("Delete"));
    actAccessRefresh->setText(tr("Refresh"));
    actAccessSave->setText(tr("Save"));
    actUserAdd->setText(tr("Add user to group"));
    actUserDel->setText(tr("Delete user from group"));
    actClose->setText(tr("Close"));
    FMembersCaption->setText(tr("Members of the group"));
    for (TGridView* grid : {gridGroups, gridMembers, gridAccessRights, gridUsers})
        grid->SetEmptyText(strtxtNoData());
}

void TFormAccessRights::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForMDIChild::changeEvent(event);
}

// One read feeds both the choices of the level editor (FLevels) and the names the rights source is
// given for its IDs, so the two agree.
void TFormAccessRights::LoadLevels() {
    TManagerAccessGroups* manager = TManagerAccessGroups::GetInstance();
    FLevels = manager->LoadLevels();
    QMap<qint32, QString> names;
    for (const auto& level : FLevels)
        names.insert(level.first, level.second);
    manager->RightsSource()->SetLevelNames(names);
}

void TFormAccessRights::Rebind() {
    TManagerAccessGroups* manager = TManagerAccessGroups::GetInstance();
    gridGroups->SetSourceModel(manager->GetGroupsSource());
    gridMembers->SetSourceModel(manager->MembersSource());
    gridAccessRights->SetSourceModel(manager->RightsSource());
    gridUsers->SetSourceModel(manager->GetSimpleUsersSource());
    // Columns can be hidden only once the grid has a model that provides them, so this follows the
    // SetSourceModel calls and is repeated at each binding.
    gridGroups->View()->setColumnHidden(TDataSourceAccessGroups::colId, true);
    gridMembers->View()->setColumnHidden(TDataSourceUsersGroups::colId, true);
    gridAccessRights->View()->setColumnHidden(TDataSourceAccessTypes::colId, true);
    gridUsers->View()->setColumnHidden(TDataSourceSimpleUsers::colId, true);
    if (manager->GroupsSource()->rowCount() > 0)
        gridGroups->FocusSourceRow(0);
    // Called directly as well as through the signal, so the members and rights are set even when
    // the focus did not change or there is no group to focus.
    OnGroupFocused(gridGroups->CurrentSourceRow());
}

// Both sources get the same row together; otherwise one group's members would stand beside another
// group's rights.
void TFormAccessRights::OnGroupFocused(int sourceRow) {
    TManagerAccessGroups* manager = TManagerAccessGroups::GetInstance();
    manager->MembersSource()->SetMasterRow(sourceRow);
    manager->RightsSource()->SetMasterRow(sourceRow);
}

// Acts only on this window's class name and only while a reload is pending, so other calls leave
// the grids and the focused group as they are.
void TFormAccessRights::RefreshIfClass(const QString& className) {
    if (className != QLatin1String("TFormAccessRights") || !TManagerAccessGroups::GetInstance()->Reload())
        return;
    Rebind();
    LoadLevels();
}

void TFormAccessRights::actAccessAddItemExecute() {
    TResultRec result;
    TManagerAccessGroups::GetInstance()->AddGroup(result);
    gridGroups->View()->setFocus();
    // AddGroup answers with the new row's index in Value, and the focus goes to its name, ready
    // for typing.
    gridGroups->FocusSourceRow(result.Value, TDataSourceAccessGroups::colName);
}

void TFormAccessRights::actAccessDelItemExecute() {
    TResultRec result;
    // A refusal without a text is passed over silently.
    TManagerAccessGroups::GetInstance()->DeleteGroup(gridGroups->CurrentSourceRow(), result);
    if (!result.IsOk && !result.Info.isEmpty())
        ShowWarningMessage(result.Info);
}

void TFormAccessRights::actAccessRefreshExecute() {
    // Filters go first, so that no reloaded row is hidden, including the first group, which Rebind
    // focuses.
    for (TGridView* grid : {gridGroups, gridMembers, gridAccessRights, gridUsers})
        grid->ClearFiltersAndSort();
    // Has to be set before Rebind, which is where the manager is asked for its sources again.
    TManagerAccessGroups::GetInstance()->SetReload(true);
    Rebind();
    LoadLevels();
}

bool TFormAccessRights::actAccessSaveExecute(bool showRemark) {
    // Taking the focus from a cell that is being edited makes its editor hand over the value, so
    // the last entry is included in the save.
    gridGroups->View()->setFocus();
    TResultRec result;
    TManagerAccessGroups* manager = TManagerAccessGroups::GetInstance();
    manager->SaveGroups(result);
    if (result.IsOk) {
        if (showRemark && !result.InfoMessage.isEmpty())
            ShowInfoMessage(result.InfoMessage);
        // After a save everything is bound again from a fresh read, so the window shows what the
        // database now holds. After a failure this is skipped, and the user's edits stay in the
        // grids for correction.
        manager->SetReload(true);
        Rebind();
        LoadLevels();
        return true;
    }
    if (!result.Info.isEmpty())
        ShowWarningMessage(result.Info);
    gridGroups->View()->setFocus();
    return false;
}

void TFormAccessRights::actUserAddExecute() {
    const int userRow = gridUsers->CurrentSourceRow();
    const TUserSimple* user = TManagerAccessGroups::GetInstance()->GetSimpleUsersSource()->User(userRow);
    if (!user) {
        ShowWarningMessage(strtxtFormAccessRights001());
        return;
    }
    // A row without a positive ID stands for no stored user and cannot become a member.
    if (user->Id() <= 0)
        return;
    TResultRec result;
    TManagerAccessGroups::GetInstance()->AddMember(user->Id(), user->Name(), result);
    // A refusal without a text is treated like a success: the focus goes to the member row in
    // Value. Only a refusal with a text brings a warning.
    if (result.IsOk || result.Info.isEmpty()) {
        gridMembers->View()->setFocus();
        gridMembers->FocusSourceRow(result.Value);
        return;
    }
    ShowWarningMessage(result.Info);
}

void TFormAccessRights::actUserDelExecute() {
    const int memberRow = gridMembers->CurrentSourceRow();
    // A negative row means that no member is focused.
    if (memberRow < 0) {
        ShowWarningMessage(strtxtManagerAccessGroup010());
        return;
    }
    TResultRec result;
    TManagerAccessGroups::GetInstance()->DeleteMember(memberRow, result);
    if (!result.IsOk && !result.Info.isEmpty())
        ShowWarningMessage(result.Info);
}

// True lets the window close. Nothing is asked when saving is disabled or nothing changed.
// Answering no also gives true, and the destructor then clears the edits.
bool TFormAccessRights::CloseQuery() {
    if (!actAccessSave->isEnabled() || !TManagerAccessGroups::GetInstance()->IsModified())
        return true;
    if (!ShowQuestionMessage(strtxtModyficationQuestion()))
        return true;
    // The window stays open when the save fails, with the warning already shown. The argument
    // false leaves out only the message about success.
    return actAccessSaveExecute(false);
}
