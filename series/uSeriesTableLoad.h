#pragma once

#include "cManagerWeightingSeries.h"

#include <QObject>

#include <functional>
#include <memory>

class QThread;

// Fills a series table off the window thread: the report reads every
// weighing of the ticked series, which on a large database takes longer
// than the scale windows on the same event loop may wait. What needs the
// program's managers (the field list, the live-view parameters) is read
// when the load starts; the fill runs on a thread of its own with an
// attachment of its own (a clone of the shared connection), and its result
// comes back to the owner's thread. A load whose owner is gone delivers
// nothing: the destructor cuts the server's work short (as the list loader
// does) and then waits for the thread, which releases its attachment.
class TSeriesTableLoad : public QObject {
    Q_OBJECT
public:
    using TDone = std::function<void(std::shared_ptr<TReportTable> table, const QString& error)>;

    explicit TSeriesTableLoad(QObject* parent = nullptr);
    ~TSeriesTableLoad() override;

    // False, with the reason, when no load could start (no open connection,
    // or a load still running).
    bool Start(const TManagerWeightingSeries::TTableRequest& request, TDone done, QString& error);
    bool IsLoading() const { return FLoading; }
    // Stops the running load at once; it delivers nothing.
    void Cancel();

private:
    struct TRun;
    QThread* FThread = nullptr;
    std::shared_ptr<TRun> FRun;
    bool FLoading = false;
};
