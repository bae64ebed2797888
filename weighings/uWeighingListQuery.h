#pragma once

#include "cConnectionFb.h"
#include "uQueryValues.h"
#include "uResultRec.h"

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

// Joins the transaction the shared connection already runs (its caller
// commits) or runs one of its own, which Commit() ends and the destructor
// rolls back when Commit() was not reached.
class TTransactionScope {
public:
    explicit TTransactionScope(TConnectionFb& connection)
        : m_connection(connection), m_own(!connection.InTransaction()) {
        m_ok = !m_own || m_connection.BeginTransaction();
    }
    ~TTransactionScope() {
        if (m_own && m_ok && !m_done)
            m_connection.Rollback();
    }
    TTransactionScope(const TTransactionScope&) = delete;
    TTransactionScope& operator=(const TTransactionScope&) = delete;

    bool IsStarted() const { return m_ok; }
    bool IsOwn() const { return m_own; }
    bool Commit() {
        m_done = true;
        return !m_own || m_connection.Commit();
    }
    void Rollback() {
        m_done = true;
        if (m_own)
            m_connection.Rollback();
    }

private:
    TConnectionFb& m_connection;
    bool m_own;
    bool m_ok = false;
    bool m_done = false;
};

} // namespace WeighingListQuery
