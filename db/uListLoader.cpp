/*
 * Runs a SELECT on a worker thread and posts its rows to the loader's thread as blocks. Start
 * numbers the load and spawns the thread, which clones the connection, lets a TStatementReader
 * prepare, execute and fetch, and queues OnBlock and finally OnFinished back to the loader. Two
 * things stop a stale load: the cancel flag in the shared TLoad, which the worker checks between
 * rows, and the generation number, which the loader compares when a queued call arrives. The
 * reader has to be gone before the connection closes, and the connection object before its name is
 * removed.
 */
#include "uListLoader.h"

#include "cConnectionFb.h"
#include "uFbClient.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>

#include <atomic>
#include <cstring>
#include <ibase.h>
#include <vector>

namespace {

// Makes each load's connection name unique across all loaders: a cancelled load may still be using
// its connection when the next one opens.
std::atomic<int> gLoadCounter{0};

// A snapshot that only reads and never waits on a lock: the list is one
// consistent picture and holds up no station's save.
constexpr char kTransactionParameters[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency,
                                           isc_tpb_nowait};

using FbClient::ErrorText;
using FbClient::HandleOf;
using FbClient::TSqlda;

// Firebird sends NUMERIC and DECIMAL as whole numbers with a negative scale: 12345 with scale -2
// is divided by ten twice and gives 123.45. A scale of 0 leaves the value as it is.
double Scaled(qint64 value, int scale) {
    double result = double(value);
    for (int i = 0; i < -scale; ++i)
        result /= 10.0;
    return result;
}

// The low bit of sqltype only says that the column may be null, so it is masked off before
// comparing. The type chosen here has to match the setter ReadCell calls for the same column: a
// SQL_LONG with scale -2 is Double in both places, with scale 0 Int.
TListType TypeOf(const XSQLVAR& column) {
    switch (column.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_BOOLEAN:
        return column.sqlscale < 0 ? TListType::Double : TListType::Int;
    case SQL_INT64:
        return column.sqlscale < 0 ? TListType::Double : TListType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return TListType::Double;
    case SQL_TIMESTAMP:
        return TListType::Timestamp;
    case SQL_TYPE_DATE:
        return TListType::Date;
    case SQL_TYPE_TIME:
        return TListType::Time;
    default:
        return TListType::Text;
    }
}

// One statement on one attachment, read to its end or until cancelled.
class TStatementReader {
public:
    // Keeps a reference to the flag, so its owner must outlive the reader; in Start the worker's
    // own pointer to the TLoad sees to that.
    TStatementReader(isc_db_handle database, const std::atomic<bool>& cancelled)
        : FDatabase(database), FCancelled(cancelled) {}
    // Also cleans up after an Open that failed halfway, as each handle is still zero until its
    // call succeeded. The statement goes before the transaction it ran in.
    ~TStatementReader() {
        ISC_STATUS_ARRAY status{};
        if (FStatement)
            isc_dsql_free_statement(status, &FStatement, DSQL_drop);
        // A cancel raised for the last fetch may still hit the first call
        // after it; an open transaction would keep the attachment alive.
        for (int attempt = 0; FTransaction && attempt < 2; ++attempt)
            isc_rollback_transaction(status, &FTransaction);
    }

    // Leaves the statement executed and its output buffers bound, ready for Next. On failure it
    // returns at once and leaves the handles to the destructor.
    bool Open(const TListStatement& statement, QString& error) {
        ISC_STATUS_ARRAY status{};
        if (isc_start_transaction(status, &FTransaction, 1, &FDatabase,
                                  ISC_USHORT(sizeof kTransactionParameters), kTransactionParameters) ||
            isc_dsql_allocate_statement(status, &FDatabase, &FStatement))
            return Fail(status, error);
        // Room for 100 columns spares most statements a second describe. With 130 columns, prepare
        // reports sqld 130 against sqln 100, and the branch below enlarges the area and describes
        // again.
        FOutput.Size(100);
        const QByteArray sql = statement.Sql.toUtf8();
        if (isc_dsql_prepare(status, &FTransaction, &FStatement, 0, sql.constData(), SQL_DIALECT_V6,
                             FOutput.Get()))
            return Fail(status, error);
        if (FOutput.Get()->sqld > FOutput.Get()->sqln) {
            const int count = FOutput.Get()->sqld;
            FOutput.Size(count);
            if (isc_dsql_describe(status, &FStatement, SQL_DIALECT_V6, FOutput.Get()))
                return Fail(status, error);
        }
        if (!BindInput(statement.Params, error))
            return false;
        // Needs the final column descriptions, and must come before the first fetch, which writes
        // through the pointers set here.
        BindOutput();
        if (isc_dsql_execute(status, &FTransaction, &FStatement, SQL_DIALECT_V6,
                             FInput.Get()->sqld > 0 ? FInput.Get() : nullptr))
            return Fail(status, error);
        return true;
    }

