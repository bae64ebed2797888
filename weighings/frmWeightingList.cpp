/*
 * Builds the window that lists weighings of a period, with chart and pictures pages beside the
 * list and side pages for details. Rows flow from the list manager's model through FSource into
 * the grid's filter proxy, which also feeds the footer sums and the saved list. Loading runs in
 * blocks, so code that wants a row focused leaves its ID in FPendingFocus and each arriving block
 * tries it until the load ends. FListDateStart and FListDateStop hold the period last used, so a
 * reload after an edit repeats that period rather than what the date editors show by then.
 * Reloading drops filters, ticks and a waiting focus, so a focus must be asked for after it.
 */
#include "frmWeightingList.h"

#include "cItemInputForm.h"
#include "cManagerAccessGroups.h"
#include "cManagerChartWeightingList.h"
#include "cManagerDictionaries.h"
#include "cManagerPhotoWeightingList.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerWeightingList.h"
#include "frmAppMessages.h"
#include "frmGridColumns.h"
#include "frmInputText.h"
#include "frmProgress.h"
#include "frmWeighting.h"
#include "frmWeightingListChart.h"
#include "frmWeightingListEdit.h"
#include "frmWeightingListExport.h"
#include "frmWeightingListFooter.h"
#include "frmWeightingListGrid.h"
#include "frmWeightingListNotepad.h"
#include "frmWeightingListPhotos.h"
#include "frmWeightingListSearch.h"
#include "frmWeightingListStatus.h"
#include "uGridSaveHelper.h"
#include "uHelpFunctions.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uWeighingListErpSend.h"
#include "uWeighingListReportHooks.h"
#include "uWindowFunctions.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

using TM = TManagerAccessGroups;
using V = TDataSourceWeightingListView;

// The attribute type that actAttrTypeNoteEditExecute looks up in a loaded weighing; a weighing
// without it has no note to edit.
constexpr qint32 kNoteAttributeType = 10;
constexpr int kNoteMaxLength = 300;

// The list data of the weighings list manager, as this window uses it.
namespace ListData {
// The model belongs to the manager and outlives this window, which is why the destructor detaches
// from it instead of deleting it.
QAbstractItemModel* Model() {
    return &TManagerWeightingList::GetInstance()->DataSource();
}
// A failure without a text stays silent here, so a caller that must tell the user something in
// that case needs its own message.
void Report(bool ok, const QString& error) {
    if (!ok && !error.isEmpty())
        ShowWarningMessage(error);
}
void Refresh(const QDateTime& start, const QDateTime& stop) {
    QString error;
    Report(TManagerWeightingList::GetInstance()->RefreshList(start, stop, &error), error);
}
// The criteria go into the manager's shared searcher before the call, because Search itself takes
// just the period. Each of these fields is written on each search, so none of them keeps a value
// from the search before.
void Search(const TWeightingListSearchPanel& panel, const QDateTime& start, const QDateTime& stop) {
    TWeightingSearcher& searcher = TManagerWeightingList::GetInstance()->Searcher();
    searcher.WithIdWeighting = panel.WithIdWeighting();
    searcher.WeightingNbr = panel.WeightingNbr();
    searcher.SearchText = panel.SearchText();
    searcher.WithDates = panel.WithDates();
    searcher.WithHours = panel.WithHours();
    searcher.HourStart = panel.HourStart();
    searcher.HourStop = panel.HourStop();
    QString error;
    Report(TManagerWeightingList::GetInstance()->Search(start, stop, &error), error);
}
// Shows no message itself; the caller reads the outcome from result and decides what to say.
void Delete(qint32 id, TResultRec& result) {
    TManagerWeightingList::GetInstance()->DeleteWeighing(id, result);
}
void Close() {
    TManagerWeightingList::GetInstance()->CloseList();
}
} // namespace ListData

QDateTime StartOfToday() {
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}
// The last millisecond of the day, so that From and To as first set span one whole calendar day.
QDateTime EndOfToday() {
    return QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999));
}

// A date editor that can also be empty (its minimum shows blank and reads
// as no date).
QDateTimeEdit* DateEditor(const QString& name, const QDateTime& value, QWidget* parent) {
    auto* editor = new QDateTimeEdit(parent);
    editor->setObjectName(name);
    editor->setCalendarPopup(true);
    editor->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The minimum doubles as the mark for "no date": DateOf compares against it, so a date equal
    // to it cannot be entered as a real one.
    editor->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    // A single blank and not an empty text, because Qt takes an empty special value text as none
    // and would then show the minimum date itself.
    editor->setSpecialValueText(QStringLiteral(" "));
    editor->setDateTime(value);
    return editor;
}

// Gives a null QDateTime for an emptied editor. ReadDates passes that on as an open end of the
// period.
QDateTime DateOf(const QDateTimeEdit* editor) {
    return editor->dateTime() == editor->minimumDateTime() ? QDateTime() : editor->dateTime();
}

// Callers compare the level with LevelReadOnly: whatever lies above it may write.
int UserLevel(int right) {
    return TM::GetInstance()->GetAccessLevel(right);
}

// The small custom filter dialog: a pattern for one column.
bool AskCustomFilter(QWidget* owner, const QString& caption, QString& text) {
    // text is both the starting value and the answer. Cancel leaves it unchanged and returns
    // false; OK on an emptied field returns true with an empty text, which the caller passes on as
    // the new filter.
    bool ok = false;
    // The percent sign is handed in as an argument, so the translated text needs no bare one. All
    // three values go through one arg call, which replaces them in a single pass, so a caption
    // that itself holds "%2" is not expanded again.
    const QString typed = QInputDialog::getText(owner, TFormWeightingList::tr("Custom filtering"),
                                                TFormWeightingList::tr("%1 (%2: any text, %3: one character)")
                                                    .arg(caption, QStringLiteral("%"), QStringLiteral("_")),
                                                QLineEdit::Normal, text, &ok);
    if (ok)
        text = typed;
    return ok;
}

} // namespace

// A guarded pointer: the window deletes itself on close, the pointer then turns null, and the next
// GetInstance builds a fresh window instead of returning a dead one.
QPointer<TFormWeightingList> TFormWeightingList::FInstance;

// Returns a reference to the stored function, so it can be replaced. The callers here test it for
// empty, pass ID 0 for a new weighing, and reload when it returns true.
std::function<bool(QWidget*, qint32)>& TFormWeightingList::WeighingDialog() {
    static std::function<bool(QWidget*, qint32)> dialog = &TFormWeighting::Execute;
    return dialog;
}

// An empty answer means the user cancelled. The function can be replaced through the returned
// reference, and actExportPDFExecute checks it for empty before the call.
std::function<QString(QWidget*)>& TFormWeightingList::FolderDialog() {
    static std::function<QString(QWidget*)> dialog = [](QWidget* owner) {
        return QFileDialog::getExistingDirectory(owner, TFormWeightingList::tr("Choose a folder"));
    };
    return dialog;
}

TFormWeightingList* TFormWeightingList::GetInstance() {
    if (!FInstance)
        FInstance = new TFormWeightingList();
    return FInstance;
}

// Loads nothing itself: the first show event of a new window starts the first load, while an
// already open window is shown with the rows it has.
TFormWeightingList* TFormWeightingList::Open() {
    TFormWeightingList* form = GetInstance();
    form->ShowInWorkspace();
    return form;
}

