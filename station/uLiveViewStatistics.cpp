/*
 * Copies live-view weighings field by field into rows for the weighing statistics, without
 * filtering or calculating anything. ReadsLimits judges from the two limit attribute types whether
 * limits exist at all, and RowsOf takes such an answer as withLimits.
 */
#include "uLiveViewStatistics.h"

namespace LiveViewStatistics {

namespace {
bool IsListColumn(qint32 attributeType) {
    return attributeType >= 400 && attributeType <= 449;
}
} // namespace

bool ReadsLimits(qint32 minAttributeType, qint32 maxAttributeType) {
    return IsListColumn(minAttributeType) && IsListColumn(maxAttributeType);
}

QList<TStatisticsRow> RowsOf(const QList<TItemLiveViewWgt>& weighings, bool withLimits) {
    QList<TStatisticsRow> rows;
    rows.reserve(weighings.size());
    for (const TItemLiveViewWgt& weighing : weighings) {
        TStatisticsRow row;
        row.IdScale = weighing.IdScale;
        row.LineKey = weighing.LineKey;
        row.IdUnit = weighing.IdUnit;
        row.Value = weighing.ValueNet;
        // Without limits, Upper and Lower keep the values a new TStatisticsRow starts with.
        if (withLimits) {
            row.Upper = weighing.CustomValue1;
            row.Lower = weighing.CustomValue2;
        }
        row.ElementName = weighing.Custom9;
        rows.append(row);
    }
    return rows;
}

} // namespace LiveViewStatistics
