#pragma once

#include "uListRows.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QThread;

// A list's statement and its values, bound by position ("?" in the text).
// A null QVariant of any type is Null.
struct TListStatement {
    QString Sql;
    QVariantList Params;
};

// Reads a list off the window thread. Each load runs on a thread of its own
// with an attachment of its own (a copy of the shared connection's
// settings: a Qt database connection serves only the thread that opened
// it), in a read-only snapshot transaction, and hands the rows over in
// blocks of typed columns: a small first block so the first rows show at
// once, then larger ones. A new Start cancels the running load; a cancelled
// load never delivers another block or its end (the server's work is cut
// short as well). The destructor cancels and waits for every load thread,
// so nothing outlives the window that owns the loader and every attachment
// a load opened is closed and removed.
class TListLoader : public QObject {
    Q_OBJECT
public:
    // Rows of the first block, and the most rows of any later one; a later
    // block is handed over early when BlockIntervalMs passed since the last.
    static constexpr int kFirstBlockRows = 200;
    static constexpr int kBlockRows = 5000;
    static constexpr int kBlockIntervalMs = 100;

    explicit TListLoader(QObject* parent = nullptr);
    ~TListLoader() override;

    // Starts reading the statement on the shared connection's database; a
    // running load is cancelled first. False (and error) when there is no
    // open shared connection; nothing is started then.
    bool Start(const TListStatement& statement, QString* error = nullptr);
    // Cancels the running load, if any; returns at once.
    void Cancel();
    // Cancels and waits until every load thread has ended (its attachment
    // closed and removed).
    void CancelAndWait();
    bool IsLoading() const { return FLoading; }
    // Threads of loads that have not ended yet (cancelled ones included).
    int RunningThreads() const;

    // Tests: called on the load thread after each block was handed over
    // (with the block's number from 0), to hold a load at a known point.
    void SetAfterBlock(std::function<void(int block)> hook) { FAfterBlock = std::move(hook); }

signals:
    // Rows in the order the statement gives them.
    void BlockReady(TListBlockPtr block);
    // The end of a load that was not cancelled: ok after the last row, else
    // why it stopped (the rows handed over are not the whole list then).
    void Finished(bool ok, const QString& error);

private:
    struct TLoad;
    void OnBlock(quint64 generation, TListBlockPtr block);
    void OnFinished(quint64 generation, bool ok, const QString& error);
    void Reap();

    quint64 FGeneration = 0;
    bool FLoading = false;
    std::shared_ptr<TLoad> FCurrent;
    QList<QThread*> FThreads;
    std::function<void(int)> FAfterBlock;
};
