#pragma once

#include "frmMasterDataList.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class TMasterDataGridDelegate;

// The alert rules window in the main window's workspace: the no-weighing
// rules, the watched indicator error texts (kept in the database; their tab
// is hidden) and the two alert settings with a test e-mail. One instance.
// At level 8 or below on the alerts right it opens, refreshes and tests
// but does not add, delete or save; a deleted row stays marked until Save.
class TFormManagingAlerts : public TFormMasterDataList {
    Q_OBJECT
public:
    // The one window, brought to the front; nullptr (with a message) for a
    // user without access.
    static TFormManagingAlerts* Open();
    static TFormManagingAlerts* Instance() { return FInstance; }
    ~TFormManagingAlerts() override;

    enum Page { PageNoWgt, PageXhErrors, PageSettings };

    QAction* actClose = nullptr;
    QAction* actAlertsRefresh = nullptr;
    QAction* actAlertsAdd = nullptr;
    QAction* actAlertsDel = nullptr;
    QAction* actAlertsSave = nullptr;
    QTabWidget* pcAlertMain = nullptr;
    TGridView* gridAlertNoWgt = nullptr;
    TGridView* gridXhErrors = nullptr;
    QCheckBox* chbNoWgtIsActive = nullptr;
    QLineEdit* edtNoWgtEmail = nullptr;
    QPushButton* btnTestEmail = nullptr;

    void actAlertsRefreshExecute();
    void actAlertsAddExecute();
    void actAlertsDelExecute();
    void actAlertsSaveExecute();
    void actTestEmailExecute();

protected:
    void RetranslateUi() override;

private:
    TFormManagingAlerts();
    void BindGrids();
    void FillLookups();
    QStringList NoWgtCaptions() const;
    QStringList XhCaptions() const;
    TGridView* MakeGrid(const QString& name);
    // The grid of the page shown; nullptr on the settings page.
    TGridView* CurrentGrid() const;

    static QPointer<TFormManagingAlerts> FInstance;
    QLabel* FHeaderText = nullptr;
    QToolBar* FToolBar = nullptr;
    QLabel* FLblEmail = nullptr;
    class QGroupBox* FGroupNoWgt = nullptr;
    TMasterDataGridDelegate* FNoWgtDelegate = nullptr;
    TMasterDataGridDelegate* FXhDelegate = nullptr;
    TMasterDataGridDelegate::TItems FWeekDays;
    TMasterDataGridDelegate::TItems FScales;
};

// The main window's "Alerts" command opens the window.
void InstallAlertsCommand();
