/*
 * Shows the users in a grid over the users manager's edit copy and passes the toolbar's actions on
 * to that manager. Changes stay in the edit copy until SaveUsers is called. A successful save
 * marks the users and access managers for reload, notifies the other list windows and binds the
 * grid again. Closing first passes CloseQuery, which offers to save modified rows; the destructor
 * then releases the layout helper, detaches the grid and empties the edit copy, in that order.
 */
#include "frmUsers.h"

#include "cDataSourceUsers.h"
#include "cManagerAccessGroups.h"
#include "cManagerUsers.h"
#include "frmAppMessages.h"
#include "uGridSaveHelper.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Typing a new password: the editor starts empty and echoes stars.
class TPasswordDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the editor widget is replaced; the inherited delegate still writes the typed text back
    // to the model through the line edit's text property.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setEchoMode(QLineEdit::Password);
        editor->setMaxLength(20);
        return editor;
    }
};

// Tells the other list windows that users changed.
void RefreshChildForms(const QString& className) {
    // Every list window gets the call and decides by className whether it is meant. Without a
    // workspace nothing happens.
    if (TMdiWorkspace* workspace = TMdiWorkspace::Instance())
        for (QWidget* child : workspace->Children())
            if (auto* form = qobject_cast<TFormAncestorForMDIChild*>(child))
                form->RefreshIfClass(className);
}
} // namespace

QPointer<TFormUsers> TFormUsers::FInstance;

// FInstance is a QPointer and the window deletes itself on close, so the pointer turns null by
// itself and the next call creates a new window. A window that is still open keeps its size and
// position.
TFormUsers* TFormUsers::Open() {
    const bool created = !FInstance;
    if (created)
        FInstance = new TFormUsers();
    FInstance->ShowInWorkspace();
    if (QMdiSubWindow* frame = FInstance->SubWindow(); frame && created && frame->mdiArea()) {
        // The workspace frame starts at its own default size: a new window
        // gets the size its grids need, as far as the workspace has room.
        const QSize room = frame->mdiArea()->viewport()->size();
        // The minimum is applied first and the room last, so the room wins: a hint of 600 x 500 in
        // a room of 1000 x 420 becomes 760 x 500 and then 760 x 420.
        frame->resize(frame->sizeHint().expandedTo(QSize(760, 440)).boundedTo(room));
        // Pulls the frame back inside: at x 300, 760 wide in a room of 1000, it moves to 240. The
        // outer qMax keeps the top left corner visible if the frame stays larger than the room.
        frame->move(qMax(0, qMin(frame->x(), room.width() - frame->width())),
                    qMax(0, qMin(frame->y(), room.height() - frame->height())));
    }
    return FInstance;
}

