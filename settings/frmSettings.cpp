/*
 * Builds the settings dialog: a section tree beside stacked pages whose controls are bound to edit
 * copies held by the managers. The constructor fetches the copies, builds the pages, then the
 * tree, and applies the access rules last; OK saves scales, licences and cameras to their managers
 * and the settings file at the end. Without a database connection the window runs in a reduced
 * mode that leaves only the database section selectable. Hooks supply the camera tabs, camera
 * saving, printer names and test mail, and each is tested before use.
 */
#include "frmSettings.h"

#include "cConnectionFb.h"
#include "cItemInputForm.h"
#include "cItemLicence.h"
#include "cItemSettings.h"
#include "cItemUser.h"
#include "cManagerCustomScale.h"
#include "cManagerDLL.h"
#include "cManagerDbSettings.h"
#include "cManagerLanguages.h"
#include "cManagerLicence.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "frameOneLicenceSettings.h"
#include "frmAppMessages.h"
#include "frmInputCmb.h"
#include "frmInputText.h"
#include "frmMainVagomir.h"
#include "frmOneScaleSettings.h"
#include "uConsoleAccessCode.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uPrinterOrder.h"
#include "uProcessTracker.h"
#include "uScaleWeighingTypesTab.h"
#include "uSettingsFormBuilder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kSettingsRight = 3;

// Disables a widget for good: the window's access rule decides, not the page.
void Lock(QWidget* widget) {
    if (widget)
        widget->setEnabled(false);
}

// Shows the wait cursor for the lifetime of the object. Qt keeps override cursors on a stack, so
// each set needs its own restore; the destructor gives it on every way out of the scope.
class TOverrideCursor {
public:
    TOverrideCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TOverrideCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TFormSettings* TFormSettings::FInstance = nullptr;

// One set of hooks shared by every window. They have to be set before a window is constructed,
// since the constructor already uses them to fill the camera tabs and to decide whether the test
// mail button is enabled.
TFormSettings::THooks& TFormSettings::Hooks() {
    static THooks hooks;
    return hooks;
}

TFormSettings* TFormSettings::Instance() {
    return FInstance;
}

// Runs the window modally. True comes back only when accept() went through, which requires SaveAll
// to have succeeded; Cancel and a closed window give false.
bool TFormSettings::Execute(QWidget* owner, bool dbOnlyMode, int accessLevel) {
    TFormSettings window(dbOnlyMode, accessLevel, owner);
    return window.exec() == QDialog::Accepted;
}

// A missing connection forces the database-only mode even when the caller did not ask for it. The
// edit copies must exist before any page is built, because the page builders bind their controls
// to FEdit right away.
TFormSettings::TFormSettings(bool dbOnlyMode, int accessLevel, QWidget* parent)
    : QDialog(parent), FDbOnly(dbOnlyMode || !TConnectionFb::GetInstance()->IsConnected()),
      FAccessLevel(accessLevel) {
    FInstance = this;
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(tr("Settings"));
    resize(980, 680);

    // Fresh edit copies; Cancel leaves them to be dropped at the next opening.
    TManagerLicence::GetInstance()->ClearEditList();
    TManagerScales::GetInstance()->ClearScalesForEdit();
    TManagerSettings::GetInstance()->BeginEdit();
    FEdit = TManagerSettings::GetInstance()->EditSettings();
    // The list of scales is fetched only with a database. The scale methods test FScales before
    // they walk or extend it.
    if (!FDbOnly)
        FScales = &TManagerScales::GetInstance()->GetScalesForEdit();

    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    FTree = new QTreeWidget(splitter);
    FTree->setObjectName(QStringLiteral("TreeSections"));
    FTree->setHeaderHidden(true);
    FTree->setRootIsDecorated(false);
    FTree->setIconSize(QSize(24, 24));
    FTree->setMaximumWidth(240);
    FPages = new QStackedWidget(splitter);
    FPages->setObjectName(QStringLiteral("PagesSettings"));
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* buttons = new QDialogButtonBox(this);
    FBtnOk = buttons->addButton(QDialogButtonBox::Ok);
    FBtnOk->setObjectName(QStringLiteral("BtnOk"));
    FBtnCancel = buttons->addButton(QDialogButtonBox::Cancel);
    FBtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormSettings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormSettings::reject);
    layout->addWidget(buttons);

    BuildGeneralPage();
    BuildDatabasePage();
    BuildScalesPage();
    BuildLicencePage();
    BuildCamerasPage();
    BuildSeriesPage();
    BuildEmailPage();
    BuildWebServicePage();
    BuildTouchScreenPage();
    BuildImportPage();
    BuildLanPage();
    BuildTree();

    // Binding showed the stored values; nothing is modified yet.
    FEdit->SetDbIsModified(false);
    FEdit->SetGeneralIsModified(false);
    FEdit->SetCameraIsModified(false);

    // Selected after BuildTree, so that the matching tree item can be marked as well.
    SelectPage(PageDatabase);
    if (FDbOnly)
        EnterDbOnlyMode();
    else
        FLblCharset->setText(TConnectionFb::GetInstance()->DbCharSet());
    // Runs after all pages are built, because it touches buttons of several pages and overrides
    // the state their builders gave them.
    ApplyAccess();
    if (!FDbOnly && CanEdit())
        RefreshNextNumber();
}

// The loop walks a copy of the binding list, so UnbindControl may change the original meanwhile.
// The licence frames are deleted here and not left to the parent widget, so their own unbinding
// happens while this window is still whole.
TFormSettings::~TFormSettings() {
    // The edit copy outlives the window: its editors are unhooked first.
    for (const auto& binding : QList<TBaseControlBind::TBinding>(FEdit->Bindings()))
        if (binding.Control)
            FEdit->UnbindControl(binding.Control);
    qDeleteAll(FLicenceFrames);
    FLicenceFrames.clear();
    if (FInstance == this)
        FInstance = nullptr;
}

// The array order is the order shown in the tree. Each item carries its page number in UserRole,
// and page changes go by that number, so sections can be reordered without touching the pages.
void TFormSettings::BuildTree() {
    const struct {
        QString text;
        TPage page;
        QStyle::StandardPixmap icon;
    } sections[] = {
        {strtxtFormSettings008(), PageGeneral, QStyle::SP_ComputerIcon},
        {strtxtFormSettings009(), PageDatabase, QStyle::SP_DriveHDIcon},
        {strtxtFormSettings010(), PageScales, QStyle::SP_DesktopIcon},
        {strtxtFormSettings011(), PageLicence, QStyle::SP_FileDialogInfoView},
        {strtxtFormSettings015(), PageCameras, QStyle::SP_MediaPlay},
        {strtxtFormSettings023(), PageSeries, QStyle::SP_FileDialogListView},
        {strtxtFormSettings028(), PageEmail, QStyle::SP_MessageBoxInformation},
        {strtxtFormSettings030(), PageWebService, QStyle::SP_DriveNetIcon},
        {strtxtFormSettings031(), PageTouchScreen, QStyle::SP_TitleBarMaxButton},
        {strtxtFormSettings032(), PageImport, QStyle::SP_ArrowDown},
        {strtxtFormSettings035(), PageLan, QStyle::SP_DirLinkIcon},
    };
    FTree->clear();
    for (const auto& section : sections) {
        auto* item = new QTreeWidgetItem(FTree, {section.text});
        item->setIcon(0, style()->standardIcon(section.icon));
        item->setData(0, Qt::UserRole, int(section.page));
        item->setSizeHint(0, QSize(0, 24));
    }
    // Connected only after the tree is filled, so adding items does not switch pages. Disabled
    // items are ignored, which keeps the database-only mode on its one page.
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !item->isDisabled())
            SelectPage(TPage(item->data(0, Qt::UserRole).toInt()));
    });
}

