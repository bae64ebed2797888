#pragma once

#include "uFbClient.h"
#include "uHelpFunctions.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ibase.h>
#include <vector>

// Why a client-library call failed, sorted by what a writer does about it.
struct TFbError {
    enum class TKind {
        None,
        // Another transaction changed or holds the row (update conflict,
        // deadlock): a new transaction sees its rows.
        Conflict,
        // The lock stayed held for the whole lock time-out.
        LockTimeout,
        // A unique key another transaction wrote first.
        DuplicateKey,
        // The server or the attachment is gone.
        ConnectionLost,
        // The operation was cancelled (fb_cancel_operation).
        Cancelled,
        // The database file is in read-only mode: no writer can store until
        // an administrator changes it back.
        ReadOnly,
        Other,
    };
    TKind Kind = TKind::None;
    ISC_LONG SqlCode = 0;
    // Firebird's own text: for the log, never for the operator.
    QString Text;

    bool IsValid() const { return Kind != TKind::None; }
    // Gone once the other transaction ends: worth a new transaction.
    bool IsTransient() const {
        return Kind == TKind::Conflict || Kind == TKind::LockTimeout || Kind == TKind::DuplicateKey;
    }
    static TFbError FromStatus(const ISC_STATUS* status);
    static TFbError Local(const QString& text);
};

// A write transaction on an attachment through the client library, since
// QIBASE gives its transactions no lock time-out: a snapshot (as QIBASE's,
// so a row another transaction changed since the start is an update
// conflict the writer can run again after), waiting on a held row for at
// most LockTimeoutS seconds.
// The destructor rolls back a transaction still running.
class TFbWriteTransaction {
public:
    static constexpr int kDefaultLockTimeoutS = 5;

    explicit TFbWriteTransaction(isc_db_handle database, int lockTimeoutS = kDefaultLockTimeoutS);
    ~TFbWriteTransaction();
    TFbWriteTransaction(const TFbWriteTransaction&) = delete;
    TFbWriteTransaction& operator=(const TFbWriteTransaction&) = delete;

    bool Begin();
    bool Commit();
    void Rollback();
    bool IsActive() const { return FHandle != 0; }
    const TFbError& LastError() const { return FError; }

    isc_db_handle* Database() { return &FDatabase; }
    isc_tr_handle* Handle() { return &FHandle; }

private:
    isc_db_handle FDatabase;
    isc_tr_handle FHandle = 0;
    int FLockTimeoutS;
    TFbError FError;
};

// One statement in a TFbWriteTransaction. Its members are named and behave as
// QSqlQuery's, so the typed reads and the value binding serve both:
// ":NAME" parameters bound by name, the answer of an EXECUTE PROCEDURE as its
// one row, the rows of a SELECT fetched one by one.
class TFbQuery {
public:
    explicit TFbQuery(TFbWriteTransaction& transaction) : FTransaction(transaction) {}
    ~TFbQuery();
    TFbQuery(const TFbQuery&) = delete;
    TFbQuery& operator=(const TFbQuery&) = delete;

    bool prepare(const QString& sql);
    void bindValue(const QString& name, const QVariant& value);
    bool exec();
    bool next();
    bool isSelect() const { return FOutput.Get() && FOutput.Get()->sqld > 0; }
    QVariant value(const QString& column) const;
    QVariant value(int column) const;
    void finish();
    const TFbError& lastError() const { return FError; }

private:
    bool Fail(const ISC_STATUS* status);
    bool Fail(const QString& text);
    QVariant ReadColumn(int column) const;
    void Free();

    TFbWriteTransaction& FTransaction;
    isc_stmt_handle FStatement = 0;
    bool FIsProcedure = false;
    bool FRowPending = false; // a procedure's answer not yet taken by next()
    bool FHasRow = false;
    bool FCursorOpen = false;
    bool FPrepared = false;
    QStringList FParamNames; // one per "?", in order
    QHash<QString, QVariant> FValues;
    FbClient::TSqlda FInput;
    mutable FbClient::TSqlda FOutput;
    FbClient::TInputBinder FBinder;
    std::vector<std::vector<char>> FOutputData;
    std::vector<short> FOutputNulls;
    QHash<QString, int> FColumns;
    std::vector<QVariant> FRow;
    TFbError FError;
};

// The typed reads of a row, as QueryValues gives them for a QSqlQuery.
namespace QueryValues {
inline qint32 IntOf(const TFbQuery& query, const char* column) {
    return THelpFunctions::VarToIntDef(query.value(QLatin1String(column)));
}
inline double DoubleOf(const TFbQuery& query, const char* column) {
    return THelpFunctions::VarToFloatAny(query.value(QLatin1String(column)), 0);
}
} // namespace QueryValues
