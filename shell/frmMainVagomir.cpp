/*
 * Forms the program's main window: ribbon, workspace for child windows, status bar, and the
 * sequence from start to end. Create() loads the settings and connects, the splash screen then
 * leads to WmAppStart(), which checks the database version, asks for the login and applies the
 * rights. Ribbon clicks go through RunCommand(), which checks the right and then acts itself,
 * calls a hook or calls a registered handler. Closing runs through closeEvent(), which asks its
 * questions before it shuts anything down. The flags for started, closing, terminating and forced
 * close decide which of these steps still apply.
 */
#include "frmMainVagomir.h"

#include "cAppUpdate.h"
#include "cAppUpdateSafety.h"
#include "cConnectionFb.h"
#include "cManagerDLL.h"
#include "cManagerLicence.h"
#include "cManagerSettings.h"
#include "frmAncestorForMDIChild.h"
#include "frmAppMessages.h"
#include "frmSplashScreen.h"
#include "uAccessRightsProvider.h"
#include "uEmbeddedFirebird.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uRibbon.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// A static inside a function exists from its first use, so handlers can be registered before the
// window is built.
QHash<QString, std::function<void()>>& Handlers() {
    static QHash<QString, std::function<void()>> handlers;
    return handlers;
}
// The groups DisableRibbonButtons() locks when there is no database. Settings, windows and help
// are left out, so they stay usable for repairing the connection.
const QStringList LockedGroups = {"bmbScales",     "bmbManaging", "bmbElements",
                                  "bmbWeightings", "bmbReports",  "bmbReportsCustom"};
// The property of a ribbon action that keeps its untranslated caption.
constexpr char kCaptionProperty[] = "vagomirCaption";

// Tab and Group are fixed keys for looking things up; the two captions are source texts that go
// through tr() when the ribbon is built and again on each change of language.
struct TRibbonGroupText {
    const char* Tab;
    const char* TabCaption;
    const char* Group;
    const char* GroupCaption;
};

// The ribbon's tabs and groups with their captions, in the order they are built.
constexpr TRibbonGroupText kRibbonGroups[] = {
    {"rtScales", QT_TRANSLATE_NOOP("TFormMainVagomir", "Scales"), "bmbScales",
     QT_TRANSLATE_NOOP("TFormMainVagomir", "Scales")},
    {"rtElements", QT_TRANSLATE_NOOP("TFormMainVagomir", "Tables"), "bmbWeightings",
     QT_TRANSLATE_NOOP("TFormMainVagomir", "Weighings")},
    {"rtElements", QT_TRANSLATE_NOOP("TFormMainVagomir", "Tables"), "bmbElements",
     QT_TRANSLATE_NOOP("TFormMainVagomir", "Elements")},
    {"rtReport", QT_TRANSLATE_NOOP("TFormMainVagomir", "Reports"), "bmbReports",
     QT_TRANSLATE_NOOP("TFormMainVagomir", "Report")},
    {"rtReport", QT_TRANSLATE_NOOP("TFormMainVagomir", "Reports"), "bmbReportsCustom",
     QT_TRANSLATE_NOOP("TFormMainVagomir", "Defined reports")},
    {"rtSettings", QT_TRANSLATE_NOOP("TFormMainVagomir", "Managing"), "bmbManaging",
     QT_TRANSLATE_NOOP("TFormMainVagomir", "Administration")},
    {"rtSettings", QT_TRANSLATE_NOOP("TFormMainVagomir", "Managing"), "bmbSettings",
     QT_TRANSLATE_NOOP("TFormMainVagomir", "Settings")},
    {"rtWindows", QT_TRANSLATE_NOOP("TFormMainVagomir", "Windows"), "bmbWindowsMDI",
     QT_TRANSLATE_NOOP("TFormMainVagomir", "MDI Windows")},
    {"rtHelp", QT_TRANSLATE_NOOP("TFormMainVagomir", "Help"), "bmbHelp",
     QT_TRANSLATE_NOOP("TFormMainVagomir", "Help")},
};

} // namespace

// Set by the constructor and cleared by the destructor only if it still points to the same window.
TFormMainVagomir* TFormMainVagomir::FInstance = nullptr;

TFormMainVagomir::THooks& TFormMainVagomir::Hooks() {
    static THooks hooks;
    return hooks;
}

// Registers the code behind a command; a second call with the same name replaces the first
// handler. It works before and after the window exists: before, only the table is filled and
// BuildRibbon() reads it later.
void TFormMainVagomir::SetCommandHandler(const QString& actionName, std::function<void()> handler) {
    Handlers().insert(actionName, std::move(handler));
    // A handler installed after the window was built makes its command
    // available; commands behind an access right wait for the rights.
    if (!FInstance)
        return;
    const auto command = FInstance->FCommands.constFind(actionName);
    QAction* action = FInstance->FActions.value(actionName);
    if (command == FInstance->FCommands.cend() || !action)
        return;
    // Takes away the note that the command is not available, which BuildRibbon() had put into the
    // tooltip.
    action->setToolTip(action->text());
    if (command->Right <= 0)
        action->setEnabled(true);
}

TFormMainVagomir* TFormMainVagomir::Instance() {
    return FInstance;
}

// The order matters: the ribbon and the workspace must exist before BuildRibbon() and
// BuildStatusBar(), which use them. The logo lies on the viewport of the workspace and stays
// hidden until CenterBackgroundLogo() places it.
TFormMainVagomir::TFormMainVagomir(QWidget* parent) : QMainWindow(parent) {
    FInstance = this;
    FStartTimer.start();
    setObjectName(QStringLiteral("FormMainVagomir"));
    setMinimumSize(500, 400);
    resize(1024, 720);
    FRibbon = new TRibbon(this);
    setMenuWidget(FRibbon);
    FWorkspace = new TMdiWorkspace(this);
    FWorkspace->setBackground(QColor(0x3a, 0x5a, 0x85));
    setCentralWidget(FWorkspace);
    FLogo = new QLabel(QCoreApplication::applicationName(), FWorkspace->viewport());
    FLogo->setObjectName(QStringLiteral("imgBrenvo"));
    QFont logoFont = FLogo->font();
    logoFont.setPointSize(40);
    logoFont.setBold(true);
    FLogo->setFont(logoFont);
    FLogo->setStyleSheet(QStringLiteral("color: rgba(255,255,255,60);"));
    FLogo->adjustSize();
    FLogo->hide();
    BuildRibbon();
    BuildStatusBar();

    FTimerShowScales.setSingleShot(true);
    connect(&FTimerShowScales, &QTimer::timeout, this, &TFormMainVagomir::TimerShowScalesTimer);
    connect(&FTmrEmailWork, &QTimer::timeout, this, &TFormMainVagomir::TmrEmailWorkTimer);
    // Each change of language restarts the 200 ms, so several changes in quick succession cause
    // one refresh.
    FTimerLangStrings.setSingleShot(true);
    FTimerLangStrings.setInterval(200);
    connect(&FTimerLangStrings, &QTimer::timeout, this, &TFormMainVagomir::TimerLangStringsTimer);
    connect(TFormResources::GetInstance(), &TFormResources::LanguageChanged, this,
            [this] { FTimerLangStrings.start(); });
}

