/*
 * Lists elements in a single workspace window, opens their cards and imports contractors from a
 * text file. The rows come from a model shared through TManagerElements; a filter on the element
 * type sits between it and the grid, so the grid's source rows are rows of that filter. A reload
 * runs when the user asks, after an import that stored something, or when a card reports a change
 * and the ReloadNeeded flag is set. An import goes on after ImportFile returns and reports its end
 * through the ImportEnded signal; destroying the window cancels it.
 */
#include "frmElementList.h"

#include "cItemCustomElement.h"
#include "cManagerAccessGroups.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerElements.h"
#include "frmAppMessages.h"
#include "frmElement.h"
#include "frmMasterDataList.h"
#include "uElementFileImport.h"
#include "uExceptionHandler.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Narrows the list to one element type; type 0 shows every element.
class TElementTypeFilter : public QSortFilterProxyModel {
public:
    // The type is fixed for the life of the filter, so another type needs a new list window.
    TElementTypeFilter(qint32 type, QObject* parent) : QSortFilterProxyModel(parent), FType(type) {}

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override {
        if (FType <= 0)
            return true;
        // The comparison uses the edit role, which holds the numeric type id, while the grid shows
        // the name of the type.
        return sourceModel()
                   ->index(sourceRow, TFormElementList::colType, parent)
                   .data(Qt::EditRole)
                   .toInt() == FType;
    }

private:
    qint32 FType;
};

// Index of the contractor layout among the entries of the import menu, counted from 0, so it is
// the third.
constexpr int kLayoutContractors = 2;
} // namespace

// Becomes null by itself when the window is destroyed, so closing it by hand needs no further step
// here.
QPointer<TFormElementList> TFormElementList::FInstance;

// The type matters only when the window is created; an existing window is returned with the type
// it already has.
TFormElementList* TFormElementList::GetInstance(qint32 elementTypeId) {
    if (!FInstance)
        FInstance = new TFormElementList(elementTypeId);
    return FInstance;
}

// Deletes the window directly instead of closing it, so FInstance is null when this returns. A
// running import is cancelled by the destructor.
void TFormElementList::CloseInstance() {
    if (!FInstance)
        return;
    if (QMdiSubWindow* frame = FInstance->SubWindow())
        delete frame; // frees the window with it
    else
        delete FInstance.data();
}

TFormElementList* TFormElementList::Open(qint32 elementTypeId) {
    // The old window has to go first, or GetInstance would return it with its former type.
    CloseInstance();
    TFormElementList* form = GetInstance(elementTypeId);
    form->ShowInWorkspace();
    if (QMdiSubWindow* frame = form->SubWindow(); frame && frame->mdiArea())
        frame->resize(QSize(720, 480).boundedTo(frame->mdiArea()->viewport()->size()));
    return form;
}

