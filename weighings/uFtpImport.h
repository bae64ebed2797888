#pragma once

#include "uFtpSession.h"
#include "uResultRec.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TCustomScaleWeighing;
class TManagerCustomScale;
class TScale;

// Imports the weighing records a scale's terminal leaves as text files on
// an FTP server: every non-empty line of a ".txt" or ".csv" file is parsed
// as a terminal record (record format 0) and stored as a new weighing of
// the scale's default weighing type, with an "FTP OK" or "FTP ERROR" row
// (type 4) in the weighing log. A line without weights is skipped without
// a log row.
//
// The transfers run on a worker thread; the lines are stored on the thread
// that started the import, through the shared database connection. Each
// scale downloads into a folder of its own. A file leaves the server only
// after its lines were handled, and never when none of them could be
// stored (it is tried again at the next run); the local copy is removed
// when every line was stored, and otherwise kept in the scale's "failed"
// folder beside a copy of another content, never over it. Copies left
// behind by an import that was cut off go there at the next start.
//
// One import per object at a time; destroying the object cancels the
// transfer that runs and stores nothing more.
class TFtpImport : public QObject {
    Q_OBJECT
public:
    using TSessionFactory = std::function<std::unique_ptr<IFtpSession>()>;
    using TDone = std::function<void(const TResultRec& result)>;

    static constexpr qint32 LogType = 4;
    static constexpr const char* OkInfo = "FTP OK";
    static constexpr const char* ErrorInfo = "FTP ERROR";

    // workFolder: holds one folder per scale; empty: the user's cache
    // folder's "ZQ_soft_FTP_imported".
    TFtpImport(TManagerCustomScale& logic, TSessionFactory sessions, QString workFolder = QString(),
               QObject* parent = nullptr);
    ~TFtpImport() override;

    // Starts the import of the scale's waiting files with the scale's FTP
    // settings; done gets the result on this thread when it ended: IsOk when
    // the folder could be listed, Value the number of stored weighings,
    // Info the reason of a failure. False (done not called) while an import
    // runs.
    bool Start(const TScale& scale, TDone done);
    bool IsRunning() const { return static_cast<bool>(m_run); }

    // A plain file name with the extension ".txt" or ".csv" (any case):
    // nothing that could name another folder.
    static bool IsImportableName(const QString& name);
    QString ScaleFolder(qint32 idScale) const;
    QString FailedFolder(qint32 idScale) const;

private:
    struct TRun;
    struct TFile;
    enum class TLine { Stored, Failed, Skipped };

    // Worker side.
    static void Fetch(TRun& run);
    static void RemoveAndQuit(TRun& run);

    void Store(const std::shared_ptr<TRun>& run);
    TLine StoreLine(TRun& run, const QByteArray& line, const QString& place);
    void Finish(const std::shared_ptr<TRun>& run);
    void RunOnWorker(const std::shared_ptr<TRun>& run, void (*work)(TRun&),
                     void (TFtpImport::*then)(const std::shared_ptr<TRun>&));
    // A copy whose lines were not all stored is kept in the failed folder.
    void KeepFailed(qint32 idScale, const QString& localPath) const;
    void MoveLeftovers(qint32 idScale) const;

    TManagerCustomScale& m_logic;
    TSessionFactory m_sessions;
    QString m_workFolder;
    std::shared_ptr<TRun> m_run;
    // The scale's settings and empty attribute values each line starts from.
    std::unique_ptr<TCustomScaleWeighing> m_pattern;
};