TFormMainVagomir::~TFormMainVagomir() {
    delete FClosingWindow;
    // The SQL console works on the connection's attachment: it is closed and
    // unloaded first.
    TManagerDLL::ReleaseInstance();
    // The connection goes before any manager that might still use it.
    if (TConnectionFb* connection = TConnectionFb::AccessInstance(0))
        connection->SetOnStateChange(nullptr);
    TConnectionFb::ReleaseInstance();
    TManagerLicence::ReleaseInstance();
    TManagerSettings::ReleaseInstance();
    if (FInstance == this)
        FInstance = nullptr;
}

// Creates one command and files it under its name in two tables: the action itself, and the rules
// for running it. A right of 0 means that no right is needed; runLevel is the level CheckRight()
// asks for on a click. Where the ribbon has no toolbar for the group, the action still exists and
// can be reached by name.
QAction* TFormMainVagomir::AddCommand(const QString& group, const QString& name, const char* caption,
                                      int right, int runLevel, int icon, bool needsHandler) {
    auto* action =
        new QAction(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)), tr(caption), this);
    // The object name is also the key with which RetranslateRibbon() finds the command's rules.
    action->setObjectName(name);
    // The source text, so a change of language translates the command again.
    action->setProperty(kCaptionProperty, QByteArray(caption));
    FActions.insert(name, action);
    FCommands.insert(name, TCommand{name, right, runLevel, needsHandler});
    // The name is captured by value, since the reference passed in does not outlive this call.
    connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
    if (QToolBar* bar = FRibbon->Group(group))
        bar->addAction(action);
    return action;
}

void TFormMainVagomir::BuildRibbon() {
    // The groups come first, because AddCommand() looks up the toolbar of its group at once.
    for (const TRibbonGroupText& group : kRibbonGroups)
        FRibbon->AddGroup(QLatin1String(group.Tab), tr(group.TabCaption), QLatin1String(group.Group),
                          tr(group.GroupCaption));
    FRibbon->AddSmallColumn("bmbSettings", "rgiViewStyle");

    using S = QStyle;
    // The two numbers after the caption are the right and the run level: this command needs right
    // 3 at run level 8. A false at the end marks commands that work without a registered handler.
    AddCommand("bmbSettings", "actSettings", QT_TR_NOOP("Settings"), 3, 8, S::SP_FileDialogDetailedView);
    AddCommand("bmbManaging", "actManagingUsers", QT_TR_NOOP("Users"), 6, 8, S::SP_DirHomeIcon);
    AddCommand("bmbManaging", "actManagingDictionaries", QT_TR_NOOP("Dictionaries"), 4, 8,
               S::SP_FileDialogListView);
    AddCommand("bmbManaging", "actManagingAccess", QT_TR_NOOP("Access rights"), 5, 8, S::SP_DialogYesButton);
    AddCommand("bmbManaging", "actManagingElemTypes", QT_TR_NOOP("Elements types"), 46, 8,
               S::SP_FileDialogContentsView);
    AddCommand("bmbManaging", "actManagingWeightTypes", QT_TR_NOOP("Weighings types"), 47, 8,
               S::SP_FileDialogInfoView);
    AddCommand("bmbManaging", "actManagingSeries", QT_TR_NOOP("Series of measurement"), 48, 8,
               S::SP_BrowserReload);
    // This command and actManagingCard are also named in ApplyAccessRights(), which passes over
    // them. Showing one of them takes a change in both places.
    AddCommand("bmbManaging", "actTerminalList", QT_TR_NOOP("Terminal list"), 50, 8, S::SP_ComputerIcon)
        ->setVisible(false);
    AddCommand("bmbManaging", "actManagingCard", QT_TR_NOOP("Data sets"), 51, 8, S::SP_DriveFDIcon)
        ->setVisible(false);
    AddCommand("bmbManaging", "actManagingExport", QT_TR_NOOP("Export"), 52, 10, S::SP_DialogSaveButton);
    AddCommand("bmbManaging", "actManagingAlerts", QT_TR_NOOP("Alerts"), 53, 10, S::SP_MessageBoxWarning);
    AddCommand("bmbManaging", "actManagingSendElemToInd", QT_TR_NOOP("Element -> Scale"), 0, 8,
               S::SP_ArrowRight);
    AddCommand("bmbManaging", "actManagingLiveView", QT_TR_NOOP("Live view"), 0, 8, S::SP_MediaPlay);
    AddCommand("bmbElements", "actElements", QT_TR_NOOP("All elements"), 45, 8, S::SP_DirIcon, false);
    AddCommand("bmbWeightings", "actWeightings", QT_TR_NOOP("Weighings list"), 43, 8,
               S::SP_FileDialogDetailedView);
    AddCommand("bmbWeightings", "actWeightingsSeries", QT_TR_NOOP("Series of measurement"), 49, 8,
               S::SP_BrowserReload);
    AddCommand("bmbReports", "actReportCreator", QT_TR_NOOP("Report wizard"), 44, 8,
               S::SP_FileDialogNewFolder);
    AddCommand("bmbReports", "actReportTemplates", QT_TR_NOOP("Templates"), 44, 8, S::SP_FileIcon);
    AddCommand("bmbReports", "actEventsLog", QT_TR_NOOP("Events"), 0, 8, S::SP_MessageBoxInformation);
    AddCommand("", "actReport", QT_TR_NOOP("Report"), 44, 8, S::SP_FileIcon, false);
    AddCommand("", "actReportExcel", QT_TR_NOOP("Excel"), 44, 8, S::SP_FileIcon, false);
    AddCommand("", "actReportEdit", QT_TR_NOOP("Edit"), 44, 8, S::SP_FileIcon, false);
    // Reports made for single sites: their handlers run them under the
    // reports right, the ribbon never shows them.
    AddCommand("", "actReportDeskaTeltek", QT_TR_NOOP("Teltek-C60"), 44, 8, S::SP_FileIcon)
        ->setVisible(false);
    AddCommand("", "actReportBarcodeScanner", QT_TR_NOOP("Barcode Scanner"), 44, 8, S::SP_FileIcon)
        ->setVisible(false);
    AddCommand("", "actScalesDoWeighingAll", QT_TR_NOOP("DO WEIGHING"), 0, 8, S::SP_DialogApplyButton);
    AddCommand("bmbWindowsMDI", "actWindowCloseAll", QT_TR_NOOP("Close all"), 0, 8, S::SP_DialogCloseButton,
               false);
    AddCommand("bmbWindowsMDI", "actWindowTileHoriz", QT_TR_NOOP("Horizontal"), 0, 8,
               S::SP_TitleBarShadeButton, false);
    AddCommand("bmbWindowsMDI", "actWindowTileVert", QT_TR_NOOP("Vertical"), 0, 8,
               S::SP_TitleBarUnshadeButton, false);
    AddCommand("bmbWindowsMDI", "actWindowCascade", QT_TR_NOOP("Cascade"), 0, 8, S::SP_TitleBarNormalButton,
               false);
    AddCommand("bmbWindowsMDI", "actWindowMax", QT_TR_NOOP("Maximalize"), 0, 8, S::SP_TitleBarMaxButton,
               false);
    AddCommand("bmbWindowsMDI", "actWindowMin", QT_TR_NOOP("Minimalize"), 0, 8, S::SP_TitleBarMinButton,
               false);
    AddCommand("rgiViewStyle", "actViewStyleBlue", QT_TR_NOOP("Blue"), 0, 8, S::SP_DesktopIcon, false);
    AddCommand("rgiViewStyle", "actViewStyleBlack", QT_TR_NOOP("Black"), 0, 8, S::SP_DesktopIcon, false);
    AddCommand("rgiViewStyle", "actViewStyleSilver", QT_TR_NOOP("Silver"), 0, 8, S::SP_DesktopIcon, false);
    AddCommand("bmbHelp", "actAppAbout", QT_TR_NOOP("About"), 0, 8, S::SP_MessageBoxQuestion, false);
    AddCommand("bmbHelp", "actAppHelp", QT_TR_NOOP("User's guide"), 0, 8, S::SP_DialogHelpButton, false);
    AddCommand("bmbHelp", "actSupportOnlineTV", QT_TR_NOOP("Support (TeamViewer)"), 0, 8, S::SP_DriveNetIcon);
    AddCommand("", "actAppClose", QT_TR_NOOP("Close program"), 0, 8, S::SP_DialogCloseButton, false)
        ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // This action is placed in no ribbon group, and a shortcut only works for an action that
    // belongs to a widget. Adding it to the window makes Alt+F4 reach it.
    addAction(FActions.value("actAppClose"));
    // Commands whose windows this installation does not have stay off and say so.
    for (auto it = FCommands.cbegin(); it != FCommands.cend(); ++it) {
        if (it->NeedsHandler && !Handlers().contains(it->Name)) {
            QAction* action = FActions.value(it->Name);
            action->setEnabled(false);
            action->setToolTip(action->text() + tr(" (not available in this installation)"));
        }
    }
    FRibbon->SetActiveTab("rtScales");
}

