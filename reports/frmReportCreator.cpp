/*
 * Runs a wizard that gathers report criteria, lets the user choose and order the report's fields,
 * and then previews, exports or saves the result as a template. The criteria object and the field
 * list both come from the reports manager; the controls are bound to the criteria by property
 * name, and the grid shows the list through a proxy model. Control goes from step 1 (dates, scale,
 * weighing type, template) to step 2 (fields) to step 3 (sorting and options), with an SQL page
 * beside step 3. Lists are filled first, then controls are bound, then handlers are connected, and
 * the destructor undoes the binding before it resets the criteria.
 */
#include "frmReportCreator.h"

#include "cDataSourceReportFields.h"
#include "cItemInputForm.h"
#include "cItemReports.h"
#include "cManagerAccessGroups.h"
#include "cManagerDictionaries.h"
#include "cManagerReports.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerWeightingTypes.h"
#include "cServiceSearcher.h"
#include "frmAppMessages.h"
#include "frmInputText.h"
#include "frmMainVagomir.h"
#include "frmSearcher.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uReportFieldTable.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace RF = ReportFields;

namespace {

using TSourceColumn = TDataSourceReportFields::TColumn;

// How the value of a field row is edited: a chosen record (dictionary item,
// element, series), a typed text or number, or not at all.
enum class TValueEditor { None, Choice, Text };

// The kind of editor follows from the data type, but the field id is tested too: a series field is
// a Choice whatever its type, and the row number and weighing count get None even if their type
// would allow text. The grid's flags, its setData and the value delegate all depend on this
// answer, so a change here changes which cells open and which writes are taken.
TValueEditor ValueEditorOf(const TReportField& field) {
    const qint32 type = field.IdDataType();
    if (type == 16 || type == 21 || field.IdField() == RF::Series)
        return TValueEditor::Choice;
    // The row number is given after the filter and the weighing count only by
    // the grouping, so a filter on either would never match what is printed.
    if (field.IdField() == RF::RowNumber || field.IdField() == RF::WeighingCount)
        return TValueEditor::None;
    // A type missing from this list falls to None, which makes the value cell read only in the
    // grid. A new data type that should take typed filters has to be added here.
    switch (type) {
    case 11:
    case 12:
    case 17:
    case 18:
    case 27:
    case 28:
        return TValueEditor::Text;
    default:
        return TValueEditor::None;
    }
}

// The search dialog's choice becomes the field's filter value.
class TSearchTargetFieldFilter : public TSearchTarget {
public:
    // The target keeps a row number, not the field itself, so the choice goes to whatever field
    // stands in that row when TakeChoice runs. The field list must not be reordered between
    // opening the search and the choice.
    TSearchTargetFieldFilter(TManagerReports* manager, int row) : FManager(manager), FRow(row) {}
    void TakeChoice(qint32 id, const QString& name) override { FManager->SetFieldFilter(FRow, id, name); }

private:
    TManagerReports* FManager;
    int FRow;
};

// The last millisecond of the day, so that a range ending here still covers a record stamped
// 23:59:59.500.
QDateTime EndOfDay(const QDate& day) {
    return QDateTime(day, QTime(23, 59, 59, 999));
}

// An id that is not in the list gives -1 from findData, and index -1 leaves the combo with nothing
// chosen. Callers rely on this to show "none" for an id of 0 or for a record no longer offered.
void SelectId(QComboBox* combo, qint32 id) {
    combo->setCurrentIndex(combo->findData(id));
}

} // namespace

// The field grid as the wizard shows it: a check box to add the field, the
// field's name looked up by its attribute type, and the filter value; the
// other columns of the source stay hidden.
class TReportFieldsGrid : public QIdentityProxyModel {
public:
    // The field list is not owned. Rows of the grid are used directly as positions in it, so the
    // source model and the list must keep the same order.
    TReportFieldsGrid(TReportFieldList* fields, QObject* parent)
        : QIdentityProxyModel(parent), FFields(fields) {}

    // Names arrive after the model is already shown, so the name column is announced as changed.
    // With no rows there is no last index to name, and the signal is skipped.
    void SetNames(QHash<qint32, QString> names) {
        FNames = std::move(names);
        if (rowCount() > 0)
            emit dataChanged(index(0, TSourceColumn::colIdAttributeType),
                             index(rowCount() - 1, TSourceColumn::colIdAttributeType));
    }
    void SetCaptions(const QStringList& captions) {
        FCaptions = captions;
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    // A row outside the list, including the -1 of an invalid index, gives nullptr, and EditorAt
    // turns that into None.
    const TReportField* FieldAt(int row) const {
        return row >= 0 && row < FFields->size() ? FFields->at(row).get() : nullptr;
    }
    TValueEditor EditorAt(int row) const {
        const TReportField* field = FieldAt(row);
        return field ? ValueEditorOf(*field) : TValueEditor::None;
    }

    // The captions are read with value(), which gives an empty string for a missing entry; the
    // view may ask for headers before SetCaptions has been called. Columns without a caption of
    // their own get an empty one instead of the source's.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QIdentityProxyModel::headerData(section, orientation, role);
        switch (section) {
        case TSourceColumn::colChecked:
            return FCaptions.value(0);
        case TSourceColumn::colIdAttributeType:
            return FCaptions.value(1);
        case TSourceColumn::colValueStr:
            return FCaptions.value(2);
        default:
            return QString();
        }
    }

    // The source keeps the check mark as a plain boolean under EditRole, while a view draws a
    // check box from CheckStateRole. This translates one into the other: a stored true comes out
    // as Qt::Checked.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return QVariant();
        switch (index.column()) {
        case TSourceColumn::colChecked:
            if (role == Qt::CheckStateRole)
                return QIdentityProxyModel::data(index, Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked;
            // Without this the view would also draw the boolean as text beside the check box.
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return QVariant();
            break;
        // The cell holds the attribute type's id and shows the name found for it; an id with no
        // name shows an empty cell. Other roles still get the id.
        case TSourceColumn::colIdAttributeType:
            if (role == Qt::DisplayRole)
                return FNames.value(QIdentityProxyModel::data(index, Qt::EditRole).toInt());
            break;
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

    // The reverse of data(): Qt::Checked is stored as true, any other state as false. A value is
    // taken only where it may be typed; for a chosen record the filter needs an id as well as a
    // name, so it goes through the manager's SetFieldFilter and a text written here is refused
    // with false.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (index.column() == TSourceColumn::colChecked && role == Qt::CheckStateRole)
            return QIdentityProxyModel::setData(index, value.toInt() == static_cast<int>(Qt::Checked),
                                                Qt::EditRole);
        if (index.column() == TSourceColumn::colValueStr && role == Qt::EditRole &&
            EditorAt(index.row()) == TValueEditor::Text)
            return QIdentityProxyModel::setData(index, value, role);
        return false;
    }

    // The flags are built anew and not taken from the source, so this alone decides what can be
    // edited. A Choice cell counts as editable although its text is read only, because the editor
    // must open for its buttons to be reached.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == TSourceColumn::colChecked)
            flags |= Qt::ItemIsUserCheckable;
        else if (index.column() == TSourceColumn::colValueStr && EditorAt(index.row()) != TValueEditor::None)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

private:
    TReportFieldList* FFields;
    QHash<qint32, QString> FNames;
    QStringList FCaptions;
};

namespace {

// The value cell's editor: a line edit with "Select value" and "Delete
// value" buttons; read only where the value comes from a chosen record.
class TFieldValueDelegate : public QStyledItemDelegate {
public:
    // The form is the parent and so deletes the delegate; a view does not take ownership of the
    // delegates set on it.
    TFieldValueDelegate(TFormReportCreator* form, const TReportFieldsGrid* grid)
        : QStyledItemDelegate(form), FForm(form), FGrid(grid) {}

