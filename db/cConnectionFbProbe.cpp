/*
 * Tests whether a Firebird server can be attached without freezing the calling thread. Check()
 * hands Attach() to a worker thread through RunOffEventLoop(), which spins a local event loop
 * until the thread ends or the limit passes. Attach() packs the account and time-out into a
 * parameter block, attaches and detaches at once. The answer comes back in a mutex-guarded outcome
 * owned jointly by caller and worker, because the worker may still be running after the caller has
 * given up.
 */
#include "cConnectionFbProbe.h"

#include "uMessageTexts.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <ibase.h>

#include <memory>
#include <mutex>

namespace {

// A database parameter block: version byte, then (tag, length, bytes).
class TDpb {
public:
    TDpb() { bytes_.append(char(isc_dpb_version1)); }
    // The length goes into one byte, so a value is cut to 255 bytes; a longer one would make that
    // byte disagree with the data and shift the tags after it.
    void AddText(char tag, const QByteArray& value) {
        const QByteArray cut = value.left(255);
        bytes_.append(tag);
        bytes_.append(char(cut.size()));
        bytes_.append(cut);
    }
    // The value takes four bytes, lowest first: 300 (0x12C) is stored as 2C 01 00 00.
    void AddInt(char tag, qint32 value) {
        bytes_.append(tag);
        bytes_.append(char(4));
        for (int i = 0; i < 4; ++i)
            bytes_.append(char((value >> (8 * i)) & 0xff)); // little-endian, as the client expects
    }
    const char* Data() const { return bytes_.constData(); }
    short Size() const { return short(bytes_.size()); }

private:
    QByteArray bytes_;
};

// fb_interpret moves the cursor to the next message and returns 0 after the last, so the loop
// joins the whole chain. Call this before the status array is reused.
QString StatusText(const ISC_STATUS* status) {
    QString text;
    char buffer[512];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

} // namespace

// Other events of the calling thread are handled during the wait, so its slots can run again
// before this returns; callers must tolerate that.
bool TConnectionFbProbe::RunOffEventLoop(std::function<void()> work, int limitMs) {
    QThread* worker = QThread::create(std::move(work));
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    // A worker that outlives the wait deletes itself when it ends.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    worker->start();
    if (limitMs >= 0)
        limit.start(limitMs);
    if (worker->isFinished())
        return true;
    // exec() returns 0 when the worker ended; the limit, or the program
    // ending (exit() leaves every running loop), gives another code.
    const int code = loop.exec();
    return code == 0 && worker->isFinished();
}

bool TConnectionFbProbe::Attach(const QString& server, const QString& path, const QString& user,
                                const QString& password, int timeoutSeconds, QString& error) {
    const QByteArray target = (server.isEmpty() ? path : server + QLatin1Char(':') + path).toLocal8Bit();
    TDpb dpb;
    dpb.AddText(isc_dpb_user_name, user.toUtf8());
    dpb.AddText(isc_dpb_password, password.toUtf8());
    if (timeoutSeconds > 0)
        dpb.AddInt(isc_dpb_connect_timeout, timeoutSeconds);
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    // The handle must be 0 beforehand, and a name length of 0 tells the client that the target is
    // null-terminated.
    if (isc_attach_database(status, 0, target.constData(), &handle, dpb.Size(), dpb.Data()) != 0) {
        error = StatusText(status);
        return false;
    }
    isc_detach_database(status, &handle);
    return true;
}

bool TConnectionFbProbe::Check(const QString& server, const QString& path, const QString& user,
                               const QString& password, int timeoutSeconds, QString& error) {
    struct TOutcome {
        std::mutex Lock;
        bool Ok = false;
        QString Error;
    };
    auto outcome = std::make_shared<TOutcome>();
    QElapsedTimer took;
    took.start();
    const bool ended = RunOffEventLoop(
        [outcome, server, path, user, password, timeoutSeconds] {
            QString why;
            const bool ok = Attach(server, path, user, password, timeoutSeconds, why);
            std::lock_guard<std::mutex> guard(outcome->Lock);
            outcome->Ok = ok;
            outcome->Error = why;
        },
        // The client's own time-out ends the attach; the margin only
        // covers a phase it does not bound.
        timeoutSeconds > 0 ? timeoutSeconds * 1000 + 2000 : -1);
    std::lock_guard<std::mutex> guard(outcome->Lock);
    if (!ended) {
        error = FormatMessageText(strtxtDbServerNoAnswer(), {server, timeoutSeconds});
        return false;
    }
    // With a 10 second time-out, a failure after 9900 ms or more is reported as no answer, while a
    // refusal after 300 ms keeps the client's own text.
    if (!outcome->Ok) {
        // The client calls a time-out a rejected connection.
        error = took.elapsed() >= timeoutSeconds * 1000 - 100
                    ? FormatMessageText(strtxtDbServerNoAnswer(), {server, timeoutSeconds})
                    : outcome->Error;
        return false;
    }
    return true;
}
