#pragma once

#include "frmAncestorForMDIChild.h"

#include <QList>
#include <QPair>
#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QToolBar;
class TGridSaveHelper;
class TGridView;

// The access-rights window: groups with their members, the levels of the
// focused group's rights, and the users to add to a group. One MDI child,
// created on the first open and shown again afterwards; closing it frees it
// and empties the access manager's edit copies. Each grid's column layout is
// kept in IniFiles/FormAccessRights_<grid>.xml.
class TFormAccessRights : public TFormAncestorForMDIChild {
    Q_OBJECT
public:
    explicit TFormAccessRights(QWidget* parent = nullptr);
    ~TFormAccessRights() override;

    static TFormAccessRights* Open();
    static TFormAccessRights* Instance() { return FInstance; }

    // Reloads every grid when className is this window's and the access
    // manager was told to reload.
    void RefreshIfClass(const QString& className) override;
    bool CloseQuery() override;

    TGridView* GroupsGrid() const { return gridGroups; }
    TGridView* MembersGrid() const { return gridMembers; }
    TGridView* RightsGrid() const { return gridAccessRights; }
    TGridView* UsersGrid() const { return gridUsers; }
    const QList<QPair<qint32, QString>>& Levels() const { return FLevels; }

    QAction* actAccessAddItem = nullptr;
    QAction* actAccessDelItem = nullptr;
    QAction* actAccessRefresh = nullptr;
    QAction* actAccessSave = nullptr;
    QAction* actClose = nullptr;
    QAction* actUserAdd = nullptr;
    QAction* actUserDel = nullptr;

    void actAccessAddItemExecute();
    void actAccessDelItemExecute();
    void actAccessRefreshExecute();
    bool actAccessSaveExecute(bool showRemark = true);
    void actUserAddExecute();
    void actUserDelExecute();

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void Rebind();
    void LoadLevels();
    void OnGroupFocused(int sourceRow);

    static QPointer<TFormAccessRights> FInstance;
    QToolBar* FToolBar = nullptr;
    TGridView* gridGroups = nullptr;
    TGridView* gridMembers = nullptr;
    TGridView* gridAccessRights = nullptr;
    TGridView* gridUsers = nullptr;
    class QLabel* FMembersCaption = nullptr;
    QList<QPair<qint32, QString>> FLevels;
    std::vector<std::unique_ptr<TGridSaveHelper>> FLayouts;
};
