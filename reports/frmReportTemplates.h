#pragma once

#include "frmMasterDataList.h"

#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TDataSourceReportTemplates;

// The stored report definitions ("templates"): their names, the menu and
// date-change flags, the e-mail subscriptions and the "total" flag are
// edited in a grid over the report manager's edit copy and saved together;
// a delete only marks a definition until the save. A modal window of its
// own over the main window; closing it empties the edit copy.
//
// changed runs after every successful save and every refresh: the main
// window then rebuilds its buttons of stored reports.
class TFormReportTemplates : public TFormMasterDataList {
    Q_OBJECT
public:
    // nullptr, with a message, for a user without access to reports.
    static TFormReportTemplates* Open(std::function<void()> changed = {});
    static TFormReportTemplates* Instance() { return FInstance; }
    ~TFormReportTemplates() override;

    TGridView* Grid() const { return gridTemplates; }
    TDataSourceReportTemplates* Source() const { return FSource.get(); }

    QAction* actClose = nullptr;
    QAction* actTemplateRefresh = nullptr;
    QAction* actTemplateDel = nullptr;
    QAction* actTemplateSave = nullptr;
    // Sends the focused template's e-mails at once, every period it is
    // subscribed to; enabled when e-mail is set up and the user may change
    // templates.
    QAction* actEmail = nullptr;

    void actTemplateRefreshExecute();
    void actTemplateDelExecute();
    bool actTemplateSaveExecute();
    void actEmailExecute();

protected:
    void RetranslateUi() override;

private:
    TFormReportTemplates();
    void Rebind();
    void Changed();
    void SizeColumns();

    static QPointer<TFormReportTemplates> FInstance;
    std::function<void()> FChanged;
    std::unique_ptr<TDataSourceReportTemplates> FSource;
    QLabel* FHeaderText = nullptr;
    QToolBar* FToolBar = nullptr;
    TGridView* gridTemplates = nullptr;
};

// The main window's "Templates" command: opens the window and, after a
// save or a refresh in it, rebuilds the ribbon's stored-report buttons.
void InstallReportTemplatesCommand();