// Returns the widget to put controls on, which is not always the one in the stack: for a scrolled
// page FPageByImage holds the scroll area, because setCurrentWidget needs the direct child of the
// stack. With scrolled set to false both are the same widget.
QWidget* TFormSettings::AddPage(TPage page, bool scrolled) {
    if (!scrolled) {
        // Pages with tabs or a scroll box of their own fill the space.
        auto* content = new QWidget(FPages);
        content->setObjectName(QStringLiteral("Page%1").arg(int(page)));
        FPages->addWidget(content);
        FPageByImage.insert(int(page), content);
        return content;
    }
    auto* scroll = new QScrollArea(FPages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("Page%1").arg(int(page)));
    scroll->setWidget(content);
    FPages->addWidget(scroll);
    FPageByImage.insert(int(page), scroll);
    return content;
}

// Gives null for a page that was never added; SelectPage then leaves the stack as it is.
QWidget* TFormSettings::Page(TPage page) const {
    return FPageByImage.value(int(page));
}

// Serves both directions: a click in the tree brings the page up, and a call from code also moves
// the tree selection.
void TFormSettings::SelectPage(TPage page) {
    if (QWidget* widget = Page(page))
        FPages->setCurrentWidget(widget);
    for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FTree->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() == int(page) && FTree->currentItem() != item) {
            // The signals are blocked because the change of item would call SelectPage again
            // through the handler in BuildTree.
            const QSignalBlocker block(FTree);
            FTree->setCurrentItem(item);
        }
    }
}

// --- pages -------------------------------------------------------------

void TFormSettings::BuildGeneralPage() {
    QWidget* page = AddPage(PageGeneral);
    TSettingsFormBuilder form(*FEdit, page);
    TManagerSettings* settings = TManagerSettings::GetInstance();
    form.Check(tr("Full screen mode"), "IsFullScreen");
    form.Check(tr("Button \"DO WEIGHING\""), "IsBtnWgt");
    form.Choice(tr("Weighing export separator"), "IdExportSeparator", settings->ListExportSeparators());
    form.Choice(tr("Weighing export decimal mark"), "IdExportDecimalMark",
                settings->ListExportDecimalMarks());
    form.Choice(tr("Application language"), "IdLanguage", TManagerLanguages::GetInstance()->Languages());

    // Entry 0 stands for no user. The users come from the database, so without a connection it is
    // the only entry; deleted users and the user with ID 1 are left out.
    FCmbAutoLoginUser = new QComboBox(page);
    FCmbAutoLoginUser->setObjectName(QStringLiteral("EdAutoLoginUserID"));
    FCmbAutoLoginUser->addItem(QStringLiteral("- - -"), 0);
    if (!FDbOnly)
        for (const TUser* user : TManagerUsers::GetInstance()->GetUsers())
            if (!user->IsDeleted() && user->Id() != 1)
                FCmbAutoLoginUser->addItem(user->FirstName() + QLatin1Char(' ') + user->Surname(),
                                           user->Id());
    FChkAutoLogin = form.Check(tr("Autologin as user"), "IsAutoLogin");
    form.Row(QString(), FCmbAutoLoginUser);
    // Bound after the list is filled, so the stored user ID already has an entry to be matched
    // with.
    FEdit->BindControl(FCmbAutoLoginUser, QStringLiteral("AutoLoginUserID"));
    connect(FChkAutoLogin, &QCheckBox::toggled, this, &TFormSettings::ApplyAutoLogin);
    // The toggled signal reports later changes only, so the starting state is applied by hand.
    ApplyAutoLogin();

    FBtnBackup = new QPushButton(tr("Setnova"), page);
    FBtnBackup->setObjectName(QStringLiteral("BtnBackup"));
    form.Row(tr("Archive database and configuration files"), FBtnBackup);
    connect(FBtnBackup, &QPushButton::clicked, this, &TFormSettings::StartBackupTool);

    form.Choice(tr("Numbering format"), "IdNumberingFormat", settings->ListNumberingFormats());
    auto* numberRow = new QWidget(page);
    auto* numberLayout = new QHBoxLayout(numberRow);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    FSpnNextNumber = new QSpinBox(numberRow);
    FSpnNextNumber->setObjectName(QStringLiteral("SpnNextNumber"));
    // The field can hold -1 and 0, but SetNextNumber refuses everything below 1.
    FSpnNextNumber->setRange(-1, 999999999);
    FBtnRefresh = new QPushButton(tr("Refresh"), numberRow);
    FBtnRefresh->setObjectName(QStringLiteral("BtnRefresh"));
    FBtnSet = new QPushButton(tr("Set"), numberRow);
    FBtnSet->setObjectName(QStringLiteral("BtnSet"));
    numberLayout->addWidget(FSpnNextNumber, 1);
    numberLayout->addWidget(FBtnRefresh);
    numberLayout->addWidget(FBtnSet);
    form.Row(tr("Next number of weighing"), numberRow);
    connect(FBtnRefresh, &QPushButton::clicked, this, &TFormSettings::RefreshNextNumber);
    connect(FBtnSet, &QPushButton::clicked, this, &TFormSettings::SetNextNumber);

    form.Check(tr("Removing of weight allowed"), "IsRemoveWgtAllowed");
    form.Check(tr("Closing the application requires a password"), "IsPassw2CloseApp");
    form.Check(tr("Minimizing application requires a password"), "IsPassw2MinApp");
}