// The order of the steps matters. BuildActions creates the toolbar the layout takes, BuildGrid the
// grid and footer, and BuildPages needs the chart bar and the side tabs. ApplyRights reads
// FUseStatus, which BuildGrid sets, and RetranslateUi writes to the widgets of all these steps.
TFormWeightingList::TFormWeightingList(QWidget* parent) : TFormAncestorForMDIChild(parent) {
    setObjectName(QStringLiteral("FormWeightingList"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1200, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    BuildActions();
    layout->addWidget(bmbWeightings);
    FChartBar = new TWeightingListChartBar(this);
    layout->addWidget(FChartBar);
    pcMainWeightings = new QTabWidget(this);
    pcMainWeightings->setObjectName(QStringLiteral("pcMainWeightings"));
    pcMainWeightings->setDocumentMode(true);
    layout->addWidget(pcMainWeightings, 1);
    tsWeightings = new QWidget(pcMainWeightings);
    tsWeightings->setObjectName(QStringLiteral("tsWeightings"));
    pcMainWeightings->addTab(tsWeightings, QString());
    auto* pageLayout = new QVBoxLayout(tsWeightings);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    FWeightingsSplitter = new QSplitter(Qt::Horizontal, tsWeightings);
    FWeightingsSplitter->setObjectName(QStringLiteral("splitterWeightings"));
    pageLayout->addWidget(FWeightingsSplitter);
    auto* listPanel = new QWidget(FWeightingsSplitter);
    auto* listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(2);
    FSearchPanel = new TWeightingListSearchPanel(listPanel);
    FSearchPanel->hide();
    connect(FSearchPanel, &TWeightingListSearchPanel::SearchRequested, this,
            &TFormWeightingList::actSearchAdvancedExecute);
    listLayout->addWidget(FSearchPanel);
    BuildGrid();
    listLayout->addWidget(gridWeightings, 1);
    listLayout->addWidget(FFooter);
    FWeightingsSplitter->addWidget(listPanel);
    pcWgtDetails = new QTabWidget(FWeightingsSplitter);
    pcWgtDetails->setObjectName(QStringLiteral("pcWgtDetails"));
    pcWgtDetails->hide(); // until a page is added
    FWeightingsSplitter->addWidget(pcWgtDetails);
    // When the window is resized the list gets roughly three parts of the change and the side
    // pages one.
    FWeightingsSplitter->setStretchFactor(0, 3);
    FWeightingsSplitter->setStretchFactor(1, 1);
    BuildPages();

    ApplyRights();
    UpdateReportActions();
    FillUnits();
    FillAutoRefresh();
    TimerAutoRefresh.setObjectName(QStringLiteral("TimerAutoRefresh"));
    connect(&TimerAutoRefresh, &QTimer::timeout, this, &TFormWeightingList::OnAutoRefreshTimer);
    RetranslateUi();
    WireErpSend(*this);
    // Runs after BuildGrid has set the default column widths, so that a stored layout can replace
    // them.
    FLayout->LoadSettingsFromFile();
    // Side pages from the hook must be there before the tabs are ordered below. With the notepad
    // alone the count is 1, min(1, 0) gives 0 and the move leaves it where it is; with a details
    // page added first, the notepad ends up at index 1.
    if (const auto& build = WeighingListReportHooks().BuildSidePages)
        build(*this);
    // Details first, the notepad next, then what the report area adds.
    pcWgtDetails->tabBar()->moveTab(pcWgtDetails->indexOf(FNotepadPage),
                                    std::min(1, pcWgtDetails->count() - 1));
    pcWgtDetails->setCurrentIndex(0);
    FChartBar->FillScales();
    FNotepadPage->FillScales();
    pcMainWeightings->setCurrentWidget(tsWeightings);
    // Called by hand because tsWeightings was the first tab and is already current:
    // setCurrentWidget then emits no currentChanged, and the actions would keep the state they
    // were built with.
    OnPageChanged();
}

void TFormWeightingList::BuildPages() {
    FNotepadPage = new TWeightingListNotepadPage(pcWgtDetails);
    AddSidePage(FNotepadPage, QString());
    FChartPage = new TWeightingListChartPage(pcMainWeightings);
    pcMainWeightings->addTab(FChartPage, QString());
    FPhotosPage = new TWeightingListPhotosPage(pcMainWeightings);
    pcMainWeightings->addTab(FPhotosPage, QString());
    // Connected once both pages exist, since OnPageChanged tells the pages apart by comparing with
    // their pointers.
    connect(pcMainWeightings, &QTabWidget::currentChanged, this, &TFormWeightingList::OnPageChanged);
    connect(FChartBar->actChartZoomIn, &QAction::triggered, FChartPage, &TWeightingListChartPage::ZoomIn);
    connect(FChartBar->actChartZoomOut, &QAction::triggered, FChartPage, &TWeightingListChartPage::ZoomOut);
    connect(FChartBar->actChartDefSize, &QAction::triggered, FChartPage, &TWeightingListChartPage::ZoomFit);
    connect(FChartBar->actChartSave, &QAction::triggered, FChartPage,
            &TWeightingListChartPage::actChartSaveExecute);
    // The bar steps its box first (its own connection), then the page
    // reloads for the new scale.
    for (QAction* step : {FChartBar->actChartScaleNext, FChartBar->actChartScalePrevious})
        connect(step, &QAction::triggered, this, &TFormWeightingList::RefreshChart);
    // A double use of the edit action: on the pictures page it takes the weighing from the chosen
    // card instead of the focused grid row.
    connect(FPhotosPage, &TWeightingListPhotosPage::CardActivated, this,
            &TFormWeightingList::actElemEditExecute);
}

// Disables as well as hides, so an action out of sight cannot be started by a shortcut either.
void TFormWeightingList::Offer(QAction* action, bool offered) {
    action->setEnabled(offered);
    action->setVisible(offered);
}

// Works on the toolbar's actions and not on the widgets, because a QToolBar shows and hides an
// added widget through the action addWidget returned. A name that was never added gives an empty
// list and nothing happens.
void TFormWeightingList::ShowBox(const QString& name, bool shown) {
    for (QAction* action : FBoxActions.value(name))
        action->setVisible(shown);
}

// Combines the rights fixed in ApplyRights with the page in front. A user who may edit and delete,
// for example, keeps Edit on the pictures page but loses Delete there, as that works on the grid's
// focused row.
void TFormWeightingList::OnPageChanged() {
    QWidget* page = pcMainWeightings->currentWidget();
    const bool list = page == tsWeightings;
    const bool chart = page == FChartPage;
    const bool photos = page == FPhotosPage;
    FChartBar->setVisible(chart || photos);
    FChartBar->SetChartActionsVisible(chart);
    ShowBox(QStringLiteral("cmbWeightingUnit"), !photos);
    ShowBox(QStringLiteral("cmbChartAutoRefresh"), !photos);
    Offer(actElemAdd, FCanAdd && !chart);
    Offer(actElemEdit, FCanEdit && !chart);
    Offer(actElemDel, FCanDelete && list);
    Offer(actSwStatusList, FUseStatus && list);
    for (QAction* action :
         {actSearchPanel, actSaveList, actFilterScaleNext, actFilterScalePrevious, actColumnVisibility})
        Offer(action, list);
    if (!list && FSearchPanel->isVisible())
        actSearchPanelExecute();
    UpdateReportActions();
}

// Does nothing off the chart page, so signals may call it at any time.
void TFormWeightingList::RefreshChart() {
    if (pcMainWeightings->currentWidget() != FChartPage)
        return;
    QDateTime start;
    QDateTime stop;
    if (!ReadDates(start, stop))
        return;
    // The period is shared with the list: a later reload with FListDateStart and FListDateStop
    // uses these dates, even though they were read while the chart was in front.
    FListDateStart = start;
    FListDateStop = stop;
    if (!FChartPage->Refresh(DisplayUnit(), start, stop, FChartBar->ScaleId(), FChartBar->WeightingTypeId()))
        ShowWarningMessage(tr("The weighings of the chart could not be read."));
}

// Unlike RefreshChart this has no page check; its callers here make sure that the pictures page is
// in front.
void TFormWeightingList::RefreshPhotos() {
    QDateTime start;
    QDateTime stop;
    if (!ReadDates(start, stop))
        return;
    FListDateStart = start;
    FListDateStop = stop;
    if (!FPhotosPage->Refresh(start, stop, FChartBar->ScaleId(), FChartBar->WeightingTypeId()))
        ShowWarningMessage(tr("The pictures could not be read."));
}

// Copies the focused row's fields into detail without asking the database again. It returns false
// before the first write when no weighing has the focus, so detail is then untouched.
bool TFormWeightingList::ReadFocusedDetail(TWeightingVSTDetail& detail) const {
    const int row = gridWeightings->CurrentSourceRow();
    const qint32 id = FSource->IdAt(row);
    if (id <= 0)
        return false;
    // Reads by field name from the source row and not by grid column, so values are found whether
    // or not the user shows a column for them.
    auto field = [this, row](const char* name) {
        return FSource->FieldValue(row, QString::fromLatin1(name));
    };
    auto number = [&field](const char* name) { return THelpFunctions::VarToFloatAny(field(name), 0); };
    auto integer = [&field](const char* name) { return THelpFunctions::VarToIntDef(field(name)); };
    auto flag = [&field](const char* name) { return THelpFunctions::VarToBoolDef(field(name)); };
    detail.SetId(id);
    detail.SetNbr(field("weight_nbr").toString());
    detail.SetIdScale(integer("id_scale"));
    detail.SetIdWeightingType(integer("id_weighting_type"));
    detail.SetAlibiNbr(integer("ALIBI_NBR"));
    detail.AlibiNbr2 = integer("ALIBI_NBR_2");
    detail.SetValueNet(number("value_net"));
    detail.SetValueGross(number("value_gross"));
    detail.SetValueTare(number("value_tare"));
    detail.SetValueReal(number("value_real"));
    detail.ValueCustomFloat1 = number("custom_float_1");
    detail.SetIsHandTare(flag("IS_HAND_TARE"));
    detail.SetIsDeleted(flag("is_deleted"));
    detail.SetDateAuthor(field("creation_date").toDateTime());
    detail.SetIdAuthor(integer("id_author"));
    detail.SetDateEditor(field("edit_date").toDateTime());
    detail.SetIdUnit(integer("id_unit"));
    detail.SetSeriesName(field("SERIES_NAME").toString());
    detail.SetWgtIdent(field("weighing_ident").toString());
    detail.SetWeighingKind(integer("WEIGHING_KIND"));
    detail.HandStatus = integer("HAND_STATUS");
    detail.ValueWgt1 = number("VALUE_WGT_1");
    detail.ValueWgt2 = number("VALUE_WGT_2");
    detail.DateWgt1 = field("DATE_WGT_1").toDateTime();
    detail.DateWgt2 = field("DATE_WGT_2").toDateTime();
    detail.SetIsModified(flag("is_modified"));
    return true;
}

// Takes the chain apart from the view end: the layout is saved, the grid lets go of FSource,
// FSource lets go of the manager's model, and only then is the list closed. Closing earlier would
// send its changes through a half destroyed window. The chart and pictures managers are shared
// objects that outlive the window, so their data is cleared here.
TFormWeightingList::~TFormWeightingList() {
    TimerAutoRefresh.stop();
    TManagerChartWeightingList::GetInstance()->Clear();
    TManagerPhotoWeightingList::GetInstance()->Clear();
    FLayout.reset(); // saves the layout while the columns still exist
    gridWeightings->SetSourceModel(nullptr);
    FSource->SetSource(nullptr);
    ListData::Close();
}

void TFormWeightingList::BuildActions() {
    bmbWeightings = new QToolBar(this);
    bmbWeightings->setObjectName(QStringLiteral("bmbWeightings"));
    bmbWeightings->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bmbWeightings->setIconSize(QSize(22, 22));
    // Creates a toolbar action whose caption stays empty until RetranslateUi sets it. The object
    // name is the fixed handle, independent of the language.
    auto add = [this](const char* name, QStyle::StandardPixmap icon, void (TFormWeightingList::*slot)()) {
        QAction* action = bmbWeightings->addAction(style()->standardIcon(icon), QString());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actElemRefresh =
        add("actElemRefresh", QStyle::SP_BrowserReload, &TFormWeightingList::actElemRefreshExecute);
    actElemRefresh->setShortcut(QKeySequence::Refresh);
    actRefreshWgtToday = add("actRefreshWgtToday", QStyle::SP_FileDialogInfoView,
                             &TFormWeightingList::actRefreshWgtTodayExecute);
    // Keeps the two toolbar actions, label and editor, under the editor's name so that ShowBox
    // switches them together. The label is named after the editor, "deDateStart" giving
    // "deDateStartLabel", and RetranslateUi finds it by that name.
    auto addLabelled = [this](const QString& name, QWidget* widget) {
        auto* label = new QLabel(bmbWeightings);
        label->setObjectName(name + QStringLiteral("Label"));
        label->setContentsMargins(6, 0, 3, 0);
        FBoxActions[name] = {bmbWeightings->addWidget(label), bmbWeightings->addWidget(widget)};
    };
    deDateStart = DateEditor(QStringLiteral("deDateStart"), StartOfToday(), bmbWeightings);
    deDateStop = DateEditor(QStringLiteral("deDateStop"), EndOfToday(), bmbWeightings);
    addLabelled(QStringLiteral("deDateStart"), deDateStart);
    addLabelled(QStringLiteral("deDateStop"), deDateStop);
    cmbWeightingUnit = new QComboBox(bmbWeightings);
    cmbWeightingUnit->setObjectName(QStringLiteral("cmbWeightingUnit"));
    addLabelled(QStringLiteral("cmbWeightingUnit"), cmbWeightingUnit);
    cmbChartAutoRefresh = new QComboBox(bmbWeightings);
    cmbChartAutoRefresh->setObjectName(QStringLiteral("cmbChartAutoRefresh"));
    addLabelled(QStringLiteral("cmbChartAutoRefresh"), cmbChartAutoRefresh);
    bmbWeightings->addSeparator();
    actSearchPanel =
        add("actSearchPanel", QStyle::SP_FileDialogContentsView, &TFormWeightingList::actSearchPanelExecute);
    actSearchPanel->setCheckable(true);
    // Has no toolbar button. The search panel's own SearchRequested signal leads to the same slot.
    actSearchAdvanced = new QAction(this);
    actSearchAdvanced->setObjectName(QStringLiteral("actSearchAdvanced"));
    connect(actSearchAdvanced, &QAction::triggered, this, &TFormWeightingList::actSearchAdvancedExecute);
    bmbWeightings->addSeparator();
    actElemAdd = add("actElemAdd", QStyle::SP_FileIcon, &TFormWeightingList::actElemAddExecute);
    actElemEdit =
        add("actElemEdit", QStyle::SP_FileDialogDetailedView, &TFormWeightingList::actElemEditExecute);
    actElemDel = add("actElemDel", QStyle::SP_TrashIcon, &TFormWeightingList::actElemDelExecute);
    actSwStatusList = add("actSwStatusList", QStyle::SP_DialogApplyButton, nullptr);
    FStatusMenu = new TWeighingStatusMenu(this);
    connect(FStatusMenu, &TWeighingStatusMenu::StatusChosen, this,
            &TFormWeightingList::ChangeStatusOfChecked);
    connect(actSwStatusList, &QAction::triggered, this, [this] { FStatusMenu->popup(QCursor::pos()); });
    bmbWeightings->addSeparator();
    actFilterScalePrevious = add("actFilterScalePrevious", QStyle::SP_ArrowLeft,
                                 &TFormWeightingList::actFilterScalePreviousExecute);
    actFilterScaleNext =
        add("actFilterScaleNext", QStyle::SP_ArrowRight, &TFormWeightingList::actFilterScaleNextExecute);
    bmbWeightings->addSeparator();
    // Receipts and reports come from the report area's hooks, the ERP send
    // with the export windows; until then they stay off and out of sight.
    actReceiptWeight = add("actReceiptWeight", QStyle::SP_FileDialogContentsView,
                           &TFormWeightingList::actReceiptWeightExecute);
    actExportPDF = add("actExportPDF", QStyle::SP_DriveFDIcon, &TFormWeightingList::actExportPDFExecute);
    actReportWeight =
        add("actReportWeight", QStyle::SP_FileDialogListView, &TFormWeightingList::actReportWeightExecute);
    actReportTotal =
        add("actReportTotal", QStyle::SP_FileDialogEnd, &TFormWeightingList::actReportTotalExecute);
    actERPSend = new QAction(this);
    actERPSend->setObjectName(QStringLiteral("actERPSend"));
    actERPSend->setEnabled(false);
    actERPSend->setVisible(false);
    bmbWeightings->addSeparator();
    actSaveList = add("actSaveList", QStyle::SP_DialogSaveButton, &TFormWeightingList::actSaveListExecute);
    actColumnVisibility = add("actColumnVisibility", QStyle::SP_FileDialogListView,
                              &TFormWeightingList::actColumnVisibilityExecute);
    bmbWeightings->addSeparator();
    actClose = add("actClose", QStyle::SP_DialogCloseButton, &TFormWeightingList::actCloseExecute);

    // This action and actCustomFilter are not on the toolbar; RetranslateUi puts them into the
    // context menu.
    actAttrTypeNoteEdit = new QAction(this);
    actAttrTypeNoteEdit->setObjectName(QStringLiteral("actAttrTypeNoteEdit"));
    connect(actAttrTypeNoteEdit, &QAction::triggered, this, &TFormWeightingList::actAttrTypeNoteEditExecute);
    actCustomFilter = new QAction(this);
    actCustomFilter->setObjectName(QStringLiteral("actCustomFilter"));
    connect(actCustomFilter, &QAction::triggered, this, &TFormWeightingList::actCustomFilterExecute);
}

void TFormWeightingList::BuildGrid() {
    TManagerScales* scales = TManagerScales::GetInstance();
    // Decided before the columns are built, because the tick column depends on it. Code that
    // touches column_CUSTOM_CHECK must ask FUseStatus first, as the column is there just for users
    // who may change the status on an installation with a scale that uses it.
    FUseStatus =
        scales->AnyScaleUsesWeighingStatus() && UserLevel(TM::RightWeighingStatus) > TM::LevelReadOnly;
    FSource = new TDataSourceWeightingListView(V::BuildColumns(FUseStatus), this);
    // Lookups come first so that the rows find them ready as soon as the source is attached.
    FSource->ReloadLookups();
    FSource->SetSource(ListData::Model());

    gridWeightings = new TGridView(this);
    gridWeightings->setObjectName(QStringLiteral("gridWeightings"));
    gridWeightings->SetFilterRowVisible(true);
    gridWeightings->SetSourceModel(FSource);
    gridWeightings->SetFooterVisible(false);
    QTableView* view = gridWeightings->View();
    view->setObjectName(QStringLiteral("gridWeightingsDBTableView"));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = view->horizontalHeader();
    header->setDefaultSectionSize(100);
    // Columns are found by name here and below, since their numbers depend on whether the status
    // columns were built.
    header->resizeSection(Column(QStringLiteral("columnDate")), 165);
    header->resizeSection(Column(QStringLiteral("columnNbr")), 120);
    // Scale and weighing type names ("Waga wirtualna") need more than the
    // default to be read whole.
    for (const QString& name : {QStringLiteral("columnScale"), QStringLiteral("columnWeightingType")})
        header->resizeSection(Column(name), 140);
    if (FUseStatus)
        header->resizeSection(Column(QStringLiteral("column_CUSTOM_CHECK")), 28);
    for (const QString& name : {QStringLiteral("columnValueGross"), QStringLiteral("columnValueTare"),
                                QStringLiteral("columnValueNet"), QStringLiteral("columnIdUnit"),
                                QStringLiteral("columnIsDeleted")})
        header->resizeSection(Column(name), 80);

    // A double click on the tick column is left out, so ticking a row with two quick clicks does
    // not open the weighing.
    connect(view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.column() != Column(QStringLiteral("column_CUSTOM_CHECK")))
            actElemEditExecute();
    });
    // A click on the head of the tick column ticks or clears the shown rows as a whole.
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (FUseStatus && logical == Column(QStringLiteral("column_CUSTOM_CHECK")))
            ToggleAllChecked();
    });

    pmWeighings = new QMenu(this);
    pmWeighings->setObjectName(QStringLiteral("pmWeighings"));
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { pmWeighings->popup(view->viewport()->mapToGlobal(at)); });

    FFooter = new TWeightingListFooter(view, this);
    QList<TWeightingListFooter::TColumn> footer;
    footer << TWeightingListFooter::TColumn{Column(QStringLiteral("columnNbr")),
                                            TWeightingListFooter::TKind::Count}
           << TWeightingListFooter::TColumn{Column(QStringLiteral("columnIdUnit")),
                                            TWeightingListFooter::TKind::UnitName};
    // The position in Defs serves as the grid column number. A column flagged for both sum and
    // average must be caught first, or it would be taken as a plain sum.
    for (int column = 0; column < FSource->Defs().size(); ++column) {
        const V::TColumnDef& def = FSource->Defs().at(column);
        if (def.FooterSum && def.FooterAvg)
            footer << TWeightingListFooter::TColumn{column, TWeightingListFooter::TKind::SumAndAverage};
        else if (def.FooterSum)
            footer << TWeightingListFooter::TColumn{column, TWeightingListFooter::TKind::Sum};
        else if (def.FooterAvg)
            footer << TWeightingListFooter::TColumn{column, TWeightingListFooter::TKind::Average};
    }
    // The footer reads values through RawValueRole, the role under which the scale filter finds an
    // ID behind a shown name, and is told which column carries each row's unit.
    FFooter->SetColumns(footer, Column(QStringLiteral("columnIdUnit")), V::RawValueRole);
    TListFilterProxy* proxy = gridWeightings->Proxy();
    // Rows of a list that loads arrive in blocks: each is added to the sums
    // as it comes, never the whole list summed again per block.
    connect(proxy, &QAbstractItemModel::rowsInserted, this,
            [this, proxy](const QModelIndex&, int first, int last) {
                FFooter->AddRows(proxy, first, last);
                FocusPendingRow();
            });
    // Just added rows can be put on top of the running sums. Removal, reset and layout changes,
    // among them a changed filter or sort, make the footer start again from the whole proxy.
    connect(proxy, &QAbstractItemModel::rowsRemoved, this, &TFormWeightingList::RecomputeFooter);
    connect(FSource, &TGridDataSource::LoadingChanged, FFooter, &TWeightingListFooter::SetLoading);
    // Listens to the manager's model directly, because FSource reports the loading state but this
    // signal carries the result and the error text. The model outlives the window; with this
    // window as receiver, Qt drops the connection when it is destroyed.
    connect(&TManagerWeightingList::GetInstance()->DataSource(), &TDataSourceWeightingList::LoadFinished,
            this, &TFormWeightingList::OnListLoaded);
    connect(proxy, &QAbstractItemModel::modelReset, this, &TFormWeightingList::RecomputeFooter);
    connect(proxy, &QAbstractItemModel::layoutChanged, this, &TFormWeightingList::RecomputeFooter);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(proxy, signal, this, &TFormWeightingList::ScheduleListChanged);
    connect(proxy, &QAbstractItemModel::modelReset, this, &TFormWeightingList::ScheduleListChanged);
    connect(proxy, &QAbstractItemModel::layoutChanged, this, &TFormWeightingList::ScheduleListChanged);
    // Turns the row into a weighing ID before passing it on, so that side pages need not know the
    // grid's row numbers.
    connect(gridWeightings, &TGridView::CurrentSourceRowChanged, this,
            [this](int sourceRow) { emit FocusedWeighingChanged(FSource->IdAt(sourceRow)); });

    // Bound to the header once all columns exist. The layout is read later in the constructor and
    // written when the destructor resets this pointer.
    FLayout = std::make_unique<TGridSaveHelper>(
        header, false, TGridSaveHelper::LayoutFileName(QStringLiteral("FormWeightingList")));
}