    const TListColumns& Columns() const { return FColumns; }

    // Reads the next row into block; 1 a row, 0 the end, -1 a failure.
    int Next(TListBlock& block, QString& error) {
        ISC_STATUS_ARRAY status{};
        const ISC_STATUS fetched = isc_dsql_fetch(status, &FStatement, SQL_DIALECT_V6, FOutput.Get());
        // The client library returns 100 when the cursor has no more rows; other non-zero values
        // are errors.
        if (fetched == 100)
            return 0;
        if (fetched != 0) {
            Fail(status, error);
            return -1;
        }
        // The row is added before its cells are read, so a null column can simply be skipped. If a
        // cell then fails, the block ends in a half-filled row, and the caller drops that block
        // instead of handing it over.
        block.AppendRow();
        XSQLDA* sqlda = FOutput.Get();
        for (int column = 0; column < sqlda->sqld; ++column) {
            const XSQLVAR& var = sqlda->sqlvar[column];
            if ((var.sqltype & 1) && *var.sqlind < 0)
                continue;
            if (!ReadCell(block, column, var, error))
                return -1;
        }
        return 1;
    }

private:
    // Returns false so that callers can report and leave in one statement. After a cancel the
    // server's message would only describe the interruption, so it is not passed on.
    bool Fail(const ISC_STATUS* status, QString& error) {
        error = FCancelled ? QString() : ErrorText(status);
        return false;
    }

    bool BindInput(const QVariantList& params, QString& error) {
        ISC_STATUS_ARRAY status{};
        // The descriptor area is given at least one entry even without parameters; Open then sees
        // sqld 0 and passes no input area to execute.
        FInput.Size(qMax(1, int(params.size())));
        if (isc_dsql_describe_bind(status, &FStatement, SQL_DIALECT_V6, FInput.Get()))
            return Fail(status, error);
        return FInputBinder.Bind(FInput.Get(), params, &FDatabase, &FTransaction, error);
    }

    void BindOutput() {
        XSQLDA* sqlda = FOutput.Get();
        auto columns = std::make_shared<QVector<TListColumnInfo>>();
        FOutputData.assign(size_t(sqlda->sqld), {});
        // Sized in full before the loop takes addresses into it: growing the vector later would
        // move the indicators away from under sqlind.
        FOutputNulls.assign(size_t(sqlda->sqld), 0);
        for (int i = 0; i < sqlda->sqld; ++i) {
            XSQLVAR& var = sqlda->sqlvar[i];
            std::vector<char>& data = FOutputData[size_t(i)];
            const int base = var.sqltype & ~1;
            // For a VARCHAR, sqllen leaves out the two-byte length in front of the text: a sqllen
            // of 20 needs 2 + 20 bytes, plus one spare, so 23.
            data.assign(size_t(var.sqllen) + (base == SQL_VARYING ? sizeof(short) : 0) + 1, 0);
            var.sqldata = data.data();
            var.sqlind = &FOutputNulls[size_t(i)];
            columns->append({QString::fromUtf8(var.aliasname, var.aliasname_length), TypeOf(var)});
        }
        FColumns = columns;
    }