// The two radio buttons are not bound like the edits: their starting state is read from DbIsLocal,
// and ApplyLocalRemote writes the choice back.
void TFormSettings::BuildDatabasePage() {
    QWidget* page = AddPage(PageDatabase);
    TSettingsFormBuilder form(*FEdit, page);
    FLblCharset = new QLabel(page);
    FLblCharset->setObjectName(QStringLiteral("LblCharset"));
    form.Row(tr("Database charset"), FLblCharset);
    FRbLocal = new QRadioButton(tr("Local database server"), page);
    FRbLocal->setObjectName(QStringLiteral("RbLocal"));
    FRbRemote = new QRadioButton(tr("Remote database server (LAN)"), page);
    FRbRemote->setObjectName(QStringLiteral("RbRemote"));
    (FEdit->DbIsLocal() ? FRbLocal : FRbRemote)->setChecked(true);
    form.Row(QString(), FRbLocal);
    form.Row(QString(), FRbRemote);
    // The order of this list matters: Enter moves from each edit to the next one and from the
    // fourth to the test button. The same list tells eventFilter which edits swallow Esc and
    // ApplyLocalRemote which ones to disable.
    FDbEdits = {form.Text(tr("Server IP address"), "DbServer", 100),
                form.Text(tr("Database file path"), "DbPath", 255), form.Text(tr("User"), "DbUser", 8, true),
                form.Text(tr("Password"), "DbPassword", 15, true)};
    FBtnTestConnection = new QPushButton(tr("Test connection"), page);
    FBtnTestConnection->setObjectName(QStringLiteral("BtnTestConnection"));
    FBtnSqlConsole = new QPushButton(tr("SQL Console"), page);
    FBtnSqlConsole->setObjectName(QStringLiteral("BtnSqlConsole"));
    FBtnWeighingUpdate = new QPushButton(tr("ZQ weighing update"), page);
    FBtnWeighingUpdate->setObjectName(QStringLiteral("BtnWeighingUpdate"));
    auto* tools = new QWidget(page);
    auto* toolsLayout = new QHBoxLayout(tools);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    toolsLayout->addWidget(FBtnTestConnection);
    toolsLayout->addWidget(FBtnSqlConsole);
    toolsLayout->addWidget(FBtnWeighingUpdate);
    toolsLayout->addStretch(1);
    form.Row(QString(), tools);
    auto* note = new QLabel(tr("Attention!") + QLatin1Char('\n') +
                                tr("Database parameters changes will take effect after close and reopen the "
                                   "application."),
                            page);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #b00000;"));
    form.Row(QString(), note);

    // Enter walks server, path, user, password, then the test button.
    for (int i = 0; i < FDbEdits.size(); ++i) {
        QWidget* next = i + 1 < FDbEdits.size() ? static_cast<QWidget*>(FDbEdits[i + 1]) : FBtnTestConnection;
        connect(FDbEdits[i], &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
    for (QLineEdit* edit : FDbEdits)
        edit->installEventFilter(this);
    // Watching one button is enough, because the two exclude each other: choosing the remote
    // server also switches this one off.
    connect(FRbLocal, &QRadioButton::toggled, this, &TFormSettings::ApplyLocalRemote);
    connect(FBtnTestConnection, &QPushButton::clicked, this, &TFormSettings::TestConnection);
    connect(FBtnSqlConsole, &QPushButton::clicked, this, &TFormSettings::OpenSqlConsole);
    connect(FBtnWeighingUpdate, &QPushButton::clicked, this, &TFormSettings::RunWeighingUpdate);
    ApplyLocalRemote();
}

// Each scale gets a tab, and FTabScales keeps the scales in the same order as the tabs.
void TFormSettings::BuildScalesPage() {
    QWidget* page = AddPage(PageScales, false);
    auto* layout = new QVBoxLayout(page);
    FScaleBar = new QToolBar(page);
    FScaleBar->setObjectName(QStringLiteral("BarScales"));
    QAction* add = FScaleBar->addAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), tr("Add"));
    add->setObjectName(QStringLiteral("ActAddScale"));
    QAction* remove = FScaleBar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("Delete"));
    remove->setObjectName(QStringLiteral("ActDeleteScale"));
    QAction* left = FScaleBar->addAction(style()->standardIcon(QStyle::SP_ArrowLeft), tr("Move left"));
    QAction* right = FScaleBar->addAction(style()->standardIcon(QStyle::SP_ArrowRight), tr("Move right"));
    left->setEnabled(false); // the tab order follows the list
    right->setEnabled(false);
    QAction* copy = FScaleBar->addAction(style()->standardIcon(QStyle::SP_DialogResetButton), QString());
    copy->setObjectName(QStringLiteral("ActCopyScale"));
    copy->setToolTip(tr("Copy parameters"));
    connect(add, &QAction::triggered, this, &TFormSettings::AddScale);
    connect(remove, &QAction::triggered, this, &TFormSettings::DeleteScale);
    connect(copy, &QAction::triggered, this, &TFormSettings::CopyScaleParameters);
    FScaleTabs = new QTabWidget(page);
    FScaleTabs->setObjectName(QStringLiteral("TabsScales"));
    layout->addWidget(FScaleBar);
    layout->addWidget(FScaleTabs, 1);
    // Without a database there is no list and the page stays empty. Scales already marked as
    // deleted stay in the list without a tab, so list positions and tab positions can differ.
    if (FScales)
        for (const std::shared_ptr<TScale>& scale : *FScales)
            if (!scale->IsDeleted())
                AddScaleTab(*scale, false);
}

void TFormSettings::BuildLicencePage() {
    QWidget* page = AddPage(PageLicence, false);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QToolBar(page);
    FActAddLicence = bar->addAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QString());
    FActAddLicence->setObjectName(QStringLiteral("ActAddLicence"));
    FActAddLicence->setToolTip(tr("Add new licence"));
    connect(FActAddLicence, &QAction::triggered, this, &TFormSettings::AddLicence);
    FLicenceScroll = new QScrollArea(page);
    FLicenceScroll->setWidgetResizable(true);
    FLicenceHost = new QWidget(FLicenceScroll);
    FLicenceLayout = new QVBoxLayout(FLicenceHost);
    // The stretch stays the last item of the layout and pushes the frames to the top;
    // RebuildLicenceFrames inserts in front of it.
    FLicenceLayout->addStretch(1);
    FLicenceScroll->setWidget(FLicenceHost);
    layout->addWidget(bar);
    layout->addWidget(FLicenceScroll, 1);
    if (!FDbOnly) {
        // Called before the frames are built, because RebuildLicenceFrames walks the manager's
        // edit list.
        TManagerLicence::GetInstance()->GetEditList();
        RebuildLicenceFrames();
    }
}

