/*
 * Runs the saves of one window on a single thread with its own database attachment. Save queues a
 * job under the lock, Run takes the jobs in order and stores them, and the outcome is posted to
 * the application's thread, where the log lines, the pending count and done are handled. The
 * shared block is owned by both the object and the thread, so a save still under way can outlive
 * the window. On closing, the destructor waits a limited time for the queue to drain, then joins
 * or detaches the thread.
 */
#include "uWeighingSaveWorker.h"

#include "cConnectionFb.h"
#include "uExceptionHandler.h"
#include "uFbClient.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QCoreApplication>

#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// Shared by all workers in the process, because connection names must be unique across them.
std::atomic<int> gWorkerCounter{0};
} // namespace

// What the window's object and the thread share; the thread may outlive the
// object (a save still waiting on the server when the window closed).
struct TWeighingSaveWorker::TShared {
    struct TLogLine {
        QString Prefix;
        QString Data;
        bool Hex = false;
    };
    using TLogLines = std::vector<TLogLine>;
    // Answer is called on the worker thread and has to do its own hand-over to the window's
    // thread.
    struct TJob {
        TManagerCustomScale::TSaveStart Start;
        TManagerCustomScale::TSaveJob Job;
        std::shared_ptr<TCustomScaleWeighing> Scale;
        bool KeepLog = false;
        std::function<void(const TResultRec&, TLogLines)> Answer;
    };

    std::mutex Lock;
    // Serves two waiters, the thread waiting for jobs and the destructor waiting for the queue to
    // drain, hence notify_all throughout.
    std::condition_variable Changed;
    std::deque<TJob> Jobs;
    bool Running = false; // a job taken and not answered yet
    bool Stop = false;
    std::function<QDate()> NumberingDay;
    QString SharedConnection;
    std::thread Thread;

