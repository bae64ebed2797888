/*
 * Reads element lists and runs the production procedures of the weighing work. LoadElementList is
 * a plain select that builds shared elements row by row. The four procedure calls share one path:
 * reset the result, bind the parameters by name, run through RunInTransaction, and copy the
 * returned values to the caller once that has succeeded. The code here keeps nothing between
 * calls, so they need no fixed order.
 */
#include "cServiceElement.h"

#include "cConnectionFb.h"
#include "cManagerDbSettings.h"
#include "uHelpFunctions.h"

#include <QSqlError>
#include <QSqlQuery>

TServiceElement::TServiceElement(TConnectionFb* connection) : m_connection(connection) {}

// Looked up on each call instead of being stored in the constructor: a service built without a
// connection follows the program-wide instance, one built with a connection stays on it.
TConnectionFb* TServiceElement::Db() const {
    return m_connection ? m_connection : TConnectionFb::GetInstance();
}

// Falls back to the default for a missing, deleted or blank key, for text that is no whole number
// and for a negative one. " 412 " gives 412 and "0" gives 0, while "-5" and "abc" give 357.
qint32 TServiceElement::CustomValueAttrTypeId() {
    TManagerDbSettings settings(Db());
    TItemConfigDb item(QString::fromLatin1(CustomValueConfigKey));
    if (!settings.LoadConfigDb(item) || item.IsDeleted || item.ValueStr.trimmed().isEmpty())
        return DefaultCustomValueAttrTypeId;
    bool ok = false;
    const qint32 id = item.ValueStr.trimmed().toInt(&ok);
    return ok && id >= 0 ? id : DefaultCustomValueAttrTypeId;
}

// Without a connection the method returns before the clear, so the list keeps its earlier content.
// After the clear it holds only rows of this call.
void TServiceElement::LoadElementList(qint32 elementTypeId, TElementList& list, bool onlyActive,
                                      TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!Db()->IsConnected())
        return;
    list.clear();
    const qint32 customAttrTypeId = CustomValueAttrTypeId();
    QSqlQuery query(Db()->Connection());
    query.prepare(QStringLiteral("select * from ELEMENT_SELECT_LIST(0, :ID_ELEM_TYPE_IN, :ONLY_ACTIVE, "
                                 ":ID_ATTRIBUTE_TYPE, :ID_ATTRIBUTE_TYPE_2)"));
    query.bindValue(QStringLiteral(":ID_ELEM_TYPE_IN"), elementTypeId);
    query.bindValue(QStringLiteral(":ONLY_ACTIVE"), onlyActive ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), customAttrTypeId);
    query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE_2"), 0);
    if (!Db()->Exec(query)) {
        result.Info = query.lastError().text();
        return;
    }
    while (query.next()) {
        auto element = std::make_shared<TElement>();
        element->LoadBaseFields(query);
        element->SetIdElementType(query.value(QStringLiteral("ID_ELEMENT_TYPE")).toInt());
        element->SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        element->SetCode(query.value(QStringLiteral("CODE")).toString());
        const QVariant custom = query.value(QStringLiteral("CUSTOM_VALUE"));
        const QVariant custom1 = query.value(QStringLiteral("CUSTOM_VALUE_1"));
        element->SetCustomValue(custom.isNull() ? NullVariant() : custom);
        element->SetCustomValue1(custom1.isNull() ? NullVariant() : QVariant(custom1.toDouble()));
        // Comes last, after the setters: a row just read matches the database and must not count
        // as edited.
        element->SetIsModified(false);
        list.append(element);
    }
    // next() returns false at the end of the rows and on a fetch error alike, so lastError has to
    // tell a complete list from a broken one.
    if (query.lastError().isValid()) {
        result.Info = query.lastError().text();
        return;
    }
    result.IsOk = true;
}