void TFormSettings::BuildCamerasPage() {
    QWidget* page = AddPage(PageCameras);
    TSettingsFormBuilder form(*FEdit, page);
    form.Group(tr("Preview size"));
    FSpnCameraWidth = form.Number(tr("Width"), "CameraWindowWidth", 0, 10000);
    FSpnCameraHeight = form.Number(tr("Height"), "CameraWindowHeight", 0, 10000);
    FCmbCameraPreset = new QComboBox(page);
    FCmbCameraPreset->setObjectName(QStringLiteral("CmbCameraPreset"));
    for (const TItemDBBase* size : TManagerSettings::GetInstance()->ListCameraWindowSizes())
        FCmbCameraPreset->addItem(size->Name());
    // No preset is selected at the start, so the list does not suggest that the stored size is one
    // of its entries. Only a choice by the user fires textActivated, so filling the list changes
    // nothing.
    FCmbCameraPreset->setCurrentIndex(-1);
    form.Row(QString(), FCmbCameraPreset);
    connect(FCmbCameraPreset, &QComboBox::textActivated, this, [this](const QString& name) {
        // A name such as 640x480 is split at the x into width 640 and height 480, with spaces
        // around the numbers allowed. A name with no second part, or with a part that is not a
        // number, leaves both fields alone.
        const QStringList parts = name.split(QLatin1Char('x'));
        bool okWidth = false;
        bool okHeight = false;
        const int width = parts.value(0).trimmed().toInt(&okWidth);
        const int height = parts.value(1).trimmed().toInt(&okHeight);
        if (parts.size() < 2 || !okWidth || !okHeight)
            return;
        FSpnCameraWidth->setValue(width);
        FSpnCameraHeight->setValue(height);
    });
    form.Group(tr("Camera preview window"));
    form.Check(tr("Symetric"), "CameraWindowModeSymetric");
    form.Check(tr("Vertically"), "CameraWindowModeVertically");
    form.Check(tr("Horizontally"), "CameraWindowModeHorizontally");
    form.Group(QString());
    form.Check(tr("Multiplexed video inputs"), "CameraMultiplex");
    FCameraTabs = new QTabWidget(page);
    FCameraTabs->setObjectName(QStringLiteral("TabsCameras"));
    FCameraTabs->setMinimumHeight(200);
    form.Row(QString(), FCameraTabs);
    // The tabs are filled by the hook and only with a connection; otherwise the tab widget stays
    // empty.
    if (!FDbOnly && Hooks().BuildCameraTabs)
        Hooks().BuildCameraTabs(FCameraTabs);
}

void TFormSettings::BuildSeriesPage() {
    TSettingsFormBuilder form(*FEdit, AddPage(PageSeries));
    form.Choice(tr("Series numbering format"), "IdSeriesFormatNum",
                TManagerSettings::GetInstance()->ListSeriesFormats());
    form.Check(tr("Print weight ticket after finished session"), "IsSeriesAutoPrint");
}

void TFormSettings::BuildEmailPage() {
    QWidget* page = AddPage(PageEmail);
    TSettingsFormBuilder form(*FEdit, page);
    TManagerSettings* settings = TManagerSettings::GetInstance();
    form.Check(tr("Active module"), "EmailIsActive");
    form.Text(tr("Host"), "EmailHost", 100);
    form.Number(tr("Port no."), "EmailPort", 0, 65535);
    form.Text(tr("Email sender"), "EmailSender", 100);
    form.Text(tr("Password"), "EmailPassw", 100, true);
    form.Choice(tr("Authentication"), "EmailAuthType", settings->ListEmailAuthTypes());
    form.Choice(tr("Method"), "EmailAuthMethod", settings->ListEmailSslVersions());
    form.Choice(tr("UseTLS"), "EmailUseTLS", settings->ListEmailTlsModes());
    form.Choice(tr("Security"), "EmailAuthSecurity", settings->ListEmailSslModes());
    form.Number(tr("Delay [ms]"), "EmailDelayMS", 0, 600000);
    form.Text(tr("Email receiver"), "EmailReceiver", 500);
    FBtnEmailTest = new QPushButton(tr("TEST"), page);
    FBtnEmailTest->setObjectName(QStringLiteral("BtnEmailTest"));
    form.Row(QString(), FBtnEmailTest);
    connect(FBtnEmailTest, &QPushButton::clicked, this, &TFormSettings::SendTestEmail);
}

void TFormSettings::BuildWebServicePage() {
    QWidget* page = AddPage(PageWebService, false);
    auto* layout = new QVBoxLayout(page);
    auto* tabs = new QTabWidget(page);
    auto* tab = new QWidget(tabs);
    tabs->addTab(tab, QStringLiteral("WeighingScaleWS"));
    layout->addWidget(tabs);
    TSettingsFormBuilder form(*FEdit, tab);
    form.Check(tr("Active"), "WsWeighingScaleActive");
    form.Check(tr("Saving log files"), "WsWeighingScaleLogActive");
    form.Text(tr("Address WS"), "WsWeighingScaleAddress", 255);
    form.Text(tr("Parameter \"jobNo\""), "WsWeighingScaleJobNo", 255);
    form.Text(tr("Parameter \"operatorId\""), "WsWeighingScaleOperatorId", 255);
}

// Returns a button that picks the folder for the given edit. The property name must match the one
// the edit is bound to, since it also selects the control to refresh.
QWidget* TFormSettings::MakeFolderChooser(QLineEdit* edit, const char* property) {
    auto* button = new QPushButton(QStringLiteral("…"), edit->parentWidget());
    button->setObjectName(QStringLiteral("BtnChoose") + QLatin1String(property));
    button->setMaximumWidth(32);
    const QString name = QLatin1String(property);
    connect(button, &QPushButton::clicked, this, [this, edit, name] {
        // The dialog starts in the typed folder only if that exists; an empty or stale path lets
        // Qt choose the start.
        const QString start = QFileInfo(edit->text()).isDir() ? edit->text() : QString();
        const QString folder = QFileDialog::getExistingDirectory(this, tr("Choose a folder"), start);
        if (folder.isEmpty())
            return;
        // The model and the shown text are both set, so they agree without depending on a signal
        // from the edit. Cancelling the dialog has already returned above and leaves both as they
        // were.
        FEdit->setProperty(name.toLatin1().constData(), folder);
        FEdit->SetControlValue(name, folder);
    });
    return button;
}

void TFormSettings::BuildTouchScreenPage() {
    QWidget* page = AddPage(PageTouchScreen);
    TSettingsFormBuilder form(*FEdit, page);
    form.Check(tr("Active"), "TouchScreenIsActive");
    form.Row(QString(), new QLabel(tr("Scale 1"), page));
    form.Check(tr("Keyboard in SHIFT MODE"), "TouchScreenKeyShiftMode");
    form.Check(tr("Restart PC"), "TouchScreenKeyRestartPC");
    form.Check(tr("Saving log files"), "TouchScreenLogIsActive");
    QLineEdit* path = form.Text(tr("Log folder"), "TouchScreenLogPath", 255);
    form.Row(QString(), MakeFolderChooser(path, "TouchScreenLogPath"));
}

