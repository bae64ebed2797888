#pragma once

#include "cItemDBBase.h"

#include <QList>
#include <QString>

#include <memory>

class QSqlRecord;

// One weighing of a series as its receipt and the series window read it:
// Id is the weighing, Name the series name, DateAuthor the weighing date.
// Texts start empty and numbers 0.
class TItemWeighingSeries : public TItemDBBase {
public:
    TItemWeighingSeries();

    // Fills the fields from a row of the series weighings query; rowNbr is
    // the row's place in the query (1, 2, ...). Nothing is modified after it.
    void LoadFrom(const QSqlRecord& row, qint32 rowNbr);

    qint32 RowNbr = 0;
    qint32 IdSeries = 0;
    double Gross = 0;
    double Tare = 0;
    double Net = 0;
    QString WeighingNbr;
    qint32 AlibiNbr = 0;
    qint32 AlibiNbr2 = 0;
    qint32 AmountCount = 0;
    qint32 IdUnit = 0;
    QString Operator;
    QString ProductNr;
    QString ProductName;
    QString ProductCode;
    QString CustomerNr;
    QString CustomerName;
    QString CustomerAddress;
    QString CustomerPostcode;
    QDateTime WeighingDate;
    QString DepotName;
    bool IsHand = false;
    QString ValDict1;

    // "<alibi>, <alibi 2>" when both are at least 1, else the one that is,
    // else empty.
    QString AlibiText() const;
    // Product number, code and name joined by single blanks.
    QString ProductText() const;
    // Customer number and name.
    QString CustomerText() const;
    // Product number and name.
    QString ShortProductText() const;
};

using TItemWeighingSeriesPtr = std::shared_ptr<TItemWeighingSeries>;
using TItemWeighingSeriesList = QList<TItemWeighingSeriesPtr>;

// A weighing row of the receipt's grouped model that owns the rows below it
// (a customer with its products, a product with its weighings).
class TItemCustSeries : public TItemWeighingSeries {
public:
    QList<std::shared_ptr<TItemCustSeries>> Rows;
};

using TItemCustSeriesPtr = std::shared_ptr<TItemCustSeries>;
