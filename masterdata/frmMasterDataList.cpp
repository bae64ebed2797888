/*
 * Gives master-data editing windows their common base: guarded cell editing, a master grid over a
 * detail grid, access checks, and saving with a question on close. A window registers grids
 * through AddGrid or SetupGrid and save areas through AddSaveArea; SetupGrid returns the delegate,
 * which the window then fills with its guard, combo lists and commit hooks. Views hand that
 * delegate proxy indexes, which it maps to source cells before it asks the guard or runs a hook.
 * FillLookups loads the combo lists and refits the registered grids. CloseQuery posts open editors
 * first, then saves changed areas in the order they were added.
 */
#include "frmMasterDataList.h"

#include "cItemDictionary.h"
#include "cManagerAccessGroups.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "frmAppMessages.h"
#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Upper case as the user types (a validator's fixup runs too late for that).
class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The line edit takes the string back as changed here, so typing "ab1" shows "AB1". The answer
    // is Acceptable whatever the input, so this validator blocks no character.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

// The grid is the delegate's parent and so deletes it; a Qt view does not take ownership of the
// delegate set on it.
TMasterDataGridDelegate::TMasterDataGridDelegate(TGridView* grid) : QStyledItemDelegate(grid), FGrid(grid) {
    grid->View()->setItemDelegate(this);
}

// A second call for the same column replaces the first. A maxLength of 0 or less means no limit,
// because createEditor applies the limit just when it is above 0.
void TMasterDataGridDelegate::SetTextColumn(int sourceColumn, int maxLength, bool upperCase) {
    FTexts.insert(sourceColumn, TTextColumn{maxLength, upperCase});
}

// Guards, hooks, combo lists and text settings are keyed by source columns and rows, while views
// pass indexes of the sorted and filtered proxy. One proxy level is undone here. An invalid index
// stays invalid, with row -1, which CanEdit then refuses.
QModelIndex TMasterDataGridDelegate::SourceIndex(const QModelIndex& viewIndex) const {
    if (!viewIndex.isValid())
        return {};
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(viewIndex.model()))
        return proxy->mapToSource(viewIndex);
    return viewIndex;
}

