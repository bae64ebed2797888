#pragma once

#include <QList>

// The statistics of a set of weighings, shared by the report's statistics
// block and the detail view's statistics: count, sum, lowest, highest, mean,
// population standard deviation and, when limits are known, the split into
// too low, OK and too high. Each caller reads its own rows into values.
struct TStatisticsValue {
    double Value = 0;
    double Lower = 0; // the weighing's own limits, used only with limits
    double Upper = 0;
};

struct TStatisticsSummary {
    static constexpr double Tolerance = 1e-6;

    bool WithLimits = false;
    int Count = 0;
    double Sum = 0;
    double Lowest = 0;
    double Highest = 0;
    double Mean = 0;
    double StdDev = 0;
    int LowCount = 0;
    int OkCount = 0;
    int HighCount = 0;
    double LowSum = 0;
    double OkSum = 0;
    double HighSum = 0;

    // 0 when nothing was counted.
    double LowAverage() const { return LowCount > 0 ? LowSum / LowCount : 0; }
    double OkAverage() const { return OkCount > 0 ? OkSum / OkCount : 0; }
    double HighAverage() const { return HighCount > 0 ? HighSum / HighCount : 0; }
    double LowPercent() const { return Count > 0 ? 100.0 * LowCount / Count : 0; }
    double OkPercent() const { return Count > 0 ? 100.0 * OkCount / Count : 0; }
    double HighPercent() const { return Count > 0 ? 100.0 * HighCount / Count : 0; }

    // withLimits: the rows carry both limits; without, no split is made.
    static TStatisticsSummary Of(const QList<TStatisticsValue>& values, bool withLimits);
};
