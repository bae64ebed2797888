/*
 * Builds a tab widget whose pages hold framed groups of tool buttons, looked up by name. AddGroup
 * makes a page on first use and a large-button bar in it, and AddSmallColumn hangs vertical bars
 * beside that bar in the same frame, so the group must exist first. Each bar is watched by
 * eventFilter, which has FitGroup recompute its minimum width after its actions change.
 */
#include "uRibbon.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

TRibbon::TRibbon(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("ribbon"));
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QToolBar* TRibbon::AddGroup(const QString& tabName, const QString& tabCaption, const QString& groupName,
                            const QString& groupCaption) {
    // Groups are found by their own name alone, whatever the tab, so a name must be unique in the
    // whole ribbon. A repeated call changes no captions.
    if (QToolBar* existing = FGroups.value(groupName))
        return existing;
    QWidget* page = FTabs.value(tabName);
    if (!page) {
        page = new QWidget(this);
        page->setObjectName(tabName);
        auto* layout = new QHBoxLayout(page);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->setSpacing(6);
        layout->addStretch(1);
        addTab(page, tabCaption);
        FTabs.insert(tabName, page);
    }
    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* groupLayout = new QVBoxLayout(frame);
    groupLayout->setContentsMargins(2, 2, 2, 2);
    groupLayout->setSpacing(0);
    auto* bar = new QToolBar(groupCaption, frame);
    bar->setObjectName(groupName);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setMovable(false);
    auto* caption = new QLabel(groupCaption, frame);
    caption->setAlignment(Qt::AlignCenter);
    caption->setEnabled(false);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(0);
    buttons->addWidget(bar);
    groupLayout->addLayout(buttons);
    groupLayout->addWidget(caption);
    auto* pageLayout = static_cast<QHBoxLayout*>(page->layout());
    // The page ends in a stretch that keeps the groups to the left, so each new frame goes in just
    // before it: the first at index 0, the second at 1.
    pageLayout->insertWidget(pageLayout->count() - 1, frame);
    FGroups.insert(groupName, bar);
    FGroupCaptions.insert(groupName, caption);
    bar->installEventFilter(this);
    return bar;
}

void TRibbon::SetCaptions(const QString& tabName, const QString& tabCaption, const QString& groupName,
                          const QString& groupCaption) {
    if (QWidget* page = FTabs.value(tabName))
        setTabText(indexOf(page), tabCaption);
    // The group's small columns share its frame and its title.
    if (QToolBar* bar = FGroups.value(groupName))
        for (QToolBar* member : std::as_const(FGroups))
            if (member->parentWidget() == bar->parentWidget())
                member->setWindowTitle(groupCaption);
    if (QLabel* caption = FGroupCaptions.value(groupName))
        caption->setText(groupCaption);
}

QToolBar* TRibbon::AddSmallColumn(const QString& groupName, const QString& columnName) {
    if (QToolBar* existing = FGroups.value(columnName))
        return existing;
    QToolBar* group = FGroups.value(groupName);
    if (!group)
        return nullptr;
    QWidget* frame = group->parentWidget();
    // Relies on AddGroup putting the button layout into the frame first, above the caption.
    auto* buttons = static_cast<QHBoxLayout*>(frame->layout()->itemAt(0)->layout());
    auto* column = new QToolBar(group->windowTitle(), frame);
    column->setObjectName(columnName);
    column->setOrientation(Qt::Vertical);
    column->setIconSize(QSize(16, 16));
    column->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    column->setMovable(false);
    buttons->addWidget(column, 0, Qt::AlignTop);
    FGroups.insert(columnName, column);
    column->installEventFilter(this);
    return column;
}

void TRibbon::SetActiveTab(const QString& tabName) {
    if (QWidget* page = FTabs.value(tabName))
        setCurrentWidget(page);
}

void TRibbon::ClearGroup(const QString& groupName, int keepFirst) {
    QToolBar* bar = FGroups.value(groupName);
    if (!bar)
        return;
    // Works on a copy, since removeAction() changes the bar's own list.
    const QList<QAction*> actions = bar->actions();
    for (int i = keepFirst; i < actions.size(); ++i) {
        bar->removeAction(actions[i]);
        // Only actions that belong to the bar are destroyed; those owned elsewhere are just taken
        // off and live on.
        if (actions[i]->parent() == bar)
            delete actions[i];
    }
}

QList<QAction*> TRibbon::GroupActions(const QString& groupName) const {
    QToolBar* bar = FGroups.value(groupName);
    return bar ? bar->actions() : QList<QAction*>();
}

bool TRibbon::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ActionChanged:
        if (auto* bar = qobject_cast<QToolBar*>(watched))
            QMetaObject::invokeMethod(
                bar, [bar] { FitGroup(bar); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QTabWidget::eventFilter(watched, event);
}

void TRibbon::FitGroup(QToolBar* bar) {
    int width = 0;
    int count = 0;
    const bool column = bar->orientation() == Qt::Vertical;
    for (QAction* action : bar->actions()) {
        // Long captions take two lines under the icon, as ribbons do.
        const QString text = action->text();
        // A caption that already has a line break is left alone, so repeated runs do not split it
        // again.
        if (!column && text.size() > 12 && !action->iconText().contains(QLatin1Char('\n'))) {
            // Splits at the space nearest the middle. "Print the whole list" has 20 characters and
            // spaces at 9 and 15 around the middle 10, so it breaks after "the". Without a space
            // split is -1 and the caption stays on one line.
            const int middle = static_cast<int>(text.size()) / 2;
            const int before = static_cast<int>(text.lastIndexOf(QLatin1Char(' '), middle));
            const int after = static_cast<int>(text.indexOf(QLatin1Char(' '), middle));
            const int split = before < 0  ? after
                              : after < 0 ? before
                                          : (middle - before <= after - middle ? before : after);
            if (split > 0) {
                const QSignalBlocker blocker(action);
                action->setIconText(text.left(split) + QLatin1Char('\n') + text.mid(split + 1));
            }
        }
        QWidget* button = bar->widgetForAction(action);
        if (!action->isVisible() || !button)
            continue;
        // Buttons in a column lie under each other, so the widest counts; in a row their widths
        // add up.
        width = column ? std::max(width, button->sizeHint().width()) : width + button->sizeHint().width();
        ++count;
    }
    const QMargins margins = bar->contentsMargins();
    const int spacing = bar->layout() ? bar->layout()->spacing() : 0;
    const int gaps = column ? 2 : count + 1;
    // Three buttons of 60 with spacing 2 and no margins give 180 + 8 + 40 = 228; a column whose
    // widest button is 90 gives 90 + 4 + 8 = 102.
    bar->setMinimumWidth(width + spacing * gaps + margins.left() + margins.right() + (column ? 8 : 40));
}
