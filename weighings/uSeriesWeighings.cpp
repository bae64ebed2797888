/*
 * Reads the rows of a weighing series through a select procedure and turns each record into a
 * shared item numbered by its place in the list.
 */
#include "uSeriesWeighings.h"

#include "uMasterDataSave.h"

#include <QSqlRecord>

bool TSeriesWeighings::Load(qint32 idWeighing, qint32 idSeries, qint32 resType, bool firstOnly,
                            TItemWeighingSeriesList& list) {
    list.clear();
    const QString procedure = QStringLiteral("WEIGHTING_SELECT_FOR_SERIES");
    const bool ok = SelectProcedureRows(
        procedure, {{"ID_WEIGHTING", idWeighing}, {"ID_SERIES_IN", idSeries}, {"RES_TYPE", resType}},
        [&list, firstOnly](const QSqlQuery& row) {
            // The row callback returns nothing that could stop the read, so later rows are merely
            // skipped.
            if (firstOnly && !list.isEmpty())
                return;
            auto item = std::make_shared<TItemWeighingSeries>();
            item->LoadFrom(row.record(), qint32(list.size()) + 1);
            list.append(item);
        });
    return CompleteOrEmpty(ok, list);
}
