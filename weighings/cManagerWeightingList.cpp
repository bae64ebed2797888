/*
 * Starts loads into one grid source and deletes weighings together with their CSV traces.
 * RefreshList and Search differ in the statement they hand to the source. A deletion keeps a fixed
 * order: read the weighing, flag it in the database, then rewrite the CSV files from the copy. The
 * CSV outcome has a result of its own, so trouble with a file becomes a warning on a deletion that
 * stands.
 */
#include "cManagerWeightingList.h"

#include "cManagerCustomScale.h"
#include "cManagerScales.h"
#include "uHelpFunctions.h"
#include "uWeighingCsvExport.h"

#include <QFile>

TManagerWeightingList* TManagerWeightingList::s_instance = nullptr;

TManagerWeightingList* TManagerWeightingList::GetInstance() {
    if (!s_instance)
        s_instance = new TManagerWeightingList();
    return s_instance;
}

void TManagerWeightingList::ReleaseInstance() {
    delete s_instance;
    s_instance = nullptr;
}

TManagerWeightingList::TManagerWeightingList()
    : m_dataSource(std::make_unique<TDataSourceWeightingList>()),
      m_searcher(std::make_unique<TWeightingSearcher>()) {}

QDateTime TManagerWeightingList::DayStart(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

QDateTime TManagerWeightingList::DayStop(const QDate& day) {
    // The last millisecond of the day, so a range from DayStart to DayStop with both ends included
    // covers the whole day.
    return QDateTime(day, QTime(23, 59, 59, 999));
}

void TManagerWeightingList::CloseList() {
    m_dataSource->Clear();
    // A load cut short ends here: its thread and its attachment with it.
    m_dataSource->Loader().CancelAndWait();
}

bool TManagerWeightingList::RefreshList(const QDateTime& dateStart, const QDateTime& dateStop,
                                        QString* error) {
    return m_dataSource->Start(TServiceWeightingList::ListStatement(dateStart, dateStop), error);
}

bool TManagerWeightingList::Search(const QDateTime& dateStart, const QDateTime& dateStop, QString* error) {
    return m_dataSource->Start(TServiceWeightingList::SearchStatement(*m_searcher, dateStart, dateStop),
                               error);
}

void TManagerWeightingList::DeleteWeighing(qint32 idWeighing, TResultRec& result) {
    // The weighing is read before it is flagged: once deleted, its values
    // are no longer listed, and its CSV line must still carry them.
    TCustomScaleWeighing copy;
    copy.WeightingItem.SetId(idWeighing);
    TResultRec loaded;
    TManagerCustomScale::GetInstance()->LoadWeighing(copy, true, loaded);

    m_service.DeleteWeighing(idWeighing, result);
    if (!result.IsOk)
        return;
    HandleDeletedCsv(copy, loaded);
    if (!m_csvResult.IsOk)
        result.InfoMessage =
            QStringLiteral("The weighing was deleted, but its CSV files could not be marked: %1")
                .arg(m_csvResult.Info);
}

void TManagerWeightingList::HandleDeletedCsv(TCustomScaleWeighing& copy, const TResultRec& loaded) {
    THelpFunctions::InitResultRec(m_csvResult);
    m_csvResult.IsOk = true;
    // Without the weighing's values there is no line to write, so the files stay untouched and the
    // reason is kept for the warning.
    if (!loaded.IsOk || copy.WeightingItem.Id() <= 0) {
        m_csvResult.IsOk = false;
        m_csvResult.Info =
            loaded.Info.isEmpty() ? QStringLiteral("The deleted weighing could not be read") : loaded.Info;
        return;
    }
    const std::shared_ptr<TScale> scale =
        TManagerScales::GetInstance()->GetScaleById(copy.WeightingItem.IdScale());
    // No configured scale means no export settings; the result stays IsOk.
    if (!scale)
        return;
    copy.CopyScaleSettingsFrom(*scale);
    if (!copy.ExportDeletedHandling())
        return;

    const QString base =
        TWeighingCsvExport::SeparateFileBase(copy, copy.WeightingItem.Id(), copy.WeightingItem.DateAuthor());
    const QString ownFile = base + QStringLiteral(".csv");
    const QString deletedFile = base + QStringLiteral("_del.csv");
    // Files left from earlier are removed first: QFile::rename does not overwrite, so the target
    // must be free, and an own file found after the export is then the one just written.
    if (!base.isEmpty()) {
        for (const QString& file : {ownFile, deletedFile}) {
            if (QFile::exists(file) && !QFile::remove(file)) {
                m_csvResult.IsOk = false;
                m_csvResult.Info = QStringLiteral("%1 could not be removed").arg(file);
                return;
            }
        }
    }
    if (!TWeighingCsvExport::PrepareProductColumns(copy)) {
        m_csvResult.IsOk = false;
        m_csvResult.Info = QStringLiteral("The product of the deleted weighing could not be read");
        return;
    }
    TWeighingCsvExport::ExportWeighing(copy, m_csvResult, true);
    if (!m_csvResult.IsOk)
        return;
    // With the base "w15", w15.csv becomes w15_del.csv; when the export wrote no own file there is
    // nothing to rename and that is no failure.
    if (!base.isEmpty() && QFile::exists(ownFile) && !QFile::rename(ownFile, deletedFile)) {
        m_csvResult.IsOk = false;
        m_csvResult.Info = QStringLiteral("%1 could not be renamed to %2").arg(ownFile, deletedFile);
    }
}
