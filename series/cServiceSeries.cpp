/*
 * Reads and writes series through the stored procedures of the Firebird database. Procedures that
 * return rows go through SelectProcedureRows, the e-weighing ones through ExecuteProcedure, and
 * saving goes through TMasterDataSave, with a Commit once the writes have succeeded. The number
 * and prefix stored with a series come from its name in WriteSeries, and GetNextSeriesNbr reads
 * them back to propose the next name.
 */
#include "cServiceSeries.h"

#include "cConnectionFb.h"
#include "uHelpFunctions.h"
#include "uMasterDataAccess.h"
#include "uMasterDataSave.h"
#include "uMessageTexts.h"
#include "uSeriesWeighings.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

Q_LOGGING_CATEGORY(lcSeries, "vagomir.series")

TConnectionFb* OpenConnection() {
    // Gives null for a connection that exists but is not connected, so callers need only one test.
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected() ? connection : nullptr;
}

// Runs "execute procedure NAME(:A, ...)" with bound values; the query holds
// the returned values. False (logged) when it failed.
bool ExecuteProcedure(const QString& procedure, const QList<TProcParam>& params, QSqlQuery& query) {
    // The list order becomes the argument order: ID_SERIES and ID_SCALE give "(:ID_SERIES,
    // :ID_SCALE)". The procedure takes its arguments by position, so the pairs must stay in its
    // declared order even though values are bound by name.
    QStringList names;
    for (const TProcParam& param : params)
        names << QLatin1Char(':') + param.Name;
    if (!query.prepare(
            QStringLiteral("execute procedure %1(%2)").arg(procedure, names.join(QStringLiteral(", "))))) {
        qCWarning(lcSeries) << procedure << query.lastError().text();
        return false;
    }
    for (const TProcParam& param : params)
        query.bindValue(QLatin1Char(':') + param.Name, param.Value);
    // Not tested for null here: callers must have checked OpenConnection first.
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    if (!connection->Exec(query)) {
        qCWarning(lcSeries) << procedure << query.lastError().text();
        return false;
    }
    return true;
}

// The first returned row of a procedure, or nothing.
QSqlRecord FirstRow(const QString& procedure, const QList<TProcParam>& params, bool& ok) {
    QSqlRecord first;
    bool have = false;
    ok = SelectProcedureRows(procedure, params, [&](const QSqlQuery& row) {
        // Later rows are ignored. The record is a copy, so it stays valid after the query is gone.
        if (!have)
            first = row.record();
        have = true;
    });
    return have ? first : QSqlRecord();
}

// A null that still carries the integer type, for binding to a number parameter.
QVariant NullInt() {
    return QVariant(QMetaType::fromType<qint32>());
}

} // namespace

void TServiceSeries::GetProductionSeries(const QString& productionNr, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!OpenConnection())
        return;
    bool ok = false;
    const QSqlRecord row =
        FirstRow(QStringLiteral("QJ_PRODUCTION_SERIES_SELECT"), {{"PRODUCTION_NR", productionNr}}, ok);
    // A failed call and an unknown production number end alike, with IsOk not set by this method.
    if (!ok || row.isEmpty())
        return;
    result.ValueSerieID = row.value(QStringLiteral("ID_SERIE")).toInt();
    result.ValueID = row.value(QStringLiteral("ID_FORMULA")).toInt();
    result.ValueVar = row.value(QStringLiteral("FORMULA_NR")).toString();
    result.IsOk = true;
}

qint32 TServiceSeries::UpdateEweighingSeries(qint32 scaleId, qint32 seriesId) {
    if (!OpenConnection())
        return 0;
    QSqlQuery query(OpenConnection()->Connection());
    // The new ID comes back as a row, so next() must succeed before it is read. A result of 0
    // covers a missing connection, a failed call and no row.
    if (!ExecuteProcedure(QStringLiteral("EWEIGHING_SERIES_UPDATE"),
                          {{"ID_SERIES", seriesId}, {"ID_SCALE", scaleId}}, query) ||
        !query.next())
        return 0;
    return query.record().value(QStringLiteral("NEW_ID")).toInt();
}