    // Builds the line edit with its two buttons. They are actions of the editor and the
    // connections use the editor as context, so both go away with it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const TValueEditor kind = FGrid->EditorAt(index.row());
        if (kind == TValueEditor::None)
            return nullptr;
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("edtFieldValue"));
        edit->setReadOnly(kind == TValueEditor::Choice);
        edit->setFrame(false);
        // A persistent index follows its cell when rows are inserted or moved and turns invalid
        // when the cell is gone. The plain index is good only during this call, while the buttons
        // are pressed later.
        const QPersistentModelIndex cell(index);
        QStyle* style = edit->style();
        auto* choose = edit->addAction(style->standardIcon(QStyle::SP_FileDialogContentsView),
                                       QLineEdit::TrailingPosition);
        choose->setObjectName(QStringLiteral("actSelectValue"));
        choose->setToolTip(TFormReportCreator::tr("Select value"));
        auto* clear =
            edit->addAction(style->standardIcon(QStyle::SP_DialogDiscardButton), QLineEdit::TrailingPosition);
        clear->setObjectName(QStringLiteral("actDeleteValue"));
        clear->setToolTip(TFormReportCreator::tr("Delete value"));
        // The filter changes through the manager; the open editor then shows
        // what the field holds.
        const QPointer<QLineEdit> shown(edit);
        // Selecting a value opens another dialog, and the editor may be closed by the time that
        // returns, so the pointer is guarded. The text is read back from the model rather than
        // taken from the choice, so a cancelled search shows the old value.
        auto show = [shown, cell] {
            if (shown && cell.isValid())
                shown->setText(cell.data(Qt::EditRole).toString());
        };
        QObject::connect(choose, &QAction::triggered, edit, [form = FForm, cell, show] {
            if (cell.isValid())
                form->SelectFieldValue(cell.row());
            show();
        });
        QObject::connect(clear, &QAction::triggered, edit, [form = FForm, cell, show] {
            if (cell.isValid())
                form->DeleteFieldValue(cell.row());
            show();
        });
        return edit;
    }

    // The cast relies on createEditor making nothing but QLineEdit.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }

    // A read-only editor writes nothing back: its value was already set through the manager by the
    // buttons, and the text alone would lose the record's id.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(editor);
        if (!edit->isReadOnly())
            model->setData(index, edit->text(), Qt::EditRole);
    }

private:
    TFormReportCreator* FForm;
    const TReportFieldsGrid* FGrid;
};

// These two texts are help shown under the SQL editor, listing the parameter names and the result
// columns. They are not parsed here, so a change to them changes the note and not the check made
// on save.
const char* const kSqlParameters =
    ":DATE_START, :DATE_STOP, :ID_SCALE_IN, :ID_WEIGHTING_TYPE_IN, :IS_SERIES, "
    ":ID_UNIT_OUT, :ID_ATTRIBUTE_TYPE_IN, :ID_WEIGHTING_SERIES_IN";
const char* const kSqlColumns =
    "ID_SCALE, ID_WEIGHTING, ATTRIBUTE_TYPE_NAME, ID_DICT_DATA_TYPE, ID_ATTRIBUTE_TYPE, VALUE_DATE, "
    "VALUE_FLOAT, VALUE_INT, VALUE_STR, WEIGHT_NBR, VALUE_RTF, CREATION_DATE, LP_WGT, VALUE_NET, "
    "VALUE_SCALE_NAME, DATE_WGT_1, DATE_WGT_2, CREATION_HOUR, VALUE_TARE, VALUE_GROSS, VALUE_WGT_1, "
    "VALUE_WGT_2, SERIES_NAME, WEIGHING_IDENT, ALIBI_STR, WGT_COUNT, CREATION_DATE_MIN, CREATION_DATE_MAX";

} // namespace

// ---- construction

TFormReportCreator::TFormReportCreator(QWidget* owner, const QDateTime& dateStart, const QDateTime& dateStop,
                                       qint32 templateId)
    : QDialog(owner), FManager(TManagerReports::GetInstance()), FInput(FManager->Input()) {
    setObjectName(QStringLiteral("FormReportCreator"));
    TFormResources::GetInstance(); // window translator in place before the first tr()
    // QDialog::exec() honours this by deleting the form once the loop ends, so the pointer must
    // not be used after exec() returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The widgets must exist before anything below: the lists, the binding and the event hooks all
    // work on the members set here.
    BuildUi();

    // An invalid date leaves the criteria's own value in place.
    if (dateStart.isValid())
        FInput.SetDateStart(dateStart);
    if (dateStop.isValid())
        FInput.SetDateStop(dateStop);

    FFieldsSource = FManager->GetFieldsDataSource();
    FGridModel = new TReportFieldsGrid(&FManager->ReportFields(), this);
    // The proxy must have its source before the view's columns are hidden or sized, because these
    // calls work on columns that exist.
    FGridModel->setSourceModel(FFieldsSource);
    gridFields->setModel(FGridModel);
    gridFields->setItemDelegateForColumn(TSourceColumn::colValueStr,
                                         new TFieldValueDelegate(this, FGridModel));
    // The columns are only hidden, not removed, so the column numbers of the source stay valid in
    // the grid.
    for (int column : {TSourceColumn::colIdField, TSourceColumn::colIdDataType, TSourceColumn::colIdKind})
        gridFields->setColumnHidden(column, true);
    QHeaderView* header = gridFields->horizontalHeader();
    header->setSectionResizeMode(TSourceColumn::colChecked, QHeaderView::Fixed);
    header->resizeSection(TSourceColumn::colChecked, 60);
    header->resizeSection(TSourceColumn::colIdAttributeType, 260);
    header->setSectionResizeMode(TSourceColumn::colValueStr, QHeaderView::Stretch);
    RefillFieldNames();

    // From here to BindControls the combos change without any effect on the criteria. If they were
    // bound first, adding the first item to an empty combo would make it current and could
    // overwrite a stored value.
    FillChoiceLists();
    FillTemplates();
    // A unit of 0 means none was set; the first scale's unit is then proposed. Without scales it
    // stays 0 and the unit combo has nothing to select.
    if (FInput.IdUnitOut() == 0) {
        const TScaleList& scales = TManagerScales::GetInstance()->GetScales();
        if (!scales.empty())
            FInput.SetIdUnitOut(scales.front()->IdUnit());
    }
    RefillWeighingTypes();
    // This cannot run inside BuildUi, since it also sets the captions of the grid model created
    // above.
    RetranslateUi();
    BindControls();
    chbStatictics->setVisible(true);
    HookEvents();

    ShowPage(PageStep1);
    actStep1Forward->setEnabled(FInput.IdWeightingType() > 0);
    deDateCustom->setDate(QDate::currentDate());
    // "Current day" was checked while the page was built, before any handler was connected, so the
    // rule is applied by hand: date type 0 is set and the three date editors are disabled.
    ApplyDateRule();
    // Membership is asked once and kept; the SQL handlers test the stored answer again instead of
    // relying on the disabled action.
    FSqlAllowed = TManagerAccessGroups::GetInstance()->IsUserInAdminGroup();
    actSqlCommand->setEnabled(FSqlAllowed);

    // The template comes last because its load needs bound controls and connected handlers. The
    // combo is set with its signals blocked and the load called directly, so it runs once. An id
    // not in the list leaves the combo empty, and LoadTemplate then returns without doing
    // anything.
    if (templateId > 0) {
        {
            const QSignalBlocker blocker(cmbBoxTemplates);
            SelectId(cmbBoxTemplates, templateId);
        }
        LoadTemplate();
    }
}