    // Values are copied out with memcpy because the buffers are plain char arrays. True means the
    // load can go on, also for a cell left Null; only a failed blob read returns false.
    bool ReadCell(TListBlock& block, int column, const XSQLVAR& var, QString& error) {
        const char* data = var.sqldata;
        switch (var.sqltype & ~1) {
        case SQL_VARYING: {
            short length = 0;
            std::memcpy(&length, data, sizeof length);
            block.SetTextUtf8(column, data + sizeof length, length);
            return true;
        }
        case SQL_TEXT:
            // A CHAR column arrives at its full length, padded, and is passed on with the padding.
            block.SetTextUtf8(column, data, var.sqllen);
            return true;
        case SQL_SHORT: {
            short value = 0;
            std::memcpy(&value, data, sizeof value);
            var.sqlscale < 0 ? block.SetDouble(column, Scaled(value, var.sqlscale))
                             : block.SetInt(column, value);
            return true;
        }
        case SQL_LONG: {
            ISC_LONG value = 0;
            std::memcpy(&value, data, sizeof value);
            var.sqlscale < 0 ? block.SetDouble(column, Scaled(value, var.sqlscale))
                             : block.SetInt(column, value);
            return true;
        }
        case SQL_INT64: {
            ISC_INT64 value = 0;
            std::memcpy(&value, data, sizeof value);
            var.sqlscale < 0 ? block.SetDouble(column, Scaled(value, var.sqlscale))
                             : block.SetInt(column, value);
            return true;
        }
        case SQL_BOOLEAN:
            block.SetInt(column, *reinterpret_cast<const unsigned char*>(data) ? 1 : 0);
            return true;
        case SQL_FLOAT: {
            float value = 0;
            std::memcpy(&value, data, sizeof value);
            block.SetDouble(column, value);
            return true;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double value = 0;
            std::memcpy(&value, data, sizeof value);
            block.SetDouble(column, value);
            return true;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP value{};
            std::memcpy(&value, data, sizeof value);
            block.SetTimestamp(column, ListTime::FromFirebird(value.timestamp_date, value.timestamp_time));
            return true;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE value = 0;
            std::memcpy(&value, data, sizeof value);
            block.SetDate(column, ListTime::JulianDayFromFirebird(value));
            return true;
        }
        case SQL_TYPE_TIME: {
            // ISC_TIME counts ten-thousandths of a second, so one hour arrives as 36000000.
            ISC_TIME value = 0;
            std::memcpy(&value, data, sizeof value);
            block.SetTime(column, ListTime::MsecsFromFirebird(value));
            return true;
        }
        case SQL_BLOB:
            // Subtype 1 is text. Blobs of other subtypes are not read and their cells stay Null.
            return var.sqlsubtype == 1 ? ReadTextBlob(block, column, var, error) : true;
        default:
            return true; // a form no list shows stays Null
        }
    }

    // The row holds just the blob's id; the content is fetched separately, in the same
    // transaction, so each non-null text blob costs extra calls to the server.
    bool ReadTextBlob(TListBlock& block, int column, const XSQLVAR& var, QString& error) {
        ISC_STATUS_ARRAY status{};
        QByteArray bytes;
        if (!FbClient::ReadBlob(&FDatabase, &FTransaction, var, bytes, status))
            return Fail(status, error);
        block.SetTextUtf8(column, bytes.constData(), bytes.size());
        return true;
    }

    isc_db_handle FDatabase;
    const std::atomic<bool>& FCancelled;
    isc_tr_handle FTransaction = 0;
    isc_stmt_handle FStatement = 0;
    TSqlda FInput;
    TSqlda FOutput;
    FbClient::TInputBinder FInputBinder;
    // The output area points into these buffers, so they must not be resized between BindOutput
    // and the last fetch.
    std::vector<std::vector<char>> FOutputData;
    std::vector<short> FOutputNulls;
    TListColumns FColumns;
};

} // namespace

// What the loader and one load thread share.
struct TListLoader::TLoad {
    // Set before the thread starts and not changed after, so the worker reads it without a lock.
    quint64 Generation = 0;
    FbClient::TCancellableAttachment Attachment;
    void Cancel() { Attachment.Cancel(); }
};

TListLoader::TListLoader(QObject* parent) : QObject(parent) {
    // Lets BlockReady travel through queued connections, which must copy the argument by its
    // registered type.
    qRegisterMetaType<TListBlockPtr>("TListBlockPtr");
}

TListLoader::~TListLoader() {
    CancelAndWait();
}

// Blocks the calling thread until the workers end. That cannot deadlock on their results, since
// they are posted as queued calls and not waited for. A QThread must have finished before it is
// deleted, hence the wait first.
void TListLoader::CancelAndWait() {
    Cancel();
    for (QThread* thread : std::as_const(FThreads)) {
        thread->wait();
        delete thread;
    }
    FThreads.clear();
}

int TListLoader::RunningThreads() const {
    int running = 0;
    for (QThread* thread : FThreads)
        running += thread->isFinished() ? 0 : 1;
    return running;
}

void TListLoader::Cancel() {
    // Blocks and ends already waiting in the event queue carry the old number and are dropped on
    // arrival, which the cancel flag alone could not do.
    ++FGeneration;
    FLoading = false;
    if (FCurrent)
        FCurrent->Cancel();
    // Gives up the loader's share only; the worker holds its own pointer and keeps the TLoad alive
    // until it ends.
    FCurrent.reset();
}