// Deleting needs two consents: the general setting and the user's right above read-only. If the
// settings are not loaded, the setting counts as off and nobody may delete.
void TFormWeightingList::ApplyRights() {
    TManagerSettings* settings = TManagerSettings::GetInstance();
    const bool removeAllowed = settings->Settings() && settings->Settings()->IsRemoveWgtAllowed();
    FCanDelete = removeAllowed && UserLevel(TM::RightDeleteWeighings) > TM::LevelReadOnly;
    const bool canWrite = UserLevel(TM::RightWeighings) > TM::LevelReadOnly;
    FCanAdd = canWrite;
    FCanEdit = canWrite;
    // OnPageChanged later narrows most of these by page. The note action is not touched there, so
    // it keeps the state it gets here.
    const QList<std::pair<QAction*, bool>> gated = {{actElemAdd, FCanAdd},
                                                    {actElemEdit, FCanEdit},
                                                    {actElemDel, FCanDelete},
                                                    {actAttrTypeNoteEdit, FCanEdit},
                                                    {actSwStatusList, FUseStatus}};
    for (const auto& [action, allowed] : gated) {
        action->setEnabled(allowed);
        action->setVisible(allowed);
    }
}

// Runs at construction and again on each language change, so everything in it must bear repeating.
// That is why the context menu is emptied and filled anew rather than added to.
void TFormWeightingList::RetranslateUi() {
    setWindowTitle(tr("Weighing list"));
    bmbWeightings->setWindowTitle(tr("Weighing list"));
    actElemRefresh->setText(tr("Refresh"));
    actRefreshWgtToday->setText(tr("Today"));
    actSearchPanel->setText(tr("Search"));
    actSearchAdvanced->setText(tr("Search"));
    actElemAdd->setText(tr("Add"));
    actElemEdit->setText(tr("Edit"));
    actElemDel->setText(tr("Delete"));
    actAttrTypeNoteEdit->setText(tr("Edit \"Note\""));
    actReceiptWeight->setText(tr("Weight receipt"));
    actExportPDF->setText(tr("PDF"));
    actReportWeight->setText(tr("Report"));
    actReportTotal->setText(tr("Report \"Total\""));
    actERPSend->setText(tr("Send to ERP"));
    actSaveList->setText(tr("Save list"));
    actSwStatusList->setText(tr("Status"));
    actFilterScalePrevious->setText(tr("Scale"));
    actFilterScalePrevious->setToolTip(tr("Scale"));
    actFilterScaleNext->setText(tr("Scale"));
    actFilterScaleNext->setToolTip(tr("Scale"));
    actColumnVisibility->setText(tr("Columns"));
    actCustomFilter->setText(tr("Custom filtering"));
    actClose->setText(tr("Close"));
    pcMainWeightings->setTabText(pcMainWeightings->indexOf(tsWeightings), tr("Weighings"));
    pcMainWeightings->setTabText(pcMainWeightings->indexOf(FChartPage), tr("Chart"));
    pcMainWeightings->setTabText(pcMainWeightings->indexOf(FPhotosPage), tr("Pictures"));
    pcWgtDetails->setTabText(pcWgtDetails->indexOf(FNotepadPage), tr("Notepad"));
    FChartBar->RetranslateUi();
    FChartPage->RetranslateUi();
    const QList<std::pair<const char*, QString>> labels = {{"deDateStartLabel", tr("From")},
                                                           {"deDateStopLabel", tr("To")},
                                                           {"cmbWeightingUnitLabel", tr("Unit")},
                                                           {"cmbChartAutoRefreshLabel", tr("Refresh")}};
    // Looks the labels up by the names addLabelled gave them; a name without a label is passed
    // over.
    for (const auto& [name, text] : labels)
        if (auto* label = bmbWeightings->findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(text);
    gridWeightings->SetEmptyText(strtxtNoData());
    FStatusMenu->Retranslate();
    // The column captions follow the language as the rest of the window does.
    for (const auto& def : TDataSourceWeightingListView::BuildColumns(FUseStatus))
        if (const int column = FSource->ColumnByName(def.Grid.Name); column >= 0)
            FSource->setHeaderData(column, Qt::Horizontal, def.Grid.Caption);

    // The window's own actions have the window as parent, so clear() merely takes them out of the
    // menu and they can be added again below. The style entries belong to the submenu and are
    // created anew.
    pmWeighings->clear();
    pmWeighings->addAction(actERPSend);
    QMenu* styles = pmWeighings->addMenu(tr("Highlight the column"));
    const QStringList names = {tr("Empty"), tr("Green"), tr("Blue"), tr("Red"), tr("Yellow"), tr("Pink")};
    // The position in the list is the style number that goes into the column's header data:
    // "Empty" is 0, "Green" 1, "Pink" 5. Changing the order would change which number each name
    // sets.
    for (int style = 0; style < names.size(); ++style) {
        QAction* item = styles->addAction(names[style]);
        item->setData(style);
        connect(item, &QAction::triggered, this, [this, style] { actColumnStyleExecute(style); });
    }
    pmWeighings->addAction(actAttrTypeNoteEdit);
    pmWeighings->addAction(actCustomFilter);
    pmWeighings->addAction(actColumnVisibility);
    // Must come after the caption loop above, which writes plain captions to all columns and so
    // overwrites the box sign of the tick column.
    UpdateCheckHeader();
}

void TFormWeightingList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForMDIChild::changeEvent(event);
}