// Makes six panels whose position in FPanels is the index used by StatusPanel(). Panels 0 and 1
// show connection and user, with minimum widths of 280 and 200. Panels 3 to 5 are warning icons,
// 16 pixels wide and hidden at first.
void TFormMainVagomir::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("ribbonStatusBar"));
    const QList<int> widths = {280, 200};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        FPanels.append(panel);
        if (i < 2) {
            panel->setMinimumWidth(widths[i]);
            bar->addWidget(panel);
        } else if (i == 2) {
            // The bar of open windows takes the third place and all spare width. The label for
            // index 2 is kept but hidden, so the later indexes do not shift.
            bar->addWidget(FWorkspace->WindowsBar(), 1);
            panel->hide();
        } else {
            panel->setFixedWidth(16);
            panel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(14, 14));
            bar->addPermanentWidget(panel);
            panel->hide();
        }
    }
    FPanels[0]->setText(QStringLiteral("%1 - %2").arg(strtxtFormMain010(), strtxtFormMain002()));
    FPanels[1]->setText(strtxtFormMain003());
}

QToolBar* TFormMainVagomir::GetWindowsBar() const {
    return FWorkspace->WindowsBar();
}

// An index outside the list gives null and no failure.
QLabel* TFormMainVagomir::StatusPanel(int index) const {
    return FPanels.value(index);
}

// First half of the start, before the window is shown. Only a missing or unreadable settings file
// gives false, and the caller must then end the program. A failed connection still gives true, so
// that the window opens and the database settings can be corrected.
bool TFormMainVagomir::Create() {
    const QString settingsFile = THelpFunctions::GetAppDataFolder() + QStringLiteral("settings.tkv");
    if (!QFileInfo::exists(settingsFile)) {
        ShowErrorMessage(strtxtNoSettingsFile());
        Terminate(1);
        return false;
    }
    TManagerSettings* manager = TManagerSettings::GetInstance();
    manager->SetFileName(settingsFile);
    const TResultRec loaded = manager->LoadSettings();
    if (!loaded.IsOk) {
        // A damaged file is shown, never replaced by defaults.
        ShowErrorMessage(loaded.Info);
        Terminate(1);
        return false;
    }
    TItemSettings* settings = manager->Settings();
    // The language comes before the window title and the texts set further down, so that these
    // already appear in it.
    TFormResources::GetInstance()->SetActiveLanguage(settings->IdLanguage());
    setWindowTitle(THelpFunctions::GetAppTitleWithVersion());
    SetColorScheme(settings->ColorSchemaName());

    TConnectionFb* connection = TConnectionFb::GetInstance();
    connection->SetLocalAdminPassword(settings->LocalAdminPassword());
    FConnected = connection->Connect(settings->DbServer(), settings->DbPath(), settings->DbUser(),
                                     settings->DbPassword(), settings->DbIsLocal());
    // A local database has to pass a second check after connecting. A refusal counts as not
    // connected and its reason is shown.
    if (FConnected && settings->DbIsLocal()) {
        QString refusal;
        FConnected = TEmbeddedFirebird::ConfirmExclusiveAttach(TConnectionFb::LocalDatabasePath(), refusal);
        if (!FConnected)
            ShowErrorMessage(refusal);
    }
    if (FConnected) {
        // The callback only reports later changes, so the present state is passed on by hand right
        // after it.
        connection->SetOnStateChange(
            [this](QObject*, int state, const QString& text) { OnConnectionState(state, text); });
        OnConnectionState(1, strtxtFormMain001());
    } else {
        OnConnectionState(-1, strtxtFormMain002());
    }
    // These buttons are built before the login. ApplyAccessRights() enables or disables them once
    // the user is known.
    BuildElementTypeButtons();
    BuildCustomReportButtons();
    setWindowState(settings->IsFullScreen() ? Qt::WindowMaximized : Qt::WindowNoState);
    return true;
}