TFormReportCreator::~TFormReportCreator() {
    // Children outlive this body; their last signals must not reach it.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    // The binding is removed before the reset, otherwise the reset values could be sent to
    // controls that are about to be destroyed. The lists are cleared last, so the next opening
    // starts without this run's fields.
    UnbindControls();
    FInput.Reset();
    FManager->ClearLists();
}

// Opens the wizard modally for the whole of the current day, from the day's first moment to
// 23:59:59.999. The form deletes itself when exec() ends, which is why nothing is done with it
// afterwards.
void TFormReportCreator::Execute(QWidget* owner, qint32 templateId) {
    const QDate today = QDate::currentDate();
    auto* form = new TFormReportCreator(owner, today.startOfDay(), EndOfDay(today), templateId);
    form->exec();
}

// The handler is a member pointer of this class, yet QDialog's reject and accept can be passed
// too, as a base class member pointer converts to the derived type. The action belongs to the
// form, and its object name is the base of the button names made by ButtonFor.
QAction* TFormReportCreator::NewAction(const char* name, void (TFormReportCreator::*handler)()) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// The button takes text, icon, tool tip and enabled state from the action, so the rest of the form
// enables and translates actions only. One action may have several buttons: actClose gets one on
// step 1 and one on step 2, both named "btnactClose".
QToolButton* TFormReportCreator::ButtonFor(QAction* action) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("btn") + action->objectName());
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumSize(110, 30);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
}

// The actions are created first because the page builders turn them into buttons. Texts are left
// out here and set by RetranslateUi, which can then run again after a language change.
void TFormReportCreator::BuildUi() {
    QStyle* s = style();
    actStep1Forward = NewAction("actStep1Forward", &TFormReportCreator::ActStep1ForwardExecute);
    actClose = NewAction("actClose", &QDialog::reject);
    actAttrCheckAll = NewAction("actAttrCheckAll", &TFormReportCreator::ActAttrCheckAllExecute);
    actAttrUncheckAll = NewAction("actAttrUncheckAll", &TFormReportCreator::ActAttrUncheckAllExecute);
    actUp = NewAction("actUp", &TFormReportCreator::ActUpExecute);
    actDown = NewAction("actDown", &TFormReportCreator::ActDownExecute);
    actStep2Back = NewAction("actStep2Back", &TFormReportCreator::ActStep2BackExecute);
    actStep2Forward = NewAction("actStep2Forward", &TFormReportCreator::ActStep2ForwardExecute);
    actDoReport = NewAction("actDoReport", &TFormReportCreator::ActDoReportExecute);
    actExportReport = NewAction("actExportReport", &TFormReportCreator::ActExportReportExecute);
    actSaveTemplate = NewAction("actSaveTemplate", &TFormReportCreator::ActSaveTemplateExecute);
    actSqlCommand = NewAction("actSqlCommand", &TFormReportCreator::ActSqlCommandExecute);
    actStep3Back = NewAction("actStep3Back", &TFormReportCreator::ActStep3BackExecute);
    akcFinish = NewAction("akcFinish", &QDialog::accept);
    actSqlBack = NewAction("actSqlBack", &TFormReportCreator::ActSqlBackExecute);
    actSqlSave = NewAction("actSqlSave", &TFormReportCreator::ActSqlSaveExecute);
    const std::pair<QAction*, QStyle::StandardPixmap> icons[] = {
        {actStep1Forward, QStyle::SP_ArrowForward},
        {actClose, QStyle::SP_DialogCancelButton},
        {actAttrCheckAll, QStyle::SP_DialogYesButton},
        {actAttrUncheckAll, QStyle::SP_DialogNoButton},
        {actUp, QStyle::SP_ArrowUp},
        {actDown, QStyle::SP_ArrowDown},
        {actStep2Back, QStyle::SP_ArrowBack},
        {actStep2Forward, QStyle::SP_ArrowForward},
        {actDoReport, QStyle::SP_FileDialogDetailedView},
        {actExportReport, QStyle::SP_DriveHDIcon},
        {actSaveTemplate, QStyle::SP_DialogSaveButton},
        {actSqlCommand, QStyle::SP_FileDialogInfoView},
        {actStep3Back, QStyle::SP_ArrowBack},
        {akcFinish, QStyle::SP_DialogOkButton},
        {actSqlBack, QStyle::SP_ArrowBack},
        {actSqlSave, QStyle::SP_DialogSaveButton},
    };
    for (const auto& [action, icon] : icons)
        action->setIcon(s->standardIcon(icon));

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("pnlHeader"));
    // A plain child widget does not paint its palette's window colour by default; this makes the
    // header colour visible.
    head->setAutoFillBackground(true);
    QPalette headPalette = head->palette();
    headPalette.setColor(QPalette::Window, QColor(0x3a, 0x5a, 0x85));
    headPalette.setColor(QPalette::WindowText, Qt::white);
    head->setPalette(headPalette);
    auto* headIcon = new QLabel(head);
    headIcon->setPixmap(s->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(32, 32));
    LblStep = new QLabel(head);
    LblStep->setObjectName(QStringLiteral("LblStep"));
    QFont stepFont = LblStep->font();
    stepFont.setPointSizeF(stepFont.pointSizeF() * 1.3);
    stepFont.setBold(true);
    LblStep->setFont(stepFont);
    auto* headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(12, 8, 12, 8);
    headLayout->addWidget(headIcon);
    headLayout->addWidget(LblStep, 1);

    pcReportCreator = new QStackedWidget(this);
    pcReportCreator->setObjectName(QStringLiteral("pcReportCreator"));
    // The pages must be added in the order of TPage, since ShowPage uses the enum value as the
    // stack index and CurrentPage casts the index back.
    pcReportCreator->addWidget(BuildStep1());
    pcReportCreator->addWidget(BuildStep2());
    pcReportCreator->addWidget(BuildStep3());
    pcReportCreator->addWidget(BuildSqlPage());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(head);
    layout->addWidget(pcReportCreator, 1);
    resize(680, 560);
    setMinimumSize(600, 500);
}

namespace {

// The row is made without a parent; the addLayout call that receives it takes ownership. The
// stretch between the two groups pushes the right one to the edge, also when the left one is
// empty.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
    auto* row = new QHBoxLayout();
    for (QWidget* widget : left)
        row->addWidget(widget);
    row->addStretch(1);
    for (QWidget* widget : right)
        row->addWidget(widget);
    return row;
}

QVBoxLayout* PageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    return layout;
}

} // namespace

