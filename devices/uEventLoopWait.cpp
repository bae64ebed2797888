#include "uEventLoopWait.h"

#include "uTimeSource.h"

#include <QEventLoop>
#include <QTimer>

namespace {
bool g_waiting = false;
}

void WaitOnEventLoop(ITimeSource& time, int ms, const std::function<bool()>& done) {
    if (g_waiting || ms <= 0 || (done && done()))
        return;
    g_waiting = true;
    QEventLoop loop;
    std::unique_ptr<ITimer> clockTimer = time.CreateTimer();
    clockTimer->SetInterval(ms);
    clockTimer->SetHandler([&loop] { loop.quit(); });
    clockTimer->Start();
    QTimer realCap;
    realCap.setSingleShot(true);
    QObject::connect(&realCap, &QTimer::timeout, &loop, &QEventLoop::quit);
    realCap.start(ms);
    // The condition has no signal of its own: look at it often enough that
    // an answer ends the wait at once for a person watching.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done && done())
            loop.quit();
    });
    check.start(5);
    loop.exec();
    clockTimer->Stop();
    g_waiting = false;
}
