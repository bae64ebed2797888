#pragma once

#include <QMap>
#include <QTabWidget>

class QAction;
class QLabel;
class QToolBar;

// The main window's ribbon: tabs whose pages hold captioned groups of large
// tool buttons over QActions.
class TRibbon : public QTabWidget {
    Q_OBJECT
public:
    explicit TRibbon(QWidget* parent = nullptr);

    // Creates the tab when it is new, then the group on it (an existing group
    // is returned as it is).
    QToolBar* AddGroup(const QString& tabName, const QString& tabCaption, const QString& groupName,
                       const QString& groupCaption);
    // A column of small buttons beside a group's large ones, as ribbons show
    // a gallery: three short commands in the room of one large button.
    QToolBar* AddSmallColumn(const QString& groupName, const QString& columnName);
    QToolBar* Group(const QString& groupName) const { return FGroups.value(groupName); }
    QWidget* Tab(const QString& tabName) const { return FTabs.value(tabName); }
    void SetActiveTab(const QString& tabName);
    // New captions of a tab and of one of its groups (a change of language).
    void SetCaptions(const QString& tabName, const QString& tabCaption, const QString& groupName,
                     const QString& groupCaption);
    // Removes the group's buttons after the first keepFirst ones; the actions
    // that the ribbon created for them go with them.
    void ClearGroup(const QString& groupName, int keepFirst = 0);
    // Every action shown in a group.
    QList<QAction*> GroupActions(const QString& groupName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A group is as wide as its buttons: a tool bar squeezed by its layout
    // would fold its last buttons into an overflow menu.
    static void FitGroup(QToolBar* bar);
    QMap<QString, QWidget*> FTabs;
    QMap<QString, QToolBar*> FGroups;
    QMap<QString, QLabel*> FGroupCaptions;
};