// The five radio buttons share one parent, which makes them exclusive without a button group. The
// labels and titles stay empty until RetranslateUi fills them.
QWidget* TFormReportCreator::BuildStep1() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabStep1"));

    auto* dates = new QGroupBox(page);
    GrpDates = dates;
    rbDateToday = new QRadioButton(dates);
    rbDateToday->setObjectName(QStringLiteral("rbDateToday"));
    rbDateToday->setChecked(true);
    rbDateWeek = new QRadioButton(dates);
    rbDateWeek->setObjectName(QStringLiteral("rbDateWeek"));
    rbDateMonth = new QRadioButton(dates);
    rbDateMonth->setObjectName(QStringLiteral("rbDateMonth"));
    rbDateCustomDate = new QRadioButton(dates);
    rbDateCustomDate->setObjectName(QStringLiteral("rbDateCustomDate"));
    rbDatePeriod = new QRadioButton(dates);
    rbDatePeriod->setObjectName(QStringLiteral("rbDatePeriod"));
    deDateCustom = new QDateEdit(dates);
    deDateCustom->setObjectName(QStringLiteral("deDateCustom"));
    deDateCustom->setCalendarPopup(true);
    deDateCustom->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    deDateStart = new QDateTimeEdit(dates);
    deDateStart->setObjectName(QStringLiteral("deDateStart"));
    deDateStop = new QDateTimeEdit(dates);
    deDateStop->setObjectName(QStringLiteral("deDateStop"));
    // The period is edited to the second, unlike the single date above, so a range may begin or
    // end within a day.
    for (QDateTimeEdit* edit : {deDateStart, deDateStop}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    auto* dateGrid = new QGridLayout(dates);
    dateGrid->setColumnStretch(3, 1);
    dateGrid->addWidget(rbDateToday, 0, 0);
    dateGrid->addWidget(rbDateWeek, 1, 0);
    dateGrid->addWidget(rbDateMonth, 2, 0);
    dateGrid->addWidget(rbDateCustomDate, 3, 0);
    dateGrid->addWidget(deDateCustom, 3, 1);
    dateGrid->addWidget(rbDatePeriod, 4, 0);
    dateGrid->addWidget(deDateStart, 4, 1);
    dateGrid->addWidget(deDateStop, 4, 2);

    auto* criteria = new QGroupBox(page);
    GrpCriteria = criteria;
    LblScale = new QLabel(criteria);
    cmbBoxScale = new QComboBox(criteria);
    cmbBoxScale->setObjectName(QStringLiteral("cmbBoxScale"));
    LblScale->setBuddy(cmbBoxScale);
    LblWeightingType = new QLabel(criteria);
    cmbBoxWeightingType = new QComboBox(criteria);
    cmbBoxWeightingType->setObjectName(QStringLiteral("cmbBoxWeightingType"));
    LblWeightingType->setBuddy(cmbBoxWeightingType);
    auto* criteriaForm = new QFormLayout(criteria);
    criteriaForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    criteriaForm->addRow(LblScale, cmbBoxScale);
    criteriaForm->addRow(LblWeightingType, cmbBoxWeightingType);

    auto* templates = new QGroupBox(page);
    GrpTemplates = templates;
    cmbBoxTemplates = new QComboBox(templates);
    cmbBoxTemplates->setObjectName(QStringLiteral("cmbBoxTemplates"));
    auto* templatesLayout = new QVBoxLayout(templates);
    templatesLayout->addWidget(cmbBoxTemplates);

    QVBoxLayout* layout = PageLayout(page);
    layout->addWidget(dates);
    layout->addWidget(criteria);
    layout->addWidget(templates);
    layout->addStretch(1);
    layout->addLayout(ButtonRow({}, {ButtonFor(actClose), ButtonFor(actStep1Forward)}));
    return page;
}

QWidget* TFormReportCreator::BuildStep2() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabStep2"));
    // Row order in this grid is the field order that Up and Down change, and row numbers are used
    // as list positions. Sorting is therefore off: a sorted view would show an order the field
    // list does not have.
    gridFields = new TGridTableView(page);
    gridFields->setObjectName(QStringLiteral("gridFields"));
    gridFields->SetEmptyText(strtxtNoData());
    gridFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridFields->setSelectionMode(QAbstractItemView::SingleSelection);
    gridFields->setSortingEnabled(false);
    // CurrentChanged opens the editor as soon as an editable cell becomes current, so the value
    // buttons appear without a double click. For this reason code that sets the current cell picks
    // the name column, which has no editor.
    gridFields->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    gridFields->verticalHeader()->hide();
    gridFields->verticalHeader()->setDefaultSectionSize(26);
    gridFields->setAlternatingRowColors(true);

    auto* side = new QVBoxLayout();
    for (QAction* action : {actAttrCheckAll, actAttrUncheckAll, actUp, actDown})
        side->addWidget(ButtonFor(action));
    side->addStretch(1);
    auto* body = new QHBoxLayout();
    body->addWidget(gridFields, 1);
    body->addLayout(side);

    QVBoxLayout* layout = PageLayout(page);
    layout->addLayout(body, 1);
    layout->addLayout(
        ButtonRow({}, {ButtonFor(actClose), ButtonFor(actStep2Back), ButtonFor(actStep2Forward)}));
    return page;
}

QWidget* TFormReportCreator::BuildStep3() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabStep3"));

    auto* sorting = new QGroupBox(page);
    GrpSorting = sorting;
    LblSortField = new QLabel(sorting);
    cmbBoxSortField = new QComboBox(sorting);
    cmbBoxSortField->setObjectName(QStringLiteral("cmbBoxSortField"));
    LblSortField->setBuddy(cmbBoxSortField);
    rbSortUp = new QRadioButton(sorting);
    rbSortUp->setObjectName(QStringLiteral("rbSortUp"));
    rbSortDown = new QRadioButton(sorting);
    rbSortDown->setObjectName(QStringLiteral("rbSortDown"));
    auto* sortGrid = new QGridLayout(sorting);
    sortGrid->addWidget(LblSortField, 0, 0);
    sortGrid->addWidget(cmbBoxSortField, 0, 1, 1, 3);
    sortGrid->addWidget(rbSortUp, 1, 1);
    sortGrid->addWidget(rbSortDown, 1, 2);
    sortGrid->setColumnStretch(3, 1);

    auto* options = new QGroupBox(page);
    GrpOptions = options;
    // The pointers are taken by reference, so the lambda fills in the form's own members. The
    // label's buddy lets its shortcut key move the focus to the combo.
    auto makeCombo = [options](QLabel*& label, QComboBox*& combo, const char* name) {
        label = new QLabel(options);
        combo = new QComboBox(options);
        combo->setObjectName(QString::fromLatin1(name));
        label->setBuddy(combo);
    };
    makeCombo(LblUnits, cmbUnits, "cmbUnits");
    makeCombo(LblRounding, cmbRounding, "cmbRounding");
    makeCombo(LblReportType, cmbReportType, "cmbReportType");
    makeCombo(LblAlign, cmbReportAlignCol, "cmbReportAlignCol");
    chbStatictics = new QCheckBox(options);
    chbStatictics->setObjectName(QStringLiteral("chbStatictics"));
    // The two orientation buttons get a parent widget of their own, which limits their
    // exclusiveness to the pair. Other radio buttons added to the options box later would not
    // interfere with them.
    GrpOrientation = new QWidget(options);
    rbPortrait = new QRadioButton(GrpOrientation);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rbLandscape = new QRadioButton(GrpOrientation);
    rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
    auto* orientation = new QHBoxLayout(GrpOrientation);
    orientation->setContentsMargins(0, 0, 0, 0);
    orientation->addWidget(rbPortrait);
    orientation->addWidget(rbLandscape);
    orientation->addStretch(1);
    auto* optionsGrid = new QGridLayout(options);
    optionsGrid->addWidget(LblUnits, 0, 0);
    optionsGrid->addWidget(cmbUnits, 0, 1);
    optionsGrid->addWidget(LblReportType, 0, 2);
    optionsGrid->addWidget(cmbReportType, 0, 3);
    optionsGrid->addWidget(LblRounding, 1, 0);
    optionsGrid->addWidget(cmbRounding, 1, 1);
    optionsGrid->addWidget(LblAlign, 1, 2);
    optionsGrid->addWidget(cmbReportAlignCol, 1, 3);
    optionsGrid->addWidget(chbStatictics, 2, 1);
    optionsGrid->addWidget(GrpOrientation, 2, 3);
    optionsGrid->setColumnStretch(1, 1);
    optionsGrid->setColumnStretch(3, 1);

    // This box is not one of the bound controls; the report and export handlers read it directly
    // when they have finished.
    chBoxClose = new QCheckBox(page);
    chBoxClose->setObjectName(QStringLiteral("chBoxClose"));

    auto* run = new QHBoxLayout();
    for (QAction* action : {actDoReport, actExportReport, actSaveTemplate, actSqlCommand})
        run->addWidget(ButtonFor(action));
    run->addStretch(1);

    QVBoxLayout* layout = PageLayout(page);
    layout->addWidget(sorting);
    layout->addWidget(options);
    layout->addWidget(chBoxClose);
    layout->addStretch(1);
    layout->addLayout(run);
    layout->addLayout(ButtonRow({}, {ButtonFor(actStep3Back), ButtonFor(akcFinish)}));
    return page;
}