TFormUsers::TFormUsers(QWidget* parent) : TFormAncestorForMDIChild(parent) {
    setObjectName(QStringLiteral("FormUsers"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FToolBar = new QToolBar(this);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    actUserAdd = FToolBar->addAction(QString(), this, &TFormUsers::actUserAddExecute);
    actUserDel = FToolBar->addAction(QString(), this, &TFormUsers::actUserDelExecute);
    actUserRefresh = FToolBar->addAction(QString(), this, &TFormUsers::actUserRefreshExecute);
    actUserSave = FToolBar->addAction(QString(), this, [this] { actUserSaveExecute(); });
    FToolBar->addSeparator();
    // Within the workspace the surrounding frame has to close too; a window without a frame closes
    // itself.
    actClose = FToolBar->addAction(QString(), this, [this] { SubWindow() ? SubWindow()->close() : close(); });
    actUserAdd->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    actUserDel->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    actUserRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    actUserSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    actClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    layout->addWidget(FToolBar);

    gridUsers = new TGridView(this);
    gridUsers->setObjectName(QStringLiteral("gridUsers"));
    gridUsers->SetFilterRowVisible(true);
    gridUsers->View()->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a column delegate, so the delegate gets the view as its
    // parent and is deleted with it.
    gridUsers->View()->setItemDelegateForColumn(TDataSourceUsers::colPassword,
                                                new TPasswordDelegate(gridUsers->View()));
    layout->addWidget(gridUsers);

    // The model comes first: the header has no columns to hide or lay out before it is set.
    gridUsers->SetSourceModel(TManagerUsers::GetInstance()->GetUsersSource());
    gridUsers->View()->setColumnHidden(TDataSourceUsers::colId, true);
    FLayout = std::make_unique<TGridSaveHelper>(gridUsers->Header(), true,
                                                TGridSaveHelper::LayoutFileName(objectName()));
    // A disabled Save action also matters to CloseQuery, which then lets the window close without
    // asking.
    if (TManagerAccessGroups::GetInstance()->GetAccessLevel(TManagerAccessGroups::RightUsers) <=
        TManagerAccessGroups::LevelReadOnly) {
        actUserAdd->setEnabled(false);
        actUserDel->setEnabled(false);
        actUserSave->setEnabled(false);
    }
    RetranslateUi();
}

TFormUsers::~TFormUsers() {
    // The layout is taken while the grid still shows its columns.
    FLayout.reset();
    // The grid lets go of the manager's model before the edit copy behind it is emptied. The
    // manager is tested for null because it may already be gone when the window is destroyed.
    gridUsers->SetSourceModel(nullptr);
    if (TManagerUsers* users = TManagerUsers::GetInstance())
        users->ClearEditUsers();
}

// The actions are created without texts and get them here, at construction and again on every
// language change.
void TFormUsers::RetranslateUi() {
    setWindowTitle(tr("Users"));
    actUserAdd->setText(tr("Add"));
    actUserDel->setText(tr("Delete"));
    actUserRefresh->setText(tr("Refresh"));
    actUserSave->setText(tr("Save"));
    actClose->setText(tr("Close"));
    gridUsers->SetEmptyText(strtxtNoData());
}

void TFormUsers::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForMDIChild::changeEvent(event);
}

// Callers set the manager's reload flag first, as the source is requested again here. The explicit
// update repaints the grid even if the same model object comes back.
void TFormUsers::Rebind() {
    gridUsers->SetSourceModel(TManagerUsers::GetInstance()->GetUsersSource());
    gridUsers->View()->viewport()->update();
}

// Ignores the broadcast; after its own save the window calls Rebind directly.
void TFormUsers::RefreshIfClass(const QString&) {}

void TFormUsers::actUserAddExecute() {
    gridUsers->View()->setFocus();
    TResultRec result;
    TManagerUsers::GetInstance()->AddUser(result);
    // result.Value serves as the source row of the new user, whose first name is the first cell to
    // fill in.
    gridUsers->FocusSourceRow(result.Value, TDataSourceUsers::colFirstName);
}

void TFormUsers::actUserDelExecute() {
    gridUsers->View()->setFocus();
    TResultRec result;
    // The manager needs a row of the source model. With a filter or a sort active, the first
    // visible row may be, say, source row 5.
    TManagerUsers::GetInstance()->DeleteUser(gridUsers->CurrentSourceRow(), result);
    if (!result.IsOk && !result.Info.isEmpty())
        ShowErrorMessage(result.Info);
}

void TFormUsers::actUserRefreshExecute() {
    gridUsers->ClearFiltersAndSort();
    TManagerUsers::GetInstance()->SetReload(true);
    Rebind();
}

bool TFormUsers::actUserSaveExecute(bool showRemark) {
    // Focusing the grid closes an open cell editor, which writes its text.
    gridUsers->View()->setFocus();
    TResultRec result;
    TManagerUsers::GetInstance()->SaveUsers(result);
    if (result.IsOk) {
        if (showRemark && !result.InfoMessage.isEmpty())
            ShowInfoMessage(result.InfoMessage);
        TManagerUsers::GetInstance()->SetReload(true);
        // The access-rights window lists users too, but reloads only when its own manager was told
        // to, so this flag must be set before the broadcast.
        TManagerAccessGroups::GetInstance()->SetReload(true);
        RefreshChildForms(QStringLiteral("TFormAccessRights"));
        Rebind();
        return true;
    }
    if (!result.Info.isEmpty())
        ShowWarningMessage(result.Info);
    // A failed save may name the row at fault. With 3 rows, values 0 to 2 move the focus there; -1
    // or 3 leaves it where it was.
    const int rows = TManagerUsers::GetInstance()->EditUsers().size();
    if (result.Value >= 0 && result.Value < rows)
        gridUsers->FocusSourceRow(result.Value);
    gridUsers->View()->setFocus();
    return false;
}

// True lets the window close. Answering no drops the changes, while a failed save returns false
// and keeps the window open for correction. The save's remark is left out while closing.
bool TFormUsers::CloseQuery() {
    if (!actUserSave->isEnabled() || !TManagerUsers::GetInstance()->IsUsersModified())
        return true;
    if (!ShowQuestionMessage(strtxtModyficationQuestion()))
        return true;
    return actUserSaveExecute(false);
}
