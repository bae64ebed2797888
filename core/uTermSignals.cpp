#include "uTermSignals.h"

#include <QMetaObject>

#include <ibase.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

sigset_t TermSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

std::atomic<TTermSignals*> g_listener{nullptr};

// How often the waiting thread looks whether it is to stop or its time is up.
constexpr long kTickNs = 100'000'000;

} // namespace

// What the waiting thread and the object share; the thread may outlive the
// object once a signal came.
struct TTermSignals::TWatch {
    std::atomic<bool> Stop{false};
    std::atomic<int> Signal{0}; // the first signal; 0 none yet
    std::atomic<qint64> DeadlineMs{0};
    int WatchdogMs = kDefaultWatchdogMs;
    std::mutex HookLock; // guards OnWatchdog and Object
    std::function<void(int)> OnWatchdog;
    TTermSignals* Object = nullptr; // until its destructor
    std::thread Thread;

    static qint64 NowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // The first signal arms the watchdog; true for that one.
    bool Arm(int signalNumber) {
        int none = 0;
        if (!Signal.compare_exchange_strong(none, signalNumber))
            return false;
        DeadlineMs = NowMs() + WatchdogMs;
        return true;
    }
    [[noreturn]] void EndProcess() {
        const int signalNumber = Signal.load();
        char line[160];
        const int length = std::snprintf(line, sizeof line,
                                         "Vagomir: signal %d, the closing road did not end within %d s; "
                                         "the process ends now\n",
                                         signalNumber, WatchdogMs / 1000);
        if (length > 0) [[maybe_unused]]
            const ssize_t written = ::write(STDERR_FILENO, line, size_t(length));
        {
            std::lock_guard<std::mutex> locker(HookLock);
            if (OnWatchdog)
                OnWatchdog(signalNumber);
        }
        ::_exit(128 + signalNumber);
    }
};

void TTermSignals::Block() {
    const sigset_t set = TermSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void TTermSignals::UnblockInChild() {
    const sigset_t set = TermSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

TTermSignals::TTermSignals(QObject* parent, int watchdogMs)
    : QObject(parent), FWatch(std::make_shared<TWatch>()) {
    FWatch->WatchdogMs = watchdogMs;
    FWatch->Object = this;
    g_listener.store(this);
    // The signals must stay blocked in the waiting thread, else one could go
    // to a handler instead of to sigtimedwait.
    const sigset_t set = TermSet();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &set, &previous);
    FWatch->Thread = std::thread([watch = FWatch] {
        const sigset_t waitFor = TermSet();
        const timespec tick{0, kTickNs};
        while (!watch->Stop) {
            siginfo_t info{};
            const int signalNumber = ::sigtimedwait(&waitFor, &info, &tick);
            if (signalNumber > 0 && watch->Arm(signalNumber)) {
                std::lock_guard<std::mutex> locker(watch->HookLock);
                if (TTermSignals* object = watch->Object)
                    QMetaObject::invokeMethod(
                        object, [object, signalNumber] { emit object->Received(signalNumber); },
                        Qt::QueuedConnection);
            }
            const qint64 deadline = watch->DeadlineMs.load();
            if (deadline > 0 && TWatch::NowMs() >= deadline)
                watch->EndProcess();
        }
    });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // The client library shuts every attachment down when a signal reaches
    // its own handler; were one ever delivered there, the program would run
    // on with a dead connection. Refuse that and take the closing road.
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, &TTermSignals::ConfirmClientShutdown, fb_shut_confirmation, nullptr);
}

TTermSignals::~TTermSignals() {
    g_listener.store(nullptr);
    {
        std::lock_guard<std::mutex> locker(FWatch->HookLock);
        FWatch->Object = nullptr;
    }
    if (FWatch->Signal.load() != 0) {
        // Told to end: the watchdog guards the rest of the way out, down to
        // the last static destructor.
        FWatch->Thread.detach();
        return;
    }
    FWatch->Stop = true;
    FWatch->Thread.join();
}

bool TTermSignals::IsListening() const {
    return FWatch->Thread.joinable();
}

void TTermSignals::SetOnWatchdog(std::function<void(int)> hook) {
    std::lock_guard<std::mutex> locker(FWatch->HookLock);
    FWatch->OnWatchdog = std::move(hook);
}

void TTermSignals::Report(int signalNumber) {
    if (FWatch->Arm(signalNumber))
        emit Received(signalNumber);
}

int TTermSignals::ConfirmClientShutdown(int reason, int, void*) {
    if (reason != fb_shutrsn_signal)
        return 0;
    // Called on the client library's own thread.
    if (TTermSignals* listener = g_listener.load()) {
        QMetaObject::invokeMethod(
            listener, [listener] { listener->Report(SIGTERM); }, Qt::QueuedConnection);
        return 1;
    }
    return 0;
}
