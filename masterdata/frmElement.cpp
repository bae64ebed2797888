/*
 * Shows one element as a card with a header, one editor frame per attribute, and file and picture
 * pages when its type has such attributes. The constructor builds empty widgets; the first
 * showEvent loads the element through Refresh, which builds the frames, and then applies the
 * user's rights. Frames and grids edit the objects held by FElement directly, so frames have to be
 * freed before the attribute values are loaded again. Saving, closing and adding or deleting files
 * first call PostPendingInput, so that a cell still being edited counts. The same card works in
 * the workspace or in a modal dialog, and Finish closes it in the way each needs.
 */
#include "frmElement.h"

#include "cItemCustomElement.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomElement.h"
#include "cManagerElements.h"
#include "frameAttributeComboBox.h"
#include "frameAttributeFactory.h"
#include "frameAttributeMain.h"
#include "frmAppMessages.h"
#include "frmMasterDataList.h"
#include "uAttributeDataType.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The values are column positions in the source model of the files grid. They must keep the order
// of the captions in RetranslateUi.
enum TFileColumn { colFileId = 0, colFileName = 1, colFileType = 2, colFileDescription = 3, colFileSize = 4 };
enum TPictureColumn { colPicId = 0, colPicImage = 1, colPicName = 2, colPicType = 3, colPicDescription = 4 };

// The thumbnail column of the pictures grid.
class TThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Decodes the picture from the bytes of the cell at each paint and keeps nothing between
    // calls, so a changed cell needs no cache to be cleared.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QImage image;
        image.loadFromData(index.data(Qt::EditRole).toByteArray());
        // Empty bytes or an unreadable format give a null image, and the cell stays blank.
        if (image.isNull())
            return;
        // The picture fits the cell without distortion: 400 x 300 in a cell of 100 x 80 is scaled
        // by 0.25 to 100 x 75. A smaller picture is enlarged in the same way.
        const QImage scaled = image.scaled(option.rect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter->drawImage(option.rect.topLeft(), scaled);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, 75}; }
};

// Both ends belong to the range: types 4, 5, 6 and 7 give true, 3 and 8 give false.
bool NameInUpperCase(qint32 elementTypeId) {
    return elementTypeId >= 4 && elementTypeId <= 7;
}

// Changes the text instead of refusing it. The line edit takes over the string the validator has
// rewritten, so lower case typed or pasted appears in capitals at once.
class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Tells the element list that elements changed.
void RefreshElementLists() {
    // Without a workspace there is nobody to tell. Each child decides by the class name whether it
    // is meant; cards ignore the call, so their unsaved edits stay. The element list also looks at
    // ReloadNeeded, so callers must set that flag first.
    if (TMdiWorkspace* workspace = TMdiWorkspace::Instance())
        for (QWidget* child : workspace->Children())
            if (auto* form = qobject_cast<TFormAncestorForMDIChild*>(child))
                form->RefreshIfClass(QStringLiteral("TFormElementList"));
}
} // namespace

// The card deletes itself when it closes, so the returned pointer must not be kept beyond that.
TFormElement* TFormElement::CreateChild(qint32 elementTypeId, qint32 elementId) {
    auto* card = new TFormElement(true, elementTypeId, elementId);
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->ShowInWorkspace();
    // The size is cut to the visible workspace: in a viewport of 800 x 500 the card opens with 620
    // x 500.
    if (QMdiSubWindow* frame = card->SubWindow(); frame && frame->mdiArea())
        frame->resize(QSize(620, 560).boundedTo(frame->mdiArea()->viewport()->size()));
    return card;
}