// The row range and the source's flags are tested before the guard, so a guard is called just for
// an existing row and a cell that is editable or checkable. With no guard set, the flags alone
// decide.
bool TMasterDataGridDelegate::CanEdit(int sourceRow, int sourceColumn) const {
    QAbstractItemModel* source = FGrid->SourceModel();
    if (!source || sourceRow < 0 || sourceRow >= source->rowCount())
        return false;
    const Qt::ItemFlags flags = source->flags(source->index(sourceRow, sourceColumn));
    if (!(flags & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    return !FGuard || FGuard(sourceRow, sourceColumn);
}

void TMasterDataGridDelegate::PostPendingEdit() {
    if (!FOpenEditor)
        return;
    QWidget* editor = FOpenEditor;
    // Forgotten before the signals go out, so a nested call from a commit hook finds no open
    // editor and does not post the same one twice.
    FOpenEditor = nullptr;
    // The view answers commitData by calling setModelData, which needs the editor alive. Closing
    // it first would lose what the user typed.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// A null value gives an empty text, and a column without a combo list gives the value as text. In
// a combo column an ID that the row's list lacks shows as blank: with the pairs (3, "Box") and (5,
// "Bag"), 5 gives "Bag" and 7 gives an empty string.
QString TMasterDataGridDelegate::ComboText(int sourceRow, int sourceColumn, const QVariant& value) const {
    const auto combo = FCombos.find(sourceColumn);
    if (combo == FCombos.end() || value.isNull())
        return value.isNull() ? QString() : value.toString();
    for (const auto& [id, text] : (*combo)(sourceRow))
        if (id == value)
            return text;
    return QString();
}

void TMasterDataGridDelegate::RunCommit(const QModelIndex& sourceIndex, const QVariant& value) const {
    if (const auto commit = FCommits.find(sourceIndex.column()); commit != FCommits.end())
        (*commit)(sourceIndex.row(), value);
}

// Unlike setModelData, this does not compare with the old value, so the hook runs and the source
// is written even when nothing differs. A true result is the source's own answer to setData; the
// hook has run by then, also when the source refuses the value.
bool TMasterDataGridDelegate::CommitValue(int sourceRow, int sourceColumn, const QVariant& value) {
    if (!CanEdit(sourceRow, sourceColumn))
        return false;
    QAbstractItemModel* source = FGrid->SourceModel();
    const QModelIndex index = source->index(sourceRow, sourceColumn);
    RunCommit(index, value);
    // A check box cell keeps its state under CheckStateRole, so the value is turned into Checked
    // or Unchecked. The hook above got the value as it was passed in.
    if (source->flags(index) & Qt::ItemIsUserCheckable)
        return source->setData(index, value.toBool() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return source->setData(index, value, Qt::EditRole);
}

// Returning nullptr makes the view open no editor, which is how the guard blocks typing and double
// clicks. Combo items are fetched anew at each opening, so a list that depends on other cells of
// the row is current.
QWidget* TMasterDataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    const QModelIndex source = SourceIndex(index);
    if (!CanEdit(source.row(), source.column()))
        return nullptr;
    QWidget* editor = nullptr;
    if (const auto combo = FCombos.find(source.column()); combo != FCombos.end()) {
        auto* box = new QComboBox(parent);
        for (const auto& [id, text] : (*combo)(source.row()))
            box->addItem(text, id);
        editor = box;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // A column without text settings yields a default TTextColumn, with length 0 and no
            // upper case, so its line edit stays unrestricted.
            const TTextColumn text = FTexts.value(source.column());
            if (text.MaxLength > 0)
                line->setMaxLength(text.MaxLength);
            if (text.UpperCase)
                line->setValidator(new TUpperCaseValidator(line));
        }
    }
    // Kept for PostPendingEdit. The QPointer turns null by itself when the view deletes the
    // editor, for instance after Escape.
    FOpenEditor = editor;
    return editor;
}

void TMasterDataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor); box && FCombos.contains(SourceIndex(index).column())) {
        // An ID missing from the list gives index -1 and an empty box. setModelData writes nothing
        // for that index, so opening and leaving such a cell keeps its old ID.
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TMasterDataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                           const QModelIndex& index) const {
    // The view commits here on its own too, for example on Enter, so the editor must no longer
    // count as pending.
    if (FOpenEditor == editor)
        FOpenEditor = nullptr;
    const QModelIndex source = SourceIndex(index);
    QVariant value;
    if (auto* box = qobject_cast<QComboBox*>(editor); box && FCombos.contains(source.column())) {
        if (box->currentIndex() < 0)
            return;
        value = box->currentData();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        value = line->text();
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (value == index.data(Qt::EditRole))
        return; // nothing changed: the row stays as it was
    // The hook runs while the source still holds the old value, so it can compare old with new or
    // prepare the row before the write.
    RunCommit(source, value);
    model->setData(index, value, Qt::EditRole);
}

// Cells without a check box take the standard path. For the others, true means the event is used
// up here, and false leaves it to the view, for example for selecting a row or moving with the
// arrow keys.
bool TMasterDataGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!(model->flags(index) & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The check box toggles as in the standard delegate, but through the
    // guard and with the commit hook run before the tick is written.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // The option is filled as for painting, so the rectangle asked from the style matches the
        // check box the user sees.
        QStyleOptionViewItem viewOption(option);
        initStyleOption(&viewOption, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &viewOption, widget);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !box.contains(mouse->position().toPoint()))
            return false;
        // Press and double click inside the box are consumed without a change; the toggle waits
        // for the release, so one click changes the tick once.
        if (event->type() != QEvent::MouseButtonRelease)
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const QModelIndex source = SourceIndex(index);
    if (!CanEdit(source.row(), source.column()))
        return true; // swallowed: the tick stays as it is
    // A partly checked cell counts as not ticked, so its next state is Checked. The hook gets the
    // new state as a bool, the model as a check state.
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    RunCommit(source, !ticked);
    return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// Painting and size hints both pass through here, so combo columns are drawn and measured by their
// names and not by the IDs in the source.
void TMasterDataGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QModelIndex source = SourceIndex(index);
    if (FCombos.contains(source.column()))
        option->text = ComboText(source.row(), source.column(), index.data(Qt::EditRole));
}

// ---------------------------------------------------------------------------

