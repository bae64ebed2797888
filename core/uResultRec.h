#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Low / within / high counts and the spread of a group of weighings against
// their tolerance, shared by the station logic's averages and the live view.
struct TWeighingGroupStats {
    qint32 CountLow = 0;
    qint32 CountOk = 0;
    qint32 CountHigh = 0;
    double AvgLow = 0;
    double AvgOk = 0;
    double AvgHigh = 0;
    double AvgAll = 0;
    double PercentLow = 0;
    double PercentOk = 0;
    double PercentHigh = 0;
    double MinValue = 0;
    double MaxValue = 0;
    double StdDev = 0;
};

// Hourly averages and statistics of a group of weighings, carried inside
// TResultRec. A plain value type: copies are independent.
struct TResultZQAvgRec : TWeighingGroupStats {
    double SumNet = 0;
    QDateTime DateFirst;
    QDateTime DateLast;
    double HourDiff = 0;
    double HourAvg = 0;
    qint32 WgtAmount = 0;
    double WgtAvg = 0;
    qint32 IdOperatorValue = 0;
    QString OperatorValue;
    QString ProductValue;
    qint32 IdScale = 0;
    QString ScaleName;
    qint32 LineTag = 0;
    qint32 IdUnit = 0;

    void Clear() { *this = TResultZQAvgRec{}; }
    void Assign(const TResultZQAvgRec& source) { *this = source; }
};

// "Null" throughout the program is a null QVariant (QVariant::isNull() true,
// valid type), never the number 0 and never an invalid QVariant.
inline QVariant NullVariant() {
    return QVariant(QMetaType::fromType<QString>());
}

// Outcome of every manager and service operation. Operations fill it instead
// of throwing; windows read it and decide what to show.
struct TResultRec {
    qint32 Value = 0;
    qint32 CustomValue1 = 0;
    QString Info;
    bool IsOk = false;
    QString InfoMessage;
    QVariant ValueVar = NullVariant();
    qint32 ValueID = 0;
    qint32 ValueSerieID = 0;
    double ValueDbl_1 = 0;
    double ValueDbl_2 = 0;
    TResultZQAvgRec AvgRec;

    // The one-line form written to the scale log.
    QString ToLogLine() const;
};

// Passed to a modal window as an out-parameter: the window sets IsChanged when
// it saved or reloaded something the caller depends on.
class TItemObject {
public:
    qint32 Id = 0;
    QString Text;
    bool IsChanged = false;
};

// A "caption: value" line of a receipt print.
class TItemSimpleObject {
public:
    TItemSimpleObject() = default;
    TItemSimpleObject(const QString& caption, const QString& value) : Caption(caption), Value(value) {}

    QString Caption;
    QString Value;
    QString Extra1;
    QString Extra2;
};

// What a search window is asked to search: -1 weighings, 16 dictionary items,
// 21 elements; IdKind is the dictionary or element type (-8: weighing series).
class TInputSearchItem {
public:
    qint32 IdDataType = 0;
    qint32 IdKind = 0;
    bool OnlyActive = false;
    QString Text;
    qint32 ExtraValue = 0;

    void Assign(const TInputSearchItem& source) { *this = source; }
};
