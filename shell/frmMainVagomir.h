#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>

class QAction;
class QLabel;
class QToolBar;
class TAccessRightsProvider;
class TMdiWorkspace;
class TRibbon;

// One run-time ribbon button (a scale, an element type, a saved report).
struct TShellButton {
    qint32 Id = 0;
    QString Name;
    QString Hint;
    bool AutoStart = false; // scales: open at start
};

// The main window: an MDI workspace under a ribbon, the status bar with the
// connection, the user and the window bar, the start-up road (settings file,
// connection, database version, login, rights), the timers and the ordered
// shut-down that saves the window's place.
//
// Windows and lists of later areas reach it through THooks; a command whose
// window is not part of this installation stays disabled.
class TFormMainVagomir : public QMainWindow {
    Q_OBJECT
public:
    struct THooks {
        // Login window in mode 0 (start), 1 (closing) or 2 (unlock); true on OK.
        // Without it nobody can log in and the program does not start.
        std::function<bool(QWidget* owner, int mode)> ShowLogin;
        std::function<QString()> CurrentUserName;
        TAccessRightsProvider* Rights = nullptr;
        // Without a database connection the settings open only for the
        // local administrator; true when the password was confirmed.
        std::function<bool(QWidget* owner)> ConfirmLocalAdministrator;
        std::function<QList<TShellButton>()> ActiveScales;
        std::function<QList<TShellButton>()> ActiveElementTypes;
        std::function<QList<TShellButton>()> MenuReports;
        // Finds or creates the window of a scale; nullptr when none.
        std::function<QWidget*(qint32 scaleId, const QString& caption)> OpenScaleWindow;
        // Closes a scale window even when its scale may not be closed by the
        // user (the program is ending); false when child is no scale window.
        std::function<bool(QWidget* child)> CloseScaleWindowForced;
        std::function<void(qint32 elementTypeId)> OpenElementList;
        std::function<void(qint32 reportId, int mode)> RunCustomReport;
        // The report wizard on a stored report, from its button's menu.
        std::function<void(qint32 reportId)> EditCustomReport;
        // Sends the ticked elements for a LAN request; "OK" or "ERROR".
        std::function<QString()> SendElementsForLan;
        // Runs the due report e-mails.
        std::function<void()> SendReportEmails;
    };

    explicit TFormMainVagomir(QWidget* parent = nullptr);
    ~TFormMainVagomir() override;
    static TFormMainVagomir* Instance();

    static THooks& Hooks();
    // Command handlers of later windows, by action name ("actManagingUsers").
    static void SetCommandHandler(const QString& actionName, std::function<void()> handler);

    // Start road A: false when the program must end (no settings file).
    bool Create();
    // Start road C, run once the window is shown.
    void WmAppStart();
    // Shows the splash, then this window; the start message follows.
    void ShowWithSplash(int tickMs = 30);
    // Set when the start asked the program to end (version, login).
    bool IsTerminating() const { return FTerminating; }
    int ExitCode() const { return FExitCode; }

    QAction* Action(const QString& name) const { return FActions.value(name); }
    TRibbon* Ribbon() const { return FRibbon; }
    TMdiWorkspace* Workspace() const { return FWorkspace; }
    QToolBar* GetWindowsBar() const;
    QLabel* StatusPanel(int index) const;

    void ApplyAccessRights();
    void DisableRibbonButtons();
    void BuildScaleButtons();
    void BuildElementTypeButtons();
    void BuildCustomReportButtons();
    void OpenAutoScales();
    int AccessLevel(int idRight) const;

    void OnConnectionState(int state, const QString& text);
    void UpdateStatusTexts();
    QWidget* OpenScaleWindow(qint32 scaleId, const QString& caption);
    void RefreshChildForms(const QString& className);
    // Asks every child's close query; false when one refuses.
    bool ChildrenCanClose();
    void CloseAllChildren();
    void CloseApplication();
    // The closing road without questions (no save prompts, no password):
    // the program was told to end (a signal) and nobody may keep it open.
    void CloseForced();
    QString ExecuteLanRequest(const QString& request);
    int OnLanClientReply(const QString& text);
    static void WriteCraneLog(int kind, const QString& text,
                              const QDateTime& now = QDateTime::currentDateTime());
    static QString CraneLogFile(const QDateTime& moment);
    qint64 MsSinceStart() const { return FStartTimer.elapsed(); }
    void WaitMs(int ms);

    // Test access to the timers of start road D.
    QTimer* EmailTimer() { return &FTmrEmailWork; }
    QTimer* ShowScalesTimer() { return &FTimerShowScales; }
    void TmrEmailWorkTimer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TCommand {
        QString Name;
        int Right = 0;    // 0: no check
        int RunLevel = 8; // level needed when run
        bool NeedsHandler = true;
    };
    // caption: the untranslated text, translated now and after every change
    // of language.
    QAction* AddCommand(const QString& group, const QString& name, const char* caption, int right,
                        int runLevel, int icon, bool needsHandler = true);
    void BuildRibbon();
    void RetranslateRibbon();
    void BuildStatusBar();
    void RunCommand(const QString& name);
    bool CheckRight(const QString& name);
    void ActSettingsExecute();
    void ActAboutExecute();
    void ActHelpExecute();
    void SetColorScheme(const QString& name);
    void TimerShowScalesTimer();
    void TimerLangStringsTimer();
    void Terminate(int exitCode);
    void SaveWindowPlace();
    void CenterBackgroundLogo();

    static TFormMainVagomir* FInstance;
    QElapsedTimer FStartTimer;
    TRibbon* FRibbon = nullptr;
    TMdiWorkspace* FWorkspace = nullptr;
    QLabel* FLogo = nullptr;
    QPointer<QWidget> FClosingWindow;
    QList<QLabel*> FPanels;
    QHash<QString, QAction*> FActions;
    QHash<QString, TCommand> FCommands;
    QTimer FTimerShowScales;
    QTimer FTmrEmailWork;
    QTimer FTimerLangStrings;
    qint32 FSelectedReportId = 0;
    bool FConnected = false;
    bool FStarted = false;
    bool FTerminating = false;
    bool FClosing = false;
    bool FForcedClose = false;
    bool FLanBusy = false;
    int FExitCode = 0;
};
