/*
 * Reads the weighings of a period with one forward-only query and sorts the rows into two lists by
 * their deleted flag. The statement gains a condition for the scale and one for the weighing type
 * when the filter names them, and the same tests decide later which parameters are bound, so both
 * places must change together. Database errors go to the exception log and come back as false.
 */
#include "cServiceChartWeightingList.h"

#include "uExceptionHandler.h"
#include "uWeighingListQuery.h"

#include <QSqlQuery>

using namespace WeighingListQuery;

bool TServiceChartWeightingList::LoadChartWeighings(const TInputForRefreshList& filter,
                                                    TWeightingList& active, TWeightingList& deleted) {
    // Emptied before the connection is tested, so a failed call leaves no rows of an earlier one
    // behind.
    active.clear();
    deleted.clear();
    TConnectionFb* connection = OpenConnection();
    if (!connection)
        return false;
    QString sql =
        QStringLiteral("select * from WEIGHTING_SELECT_LIST(:DATE_START, :DATE_STOP, -1, :ID_UNIT_OUT) "
                       " where (WEIGHING_KIND <> 1) ");
    if (filter.IdScale > 0)
        sql += QStringLiteral(" and (ID_SCALE = :ID_SCALE) ");
    if (filter.IdWeightingType > 0)
        sql += QStringLiteral(" and (ID_WEIGHTING_TYPE = :ID_WEIGHTING_TYPE) ");
    sql += QStringLiteral(" order by creation_date asc");

    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(sql);
    query.bindValue(QStringLiteral(":DATE_START"), DateParam(filter.DateStart));
    query.bindValue(QStringLiteral(":DATE_STOP"), DateParam(filter.DateStop));
    query.bindValue(QStringLiteral(":ID_UNIT_OUT"), filter.IdUnitOut);
    if (filter.IdScale > 0)
        query.bindValue(QStringLiteral(":ID_SCALE"), filter.IdScale);
    if (filter.IdWeightingType > 0)
        query.bindValue(QStringLiteral(":ID_WEIGHTING_TYPE"), filter.IdWeightingType);
    if (!connection->Exec(query)) {
        TExceptionLog::Write(ErrorOf(query), QStringLiteral("EDatabaseError"),
                             QStringLiteral("TServiceChartWeightingList.LoadChartWeighings"));
        return false;
    }
    // Rows arrive in creation order and are appended, so each list keeps that order by itself.
    while (query.next()) {
        auto weighing = std::make_shared<TWeighting>();
        weighing->LoadBaseFields(query, true);
        weighing->SetIdScale(IntOf(query, "ID_SCALE"));
        weighing->SetIdWeightingType(IntOf(query, "ID_WEIGHTING_TYPE"));
        weighing->SetIsDeleted(BoolOf(query, "IS_DELETED"));
        weighing->SetValueNet(DoubleOf(query, "VALUE_NET"));
        weighing->SetValueGross(DoubleOf(query, "VALUE_GROSS"));
        weighing->SetValueTare(DoubleOf(query, "VALUE_TARE"));
        weighing->SetValueReal(DoubleOf(query, "VALUE_REAL"));
        weighing->SetIdUnit(IntOf(query, "ID_UNIT"));
        weighing->SetIsHandTare(BoolOf(query, "IS_HAND_TARE"));
        weighing->SetIdWeightingSeries(IntOf(query, "ID_WEIGHTING_SERIES"));
        // Cleared after the setters, so a weighing just read does not count as edited.
        weighing->SetIsModified(false);
        (weighing->IsDeleted() ? deleted : active).append(weighing);
    }
    return true;
}