void TFormMainVagomir::ShowWithSplash(int tickMs) {
    auto* splash = new TFormSplashScreen(tickMs);
    connect(splash, &TFormSplashScreen::Finished, this, [this] {
        show();
        // Queued, so the start sequence with its modal boxes runs from the event loop after show()
        // and the splash screen's signal have returned.
        QMetaObject::invokeMethod(this, &TFormMainVagomir::WmAppStart, Qt::QueuedConnection);
    });
    splash->show();
}

// Second half of the start, run once; FStarted blocks a repeat and also switches on the full
// closeEvent(). While connected, the order is version check, login, rights. Each failure ends the
// program before the timers at the bottom are started.
void TFormMainVagomir::WmAppStart() {
    if (FStarted)
        return;
    FStarted = true;
    TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    if (!settings->IsFullScreen()) {
        QPoint position = pos();
        // A stored -1000 means that no position is known, and each axis is judged alone. With X
        // 120 and Y -1000 the window moves to 120 across and keeps its present height on the
        // screen.
        if (settings->MainFormPosX() != -1000)
            position.setX(settings->MainFormPosX());
        if (settings->MainFormPosY() != -1000)
            position.setY(settings->MainFormPosY());
        move(position);
        // A stored size of 0 or less keeps the present width or height.
        resize(settings->MainFormSizeX() > 0 ? settings->MainFormSizeX() : width(),
               settings->MainFormSizeY() > 0 ? settings->MainFormSizeY() : height());
    }
    CenterBackgroundLogo();
    TConnectionFb* connection = TConnectionFb::GetInstance();
    if (connection->IsConnected()) {
        const QString dbVersion = TdmAppUpdate().ReadDbVersion();
        const QString appVersion = THelpFunctions::GetExeVersion();
        // An empty database version skips the comparison, and the start goes on to the login.
        if (!dbVersion.isEmpty() && dbVersion != appVersion) {
            ShowErrorMessage(strtxtIncorrectAppAndDbError() + QLatin1Char('\n') +
                             QStringLiteral("APPLICATION: %1   <--->   DB: %2").arg(appVersion, dbVersion));
            // The program never works on a database of another version: it
            // says how the upgrade went and ends, 0 only after a good one.
            TdmAppUpdate update;
            update.SetAskUser([] { return ShowQuestionMessage(strtxtAppUpdateQ()); });
            // Declared outside the lambda that refers to it, because UpgradeDatabase() may call
            // that lambda and the object must still exist then.
            TAppUpdateSafety safety(*connection);
            update.SetMakeCopy([&safety](const QString& version, QString& copyPath, QString& error) {
                return safety.MakeCopy(version, copyPath, error);
            });
            TResultRec result;
            update.UpgradeDatabase(dbVersion, result);
            // There are three outcomes: success is announced, a failure with a text shows that
            // text, and a failure without one ends silently. The last two both give exit code 1.
            if (result.IsOk)
                ShowInfoMessage(strtxtAppUpdateOK());
            else if (!result.Info.isEmpty())
                ShowErrorMessage(result.Info);
            Terminate(result.IsOk ? 0 : 1);
            return;
        }
        // Without a login window nobody can be checked, so nobody gets in.
        if (!Hooks().ShowLogin || !Hooks().ShowLogin(this, 0)) {
            Terminate(1);
            return;
        }
        ApplyAccessRights();
    } else {
        // Without a database the start goes on with locked groups. ActSettingsExecute() then asks
        // for the local administrator in place of a user right.
        DisableRibbonButtons();
        ShowErrorMessage(FormatMessageText(
            strtxtDbNotOpened(),
            {connection->DatabaseName(settings->DbServer(), settings->DbPath(), settings->DbIsLocal()),
             connection->LastError()}));
    }
    // Called directly and not through its timer, so the status bar shows the user name as soon as
    // the login is done.
    TimerLangStringsTimer();
    BuildScaleButtons();
    // The first mail run comes after half a second; TmrEmailWorkTimer() then sets the long
    // interval itself.
    FTmrEmailWork.setInterval(500);
    FTmrEmailWork.start();
    FTimerShowScales.setInterval(1000);
    FTimerShowScales.start();
}

// Ends the program with the given code. FTerminating makes closeEvent() accept at once, without
// questions and without saving the window place.
void TFormMainVagomir::Terminate(int exitCode) {
    FTerminating = true;
    FExitCode = exitCode;
    // Inside the running loop this ends it. Before the loop runs (Create())
    // the caller ends the program through the result: an exit requested
    // then would also make every later modal loop return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
}

// Without a connection or a rights provider the answer is None, so commands that need a right are
// refused. In AccessLevel::None the name before the colons is looked up only among types and
// namespaces, so it does not mean this method.
int TFormMainVagomir::AccessLevel(int idRight) const {
    if (!FConnected || !Hooks().Rights)
        return AccessLevel::None;
    return Hooks().Rights->GetAccessLevel(idRight);
}

// Sets the enabled state of the commands from the rights of the logged-in user. A button is
// enabled for any level above None, while CheckRight() asks for the command's run level on the
// click. A user in between can therefore press the button and gets the warning.
void TFormMainVagomir::ApplyAccessRights() {
    for (auto it = FCommands.cbegin(); it != FCommands.cend(); ++it) {
        if (it->Right <= 0)
            continue;
        QAction* action = FActions.value(it->Name);
        const bool available = !it->NeedsHandler || Handlers().contains(it->Name);
        if (it->Name == QLatin1String("actTerminalList") || it->Name == QLatin1String("actManagingCard"))
            continue; // hidden and off from start on
        action->setEnabled(available && AccessLevel(it->Right) > AccessLevel::None);
    }
    // The generated report buttons have no entry in FCommands, so the loop above does not reach
    // them. They follow right 44 as a group, and the element buttons below follow right 45.
    const bool reports = AccessLevel(44) > AccessLevel::None;
    for (QAction* action : FRibbon->GroupActions("bmbReportsCustom"))
        action->setEnabled(reports);
    const bool elements = AccessLevel(45) > AccessLevel::None;
    for (QAction* action : FRibbon->GroupActions("bmbElements"))
        action->setEnabled(elements);
    // Both commands carry right 0 and are passed over by the loop above. They are enabled whenever
    // a handler is registered for them.
    for (const char* name : {"actManagingSendElemToInd", "actManagingLiveView"}) {
        FActions.value(name)->setVisible(true);
        FActions.value(name)->setEnabled(Handlers().contains(name));
    }
}

