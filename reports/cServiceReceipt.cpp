/*
 * Gathers the data of one stored weighing for a receipt. A query of its own first proves that the
 * weighing exists and reads three values the general loader leaves out; then the loader fills the
 * weighing, and the hand-tare flag is put on top. The outcome is reported through result, which
 * has to be checked before the objects are used.
 */
#include "cServiceReceipt.h"

#include "cConnectionFb.h"
#include "uBarcodeReceipt.h"
#include "uHelpFunctions.h"
#include "uQueryValues.h"
#include "uResultRec.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

using QueryValues::BoolOf;
using QueryValues::TextOf;

TServiceReceipt::TServiceReceipt(TConnectionFb* connection)
    : m_connection(connection), m_weighings(connection) {}

// Null when there is no connection or it is not open, so callers need just one test.
TConnectionFb* TServiceReceipt::Db() const {
    TConnectionFb* connection = m_connection ? m_connection : TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected() ? connection : nullptr;
}

void TServiceReceipt::LoadWeighing(TCustomScaleWeighing& scale, TBarcodeReceiptItem& barcode,
                                   TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TCustomWeighting& weighing = scale.WeightingItem;
    const qint32 id = weighing.Id();
    TConnectionFb* connection = Db();
    if (!connection) {
        result.Info = QCoreApplication::translate("TServiceReceipt", "No database connection");
        return;
    }
    // The weighing loader does not read the hand-tare flag nor the product
    // code and name the lists derive; they come with the check that the
    // weighing exists at all.
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT COALESCE(W.IS_HAND_TARE, 0) AS IS_HAND_TARE, C.VAL_06 AS CUSTOM_6, "
                       "C.TXT_9 AS CUSTOM_9 FROM WEIGHTINGS W "
                       "LEFT JOIN WEIGHT_ATTR_CUSTOM_VAL C ON C.ID_WEIGHTING = W.ID WHERE W.ID = :ID"));
    query.bindValue(QStringLiteral(":ID"), id);
    if (!connection->Exec(query)) {
        result.Info = query.lastError().text().trimmed();
        return;
    }
    // The custom values are joined with a LEFT JOIN, so a weighing without them still gives a row;
    // no row means that the weighing itself is absent.
    if (!query.next()) {
        result.Info =
            QCoreApplication::translate("TServiceReceipt", "There is no weighing with ID %1.").arg(id);
        return;
    }
    const bool handTare = BoolOf(query, "IS_HAND_TARE");
    barcode.ProductCode = TextOf(query, "CUSTOM_6");
    barcode.ProductName = TextOf(query, "CUSTOM_9");
    // Releases the cursor before the loader runs its own queries on the same connection.
    query.finish();

    m_weighings.LoadWeighing(scale, false, result);
    if (!result.IsOk)
        return;
    // Set after the load, so the loader can't overwrite it; the modified flag is then cleared
    // because the value came from the database and is no change by the user.
    weighing.SetIsHandTare(handTare);
    weighing.SetIsModified(false);
}
