#pragma once

class TConnectionFb;

// The transaction a save writes in. It joins the one the connection already
// runs (its owner commits or rolls back) or runs one of its own: Begin()
// starts it, Commit() ends it, and the destructor rolls back an own
// transaction that is still open, so an early return never leaves one behind.
class TTransactionScope {
public:
    explicit TTransactionScope(TConnectionFb& connection);
    ~TTransactionScope();
    TTransactionScope(const TTransactionScope&) = delete;
    TTransactionScope& operator=(const TTransactionScope&) = delete;

    bool Owns() const { return m_own; }
    // Starts the own transaction; true when joined or started.
    bool Begin();
    // Commits only an own transaction; true when joined or committed.
    bool Commit();
    // Rolls back only an own transaction.
    void Rollback();
    // Rolls back whatever runs, also a transaction the caller began: the rows
    // a failed save wrote so far must not be committed later.
    void RollbackAll();

private:
    TConnectionFb& m_connection;
    bool m_own;
};