void TFormMainVagomir::DisableRibbonButtons() {
    for (const QString& group : LockedGroups)
        for (QAction* action : FRibbon->GroupActions(group))
            action->setEnabled(false);
}

// Tells whether the user may run the command, and shows the warning itself when not; callers just
// stop. Commands with right 0 always pass.
bool TFormMainVagomir::CheckRight(const QString& name) {
    const TCommand command = FCommands.value(name);
    if (command.Right <= 0)
        return true;
    const int level = AccessLevel(command.Right);
    // A run level of Full or above asks for exactly Full. A lower run level is a minimum: if it is
    // 8 and Full lies higher, 8 and everything above it are enough.
    const bool granted =
        command.RunLevel >= AccessLevel::Full ? level == AccessLevel::Full : level >= command.RunLevel;
    if (!granted)
        ShowWarningMessage(strtxtFormMain006());
    return granted;
}

// Single entry for the ribbon commands. Names handled here win over the table of handlers, so a
// handler registered for one of them is not called from here.
void TFormMainVagomir::RunCommand(const QString& name) {
    // Settings comes before the general check because it has its own: with the database down every
    // right is None, and the check would block the way to the database settings.
    if (name == QLatin1String("actSettings"))
        return ActSettingsExecute();
    if (!CheckRight(name))
        return;
    if (name == QLatin1String("actElements")) {
        if (Hooks().OpenElementList)
            Hooks().OpenElementList(0);
    } else if (name == QLatin1String("actWindowCloseAll")) {
        // Works on a copy of the list and from its end, because closing a window changes the
        // workspace's own list.
        const QList<QMdiSubWindow*> frames = FWorkspace->subWindowList();
        for (auto it = frames.crbegin(); it != frames.crend(); ++it)
            (*it)->close();
    } else if (name == QLatin1String("actWindowTileHoriz")) {
        FWorkspace->TileHorizontally();
    } else if (name == QLatin1String("actWindowTileVert")) {
        FWorkspace->TileVertically();
    } else if (name == QLatin1String("actWindowCascade")) {
        FWorkspace->Cascade();
    } else if (name == QLatin1String("actWindowMax")) {
        FWorkspace->MaximizeActive();
    } else if (name == QLatin1String("actWindowMin")) {
        FWorkspace->MinimizeAll();
    } else if (name.startsWith(QLatin1String("actViewStyle"))) {
        // The prefix actViewStyle has 12 characters, so actViewStyleBlack gives Black.
        SetColorScheme(name.mid(12));
    } else if (name == QLatin1String("actAppAbout")) {
        ActAboutExecute();
    } else if (name == QLatin1String("actAppHelp")) {
        ActHelpExecute();
    } else if (name == QLatin1String("actAppClose")) {
        close();
    } else if (name == QLatin1String("actReport") || name == QLatin1String("actReportExcel")) {
        // The report was chosen earlier, by a click on its button or by opening its menu. The
        // second argument is 1 for showing it and 0 for Excel.
        if (FSelectedReportId > 0 && Hooks().RunCustomReport)
            Hooks().RunCustomReport(FSelectedReportId, name == QLatin1String("actReport") ? 1 : 0);
        // Cleared after use, so a later call without a new choice does not run the old report
        // again.
        FSelectedReportId = 0;
    } else if (name == QLatin1String("actReportEdit")) {
        if (FSelectedReportId > 0 && Hooks().EditCustomReport)
            Hooks().EditCustomReport(FSelectedReportId);
        FSelectedReportId = 0;
    } else if (const auto handler = Handlers().value(name)) {
        handler();
    }
}

// Opens the settings and then brings the window in line with them. With a connection the user's
// right decides, without one the confirmation of the local administrator; a missing confirmation
// hook counts as a refusal.
void TFormMainVagomir::ActSettingsExecute() {
    if (FConnected) {
        if (!CheckRight("actSettings"))
            return;
    } else if (!Hooks().ConfirmLocalAdministrator || !Hooks().ConfirmLocalAdministrator(this)) {
        // The database settings stay reachable while the database is down,
        // but only for the local administrator.
        ShowWarningMessage(strtxtFormMain006());
        return;
    }
    // Settings are changed with no child window open. Answering No leaves the windows open and
    // ends here; after Yes they close without further questions.
    if (!FWorkspace->subWindowList().isEmpty()) {
        if (!ShowQuestionMessage(strtxtFormMain004()))
            return;
        CloseAllChildren();
    }
    if (const auto handler = Handlers().value("actSettings"))
        handler();
    // The settings may have changed the scales and the mail data. So the buttons are rebuilt, the
    // mail timer is judged afresh, and the scales marked for automatic start are opened again.
    BuildScaleButtons();
    TmrEmailWorkTimer();
    OpenAutoScales();
}

void TFormMainVagomir::ActAboutExecute() {
    // The dialog lives on the stack and owns its labels and layout, so everything is freed once
    // exec() returns.
    QDialog about(this);
    about.setWindowTitle(tr("About"));
    about.setFixedSize(646, 473);
    about.setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto* layout = new QVBoxLayout(&about);
    auto* name = new QLabel(QCoreApplication::applicationName(), &about);
    name->setObjectName(QStringLiteral("LblProgramName"));
    QFont font = name->font();
    font.setPointSize(24);
    font.setBold(true);
    name->setFont(font);
    name->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(THelpFunctions::GetAppTitleWithVersion(), &about);
    version->setAlignment(Qt::AlignCenter);
    auto* close = new QPushButton(tr("Close"), &about);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, &about, &QDialog::accept);
    layout->addStretch(1);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addStretch(1);
    layout->addWidget(close, 0, Qt::AlignRight);
    about.exec();
}