// Loads on the first show only; showing the window again after it was hidden keeps its rows. The
// flag is set before the load so that a show event during it, for example after a warning, does
// not start a second one.
void TFormWeightingList::showEvent(QShowEvent* event) {
    TFormAncestorForMDIChild::showEvent(event);
    if (!FShownOnce) {
        FShownOnce = true;
        actElemRefreshExecute();
    }
}

// The base class may refuse the close, and a window that stays open must keep refreshing itself.
void TFormWeightingList::closeEvent(QCloseEvent* event) {
    TFormAncestorForMDIChild::closeEvent(event);
    if (event->isAccepted())
        TimerAutoRefresh.stop();
}

// Meant to run once: the connection at its end would be doubled by a second call. Signals are
// blocked while the box is filled, so the footer's target unit is set by hand afterwards.
void TFormWeightingList::FillUnits() {
    const QSignalBlocker blocker(cmbWeightingUnit);
    cmbWeightingUnit->clear();
    TManagerDictionaries* dictionaries = TManagerDictionaries::GetInstance();
    for (qint32 unit : {23, 25, 26}) {
        // A unit the dictionary does not know still gets an entry, with its number as the text.
        const QString name = dictionaries->GetUnitName(unit);
        cmbWeightingUnit->addItem(name.isEmpty() ? QString::number(unit) : name, unit);
    }
    // The first scale's unit is preselected. With 25 there, findData gives index 1; a unit not
    // offered, say 30, gives -1 and falls back to index 0.
    qint32 unit = 23;
    const TScaleList& scales = TManagerScales::GetInstance()->GetScales();
    if (!scales.empty() && scales.front()->IdUnit() > 0)
        unit = scales.front()->IdUnit();
    const int index = cmbWeightingUnit->findData(unit);
    cmbWeightingUnit->setCurrentIndex(index < 0 ? 0 : index);
    FFooter->SetTargetUnit(DisplayUnit(), cmbWeightingUnit->currentText());
    // Another unit changes no row, so the proxy sends no signal; the sums and the ListChanged
    // listeners have to be told here.
    connect(cmbWeightingUnit, &QComboBox::currentIndexChanged, this, [this] {
        FFooter->SetTargetUnit(DisplayUnit(), cmbWeightingUnit->currentText());
        RecomputeFooter();
        ScheduleListChanged();
    });
}

