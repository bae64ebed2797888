#pragma once

#include "cItemSendElemToInd.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QMdiSubWindow;
class TCardUser;

using TElementSendList = std::vector<std::unique_ptr<TElementSendToInd>>;

// What the main window and the send-elements window need of any window that
// stands for one scale (the scale window, the touch kiosk): find it by its
// scale, hand it a card read, send element tables to its indicator.
class IScaleWindow {
public:
    virtual ~IScaleWindow() = default;
    virtual qint32 GetScaleId() const = 0;
    // A card read on the application's own reader; user may be null.
    virtual void CardRead(const QString& cardText, const TCardUser* user) = 0;
    // Rows being sent to the indicator; 0 when nothing is sent.
    virtual int SendElementsToIndicator(qint32 tableNr, const TElementSendList& list) = 0;
    // Kept for windows that refresh on request; the scale windows ignore it.
    virtual void ScaleWindowNotify() = 0;
};

// Base of the scale windows: a widget hosted in the main window's MDI
// workspace whose close query can be overridden by CloseForced, plus the
// look-ups the main window makes over all scale windows.
class TFormAncestorForScale : public QWidget, public IScaleWindow {
    Q_OBJECT
public:
    explicit TFormAncestorForScale(QWidget* parent = nullptr);

    // Closes the window even when its scale may not be closed by the user.
    void CloseForced();
    bool IsCloseForced() const { return FForcedClose; }
    // The close query's part: whether the close was forced; clears the flag.
    bool TakeForcedClose();

    // The MDI frame that hosts the window; null outside the workspace.
    QMdiSubWindow* SubWindow() const;
    // Puts the window into the main window's workspace (or shows it alone).
    void ShowInWorkspace();
    // Shows and raises the window (restoring a minimised frame).
    void BringToFront();

    // Every scale window in the workspace, then the kiosk when there is one.
    static QList<IScaleWindow*> ScaleWindows();
    // The window of that scale; null when none is open.
    static IScaleWindow* FindScaleWindow(qint32 scaleId);
    // Hands a card read to every scale window.
    static void DeliverCardRead(const QString& cardText, const TCardUser* user);
    // The touch kiosk registers itself here (at most one exists).
    static void SetKiosk(TFormAncestorForScale* kiosk);

private:
    bool FForcedClose = false;
    static QPointer<TFormAncestorForScale> FKiosk;
};