// The dialog lives on the stack and is the card's parent, so both end with this call. Being the
// parent also matters to Finish, which finds the dialog there and accepts or rejects it. The
// result is true after a save; cancelling or deleting the element gives false.
bool TFormElement::ShowModalCard(QWidget* owner, qint32 elementTypeId, qint32 elementId) {
    QDialog dialog(owner ? owner : TFormAppMessages::FindMainWindow());
    dialog.setObjectName(QStringLiteral("dlgElement"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* card = new TFormElement(false, elementTypeId, elementId, &dialog);
    layout->addWidget(card);
    dialog.setWindowTitle(card->windowTitle());
    // The element is loaded when the card is first shown, and its name reaches the title only
    // then, so the dialog has to follow later changes.
    connect(card, &QWidget::windowTitleChanged, &dialog, &QDialog::setWindowTitle);
    dialog.resize(600, 540);
    return dialog.exec() == QDialog::Accepted;
}

bool TFormElement::BringToFront(qint32 elementId) {
    TMdiWorkspace* workspace = TMdiWorkspace::Instance();
    // A card for a new element has id 0. Without this check, asking for 0 would find an unsaved
    // card.
    if (!workspace || elementId <= 0)
        return false;
    for (QWidget* child : workspace->Children())
        if (auto* card = qobject_cast<TFormElement*>(child); card && card->GetElementId() == elementId) {
            workspace->AddChild(card); // an open child is brought to the front
            return true;
        }
    return false;
}

void TFormElement::Register() {
    // Hands over two callbacks, one to open the modal card and one to raise an open one, so the
    // combo frames need not know this class.
    TAttributeComboWindows::SetElementCard(
        [](QWidget* owner, qint32 idElementType, qint32 idElement) {
            return ShowModalCard(owner, idElementType, idElement);
        },
        [](qint32 idElement) { return BringToFront(idElement); });
}

QString TFormElement::PictureFilter() {
    return tr("Pictures") + QStringLiteral(" (*.jpg *.jpeg *.bmp)");
}

// Builds the widgets, models and delegates without loading anything. FElement exists before the
// body runs because the grids take their models from it.
TFormElement::TFormElement(bool mdiMode, qint32 elementTypeId, qint32 elementId, QWidget* parent)
    : TFormAncestorForMDIChild(parent), FMdiMode(mdiMode), FElement(std::make_unique<TCustomElement>()) {
    setObjectName(QStringLiteral("FormElement"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
    FElement->SetId(elementId);
    // The given type counts for a new element alone. For an existing one it is ignored, and the
    // element list passes 0 there.
    if (elementId == 0)
        FElement->SetIdElementType(elementTypeId);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FToolBar = new QToolBar(this);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FToolBar->setIconSize(QSize(16, 16));
    // Actions start without text; RetranslateUi at the end of the constructor fills in text and
    // tooltip.
    const auto add = [this](QStyle::StandardPixmap icon, auto slot) {
        return FToolBar->addAction(style()->standardIcon(icon), QString(), this, slot);
    };
    actClose = add(QStyle::SP_DialogCloseButton, [this] { SubWindow() ? SubWindow()->close() : close(); });
    actRefresh = add(QStyle::SP_BrowserReload, [this] { Refresh(); });
    actDelete = add(QStyle::SP_TrashIcon, [this] { actDeleteExecute(); });
    actAddFile = add(QStyle::SP_FileIcon, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QString(), QString(), tr("All files") + " (*)");
        if (!path.isEmpty())
            AddFile(path);
    });
    actDeleteFile = add(QStyle::SP_DialogDiscardButton, [this] { actDeleteFileExecute(); });
    actSaveFile = add(QStyle::SP_DialogSaveButton, [this] { actSaveFileExecute(); });
    actOpenFile = add(QStyle::SP_DialogOpenButton, [this] { actOpenFileExecute(); });
    actAddPicture = add(QStyle::SP_FileIcon, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), PictureFilter());
        if (!path.isEmpty())
            AddPicture(path);
    });
    actDeletePicture = add(QStyle::SP_DialogDiscardButton, [this] { actDeletePictureExecute(); });
    actSavePicture = add(QStyle::SP_DialogSaveButton, [this] { actSavePictureExecute(); });
    actOpenPicture = add(QStyle::SP_DialogOpenButton, [this] { actOpenPictureExecute(); });
    FToolBar->addSeparator();
    actSave = add(QStyle::SP_DialogApplyButton, [this] { actSaveExecute(); });
    layout->addWidget(FToolBar);

    pageMain = new QTabWidget(this);
    pageMain->setObjectName(QStringLiteral("pageMain"));
    pageMain->setTabPosition(QTabWidget::East);
    tabData = new QWidget(pageMain);
    auto* dataLayout = new QVBoxLayout(tabData);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    scrollBoxData = new QScrollArea(tabData);
    scrollBoxData->setObjectName(QStringLiteral("scrollBoxData"));
    scrollBoxData->setFrameShape(QFrame::NoFrame);
    scrollBoxData->setWidgetResizable(true);
    FFramesHost = new QWidget(scrollBoxData);
    FFramesLayout = new QVBoxLayout(FFramesHost);
    FFramesLayout->setContentsMargins(2, 2, 2, 2);
    FFramesLayout->setSpacing(0);
    // The stretch stays the last entry of the layout and keeps the frames at the top. New frames
    // therefore go in by position, in front of it, and are not appended.
    FFramesLayout->addStretch();
    scrollBoxData->setWidget(FFramesHost);
    dataLayout->addWidget(scrollBoxData);

    tabFiles = new QWidget(pageMain);
    auto* filesLayout = new QVBoxLayout(tabFiles);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    gridFiles = new TGridView(tabFiles);
    gridFiles->setObjectName(QStringLiteral("gridFiles"));
    gridFiles->SetFilterRowVisible(true);
    filesLayout->addWidget(gridFiles);
    tabPictures = new QWidget(pageMain);
    auto* picturesLayout = new QVBoxLayout(tabPictures);
    picturesLayout->setContentsMargins(0, 0, 0, 0);
    gridPictures = new TGridView(tabPictures);
    gridPictures->setObjectName(QStringLiteral("gridPictures"));
    picturesLayout->addWidget(gridPictures);
    // Only the data page starts as a tab. The other two pages exist already, and
    // BuildAttributeFrames adds or removes their tabs as the element type requires.
    pageMain->addTab(tabData, QString());
    layout->addWidget(pageMain, 1);

    FBottomPanel = new QWidget(this);
    auto* bottom = new QHBoxLayout(FBottomPanel);
    bottom->addStretch();
    btnOk = new QPushButton(FBottomPanel);
    btnCancel = new QPushButton(FBottomPanel);
    btnCancel->setShortcut(Qt::Key_Escape);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    layout->addWidget(FBottomPanel);
    connect(btnOk, &QPushButton::clicked, this, &TFormElement::actOkExecute);
    connect(btnCancel, &QPushButton::clicked, this, [this] { Finish(false); });
    // The workspace card saves with the toolbar action, the dialog with Ok. Ok and Cancel are
    // disabled as well as hidden in the workspace, and the grid guard below relies on that state
    // of Ok.
    FBottomPanel->setVisible(!mdiMode);
    btnOk->setEnabled(!mdiMode);
    btnCancel->setEnabled(!mdiMode);
    actSave->setVisible(mdiMode);
    connect(pageMain, &QTabWidget::currentChanged, this, &TFormElement::PageChanged);

    gridFiles->SetSourceModel(FElement->GetDataSourceFiles());
    gridPictures->SetSourceModel(FElement->GetDataSourcePictures());
    // All column filters are switched off first, then the file name and the description get a text
    // filter back.
    for (TGridView* grid : {gridFiles, gridPictures}) {
        QAbstractItemModel* source = grid->SourceModel();
        for (int column = 0; column < source->columnCount(); ++column)
            source->setHeaderData(column, Qt::Horizontal, int(TFilterKind::None), ListKit::ColumnFilterRole);
    }
    for (int column : {colFileName, colFileDescription})
        gridFiles->SourceModel()->setHeaderData(column, Qt::Horizontal, int(TFilterKind::Contains),
                                                ListKit::ColumnFilterRole);
    // The model was already set before its filter kinds changed. Taking it away and setting it
    // again makes the grid take it up with the kinds now in place.
    gridFiles->SetSourceModel(nullptr);
    gridFiles->SetSourceModel(FElement->GetDataSourceFiles());
    for (int column : {int(colFileId), int(colFileSize), 5, 6})
        gridFiles->View()->setColumnHidden(column, true);
    for (int column : {int(colPicId), 5, 6, 7})
        gridPictures->View()->setColumnHidden(column, true);
    gridFiles->View()->horizontalHeader()->setStretchLastSection(true);
    gridPictures->View()->horizontalHeader()->setStretchLastSection(true);
    // A row height of 80 leaves room for the 75 that the thumbnail delegate asks for.
    gridPictures->View()->verticalHeader()->setDefaultSectionSize(80);
    gridFiles->SetEmptyText(strtxtNoData());
    gridPictures->SetEmptyText(strtxtNoData());
    FFilesDelegate = new TMasterDataGridDelegate(gridFiles);
    // The list is fetched when the delegate asks for it, so the combo follows FFileTypes after a
    // change of the element type.
    FFilesDelegate->SetComboColumn(colFileType, [this](int) { return FFileTypes; });
    FFilesDelegate->SetTextColumn(colFileDescription, 500, false);
    FPicturesDelegate = new TMasterDataGridDelegate(gridPictures);
    FPicturesDelegate->SetComboColumn(colPicType, [this](int) { return FPictureTypes; });
    FPicturesDelegate->SetTextColumn(colPicDescription, 500, false);
    gridPictures->View()->setItemDelegateForColumn(colPicImage, new TThumbnailDelegate(gridPictures->View()));
    // Cells can be edited while one of the two ways to save is enabled. In the workspace that is
    // actSave; in the dialog both are on. ApplyRights turns off both, which makes the grids
    // read-only too.
    const auto guard = [this](int, int) { return actSave->isEnabled() || btnOk->isEnabled(); };
    FFilesDelegate->SetGuard(guard);
    FPicturesDelegate->SetGuard(guard);

    // Has to follow the setting of the models, because the column captions are written into them.
    RetranslateUi();
    // The first tab was added before currentChanged was connected, so the actions have to be
    // matched to the page once by hand.
    PageChanged();
}