QWidget* TFormReportCreator::BuildSqlPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsSqlCommand"));
    reSqlCommand = new QPlainTextEdit(page);
    reSqlCommand->setObjectName(QStringLiteral("reSqlCommand"));
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    reSqlCommand->setFont(mono);
    // The length limit is enforced after each change, because QPlainTextEdit has no maximum length
    // of its own. It covers pasted and loaded text as well as typing.
    connect(reSqlCommand, &QPlainTextEdit::textChanged, this, &TFormReportCreator::CapSqlText);

    // Builds a bold heading and a framed text below it. The text can be selected with the mouse,
    // so that names can be copied into the command.
    auto note = [page](QLabel*& heading, QLabel*& text, const char* content) {
        heading = new QLabel(page);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        text = new QLabel(QString::fromLatin1(content), page);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setFrameShape(QFrame::StyledPanel);
        text->setMargin(4);
    };
    note(LblSqlIn, LblSqlInText, kSqlParameters);
    note(LblSqlOut, LblSqlOutText, kSqlColumns);

    QVBoxLayout* layout = PageLayout(page);
    layout->addWidget(reSqlCommand, 1);
    layout->addWidget(LblSqlIn);
    layout->addWidget(LblSqlInText);
    layout->addWidget(LblSqlOut);
    layout->addWidget(LblSqlOutText);
    layout->addLayout(ButtonRow({}, {ButtonFor(actSqlBack), ButtonFor(actSqlSave)}));
    return page;
}

// Qt sends LanguageChange when a translator is installed or removed, and the open form then
// changes its texts in place.
void TFormReportCreator::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormReportCreator::RetranslateUi() {
    setWindowTitle(tr("Report creator"));
    // Shows the page that is already current; the purpose is to write the step heading again in
    // the new language.
    ShowPage(CurrentPage());
    static_cast<QGroupBox*>(GrpDates)->setTitle(tr(" Date range "));
    rbDateToday->setText(tr("Current day"));
    rbDateWeek->setText(tr("Current week"));
    rbDateMonth->setText(tr("Current month"));
    rbDateCustomDate->setText(tr("Selected date"));
    rbDatePeriod->setText(tr("Date range"));
    static_cast<QGroupBox*>(GrpCriteria)->setTitle(tr(" Weighing criteria "));
    LblScale->setText(tr("Scale"));
    LblWeightingType->setText(tr("Weighing type"));
    static_cast<QGroupBox*>(GrpTemplates)->setTitle(tr(" Templates "));
    FGridModel->SetCaptions({tr("Add"), tr("Field name"), tr("Value")});
    static_cast<QGroupBox*>(GrpSorting)->setTitle(tr(" Sorting "));
    LblSortField->setText(tr("Field"));
    rbSortUp->setText(tr("Ascending"));
    rbSortDown->setText(tr("Descending"));
    static_cast<QGroupBox*>(GrpOptions)->setTitle(tr(" Options "));
    LblUnits->setText(tr("Unit"));
    LblRounding->setText(tr("Rounding"));
    LblReportType->setText(tr("Type"));
    LblAlign->setText(tr("Alignment"));
    chbStatictics->setText(tr("Statistics"));
    rbPortrait->setText(tr("Vertical"));
    rbLandscape->setText(tr("Horizontal"));
    chBoxClose->setText(tr("Close window after finish report"));
    // The two SQL headings are the same in all languages and so bypass tr().
    LblSqlIn->setText(QStringLiteral("IN:"));
    LblSqlOut->setText(QStringLiteral("OUT:"));

    actStep1Forward->setText(tr("Forward"));
    actStep2Forward->setText(tr("Forward"));
    actClose->setText(tr("Cancel"));
    actStep2Back->setText(tr("Backward"));
    actStep3Back->setText(tr("Backward"));
    actSqlBack->setText(tr("Backward"));
    actAttrCheckAll->setText(tr("Check all"));
    actAttrUncheckAll->setText(tr("Uncheck all"));
    actUp->setText(tr("Up"));
    actDown->setText(tr("Down"));
    actDoReport->setText(tr("Generate report"));
    actExportReport->setText(tr("Export to MS Excel"));
    actSaveTemplate->setText(tr("Save template"));
    actSqlCommand->setText(tr("SQL"));
    akcFinish->setText(tr("Finish"));
    actSqlSave->setText(tr("Save"));
}

// ---- choice lists

void TFormReportCreator::FillChoiceLists() {
    // The first entry has id 0, which stands for no single scale; RefillWeighingTypes tests for
    // exactly this value.
    cmbBoxScale->addItem(strtxtManagerReports017(), 0);
    for (const auto& scale : TManagerScales::GetInstance()->GetScales())
        cmbBoxScale->addItem(scale->Name(), scale->Id());

    TDictionaryItemList units;
    TManagerDictionaries::GetInstance()->GetDictionaryItems(units, 5);
    for (const auto& unit : units)
        cmbUnits->addItem(unit->Name(), unit->Id());
    // No unit chosen shows none, not the first of the list.
    cmbUnits->setCurrentIndex(-1);

    TManagerSettings* settings = TManagerSettings::GetInstance();
    // Three combos are filled from lookup lists held by the settings manager. The table keeps
    // pointers to those lists, so nothing is copied.
    const std::pair<QComboBox*, const TManagerSettings::TLookupList*> lookups[] = {
        {cmbRounding, &settings->ListRoundingPrecisions()},
        {cmbReportType, &settings->ListReportTypes()},
        {cmbReportAlignCol, &settings->ListReportAligns()},
    };
    for (const auto& [combo, list] : lookups)
        for (const TItemDBBase* item : *list)
            combo->addItem(item->Name(), item->Id());
}

// Signals are blocked because the first item added to an empty combo becomes current, and
// OnTemplateChanged would then load a template nobody chose. Afterwards no template is chosen,
// also when the list is refilled after a save.
void TFormReportCreator::FillTemplates() {
    const QSignalBlocker blocker(cmbBoxTemplates);
    cmbBoxTemplates->clear();
    for (const TItemSerializeDbPtr& row : FManager->GetTemplates())
        cmbBoxTemplates->addItem(row->Name(), row->Id());
    cmbBoxTemplates->setCurrentIndex(-1);
}

// Blocking keeps the clear and the first added item from overwriting the weighing type in the
// criteria, which is still needed for the last line. If the stored type is not offered for the
// scale the combo shows none but the criteria keep the id; the callers settle that.
void TFormReportCreator::RefillWeighingTypes() {
    const QSignalBlocker blocker(cmbBoxWeightingType);
    cmbBoxWeightingType->clear();
    TWeightingTypeList types;
    const qint32 idScale = FInput.IdScale();
    TManagerWeightingTypes::GetInstance()->GetWeightingTypesOfScale(types, idScale, idScale == 0);
    for (const TWeightingTypePtr& type : types)
        cmbBoxWeightingType->addItem(type->Name(), type->Id());
    SelectId(cmbBoxWeightingType, FInput.IdWeightingType());
}