// Names from the settings are matched to the intervals by position, so both lists must keep the
// same order. Where a name is missing the text is built from the milliseconds: 30000 becomes "30
// s", and the first entry, no refresh, becomes "- - -".
void TFormWeightingList::FillAutoRefresh() {
    const QSignalBlocker blocker(cmbChartAutoRefresh);
    cmbChartAutoRefresh->clear();
    const QList<int> intervals = {0, 10000, 30000, 60000, 300000, 600000};
    const auto& items = TManagerSettings::GetInstance()->ListChartRefreshIntervals();
    for (int i = 0; i < intervals.size(); ++i) {
        QString text = i < items.size() ? items.at(i)->Name() : QString();
        if (text.isEmpty())
            text = i == 0 ? QStringLiteral("- - -")
                          : QString::number(intervals[i] / 1000) + QStringLiteral(" s");
        cmbChartAutoRefresh->addItem(text, intervals[i]);
    }
    cmbChartAutoRefresh->setCurrentIndex(0);
    // Connected to the timer's own slot, so choosing an interval refreshes at once and then starts
    // the clock.
    connect(cmbChartAutoRefresh, &QComboBox::currentIndexChanged, this,
            &TFormWeightingList::OnAutoRefreshTimer);
}

// Serves both the timer and a change of the box. The timer stops during the refresh and starts
// after it, so the interval counts from the end of the call and ticks cannot pile up. The pictures
// page is not refreshed, but the timer keeps running for when the user goes back.
void TFormWeightingList::OnAutoRefreshTimer() {
    TimerAutoRefresh.stop();
    const int interval = cmbChartAutoRefresh->currentData().toInt();
    if (interval <= 0)
        return;
    TimerAutoRefresh.setInterval(interval);
    if (pcMainWeightings->currentWidget() == FChartPage) {
        RefreshChart();
    } else if (pcMainWeightings->currentWidget() == tsWeightings) {
        // Uses the period last loaded and not the date editors, so dates the user is just typing
        // do not take effect by themselves. The focus is requested afterwards because ReloadList
        // clears a waiting one.
        ReloadList(FListDateStart, FListDateStop);
        FocusWhenListed(kFirstRow);
    }
    TimerAutoRefresh.start();
}