// The members, FElement among them, are destroyed before the base class deletes the child widgets.
// So the grids let go of the element's models, and the frames, which hold pointers to its values,
// are deleted while the element still exists.
TFormElement::~TFormElement() {
    gridFiles->SetSourceModel(nullptr);
    gridPictures->SetSourceModel(nullptr);
    FreeAttributeFrames();
    delete FHeader.data();
}

qint32 TFormElement::GetElementId() const {
    return FElement->Id();
}

// Sets all texts again and can run at any time after construction. Refresh and
// BuildAttributeFrames call it too, for the title after loading and for tabs added with empty
// text.
void TFormElement::RetranslateUi() {
    const auto set = [](QAction* action, const QString& text) {
        action->setText(text);
        action->setToolTip(text);
    };
    set(actClose, tr("Close"));
    set(actRefresh, tr("Refresh"));
    set(actDelete, tr("Delete"));
    set(actAddFile, tr("Add file"));
    set(actDeleteFile, tr("Delete file"));
    set(actSaveFile, tr("Save file"));
    set(actOpenFile, tr("Open file"));
    set(actAddPicture, tr("Add picture"));
    set(actDeletePicture, tr("Delete picture"));
    set(actSavePicture, tr("Save picture"));
    set(actOpenPicture, tr("Open picture"));
    set(actSave, tr("Save"));
    btnOk->setText(tr("Ok"));
    btnCancel->setText(tr("Cancel"));
    pageMain->setTabText(pageMain->indexOf(tabData), tr("Data"));
    // A page that is not a tab at present has index -1 and is passed over; it gets its title when
    // it is added.
    if (pageMain->indexOf(tabFiles) >= 0)
        pageMain->setTabText(pageMain->indexOf(tabFiles), tr("Files"));
    if (pageMain->indexOf(tabPictures) >= 0)
        pageMain->setTabText(pageMain->indexOf(tabPictures), tr("Pictures"));
    QAbstractItemModel* files = gridFiles->SourceModel();
    const QStringList fileCaptions{tr("ID"), tr("File name"), tr("File type"), tr("Description"),
                                   tr("Size [kB]")};
    for (int column = 0; files && column < fileCaptions.size(); ++column)
        files->setHeaderData(column, Qt::Horizontal, fileCaptions.at(column));
    QAbstractItemModel* pictures = gridPictures->SourceModel();
    const QStringList pictureCaptions{tr("ID"),   tr("Picture"),     tr("Name"),
                                      tr("Type"), tr("Description"), tr("Size")};
    for (int column = 0; pictures && column < pictureCaptions.size(); ++column)
        pictures->setHeaderData(column, Qt::Horizontal, pictureCaptions.at(column));
    // A new element has no positive id yet, so the title does not show a name for it.
    setWindowTitle(FElement->Id() > 0 ? tr("Element %1").arg(FElement->Name()) : tr("New element..."));
}