bool TListLoader::Start(const TListStatement& statement, QString* error) {
    // Comes before the connection check, so a Start that returns false has still ended the
    // previous load.
    Cancel();
    Reap();
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    if (!connection || !connection->IsConnected()) {
        if (error)
            *error = QStringLiteral("No database connection");
        return false;
    }
    auto load = std::make_shared<TLoad>();
    load->Generation = ++FGeneration;
    FCurrent = load;
    FLoading = true;
    const QString shared = connection->Connection().connectionName();
    const QString name = QStringLiteral("vagomir_list_%1").arg(++gLoadCounter);
    // Copied here so that a later SetAfterBlock cannot change the function while the worker is
    // calling it.
    const std::function<void(int)> afterBlock = FAfterBlock;

    QThread* thread = QThread::create([this, load, statement, shared, name, afterBlock] {
        const quint64 generation = load->Generation;
        auto finish = [&](bool ok, const QString& text) {
            QMetaObject::invokeMethod(
                this, [this, generation, ok, text] { OnFinished(generation, ok, text); },
                Qt::QueuedConnection);
        };
        QString failure;
        bool ok = false;
        {
            // The enclosing scope destroys this object before removeDatabase is called below; Qt
            // wants no copy of a connection left when its name is removed.
            QSqlDatabase db = QSqlDatabase::cloneDatabase(shared, name);
            if (!db.open()) {
                failure = db.lastError().text();
            } else {
                load->Attachment.Set(HandleOf(db));
                // A Cancel before Set had no attachment to interrupt and left just the flag, so it
                // is checked once the handle is known.
                if (load->Attachment.IsCancelled()) {
                    // cancelled before the handle was there to cancel
                } else {
                    TStatementReader reader(HandleOf(db), load->Attachment.CancelledFlag());
                    if (reader.Open(statement, failure)) {
                        QElapsedTimer sinceHandover;
                        sinceHandover.start();
                        int blockNumber = 0;
                        // One text index for the whole load: a text repeated
                        // across blocks is kept once.
                        const auto texts = std::make_shared<TListTextIndex>();
                        auto block = std::make_shared<TListBlock>(reader.Columns(), texts);
                        auto handOver = [&] {
                            block->Finish();
                            // The queued call keeps its own pointer, as block is replaced right
                            // after by a fresh one for the following rows.
                            TListBlockPtr ready = block;
                            QMetaObject::invokeMethod(
                                this, [this, generation, ready] { OnBlock(generation, ready); },
                                Qt::QueuedConnection);
                            if (afterBlock)
                                afterBlock(blockNumber);
                            ++blockNumber;
                            block = std::make_shared<TListBlock>(reader.Columns(), texts);
                            sinceHandover.restart();
                        };
                        for (;;) {
                            if (load->Attachment.IsCancelled())
                                break;
                            const int next = reader.Next(*block, failure);
                            if (next < 0)
                                break;
                            if (next == 0) {
                                // An empty result still sends one block without rows, so the
                                // receiver gets an answer with the columns. With exactly 200 rows
                                // the first block has already gone, and no empty second one
                                // follows.
                                if (block->RowCount() > 0 || blockNumber == 0)
                                    handOver();
                                ok = true;
                                break;
                            }
                            // If the time limit does not strike, 5450 rows go out as 200, 5000 and
                            // 250. The time is looked at only after a row has been read, so a slow
                            // fetch can stretch the interval, and the first block ignores it.
                            const int limit = blockNumber == 0 ? kFirstBlockRows : kBlockRows;
                            if (block->RowCount() >= limit ||
                                (blockNumber > 0 && sinceHandover.elapsed() >= kBlockIntervalMs))
                                handOver();
                        }
                    }
                }
                // Done before the close, so that a late Cancel does not reach for a handle that is
                // being closed.
                load->Attachment.Clear();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        // A cancel arriving just after this check still lets the end be posted; OnFinished then
        // drops it by its generation.
        if (!load->Attachment.IsCancelled())
            finish(ok, failure);
    });
    thread->setObjectName(QStringLiteral("ListLoad"));
    FThreads << thread;
    thread->start();
    return true;
}

void TListLoader::OnBlock(quint64 generation, TListBlockPtr block) {
    if (generation != FGeneration)
        return;
    emit BlockReady(std::move(block));
}

void TListLoader::OnFinished(quint64 generation, bool ok, const QString& error) {
    // Runs before the generation check, so an outdated end also frees finished threads. The thread
    // that posted this call may still be winding down; it then stays listed until a later Reap or
    // CancelAndWait.
    Reap();
    if (generation != FGeneration)
        return;
    // The state is reset before the signal, so a slot connected to Finished can call Start
    // directly.
    FLoading = false;
    FCurrent.reset();
    emit Finished(ok, error);
}

// Frees the threads that have ended and skips running ones, so it does not hold up the window on a
// cancelled load.
void TListLoader::Reap() {
    for (auto it = FThreads.begin(); it != FThreads.end();) {
        if ((*it)->isFinished()) {
            (*it)->wait();
            delete *it;
            it = FThreads.erase(it);
        } else {
            ++it;
        }
    }
}