namespace {

// Runs one production procedure in its own transaction and hands the row to
// read; false (rolled back, Info set) on any failure.
bool RunInTransaction(TConnectionFb* db, QSqlQuery& query, TResultRec& result,
                      const std::function<void(const QSqlQuery&)>& read) {
    if (!db->IsConnected())
        return false;
    // A transaction that is already open belongs to the caller. The call then joins it and leaves
    // commit and rollback to the caller, even after a failed procedure; ending it here would also
    // end the caller's earlier work.
    const bool own = !db->InTransaction();
    if (own && !db->BeginTransaction()) {
        result.Info = db->Connection().lastError().text();
        return false;
    }
    if (!db->Exec(query)) {
        result.Info = query.lastError().text();
        if (own)
            db->Rollback();
        return false;
    }
    // No row is not a failure: read is not called, the caller's variables keep their zeros, and
    // the outcome is an ID of 0 with IsOk true.
    if (query.next())
        read(query);
    query.finish();
    if (own && !db->Commit()) {
        // The text is taken before Rollback can replace the connection's last error.
        result.Info = db->Connection().lastError().text();
        db->Rollback();
        return false;
    }
    return true;
}

} // namespace

void TServiceElement::SelectFormulaActivity(const QString& productionNr, const QString& formulaName,
                                            TResultRec& result, bool withClose, qint32 idScale,
                                            qint32 idFormula) {
    THelpFunctions::InitResultRec(result);
    QSqlQuery query(Db()->Connection());
    query.prepare(
        QStringLiteral("EXECUTE PROCEDURE QJ_ACTIVITY_SELECT(:ID_FORMULA, :ID_SCALE, :FORMULA_NAME, "
                       ":WITH_CLOSE, :PRODUCTION_NR)"));
    query.bindValue(QStringLiteral(":ID_FORMULA"), idFormula);
    query.bindValue(QStringLiteral(":ID_SCALE"), idScale);
    query.bindValue(QStringLiteral(":FORMULA_NAME"), formulaName);
    query.bindValue(QStringLiteral(":WITH_CLOSE"), withClose ? 1 : 0);
    query.bindValue(QStringLiteral(":PRODUCTION_NR"), productionNr);
    // The row goes to a separate record because the commit comes after the read. If the commit
    // fails, result carries the error and none of the values of the rolled-back call.
    TResultRec read;
    result.IsOk = RunInTransaction(Db(), query, result, [&read](const QSqlQuery& q) {
        read.Value = q.value(QStringLiteral("ID_FORMULA_NEXT")).toInt();
        read.ValueID = q.value(QStringLiteral("ID_ACTIVITY_NEXT")).toInt();
        read.ValueSerieID = q.value(QStringLiteral("ID_WEIGHTING_SERIES")).toInt();
        read.ValueDbl_1 = q.value(QStringLiteral("TARGET")).toDouble();
        read.ValueDbl_2 = q.value(QStringLiteral("TOLERANCE")).toDouble();
    });
    if (result.IsOk) {
        result.Value = read.Value;
        result.ValueID = read.ValueID;
        result.ValueSerieID = read.ValueSerieID;
        result.ValueDbl_1 = read.ValueDbl_1;
        result.ValueDbl_2 = read.ValueDbl_2;
    }
}