void TFormMainVagomir::ActHelpExecute() {
    const int language = TManagerSettings::GetInstance()->Settings()->IdLanguage();
    // Languages 1, 3 and 4 have their own manual; every other language opens the English one.
    const QString file = language == 1   ? QStringLiteral("Manual_PL.pdf")
                         : language == 3 ? QStringLiteral("Manual_DE.pdf")
                         : language == 4 ? QStringLiteral("Manual_ES.pdf")
                                         : QStringLiteral("Manual_EN.pdf");
    const QString path = THelpFunctions::GetProgramFolder() + QStringLiteral("help/") + file;
    // If the manual is not installed, the command does nothing.
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Colours the ribbon and notes the scheme in the settings object. Only Black and Silver are taken
// as given; anything else becomes Blue, so an unknown name such as Green is also stored as Blue.
void TFormMainVagomir::SetColorScheme(const QString& name) {
    const QString scheme = name == QLatin1String("Black") || name == QLatin1String("Silver") ? name : "Blue";
    const QString tabs = scheme == QLatin1String("Black")    ? QStringLiteral("#3b3b3b")
                         : scheme == QLatin1String("Silver") ? QStringLiteral("#d9dde3")
                                                             : QStringLiteral("#dbe6f4");
    const QString text = scheme == QLatin1String("Black") ? QStringLiteral("white") : QStringLiteral("black");
    // The three values go in with one arg() call, so a text already inserted is not searched for
    // place markers again.
    FRibbon->setStyleSheet(
        QStringLiteral("TRibbon QWidget#rtScales, TRibbon > QStackedWidget > QWidget {"
                       " background: %1; } TRibbon QLabel, TRibbon QToolButton { color: %2; }"
                       " TRibbon QToolButton:disabled { color: %3; }")
            .arg(tabs, text,
                 scheme == QLatin1String("Black") ? QStringLiteral("#8a8a8a") : QStringLiteral("#9a9a9a")));
    if (TManagerSettings* manager = TManagerSettings::GetInstance(); manager->Settings())
        manager->Settings()->SetColorSchemaName(scheme);
}

// Rebuilds the scale group from the hook's present list; without a hook the group stays empty. It
// runs at the start and again after the settings were open.
void TFormMainVagomir::BuildScaleButtons() {
    FRibbon->ClearGroup("bmbScales");
    const QList<TShellButton> scales = Hooks().ActiveScales ? Hooks().ActiveScales() : QList<TShellButton>();
    QToolBar* bar = FRibbon->Group("bmbScales");
    for (const TShellButton& scale : scales) {
        auto* action = new QAction(style()->standardIcon(QStyle::SP_ComputerIcon), scale.Name, bar);
        action->setToolTip(scale.Hint);
        action->setData(scale.Id);
        // ID and name are copied into the lambda because the list ends with this method.
        connect(action, &QAction::triggered, this,
                [this, id = scale.Id, name = scale.Name] { OpenScaleWindow(id, name); });
        bar->addAction(action);
    }
    // The button for weighing on all scales needs more than one scale as well as the setting. With
    // a single scale it is left out even if the setting is on.
    if (scales.size() > 1 && TManagerSettings::GetInstance()->Settings()->IsBtnWgt()) {
        bar->addSeparator();
        bar->addAction(FActions.value("actScalesDoWeighingAll"));
    }
}

// Adds one button for each active element type. Each opens the element list with its own type ID,
// while the general command actElements passes 0.
void TFormMainVagomir::BuildElementTypeButtons() {
    FRibbon->ClearGroup("bmbElements", 1);
    QToolBar* bar = FRibbon->Group("bmbElements");
    const QList<TShellButton> types =
        Hooks().ActiveElementTypes ? Hooks().ActiveElementTypes() : QList<TShellButton>();
    for (const TShellButton& type : types) {
        auto* action = new QAction(style()->standardIcon(QStyle::SP_DirIcon), type.Name, bar);
        action->setToolTip(FormatMessageText(strtxtFormMain005(), {type.Name}));
        action->setData(type.Id);
        connect(action, &QAction::triggered, this, [this, id = type.Id] {
            // Generated buttons have no rules of their own, so the click checks the right of
            // actElements.
            if (CheckRight("actElements") && Hooks().OpenElementList)
                Hooks().OpenElementList(id);
        });
        bar->addAction(action);
    }
}

// Adds a button with a menu for each report. The menus all share the same three actions, which
// carry no report of their own; FSelectedReportId is what links them to one.
void TFormMainVagomir::BuildCustomReportButtons() {
    FRibbon->ClearGroup("bmbReportsCustom");
    QToolBar* bar = FRibbon->Group("bmbReportsCustom");
    const QList<TShellButton> reports = Hooks().MenuReports ? Hooks().MenuReports() : QList<TShellButton>();
    for (const TShellButton& report : reports) {
        auto* action = new QAction(style()->standardIcon(QStyle::SP_FileIcon), report.Name, bar);
        action->setData(report.Id);
        connect(action, &QAction::triggered, this, [this, id = report.Id] {
            // Set before each run, because RunCommand() clears the choice afterwards.
            FSelectedReportId = id;
            RunCommand("actReport");
        });
        bar->addAction(action);
        // The arrow offers show, Excel and edit for this report: opening the
        // menu is what tells those commands which report they are for.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (!button)
            continue;
        auto* menu = new QMenu(button);
        menu->setObjectName(QStringLiteral("pmReport"));
        menu->addActions(
            {FActions.value("actReport"), FActions.value("actReportExcel"), FActions.value("actReportEdit")});
        // This signal comes before any entry of the menu can be chosen, so the ID is in place in
        // time.
        connect(menu, &QMenu::aboutToShow, this, [this, id = report.Id] { FSelectedReportId = id; });
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Opens the windows of the scales with a valid ID that are marked for automatic start. It is used
// once shortly after the start and again after the settings were open.
void TFormMainVagomir::OpenAutoScales() {
    const QList<TShellButton> scales = Hooks().ActiveScales ? Hooks().ActiveScales() : QList<TShellButton>();
    for (const TShellButton& scale : scales)
        if (scale.Id > 0 && scale.AutoStart)
            OpenScaleWindow(scale.Id, scale.Name);
}

// Gives null when no hook is set, so callers have to expect that.
QWidget* TFormMainVagomir::OpenScaleWindow(qint32 scaleId, const QString& caption) {
    return Hooks().OpenScaleWindow ? Hooks().OpenScaleWindow(scaleId, caption) : nullptr;
}

// Only state 1 counts as connected. Because AccessLevel() reads FConnected, losing the connection
// at once takes away every right until state 1 comes again. The text turns red for any other
// state.
void TFormMainVagomir::OnConnectionState(int state, const QString& text) {
    FConnected = state == 1;
    const bool local = TManagerSettings::GetInstance()->Settings() &&
                       TManagerSettings::GetInstance()->Settings()->DbIsLocal();
    FPanels[0]->setText(
        QStringLiteral("%1 - %2").arg(local ? strtxtFormMain010() : strtxtFormMain011(), text));
    FPanels[0]->setStyleSheet(state == 1 ? QString() : QStringLiteral("color: #b00000;"));
}

// Reads the connection state and the user anew, so both panels also take on a changed language.
// Without a connection or a name the default text for the user is shown.
void TFormMainVagomir::UpdateStatusTexts() {
    const bool connected = TConnectionFb::GetInstance()->IsConnected();
    OnConnectionState(connected ? 1 : -1, connected ? strtxtFormMain001() : strtxtFormMain002());
    const QString user = connected && Hooks().CurrentUserName ? Hooks().CurrentUserName() : QString();
    FPanels[1]->setText(user.isEmpty() ? strtxtFormMain003() : user);
}

void TFormMainVagomir::TimerLangStringsTimer() {
    // Also called directly, so a run still waiting on the timer is dropped.
    FTimerLangStrings.stop();
    if (TManagerSettings* manager = TManagerSettings::GetInstance())
        manager->RefreshLookupLists();
    UpdateStatusTexts();
    const int language = TFormResources::GetInstance()->ActiveLanguageId();
    // Language 1 sets Polish and 7 Dutch; the others take the system's locale. Everything that
    // uses a default QLocale follows this, such as the time stamps in WriteCraneLog().
    QLocale::setDefault(language == 1   ? QLocale(QLocale::Polish)
                        : language == 7 ? QLocale(QLocale::Dutch)
                                        : QLocale::system());
}

// Sends the due report mails and plans the next run. The interval becomes 1800000 ms, which is 30
// minutes, in place of the first half second.
void TFormMainVagomir::TmrEmailWorkTimer() {
    // Stopped during the sending, so no second run can begin if events are processed meanwhile.
    FTmrEmailWork.stop();
    FTmrEmailWork.setInterval(1800000);
    TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    // With mail switched off, or with a blank host or sender, the timer stays stopped. The next
    // call comes from ActSettingsExecute(), after the settings were open.
    if (settings->EmailIsActive() && !settings->EmailHost().trimmed().isEmpty() &&
        !settings->EmailSender().trimmed().isEmpty()) {
        if (Hooks().SendReportEmails)
            Hooks().SendReportEmails();
        FTmrEmailWork.start();
    }
}

void TFormMainVagomir::TimerShowScalesTimer() {
    FTimerShowScales.stop();
    OpenAutoScales();
}

// Offers the class name to each open list window, which decides itself whether it is meant.
// Children of other kinds are passed over.
void TFormMainVagomir::RefreshChildForms(const QString& className) {
    for (QWidget* child : FWorkspace->Children())
        if (auto* list = qobject_cast<TFormAncestorForMDIChild*>(child))
            list->RefreshIfClass(className);
}

// Asks the list windows that want to be asked, and stops at the first refusal. Nothing is closed
// by this method itself, and other kinds of children have no say.
bool TFormMainVagomir::ChildrenCanClose() {
    for (QWidget* child : FWorkspace->Children())
        if (auto* list = qobject_cast<TFormAncestorForMDIChild*>(child))
            if (list->AskToSave() && !list->CloseQuery())
                return false;
    return true;
}

// Closes the child windows without asking list windows about unsaved work; a caller that wants the
// question has to use ChildrenCanClose() first. It runs over a copy of the list, from the last
// window to the first.
void TFormMainVagomir::CloseAllChildren() {
    const QList<QWidget*> children = FWorkspace->Children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const auto& closeScaleForced = Hooks().CloseScaleWindowForced;
        // The hook both closes a scale window and tells whether it was one. The result keeps such
        // a window from being closed a second time below.
        const bool isScaleWindow = closeScaleForced && closeScaleForced(*it);
        if (auto* list = qobject_cast<TFormAncestorForMDIChild*>(*it))
            list->CloseWithoutPrompt();
        else if (QMdiSubWindow* frame = FWorkspace->FrameOf(*it); frame && !isScaleWindow)
            frame->close();
        // Lets pending events run between two windows, so other code can be called in the middle
        // of this loop.
        QCoreApplication::processEvents();
    }
}

// The children go first, so closing the main window finds no list left to ask. The password
// question for closing still applies.
void TFormMainVagomir::CloseApplication() {
    CloseAllChildren();
    close();
}

// Closes without the children's questions and without the password. The flag is set first because
// closeEvent() reads it during close().
void TFormMainVagomir::CloseForced() {
    FForcedClose = true;
    if (!FStarted) {
        // Nothing opened yet, nobody logged in: end before the start runs.
        Terminate(0);
        return;
    }
    close();
    // Once the window is hidden, the loop is ended explicitly with the stored exit code.
    if (!isVisible())
        QCoreApplication::exit(FExitCode);
}

void TFormMainVagomir::SaveWindowPlace() {
    TManagerSettings* manager = TManagerSettings::GetInstance();
    if (!manager->Settings())
        return;
    // For a maximized or minimized window the normal geometry is the one it returns to, so that
    // one is saved. The present geometry serves only when there is no valid normal one.
    const QRect place = normalGeometry().isValid() ? normalGeometry() : geometry();
    manager->Settings()->SetMainFormPos(place.x(), place.y());
    manager->Settings()->SetMainFormSize(place.width(), place.height());
    manager->SaveMainFormSettings();
    manager->SaveReaderSettings();
}

// Asks everything first and shuts down afterwards, so a refusal leaves the program as it was. The
// questions are the children's unsaved work and then the password; a forced close skips both.
void TFormMainVagomir::closeEvent(QCloseEvent* event) {
    // The steps below process events, so a second close request can arrive in the middle; FClosing
    // lets it through without repeating them.
    if (FClosing || FTerminating || !FStarted) {
        event->accept();
        return;
    }
    if (!FForcedClose && !ChildrenCanClose()) {
        event->ignore();
        return;
    }
    TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    // The password is asked only while connected. If the setting is on and there is no login hook,
    // closing is refused.
    if (!FForcedClose && FConnected && settings && settings->IsPassw2CloseApp() &&
        (!Hooks().ShowLogin || !Hooks().ShowLogin(this, 1))) {
        event->ignore();
        return;
    }
    FClosing = true;
    // From here on a change of the connection no longer reaches this window.
    if (TConnectionFb* connection = TConnectionFb::AccessInstance(0))
        connection->SetOnStateChange(nullptr);
    QCoreApplication::processEvents();
    // Taken before the closing window hides this one.
    SaveWindowPlace();
    // Stays in place while the children close and is deleted in the destructor.
    FClosingWindow = new TFormAppClosing(this);
    WaitMs(1000);
    // No prompt is needed now: the windows were asked above, or the close is forced.
    CloseAllChildren();
    QCoreApplication::processEvents();
    event->accept();
}

void TFormMainVagomir::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        RetranslateRibbon();
        return;
    }
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || FClosing || !FStarted)
        return;
    // With this setting, minimizing has to be confirmed by a login; a failed login or a missing
    // hook brings the window back.
    TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    if (settings && settings->IsPassw2MinApp() && FConnected) {
        // Queued, so the login opens after Qt has finished the change of the window state.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!Hooks().ShowLogin || !Hooks().ShowLogin(this, 2))
                    showNormal();
            },
            Qt::QueuedConnection);
    }
}

