#include "uTermSignals.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <ibase.h>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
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
} // namespace

void TTermSignals::Block() {
    const sigset_t set = TermSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void TTermSignals::UnblockInChild() {
    const sigset_t set = TermSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

TTermSignals::TTermSignals(QObject* parent) : QObject(parent) {
    const sigset_t set = TermSet();
    FFd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (FFd < 0)
        return;
    FNotifier = new QSocketNotifier(FFd, QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TTermSignals::OnReadable);
    g_listener.store(this);
    // The client library shuts every attachment down when a signal reaches
    // its own handler; were one ever delivered there, the program would run
    // on with a dead connection. Refuse that and take the closing road.
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, &TTermSignals::ConfirmClientShutdown, fb_shut_confirmation, nullptr);
}

TTermSignals::~TTermSignals() {
    g_listener.store(nullptr);
    if (FFd >= 0)
        ::close(FFd);
}

void TTermSignals::OnReadable() {
    signalfd_siginfo info{};
    while (::read(FFd, &info, sizeof info) == ssize_t(sizeof info)) {
        if (FReported)
            continue;
        FReported = true;
        emit Received(int(info.ssi_signo));
    }
}

int TTermSignals::ConfirmClientShutdown(int reason, int, void*) {
    if (reason != fb_shutrsn_signal)
        return 0;
    // Called on the client library's own thread.
    if (TTermSignals* listener = g_listener.load()) {
        QMetaObject::invokeMethod(
            listener,
            [listener] {
                if (!listener->FReported) {
                    listener->FReported = true;
                    emit listener->Received(SIGTERM);
                }
            },
            Qt::QueuedConnection);
        return 1;
    }
    return 0;
}

void TTermSignals::StartWatchdog(int ms, int exitCode) {
    std::thread([ms, exitCode] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::_exit(exitCode);
    }).detach();
}
