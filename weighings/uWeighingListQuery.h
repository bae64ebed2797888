#pragma once

#include "cConnectionFb.h"
#include "uQueryValues.h"
#include "uResultRec.h"
#include "uTransactionScope.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// Small helpers the weighing-list services share: the shared connection
// when it is open, dates as list procedures take them, typed reads of a
// row, and a transaction that is either the caller's or the operation's own.
namespace WeighingListQuery {

// The shared connection when it is open, else nullptr (reads are skipped).
inline TConnectionFb* OpenConnection() {
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected() ? connection : nullptr;
}

// A date of 0 (an invalid QDateTime) travels as Null: an open bound.
inline QVariant DateParam(const QDateTime& value) {
    return value.isValid() ? QVariant(value) : QVariant(QMetaType::fromType<QDateTime>());
}

using QueryValues::BoolOf;
using QueryValues::DoubleOf;
using QueryValues::IntOf;
using QueryValues::TextOf;
inline QString ErrorOf(const QSqlQuery& query) {
    const QSqlError error = query.lastError();
    return error.text().trimmed().isEmpty() ? QStringLiteral("Database error") : error.text();
}

} // namespace WeighingListQuery