void TFormSettings::BuildImportPage() {
    QWidget* page = AddPage(PageImport);
    TSettingsFormBuilder form(*FEdit, page);
    TManagerSettings* settings = TManagerSettings::GetInstance();
    form.Group(tr("Import of products from the MSSQL database"));
    form.Check(tr("Active"), "ImportMsSqlIsActive");
    form.Text(tr("Server"), "ImportMsSqlSrvName", 100);
    form.Text(tr("Database"), "ImportMsSqlDatabaseName", 50);
    form.Text(tr("Table"), "ImportMsSqlTableName", 50);
    FCmbImportLoginType = form.Choice(tr("Log in"), "ImportMsSqlLoginType", settings->ListMsSqlLoginTypes());
    FEdImportUser = form.Text(tr("User"), "ImportMsSqlUser", 50);
    FEdImportPassword = form.Text(tr("Password"), "ImportMsSqlPassword", 50, true);
    form.Choice(tr("Driver"), "ImportMsSqlSrvVersion", settings->ListMsSqlDrivers());
    form.Check(tr("Every day at"), "ImportMsSqlIsDaily");
    auto* time = new QTimeEdit(page);
    time->setObjectName(QStringLiteral("EdImportMsSqlDailyTime"));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    // The time is stored as a fraction of a day and a whole part is dropped: 0.75 times 86400
    // gives 64800 seconds, shown as 18:00. Rounding matters because a fraction such as 07:10 may
    // come out a hair below 25800 seconds, and cutting it off would show 07:09.
    const double dayFraction = FEdit->ImportMsSqlDailyTime() - std::floor(FEdit->ImportMsSqlDailyTime());
    time->setTime(QTime(0, 0).addSecs(int(std::lround(dayFraction * 86400.0))));
    // Connected after the stored time is shown, so opening the window writes nothing back. The
    // reverse sum for 18:00 is 64800000 / 86400000 = 0.75.
    connect(time, &QTimeEdit::timeChanged, this, [this](const QTime& value) {
        FEdit->SetImportMsSqlDailyTime(value.msecsSinceStartOfDay() / 86400000.0);
    });
    form.Row(QString(), time);
    form.Check(tr("Manual import"), "ImportMsSqlIsManual");
    form.Check(tr("When starting the program"), "ImportMsSqlIsStartup");
    auto* test = new QPushButton(tr("Test connection"), page);
    test->setObjectName(QStringLiteral("BtnImportTest"));
    form.Row(QString(), test);
    connect(test, &QPushButton::clicked, this, &TFormSettings::TestMsSqlImport);
    connect(FCmbImportLoginType, &QComboBox::currentIndexChanged, this, &TFormSettings::ApplyImportLoginType);
    ApplyImportLoginType();
}

void TFormSettings::BuildLanPage() {
    QWidget* page = AddPage(PageLan, false);
    auto* layout = new QVBoxLayout(page);
    auto* tabs = new QTabWidget(page);
    layout->addWidget(tabs);
    // Server and client share one layout and differ only in the property names, so a field added
    // for one side needs its counterpart in this table for the other.
    const struct {
        QString title;
        const char* active;
        const char* server;
        const char* port;
        const char* log;
        const char* path;
    } sides[] = {
        {tr("Working as server"), "LANSrv_IsActive", "LANSrv_Server", "LANSrv_Port", "LANSrv_IsLog",
         "LANSrv_LogPath"},
        {tr("Working as client"), "LANClient_IsActive", "LANClient_Server", "LANClient_Port",
         "LANClient_IsLog", "LANClient_LogPath"},
    };
    for (const auto& side : sides) {
        auto* tab = new QWidget(tabs);
        tabs->addTab(tab, side.title);
        TSettingsFormBuilder form(*FEdit, tab);
        form.Check(tr("Active"), side.active);
        form.Text(tr("Server"), side.server, 100);
        form.Number(tr("Port no."), side.port, 0, 65535);
        form.Check(tr("Saving log files"), side.log);
        QLineEdit* path = form.Text(tr("Log folder"), side.path, 255);
        form.Row(QString(), MakeFolderChooser(path, side.path));
    }
}

// --- rules --------------------------------------------------------------

void TFormSettings::ApplyLocalRemote() {
    const bool local = FRbLocal->isChecked();
    FEdit->SetDbIsLocal(local);
    for (QLineEdit* edit : FDbEdits)
        edit->setEnabled(!local);
    FBtnTestConnection->setEnabled(!local && CanEdit());
}

void TFormSettings::ApplyAutoLogin() {
    const bool on = FChkAutoLogin->isChecked();
    FCmbAutoLoginUser->setEnabled(on);
    // Switching autologin off also drops the chosen user, in the edit copy and in the list: a
    // stored user 7 becomes 0 and the list shows the dashes. Switching it on again starts without
    // a user.
    if (!on && FEdit->AutoLoginUserID() > 0) {
        FEdit->SetAutoLoginUserID(0);
        FEdit->SetControlValue(QStringLiteral("AutoLoginUserID"), 0);
    }
}

// The user and password edits are open only for the login type with value 1; for other types they
// are greyed out but keep their text.
void TFormSettings::ApplyImportLoginType() {
    const bool sqlLogin = FCmbImportLoginType->currentData().toInt() == 1;
    FEdImportUser->setEnabled(sqlLogin);
    FEdImportPassword->setEnabled(sqlLogin);
}

// Sets the buttons from the connection and the access level. Refreshing the next number only reads
// and stays open to readers, while the console, the number change and the weighing update need
// both a connection and the right to edit. It can be called repeatedly, as the database-only mode
// does.
void TFormSettings::ApplyAccess() {
    const bool connected = !FDbOnly;
    FBtnSqlConsole->setEnabled(connected && CanEdit());
    FBtnRefresh->setEnabled(connected);
    FBtnSet->setEnabled(connected && CanEdit());
    FBtnWeighingUpdate->setEnabled(connected && CanEdit());
    // The test mail depends on the hook alone, whatever the connection or the level.
    FBtnEmailTest->setEnabled(bool(Hooks().SendTestEmail));
    if (CanEdit())
        return;
    // Level 9 and below read the settings; nothing is saved or run.
    for (QWidget* widget : {static_cast<QWidget*>(FBtnOk), static_cast<QWidget*>(FBtnTestConnection),
                            static_cast<QWidget*>(FBtnBackup), static_cast<QWidget*>(FScaleBar)})
        Lock(widget);
    // A QAction is not a widget, so Lock cannot take it and it is disabled on its own.
    FActAddLicence->setEnabled(false);
}

// Needs the finished pages and tree. The other sections remain visible but disabled, and the
// charset label is cleared because no connection can report one.
void TFormSettings::EnterDbOnlyMode() {
    FDbOnly = true;
    FLblCharset->clear();
    for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FTree->topLevelItem(i);
        item->setDisabled(item->data(0, Qt::UserRole).toInt() != PageDatabase);
    }
    SelectPage(PageDatabase);
    FTree->setFocus();
    FScaleBar->setEnabled(false);
    ApplyAccess();
}