bool TServiceSeries::SetEweighingSeriesCurrent(qint32 weighingId, qint32 scaleId, qint32 hourNbrWgt,
                                               double target, bool updateData, bool closeNbr) {
    if (!OpenConnection())
        return false;
    QSqlQuery query(OpenConnection()->Connection());
    // True says only that the procedure ran; no returned values are read.
    return ExecuteProcedure(QStringLiteral("EWEIGHING_SERIES_WGT_CURRENT"),
                            {{"ID_WGT", weighingId},
                             {"ID_SCALE", scaleId},
                             {"IS_CLOSE_NBR", closeNbr ? 1 : 0},
                             {"IS_UPDATE_DATA", updateData ? 1 : 0},
                             {"TARGET", target},
                             {"HOUR_NBR_WGT", hourNbrWgt}},
                            query);
}

bool TServiceSeries::FinishEweighingSeriesWeighing(qint32 weighingId, qint32 seriesId, qint32 customValue,
                                                   qint32 scaleId) {
    if (!OpenConnection())
        return false;
    QSqlQuery query(OpenConnection()->Connection());
    return ExecuteProcedure(QStringLiteral("EWEIGHING_SERIES_WGT_FINISH"),
                            {{"ID_WGT", weighingId},
                             {"ID_SERIES", seriesId},
                             {"ID_SCALE", scaleId},
                             {"CUSTOM_VALUE", customValue}},
                            query);
}

void TServiceSeries::FindSeriesByAttribute(qint32 attrTypeId, qint32 attrId, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!OpenConnection())
        return;
    bool ok = false;
    const QSqlRecord row = FirstRow(QStringLiteral("WEIGHTING_SERIES_SELECT_ATTR"),
                                    {{"ID_ATTR_TYPE", attrTypeId}, {"ID_ATTR", attrId}}, ok);
    if (!ok || row.isEmpty())
        return;
    result.ValueSerieID = row.value(QStringLiteral("ID_SERIES")).toInt();
    result.Value = row.value(QStringLiteral("WGT_COUNT")).toInt();
    result.Info = row.value(QStringLiteral("SERIE_NAME")).toString();
    result.IsOk = true;
}

bool TServiceSeries::LoadSeries(qint32 idIn, bool onlyActive, TWeighingSeriesList* list, bool onlyOne) {
    // Emptied before anything can fail, so the caller never keeps old rows after a false. A null
    // list is allowed and makes the call a plain test for existence.
    if (list)
        list->clear();
    if (!OpenConnection())
        return false;
    // Collected apart from the caller's list, so a read that fails midway hands out no partial
    // list.
    TWeighingSeriesList rows;
    const bool ok = SelectProcedureRows(
        QStringLiteral("WEIGHTING_SERIES_SELECT_LIST"),
        {{"ID_IN", idIn}, {"ONLY_ACTIVE", onlyActive ? 1 : 0}, {"ONLY_ONE", onlyOne ? 1 : 0}},
        [&rows](const QSqlQuery& row) {
            auto series = std::make_shared<TWeighingSeries>();
            series->LoadBaseFields(row);
            series->SetIsDeleted(row.record().value(QStringLiteral("IS_DELETED")).toInt() > 0);
            series->SetIsEnabled(row.record().value(QStringLiteral("IS_ACTIVE")).toInt() > 0);
            // Must come last: a new series starts enabled, so SetIsEnabled(false) for a closed one
            // marks it modified, and a freshly loaded row must not count as changed.
            series->SetIsModified(false);
            rows.append(series);
        });
    if (!ok)
        return false;
    if (list)
        *list = rows;
    // False therefore means either a failure or no matching series.
    return !rows.isEmpty();
}

