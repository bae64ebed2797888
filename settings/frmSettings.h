#pragma once

#include "cItemScale.h"
#include "cServiceScale.h"
#include "uResultRec.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QComboBox;
class QCheckBox;
class TFormOneLicenceSettings;
class TItemSettings;
class TScaleWeighingTypesTab;

// The installation's settings: a tree of sections beside their pages. It
// edits copies only (the settings' edit copy, the scales' and the licensees'
// edit lists); OK validates and saves them in a fixed order, Cancel drops
// them. A few tools act at once: the connection test, the next weighing
// number, the SQL console, the structure export, the backup tool and the
// weighing update; they, like OK, need full access to the settings.
class TFormSettings : public QDialog {
    Q_OBJECT
public:
    // Pages, by the image index their tree node carries.
    enum TPage {
        PageDatabase = 0,
        PageScales = 1,
        PageGeneral = 2,
        PageLicence = 4,
        PageCameras = 5,
        PageSeries = 6,
        PageEmail = 9,
        PageWebService = 10,
        PageTouchScreen = 11,
        PageImport = 12,
        PageLan = 14,
    };

    // What areas built later plug in; a button whose hook is missing stays
    // disabled.
    struct THooks {
        // Fills the camera tabs of the cameras page from the camera manager's edit list.
        std::function<void(QTabWidget* tabs)> BuildCameraTabs;
        // Saves the cameras' edit list (an OK step); empty hook: nothing to save.
        std::function<TResultRec()> SaveCameras;
        // Sends the test e-mail with the edit copy's values; the error text, empty when sent.
        std::function<QString(const TItemSettings& settings)> SendTestEmail;
        // The installed printers (the system's list unless replaced).
        std::function<QStringList()> InstalledPrinters;
    };
    static THooks& Hooks();

    // dbOnlyMode: the database is not reachable; only the database section
    // opens and OK writes the settings file alone. accessLevel: the user's
    // level for the settings right (10 full access).
    TFormSettings(bool dbOnlyMode, int accessLevel, QWidget* parent = nullptr);
    ~TFormSettings() override;

    // The open settings window; null when none is open.
    static TFormSettings* Instance();
    // Opens the window modally; true after a successful save.
    static bool Execute(QWidget* owner, bool dbOnlyMode, int accessLevel);

    void EnterDbOnlyMode();
    bool IsDbOnlyMode() const { return FDbOnly; }
    bool CanEdit() const { return FAccessLevel >= 10; }

    QTreeWidget* Tree() const { return FTree; }
    QStackedWidget* Pages() const { return FPages; }
    QTabWidget* ScaleTabs() const { return FScaleTabs; }
    // The scales' edit list the window works on; null in database-only mode.
    TScaleList* Scales() const { return FScales; }
    QWidget* Page(TPage page) const;
    void SelectPage(TPage page);

    // Tools.
    void TestConnection();
    void RefreshNextNumber();
    void SetNextNumber();
    void OpenSqlConsole();
    void RunWeighingUpdate();
    void StartBackupTool();
    void TestMsSqlImport();
    void SendTestEmail();
    // Scales.
    void AddScale();
    void DeleteScale();
    void CopyScaleParameters();
    // Licensees.
    void AddLicence();
    void RebuildLicenceFrames();
    QList<TFormOneLicenceSettings*> LicenceFrames() const { return FLicenceFrames; }

    // The OK sequence: scales, licensees, cameras, printers, settings file.
    // The window closes only when every step succeeded.
    bool SaveAll();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accept() override;

private:
    void BuildTree();
    QWidget* AddPage(TPage page, bool scrolled = true);
    void BuildGeneralPage();
    void BuildDatabasePage();
    void BuildScalesPage();
    void BuildLicencePage();
    void BuildCamerasPage();
    void BuildSeriesPage();
    void BuildEmailPage();
    void BuildWebServicePage();
    void BuildTouchScreenPage();
    void BuildImportPage();
    void BuildLanPage();
    void ApplyLocalRemote();
    void ApplyAutoLogin();
    void ApplyImportLoginType();
    void ApplyAccess();
    void AddScaleTab(TScale& scale, bool activate);
    int ScaleTabOf(const TScale* scale) const;
    TScale* ActiveScale() const;
    bool SaveScales();
    bool SaveLicences();
    bool SaveCameras();
    void SavePrinters();
    bool SaveSettingsFile();
    void ExportStructure();
    bool EnsureConsoleCode();
    QWidget* MakeFolderChooser(QLineEdit* edit, const char* property);

    bool FDbOnly;
    int FAccessLevel;
    bool FWarned = false;
    TItemSettings* FEdit = nullptr;
    TScaleList* FScales = nullptr;
    QList<QWidget*> FBoundWidgets;

    QTreeWidget* FTree = nullptr;
    QStackedWidget* FPages = nullptr;
    QHash<int, QWidget*> FPageByImage;
    QPushButton* FBtnOk = nullptr;
    QPushButton* FBtnCancel = nullptr;

    // Database.
    QLabel* FLblCharset = nullptr;
    QRadioButton* FRbLocal = nullptr;
    QRadioButton* FRbRemote = nullptr;
    QList<QLineEdit*> FDbEdits;
    QPushButton* FBtnTestConnection = nullptr;
    QPushButton* FBtnSqlConsole = nullptr;
    QPushButton* FBtnWeighingUpdate = nullptr;
    // General.
    QCheckBox* FChkAutoLogin = nullptr;
    QComboBox* FCmbAutoLoginUser = nullptr;
    QSpinBox* FSpnNextNumber = nullptr;
    QPushButton* FBtnRefresh = nullptr;
    QPushButton* FBtnSet = nullptr;
    QPushButton* FBtnBackup = nullptr;
    // Scales.
    QToolBar* FScaleBar = nullptr;
    QTabWidget* FScaleTabs = nullptr;
    QList<TScale*> FTabScales;
    QList<QPointer<TScaleWeighingTypesTab>> FWeighingTypeTabs;
    // Licensees.
    QAction* FActAddLicence = nullptr;
    QScrollArea* FLicenceScroll = nullptr;
    QWidget* FLicenceHost = nullptr;
    QVBoxLayout* FLicenceLayout = nullptr;
    QList<TFormOneLicenceSettings*> FLicenceFrames;
    // Cameras, e-mail, import.
    QTabWidget* FCameraTabs = nullptr;
    QComboBox* FCmbCameraPreset = nullptr;
    QSpinBox* FSpnCameraWidth = nullptr;
    QSpinBox* FSpnCameraHeight = nullptr;
    QPushButton* FBtnEmailTest = nullptr;
    QComboBox* FCmbImportLoginType = nullptr;
    QLineEdit* FEdImportUser = nullptr;
    QLineEdit* FEdImportPassword = nullptr;

    static TFormSettings* FInstance;
};
