#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers a modal window from inside its own modal loop: call before the
// code that opens it. Once a window of type T is the active modal widget,
// action runs on it (click a button, press a key). When none appears within
// the limit, action is not run and the test goes on, so a missing dialog
// fails the test's own checks instead of hanging the run.
template <typename T> void WhenModalShown(std::function<void(T*)> action, int limitMs = 10000) {
    auto* poll = new QTimer();
    auto* started = new QElapsedTimer();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, started, action, limitMs] {
        T* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window && started->elapsed() < limitMs)
            return;
        poll->stop();
        poll->deleteLater();
        delete started;
        if (window)
            action(window);
    });
    poll->start(5);
}