// Translates the ribbon again from the source texts. The buttons for scales, element types and
// reports are not in FActions, so their names stay as they were delivered.
void TFormMainVagomir::RetranslateRibbon() {
    for (const TRibbonGroupText& group : kRibbonGroups)
        FRibbon->SetCaptions(QLatin1String(group.Tab), tr(group.TabCaption), QLatin1String(group.Group),
                             tr(group.GroupCaption));
    for (QAction* action : std::as_const(FActions)) {
        const QByteArray caption = action->property(kCaptionProperty).toByteArray();
        if (caption.isEmpty())
            continue;
        action->setText(tr(caption.constData()));
        const auto command = FCommands.constFind(action->objectName());
        // Rebuilds the note about a missing handler, which would otherwise be lost or stay in the
        // old language.
        const bool missing =
            command != FCommands.cend() && command->NeedsHandler && !Handlers().contains(command->Name);
        action->setToolTip(missing ? action->text() + tr(" (not available in this installation)")
                                   : action->text());
    }
}

void TFormMainVagomir::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Before the start has run the logo stays hidden, since centring it also shows it.
    if (FStarted)
        CenterBackgroundLogo();
}

void TFormMainVagomir::CenterBackgroundLogo() {
    const QRect area = FWorkspace->viewport()->rect();
    // Dividing by 2.0 and rounding keeps odd differences: an area 1001 wide and a logo 300 wide
    // give 350.5, so 351.
    FLogo->move(qRound((area.width() - FLogo->width()) / 2.0),
                qRound((area.height() - FLogo->height()) / 2.0));
    FLogo->show();
    // Keeps the logo behind the child windows.
    FLogo->lower();
}

