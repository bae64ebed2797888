#pragma once

#include "uResultRec.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;

// Imports the lines of an element file without holding up the window
// thread: they are stored on a thread of its own, with an attachment of its
// own opened with the program connection's settings, in one transaction as
// before (all lines or none; a line with a text the database cannot store
// is refused alone, named in the outcome). Progress and the outcome come
// back on the owner's thread. An owner that goes first cancels the server's work (the
// transaction rolls back, nothing is half imported) and waits for the thread,
// which then delivers nothing.
class TElementFileImport : public QObject {
    Q_OBJECT
public:
    // The outcome and the number of lines stored.
    using TDone = std::function<void(const TResultRec& result, int count)>;
    using TProgress = std::function<void(const QString& text)>;

    explicit TElementFileImport(QObject* parent = nullptr);
    ~TElementFileImport() override;

    // false with error when the program has no database; false while an
    // import runs.
    // source names the file in the place of a refused line.
    bool Start(qint32 elementTypeId, int layout, const QStringList& lines, const QString& source,
               TProgress progress, TDone done, QString& error);
    bool IsRunning() const { return FThread != nullptr; }

private:
    struct TRun;
    void Finish();

    QThread* FThread = nullptr;
    std::shared_ptr<TRun> FRun;
};