QString TServiceSeries::GetNextSeriesNbr(qint32 formatNum) {
    // The prefix depends on the format and today's date. Without one there is no name to propose,
    // and the result is empty.
    const QString prefix = THelpFunctions::GetNumberPrefix(formatNum, Today());
    if (prefix.isEmpty())
        return QString();
    qint32 highest = -1;
    TConnectionFb* connection = OpenConnection();
    if (connection) {
        QSqlQuery query(connection->Connection());
        query.setForwardOnly(true);
        // The highest number under this prefix, compared without regard to case. Series whose name
        // did not fit the format have no NBR and are left out.
        query.prepare(QStringLiteral("select first 1 NBR from WEIGHTING_SERIES_SELECT_LIST(0, 0, 0) "
                                     "where (upper(FORMAT_NUM) = upper(:FORMAT_NUM)) and (NBR is not null) "
                                     "order by NBR desc"));
        query.bindValue(QStringLiteral(":FORMAT_NUM"), prefix);
        if (connection->Exec(query) && query.next())
            highest = query.value(0).toInt();
        else if (query.lastError().isValid())
            qCWarning(lcSeries) << "next series number" << query.lastError().text();
    }
    // With 7 as the highest number the result ends in 8. With no row found highest is still -1,
    // and the numbering starts at 1.
    return prefix + QString::number(highest <= 0 ? 1 : highest + 1);
}

bool TServiceSeries::LoadSeriesWeighings(qint32 weighingId, qint32 seriesId, qint32 resType, bool firstOnly,
                                         TItemWeighingSeriesList& list) {
    return TSeriesWeighings::Load(weighingId, seriesId, resType, firstOnly, list);
}

namespace {

// Splits the trimmed name into prefix and number under the given format. A name that does not fit
// is still saved, with NBR and FORMAT_NUM null, so it takes no part in the numbering. failIndex
// identifies the series to the save: its ID from SaveSeries, its row from SaveAllSeries.
bool WriteSeries(TMasterDataSave& save, TWeighingSeries& series, qint32 formatNum, const QDate& today,
                 qint32 failIndex) {
    const QString name = series.Name().trimmed();
    TFormatNumRec number;
    THelpFunctions::ParseFormattedNumber(name, formatNum, number, today);
    return save.Write(series, QStringLiteral("WEIGHTING_SERIES_INSERT_UPDATE"),
                      {{"ID", series.Id()},
                       {"NAME", name},
                       {"IS_ACTIVE", series.IsEnabled() ? 1 : 0},
                       {"IS_DELETED", series.IsDeleted() ? 1 : 0},
                       {"ID_USER", TMasterDataAccess::CurrentUserId()},
                       {"FORCE_INSERT", 0},
                       {"NBR", number.IsValid ? QVariant(number.Number) : NullInt()},
                       {"FORMAT_NUM", number.IsValid ? QVariant(number.Prefix) : NullVariant()}},
                      strtxtServiceSeries001(), failIndex);
}

} // namespace

void TServiceSeries::SaveSeries(TWeighingSeries& series, qint32 formatNum, TResultRec& result) {
    TMasterDataSave save(result);
    if (save.IsOpen() && WriteSeries(save, series, formatNum, Today(), series.Id()))
        save.Commit();
    // The ID is read after the write, because a new series gets its ID by being saved.
    if (result.IsOk)
        result.Value = series.Id();
}

void TServiceSeries::SaveAllSeries(qint32 formatNum, const TWeighingSeriesList& list, TResultRec& result) {
    TMasterDataSave save(result);
    if (!save.IsOpen())
        return;
    // Taken once, so a save that runs past midnight parses each name against the same date.
    const QDate today = Today();
    // Each row is handed over without a test of IsModified here. The first failure leaves before
    // Commit, so the rows already written are not committed either.
    for (int row = 0; row < list.size(); ++row)
        if (!WriteSeries(save, *list.at(row), formatNum, today, row))
            return;
    save.Commit();
}