TFormElementList::TFormElementList(qint32 elementTypeId) : FElementTypeId(elementTypeId) {
    setObjectName(QStringLiteral("FormElementList"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(style()->standardIcon(QStyle::SP_DirIcon));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FToolBar = new QToolBar(this);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FToolBar->setIconSize(QSize(16, 16));
    actClose = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this,
                                   [this] { SubWindow() ? SubWindow()->close() : close(); });
    actRefresh = FToolBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString(), this,
                                     &TFormElementList::actRefreshExecute);
    actAdd = FToolBar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString(), this,
                                 &TFormElementList::actAddExecute);
    actEdit = FToolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this,
                                  &TFormElementList::actEditExecute);
    // The menu is created a few lines further down; the action reads the member when it is
    // triggered, so the order does no harm.
    actImport = FToolBar->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this,
                                    [this] { FImportMenu->popup(QCursor::pos()); });
    layout->addWidget(FToolBar);
    FImportMenu = new QMenu(this);
    // The position of an entry is also the layout number given to ImportFile, and RetranslateUi
    // sets the texts by the same positions.
    for (int entry = 0; entry < 3; ++entry) {
        QAction* action = FImportMenu->addAction(QString(), this, [this, entry] { ChooseImportFile(entry); });
        action->setVisible(entry == kLayoutContractors && elementTypeId == TElementIds::TypeContractors);
        FLayoutEntries.append(action);
    }

    gridElements = new TGridView(this);
    gridElements->setObjectName(QStringLiteral("gridElements"));
    gridElements->SetFilterRowVisible(true);
    layout->addWidget(gridElements, 1);
    TDataSourceElements* source = TManagerElements::GetInstance()->GetDataSourceElements();
    for (int column = 0; column < source->columnCount(); ++column) {
        const bool text = column == colCode || column == colName;
        source->setHeaderData(column, Qt::Horizontal, int(text ? TFilterKind::Contains : TFilterKind::None),
                              ListKit::ColumnFilterRole);
    }
    // For the grid this filter is the source model. That is why ElementIdAt looks up its rows in
    // the filter and not in the manager's model.
    FTypeFilter = new TElementTypeFilter(elementTypeId, this);
    FTypeFilter->setSourceModel(source);
    gridElements->SetSourceModel(FTypeFilter);
    gridElements->SetEmptyText(strtxtNoData());
    // The name takes the room the code, the type and the flag leave; the
    // last column stretching instead left the name clipped at its default.
    QHeaderView* header = gridElements->View()->horizontalHeader();
    header->setStretchLastSection(false);
    for (int column : {int(colCode), int(colType), int(colActive)})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(colName, QHeaderView::Stretch);
    // The list is read-only: no edit triggers and a guard that always refuses. The delegate serves
    // to show type names in place of ids; changes are made in the element card.
    gridElements->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column : {int(colId), 5, 6, 7})
        gridElements->View()->setColumnHidden(column, true);
    // The code column appears for contractors and products and is hidden for all other types,
    // including type 0.
    gridElements->View()->setColumnHidden(colCode, elementTypeId != TElementIds::TypeContractors &&
                                                       elementTypeId != TElementIds::TypeProducts);
    auto* delegate = new TMasterDataGridDelegate(gridElements);
    delegate->SetComboColumn(colType, [this](int) { return FElementTypes; });
    delegate->SetGuard([](int, int) { return false; });
    connect(gridElements->View(), &QAbstractItemView::doubleClicked, this, [this] { actEditExecute(); });
    FillElementTypeItems();

    const bool contractors = elementTypeId == TElementIds::TypeContractors;
    actImport->setVisible(contractors);
    const int level =
        TManagerAccessGroups::GetInstance()->GetAccessLevel(TManagerAccessGroups::RightElements);
    // Adding needs write access; importing creates and renames contractors in
    // bulk, so it needs full access.
    actAdd->setEnabled(level > TManagerAccessGroups::LevelReadOnly);
    actImport->setEnabled(contractors && level >= TManagerAccessGroups::LevelFull);
    RetranslateUi();
}

// An import still running is destroyed before the members its callbacks use.
TFormElementList::~TFormElementList() {
    if (IsImporting()) {
        // Cut short: its transaction rolls back, so nothing is half imported.
        FImport.reset();
        // The end callback of the import will not run any more, so the progress begun in
        // ImportFile is closed here.
        TManagerElements::GetInstance()->EndProgress(FImportProgressCreated);
        TExceptionLog::Write(QStringLiteral("The element import was cancelled: its window closed before it "
                                            "ended; nothing of the file was imported"),
                             QStringLiteral("TFormElementList"), QString());
    }
    // The model belongs to the manager and is shared, so the grid is detached before the window's
    // children are deleted.
    gridElements->SetSourceModel(nullptr);
}

// The import object stays after its first run, so its existence alone does not mean that an import
// is running.
bool TFormElementList::IsImporting() const {
    return FImport && FImport->IsRunning();
}

void TFormElementList::RetranslateUi() {
    setWindowTitle(tr("Elements list"));
    FToolBar->setWindowTitle(tr("Elements list"));
    actClose->setText(tr("Close"));
    actRefresh->setText(tr("Refresh"));
    actAdd->setText(tr("Add"));
    actEdit->setText(tr("Edit"));
    actImport->setText(tr("Import"));
    FLayoutEntries[0]->setText(tr("Code;Desc;Quantity"));
    FLayoutEntries[1]->setText(tr("Name;Number;Barcode;Volume;Tare"));
    FLayoutEntries[2]->setText(tr("Code;Name;Street;Postcode;City"));
    const QStringList captions{tr("ID"), tr("Code"), tr("Element name"), tr("Element type"), tr("Active")};
    // The captions go into the shared source model behind the filter.
    for (int column = 0; column < captions.size(); ++column)
        FTypeFilter->sourceModel()->setHeaderData(column, Qt::Horizontal, captions.at(column));
}

void TFormElementList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForMDIChild::changeEvent(event);
}