TMasterDetailGrids::TMasterDetailGrids(const QString& name, std::function<void(int)> setMasterRow,
                                       QWidget* parent)
    : QWidget(parent), FSetMasterRow(std::move(setMasterRow)) {
    // The name passed in also prefixes the object names of the two grids: "Dict" gives
    // "DictMaster" and "DictDetail". setMasterRow must hold a callable, since it is invoked
    // without a test on each change of the master row.
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    FMaster = new TGridView(splitter);
    FMaster->setObjectName(name + QStringLiteral("Master"));
    FDetail = new TGridView(splitter);
    FDetail->setObjectName(name + QStringLiteral("Detail"));
    splitter->addWidget(FMaster);
    splitter->addWidget(FDetail);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter);
    connect(FMaster, &TGridView::CurrentSourceRowChanged, this, [this](int row) { FSetMasterRow(row); });
    // Keyboard focus lands on the inner views, not on the TGridView around them, so the filter for
    // FocusIn has to sit there.
    FMaster->View()->installEventFilter(this);
    FDetail->View()->installEventFilter(this);
}

void TMasterDetailGrids::SyncDetail() {
    FSetMasterRow(FMaster->CurrentSourceRow());
}

// The master comes first because detailRow counts among the children of masterRow. The row is also
// handed over directly, since a master row that was already current need not signal a change.
void TMasterDetailGrids::FocusDetailRow(int masterRow, int detailRow, int column) {
    FMaster->FocusSourceRow(masterRow);
    FSetMasterRow(masterRow);
    FDetail->FocusSourceRow(detailRow, column);
    // Set by hand as well, because setFocus brings no FocusIn while the window is inactive or
    // hidden.
    FDetailFocused = true;
    FDetail->View()->setFocus();
}

// Focus moving to a toolbar or another widget leaves the flag alone, so an action started from
// there still knows which level was used last. The event is just observed and goes on to its view.
bool TMasterDetailGrids::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        FDetailFocused = watched == FDetail->View();
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TFormMasterDataList::TFormMasterDataList(qint32 idRight, QWidget* parent)
    : TFormAncestorForMDIChild(parent), FIdRight(idRight) {
    setAttribute(Qt::WA_DeleteOnClose);
}

int TFormMasterDataList::AccessLevel() const {
    return TManagerAccessGroups::GetInstance()->GetAccessLevel(FIdRight);
}

// Levels below read-only count as read-only too: with 8 as the read-only level, 7 and 8 give true,
// 9 and 10 give false.
bool TFormMasterDataList::IsReadOnly() const {
    return AccessLevel() <= TManagerAccessGroups::LevelReadOnly;
}

bool TFormMasterDataList::MayOpen(qint32 idRight, int minLevel) {
    const int level = TManagerAccessGroups::GetInstance()->GetAccessLevel(idRight);
    if (level >= minLevel)
        return true;
    ShowWarningMessage(strtxtFormMain006());
    return false;
}

void TFormMasterDataList::ShowInstance(TFormMasterDataList* form, bool modal, const QSize& size) {
    if (!modal) {
        // Asked before ShowInWorkspace, which may create the frame. The size is applied just on
        // first placement, so a window shown again keeps the size the user gave it. Each dimension
        // is capped separately: 900x400 in a viewport of 800x600 becomes 800x400.
        const bool placed = form->SubWindow();
        form->ShowInWorkspace();
        if (QMdiSubWindow* frame = form->SubWindow(); frame && !placed && frame->mdiArea())
            frame->resize(size.boundedTo(frame->mdiArea()->viewport()->size()));
        return;
    }
    if (!form->isVisible()) {
        // Modal without a loop of its own: the main window is blocked while
        // the window is open, and the caller goes on at once.
        form->setParent(TFormAppMessages::FindMainWindow(), Qt::Window);
        // Modality takes effect when a window is shown, so it is set while the form is still
        // hidden. A form already visible skips this block and is just brought to the front.
        form->setWindowModality(Qt::ApplicationModal);
        form->resize(size);
    }
    form->show();
    form->raise();
    form->activateWindow();
}

// The returned index is what SaveArea expects. The order of the calls matters, because CloseQuery
// saves in that order and stops at the first failure.
int TFormMasterDataList::AddSaveArea(const TSaveArea& area) {
    FAreas.append(area);
    return FAreas.size() - 1;
}

