#pragma once

#include "cManagerCustomScale.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

// Stores one scale window's weighings off the window thread. A thread of
// its own with an attachment of its own (opened from the shared
// connection's settings at its first save, as the list loader does) takes
// the saves one at a time, in the order they came; each outcome is handed
// back on the thread that made the worker, in the same order.
//
// A save that has not answered after SlowAnswerMs is reported once through
// its slow callback, and its real outcome still comes when the server
// answers: a save is never given up while it may still be stored.
//
// The destructor waits up to CloseWaitMs for the saves in flight, then lets
// the thread finish them on its own; their outcomes are not delivered.
class TWeighingSaveWorker : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlowAnswerMs = 10000;
    static constexpr int kCloseWaitMs = 5000;

    using TDone = std::function<void(const TResultRec& result, std::shared_ptr<TCustomScaleWeighing> stored)>;
    using TLog = std::function<void(const QString& prefix, const QString& data, bool hex)>;

    explicit TWeighingSaveWorker(QObject* parent = nullptr);
    ~TWeighingSaveWorker() override;

    // Stores scale (the worker's own copy, handed back with the outcome) as
    // start and job say. done and slow run on this object's thread.
    void Save(TManagerCustomScale::TSaveStart start, const TManagerCustomScale::TSaveJob& job,
              std::shared_ptr<TCustomScaleWeighing> scale, TDone done, std::function<void()> slow = {});
    // Saves handed over whose outcome has not come back yet.
    int Pending() const { return FPending; }

    // The station logic's step lines of each save, handed to log on this
    // object's thread just before the save's outcome (the scale window's
    // own log, which is not written from other threads).
    void SetLog(TLog log) { FLog = std::move(log); }
    void SetSlowAnswerMs(int ms) { FSlowAnswerMs = ms; }
    // Tests: the numbering day of the worker's service.
    void SetNumberingDay(std::function<QDate()> day);

private:
    struct TShared;
    std::shared_ptr<TShared> FShared;
    int FPending = 0;
    int FSlowAnswerMs = kSlowAnswerMs;
    TLog FLog;
};