void TFormElement::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForMDIChild::changeEvent(event);
}

// Loads on the first show only. The card can be shown again later, and loading each time would
// throw away unsaved edits.
void TFormElement::showEvent(QShowEvent* event) {
    TFormAncestorForMDIChild::showEvent(event);
    if (FRightsApplied)
        return;
    FRightsApplied = true;
    Refresh();
    // Rights depend on the author of the element, so they are checked after loading.
    ApplyRights();
    if (FHeader)
        FHeader->FocusEditor();
}

// Turns off everything that changes the element. Saving a file to disk or opening it stays
// possible, as do closing and refreshing. Nothing here enables the actions again, so a later
// Refresh leaves the card read-only.
void TFormElement::ApplyRights() {
    if (TManagerAccessGroups::GetInstance()->CanModify(FElement->IdAuthor(),
                                                       TManagerCustomElement::RightElements))
        return;
    for (QAction* action : {actSave, actDelete, actAddFile, actDeleteFile, actAddPicture, actDeletePicture})
        action->setEnabled(false);
    btnOk->setEnabled(false);
}

// Drops what was typed and not saved, without asking.
void TFormElement::Refresh() {
    // The frames point into the attribute values, so they must be gone before the loading below
    // replaces those values.
    FreeAttributeFrames();
    delete FHeader.data();
    TManagerCustomElement* manager = TManagerCustomElement::GetInstance();
    // A new element with a type gets the attribute values of that type. Without a type, only the
    // header appears until the user chooses one.
    if (FElement->Id() <= 0) {
        if (FElement->IdElementType() > 0)
            manager->GetElemAttribTypeValues(FElement->IdElementType(), FElement->AttrValues());
    } else {
        TResultRec result;
        // A failed load is reported, and the card is still built from what the element holds.
        manager->LoadElement(*FElement, result);
        if (!result.IsOk && !result.Info.isEmpty())
            ShowWarningMessage(result.Info);
    }
    RetranslateUi();
    BuildFrames();
    for (TGridView* grid : {gridFiles, gridPictures})
        grid->ClearFiltersAndSort();
    FElement->GetDataSourceFiles()->DataChanged();
    FElement->GetDataSourcePictures()->DataChanged();
}