// The attribute type's own name wins. A field whose type is not in that list supplies its own
// name, and if several fields share such a type the first one's name is used for all of them.
void TFormReportCreator::RefillFieldNames() {
    QHash<qint32, QString> names;
    for (const TAttributeTypePtr& type : FManager->AttributeTypes())
        names.insert(type->Id(), type->Name());
    for (const TReportFieldPtr& field : FManager->ReportFields())
        if (!names.contains(field->IdAttributeType()))
            names.insert(field->IdAttributeType(), field->Name());
    FGridModel->SetNames(std::move(names));
}

// Rebuilds the sort choice from the fields the manager offers now. Signals are blocked, so
// ApplyActionRule does not run from here and the caller has to call it.
void TFormReportCreator::RefillSortFields() {
    {
        const QSignalBlocker blocker(cmbBoxSortField);
        cmbBoxSortField->clear();
        for (const auto& item : FManager->GetSortFields())
            cmbBoxSortField->addItem(item->Name(), item->Id());
        // A sort field the new field choice no longer offers is dropped.
        const int kept = cmbBoxSortField->findData(FInput.IdSortField());
        // For example, if the criteria sort by a field that has just been unchecked, findData
        // gives -1, the id becomes 0 and the combo shows none. The report actions then stay
        // disabled until a new sort field is chosen.
        if (kept < 0)
            FInput.SetIdSortField(0);
        cmbBoxSortField->setCurrentIndex(kept);
    }
    // LoadTemplate does not show these four values; they reach their controls here, together with
    // the sort field, on the way to step 3.
    if (ChosenTemplateId() > 0)
        for (const char* name : {"SortAscending", "SortDescending", "IsPortrait", "IsLandscape"})
            ShowInputValue(name);
}

// ---- binding and events

void TFormReportCreator::BindControls() {
    const std::pair<QWidget*, const char*> bound[] = {
        {deDateStart, "DateStart"},        {deDateStop, "DateStop"},
        {cmbBoxScale, "IdScale"},          {cmbBoxWeightingType, "IdWeightingType"},
        {cmbBoxSortField, "IdSortField"},  {rbSortUp, "SortAscending"},
        {rbSortDown, "SortDescending"},    {deDateCustom, "CustomDate"},
        {cmbUnits, "IdUnitOut"},           {cmbRounding, "IdRoundingOut"},
        {cmbReportType, "ReportType"},     {cmbReportAlignCol, "ReportAlignCol"},
        {chbStatictics, "WithStatistics"}, {rbPortrait, "IsPortrait"},
        {rbLandscape, "IsLandscape"},
    };
    for (const auto& [control, property] : bound) {
        FInput.BindControl(control, QString::fromLatin1(property));
        FBound.append(control);
    }
}

void TFormReportCreator::UnbindControls() {
    for (QWidget* control : std::as_const(FBound))
        FInput.UnbindControl(control);
    FBound.clear();
}

void TFormReportCreator::HookEvents() {
    // Connected after the binding, so the criteria hold the new value when
    // these run.
    connect(cmbBoxScale, &QComboBox::currentIndexChanged, this, &TFormReportCreator::OnScaleChanged);
    connect(cmbBoxWeightingType, &QComboBox::currentIndexChanged, this,
            &TFormReportCreator::OnWeighingTypeChanged);
    connect(cmbBoxTemplates, &QComboBox::currentIndexChanged, this, &TFormReportCreator::OnTemplateChanged);
    connect(cmbReportType, &QComboBox::currentIndexChanged, this, &TFormReportCreator::OnReportTypeChanged);
    connect(cmbBoxSortField, &QComboBox::currentIndexChanged, this, &TFormReportCreator::ApplyActionRule);
    // Switching between two buttons emits toggled twice, once for the button going off and once
    // for the one going on. Acting only on the second applies the rule once, when the new state is
    // complete.
    for (QRadioButton* button : {rbDateToday, rbDateWeek, rbDateMonth, rbDateCustomDate, rbDatePeriod})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ApplyDateRule();
        });
}

// Sends a value from the criteria to its control. It is needed where the criteria were changed by
// code, as by a template load, and not by the user.
void TFormReportCreator::ShowInputValue(const char* propertyName) {
    FInput.SetControlValue(QString::fromLatin1(propertyName), FInput.property(propertyName));
}

TFormReportCreator::TPage TFormReportCreator::CurrentPage() const {
    return static_cast<TPage>(pcReportCreator->currentIndex());
}

// Changes the page and its heading only. Checks and commits belong to the step actions that call
// it.
void TFormReportCreator::ShowPage(TPage page) {
    pcReportCreator->setCurrentIndex(page);
    switch (page) {
    case PageStep1:
        LblStep->setText(strtxtFormReportCreator004());
        break;
    case PageStep2:
        LblStep->setText(strtxtFormReportCreator005());
        break;
    case PageStep3:
        LblStep->setText(strtxtFormReportCreator006());
        break;
    case PageSql:
        LblStep->setText(strtxtFormReportCreator006() + QStringLiteral(" - SQL"));
        break;
    }
}

// Enables the editors that belong to the checked button and stores the date type. The numbers do
// not follow the screen order: month is 1 and week is 4, although week stands above month. The
// array in LoadTemplate relies on the same numbers, so the two must be changed together.
void TFormReportCreator::ApplyDateRule() {
    deDateCustom->setEnabled(rbDateCustomDate->isChecked());
    deDateStart->setEnabled(rbDatePeriod->isChecked());
    deDateStop->setEnabled(rbDatePeriod->isChecked());
    if (rbDateToday->isChecked())
        FInput.SetDateType(0);
    else if (rbDateMonth->isChecked())
        FInput.SetDateType(1);
    else if (rbDateCustomDate->isChecked())
        FInput.SetDateType(2);
    else if (rbDatePeriod->isChecked())
        FInput.SetDateType(3);
    else if (rbDateWeek->isChecked())
        FInput.SetDateType(4);
}

// Another scale offers other weighing types, so the chosen one is dropped even if the new scale
// has it too. The refill may have selected the old type again, hence the index is cleared
// afterwards. As this happens with signals blocked, the follow-up handler is called by hand, which
// disables Forward and, outside a load, clears the template.
void TFormReportCreator::OnScaleChanged() {
    RefillWeighingTypes();
    FInput.SetIdWeightingType(0);
    {
        const QSignalBlocker blocker(cmbBoxWeightingType);
        cmbBoxWeightingType->setCurrentIndex(-1);
    }
    OnWeighingTypeChanged();
}

void TFormReportCreator::OnWeighingTypeChanged() {
    // Another weighing type departs from the chosen definition; the
    // definition's own load sets one without leaving it.
    if (!FLoading && cmbBoxTemplates->currentIndex() >= 0) {
        const QSignalBlocker blocker(cmbBoxTemplates);
        cmbBoxTemplates->setCurrentIndex(-1);
    }
    // Forward needs a weighing type, since step 2 loads its fields for it.
    actStep1Forward->setEnabled(FInput.IdWeightingType() > 0);
}

void TFormReportCreator::OnTemplateChanged() {
    LoadTemplate();
}

// Gives 0 when no template is chosen, and callers test for an id above 0.
qint32 TFormReportCreator::ChosenTemplateId() const {
    return cmbBoxTemplates->currentIndex() < 0 ? 0 : cmbBoxTemplates->currentData().toInt();
}

