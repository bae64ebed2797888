#pragma once

#include "cItemDBBase.h"

#include <QList>

#include <memory>

// Where master data reads weighing series from. Series belong to the
// weighing records above master data, so the series manager installs itself
// here at start-up; until one is installed every series list is empty.
class TSeriesSource {
public:
    virtual ~TSeriesSource() = default;

    // Fills list (emptied first) with the series that are not deleted: the
    // active ones (every one when onlyActive is false) plus the series idIn,
    // ordered by upper-case name; each item carries the series' ID and name.
    // True when a row was read.
    virtual bool LoadSeries(qint32 idIn, bool onlyActive, QList<std::shared_ptr<TItemDBBase>>& list) = 0;

    // The installed source (not owned); nullptr uninstalls.
    static void Install(TSeriesSource* source);
    static TSeriesSource* Installed();
};