qint32 TFormWeightingList::DisplayUnit() const {
    return cmbWeightingUnit->currentData().toInt();
}

// A unit that is not offered is ignored and the present choice stays.
void TFormWeightingList::SetDisplayUnit(qint32 idUnit) {
    const int index = cmbWeightingUnit->findData(idUnit);
    if (index >= 0)
        cmbWeightingUnit->setCurrentIndex(index);
}

int TFormWeightingList::Column(const QString& name) const {
    return FSource->ColumnByName(name);
}

qint32 TFormWeightingList::FocusedId() const {
    return FSource->IdAt(gridWeightings->CurrentSourceRow());
}

// False also while the row has not been loaded yet, which lets FocusPendingRow try again with the
// next block.
bool TFormWeightingList::FocusId(qint32 id) {
    const int row = FSource->RowOfId(id);
    return row >= 0 && gridWeightings->FocusSourceRow(row);
}

// Tries at once, as the rows may already be there. If not, the ID waits and is tried again with
// each block and at the end of the load. Call it after ReloadList, which resets the waiting ID.
void TFormWeightingList::FocusWhenListed(qint32 id) {
    FPendingFocus = id;
    FocusPendingRow();
}

// 0 means nothing is waiting, and kFirstRow asks for the first row as shown, whichever weighing
// that is. The request is cleared only on success, so a failed try costs nothing and is repeated
// later.
void TFormWeightingList::FocusPendingRow() {
    if (FPendingFocus == 0)
        return;
    const bool focused = FPendingFocus == kFirstRow
                             ? gridWeightings->Proxy()->rowCount() > 0 &&
                                   gridWeightings->FocusSourceRow(gridWeightings->SourceRow(0))
                             : FocusId(FPendingFocus);
    if (focused)
        FPendingFocus = 0;
}

// The last try for a waiting focus. The request is then dropped whether or not it worked, or a row
// added much later would pull the focus away from where the user is.
void TFormWeightingList::OnListLoaded(bool ok, const QString& error) {
    FocusPendingRow();
    FPendingFocus = 0;
    gridWeightings->ShowLoadEnd(ok, error);
    RecomputeFooter();
    ScheduleListChanged();
}

// Gathers many changes into one signal. The zero timer fires when control is back in the event
// loop, so ten blocks of rows inserted in one go lead to a single ListChanged.
void TFormWeightingList::ScheduleListChanged() {
    if (FListChangePending)
        return;
    FListChangePending = true;
    QTimer::singleShot(0, this, &TFormWeightingList::EmitListChanged);
}

void TFormWeightingList::EmitListChanged() {
    // Cleared before the signal goes out, so a change made by a listener can schedule another one.
    // During a load nothing is emitted; OnListLoaded schedules it again at the end.
    FListChangePending = false;
    // A list still loading says so once it has ended.
    if (!IsListLoading())
        emit ListChanged();
}

const QAbstractItemModel* TFormWeightingList::GridModel() const {
    return gridWeightings->Proxy();
}

// Walks the header in the order the user sees and returns logical numbers. With columns 0, 1, 2
// arranged as 2, 0, 1 and column 0 hidden, the result is 2, 1.
QList<int> TFormWeightingList::VisibleGridColumns() const {
    const QHeaderView* header = gridWeightings->Header();
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns << logical;
    }
    return columns;
}

// Describes the active filters in words. A filter "abc" on Scale and "12" on Unit give "Scale =
// abc and Unit = 12" in that column order; no filter gives an empty text.
QString TFormWeightingList::GridFilterText() const {
    const TListFilterProxy* proxy = gridWeightings->Proxy();
    // Shown columns in their order first; a filter on a hidden column still
    // narrows the rows, so it is named too.
    QList<int> columns = VisibleGridColumns();
    for (int column = 0; column < FSource->columnCount(); ++column)
        if (!columns.contains(column))
            columns << column;
    QStringList conditions;
    for (int column : columns) {
        const QString text = proxy->ColumnFilter(column);
        if (!text.isEmpty())
            conditions << FSource->headerData(column, Qt::Horizontal).toString() + QStringLiteral(" = ") +
                              text;
    }
    return conditions.join(QStringLiteral(" ") + tr("and") + QStringLiteral(" "));
}

// The side pane stays hidden while it has no pages, so the first page added also brings it into
// view.
void TFormWeightingList::AddSidePage(QWidget* page, const QString& title) {
    pcWgtDetails->addTab(page, title);
    pcWgtDetails->show();
}

void TFormWeightingList::UpdateReportActions() {
    const TWeighingListReportHooks& hooks = WeighingListReportHooks();
    // Receipts and reports belong to the weighings page.
    const bool list = !pcMainWeightings || pcMainWeightings->currentWidget() == tsWeightings;
    // An action without its hook is not offered at all. The total report also needs its template,
    // which is asked for again on each call, so a template added meanwhile shows up with the next
    // page change.
    const QList<std::pair<QAction*, bool>> offered = {
        {actReceiptWeight, bool(hooks.PreviewReceipt)},
        {actExportPDF, bool(hooks.ExportReceiptPdf)},
        {actReportWeight, bool(hooks.ReportGrid)},
        {actReportTotal, hooks.ReportTotal && hooks.TotalTemplateExists && hooks.TotalTemplateExists()}};
    for (const auto& [action, installed] : offered)
        Offer(action, installed && list);
}

// Gives 0 both when no row has the focus and when the weighing is marked deleted, so one test for
// a positive ID covers both for receipts and reports.
qint32 TFormWeightingList::ReceiptRowId() const {
    const int row = gridWeightings->CurrentSourceRow();
    const qint32 id = FSource->IdAt(row);
    return id > 0 && !FSource->IsRowDeleted(row) ? id : 0;
}

void TFormWeightingList::actReceiptWeightExecute() {
    const auto& preview = WeighingListReportHooks().PreviewReceipt;
    if (const qint32 id = ReceiptRowId(); id > 0 && preview)
        preview(*this, id);
}

void TFormWeightingList::actExportPDFExecute() {
    const auto& exportPdf = WeighingListReportHooks().ExportReceiptPdf;
    const qint32 id = ReceiptRowId();
    // Checked before the folder is asked for, so the user never chooses a folder for nothing. An
    // empty folder further down means the dialog was cancelled, which ends quietly.
    if (id <= 0 || !exportPdf || !FolderDialog())
        return;
    const QString folder = FolderDialog()(this);
    if (folder.isEmpty())
        return;
    const TResultRec result = exportPdf(id, folder);
    if (result.IsOk)
        ShowInfoMessage(result.Info.isEmpty() ? tr("The receipt was saved as PDF in %1.").arg(folder)
                                              : result.Info);
    else
        ShowWarningMessage(result.Info.isEmpty() ? tr("The receipt was not saved as PDF.") : result.Info);
}

void TFormWeightingList::actReportWeightExecute() {
    if (const auto& report = WeighingListReportHooks().ReportGrid)
        report(*this);
}