TGridView* TFormMasterDataList::AddGrid(TGridView* grid) {
    FGrids.append(grid);
    grid->SetEmptyText(strtxtNoData());
    return grid;
}

// The grid needs its source model beforehand, otherwise captions, filter kinds and hidden columns
// are skipped. Captions go by source column, and those beyond the last column are ignored. The
// grid owns the returned delegate; the caller adds guard, combos and hooks to it.
TMasterDataGridDelegate* TFormMasterDataList::SetupGrid(TGridView* grid, const QStringList& captions,
                                                        const QList<int>& hidden, int nameColumn) {
    AddGrid(grid);
    if (QAbstractItemModel* source = grid->SourceModel()) {
        for (int column = 0; column < captions.size() && column < source->columnCount(); ++column) {
            source->setHeaderData(column, Qt::Horizontal, captions.at(column));
            source->setHeaderData(column, Qt::Horizontal,
                                  int(column == nameColumn ? TFilterKind::Contains : TFilterKind::None),
                                  ListKit::ColumnFilterRole);
        }
        // The filter cells follow the kinds set above.
        grid->SetSourceModel(nullptr);
        // Columns are hidden after this rebind, since attaching a model makes the header build its
        // sections again.
        grid->SetSourceModel(source);
        for (int column : hidden)
            grid->View()->setColumnHidden(column, true);
    }
    // The name takes the room the other columns leave.
    QHeaderView* header = grid->View()->horizontalHeader();
    header->setStretchLastSection(false);
    // The stretch mode has to be set before FitColumns, which skips stretching columns. A negative
    // nameColumn lets column 1 stretch instead.
    header->setSectionResizeMode(nameColumn >= 0 ? nameColumn : 1, QHeaderView::Stretch);
    FitColumns(grid);
    grid->View()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    return new TMasterDataGridDelegate(grid);
}

QToolBar* TFormMasterDataList::AddToolBar(const QString& name) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

// The label comes back through the reference so that the window can set its text later. The icon
// is read once, so the window icon must be set before this call.
QWidget* TFormMasterDataList::MakeHeader(QLabel*& text) {
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("panelHeader"));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(palette);
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 6, 8, 6);
    auto* icon = new QLabel(band);
    icon->setPixmap(windowIcon().pixmap(32, 32));
    text = new QLabel(band);
    QFont font = text->font();
    font.setBold(true);
    text->setFont(font);
    text->setWordWrap(true);
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    return band;
}

// Adding both widgets to the layout makes the panel their parent. Extra height goes to the
// content, while the toolbar keeps its own.
QWidget* TFormMasterDataList::MakePanel(QToolBar* bar, QWidget* content, QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(content, 1);
    return panel;
}

// The stretches above and below keep the buttons in the middle. Each button follows its default
// action, so disabling the action greys out the button too.
QWidget* TFormMasterDataList::MakeSideButtons(const QList<QAction*>& actions, QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addStretch();
    for (QAction* action : actions) {
        auto* button = new QToolButton(column);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(20, 20));
        layout->addWidget(button);
    }
    layout->addStretch();
    return column;
}

// Actions are switched off but not on again, so code that enables an action later must test
// IsReadOnly itself.
void TFormMasterDataList::DisableWhenReadOnly(const QList<QAction*>& actions) {
    if (!IsReadOnly())
        return;
    for (QAction* action : actions)
        action->setEnabled(false);
}

// Grids deleted meanwhile read as null and are skipped, as are grids whose view uses another kind
// of delegate.
void TFormMasterDataList::PostPendingEdits() {
    for (const QPointer<TGridView>& grid : FGrids)
        if (grid)
            if (auto* delegate = qobject_cast<TMasterDataGridDelegate*>(grid->View()->itemDelegate()))
                delegate->PostPendingEdit();
}

bool TFormMasterDataList::CanModifyRow(const QVariant& id, const QVariant& idAuthor) const {
    return THelpFunctions::IsDeletableId(id) &&
           TManagerAccessGroups::GetInstance()->CanModify(idAuthor, FIdRight);
}

