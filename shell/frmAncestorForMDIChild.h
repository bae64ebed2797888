#pragma once

#include <QMdiArea>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMdiSubWindow;
class QToolBar;

// Base of the list windows (users, access rights, elements, weighings, …):
// an MDI child of the main window with an ask-to-save flag that its own
// close query consults, and a reload hook the main window calls after some
// window saved something.
class TFormAncestorForMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TFormAncestorForMDIChild(QWidget* parent = nullptr);

    // Set at creation; a window whose flag is clear closes without asking.
    bool AskToSave() const { return FAskToSave; }
    // Closes the window without the save question (after a save or a
    // cancel, and when the main window closes all children).
    void CloseWithoutPrompt();
    // Reloads the window's data when className is its own class name.
    virtual void RefreshIfClass(const QString& className) = 0;
    // The window's own close query, asked only while AskToSave is set: a list
    // window asks about unsaved changes here. False keeps it open.
    virtual bool CloseQuery();
    // The MDI frame that hosts the window; nullptr outside the workspace.
    QMdiSubWindow* SubWindow() const;
    // Shows the window in the main window's workspace (with its button on
    // the window bar), or as a window of its own when there is none.
    void ShowInWorkspace();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool FAskToSave = true;
};

// The main window's MDI workspace: hosts every child in a frame that frees
// it when closed, keeps the window bar (one button per child, owned by the
// child and gone with it, a click brings the child to the front), keeps
// children from shrinking below a useful size, and arranges them.
class TMdiWorkspace : public QMdiArea {
    Q_OBJECT
public:
    explicit TMdiWorkspace(QWidget* parent = nullptr);
    ~TMdiWorkspace() override;

    // The workspace of the main window; nullptr while none exists.
    static TMdiWorkspace* Instance();

    // The window bar; the main window shows it in its status bar.
    QToolBar* WindowsBar() const { return FWindowsBar; }
    // Puts a child into a new frame, adds its window-bar button, installs
    // the resize check and shows it. A child already hosted is brought to
    // the front instead.
    QMdiSubWindow* AddChild(QWidget* child);
    // The frame that hosts the child; nullptr when none does.
    QMdiSubWindow* FrameOf(const QWidget* child) const;
    // The hosted widgets, first to last.
    QList<QWidget*> Children() const;

    // The resize rule of children: a size of at least 400 x 250 is accepted,
    // a smaller one only when it is larger in both directions than the
    // active child (none active: 0 x 0).
    static bool CanResize(const QSize& activeChildSize, int newWidth, int newHeight);
    bool ChildCanResize(int newWidth, int newHeight) const;
    void SetResizeCheckEnabled(bool enabled) { FResizeCheck = enabled; }

    // Arrangement: every child is restored to normal first; the resize check
    // is off while the children are placed.
    void TileHorizontally();
    void TileVertically();
    void Cascade();
    void MaximizeActive();
    void MinimizeAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arrange(const std::function<void()>& place);
    void Tile(Qt::Orientation orientation);

    static TMdiWorkspace* FInstance;
    QToolBar* FWindowsBar = nullptr;
    bool FResizeCheck = true;
    bool FRestoring = false;
};