void TFormWeightingList::actReportTotalExecute() {
    const auto& report = WeighingListReportHooks().ReportTotal;
    if (const qint32 id = ReceiptRowId(); id > 0 && report)
        report(*this, id);
}

bool TFormWeightingList::IsListLoading() const {
    return FSource->IsLoading();
}

void TFormWeightingList::RecomputeFooter() {
    FFooter->Invalidate(gridWeightings->Proxy());
}

// Refreshes whichever page is in front, since it goes through the same action as the button.
void TFormWeightingList::RefreshIfClass(const QString& className) {
    if (className == QLatin1String("TFormWeightingList"))
        actElemRefreshExecute();
}

// Either end may be empty, which leaves the period open on that side; the order is compared just
// when both are set, and equal times pass. With From tomorrow and To today the user is warned,
// From is blanked and the caller must stop on false. The next refresh then runs with an open
// start.
bool TFormWeightingList::ReadDates(QDateTime& start, QDateTime& stop) {
    start = DateOf(deDateStart);
    stop = DateOf(deDateStop);
    if (start.isValid() && stop.isValid() && start > stop) {
        ShowWarningMessage(strtxtFormWeightingList002());
        deDateStart->setDateTime(deDateStart->minimumDateTime());
        return false;
    }
    return true;
}

// The common way to read the list again. Filters, ticks and a waiting focus all refer to the old
// rows and are dropped first.
void TFormWeightingList::ReloadList(const QDateTime& start, const QDateTime& stop) {
    gridWeightings->ClearFiltersAndSort();
    FSource->ReloadLookups();
    // The flag and the ticks must change together: the header box shows the flag, and a flag left
    // on would make the next click on it clear instead of tick.
    FAllChecked = false;
    FSource->ClearChecked();
    UpdateCheckHeader();
    // Many callers pass these very fields by reference; the assignments then change nothing.
    FListDateStart = start;
    FListDateStop = stop;
    FPendingFocus = 0;
    // Takes away the message a failed earlier load may have left. It has to come before the new
    // load, whose own end is shown by OnListLoaded.
    gridWeightings->ShowLoadEnd(true, QString());
    ListData::Refresh(start, stop);
    RecomputeFooter();
}

void TFormWeightingList::actElemRefreshExecute() {
    if (pcMainWeightings->currentWidget() == FChartPage) {
        RefreshChart();
        return;
    }
    if (pcMainWeightings->currentWidget() == FPhotosPage) {
        RefreshPhotos();
        return;
    }
    // Moves the focus out of the date editors first, so that a value still being typed is taken
    // over before it is read.
    gridWeightings->View()->setFocus();
    QDateTime start;
    QDateTime stop;
    if (!ReadDates(start, stop))
        return;
    ReloadList(start, stop);
}

void TFormWeightingList::actRefreshWgtTodayExecute() {
    deDateStart->setDateTime(StartOfToday());
    deDateStop->setDateTime(EndOfToday());
    actElemRefreshExecute();
}

void TFormWeightingList::actSearchPanelExecute() {
    // isHidden asks for the panel's own state. isVisible would also be false whenever the page or
    // window around it is not shown, and the toggle would then go the wrong way.
    const bool open = FSearchPanel->isHidden();
    FSearchPanel->setVisible(open);
    // Keeps the button in step when the panel is switched by code rather than by a click.
    // setChecked does not emit triggered, so this does not call itself again.
    actSearchPanel->setChecked(open);
    if (open)
        FSearchPanel->edtSearchText->setFocus();
}

// Checks the input before anything in the list is touched, so a refused search leaves the present
// rows, filters and ticks alone. A search by number needs a number; any other needs a text, unless
// it is limited by hours.
void TFormWeightingList::actSearchAdvancedExecute() {
    if (FSearchPanel->WithIdWeighting()) {
        if (FSearchPanel->WeightingNbr().trimmed().isEmpty()) {
            ShowWarningMessage(strtxtFormWeightingList014());
            FSearchPanel->teSearchWeightNbr->setFocus();
            return;
        }
    } else if (!FSearchPanel->WithHours() && FSearchPanel->SearchText().trimmed().isEmpty()) {
        ShowWarningMessage(strtxtFormWeightingList015());
        FSearchPanel->edtSearchText->setFocus();
        return;
    }
    QWidget* unstorableField = nullptr;
    if (const QString message = FSearchPanel->UnstorableTextMessage(&unstorableField); !message.isEmpty()) {
        ShowWarningMessage(message);
        unstorableField->setFocus();
        return;
    }
    QDateTime start;
    QDateTime stop;
    // With dates switched off the editors are not read at all, so a wrong order in them cannot
    // block the search; both ends then stay null.
    if (FSearchPanel->WithDates() && !ReadDates(start, stop))
        return;
    // The same reset as in ReloadList, followed by a search instead of a plain read. A change to
    // one of the two sequences usually belongs in the other as well.
    gridWeightings->ClearFiltersAndSort();
    FSource->ReloadLookups();
    FAllChecked = false;
    FSource->ClearChecked();
    UpdateCheckHeader();
    FListDateStart = FSearchPanel->WithDates() ? start : QDateTime();
    FListDateStop = FSearchPanel->WithDates() ? stop : QDateTime();
    FPendingFocus = 0;
    gridWeightings->ShowLoadEnd(true, QString());
    ListData::Search(*FSearchPanel, FListDateStart, FListDateStop);
    RecomputeFooter();
}

void TFormWeightingList::actElemAddExecute() {
    if (!FCanAdd || !WeighingDialog())
        return;
    if (WeighingDialog()(this, 0))
        actElemRefreshExecute();
}

void TFormWeightingList::actElemEditExecute() {
    if (!FCanEdit)
        return;
    if (pcMainWeightings->currentWidget() == FPhotosPage) {
        const qint32 id = FPhotosPage->CurrentWeighingId();
        if (id > 0 && WeighingDialog() && WeighingDialog()(this, id))
            RefreshPhotos();
        return;
    }
    const int row = gridWeightings->CurrentSourceRow();
    const qint32 id = FSource->IdAt(row);
    if (id <= 0)
        return;
    // A deleted weighing stays in the list but cannot be opened for editing from it.
    if (FSource->IsRowDeleted(row)) {
        ShowWarningMessage(strtxtFormWeightingList013());
        return;
    }
    if (!WeighingDialog() || !WeighingDialog()(this, id))
        return;
    ReloadList(FListDateStart, FListDateStop);
    // The reload replaces the rows, so the edited weighing is found again by its ID once its block
    // arrives.
    FocusWhenListed(id);
}

void TFormWeightingList::actElemDelExecute() {
    if (!FCanDelete)
        return;
    const int row = gridWeightings->CurrentSourceRow();
    const qint32 id = FSource->IdAt(row);
    if (id <= 0)
        return;
    // The right also depends on who entered the weighing, so it is asked per row, in addition to
    // FCanDelete, and before the user is troubled with the question.
    if (!TM::GetInstance()->CanModify(FSource->FieldValue(row, QStringLiteral("ID_AUTHOR")),
                                      TM::RightDeleteWeighings)) {
        ShowWarningMessage(strtxtFormWeightingList016());
        return;
    }
    if (!ShowQuestionMessage(strtxtFormWeightingList001()))
        return;
    TResultRec result;
    ListData::Delete(id, result);
    if (result.IsOk) {
        ReloadList(FListDateStart, FListDateStop);
        // The weighing is deleted; what its CSV files could not follow is said.
        if (!result.InfoMessage.isEmpty())
            ShowWarningMessage(result.InfoMessage);
        return;
    }
    // A refusal without a reason must still tell the user nothing was deleted.
    ShowWarningMessage(result.Info.isEmpty() ? tr("The weighing was not deleted.") : result.Info);
}

