/*
 * Hosts a scale window in the MDI workspace, or as a window of its own when there is no workspace,
 * and finds and addresses the open ones. The static look-ups share ScaleWindows, which builds its
 * list afresh on each call from the workspace's children and the kiosk pointer.
 */
#include "frmAncestorForScale.h"

#include "frmAncestorForMDIChild.h"

#include <QMdiSubWindow>

// Turns null by itself when the kiosk is destroyed, so ScaleWindows cannot return a dead window.
QPointer<TFormAncestorForScale> TFormAncestorForScale::FKiosk;

TFormAncestorForScale::TFormAncestorForScale(QWidget* parent) : QWidget(parent) {}

void TFormAncestorForScale::CloseForced() {
    // Set before the close call, because close() delivers the close event before it returns.
    FForcedClose = true;
    if (QMdiSubWindow* frame = SubWindow())
        frame->close();
    else
        close();
}

bool TFormAncestorForScale::TakeForcedClose() {
    // Reading clears the flag, so one forced close answers one query and a later ordinary close is
    // asked again.
    const bool forced = FForcedClose;
    FForcedClose = false;
    return forced;
}

QMdiSubWindow* TFormAncestorForScale::SubWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TFormAncestorForScale::ShowInWorkspace() {
    if (TMdiWorkspace* workspace = TMdiWorkspace::Instance()) {
        workspace->AddChild(this);
        return;
    }
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    BringToFront();
}

void TFormAncestorForScale::BringToFront() {
    if (QMdiSubWindow* frame = SubWindow()) {
        if (frame->isMinimized())
            frame->showNormal();
        if (frame->mdiArea())
            frame->mdiArea()->setActiveSubWindow(frame);
        frame->raise();
        return;
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

QList<IScaleWindow*> TFormAncestorForScale::ScaleWindows() {
    QList<IScaleWindow*> result;
    if (TMdiWorkspace* workspace = TMdiWorkspace::Instance())
        for (QWidget* child : workspace->Children())
            if (auto* window = qobject_cast<TFormAncestorForScale*>(child))
                result.append(window);
    // A kiosk that is also a workspace child is already listed; adding it twice would deliver each
    // card read twice.
    if (FKiosk && !result.contains(FKiosk.data()))
        result.append(FKiosk.data());
    return result;
}

IScaleWindow* TFormAncestorForScale::FindScaleWindow(qint32 scaleId) {
    for (IScaleWindow* window : ScaleWindows())
        if (window->GetScaleId() == scaleId)
            return window;
    return nullptr;
}

void TFormAncestorForScale::DeliverCardRead(const QString& cardText, const TCardUser* user) {
    for (IScaleWindow* window : ScaleWindows())
        window->CardRead(cardText, user);
}

void TFormAncestorForScale::SetKiosk(TFormAncestorForScale* kiosk) {
    FKiosk = kiosk;
}
