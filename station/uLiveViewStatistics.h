#pragma once

#include "cItemLiveViewData.h"
#include "cManagerVSTDetail.h"

#include <QList>

// The live view's weighings as rows of the weighing statistics
// (TManagerVSTDetail::BuildStatistics): the net already in the view's unit,
// the scale and line, and the weighing's CUSTOM_9 as the product text.
namespace LiveViewStatistics {

// The live view reads a limit only from a custom list column (attribute
// types 400 to 449); with either limit type outside them the weighings
// carry no limits and are not split into low, within and high.
bool ReadsLimits(qint32 minAttributeType, qint32 maxAttributeType);

// One statistics row per weighing, in the weighings' order; their limits
// (upper in CustomValue1, lower in CustomValue2) only when withLimits.
QList<TStatisticsRow> RowsOf(const QList<TItemLiveViewWgt>& weighings, bool withLimits);

} // namespace LiveViewStatistics