// The event type is tested first, since only a key press may be cast to QKeyEvent. A watched
// object that is no line edit casts to null, which is not in FDbEdits, so its events go on to
// QDialog.
bool TFormSettings::eventFilter(QObject* watched, QEvent* event) {
    // Esc in the connection edits does not close the window over half-typed
    // connection data.
    if (event->type() == QEvent::KeyPress && FDbEdits.contains(qobject_cast<QLineEdit*>(watched)) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFormSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FWarned limits the message to once per window, since showEvent can come again after the
    // window was hidden. The zero timer puts the message after this event, when the dialog has
    // been shown.
    if (!CanEdit() && !FWarned) {
        FWarned = true;
        QTimer::singleShot(0, this, [] { ShowWarningMessage(strtxtFormSettings007()); });
    }
}

// --- scales -------------------------------------------------------------

void TFormSettings::AddScaleTab(TScale& scale, bool activate) {
    TOneScaleSettingsSources sources;
    // Without the hook the sources keep their default for the printers.
    if (Hooks().InstalledPrinters)
        sources.Printers = Hooks().InstalledPrinters;
    auto* page = new TFormOneScaleSettings(scale, FScaleTabs, sources);
    if (auto* tabs = page->Control<QTabWidget>(QStringLiteral("pcMain"))) {
        auto* types = new TScaleWeighingTypesTab(scale, tabs);
        tabs->insertTab(1, types, tr("Weighing types"));
        FWeighingTypeTabs.append(types);
    }
    const int index = FScaleTabs->addTab(page, scale.Name());
    FScaleTabs->setTabToolTip(index, scale.Description());
    FTabScales.append(&scale);
    if (activate)
        FScaleTabs->setCurrentIndex(index);
}

// Gives -1 for a scale without a tab, as one marked as deleted has none. The cast is needed only
// because the list stores pointers to non-const scales, and nothing is changed through it.
int TFormSettings::ScaleTabOf(const TScale* scale) const {
    return int(FTabScales.indexOf(const_cast<TScale*>(scale)));
}

// Null when there is no tab, because the current index is -1 then; callers test for it.
TScale* TFormSettings::ActiveScale() const {
    const int index = FScaleTabs->currentIndex();
    return index >= 0 && index < FTabScales.size() ? FTabScales.at(index) : nullptr;
}

// Puts a new scale into the edit list and opens its tab. It is stored only when the window is
// confirmed and SaveScales runs.
void TFormSettings::AddScale() {
    if (!FScales)
        return;
    auto scale = std::make_shared<TScale>();
    scale->SetName(strtxtFormSettings001());
    scale->SetDescription(strtxtFormSettings001());
    // The link, unit and rounding a scale reads from an empty settings group
    // (9600 baud, no parity, 8 data bits, 1 stop bit, kilograms), so the new
    // scale works before each field was chosen, as the built-in scale does.
    for (const char* name : {"IdMeasurerBaudRate", "IdMeasurerFlowControl", "IdMeasurerParity",
                             "IdMeasurerDataBits", "IdMeasurerStopBits", "IdUnit", "IdCountingRound"})
        if (const TScale::TPropertyDef* def = TScale::PropertyDef(QString::fromLatin1(name)))
            def->Write(*scale, def->KeyDefault);
    scale->SetIsModified(true);
    scale->SetIsModifiedDb(true);
    scale->SetIsModifiedLocal(true);
    // The list shares ownership before the tab is made. The page refers to the scale object and
    // not to the list entry, so later growth of the list does not disturb it.
    FScales->push_back(scale);
    AddScaleTab(*scale, true);
}

void TFormSettings::DeleteScale() {
    TScale* scale = ActiveScale();
    if (!scale)
        return;
    // The scale with ID 2 may be deleted whatever IsDeletableId says about it; for any other ID
    // that function decides.
    if (scale->Id() != 2 && !THelpFunctions::IsDeletableId(scale->Id())) {
        ShowErrorMessage(strtxtFormSettings005());
        return;
    }
    if (!ShowQuestionMessage(strtxtDeleteConfirmQuestion()))
        return;
    // The scale is only marked and stays in FScales, so SaveScales still sees it; Cancel drops the
    // mark together with the edit copy.
    scale->SetIsDeleted(true);
    const int index = FScaleTabs->currentIndex();
    QWidget* page = FScaleTabs->widget(index);
    // removeTab takes the page out without deleting it, hence the delete below. The entry in
    // FTabScales goes at the same index, otherwise every later tab would point to its neighbour's
    // scale.
    FScaleTabs->removeTab(index);
    FTabScales.removeAt(index);
    delete page;
}

// Copies the parameters of a chosen scale into the one on the current tab, in the edit copy only.
void TFormSettings::CopyScaleParameters() {
    TScale* target = ActiveScale();
    if (!target || !FScales)
        return;
    TItemInputForm model;
    model.SetFormCaption(strtxtFormSettings036());
    model.IntProperty()->SetItemCaption(strtxtFormSettings037());
    model.IntProperty()->SetItemVisible(true);
    model.IntProperty()->SetItemValue(target->Id());
    // The choice is made by ID, so only scales with an ID above 0 are offered; a scale just added
    // gets its ID when it is saved. The entries are created for the dialog and freed before the
    // cancel test, so both ways out release them.
    QList<TItemDBBase*> choices;
    for (const std::shared_ptr<TScale>& scale : *FScales)
        if (scale->Id() > 0)
            choices.append(new TItemDBBase(scale->Id(), scale->Name()));
    const bool chosen = TFormInputCmb::Execute(this, &model, choices);
    qDeleteAll(choices);
    if (!chosen)
        return;
    const qint32 sourceId = model.IntProperty()->ItemValue().toInt();
    if (sourceId == target->Id())
        return;
    for (const std::shared_ptr<TScale>& source : *FScales) {
        if (source->Id() != sourceId)
            continue;
        // The ID is put back after the copy so that the target stays its own record: copying scale
        // 3 into scale 5 leaves it as 5 with the parameters of 3.
        const qint32 ownId = target->Id();
        target->CopyFrom(*source);
        target->SetId(ownId);
        // The page is still showing the old values, so its controls are bound again to display the
        // copied ones.
        if (auto* page = qobject_cast<TFormOneScaleSettings*>(FScaleTabs->currentWidget()))
            page->RebindControls();
        target->SetIsModified(true);
        target->SetIsModifiedDb(true);
        target->SetIsModifiedLocal(true);
        return;
    }
}

// --- licensees ----------------------------------------------------------

void TFormSettings::RebuildLicenceFrames() {
    qDeleteAll(FLicenceFrames);
    FLicenceFrames.clear();
    QList<TLicence*>& licences = TManagerLicence::GetInstance()->EditList();
    for (int i = 0; i < licences.size(); ++i) {
        TLicence* licence = licences.at(i);
        // The heading is numbered by position from 1 and is set before the frame is made, since
        // the frame reads it in its constructor.
        licence->SetLicenceName(FormatMessageText(strtxtFormSettings006(), {i + 1}));
        auto* frame = new TFormOneLicenceSettings(*licence, FLicenceHost);
        frame->OnLicenceChanged = [this](TLicence&) {
            // The callback runs inside a method of the frame that the rebuild deletes. The zero
            // timer postpones the rebuild until that method has returned.
            QTimer::singleShot(0, this, &TFormSettings::RebuildLicenceFrames);
        };
        // The stretch is the last layout item, so the frame goes in front of it: with two frames
        // and the stretch the count is 3 and the new frame lands at index 2, after the others.
        FLicenceLayout->insertWidget(FLicenceLayout->count() - 1, frame);
        FLicenceFrames.append(frame);
    }
}

void TFormSettings::AddLicence() {
    TManagerLicence::GetInstance()->AddLicence();
    RebuildLicenceFrames();
}

// --- tools --------------------------------------------------------------

void TFormSettings::TestConnection() {
    if (!CanEdit())
        return;
    const TOverrideCursor wait;
    // Tests the values in the edit copy, so a connection can be tried before it is saved.
    const bool ok = TConnectionFb::GetInstance()->TestConnection(FEdit->DbServer(), FEdit->DbPath(),
                                                                 FEdit->DbUser(), FEdit->DbPassword());
    if (ok)
        ShowInfoMessage(strtxtFormSettings002());
    else
        ShowErrorMessage(strtxtFormSettings003());
}

// When the query fails, the field keeps its number and no message appears, as this also runs while
// the window opens.
void TFormSettings::RefreshNextNumber() {
    if (FDbOnly)
        return;
    TResultRec result;
    TManagerDbSettings::GetInstance()->GetNextWeighingNbr(result);
    if (result.IsOk)
        FSpnNextNumber->setValue(result.Value);
}

// The number is set as soon as the question is confirmed, without waiting for OK, so Cancel does
// not take it back.
void TFormSettings::SetNextNumber() {
    if (FDbOnly || !CanEdit())
        return;
    const int number = FSpnNextNumber->value();
    if (number <= 0) {
        ShowWarningMessage(strtxtFormSettings022());
        return;
    }
    if (!ShowQuestionMessage(strtxtFormSettings021()))
        return;
    TResultRec result;
    TManagerDbSettings::GetInstance()->SetNextWeighingNbr(number, result);
    if (!result.IsOk && !result.Info.isEmpty())
        ShowErrorMessage(result.Info);
}

// True only when a code was already stored before the call. Every other way out is false,
// including a code stored just now, so OpenSqlConsole stops and no entry follows directly on
// setting a code.
bool TFormSettings::EnsureConsoleCode() {
    const QString file = TManagerSettings::GetInstance()->FileName();
    if (TConsoleAccessCode::IsSet(file))
        return true;
    // No code was set at installation: the administrator sets it now.
    TItemInputForm model;
    model.SetFormCaption(strtxtFormSettings012());
    model.TextProperty()->SetItemCaption(
        tr("New access code of the SQL console (at least 8 letters and digits)"));
    model.TextProperty()->SetItemVisible(true);
    model.TextProperty()->IsPassword = true;
    model.BoolProperty1()->SetItemVisible(false);
    model.BoolProperty2()->SetItemVisible(false);
    if (!TFormInputText::Execute(this, &model))
        return false;
    const QString code = model.TextProperty()->ItemValue().toString();
    if (!TConsoleAccessCode::IsValidCode(code)) {
        ShowErrorMessage(tr("The access code needs at least 8 letters and digits."));
        return false;
    }
    if (!TConsoleAccessCode::StoreInFile(file, code)) {
        ShowErrorMessage(strtxtFormSettings004());
        return false;
    }
    return false; // set now; the next opening asks for it
}

// The entered code decides what opens: the console, the export of the database structure, or an
// error message.
void TFormSettings::OpenSqlConsole() {
    if (FDbOnly || !CanEdit() || !EnsureConsoleCode())
        return;
    TItemInputForm model;
    model.SetFormCaption(strtxtFormSettings012());
    model.TextProperty()->SetItemCaption(strtxtFormSettings013());
    model.TextProperty()->SetItemVisible(true);
    model.TextProperty()->IsPassword = true;
    model.BoolProperty1()->SetItemVisible(false);
    model.BoolProperty2()->SetItemVisible(false);
    if (!TFormInputText::Execute(this, &model))
        return;
    switch (TConsoleAccessCode::Check(TManagerSettings::GetInstance()->FileName(),
                                      model.TextProperty()->ItemValue().toString())) {
    case TConsoleAccessCode::TAccess::Console:
        // The library is loaded before Show, which gets the handle of the program's open
        // connection and the saved language, not the one being edited.
        TManagerDLL::GetInstance()->Load();
        TManagerDLL::GetInstance()->Show(int32_t(TConnectionFb::GetInstance()->NativeHandle()),
                                         TManagerSettings::GetInstance()->Settings()->IdLanguage());
        break;
    case TConsoleAccessCode::TAccess::StructureExport:
        ExportStructure();
        break;
    case TConsoleAccessCode::TAccess::None:
        ShowErrorMessage(strtxtFormSettings014());
        break;
    }
}

void TFormSettings::ExportStructure() {
    const QString file = QFileDialog::getSaveFileName(this, tr("Save database structure..."), QString(),
                                                      tr("SQL (*.sql);;TEXT (*.txt)"));
    if (file.isEmpty())
        return;
    // A name without an extension gets .sql: base becomes base.sql, while base.txt is kept.
    const QString target = QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".sql") : file;
    const TOverrideCursor wait;
    if (TConnectionFb::GetInstance()->ExtractDdl(target))
        ShowInfoMessage(strtxtFormSettings018());
    else
        ShowErrorMessage(strtxtFormSettings019());
}

