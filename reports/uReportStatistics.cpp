/*
 * Works in two passes over the values: the first gathers count, sums, extremes and the split by
 * limits, the second needs the finished mean to add up the squared deviations.
 */
#include "uReportStatistics.h"

#include <cmath>

TStatisticsSummary TStatisticsSummary::Of(const QList<TStatisticsValue>& values, bool withLimits) {
    TStatisticsSummary s;
    s.WithLimits = withLimits;
    for (const TStatisticsValue& v : values) {
        if (s.Count == 0) {
            s.Lowest = v.Value;
            s.Highest = v.Value;
        } else {
            if (v.Value < s.Lowest - Tolerance)
                s.Lowest = v.Value;
            if (v.Value > s.Highest + Tolerance)
                s.Highest = v.Value;
        }
        ++s.Count;
        s.Sum += v.Value;
        if (!withLimits)
            continue;
        // Each value is judged by its own limits, and one on a limit is OK: with Lower 10,
        // 9.9999995 is OK and 9.9 too low.
        if (v.Value < v.Lower - Tolerance) {
            ++s.LowCount;
            s.LowSum += v.Value;
        } else if (v.Value > v.Upper + Tolerance) {
            ++s.HighCount;
            s.HighSum += v.Value;
        } else {
            ++s.OkCount;
            s.OkSum += v.Value;
        }
    }
    // An empty list leaves here with all figures 0, before the divisions by Count.
    if (s.Count == 0)
        return s;
    s.Mean = s.Sum / s.Count;
    double squares = 0;
    for (const TStatisticsValue& v : values)
        squares += (v.Value - s.Mean) * (v.Value - s.Mean);
    s.StdDev = std::sqrt(squares / s.Count);
    return s;
}