// Copies a template into the criteria and then brings the controls in line. The order matters,
// because showing some values triggers handlers that change others.
void TFormReportCreator::LoadTemplate() {
    const qint32 id = ChosenTemplateId();
    if (id <= 0)
        return;
    // While this is set, OnWeighingTypeChanged does not clear the template combo; otherwise the
    // load would deselect the very template being loaded.
    FLoading = true;
    const qint32 previousScale = FInput.IdScale();
    FManager->LoadTemplateInput(id, FInput);
    // Kept aside because showing the scale below may run OnScaleChanged, which sets the weighing
    // type to 0.
    const qint32 weighingType = FInput.IdWeightingType();

    // Indexed by date type, so the order is that of ApplyDateRule: today, month, selected date,
    // period, week. A stored 4 therefore checks the week button. A number outside 0 to 4 leaves
    // the buttons as they are.
    QRadioButton* const dateButtons[] = {rbDateToday, rbDateMonth, rbDateCustomDate, rbDatePeriod,
                                         rbDateWeek};
    const qint32 dateType = FInput.DateType();
    if (dateType >= 0 && dateType < 5)
        dateButtons[dateType]->setChecked(true);
    // Dates are shown only for the two types that are edited by hand: 2 has a single date and 3 a
    // start and a stop.
    if (dateType == 2)
        ShowInputValue("CustomDate");
    if (dateType == 3) {
        ShowInputValue("DateStart");
        ShowInputValue("DateStop");
    }

    ShowInputValue("IdScale");
    // The same scale leaves the combo as it was, so its event does not refill.
    if (FInput.IdScale() == previousScale)
        RefillWeighingTypes();
    // Puts back what the scale change may have cleared. For example, with scale 1 shown and a
    // template for scale 3 and weighing type 8, the combo moves to 3, OnScaleChanged refills the
    // types and sets 0, and this line restores 8 before the combo selects it.
    FInput.SetIdWeightingType(weighingType);
    {
        const QSignalBlocker blocker(cmbBoxWeightingType);
        SelectId(cmbBoxWeightingType, weighingType);
    }
    OnWeighingTypeChanged();
    // The definition's own fields are applied on the way to step 2, also when
    // it asks for the weighing type already chosen.
    FInput.IsWeightingTypeChanged = true;

    for (const char* name : {"IdUnitOut", "IdRoundingOut", "ReportType", "ReportAlignCol", "WithStatistics"})
        ShowInputValue(name);
    // Events still waiting are handled while FLoading is set, so they count as part of the load
    // and cannot clear the template.
    QCoreApplication::processEvents();
    FLoading = false;
}

// Report type 2 has neither export nor statistics: ApplyActionRule disables the export, and the
// check box is disabled here.
void TFormReportCreator::OnReportTypeChanged() {
    ApplyActionRule();
    chbStatictics->setEnabled(FInput.ReportType() != 2);
}

// Saving needs a level above read-only on the reports right. It is asked anew at each call, both
// for the action's state and when the save starts.
bool TFormReportCreator::CanSaveTemplates() const {
    return TManagerAccessGroups::GetInstance()->GetAccessLevel(TManagerAccessGroups::RightReports) >
           TManagerAccessGroups::LevelReadOnly;
}

// Without a sort field nothing can be produced or saved. With one, the preview is open to the
// user, saving also needs the access level, and export also needs a report type other than 2.
void TFormReportCreator::ApplyActionRule() {
    const bool sorted = FInput.IdSortField() != 0;
    actDoReport->setEnabled(sorted);
    actSaveTemplate->setEnabled(sorted && CanSaveTemplates());
    actExportReport->setEnabled(sorted && FInput.ReportType() != 2);
}

// ---- steps

void TFormReportCreator::ActStep1ForwardExecute() {
    if (FInput.IdWeightingType() <= 0)
        return;
    // The fields are loaded only after a change of weighing type or a template load. Going back to
    // step 1 and forward again without either keeps the user's check marks, filters and order.
    if (FInput.IsWeightingTypeChanged) {
        FManager->LoadReportFields();
        RefillFieldNames();
        // The template's field list is applied on top of the freshly loaded fields, so it must
        // come after LoadReportFields. The change runs inside ChangeList of the source model,
        // which the grid shows.
        if (const qint32 id = ChosenTemplateId(); id > 0)
            FFieldsSource->ChangeList(
                [this, id] { FManager->GetReportListTemplate(id, FManager->ReportFields()); });
    }
    FInput.IsWeightingTypeChanged = false;
    ShowPage(PageStep2);
    // The name column is made current on purpose: the value column would open an editor at once.
    // An existing current row is kept.
    if (FGridModel->rowCount() > 0 && !gridFields->currentIndex().isValid())
        gridFields->setCurrentIndex(FGridModel->index(0, TSourceColumn::colIdAttributeType));
    gridFields->setFocus();
}

void TFormReportCreator::ActStep2BackExecute() {
    CommitPendingEdit();
    ShowPage(PageStep1);
}

void TFormReportCreator::CommitPendingEdit() {
    // Moving the current cell off an open editor writes what it holds.
    const QModelIndex current = gridFields->currentIndex();
    // Only the value column can hold an open editor. The new current cell is in the same row, so
    // callers that read the row afterwards, such as Up and Down, still get the right field.
    if (current.isValid() && current.column() == TSourceColumn::colValueStr)
        gridFields->setCurrentIndex(current.sibling(current.row(), TSourceColumn::colIdAttributeType));
}

// The open editor is committed first, so that a value just typed counts as a change. If nothing
// was modified since the last pass, the count check and the sort list refill are skipped and the
// chosen sort field stays.
void TFormReportCreator::ActStep2ForwardExecute() {
    CommitPendingEdit();
    if (FManager->AnyFieldModified()) {
        const auto& fields = FManager->ReportFields();
        const int checked = static_cast<int>(std::count_if(
            fields.cbegin(), fields.cend(), [](const TReportFieldPtr& f) { return f->Checked(); }));
        // Both limits are inclusive. On a refusal the page stays and the modified marks are not
        // cleared, so the next Forward checks again.
        if (checked < MinCheckedFields || checked > MaxCheckedFields) {
            ShowWarningMessage(
                checked < MinCheckedFields
                    ? FormatMessageText(strtxtFormReportCreator001(), {MinCheckedFields})
                    : FormatMessageText(strtxtFormReportCreator002(), {checked, MaxCheckedFields}));
            gridFields->setFocus();
            return;
        }
        RefillSortFields();
        // Called by hand because the refill may have dropped the sort field with the combo's
        // signals blocked.
        ApplyActionRule();
    }
    FManager->ClearFieldsModified();
    ShowPage(PageStep3);
}

void TFormReportCreator::ActStep3BackExecute() {
    ShowPage(PageStep2);
}

// Changes the fields themselves and not the grid cells, inside one ChangeList for the whole list.
// It may check more fields than a report can take; Forward on this step reports that.
void TFormReportCreator::ActAttrCheckAllExecute() {
    FFieldsSource->ChangeList([this] {
        for (const TReportFieldPtr& field : FManager->ReportFields())
            field->SetChecked(true);
    });
}

void TFormReportCreator::ActAttrUncheckAllExecute() {
    FFieldsSource->ChangeList([this] {
        for (const TReportFieldPtr& field : FManager->ReportFields())
            field->SetChecked(false);
    });
}

