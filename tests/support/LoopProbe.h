#pragma once

// How long the window thread was held: the longest gap between the ticks of
// a timer on the event loop while the loop runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

class LoopProbe {
public:
    static constexpr int kTickMs = 20;
    // A window thread that waited on the database would show a gap of
    // seconds (a lock time-out, a stopped server); a shared test machine
    // under load alone gives gaps above 100 ms now and then, with nothing
    // waiting at all.
    static constexpr qint64 kStallMs = 250;

    LoopProbe() {
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
    }
    // Runs the event loop until done() or limitMs; done()'s last answer.
    bool RunUntil(const std::function<bool()>& done, int limitMs) {
        QElapsedTimer total;
        total.start();
        m_sinceTick.start();
        m_timer.start();
        bool reached = done();
        while (!reached && total.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kTickMs);
            reached = done();
        }
        m_timer.stop();
        return reached;
    }
    qint64 Longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};
