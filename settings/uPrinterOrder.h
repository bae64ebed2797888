#pragma once

#include <QStringList>

// The printer order kept in the settings: the stored names that are still
// installed, in their stored order, then the installed printers not stored
// yet, in the system's order. Names are compared without regard to case.
QStringList OrderPrinters(const QStringList& stored, const QStringList& installed);