void TFormSettings::RunWeighingUpdate() {
    if (FDbOnly || !CanEdit() || !ShowQuestionMessage(strtxtLongProcessQuestion()))
        return;
    TResultRec result;
    {
        // The inner block restores the normal cursor before an error message can appear.
        const TOverrideCursor wait;
        TManagerCustomScale::GetInstance()->UpdateCustomAttr2AllWeighings(result);
    }
    if (!result.IsOk && !result.Info.isEmpty())
        ShowErrorMessage(result.Info);
}

// Starts the separate archive program from the setnova folder beside the application. If that
// program is not there, the button does nothing.
void TFormSettings::StartBackupTool() {
    if (!CanEdit())
        return;
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/setnova/Setnova");
    if (!QFileInfo::exists(tool))
        return;
    // Asks the settings in use and not the edit copy: what counts is the database the program is
    // working with now, not a choice still unsaved in this window.
    const bool local = TManagerSettings::GetInstance()->Settings()->DbIsLocal();
    if (local && !ShowQuestionMessage(strtxtFormSettings020()))
        return;
    // The tool takes its language as an argument: ID 1 gives pl, 3 gives de and any other gives
    // en.
    const int language = TFormResources::GetInstance()->ActiveLanguageId();
    const QString code = language == 1   ? QStringLiteral("pl")
                         : language == 3 ? QStringLiteral("de")
                                         : QStringLiteral("en");
    TProcessTracker::StartDetached(tool, {code}, QFileInfo(tool).absolutePath());
    if (local) {
        // The tool copies a local database file: the program lets go of it.
        reject();
        // Closing is queued on the main window, so it runs after this method has returned and not
        // from inside it.
        if (TFormMainVagomir* main = TFormMainVagomir::Instance())
            QTimer::singleShot(0, main, [main] { main->CloseApplication(); });
    }
}

