/*
 * Forwards transaction calls to the connection only when the scope owns the transaction.
 */
#include "uTransactionScope.h"

#include "cConnectionFb.h"

// Ownership is settled here, before Begin, and does not change afterwards.
TTransactionScope::TTransactionScope(TConnectionFb& connection)
    : m_connection(connection), m_own(!connection.InTransaction()) {}

TTransactionScope::~TTransactionScope() {
    if (m_own && m_connection.InTransaction())
        m_connection.Rollback();
}

bool TTransactionScope::Begin() {
    return !m_own || m_connection.BeginTransaction();
}

bool TTransactionScope::Commit() {
    return !m_own || m_connection.Commit();
}

void TTransactionScope::Rollback() {
    if (m_own)
        m_connection.Rollback();
}

void TTransactionScope::RollbackAll() {
    // Deliberately without the m_own test.
    m_connection.Rollback();
}
