/*
 * Lets the user edit two lists of alert entries and the e-mail notification settings, on three
 * tabs of a single window. The lists live in the TManagerAlert singleton; the grids show its data
 * sources, and adding, deleting and saving go through it. A reload is a mark on the manager
 * followed by BindGrids. Each tab has a save area, and the tab index doubles as the number of that
 * area, so tabs and areas must be added in the same order. Toolbar actions post pending edits
 * first and then work on the current tab.
 */
#include "frmManagingAlerts.h"

#include "cItemSettings.h"
#include "cManagerAccessGroups.h"
#include "cManagerAlert.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmMainVagomir.h"
#include "uEmailHelper.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

using N = TDataSourceAlertNoWgt;
using X = TDataSourceAlertXhErrors;

// The most characters the receiver field takes. A stored receiver has to fit as well: setText cuts
// longer text, and the settings page would then differ from the stored value at once.
constexpr int kReceiverLength = 100;

// Fetched from the manager at each call and not kept, so comparisons run against the settings it
// holds at that moment.
const TItemSettings& Settings() {
    return *TManagerSettings::GetInstance()->Settings();
}

// Mail can be sent only when it is switched on and both host and sender are filled in; a value of
// blanks counts as missing. The test button's state and the test itself both depend on this
// answer.
bool EmailReady(const TItemSettings& settings) {
    return settings.EmailIsActive() && !settings.EmailHost().trimmed().isEmpty() &&
           !settings.EmailSender().trimmed().isEmpty();
}

TManagerAlert* Manager() {
    return TManagerAlert::GetInstance();
}

} // namespace

// A QPointer turns null when the window is destroyed, so the next Open builds a new one instead of
// using a dangling pointer.
QPointer<TFormManagingAlerts> TFormManagingAlerts::FInstance;

// Returns nullptr when the user lacks at least read access to alerts. Otherwise an existing window
// is shown again, with its state, and no second one is made.
TFormManagingAlerts* TFormManagingAlerts::Open() {
    if (!MayOpen(TManagerAccessGroups::RightAlerts, TManagerAccessGroups::LevelReadOnly))
        return nullptr;
    if (!FInstance)
        FInstance = new TFormManagingAlerts();
    ShowInstance(FInstance, false, QSize(900, 480));
    return FInstance;
}