bool TFormMasterDataList::SaveArea(int index, bool showInfo) {
    // This reference points into FAreas, so Save, Saved and Failed must not add an area: growing
    // the list could move its elements. Save must be set; Saved and Failed may be empty.
    const TSaveArea& area = FAreas.at(index);
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    area.Save(result);
    if (result.IsOk) {
        if ((showInfo || area.AlwaysShowInfo) && !result.InfoMessage.isEmpty())
            ShowInfoMessage(result.InfoMessage);
        if (area.Saved)
            area.Saved();
        return true;
    }
    if (!result.Info.isEmpty())
        ShowWarningMessage(result.Info);
    if (area.Failed)
        area.Failed(result);
    if (area.Grid)
        area.Grid->View()->setFocus();
    return false;
}

bool TFormMasterDataList::CloseQuery() {
    // Has to come first: a value still in an open editor is not in the source yet, and IsModified
    // could miss it.
    PostPendingEdits();
    bool modified = false;
    for (const TSaveArea& area : FAreas) {
        // A read-only user is never asked: nothing of theirs can be saved.
        if (!area.SaveAction || !area.SaveAction->isEnabled())
            return true;
        modified = modified || area.IsModified();
    }
    if (!modified || !ShowQuestionMessage(strtxtModyficationQuestion()))
        return true;
    // IsModified is asked again right before each save. A failed save keeps the window open with
    // the later areas unsaved, while areas saved before it stay saved.
    for (int index = 0; index < FAreas.size(); ++index)
        if (FAreas.at(index).IsModified() && !SaveArea(index, false))
            return false;
    return true;
}

TMasterDataGridDelegate::TItems TFormMasterDataList::KindItems(qint32 idDataType) const {
    if (idDataType == TAttributeDataType::DictionaryItem)
        return FUserDictionaries;
    if (idDataType == TAttributeDataType::Element)
        return FElementTypes;
    return {};
}

void TFormMasterDataList::FitColumns(TGridView* grid) {
    QHeaderView* header = grid->View()->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->sectionResizeMode(column) == QHeaderView::Stretch || header->isSectionHidden(column))
            continue;
        // Check boxes need little room, names of data types and kinds more.
        const bool check =
            grid->SourceModel() && grid->SourceModel()
                                       ->headerData(column, Qt::Horizontal, ListKit::ColumnNameRole)
                                       .toString()
                                       .startsWith(QLatin1String("Is"));
        if (check) {
            // The caption sets the width, with 14 pixels of margin and a minimum of 48: a caption
            // 20 pixels wide gives 48, one of 60 gives 74.
            header->resizeSection(
                column, qMax(48, header->fontMetrics().horizontalAdvance(
                                     grid->SourceModel()->headerData(column, Qt::Horizontal).toString()) +
                                     14));
            continue;
        }
        grid->View()->resizeColumnToContents(column);
        // Measured first, then held between 60 and 130 pixels: contents of 40 give 60, contents of
        // 200 give 130.
        header->resizeSection(column, qBound(60, header->sectionSize(column), 130));
    }
}

void TFormMasterDataList::FillLookups() {
    // Cleared first, so a repeated call reloads the lists instead of doubling their entries.
    FDataTypes.clear();
    FUserDictionaries.clear();
    FElementTypes.clear();
    TDictionaryItemList dataTypes;
    TManagerDictionaries::GetInstance()->GetDictionaryItems(dataTypes, TSystemDictionary::DataTypes);
    for (const TDictionaryItemPtr& item : dataTypes)
        FDataTypes.append({item->Id(), item->Name()});
    TDictionaryList dictionaries;
    TManagerDictionaries::GetInstance()->GetUserDictionaries(dictionaries);
    for (const TDictionaryPtr& dictionary : dictionaries)
        FUserDictionaries.append({dictionary->Id(), dictionary->Name()});
    TElementTypeList types;
    TManagerElemAttribTypes::GetInstance()->CopyElementTypes(types);
    for (const TElementTypePtr& type : types)
        FElementTypes.append({type->Id(), type->Name()});
    // Combo columns show names now.
    for (const QPointer<TGridView>& grid : FGrids)
        if (grid)
            FitColumns(grid);
}

void TFormMasterDataList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForMDIChild::changeEvent(event);
}

void ShowResultError(const TResultRec& result) {
    if (!result.IsOk && !result.Info.isEmpty())
        ShowErrorMessage(result.Info);
}

void ShowResultWarning(const TResultRec& result) {
    if (!result.IsOk && !result.Info.isEmpty())
        ShowWarningMessage(result.Info);
}