void TServiceElement::GetFormulaElementId(const QString& formulaName, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    QSqlQuery query(Db()->Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE QJ_FORMULA_SELECT(:FORMULA_NAME)"));
    query.bindValue(QStringLiteral(":FORMULA_NAME"), formulaName);
    // Stays 0 when the procedure returns no row, so callers test IsOk first and ValueID second.
    qint32 id = 0;
    result.IsOk = RunInTransaction(Db(), query, result, [&id](const QSqlQuery& q) {
        id = q.value(QStringLiteral("ID_ELEMENT")).toInt();
    });
    if (result.IsOk)
        result.ValueID = id;
}

void TServiceElement::InsertEweighingElement(qint32 elementTypeId, const QString& name, double nominal,
                                             double density, qint32 tareType, bool withAdd,
                                             const TEweighingLimits& limits, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    QSqlQuery query(Db()->Connection());
    query.prepare(QStringLiteral(
        "EXECUTE PROCEDURE EWEIGHING_ELEMENT_INSERT(:ELEMENT_NAME, :ID_ELEMENT_TYPE, :ID_ATTR_TYPE, "
        ":ID_ELEMENT_SUBTYPE, :ID_ATTR_SUBTYPE, :ATTR_VALUE, :DENSITY, :TARE_TYPE, :TU2, :TU1, :TO1, :TO2, "
        ":WITH_ADD)"));
    query.bindValue(QStringLiteral(":ELEMENT_NAME"), name);
    query.bindValue(QStringLiteral(":ID_ELEMENT_TYPE"), elementTypeId);
    // The attribute types 51 and 25 and the subtype 200 are fixed here, not taken from the
    // arguments; the nominal quantity travels as ATTR_VALUE.
    query.bindValue(QStringLiteral(":ID_ATTR_TYPE"), 51);
    query.bindValue(QStringLiteral(":ID_ELEMENT_SUBTYPE"), 200);
    query.bindValue(QStringLiteral(":ID_ATTR_SUBTYPE"), 25);
    query.bindValue(QStringLiteral(":ATTR_VALUE"), nominal);
    query.bindValue(QStringLiteral(":DENSITY"), density);
    query.bindValue(QStringLiteral(":TARE_TYPE"), tareType);
    query.bindValue(QStringLiteral(":TU2"), limits.TU2);
    query.bindValue(QStringLiteral(":TU1"), limits.TU1);
    query.bindValue(QStringLiteral(":TO1"), limits.TO1);
    query.bindValue(QStringLiteral(":TO2"), limits.TO2);
    query.bindValue(QStringLiteral(":WITH_ADD"), withAdd ? 1 : 0);
    qint32 id = 0;
    result.IsOk = RunInTransaction(
        Db(), query, result, [&id](const QSqlQuery& q) { id = q.value(QStringLiteral("NEW_ID")).toInt(); });
    // Set only after RunInTransaction has succeeded, so the caller does not receive the ID of a
    // product whose insert was rolled back.
    if (result.IsOk)
        result.ValueID = id;
}

void TServiceElement::SelectEweighingWeighingCounts(qint32 idElement, qint32 idLine,
                                                    TEweighingCountsRec& counts, int decimals,
                                                    const QString& lineName, const QString& batchNr,
                                                    qint32 idSeries, qint32 idScale, qint32 idQuantity,
                                                    TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // Cleared before the call, so after a failure the caller sees zeros and not the counters of an
    // earlier product.
    counts = TEweighingCountsRec{};
    QSqlQuery query(Db()->Connection());
    query.prepare(
        QStringLiteral("EXECUTE PROCEDURE EWEIGHTING_WGT_PARAM_COUNT(:ID_ELEMENT, :ID_LINE, :ID_QUANTITY, "
                       ":BATCH_NBR, :ID_SCALE, :ID_SERIES_IN, :LINE_NAME_IN)"));
    query.bindValue(QStringLiteral(":ID_ELEMENT"), idElement);
    query.bindValue(QStringLiteral(":ID_LINE"), idLine);
    query.bindValue(QStringLiteral(":ID_QUANTITY"), idQuantity);
    query.bindValue(QStringLiteral(":BATCH_NBR"), batchNr);
    query.bindValue(QStringLiteral(":ID_SCALE"), idScale);
    query.bindValue(QStringLiteral(":ID_SERIES_IN"), idSeries);
    query.bindValue(QStringLiteral(":LINE_NAME_IN"), lineName);
    TEweighingCountsRec read;
    // Used for the average, the target and the sums; the counts are whole numbers already. A
    // negative decimals switches the rounding off: -1 hands 12.3456 on as it is, while 2 rounds it
    // to two places.
    auto round = [decimals](double v) {
        return decimals < 0 ? v : THelpFunctions::RoundToDecimals(decimals, v);
    };
    result.IsOk = RunInTransaction(Db(), query, result, [&](const QSqlQuery& q) {
        read.WgtCount = q.value(QStringLiteral("WGT_COUNT")).toInt();
        read.MaxWgtCount = q.value(QStringLiteral("MAX_WGT_COUNT")).toInt();
        read.CurrentWgtCount = q.value(QStringLiteral("CURRENT_WGT_COUNT")).toInt();
        read.IdSeries = q.value(QStringLiteral("ID_SERIES")).toInt();
        read.WgtCountAvg = round(q.value(QStringLiteral("WGT_COUNT_AVG")).toDouble());
        read.WgtTarget = round(q.value(QStringLiteral("WGT_TARGET")).toDouble());
        read.WgtSum = round(q.value(QStringLiteral("WGT_SUM")).toDouble());
        read.CurrentWgtSum = round(q.value(QStringLiteral("CURRENT_WGT_SUM")).toDouble());
    });
    if (result.IsOk)
        counts = read;
}