// Expects the former header and frames to be deleted already, because it simply puts a new header
// at the top.
void TFormElement::BuildFrames() {
    FHeader = new TFormAttributeMain(FFramesHost, FElement.get());
    FHeader->SetOnElementTypeChanged([this](QObject*) { ElementTypeChanged(); });
    FHeader->OnEditorKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers) {
        FrameKeyDown(FHeader, key);
    };
    // The validator belongs to the line edit and goes away with it when the header is rebuilt.
    if (NameInUpperCase(FElement->IdElementType()))
        FHeader->edtElementName->setValidator(new TUpperCaseValidator(FHeader->edtElementName));
    FFramesLayout->insertWidget(0, FHeader);
    FHeader->setVisible(true);
    if (FElement->IdElementType() > 0)
        BuildAttributeFrames();
}

// Sorts the attribute values into three groups. File and picture attributes become choices in the
// type columns of the grids, and the others get an editor frame each.
void TFormElement::BuildAttributeFrames() {
    FFileTypes.clear();
    FPictureTypes.clear();
    // With the header at position 0, the first frame goes to 1 and the next to 2, which keeps the
    // order of the values and pushes the stretch down.
    int position = FFramesLayout->indexOf(FHeader) + 1;
    for (const TElemAttribTypeValuePtr& value : FElement->AttrValues()) {
        const qint32 dataType = value->IdDataType();
        if (dataType == TAttributeDataType::Files) {
            FFileTypes.append({value->IdAttributeType(), value->Name()});
        } else if (dataType == TAttributeDataType::Pictures) {
            FPictureTypes.append({value->IdAttributeType(), value->Name()});
        } else if (TFormAncestorForAttribute* frame =
                       CreateAttributeFrame(dataType, FFramesHost, 1, value.get())) {
            frame->OnEditorKeyDown = [this, frame](QWidget*, int& key, Qt::KeyboardModifiers) {
                FrameKeyDown(frame, key);
            };
            FFramesLayout->insertWidget(position++, frame, 0, Qt::AlignLeft);
            frame->setVisible(true);
            FFrames.append(frame);
        }
        value->SetIsModified(false);
    }
    // Setting up a frame must not count as an edit, or CloseQuery would ask about a card nobody
    // touched. The second pass also covers a value marked while a later frame was being built.
    for (const TElemAttribTypeValuePtr& value : FElement->AttrValues())
        value->SetIsModified(false);
    // Adds or removes the tab only when its state differs, so repeated calls do no harm. removeTab
    // does not delete the page, so its grid survives and can be shown again.
    const auto showPage = [this](QWidget* page, bool show) {
        const int index = pageMain->indexOf(page);
        if (show && index < 0)
            pageMain->addTab(page, QString());
        else if (!show && index >= 0)
            pageMain->removeTab(index);
        // A page without a tab, or behind another one, must stay hidden; otherwise it would be
        // drawn over the current page as a child of the tab widget.
        page->setVisible(show && pageMain->currentWidget() == page);
    };
    showPage(tabFiles, !FFileTypes.isEmpty());
    showPage(tabPictures, !FPictureTypes.isEmpty());
    RetranslateUi();
}