// An open editor is committed before the move, while its row still belongs to the field being
// edited. The old index is used afterwards only for its row number: a field moved from row 3 is
// selected again in row 2. If the manager refuses the move, the selection stays.
void TFormReportCreator::ActUpExecute() {
    CommitPendingEdit();
    const QModelIndex current = gridFields->currentIndex();
    if (current.isValid() && FManager->MoveFieldUp(current.row()))
        gridFields->setCurrentIndex(FGridModel->index(current.row() - 1, TSourceColumn::colIdAttributeType));
    gridFields->setFocus();
}

// Works as ActUpExecute in the other direction: a field moved from row 3 is selected again in row
// 4.
void TFormReportCreator::ActDownExecute() {
    CommitPendingEdit();
    const QModelIndex current = gridFields->currentIndex();
    if (current.isValid() && FManager->MoveFieldDown(current.row()))
        gridFields->setCurrentIndex(FGridModel->index(current.row() + 1, TSourceColumn::colIdAttributeType));
    gridFields->setFocus();
}

// Does nothing for fields that are not chosen from records. A series is searched under a kind of
// its own; for other fields the field's kind says what to search, so without a positive kind there
// is nothing to open. The answer does not return here but goes to the manager through the search
// target.
void TFormReportCreator::SelectFieldValue(int row) {
    const TReportField* field = FGridModel->FieldAt(row);
    if (!field || ValueEditorOf(*field) != TValueEditor::Choice)
        return;
    const bool series = field->IdField() == RF::Series;
    if (!series && field->IdKind() <= 0)
        return;
    TInputSearchRec search;
    search.Kind = field->IdDataType();
    search.ElementTypeId = series ? TServiceSearcher::KindSeries : field->IdKind();
    TFormSearcher::Execute(this, this, std::make_unique<TSearchTargetFieldFilter>(FManager, row), search);
}

// An id of 0 with an empty text clears the filter, for typed values and chosen records alike.
void TFormReportCreator::DeleteFieldValue(int row) {
    if (FGridModel->FieldAt(row))
        FManager->SetFieldFilter(row, 0, QString());
}

// ---- step 3

void TFormReportCreator::ActDoReportExecute() {
    TReportOutput output;
    output.Preview = true;
    output.ShowProgress = true;
    output.Owner = this;
    // The window closes only after a success and only if the box is checked. A failure without a
    // text gives no message, and the wizard stays open with its settings.
    const TResultRec result = FManager->ShowReport(FManager->Wizard(), output);
    if (result.IsOk && chBoxClose->isChecked())
        accept();
    else if (!result.IsOk && !result.Info.isEmpty())
        ShowWarningMessage(result.Info);
}

void TFormReportCreator::ActExportReportExecute() {
    // The result is handled as in ActDoReportExecute, so a failed export also leaves the wizard
    // open.
    const TResultRec result = FManager->ExportToFile(FManager->Wizard(), QString(), true, this);
    if (result.IsOk && chBoxClose->isChecked())
        accept();
    else if (!result.IsOk && !result.Info.isEmpty())
        ShowWarningMessage(result.Info);
}

void TFormReportCreator::ActSaveTemplateExecute() {
    if (!CanSaveTemplates())
        return;
    // The model is created once, before the loop, so a second round of the dialog still holds the
    // name and the marks entered in the first.
    TItemInputForm model;
    model.SetFormCaption(strtxtFormReportCreator007());
    model.TextProperty()->SetItemCaption(strtxtFormReportCreator007());
    model.TextProperty()->SetItemVisible(true);
    model.TextProperty()->SetItemValue(QString());
    model.BoolProperty1()->SetItemCaption(strtxtFormReportCreator010());
    model.BoolProperty1()->SetItemVisible(true);
    model.BoolProperty1()->SetItemValue(false);
    // Only a selected date (2) or a period (3) has dates of its own. For the current day, week or
    // month the second check box is hidden, and the save below passes false for it whatever it
    // holds.
    const bool datesChangeable = FInput.DateType() == 2 || FInput.DateType() == 3;
    model.BoolProperty2()->SetItemCaption(strtxtFormReportCreator011());
    model.BoolProperty2()->SetItemVisible(datesChangeable);
    model.BoolProperty2()->SetItemValue(false);
    // A refused name (one that exists) is asked for again, with what was typed.
    while (TFormInputText::Execute(this, &model)) {
        const bool showInMenu = model.BoolProperty1()->GetValueAsBoolean();
        TResultRec result;
        FManager->SaveTemplate(model.TextProperty()->GetValueAsString().trimmed(), showInMenu,
                               datesChangeable && model.BoolProperty2()->GetValueAsBoolean(), result);
        // The refilled template list has nothing chosen, so the new template is not the current
        // one afterwards. The main window's report buttons are rebuilt only when the template is
        // to appear there and the window exists.
        if (result.IsOk) {
            ShowInfoMessage(strtxtFormReportCreator008());
            FillTemplates();
            if (showInMenu)
                if (TFormMainVagomir* main = TFormMainVagomir::Instance())
                    main->BuildCustomReportButtons();
            break;
        }
        // A failure with a text is shown and the name is asked for again. One without a text gets
        // a general message and ends the loop, since the user would not know what to correct.
        if (result.Info.isEmpty()) {
            ShowErrorMessage(strtxtFormReportCreator009());
            break;
        }
        ShowErrorMessage(result.Info);
    }
    QCoreApplication::processEvents();
}

void TFormReportCreator::ActSqlCommandExecute() {
    if (!FSqlAllowed)
        return;
    // The editor starts from the stored command at each visit, so text left behind with Backward
    // is not kept.
    reSqlCommand->setPlainText(FInput.CustomSqlCommand);
    ShowPage(PageSql);
    reSqlCommand->setFocus();
}

void TFormReportCreator::ActSqlBackExecute() {
    ShowPage(PageStep3);
}

void TFormReportCreator::ActSqlSaveExecute() {
    if (!FSqlAllowed)
        return;
    // The split works on the stored command, so the new text has to be assigned before it can be
    // checked. If it fails, the former command is restored, while the editor keeps the rejected
    // text for correction.
    const QString previous = FInput.CustomSqlCommand;
    FInput.CustomSqlCommand = reSqlCommand->toPlainText().trimmed();
    QString error;
    if (!FInput.SplitCustomSqlCommand(error)) {
        FInput.CustomSqlCommand = previous;
        ShowErrorMessage(error);
        return;
    }
    ShowPage(PageStep3);
}

void TFormReportCreator::CapSqlText() {
    const QString text = reSqlCommand->toPlainText();
    if (text.size() <= SqlEditorMaxLength)
        return;
    // Replacing the text would emit textChanged and call this method again.
    const QSignalBlocker blocker(reSqlCommand);
    QTextCursor cursor = reSqlCommand->textCursor();
    // setPlainText puts the cursor at the start, so its position is kept and set again. It is
    // limited to the new length because a position past the end cannot be set: a cursor five
    // characters beyond the limit lands exactly at the limit.
    const int position = std::min(cursor.position(), SqlEditorMaxLength);
    reSqlCommand->setPlainText(text.left(SqlEditorMaxLength));
    cursor = reSqlCommand->textCursor();
    cursor.setPosition(position);
    reSqlCommand->setTextCursor(cursor);
}

// Registers the wizard with the main window for a new report and for editing a saved one, where
// the report's id is passed as the template id. The main window is looked up when the command
// runs, so it need not exist yet when this is called.
void InstallReportCreatorCommand() {
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actReportCreator"),
                                        [] { TFormReportCreator::Execute(TFormMainVagomir::Instance()); });
    TFormMainVagomir::Hooks().EditCustomReport = [](qint32 reportId) {
        TFormReportCreator::Execute(TFormMainVagomir::Instance(), reportId);
    };
}
