#pragma once

#include "frmAncestorForMDIChild.h"

#include <QPointer>

#include <memory>

class QAction;
class QToolBar;
class TGridSaveHelper;
class TGridView;

// The users window: one MDI child over the users manager's edit copy. It is
// created on the first open and shown again afterwards; closing it frees it
// and empties the edit copy. The grid's column layout (order, widths, hidden
// columns) is kept in IniFiles/FormUsers.xml from one opening to the next.
class TFormUsers : public TFormAncestorForMDIChild {
    Q_OBJECT
public:
    explicit TFormUsers(QWidget* parent = nullptr);
    ~TFormUsers() override;

    // The open window, or a new one, shown in the workspace.
    static TFormUsers* Open();
    static TFormUsers* Instance() { return FInstance; }

    void RefreshIfClass(const QString& className) override;
    bool CloseQuery() override;

    TGridView* Grid() const { return gridUsers; }
    QAction* actUserAdd = nullptr;
    QAction* actUserDel = nullptr;
    QAction* actUserRefresh = nullptr;
    QAction* actUserSave = nullptr;
    QAction* actClose = nullptr;

    void actUserAddExecute();
    void actUserDelExecute();
    void actUserRefreshExecute();
    // showRemark: the information box with the save's remark.
    bool actUserSaveExecute(bool showRemark = true);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void Rebind();

    static QPointer<TFormUsers> FInstance;
    QToolBar* FToolBar = nullptr;
    TGridView* gridUsers = nullptr;
    std::unique_ptr<TGridSaveHelper> FLayout;
};
