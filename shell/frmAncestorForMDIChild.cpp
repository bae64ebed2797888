/*
 * Hosts child windows in an MDI area and controls how they close, resize and line up. A child
 * enters through ShowInWorkspace, which hands it to the workspace kept in FInstance; AddChild
 * wraps it in a frame, watches that frame with an event filter and gives it a button on the bar.
 * Resizes of a frame pass through eventFilter and CanResize, while Arrange switches that check off
 * to place frames. Closing ends in closeEvent, which consults CloseQuery only while FAskToSave is
 * set.
 */
#include "frmAncestorForMDIChild.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QToolBar>

TFormAncestorForMDIChild::TFormAncestorForMDIChild(QWidget* parent) : QWidget(parent) {}

void TFormAncestorForMDIChild::CloseWithoutPrompt() {
    // The flag must fall before the close, because closeEvent reads it. A closing frame closes its
    // widget first, so closeEvent runs on both paths.
    FAskToSave = false;
    if (QMdiSubWindow* frame = SubWindow())
        frame->close();
    else
        close();
}

// The base has nothing to save and lets the window close.
bool TFormAncestorForMDIChild::CloseQuery() {
    return true;
}

QMdiSubWindow* TFormAncestorForMDIChild::SubWindow() const {
    // addSubWindow makes the frame the child's parent, so the cast gives null for a window that
    // stands alone.
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TFormAncestorForMDIChild::ShowInWorkspace() {
    if (TMdiWorkspace* workspace = TMdiWorkspace::Instance()) {
        workspace->AddChild(this);
        return;
    }
    // Without a frame nothing else frees the window on closing, so it deletes itself; a plain
    // pointer to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    raise();
    activateWindow();
}

void TFormAncestorForMDIChild::closeEvent(QCloseEvent* event) {
    if (FAskToSave && !CloseQuery()) {
        // An ignored event also keeps the frame open, since the frame closes only if its widget
        // agrees.
        event->ignore();
        return;
    }
    event->accept();
}

// ---------------------------------------------------------------------------

TMdiWorkspace* TMdiWorkspace::FInstance = nullptr;

TMdiWorkspace::TMdiWorkspace(QWidget* parent) : QMdiArea(parent) {
    // The workspace created last is the one Instance returns.
    FInstance = this;
    setObjectName(QStringLiteral("mdiArea"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FWindowsBar = new QToolBar(tr("Windows"), this);
    FWindowsBar->setObjectName(QStringLiteral("bmbWindows"));
    FWindowsBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FWindowsBar->setIconSize(QSize(16, 16));
}

TMdiWorkspace::~TMdiWorkspace() {
    // An older workspace that goes away must not clear the pointer of a newer one.
    if (FInstance == this)
        FInstance = nullptr;
}

TMdiWorkspace* TMdiWorkspace::Instance() {
    return FInstance;
}

QMdiSubWindow* TMdiWorkspace::FrameOf(const QWidget* child) const {
    for (QMdiSubWindow* frame : subWindowList())
        if (frame->widget() == child)
            return frame;
    return nullptr;
}

QList<QWidget*> TMdiWorkspace::Children() const {
    QList<QWidget*> result;
    for (QMdiSubWindow* frame : subWindowList())
        if (frame->widget())
            result.append(frame->widget());
    return result;
}

QMdiSubWindow* TMdiWorkspace::AddChild(QWidget* child) {
    if (QMdiSubWindow* existing = FrameOf(child)) {
        if (existing->isMinimized())
            existing->showNormal();
        setActiveSubWindow(existing);
        return existing;
    }
    QMdiSubWindow* frame = addSubWindow(child);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(child->windowIcon());
    frame->installEventFilter(this);

    // The button belongs to the child: deleting the child deletes the action
    // and the bar drops its button.
    auto* button = new QAction(child->windowTitle(), child);
    button->setObjectName(QStringLiteral("windowBarButton"));
    connect(child, &QWidget::windowTitleChanged, button, &QAction::setText);
    // The captured frame outlives the button: the frame owns the child and the child owns the
    // action.
    connect(button, &QAction::triggered, this, [this, frame] {
        if (frame->isMinimized())
            frame->showNormal();
        setActiveSubWindow(frame);
    });
    FWindowsBar->addAction(button);

    frame->show();
    child->show();
    setActiveSubWindow(frame);
    return frame;
}

// With an active child of 300 x 200, a size of 350 x 240 passes, but 350 x 180 and 500 x 200 do
// not, as both directions must grow below the limit.
bool TMdiWorkspace::CanResize(const QSize& activeChildSize, int newWidth, int newHeight) {
    if (newWidth >= 400 && newHeight >= 250)
        return true;
    return newWidth > activeChildSize.width() && newHeight > activeChildSize.height();
}

bool TMdiWorkspace::ChildCanResize(int newWidth, int newHeight) const {
    const QMdiSubWindow* active = activeSubWindow();
    return CanResize(active ? active->size() : QSize(0, 0), newWidth, newHeight);
}

bool TMdiWorkspace::eventFilter(QObject* watched, QEvent* event) {
    // FRestoring lets the resize made below pass; otherwise undoing a refused size would be
    // checked in turn.
    if (event->type() == QEvent::Resize && FResizeCheck && !FRestoring) {
        auto* frame = qobject_cast<QMdiSubWindow*>(watched);
        const auto* resize = static_cast<QResizeEvent*>(event);
        // Minimizing and maximizing set sizes of their own and are not checked. The first resize
        // of a frame being shown has no valid old size to go back to.
        if (frame && !frame->isMinimized() && !frame->isMaximized() && resize->oldSize().isValid()) {
            // Qt has no veto before a resize, so a refused size is undone.
            const QMdiSubWindow* active = activeSubWindow();
            // An active frame already has its new size here, so it is measured against the old
            // one. Growing from 300 x 200 to 350 x 240 would otherwise compare 350 with 350 and be
            // refused.
            const QSize activeSize = !active           ? QSize(0, 0)
                                     : active == frame ? resize->oldSize()
                                                       : active->size();
            if (!CanResize(activeSize, resize->size().width(), resize->size().height())) {
                FRestoring = true;
                frame->resize(resize->oldSize());
                FRestoring = false;
                // The refused event stops here; the frame has already received the one that
                // restored it.
                return true;
            }
        }
    }
    return QMdiArea::eventFilter(watched, event);
}

void TMdiWorkspace::Arrange(const std::function<void()>& place) {
    // The previous value is put back at the end, so a check that was switched off before stays
    // off. It is cleared ahead of the loop because showNormal resizes frames too.
    const bool check = FResizeCheck;
    FResizeCheck = false;
    for (QMdiSubWindow* frame : subWindowList())
        if (frame->isMinimized() || frame->isMaximized())
            frame->showNormal();
    place();
    FResizeCheck = check;
}

void TMdiWorkspace::Tile(Qt::Orientation orientation) {
    Arrange([this, orientation] {
        const QList<QMdiSubWindow*> frames = subWindowList();
        if (frames.isEmpty())
            return;
        const QRect area = viewport()->rect();
        const int count = static_cast<int>(frames.size());
        for (int i = 0; i < count; ++i) {
            // Horizontal tiling stacks the windows one above the other, each
            // as wide as the workspace; vertical tiling puts them side by side.
            QRect slot;
            if (orientation == Qt::Horizontal) {
                // Each edge is computed from the whole height, so rounding leaves no gap: 500
                // pixels for three windows give tops 0, 166 and 333 and heights 166, 167 and 167.
                const int top = area.height() * i / count;
                slot = QRect(0, top, area.width(), area.height() * (i + 1) / count - top);
            } else {
                const int left = area.width() * i / count;
                slot = QRect(left, 0, area.width() * (i + 1) / count - left, area.height());
            }
            frames[i]->setGeometry(slot);
        }
    });
}

void TMdiWorkspace::TileHorizontally() {
    Tile(Qt::Horizontal);
}

void TMdiWorkspace::TileVertically() {
    Tile(Qt::Vertical);
}

void TMdiWorkspace::Cascade() {
    Arrange([this] { cascadeSubWindows(); });
}

void TMdiWorkspace::MaximizeActive() {
    QMdiSubWindow* frame = activeSubWindow();
    // With no active frame the first one is taken; an empty workspace does nothing.
    if (!frame && !subWindowList().isEmpty())
        frame = subWindowList().first();
    if (frame)
        frame->showMaximized();
}

void TMdiWorkspace::MinimizeAll() {
    for (QMdiSubWindow* frame : subWindowList())
        frame->showMinimized();
}