void TFormElementList::FillElementTypeItems() {
    FElementTypes.clear();
    for (const TElementTypePtr& type : TManagerElemAttribTypes::GetInstance()->GetElementTypes())
        FElementTypes.append({type->Id(), type->Name()});
}

// Takes a row of the type filter. With three rows, 0 to 2 are valid; any other row, such as -1 for
// no selection, gives 0, which means no element.
qint32 TFormElementList::ElementIdAt(int sourceRow) const {
    if (sourceRow < 0 || sourceRow >= FTypeFilter->rowCount())
        return 0;
    return FTypeFilter->index(sourceRow, colId).data(Qt::EditRole).toInt();
}

// Other windows trigger this without clearing, so the user's filters and sorting survive a save in
// a card. Type names are read again too, and the filter is applied last, when the new data is
// there.
void TFormElementList::Reload(bool clearFilters) {
    if (clearFilters)
        gridElements->ClearFiltersAndSort();
    TDataSourceElements* source = TManagerElements::GetInstance()->GetDataSourceElements();
    source->DataChanged();
    FillElementTypeItems();
    FTypeFilter->invalidate();
}

void TFormElementList::actRefreshExecute() {
    // The flag is set first so that the reload does not settle for the data already held.
    TManagerElements::GetInstance()->ReloadNeeded = true;
    Reload(true);
}

// The name must match the one the element card sends. The flag avoids a reload when nothing has
// changed.
void TFormElementList::RefreshIfClass(const QString& className) {
    if (className == QLatin1String("TFormElementList") && TManagerElements::GetInstance()->ReloadNeeded)
        Reload(false);
}

void TFormElementList::actAddExecute() {
    TFormElement::CreateChild(FElementTypeId, 0);
}

void TFormElementList::actEditExecute() {
    const qint32 id = ElementIdAt(gridElements->CurrentSourceRow());
    if (id <= 0)
        return;
    // An open card is raised instead of opening a second one, so that one element is not edited in
    // two cards. Type 0 is enough for an existing element.
    if (!TFormElement::BringToFront(id))
        TFormElement::CreateChild(0, id);
}

void TFormElementList::ChooseImportFile(int layout) {
    const QString fileName =
        QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.txt *.csv;;*.txt;;*.csv"));
    // Cancelling the file dialog gives an empty name, and nothing starts.
    if (!fileName.isEmpty())
        ImportFile(layout, fileName);
}

// Returns whether the import has started, not whether it succeeded; the result comes later through
// ImportEnded. A second import is refused while one is running.
bool TFormElementList::ImportFile(int layout, const QString& fileName) {
    if (IsImporting())
        return false;
    TResultRec read;
    const QStringList lines = TManagerElements::ReadImportFile(fileName, read);
    if (!read.IsOk) {
        if (!read.Info.isEmpty())
            ShowWarningMessage(read.Info);
        return false;
    }
    if (!QFile::exists(fileName))
        return false;
    if (!FImport)
        FImport = std::make_unique<TElementFileImport>();
    TManagerElements* manager = TManagerElements::GetInstance();
    // The returned value is kept because EndProgress needs it, whether the import ends, does not
    // start or is cut short by the destructor.
    FImportProgressCreated = manager->BeginProgress(int(lines.size()));
    QString error;
    const bool started = FImport->Start(
        FElementTypeId, layout, lines, QFileInfo(fileName).fileName(),
        [manager](const QString& text) { manager->ShowImportProgress(text); },
        [this, manager](const TResultRec& result, int count) {
            // The progress display ends before any message is shown.
            manager->EndProgress(FImportProgressCreated);
            if (!result.IsOk) {
                if (!result.Info.isEmpty())
                    ShowWarningMessage(result.Info);
                // Listeners get a signal after a failure too, with 0 as the count.
                emit ImportEnded(0);
                return;
            }
            // With a count of 0 the list keeps its filters; from 1 on it is reloaded and they are
            // cleared, so that new rows are not hidden by them.
            if (count > 0)
                actRefreshExecute();
            // Lines refused for a text the database cannot store, with their places.
            if (!result.InfoMessage.isEmpty())
                ShowWarningMessage(result.InfoMessage);
            emit ImportEnded(count);
        },
        error);
    // When the start is refused, the progress begun above has to be ended here.
    if (!started) {
        manager->EndProgress(FImportProgressCreated);
        if (!error.isEmpty())
            ShowWarningMessage(error);
    }
    return started;
}