    void Run() {
        const QString name = QStringLiteral("vagomir_save_%1").arg(++gWorkerCounter);
        {
            // db and service live in this block so that they are gone before removeDatabase is
            // called with the connection's name.
            QSqlDatabase db;
            TServiceCustomScale service;
            for (;;) {
                TJob job;
                {
                    std::unique_lock<std::mutex> locker(Lock);
                    Changed.wait(locker, [this] { return Stop || !Jobs.empty(); });
                    // An empty queue after the wait means Stop was set. Jobs still queued at that
                    // moment are taken first, so stopping does not drop saves.
                    if (Jobs.empty())
                        break;
                    job = std::move(Jobs.front());
                    Jobs.pop_front();
                    // Set under the same lock as the pop; otherwise the destructor could see an
                    // empty queue with nothing running while a job is in hand.
                    Running = true;
                    service.NumberingDay = NumberingDay;
                }
                TResultRec result;
                THelpFunctions::InitResultRec(result);
                TLogLines lines;
                // The service is reused, but lines belongs to this pass; a callback left from the
                // job before would write into a vector that no longer exists.
                service.OnLog = nullptr;
                if (job.KeepLog)
                    service.OnLog = [&lines](const QString& prefix, const QString& data, bool hex) {
                        lines.push_back({prefix, data, hex});
                    };
                if (Attach(db, name, service, result))
                    TManagerCustomScale::Store(service, job.Start, job.Job, result, *job.Scale);
                // A lost server leaves the attachment unusable: the next
                // save opens a new one.
                if (!result.IsOk && result.Info == strtxtWeighingSaveConnectionLost() && db.isOpen())
                    db.close();
                // Comes before Running is cleared, so a drained queue means the outcomes have
                // already been posted.
                job.Answer(result, std::move(lines));
                {
                    std::lock_guard<std::mutex> locker(Lock);
                    Running = false;
                }
                Changed.notify_all();
            }
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // The worker's attachment, opened when the first save needs it.
    bool Attach(QSqlDatabase& db, const QString& name, TServiceCustomScale& service, TResultRec& result) {
        if (db.isOpen() && FbClient::HandleOf(db)) {
            service.SetAttachment(FbClient::HandleOf(db));
            return true;
        }
        // Cloned only once; after a close the same connection is opened again under its name.
        if (!db.isValid())
            db = QSqlDatabase::cloneDatabase(SharedConnection, name);
        if (!db.open()) {
            TExceptionLog::Write(db.lastError().text(), QStringLiteral("TWeighingSaveWorker"), QString());
            result.Info = strtxtWeighingSaveConnectionLost();
            return false;
        }
        service.SetAttachment(FbClient::HandleOf(db));
        return true;
    }
};

TWeighingSaveWorker::TWeighingSaveWorker(QObject* parent)
    : QObject(parent), FShared(std::make_shared<TShared>()) {
    // The thread holds its own reference to the shared block, which keeps the block alive after a
    // detach.
    FShared->Thread = std::thread([shared = FShared] { shared->Run(); });
}

TWeighingSaveWorker::~TWeighingSaveWorker() {
    std::unique_lock<std::mutex> locker(FShared->Lock);
    FShared->Stop = true;
    FShared->Changed.notify_all();
    // The wait releases the lock, so the thread can go on working through its jobs meanwhile.
    const bool drained = FShared->Changed.wait_for(locker, std::chrono::milliseconds(kCloseWaitMs), [this] {
        return FShared->Jobs.empty() && !FShared->Running;
    });
    // The thread needs the lock to see Stop and leave its loop; joining while holding it would
    // deadlock.
    locker.unlock();
    if (drained) {
        FShared->Thread.join();
        return;
    }
    TExceptionLog::Write(
        QStringLiteral("A weighing save still waits for the database; the window closed before "
                       "it answered"),
        QStringLiteral("TWeighingSaveWorker"), QString());
    // A std::thread that is destroyed while still joinable ends the program, so it has to be
    // detached here.
    FShared->Thread.detach();
}

// Copied into the service when a job is taken, so a save already running keeps the day it started
// with.
void TWeighingSaveWorker::SetNumberingDay(std::function<QDate()> day) {
    std::lock_guard<std::mutex> locker(FShared->Lock);
    FShared->NumberingDay = std::move(day);
}

void TWeighingSaveWorker::Save(TManagerCustomScale::TSaveStart start,
                               const TManagerCustomScale::TSaveJob& job,
                               std::shared_ptr<TCustomScaleWeighing> scale, TDone done,
                               std::function<void()> slow) {
    ++FPending;
    auto answered = std::make_shared<bool>(false);
    if (slow) {
        // The time counts from the call, so waiting behind earlier saves is included. With this as
        // context, the timer does not fire after the worker is gone.
        QTimer::singleShot(FSlowAnswerMs, this, [answered, slow = std::move(slow)] {
            if (!*answered)
                slow();
        });
    }
    QPointer<TWeighingSaveWorker> self(this);
    auto answer = [self, answered, scale, done = std::move(done)](const TResultRec& result,
                                                                  TShared::TLogLines lines) {
        // On the worker's thread: the outcome goes back to the window's
        // thread, and only there is the worker checked.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, answered, scale, done, result, lines = std::move(lines)] {
                // The window may have closed while the outcome was queued; then neither done nor
                // the log is called.
                if (!self)
                    return;
                *answered = true;
                // Lowered before done runs, so done sees a count without this save and may start
                // the next one.
                --self->FPending;
                if (self->FLog)
                    for (const TShared::TLogLine& line : lines)
                        self->FLog(line.Prefix, line.Data, line.Hex);
                done(result, scale);
            },
            Qt::QueuedConnection);
    };
    // Read here on the window's thread. If the shared connection is down, the last known name
    // stays in place.
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    std::lock_guard<std::mutex> locker(FShared->Lock);
    if (connection && connection->IsConnected())
        FShared->SharedConnection = connection->Connection().connectionName();
    // The answer already holds its own reference to scale, so it can be moved into the job.
    // Whether lines are kept is fixed now, by the log set at this moment.
    FShared->Jobs.push_back({start, job, std::move(scale), bool(FLog), std::move(answer)});
    FShared->Changed.notify_all();
}
