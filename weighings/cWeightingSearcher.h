#pragma once

#include "cItemDBBase.h"

#include <QTime>

// What the weighings list searches for; the list window binds its search
// controls to these properties by name.
class TWeightingSearcher : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool WithIdWeighting MEMBER WithIdWeighting)
    Q_PROPERTY(QString WeightingNbr MEMBER WeightingNbr)
    Q_PROPERTY(QString SearchText MEMBER SearchText)
    Q_PROPERTY(bool WithDates MEMBER WithDates)
    Q_PROPERTY(bool WithHours MEMBER WithHours)
    Q_PROPERTY(QTime HourStart MEMBER HourStart)
    Q_PROPERTY(QTime HourStop MEMBER HourStop)
public:
    explicit TWeightingSearcher(QObject* parent = nullptr) : TItemDBBase(parent) {}

    // Search by weighing number instead of words.
    bool WithIdWeighting = false;
    QString WeightingNbr;
    QString SearchText;
    // Restrict the search to the list's date range.
    bool WithDates = true;
    // Restrict it to a time of day: after HourStart, up to HourStop.
    bool WithHours = false;
    QTime HourStart = QTime(0, 0);
    QTime HourStop = QTime(0, 0);
};