// Waits without freezing the window by processing events in turns of up to 20 ms. Timers, clicks
// and close requests can therefore run during the wait, and callers must be ready for that. Zero
// or a negative time returns at once.
void TFormMainVagomir::WaitMs(int ms) {
    const qint64 start = MsSinceStart();
    while (MsSinceStart() - start < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Answers a request whose fields are separated by a bar. QK|ST gives OK, and QK|SYN with at least
// five fields starts the sending. QK|SYN with fewer fields, or another second field, gives
// ACCESS_DENIED. A request that does not begin with QK, or has only one field, gets an empty
// answer.
QString TFormMainVagomir::ExecuteLanRequest(const QString& request) {
    QStringList fields;
    THelpFunctions::SplitDelimited(QLatin1Char('|'), request, fields);
    if (fields.size() < 2 || fields[0] != QLatin1String("QK"))
        return {};
    if (fields[1] == QLatin1String("ST"))
        return QStringLiteral("OK");
    if (fields[1] == QLatin1String("SYN") && fields.size() >= 5) {
        // A second request while the first one still sends would close the
        // send window under its own caller.
        if (FLanBusy)
            return QStringLiteral("BUSY");
        FLanBusy = true;
        // Without a hook the answer is ERROR, and the busy mark is taken back in that case too.
        const QString answer =
            Hooks().SendElementsForLan ? Hooks().SendElementsForLan() : QStringLiteral("ERROR");
        FLanBusy = false;
        return answer;
    }
    return QStringLiteral("ACCESS_DENIED");
}

// Turns the reply to a sending request into a notice of five seconds. The fourth field decides:
// QK|SYN|x|OK reports success, BUSY has its own text, and any other value is added to the failure
// text. Replies of another form are dropped, and the return value is 1 in every case.
int TFormMainVagomir::OnLanClientReply(const QString& text) {
    const QStringList fields = text.split(QLatin1Char('|'));
    if (fields.size() < 4 || fields[0] != QLatin1String("QK") || fields[1] != QLatin1String("SYN"))
        return 1;
    QString message;
    if (fields[3] == QLatin1String("OK"))
        message = strtxtManagerSendElemToInd_003();
    else if (fields[3] == QLatin1String("BUSY"))
        message = strtxtManagerSendElemToInd_006();
    else
        message = strtxtManagerSendElemToInd_007() + QLatin1Char(' ') + fields[3];
    ShowTimedMessage(this, message, false, 5000);
    return 1;
}

// Gives one folder per day of the year and one file per hour. For 5 February 2024 at 14:30 the
// path ends in 2024/36/2024-02-05 14.log, since 31 days of January and 5 make 36.
QString TFormMainVagomir::CraneLogFile(const QDateTime& moment) {
    return THelpFunctions::GetSpecialFolder(QStandardPaths::GenericDataLocation) +
           QStringLiteral("Tarvik/Korvex/LogsCrane/%1/%2/")
               .arg(moment.date().year())
               .arg(moment.date().dayOfYear()) +
           moment.toString(QStringLiteral("yyyy-MM-dd hh")) + QStringLiteral(".log");
}

// Adds one line to the log of the hour that now falls in; only kind 1 is written. If the folder or
// the file cannot be opened, the line is dropped without a message, so logging does not disturb
// the caller.
void TFormMainVagomir::WriteCraneLog(int kind, const QString& text, const QDateTime& now) {
    if (kind != 1)
        return;
    const QString path = CraneLogFile(now);
    if (!THelpFunctions::ForceFolder(QFileInfo(path).absolutePath()))
        return;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    // The time stamp follows the default locale set in TimerLangStringsTimer(), so its form can
    // change with the language inside one file.
    file.write((QLocale().toString(now, QLocale::ShortFormat) + QLatin1Char(' ') + text + QLatin1Char('\n'))
                   .toUtf8());
}