void TFormSettings::TestMsSqlImport() {
    // Taking the focus from the current edit makes it emit editingFinished, so a value still being
    // typed can reach the edit copy before it is read.
    setFocus();
    // A fresh name for each test keeps it apart from any other open connection.
    const QString name = QStringLiteral("settings-import-test-") + QUuid::createUuid().toString(QUuid::Id128);
    QString error;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        THelpFunctions::SetupMsSqlConnection(
            connection, FEdit->ImportMsSqlSrvName().trimmed(), FEdit->ImportMsSqlSrvVersion() == 11,
            FEdit->ImportMsSqlLoginType(), FEdit->ImportMsSqlPassword().trimmed(),
            FEdit->ImportMsSqlUser().trimmed(), FEdit->ImportMsSqlDatabaseName().trimmed());
        const TOverrideCursor wait;
        // The error text is read before close, while it still describes the failed attempt.
        if (!connection.open())
            error = connection.lastError().text();
        connection.close();
    }
    // Qt wants no QSqlDatabase object left when a connection is removed; the block above ends the
    // life of the local one.
    QSqlDatabase::removeDatabase(name);
    if (error.isEmpty())
        ShowInfoMessage(strtxtFormSettings002());
    else
        ShowErrorMessage(error);
}

// Sends with the values in the edit copy, so the mail settings can be tried before saving. Without
// a host, sender or receiver it returns quietly.
void TFormSettings::SendTestEmail() {
    if (!Hooks().SendTestEmail)
        return;
    setFocus();
    if (FEdit->EmailHost().trimmed().isEmpty() || FEdit->EmailSender().trimmed().isEmpty() ||
        FEdit->EmailReceiver().trimmed().isEmpty())
        return;
    // Disabled during the sending so that a second click cannot start another test. The hook
    // returns an empty text on success and the reason otherwise.
    FBtnEmailTest->setEnabled(false);
    const QString error = Hooks().SendTestEmail(*FEdit);
    FBtnEmailTest->setEnabled(true);
    if (error.isEmpty())
        ShowInfoMessage(strtxtEmailTestCheck());
    else
        ShowErrorMessage(error);
}

// --- OK -------------------------------------------------------------------

void TFormSettings::accept() {
    if (SaveAll())
        QDialog::accept();
}

// Runs the parts in a fixed order and stops at the first failure. The settings file comes last
// because SaveLicences puts the active licence and SavePrinters the printer list into the edit
// copy that the file is written from. In database-only mode the scales, licences and cameras are
// skipped.
bool TFormSettings::SaveAll() {
    if (!CanEdit())
        return false;
    setFocus();
    if (!FDbOnly && !(SaveScales() && SaveLicences() && SaveCameras()))
        return false;
    SavePrinters();
    return SaveSettingsFile();
}

// Checks all pages before anything is written, so a rule broken on the last tab stops the save of
// the first one too.
bool TFormSettings::SaveScales() {
    // Each page's own rules first, on the page that breaks one.
    for (int tab = 0; tab < FScaleTabs->count(); ++tab) {
        auto* page = qobject_cast<TFormOneScaleSettings*>(FScaleTabs->widget(tab));
        QString message;
        if (page && !page->Validate(message)) {
            ShowErrorMessage(message);
            SelectPage(PageScales);
            FScaleTabs->setCurrentIndex(tab);
            return false;
        }
    }
    TResultRec result;
    TManagerScales* scales = TManagerScales::GetInstance();
    scales->SaveScales(result);
    if (!result.IsOk) {
        ShowErrorMessage(result.Info);
        // On failure Value is used as a position in FScales, not as a tab number. With three
        // scales of which the second is deleted, position 2 is the scale on tab 1, so the tab is
        // looked up by the scale itself. A scale without a tab gives only the message.
        if (FScales && result.Value >= 0 && size_t(result.Value) < FScales->size()) {
            const int tab = ScaleTabOf((*FScales)[size_t(result.Value)].get());
            if (tab >= 0) {
                SelectPage(PageScales);
                FScaleTabs->setCurrentIndex(tab);
            }
        }
        return false;
    }
    // A successful save can still carry a message, which is shown without stopping.
    if (!result.InfoMessage.isEmpty())
        ShowInfoMessage(result.InfoMessage);
    scales->SetReloadNeeded(true);
    // The weighing types after the scales: a new scale has its ID now.
    for (TScaleWeighingTypesTab* types : std::as_const(FWeighingTypeTabs)) {
        // An entry can be empty, in which case there is nothing to save for it.
        if (!types)
            continue;
        TResultRec saved;
        types->Save(saved);
        if (!saved.IsOk) {
            ShowErrorMessage(saved.Info);
            return false;
        }
    }
    return true;
}

bool TFormSettings::SaveLicences() {
    TManagerLicence* licences = TManagerLicence::GetInstance();
    TResultRec result;
    licences->SaveEditList(result);
    if (!result.IsOk) {
        ShowErrorMessage(result.Info);
        return false;
    }
    licences->SetReloadNeeded(true);
    // Read after the list is saved and before SaveSettingsFile runs, so the file gets the ID of
    // the licence that is active now. The ID held so far is passed in.
    FEdit->SetIdLicence(licences->ActiveEditLicenceId(FEdit->IdLicence()));
    return true;
}

// Without the hook there is nothing to save, and that counts as success so the save can go on.
bool TFormSettings::SaveCameras() {
    if (!Hooks().SaveCameras)
        return true;
    const TResultRec result = Hooks().SaveCameras();
    if (!result.IsOk)
        ShowErrorMessage(result.Info);
    return result.IsOk;
}

// Merges the stored printer order with the printers installed now. The list is marked as modified
// on every save, even if the order came out the same.
void TFormSettings::SavePrinters() {
    const QStringList installed =
        Hooks().InstalledPrinters ? Hooks().InstalledPrinters() : QPrinterInfo::availablePrinterNames();
    FEdit->SetListPrinters(OrderPrinters(FEdit->ListPrinters(), installed));
    FEdit->SetPrintersIsModified(true);
}

// Writes the settings through the manager. The general failure text comes first, with the
// manager's reason on a second line if there is one.
bool TFormSettings::SaveSettingsFile() {
    const TResultRec result = TManagerSettings::GetInstance()->SaveSettings();
    if (result.IsOk)
        return true;
    // The window stays open: what was typed is not lost and the caller
    // applies nothing that was not saved.
    ShowErrorMessage(strtxtFormSettings004() +
                     (result.Info.isEmpty() ? QString() : QStringLiteral("\n") + result.Info));
    return false;
}
