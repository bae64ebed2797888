#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <QMutex>

#include <atomic>
#include <ibase.h>
#include <vector>

// What the code that works on an attachment through the client library
// itself shares: the handle QIBASE holds, the error text, the descriptor
// storage and the binding of Qt values to a statement's parameters.
namespace FbClient {

// The attachment handle QIBASE holds for db (0 when it gives none).
isc_db_handle HandleOf(const QSqlDatabase& db);

// Firebird's own text of a failed call, one line per message.
QString ErrorText(const ISC_STATUS* status);

// A gds code that means the attachment is gone (server stopped, network
// broken, database shut down, attachment killed), not that a statement was
// wrong.
bool IsLossCode(ISC_STATUS code);

// The gds codes of a status vector, in order.
std::vector<ISC_STATUS> Codes(const ISC_STATUS* status);

// The whole content of the blob a column's sqldata names; false (status
// says why) when it could not be read to its end.
bool ReadBlob(isc_db_handle* database, isc_tr_handle* transaction, const XSQLVAR& var, QByteArray& bytes,
              ISC_STATUS* status);

// An XSQLDA of a number of columns, with its storage.
struct TSqlda {
    std::vector<char> Storage;
    void Size(int columns);
    XSQLDA* Get() { return reinterpret_cast<XSQLDA*>(Storage.data()); }
};

// Binds values by position into a statement's described input (after
// isc_dsql_describe_bind): a date-time as a timestamp of its wall clock, a
// number as a 64-bit integer or a double, anything else as UTF-8 text; a null
// or invalid QVariant as Null. A value for a blob parameter is written into a
// new blob of the transaction first (needs database and transaction). The
// bound data lives in the binder until the next Bind.
class TInputBinder {
public:
    bool Bind(XSQLDA* sqlda, const QVariantList& params, isc_db_handle* database, isc_tr_handle* transaction,
              QString& error);

private:
    bool WriteBlob(XSQLVAR& var, QByteArray& data, const QByteArray& bytes, isc_db_handle* database,
                   isc_tr_handle* transaction, QString& error);

    std::vector<QByteArray> FData;
    std::vector<short> FNulls;
};

// The attachment a worker thread reads on, which another thread may cut
// short: Cancel marks the work cancelled and asks the server to stop the
// running statement (fb_cancel_operation); the worker sets the handle once
// it is attached and clears it before it detaches.
class TCancellableAttachment {
public:
    void Set(isc_db_handle database);
    void Clear() { Set(0); }
    void Cancel();
    bool IsCancelled() const { return FCancelled; }
    const std::atomic<bool>& CancelledFlag() const { return FCancelled; }

private:
    std::atomic<bool> FCancelled{false};
    QMutex FLock; // guards FDatabase while a cancel may reach the server
    isc_db_handle FDatabase = 0;
};

} // namespace FbClient