// A frame deleted elsewhere has left a null QPointer, and deleting null does nothing.
void TFormElement::FreeAttributeFrames() {
    for (const QPointer<TFormAncestorForAttribute>& frame : FFrames)
        delete frame.data();
    FFrames.clear();
}

// Leaves out frames that no longer exist, so the positions count living frames in their order on
// the card.
QList<TFormAncestorForAttribute*> TFormElement::AttributeFrames() const {
    QList<TFormAncestorForAttribute*> frames;
    for (const QPointer<TFormAncestorForAttribute>& frame : FFrames)
        if (frame)
            frames.append(frame);
    return frames;
}

// Files and pictures refer to attributes of the former type, so they are cleared first. The frames
// go before the values they point to are replaced. The header stays, because this call comes from
// its own callback.
void TFormElement::ElementTypeChanged() {
    TManagerCustomElement* manager = TManagerCustomElement::GetInstance();
    manager->ClearFiles(*FElement);
    manager->ClearPictures(*FElement);
    FreeAttributeFrames();
    manager->GetElemAttribTypeValues(FElement->IdElementType(), FElement->AttrValues());
    BuildAttributeFrames();
}

// Enter and Tab move from the header through the frames in order. The header counts as index -1,
// so its successor is frame 0. With three frames, the last has index 2, and 3 is out of range, so
// the key keeps its usual effect there.
void TFormElement::FrameKeyDown(QWidget* frame, int& key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return;
    const QList<TFormAncestorForAttribute*> frames = AttributeFrames();
    const int index =
        frame == FHeader ? -1 : int(frames.indexOf(static_cast<TFormAncestorForAttribute*>(frame)));
    // An unknown frame also gives -1 and would otherwise be treated like the header.
    if (frame != FHeader && index < 0)
        return;
    if (index + 1 < frames.size()) {
        frames.at(index + 1)->FocusEditor();
        // Zero tells the caller that the key has been used up.
        key = 0;
    }
}

