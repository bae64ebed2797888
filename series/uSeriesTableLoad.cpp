/*
 * Runs one table fill at a time on a worker thread with a cloned database connection and posts the
 * result back to the owner's thread. Each run has its own TRun, shared by the owner, the worker
 * and the posted callback, so cancelling one run cannot affect a later one. FLoading is touched
 * only on the owner's thread.
 */
#include "uSeriesTableLoad.h"

#include "cConnectionFb.h"
#include "uFbClient.h"
#include "uReportQueryRows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>

namespace {

// Gives each clone a connection name of its own: the first load uses vagomir_series_1, the second
// vagomir_series_2.
std::atomic<int> gLoadCounter{0};

} // namespace

struct TSeriesTableLoad::TRun {
    FbClient::TCancellableAttachment Attachment;
};

TSeriesTableLoad::TSeriesTableLoad(QObject* parent) : QObject(parent) {}

void TSeriesTableLoad::Cancel() {
    if (FRun)
        FRun->Attachment.Cancel();
    FLoading = false;
}

TSeriesTableLoad::~TSeriesTableLoad() {
    Cancel();
    if (FThread) {
        FThread->wait();
        delete FThread;
    }
}

bool TSeriesTableLoad::Start(const TManagerWeightingSeries::TTableRequest& request, TDone done,
                             QString& error) {
    if (FLoading) {
        error = QStringLiteral("A series load is still running");
        return false;
    }
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    if (!connection || !connection->IsConnected()) {
        error = QStringLiteral("No database connection");
        return false;
    }
    // After Cancel the old thread may still be winding down, so it is waited for before its object
    // is deleted.
    if (FThread) {
        FThread->wait();
        delete FThread;
        FThread = nullptr;
    }
    const QString shared = connection->Connection().connectionName();
    const QString name = QStringLiteral("vagomir_series_%1").arg(++gLoadCounter);
    FLoading = true;
    auto run = std::make_shared<TRun>();
    FRun = run;
    FThread = QThread::create([this, run, request, shared, name, done] {
        auto table = std::make_shared<TReportTable>();
        QString failure;
        {
            // A QSqlDatabase belongs to the thread that opens it, so the clone is made, used and
            // closed here.
            QSqlDatabase db = QSqlDatabase::cloneDatabase(shared, name);
            if (!db.open()) {
                failure = db.lastError().text();
            } else if (run->Attachment.Set(FbClient::HandleOf(db)); !run->Attachment.IsCancelled()) {
                // Reads only: a transaction that is never committed.
                db.transaction();
                TServiceReports::TRowsFactory rows =
                    [&db](const QString& sql, const QVariantMap& params, bool,
                          QString& rowsError) -> std::unique_ptr<IReportRows> {
                    QSqlQuery query(db);
                    query.setForwardOnly(true);
                    if (!query.prepare(sql)) {
                        rowsError = query.lastError().text();
                        return nullptr;
                    }
                    // The parameter names come without the colon: the key ID is bound to :ID.
                    for (auto it = params.begin(); it != params.end(); ++it)
                        query.bindValue(QLatin1Char(':') + it.key(), it.value());
                    if (!query.exec()) {
                        rowsError = query.lastError().text();
                        return nullptr;
                    }
                    return std::make_unique<TReportQueryRows>(std::move(query));
                };
                TManagerWeightingSeries::FillTable(request, rows, *table, failure);
                // Cleared before close, because the handle given to Set ends with the connection.
                run->Attachment.Clear();
                db.rollback();
                db.close();
            } else {
                run->Attachment.Clear();
                db.close();
            }
        }
        // The block above has ended, so no QSqlDatabase or query still refers to the name when it
        // is removed.
        QSqlDatabase::removeDatabase(name);
        if (run->Attachment.IsCancelled())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, run, table, failure, done] {
                // Cancel can arrive after the call was queued, so the mark is tested again on the
                // owner's thread.
                if (run->Attachment.IsCancelled())
                    return;
                FLoading = false;
                done(table, failure);
            },
            Qt::QueuedConnection);
    });
    FThread->setObjectName(QStringLiteral("SeriesLoad"));
    FThread->start();
    return true;
}
