#include "uSeriesTableLoad.h"

#include "cConnectionFb.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>

namespace {

std::atomic<int> gLoadCounter{0};

// The report statement's rows on the load's own attachment.
class TAttachmentRows final : public IReportRows {
public:
    explicit TAttachmentRows(QSqlQuery query) : query_(std::move(query)) {
        const QSqlRecord record = query_.record();
        for (int i = 0; i < record.count(); ++i)
            names_ << record.fieldName(i);
    }
    bool Next(QString& error) override {
        if (query_.next())
            return true;
        if (query_.lastError().isValid())
            error = query_.lastError().text();
        return false;
    }
    int IndexOf(const QString& name) const override {
        for (int i = 0; i < names_.size(); ++i)
            if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant Value(int index) const override { return index < 0 ? QVariant() : query_.value(index); }

private:
    QSqlQuery query_;
    QStringList names_;
};

} // namespace

TSeriesTableLoad::TSeriesTableLoad(QObject* parent) : QObject(parent) {}

TSeriesTableLoad::~TSeriesTableLoad() {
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
    if (FThread) {
        FThread->wait();
        delete FThread;
        FThread = nullptr;
    }
    const QString shared = connection->Connection().connectionName();
    const QString name = QStringLiteral("vagomir_series_%1").arg(++gLoadCounter);
    FLoading = true;
    FThread = QThread::create([this, request, shared, name, done] {
        auto table = std::make_shared<TReportTable>();
        QString failure;
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(shared, name);
            if (!db.open()) {
                failure = db.lastError().text();
            } else {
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
                    for (auto it = params.begin(); it != params.end(); ++it)
                        query.bindValue(QLatin1Char(':') + it.key(), it.value());
                    if (!query.exec()) {
                        rowsError = query.lastError().text();
                        return nullptr;
                    }
                    return std::make_unique<TAttachmentRows>(std::move(query));
                };
                TManagerWeightingSeries::FillTable(request, rows, *table, failure);
                db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        QMetaObject::invokeMethod(
            this,
            [this, table, failure, done] {
                FLoading = false;
                done(table, failure);
            },
            Qt::QueuedConnection);
    });
    FThread->setObjectName(QStringLiteral("SeriesLoad"));
    FThread->start();
    return true;
}