// Shows just the actions that fit the current page. Deleting the element is offered on the data
// page alone, where it cannot be confused with deleting a file or a picture.
void TFormElement::PageChanged() {
    QWidget* page = pageMain->currentWidget();
    actDelete->setVisible(page == tabData);
    for (QAction* action : {actAddFile, actDeleteFile, actSaveFile, actOpenFile})
        action->setVisible(page == tabFiles);
    for (QAction* action : {actAddPicture, actDeletePicture, actSavePicture, actOpenPicture})
        action->setVisible(page == tabPictures);
}

// Brings input that is still in an editor into the element. It has to run before the element is
// saved or checked for changes.
void TFormElement::PostPendingInput() {
    FFilesDelegate->PostPendingEdit();
    FPicturesDelegate->PostPendingEdit();
    // Frames write on every change; moving the focus ends an open editor.
    if (pageMain->currentWidget() == tabData)
        scrollBoxData->setFocus();
}

// On success the reload flag is set before the lists are told, because they skip the reload
// without it. On failure the method returns false and the element keeps its edits.
bool TFormElement::SaveElement() {
    PostPendingInput();
    TResultRec result;
    TManagerCustomElement::GetInstance()->SaveElement(*FElement, result);
    if (result.IsOk) {
        TManagerElements::GetInstance()->ReloadNeeded = true;
        RefreshElementLists();
        return true;
    }
    if (!result.Info.isEmpty())
        ShowWarningMessage(result.Info);
    return false;
}

// Only the modal card has a dialog as its parent. A workspace card closes without the question of
// CloseQuery, since the element has just been saved or deleted.
void TFormElement::Finish(bool saved) {
    if (auto* dialog = qobject_cast<QDialog*>(parentWidget())) {
        saved ? dialog->accept() : dialog->reject();
        return;
    }
    CloseWithoutPrompt();
}

// A successful save also closes the card; after a failed one it stays open for correction.
void TFormElement::actSaveExecute() {
    if (SaveElement())
        Finish(true);
}

void TFormElement::actOkExecute() {
    PostPendingInput();
    TResultRec result;
    TManagerCustomElement::GetInstance()->SaveElement(*FElement, result);
    if (result.IsOk)
        Finish(true);
    else if (!result.Info.isEmpty())
        ShowWarningMessage(result.Info);
}

// After a refusal or a failed delete the card stays open. A message can come with success too and
// is shown before the card closes.
void TFormElement::actDeleteExecute() {
    if (!ShowQuestionMessage(tr("Are you sure you want to delete selected item?")))
        return;
    TResultRec result;
    TManagerCustomElement::GetInstance()->DeleteElement(*FElement, result);
    if (!result.IsOk) {
        if (!result.Info.isEmpty())
            ShowWarningMessage(result.Info);
        return;
    }
    if (!result.InfoMessage.isEmpty())
        ShowInfoMessage(result.InfoMessage);
    TManagerElements::GetInstance()->ReloadNeeded = true;
    RefreshElementLists();
    Finish(false); // nothing to pick in a combo any more
}

