#pragma once

#include "cItemDBBase.h"
#include "uResultRec.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

// The rows the live production view and the production-line functions of
// the scale window exchange with the station logic.

// One row of the live-view preview: a scale, an operator or a production
// line with today's figures. Weights are in the unit the view shows.
struct TItemLiveViewPreview : TWeighingGroupStats {
    qint32 KeyId = 0;    // the scale ID
    qint32 SecondId = 0; // ordering key of the operator modes
    QString ScaleName;
    QString OperatorName;
    QString ProductName;
    double HourAvg = 0;
    double SumNet = 0;
    qint32 WgtAmount = 0;
    double SecondOrder = 0; // second ordering key of the operator modes
    qint32 LineNr = 0;
};
using TItemLiveViewPreviewPtr = std::shared_ptr<TItemLiveViewPreview>;
using TItemLiveViewPreviewList = QList<TItemLiveViewPreviewPtr>;

// One weighing of today's live data.
struct TItemLiveViewWgt {
    qint32 Id = 0;
    qint32 IdUnit = 0;
    qint32 IdScale = 0;
    qint32 LineKey = 0; // the weighing's INT_9
    QString ElementName;
    double ValueNet = 0;
    double CustomValue1 = 0;
    double CustomValue2 = 0;
    QString Custom6;
    QString Custom9;
};

// One production line of the live data.
struct TItemLiveViewLine {
    qint32 IdScale = 0;
    qint32 LineKey = 0;
    QString ElementName;
};

// One e-weighing line row of the live view.
struct TItemEweighingLineLV {
    qint32 Id = 0;
    qint32 LineNr = 0;
    QString BatchNbr;
    QString Product;
    double Target = 0;
    double Average = 0;
    double LastAverage = 0;
    qint32 WgtCount = 0;
    // Over T1, over T2, under T1 and under T2 together.
    qint32 ErrorCount = 0;
    QDateTime StartDate;
};

// The last production data of a scale's line.
class TItemEweighingLastData : public TItemDBBase {
    Q_OBJECT
public:
    explicit TItemEweighingLastData(QObject* parent = nullptr) : TItemDBBase(parent) {}

    // Every field, the base fields included.
    void Assign(const TItemEweighingLastData& source) {
        AssignBase(source);
        IdScale = source.IdScale;
        IdSeries = source.IdSeries;
        IdProduct = source.IdProduct;
        IdWeighing = source.IdWeighing;
        IdLine = source.IdLine;
        LineNr = source.LineNr;
        ProductName = source.ProductName;
        BatchNbr = source.BatchNbr;
        ProductVolume = source.ProductVolume;
        StartDate = source.StartDate;
        TareType = source.TareType;
        Density = source.Density;
    }

    qint32 IdScale = 0;
    qint32 IdSeries = 0;
    qint32 IdProduct = 0;
    qint32 IdWeighing = 0;
    qint32 IdLine = 0;
    qint32 LineNr = 0;
    QString ProductName;
    QString BatchNbr;
    double ProductVolume = 0;
    QDateTime StartDate;
    qint32 TareType = 0;
    double Density = 0;
};
