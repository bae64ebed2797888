#pragma once

#include "cItemDBBase.h"

#include <QList>
#include <QString>

#include <memory>

// A measurement series (table WEIGHTING_SERIES): a named batch of weighings,
// open while IsEnabled. Its number and numbering prefix (NBR, FORMAT_NUM)
// are written by the service from the name.
class TWeighingSeries : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE SetIsEnabled)
public:
    // A new series is open.
    TWeighingSeries();

    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value);

private:
    bool m_isEnabled = true;
};

using TWeighingSeriesPtr = std::shared_ptr<TWeighingSeries>;
using TWeighingSeriesList = QList<TWeighingSeriesPtr>;

// The series chart: one line per series, points in the order they were added.
struct TWeighingSeriesValue {
    double X = 0;
    double Y = 0;
};

struct TWeighingChartSeries {
    QString Name;
    qint32 Id = 0;
    QList<TWeighingSeriesValue> Values;
};

struct TWeighingSeriesForChart {
    // X axis: 0 none, -1 running number, -2 weighing date, above 0 the
    // numeric attribute type.
    static constexpr qint32 AxisNone = 0;
    static constexpr qint32 AxisRunningNumber = -1;
    static constexpr qint32 AxisWeighingDate = -2;

    qint32 IdWeightingType = 0;
    qint32 AxisChoice = AxisNone;
    QString Text;
    QList<TWeighingChartSeries> Series;
};
