#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

// Answers a modal window from inside its own modal loop: call before the
// code that opens it. Once a window of type T is the active modal widget,
// action runs on it (click a button, press a key). When none appears within
// the limit, action is not run and the test goes on, so a missing dialog
// fails the test's own checks instead of hanging the run.
template <typename T> void WhenModalShown(std::function<void(T*)> action, int limitMs = 10000) {
    // The application owns the poll, so one still waiting when the test ends
    // goes with it instead of leaking.
    auto* poll = new QTimer(qApp);
    QElapsedTimer started;
    started.start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, started, action, limitMs] {
        T* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window && started.elapsed() < limitMs)
            return;
        poll->stop();
        poll->deleteLater();
        if (window)
            action(window);
    });
    poll->start(5);
}

// Keeps a test from hanging on a modal window nobody answers. While it
// lives, any modal window that stays up longer than limitMs is recorded as
// a test failure (its class and texts) and closed, so the modal loop returns
// and the test ends within seconds. Answers given through WhenModalShown come
// within milliseconds and are never seen as leftovers.
class TModalWatchdog {
public:
    explicit TModalWatchdog(int limitMs = 3000) : FLimitMs(limitMs) {
        QObject::connect(&FPoll, &QTimer::timeout, [this] { Check(); });
        FPoll.start(50);
    }
    TModalWatchdog(const TModalWatchdog&) = delete;
    TModalWatchdog& operator=(const TModalWatchdog&) = delete;

    // Descriptions of the windows that had to be closed.
    const QStringList& Leftovers() const { return FLeftovers; }

private:
    void Check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != FSeen) {
            FSeen = modal;
            FSince.start();
            return;
        }
        if (!modal || FSince.elapsed() < FLimitMs)
            return;
        QString texts;
        for (QLabel* label : modal->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts += QLatin1String(" [") + label->text() + QLatin1Char(']');
        const QString what = QString::fromLatin1(modal->metaObject()->className()) + QLatin1String(" \"") +
                             modal->windowTitle() + QLatin1Char('"') + texts;
        FLeftovers << what;
        ADD_FAILURE() << "Unanswered modal window closed by the watchdog: " << what.toStdString();
        FSeen = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }

    int FLimitMs;
    QTimer FPoll;
    QPointer<QWidget> FSeen;
    QElapsedTimer FSince;
    QStringList FLeftovers;
};