// Loads the weighing afresh instead of using the grid row, changes one attribute and saves the
// whole object. Cancelling the input leaves the stored weighing as it was.
void TFormWeightingList::actAttrTypeNoteEditExecute() {
    const qint32 id = FocusedId();
    if (id <= 0)
        return;
    TCustomScaleWeighing scale;
    TResultRec result;
    if (!TWeighingEdit::Load(id, scale, result)) {
        if (!result.Info.isEmpty())
            ShowWarningMessage(result.Info);
        return;
    }
    const TWeightingAttribTypeValuePtr note = scale.FindAttributeValue(kNoteAttributeType);
    if (!note)
        return;
    TItemInputForm input;
    input.SetFormCaption(note->Name());
    input.TextProperty()->SetItemCaption(note->Name());
    input.TextProperty()->SetItemValue(note->AttrValue());
    input.TextProperty()->SetItemVisible(true);
    input.TextProperty()->MaxLength = kNoteMaxLength;
    if (!TFormInputText::Execute(this, &input))
        return;
    // note is shared with the loaded weighing, so setting its value here is what makes Save write
    // the new text.
    note->SetAttrValue(input.TextProperty()->GetValueAsString());
    if (TWeighingEdit::Save(scale, result)) {
        ReloadList(FListDateStart, FListDateStop);
        FocusWhenListed(id);
    } else if (!result.Info.isEmpty()) {
        ShowWarningMessage(result.Info);
    }
}

bool TFormWeightingList::SaveListTo(const QString& fileName) {
    // Half a list saved would pass for the whole one.
    if (IsListLoading()) {
        ShowWarningMessage(tr("The list is still loading."));
        return false;
    }
    // The deleted flag is not part of a saved list.
    const int deleted = Column(QStringLiteral("columnIsDeleted"));
    TResultRec result;
    // Takes rows from the proxy and columns from the header, so the file follows the filter and
    // order on screen rather than the whole source.
    TWeightingListExport::Save(fileName, gridWeightings->Proxy(), gridWeightings->Header(),
                               TManagerSettings::GetInstance()->GetExportSeparator(), {deleted}, result,
                               TManagerSettings::GetInstance()->GetExportDecimalMark());
    if (!result.IsOk && !result.Info.isEmpty())
        ShowWarningMessage(result.Info);
    return result.IsOk;
}

void TFormWeightingList::actSaveListExecute() {
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save list of weighing..."), QString(),
                                                          tr("Text file") + QStringLiteral(" (*.txt);;") +
                                                              tr("Csv file") + QStringLiteral(" (*.csv)"));
    if (!fileName.isEmpty())
        SaveListTo(fileName);
}

// Moves the scale filter one scale on or back, in the order of the scales manager. The old filter
// is removed first, so with no scales at all the list simply ends up without one.
void TFormWeightingList::StepScaleFilter(int direction) {
    gridWeightings->View()->setFocus();
    const int column = Column(QStringLiteral("columnScale"));
    gridWeightings->SetFilterText(column, QString());
    const TScaleList& scales = TManagerScales::GetInstance()->GetScales();
    if (scales.empty())
        return;
    const int count = int(scales.size());
    int position = -1;
    for (int i = 0; i < count; ++i)
        if (scales[i]->Id() == FFilterScaleId)
            position = i;
    // If no scale was chosen yet, or the chosen one is gone, "next" begins at the first and
    // "previous" at the last. Otherwise it goes round: with 3 scales, back from 0 is (0 - 1 + 3) %
    // 3 = 2, and on from 2 is 3 % 3 = 0. Adding count keeps the left side of % from going
    // negative.
    if (position < 0)
        position = direction > 0 ? 0 : count - 1;
    else
        position = (position + direction + count) % count;
    const auto& scale = scales[position];
    // Remembered even when the ID is not positive, so the next step goes on from this entry; in
    // that case no filter is set and all scales stay listed.
    FFilterScaleId = scale->Id();
    // By ID: another scale whose name contains this one's stays out.
    if (FFilterScaleId > 0) {
        gridWeightings->SetFilterValue(column, FFilterScaleId, TDataSourceWeightingListView::RawValueRole,
                                       scale->Name());
        FNotepadPage->SelectScale(FFilterScaleId);
    }
    RecomputeFooter();
}

void TFormWeightingList::actFilterScaleNextExecute() {
    StepScaleFilter(1);
}

void TFormWeightingList::actFilterScalePreviousExecute() {
    StepScaleFilter(-1);
}

void TFormWeightingList::actColumnStyleExecute(int style) {
    const QModelIndex current = gridWeightings->View()->currentIndex();
    if (!current.isValid())
        return;
    // The style is kept in the column's header data, from which no cell reports a change, so the
    // view is told to repaint.
    FSource->setHeaderData(current.column(), Qt::Horizontal, style, ListKit::ColumnTagRole);
    gridWeightings->View()->viewport()->update();
}

void TFormWeightingList::actColumnVisibilityExecute() {
    TFormGridColumns::Execute(this, gridWeightings->Header(), FLayout ? FLayout->FileName() : QString());
}

void TFormWeightingList::actCustomFilterExecute() {
    gridWeightings->View()->setFocus();
    const QModelIndex current = gridWeightings->View()->currentIndex();
    if (!current.isValid())
        return;
    const int column = current.column();
    QString text = gridWeightings->FilterText(column);
    if (AskCustomFilter(this, FSource->headerData(column, Qt::Horizontal).toString(), text))
        gridWeightings->SetFilterText(column, text);
    RecomputeFooter();
}

void TFormWeightingList::actCloseExecute() {
    // In the workspace the surrounding frame is closed and passes the close on to this window;
    // without a frame the window closes itself.
    if (QMdiSubWindow* frame = SubWindow())
        frame->close();
    else
        close();
}

void TFormWeightingList::UpdateCheckHeader() {
    if (!FUseStatus)
        return;
    FSource->setHeaderData(Column(QStringLiteral("column_CUSTOM_CHECK")), Qt::Horizontal,
                           FAllChecked ? QStringLiteral("☑") : QStringLiteral("☐"));
}

// Ticks the rows that pass the filter, not the whole source: with 100 rows loaded and 7 shown, 7
// IDs are ticked. Clearing sets an empty set and so also removes ticks on rows the filter hides.
void TFormWeightingList::ToggleAllChecked() {
    FAllChecked = !FAllChecked;
    QSet<qint32> ids;
    if (FAllChecked) {
        TListFilterProxy* proxy = gridWeightings->Proxy();
        for (int row = 0; row < proxy->rowCount(); ++row)
            ids.insert(FSource->IdAt(gridWeightings->SourceRow(row)));
    }
    FSource->SetCheckedIds(ids);
    UpdateCheckHeader();
}

// Needs the status right and at least one tick. The level is passed on to the changer, which
// reports weighings it had to skip for lack of rights.
void TFormWeightingList::ChangeStatusOfChecked(int status) {
    const QSet<qint32>& checked = FSource->CheckedIds();
    if (!FUseStatus || checked.isEmpty())
        return;
    const int level = UserLevel(TM::RightWeighingStatus);
    if (!ShowQuestionMessage(strtxtAreYouSureQuestion()))
        return;
    // A copy in a fixed order: a QSet has none, and the reload below empties the ticks it refers
    // to. Sorting makes the order of changes, and with it the first error reported, repeatable.
    QList<qint32> ids(checked.cbegin(), checked.cend());
    std::sort(ids.begin(), ids.end());
    // The progress window frees itself when it closes.
    QPointer<TFormProgress> progress =
        new TFormProgress(this, QString(), int(ids.size()) + 1, false, false, false);
    TWindowFunctions::CenterFormOnWindow(progress, this);
    progress->show();
    const TWeighingStatusChanger::TOutcome outcome =
        TWeighingStatusChanger::Apply(ids, status, level, [&progress](int) {
            // The progress window can be closed and freed during the run. The guarded pointer is
            // then null and the changes go on without it.
            if (progress)
                progress->StepIt(false, QString());
            return true;
        });
    if (progress)
        progress->close();
    if (outcome.Changed > 0)
        ReloadList(FListDateStart, FListDateStop);
    // One message at most: a failure with a text comes before skipped weighings, so with 1 failed
    // and 2 skipped the user sees the error.
    if (outcome.Failed > 0 && !outcome.FirstError.isEmpty())
        ShowWarningMessage(outcome.FirstError);
    else if (outcome.Skipped > 0)
        ShowWarningMessage(tr("The status of %n weighing(s) could not be changed with your access rights.",
                              nullptr, outcome.Skipped));
}
