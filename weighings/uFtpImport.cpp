#include "uFtpImport.h"

#include "cItemCustomScaleWeighing.h"
#include "cManagerCustomScale.h"
#include "cServiceWeightingType.h"
#include "uCodePage.h"
#include "uHelpFunctions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

struct TFtpImport::TFile {
    QString Name;
    QString LocalPath;
    bool Downloaded = false;
    bool RemoveOnServer = false;
    bool Removed = false;
};

// One import, shared with the worker thread; the two sides use it one
// after the other, never at once.
struct TFtpImport::TRun {
    TFtpLogin Login;
    qint32 IdScale = 0;
    QString LocalFolder;
    std::unique_ptr<IFtpSession> Session;
    TDone Done;

    bool Listed = false;
    QString Error;
    QList<TFile> Files;
    qint32 Stored = 0;

    QString RemotePath(const QString& name) const { return Login.Folder.trimmed() + u'/' + name; }
};

namespace {

// The weighing type imported weighings get: the scale's default active
// assignment, else its first active one; 0 when it has none.
qint32 ImportWeighingType(qint32 idScale) {
    TWeightingForScaleList assignments;
    if (!TServiceWeightingType().LoadWeightingsForScale(idScale, assignments))
        return 0;
    qint32 first = 0;
    for (const TWeightingForScalePtr& assignment : assignments) {
        if (!assignment->IsActive() || assignment->IsDeleted())
            continue;
        if (assignment->IsDefault())
            return assignment->IdWeightingType();
        if (first == 0)
            first = assignment->IdWeightingType();
    }
    return first;
}

QByteArray FileHash(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace

TFtpImport::TFtpImport(TManagerCustomScale& logic, TSessionFactory sessions, QString workFolder,
                       QObject* parent)
    : QObject(parent), m_logic(logic), m_sessions(std::move(sessions)), m_workFolder(std::move(workFolder)) {
    if (m_workFolder.isEmpty())
        m_workFolder = THelpFunctions::GetTempBaseFolder() + QStringLiteral("ZQ_soft_FTP_imported");
    if (!m_workFolder.endsWith(u'/'))
        m_workFolder += u'/';
}

TFtpImport::~TFtpImport() {
    // The worker finishes on its own; what it fetched stays in the scale's
    // folder and is kept as failed at the next start.
    if (m_run && m_run->Session)
        m_run->Session->Cancel();
}

bool TFtpImport::IsImportableName(const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String("..")))
        return false;
    return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

QString TFtpImport::ScaleFolder(qint32 idScale) const {
    return m_workFolder + QString::number(idScale) + u'/';
}

QString TFtpImport::FailedFolder(qint32 idScale) const {
    return ScaleFolder(idScale) + QStringLiteral("failed/");
}

bool TFtpImport::Start(const TScale& scale, TDone done) {
    if (m_run)
        return false;
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    const qint32 idScale = scale.Id();
    const qint32 idWeightingType = idScale >= 1 ? ImportWeighingType(idScale) : 0;
    // Without a weighing type nothing is fetched: every file stays on the
    // server until the scale has one.
    if (idWeightingType <= 0 || !THelpFunctions::ForceFolder(FailedFolder(idScale))) {
        if (idScale >= 1)
            result.Info = idWeightingType <= 0 ? QStringLiteral("The scale has no active weighing type.")
                                               : QStringLiteral("The folder %1 cannot be made.")
                                                     .arg(QDir::toNativeSeparators(ScaleFolder(idScale)));
        if (done)
            done(result);
        return true;
    }
    MoveLeftovers(idScale);

    m_pattern = std::make_unique<TCustomScaleWeighing>();
    m_pattern->CopyScaleSettingsFrom(scale);
    m_pattern->SetId(idScale);
    m_pattern->WeightingItem.SetIdWeightingType(idWeightingType);
    m_logic.BuildAttributeValues(idWeightingType, m_pattern->ListAttributeValues);

    auto run = std::make_shared<TRun>();
    run->Login = {scale.ImportFtpHostPort(), scale.ImportFtpFolder(), scale.ImportFtpUser(),
                  scale.ImportFtpPassw()};
    run->IdScale = idScale;
    run->LocalFolder = ScaleFolder(idScale);
    run->Session = m_sessions ? m_sessions() : nullptr;
    run->Done = std::move(done);
    if (!run->Session) {
        run->Error = QStringLiteral("No FTP client.");
        m_run = run;
        Finish(run);
        return true;
    }
    m_run = run;
    RunOnWorker(run, &TFtpImport::Fetch, &TFtpImport::Store);
    return true;
}

void TFtpImport::RunOnWorker(const std::shared_ptr<TRun>& run, void (*work)(TRun&),
                             void (TFtpImport::*then)(const std::shared_ptr<TRun>&)) {
    QThread* worker = QThread::create([run, work] { work(*run); });
    // Gone with this object: nothing is stored after it.
    connect(worker, &QThread::finished, this, [this, run, then] { (this->*then)(run); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void TFtpImport::Fetch(TRun& run) {
    IFtpSession& session = *run.Session;
    QStringList names;
    if (!session.Connect(run.Login) || !session.ListFiles(run.Login.Folder, true, names)) {
        run.Error = session.LastError();
        return;
    }
    run.Listed = true;
    QStringList seen;
    for (const QString& name : names) {
        if (!IsImportableName(name) || seen.contains(name))
            continue;
        seen << name;
        TFile file;
        file.Name = name;
        file.LocalPath = run.LocalFolder + name;
        // A failed download leaves the file on the server for the next run.
        file.Downloaded =
            session.DownloadFile(file.LocalPath, run.RemotePath(name)) && QFileInfo::exists(file.LocalPath);
        run.Files << file;
    }
}

void TFtpImport::Store(const std::shared_ptr<TRun>& run) {
    for (TFile& file : run->Files) {
        if (!file.Downloaded)
            continue;
        QFile local(file.LocalPath);
        if (!local.open(QIODevice::ReadOnly)) {
            run->Error = local.errorString();
            continue;
        }
        const QList<QByteArray> lines = local.readAll().split('\n');
        local.close();
        int stored = 0;
        int failed = 0;
        int skipped = 0;
        const QString fileName = QFileInfo(file.LocalPath).fileName();
        for (qsizetype number = 0; number < lines.size(); ++number) {
            const QByteArray line = lines.at(number).trimmed();
            if (line.isEmpty())
                continue;
            switch (StoreLine(*run, line, fileName + QLatin1Char(':') + QString::number(number + 1))) {
            case TLine::Stored:
                ++stored;
                break;
            case TLine::Failed:
                ++failed;
                break;
            case TLine::Skipped:
                ++skipped;
                break;
            }
        }
        run->Stored += stored;
        // A file none of whose lines could be stored is fetched again next
        // time; once some are stored, a second import would store them twice,
        // so it leaves the server and the rest stays in the failed copy.
        file.RemoveOnServer = failed == 0 || stored > 0;
        if (failed == 0 && skipped == 0)
            QFile::remove(file.LocalPath);
        else
            KeepFailed(run->IdScale, file.LocalPath);
    }
    RunOnWorker(run, &TFtpImport::RemoveAndQuit, &TFtpImport::Finish);
}

TFtpImport::TLine TFtpImport::StoreLine(TRun& run, const QByteArray& line, const QString& place) {
    // Every line starts from an empty weighing of its own.
    TCustomScaleWeighing work;
    work.CopyScaleSettingsFrom(*m_pattern);
    work.SetId(run.IdScale);
    work.WeightingItem.SetIdWeightingType(m_pattern->WeightingItem.IdWeightingType());
    work.CopyAttributeValuesFrom(*m_pattern);
    TDriverTextAnswer answer;
    // A line with a text the database cannot store is refused and logged
    // with its place; it stays in the failed copy, never stored shortened.
    m_logic.ProcessDriverText(line, nullptr, answer, nullptr, &work, place);
    TCustomWeighting& weighing = work.WeightingItem;
    if (answer.Status <= 0 ||
        (weighing.ValueGross() <= 0 && weighing.ValueNet() <= 0 && weighing.ValueTare() <= 0))
        return TLine::Skipped;
    weighing.SetIdScale(run.IdScale);
    weighing.SetWeighingKind(0);
    weighing.SetValueReal(weighing.ValueNet());
    weighing.SetIsModified(true);
    TResultRec result;
    m_logic.Service().DoWeighing(0, m_logic.CurrentUserId ? m_logic.CurrentUserId() : 0, result, work,
                                 QString(), m_logic.SeriesFormat ? m_logic.SeriesFormat() : 0,
                                 m_logic.NumberingFormat ? m_logic.NumberingFormat() : 1);
    // A duplicate unique value comes back as done with ID -1: not stored.
    const bool stored = result.IsOk && result.Value > 0;
    m_logic.AddWeighingLog(stored ? result.Value : 0, run.IdScale, LogType, 0,
                           QString::fromLatin1(stored ? OkInfo : ErrorInfo), TCodePage::ToUnicode(line));
    return stored ? TLine::Stored : TLine::Failed;
}

void TFtpImport::RemoveAndQuit(TRun& run) {
    for (TFile& file : run.Files)
        if (file.RemoveOnServer)
            file.Removed = run.Session->DeleteFile(run.RemotePath(file.Name));
    run.Session->Quit();
}

void TFtpImport::Finish(const std::shared_ptr<TRun>& run) {
    m_run.reset();
    m_pattern.reset();
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    result.IsOk = run->Listed;
    result.Value = run->Stored;
    result.ValueID = run->Stored;
    result.Info = run->Error;
    for (const TFile& file : run->Files)
        if (file.RemoveOnServer && !file.Removed)
            result.Info = QStringLiteral("%1 could not be deleted on the server.").arg(file.Name);
    if (run->Done)
        run->Done(result);
}

void TFtpImport::KeepFailed(qint32 idScale, const QString& localPath) const {
    const QFileInfo info(localPath);
    const QString folder = FailedFolder(idScale);
    const QByteArray hash = FileHash(localPath);
    // The same name may come again with other lines: each content is kept
    // once, none over another.
    for (int n = 0;; ++n) {
        const QString target =
            folder +
            (n == 0 ? info.fileName()
                    : QStringLiteral("%1.%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
        if (!QFileInfo::exists(target)) {
            QFile::rename(localPath, target);
            return;
        }
        if (!hash.isEmpty() && FileHash(target) == hash) {
            QFile::remove(localPath);
            return;
        }
    }
}

void TFtpImport::MoveLeftovers(qint32 idScale) const {
    const QDir folder(ScaleFolder(idScale));
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden))
        KeepFailed(idScale, info.absoluteFilePath());
}
