#pragma once

#include <QString>

class QWidget;

// Gives the main window what it needs of the scale station: the active
// scales for its ribbon and the opening of a scale window (an open one is
// brought to the front). The main window cannot see this area itself.
void InstallStationShellHooks();

// The hook's work: nullptr for an unknown or inactive scale.
QWidget* OpenScaleWindow(qint32 scaleId, const QString& caption);
