#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <ibase.h>
#include <vector>

class QStandardItemModel;

namespace Querra {

// A thin layer over the Firebird client library's calls on an attachment
// that someone else opened. The console never attaches or detaches: it
// starts transactions and statements of its own on the handle it was given,
// so nothing it does can end or share the owner's transactions.

// The database's own message for a failed call, one line per status part.
QString FbErrorText(const ISC_STATUS* status);

// Whether handle is a live attachment of this process's client library. An
// unknown number is answered by the library with an error, never a crash.
bool FbIsAttached(isc_db_handle handle);

// A transaction of the console's own: read committed (a row another
// transaction has not committed stays invisible), and it never waits on a
// lock, so a row the program holds fails the statement at once instead of
// freezing the windows the program shares with the console.
class TFbTransaction {
public:
    explicit TFbTransaction(isc_db_handle database) : database_(database) {}
    ~TFbTransaction(); // rolls back when active
    TFbTransaction(const TFbTransaction&) = delete;
    TFbTransaction& operator=(const TFbTransaction&) = delete;

    bool Start(QString& error);
    bool Commit(QString& error);
    bool Rollback(QString& error);
    bool IsActive() const { return handle_ != 0; }

    isc_db_handle* Database() { return &database_; }
    isc_tr_handle* Handle() { return &handle_; }

private:
    isc_db_handle database_;
    isc_tr_handle handle_ = 0;
};

// One statement inside a transaction. The server says what kind it is; a
// statement that returns rows is fetched to the end and copied into a model,
// so nothing stays open on the server for the grid.
class TFbStatement {
public:
    explicit TFbStatement(TFbTransaction& transaction) : transaction_(transaction) {}
    ~TFbStatement();
    TFbStatement(const TFbStatement&) = delete;
    TFbStatement& operator=(const TFbStatement&) = delete;

    bool Prepare(const QString& sql, QString& error);
    // A select (or a procedure call with output values) as the server sees it.
    bool ReturnsRows() const;
    // Runs the statement; rows it would return are not read.
    bool Execute(QString& error);
    // Runs the statement and copies every row and the column names into
    // model (cleared first); the cells are read-only.
    bool Open(QStandardItemModel& model, QString& error);

private:
    bool Describe(QString& error);
    bool ReadStatementType(QString& error);
    void BindOutput();
    QVariant Value(const XSQLVAR& column);
    QVariant BlobValue(const XSQLVAR& column);
    void Free();

    TFbTransaction& transaction_;
    isc_stmt_handle handle_ = 0;
    int statementType_ = 0;
    std::vector<char> sqlda_;
    std::vector<QByteArray> buffers_;
    std::vector<short> nullFlags_;
};

} // namespace Querra
