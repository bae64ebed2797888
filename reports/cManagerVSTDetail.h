#pragma once

#include "cItemWeighting.h"
#include "uReportStatistics.h"
#include "uResultRec.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class TWeightingVSTDetail;
class TWeightingAttribTypeValue;

// One row of a caption/value tree; group rows hold their rows as children.
class TItemWeightVSTDetail {
public:
    enum TKind { Group = 0, Identification = 1, DateTime = 2, Ordinary = 3 };

    TItemWeightVSTDetail(const QString& caption, const QVariant& value, int kind, bool bold)
        : Caption(caption), Value(value), Kind(kind), Bold(bold) {}

    // Longer than 40 characters or holding a line break.
    bool IsMultiLine() const;
    // Empty for null; a date-time as short date and short time.
    QString GetValueText() const;

    QString Caption;
    QVariant Value;
    int Kind = Ordinary;
    bool Bold = false;
    std::vector<std::unique_ptr<TItemWeightVSTDetail>> Children;
};
using TWeightVSTDetailRows = std::vector<std::unique_ptr<TItemWeightVSTDetail>>;

// One weighing's value for the statistics, already read from its source.
struct TStatisticsRow {
    qint32 IdScale = 0;
    qint32 LineKey = 0;
    qint32 IdUnit = 23;
    double Value = 0;
    QVariant Lower; // null: the row has no limit
    QVariant Upper;
    QString ElementName;
};

// The details of one weighing and the statistics of a set of weighings as
// caption/value rows.
class TManagerVSTDetail {
public:
    // Names and decimals the details show; the managers unless a test gives
    // its own.
    struct TLookups {
        std::function<int(qint32 idScale)> ScaleDecimals; // 0 for an unknown scale
        std::function<QString(qint32 idScale)> ScaleName;
        std::function<QString(qint32 idUser)> UserName;
        std::function<QString(qint32 idWeightingType)> WeightingTypeName;
        std::function<QString(qint32 idUnit)> UnitName;
        std::function<QString(qint32 kind)> WeighingKindName;
        // Attribute types flagged as lower and upper weight limit (0: none).
        std::function<qint32()> MinAttributeType;
        std::function<qint32()> MaxAttributeType;
    };
    static TLookups DefaultLookups();

    static void BuildWeighingDetails(const TWeightingVSTDetail* weighing,
                                     const QList<std::shared_ptr<TWeightingAttribTypeValue>>& attributeValues,
                                     TWeightVSTDetailRows& rows, const TPackChannelsList& channelPacks,
                                     bool modifiedMark = false, const TLookups& lookups = DefaultLookups());

    // The rows of a weighings grid (a model with the list's column names in
    // its header's ListKit::ColumnNameRole or display text), each in its
    // own unit. The limit values come from the columns of the
    // limit attribute types; a grid without both columns gives rows
    // without limits.
    static QList<TStatisticsRow> RowsOfGrid(const QAbstractItemModel& grid,
                                            const TLookups& lookups = DefaultLookups());

    // Statistics of the rows (skipping those of another scale or line when
    // the filter is above 0) into result and, when given, as tree rows.
    // The split by the limits is made only when every counted row has both.
    static void BuildStatistics(const QList<TStatisticsRow>& statisticsRows, TResultZQAvgRec& result,
                                TWeightVSTDetailRows* rows, qint32 targetUnit, qint32 lineFilter,
                                qint32 scaleFilter);
};
