#pragma once

#include <QString>

class QWidget;

// Gives the main window what it needs of the scale station: the active
// scales for its ribbon and the opening of a scale window (an open one is
// brought to the front). The main window cannot see this area itself.
void InstallStationShellHooks();

// The hook's work: nullptr for an unknown or inactive scale.
QWidget* OpenScaleWindow(qint32 scaleId, const QString& caption);

// The main window's "DO WEIGHING": every enabled scale window of the
// workspace (not the kiosk) runs its own weighing command, as its button
// would; a window without a live reading stores nothing and says so.
// Returns how many windows were asked.
int WeighOnEveryScaleWindow();