// The order matters: the grids must exist before BindGrids, the settings must be loaded before the
// controls are filled, and RetranslateUi comes last because it sets texts on nearly everything
// created here.
TFormManagingAlerts::TFormManagingAlerts() : TFormMasterDataList(TManagerAccessGroups::RightAlerts) {
    setObjectName(QStringLiteral("FormManagingAlerts"));
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    setMinimumSize(500, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(MakeHeader(FHeaderText));

    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    FToolBar = AddToolBar(QStringLiteral("barAlerts"));
    // As an MDI child the surrounding sub-window has to close; without one the form closes itself.
    actClose = FToolBar->addAction(icon(QStyle::SP_DialogCloseButton), QString(), this,
                                   [this] { SubWindow() ? SubWindow()->close() : close(); });
    FToolBar->addSeparator();
    actAlertsRefresh = FToolBar->addAction(icon(QStyle::SP_BrowserReload), QString(), this,
                                           &TFormManagingAlerts::actAlertsRefreshExecute);
    FToolBar->addSeparator();
    actAlertsAdd = FToolBar->addAction(icon(QStyle::SP_FileIcon), QString(), this,
                                       &TFormManagingAlerts::actAlertsAddExecute);
    actAlertsDel = FToolBar->addAction(icon(QStyle::SP_TrashIcon), QString(), this,
                                       &TFormManagingAlerts::actAlertsDelExecute);
    FToolBar->addSeparator();
    actAlertsSave = FToolBar->addAction(icon(QStyle::SP_DialogSaveButton), QString(), this,
                                        &TFormManagingAlerts::actAlertsSaveExecute);
    layout->addWidget(FToolBar);

    pcAlertMain = new QTabWidget(this);
    pcAlertMain->setObjectName(QStringLiteral("pcAlertMain"));
    layout->addWidget(pcAlertMain, 1);
    gridAlertNoWgt = MakeGrid(QStringLiteral("gridAlertNoWgt"));
    gridXhErrors = MakeGrid(QStringLiteral("gridXhErrors"));
    // The tabs are added without texts; RetranslateUi addresses them by the Page constants, which
    // therefore must match this order.
    pcAlertMain->addTab(gridAlertNoWgt, QString());
    pcAlertMain->addTab(gridXhErrors, QString());

    auto* settingsPage = new QWidget(pcAlertMain);
    auto* settingsLayout = new QVBoxLayout(settingsPage);
    FGroupNoWgt = new QGroupBox(settingsPage);
    auto* form = new QFormLayout(FGroupNoWgt);
    chbNoWgtIsActive = new QCheckBox(FGroupNoWgt);
    chbNoWgtIsActive->setObjectName(QStringLiteral("chbNoWgtIsActive"));
    edtNoWgtEmail = new QLineEdit(FGroupNoWgt);
    edtNoWgtEmail->setObjectName(QStringLiteral("edtNoWgtEmail"));
    edtNoWgtEmail->setMaxLength(kReceiverLength);
    btnTestEmail = new QPushButton(FGroupNoWgt);
    btnTestEmail->setObjectName(QStringLiteral("btnTestEmail"));
    FLblEmail = new QLabel(FGroupNoWgt);
    form->addRow(chbNoWgtIsActive);
    form->addRow(FLblEmail, edtNoWgtEmail);
    form->addRow(QString(), btnTestEmail);
    settingsLayout->addWidget(FGroupNoWgt);
    settingsLayout->addStretch(1);
    // Third tab, index 2. Hiding a tab keeps its index, so this number holds although the tab
    // before it is invisible.
    pcAlertMain->addTab(settingsPage, QString());
    // The error texts are kept in the database by the line's installers.
    pcAlertMain->setTabVisible(PageXhErrors, false);
    connect(btnTestEmail, &QPushButton::clicked, this, &TFormManagingAlerts::actTestEmailExecute);

    // Both lists are marked before BindGrids asks for their data sources, the same order as on
    // refresh and after a save.
    Manager()->MarkNoWgtForReload();
    Manager()->MarkXhErrorsForReload();
    BindGrids();
    FNoWgtDelegate = SetupGrid(gridAlertNoWgt, NoWgtCaptions(),
                               {N::colId, N::colIsModified, N::colIsDeleted, N::colAuthor}, N::colIdScale);
    FXhDelegate = SetupGrid(gridXhErrors, XhCaptions(),
                            {X::colId, X::colIsModified, X::colIsDeleted, X::colAuthor}, X::colTextEr);
    FXhDelegate->SetTextColumn(X::colTextEr, TAlertXhError::TextLength, false);
    // The guard ignores row and column: in read-only mode it refuses every cell of both grids.
    for (TMasterDataGridDelegate* delegate : {FNoWgtDelegate, FXhDelegate})
        delegate->SetGuard([this](int, int) { return !IsReadOnly(); });
    // The combo columns get functions that return the member lists as they are when called. That
    // is why they can be set before FillLookups runs, and why a refresh need not set them again.
    FNoWgtDelegate->SetComboColumn(N::colWeekDay, [this](int) { return FWeekDays; });
    FNoWgtDelegate->SetComboColumn(N::colIdScale, [this](int) { return FScales; });
    FXhDelegate->SetComboColumn(X::colIdScale, [this](int) { return FScales; });
    FillLookups();

    // Must precede the two lines that fill the controls, as they show what the settings hold.
    TManagerAlert::LoadAlertSettings();
    chbNoWgtIsActive->setChecked(Settings().AlertNoWgtActive());
    edtNoWgtEmail->setText(Settings().AlertNoWgtReceiver());
    // Decided once: the e-mail settings change only in the settings window.
    btnTestEmail->setEnabled(EmailReady(Settings()));

    // The first area belongs to tab 0, the XH area to tab 1 and the settings area to tab 2;
    // actAlertsSaveExecute picks the area by that number.
    TSaveArea noWgt;
    noWgt.IsModified = [] { return Manager()->IsNoWgtModified(); };
    noWgt.Save = [](TResultRec& result) { result = Manager()->SaveNoWgtAlerts(); };
    noWgt.Saved = [this] {
        Manager()->MarkNoWgtForReload();
        BindGrids();
    };
    // After a failed save result.Value is taken as the source row at fault, and the grid moves
    // there.
    noWgt.Failed = [this](const TResultRec& result) { gridAlertNoWgt->FocusSourceRow(result.Value); };
    noWgt.SaveAction = actAlertsSave;
    noWgt.Grid = gridAlertNoWgt;
    AddSaveArea(noWgt);
    TSaveArea xh;
    xh.IsModified = [] { return Manager()->IsXhErrorsModified(); };
    xh.Save = [](TResultRec& result) { result = Manager()->SaveXhErrors(); };
    xh.Saved = [this] {
        Manager()->MarkXhErrorsForReload();
        BindGrids();
    };
    xh.Failed = [this](const TResultRec& result) { gridXhErrors->FocusSourceRow(result.Value); };
    xh.SaveAction = actAlertsSave;
    xh.Grid = gridXhErrors;
    AddSaveArea(xh);
    TSaveArea settings;
    // The page keeps no modified flag but compares the controls with the stored values, so ticking
    // the box and unticking it again leaves nothing to save. The receiver is compared untrimmed: a
    // trailing blank counts as a change.
    settings.IsModified = [this] {
        return chbNoWgtIsActive->isChecked() != Settings().AlertNoWgtActive() ||
               edtNoWgtEmail->text() != Settings().AlertNoWgtReceiver();
    };
    // Both values are saved together, whichever of them changed; only success or failure is passed
    // on.
    settings.Save = [this](TResultRec& result) {
        result.IsOk = TManagerAlert::SaveAlertSettings(chbNoWgtIsActive->isChecked(), edtNoWgtEmail->text());
    };
    settings.SaveAction = actAlertsSave;
    AddSaveArea(settings);

    // Refresh and Close stay usable for a user with read access only.
    DisableWhenReadOnly({actAlertsAdd, actAlertsDel, actAlertsSave});
    RetranslateUi();
}

// The edit state sits in the manager singleton, which outlives the window, so both lists are
// cleared here to keep unsaved edits from lingering there.
TFormManagingAlerts::~TFormManagingAlerts() {
    Manager()->ClearNoWgtEdit();
    Manager()->ClearXhErrorsEdit();
}

TGridView* TFormManagingAlerts::MakeGrid(const QString& name) {
    auto* grid = new TGridView(pcAlertMain);
    grid->setObjectName(name);
    grid->SetFilterRowVisible(true);
    return grid;
}

// Sets both grids again even when only one list was marked, so callers need not tell them apart.
void TFormManagingAlerts::BindGrids() {
    gridAlertNoWgt->SetSourceModel(Manager()->GetNoWgtDataSource());
    gridXhErrors->SetSourceModel(Manager()->GetXhErrorsDataSource());
}

void TFormManagingAlerts::FillLookups() {
    // FillLookups also runs on refresh, so without clearing a second run would leave 14 days. Day
    // 1 takes Qt's day 7, Sunday; day 2 takes 1, Monday; day 7 takes 6, Saturday. The names follow
    // the default locale, not tr().
    FWeekDays.clear();
    // The rules count Sunday 1 ... Saturday 7; Qt Monday 1 ... Sunday 7.
    for (int day = 1; day <= 7; ++day)
        FWeekDays.append({day, QLocale().dayName(day == 1 ? 7 : day - 1)});
    // The assignment drops the previous scales and puts the entry with id 0 ahead of the real
    // ones.
    FScales = {{0, strtxtFormWeightingList003()}};
    for (const auto& scale : TManagerScales::GetInstance()->GetScales())
        FScales.append({scale->Id(), scale->Name()});
}

// Null on the settings page, which has no grid; callers must check before using the result.
TGridView* TFormManagingAlerts::CurrentGrid() const {
    switch (pcAlertMain->currentIndex()) {
    case PageNoWgt:
        return gridAlertNoWgt;
    case PageXhErrors:
        return gridXhErrors;
    default:
        return nullptr;
    }
}

// The position in the list is the column number, so the order must follow the columns of the data
// source. The same holds for XhCaptions.
QStringList TFormManagingAlerts::NoWgtCaptions() const {
    return {tr("ID"),    tr("Day of week"), tr("Time from"), tr("Time to"), tr("Interval [min]"),
            tr("Scale"), tr("Active"),      tr("Modified"),  tr("Deleted"), tr("Author")};
}

QStringList TFormManagingAlerts::XhCaptions() const {
    return {tr("ID"), tr("Text"), tr("Scale"), tr("Active"), tr("Modified"), tr("Deleted"), tr("Author")};
}

void TFormManagingAlerts::RetranslateUi() {
    setWindowTitle(tr("Alert management"));
    FHeaderText->setText(tr("Alert management"));
    FToolBar->setWindowTitle(tr("Alert management"));
    actClose->setText(tr("Close"));
    actClose->setToolTip(tr("Close window"));
    actAlertsRefresh->setText(tr("Refresh"));
    actAlertsAdd->setText(tr("Add"));
    actAlertsDel->setText(tr("Delete"));
    actAlertsSave->setText(tr("Save"));
    pcAlertMain->setTabText(PageNoWgt, tr("1. NO WEIGHING"));
    pcAlertMain->setTabText(PageXhErrors, tr("2. XH ERRORS"));
    pcAlertMain->setTabText(PageSettings, tr("SETTINGS"));
    FGroupNoWgt->setTitle(tr(" No weighing "));
    chbNoWgtIsActive->setText(tr("Active notifications"));
    FLblEmail->setText(tr("The recipient's email address"));
    btnTestEmail->setText(tr("TEST"));
    // The caption lists are built anew in the current language, then written to the source model
    // by column index, 0 to 9 for the first grid. A grid without a model is skipped.
    for (const auto& [grid, captions] :
         {std::pair{gridAlertNoWgt, NoWgtCaptions()}, std::pair{gridXhErrors, XhCaptions()}}) {
        grid->SetEmptyText(strtxtNoData());
        if (QAbstractItemModel* source = grid->SourceModel())
            for (int column = 0; column < captions.size(); ++column)
                source->setHeaderData(column, Qt::Horizontal, captions[column]);
    }
}

// An open cell editor is posted first so that it cannot write into the reloaded list. Only the
// current tab's list is marked for reload; on the settings page nothing is refreshed, not even the
// lookups.
void TFormManagingAlerts::actAlertsRefreshExecute() {
    PostPendingEdits();
    TGridView* grid = CurrentGrid();
    if (!grid)
        return;
    grid->ClearFiltersAndSort();
    if (grid == gridAlertNoWgt)
        Manager()->MarkNoWgtForReload();
    else
        Manager()->MarkXhErrorsForReload();
    BindGrids();
    FillLookups();
}

void TFormManagingAlerts::actAlertsAddExecute() {
    PostPendingEdits();
    TGridView* grid = CurrentGrid();
    if (!grid || IsReadOnly())
        return;
    const TResultRec added = grid == gridAlertNoWgt ? Manager()->AddNoWgtAlert() : Manager()->AddXhError();
    // The manager returns the new entry's source row in Value; the focus goes to the column to
    // fill in first, the weekday or the text.
    grid->FocusSourceRow(added.Value, grid == gridAlertNoWgt ? int(N::colWeekDay) : int(X::colTextEr));
}

void TFormManagingAlerts::actAlertsDelExecute() {
    PostPendingEdits();
    TGridView* grid = CurrentGrid();
    if (!grid || IsReadOnly())
        return;
    // Filter and sort make view rows differ from source rows, and the manager counts source rows.
    // With only source rows 3 and 5 visible, the second line shown is row 5, not 1.
    const int row = grid->CurrentSourceRow();
    const TResultRec result =
        grid == gridAlertNoWgt ? Manager()->DeleteNoWgtAlert(row) : Manager()->DeleteXhError(row);
    if (!result.IsOk)
        ShowResultError(result);
}

// Saves the current tab only. Posting first brings a value still being typed into the list before
// the save area is asked.
void TFormManagingAlerts::actAlertsSaveExecute() {
    PostPendingEdits();
    if (IsReadOnly())
        return;
    SaveArea(pcAlertMain->currentIndex(), false);
}

// Tests with the receiver and check box as they stand on screen, saved or not, but with the stored
// server settings. If a condition is missing it returns without a message.
void TFormManagingAlerts::actTestEmailExecute() {
    const TItemSettings& settings = Settings();
    const QString receiver = edtNoWgtEmail->text().trimmed();
    if (!chbNoWgtIsActive->isChecked() || !EmailReady(settings) || receiver.isEmpty())
        return;
    // Blocks a second test until the answer of this one arrives; the callback enables the button
    // again on success and on failure.
    btnTestEmail->setEnabled(false);
    TEmailServer server = TEmailServer::FromSettings(settings);
    // One mail is sent, so only the first error entry counts. value(0) yields an empty string for
    // an empty list, which is then treated as success too.
    TEmailHelper::SendAsync(server, {TManagerAlert::NoWgtMail(receiver, QString())}, this,
                            [this](const QStringList& errors) {
                                btnTestEmail->setEnabled(true);
                                if (errors.value(0).isEmpty())
                                    ShowInfoMessage(strtxtEmailTestCheck());
                                else
                                    ShowErrorMessage(errors.value(0));
                            });
}

// Only registers the handler; the window is created when the command runs, and Open checks the
// access right each time.
void InstallAlertsCommand() {
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingAlerts"),
                                        [] { TFormManagingAlerts::Open(); });
}
