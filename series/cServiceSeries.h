#pragma once

#include "cItemSeries.h"
#include "cItemWeighingSeries.h"
#include "uResultRec.h"

#include <QDate>
#include <QString>

#include <functional>

// Database access of series and series weighings on the shared connection.
// Without an open connection every operation does nothing (reads read
// nothing, the result says why). Writes run in a transaction of their own
// unless one already runs on the connection.
class TServiceSeries {
public:
    using TToday = std::function<QDate()>;

    // The day the numbering prefix belongs to; today unless a test sets one.
    void SetToday(TToday today) { today_ = std::move(today); }
    QDate Today() const { return today_ ? today_() : QDate::currentDate(); }

    // The series of a formula production: ValueSerieID the series, ValueID
    // the formula, ValueVar its number.
    void GetProductionSeries(const QString& productionNr, TResultRec& result);
    // Ends the series on the scale; the series ID, 0 on failure.
    qint32 UpdateEweighingSeries(qint32 scaleId, qint32 seriesId);
    // True when the procedure ran.
    bool SetEweighingSeriesCurrent(qint32 weighingId, qint32 scaleId, qint32 hourNbrWgt, double target,
                                   bool updateData, bool closeNbr);
    bool FinishEweighingSeriesWeighing(qint32 weighingId, qint32 seriesId, qint32 customValue,
                                       qint32 scaleId);
    // The active series of the newest weighing whose attribute holds the
    // element: ValueSerieID, Value its weighing count, Info its name.
    void FindSeriesByAttribute(qint32 attrTypeId, qint32 attrId, TResultRec& result);

    // Not deleted series (only open ones when onlyActive) plus idIn, ordered
    // by upper-case name; with onlyOne just the series idIn. list is emptied
    // first; without a list only whether a row exists is answered. True when
    // a row was read.
    bool LoadSeries(qint32 idIn, bool onlyActive, TWeighingSeriesList* list, bool onlyOne);

    // "<prefix><highest number of the prefix + 1>" for numbering format 0
    // (prefix "yyyy/mm/dd/" of today), empty for every other format.
    QString GetNextSeriesNbr(qint32 formatNum);

    // The weighings of a series (TSeriesWeighings::Load).
    bool LoadSeriesWeighings(qint32 weighingId, qint32 seriesId, qint32 resType, bool firstOnly,
                             TItemWeighingSeriesList& list);

    // Writes the series when it is modified; joins a transaction that runs
    // on the connection (its owner commits) or runs its own. A name another
    // open series has fails with "Series named %s already exists in the
    // database!"; a series in use that was to be deleted is kept,
    // deactivated, with the deactivation remark in InfoMessage.
    void SaveSeries(TWeighingSeries& series, qint32 formatNum, TResultRec& result);
    // Every modified series in one transaction, all or nothing: on a failure
    // Value is the failing row and every series keeps the ID and modified
    // flag it had, so the same rows are written again next time.
    void SaveAllSeries(qint32 formatNum, const TWeighingSeriesList& list, TResultRec& result);

private:
    TToday today_;
};