// On success result.Value holds the source row of the new file. The cursor goes to its type
// column, so that the user can choose the type next.
void TFormElement::AddFile(const QString& path) {
    PostPendingInput();
    TResultRec result;
    TManagerCustomElement::GetInstance()->AddFile(*FElement, path, result);
    if (!result.IsOk) {
        ShowFileResult(result);
        return;
    }
    pageMain->setCurrentWidget(tabFiles);
    gridFiles->FocusSourceRow(result.Value, colFileType);
    gridFiles->View()->setFocus();
}

// Works like AddFile, with the picture grid and its own type column.
void TFormElement::AddPicture(const QString& path) {
    PostPendingInput();
    TResultRec result;
    TManagerCustomElement::GetInstance()->AddPicture(*FElement, path, result);
    if (!result.IsOk) {
        ShowFileResult(result);
        return;
    }
    pageMain->setCurrentWidget(tabPictures);
    gridPictures->FocusSourceRow(result.Value, colPicType);
    gridPictures->View()->setFocus();
}

void TFormElement::ShowFileResult(const TResultRec& result) {
    if (!result.IsOk && !result.Info.isEmpty())
        ShowWarningMessage(result.Info);
}

void TFormElement::actDeleteFileExecute() {
    // An open cell editor is ended first, so that it does not write into a row that is about to
    // go.
    PostPendingInput();
    TResultRec result;
    TManagerCustomElement::GetInstance()->DeleteFile(*FElement, gridFiles->CurrentSourceRow(), result);
}

void TFormElement::actDeletePictureExecute() {
    PostPendingInput();
    TResultRec result;
    TManagerCustomElement::GetInstance()->DeletePicture(*FElement, gridPictures->CurrentSourceRow(), result);
}

void TFormElement::actSaveFileExecute() {
    // The row is counted in the source model, not as displayed, because the grid can be filtered
    // and sorted. Without a current file the action does nothing.
    const TElementFilePtr file = FElement->GetDataSourceFiles()->GetFile(gridFiles->CurrentSourceRow());
    if (!file)
        return;
    TResultRec result;
    TManagerCustomElement::GetInstance()->SaveFileAs(file.get(), result);
    ShowFileResult(result);
}

void TFormElement::actOpenFileExecute() {
    const TElementFilePtr file = FElement->GetDataSourceFiles()->GetFile(gridFiles->CurrentSourceRow());
    if (!file)
        return;
    TResultRec result;
    TManagerCustomElement::GetInstance()->OpenFile(file.get(), result);
    ShowFileResult(result);
}

void TFormElement::actSavePictureExecute() {
    // As with files, the source row leads to the picture, and without one nothing happens.
    const TElementPicturePtr picture =
        FElement->GetDataSourcePictures()->GetPicture(gridPictures->CurrentSourceRow());
    if (!picture)
        return;
    TResultRec result;
    TManagerCustomElement::GetInstance()->SavePictureAs(picture.get(), result);
    ShowFileResult(result);
}

void TFormElement::actOpenPictureExecute() {
    const TElementPicturePtr picture =
        FElement->GetDataSourcePictures()->GetPicture(gridPictures->CurrentSourceRow());
    if (!picture)
        return;
    TResultRec result;
    TManagerCustomElement::GetInstance()->OpenPicture(picture.get(), result);
    ShowFileResult(result);
}

// Returns true when the card may close. A dialog, a card without the right to save and an
// unchanged element close without a question. Answering no drops the changes; answering yes closes
// only if the save succeeds.
bool TFormElement::CloseQuery() {
    // Comes before the check for changes, or a value still in a cell editor would be lost without
    // a question.
    PostPendingInput();
    if (!FMdiMode || !actSave->isEnabled() || !FElement->IsAnyModified())
        return true;
    if (!ShowQuestionMessage(strtxtModyficationQuestion()))
        return true;
    return SaveElement();
}
