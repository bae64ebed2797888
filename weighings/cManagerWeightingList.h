#pragma once

#include "cDataSourceWeightingList.h"
#include "cItemCustomScaleWeighing.h"
#include "cServiceWeightingList.h"

#include <QDate>
#include <memory>

// The weighings list's process-wide state: the grid's data source (the
// rows of the last list or search), the search input and the list service;
// plus the per-weighing CSV files that follow a deletion.
class TManagerWeightingList {
public:
    static TManagerWeightingList* GetInstance();
    static void ReleaseInstance();

    TDataSourceWeightingList& DataSource() { return *m_dataSource; }
    TWeightingSearcher& Searcher() { return *m_searcher; }
    TServiceWeightingList& Service() { return m_service; }

    // The start and end of a day: the default range of the list windows.
    static QDateTime DayStart(const QDate& day = QDate::currentDate());
    static QDateTime DayStop(const QDate& day = QDate::currentDate());

    // Empties the grid and cancels its load (the list window calls it when
    // it closes).
    void CloseList();
    // Starts loading the weighings created in the range into the grid (an
    // invalid date is an open bound); the rows arrive while the event loop
    // runs and the grid's LoadFinished tells the end. False with the reason
    // in error when it could not start; the grid is then empty.
    bool RefreshList(const QDateTime& dateStart, const QDateTime& dateStop, QString* error = nullptr);
    // The search with the manager's searcher into the grid, the same way.
    bool Search(const QDateTime& dateStart, const QDateTime& dateStop, QString* error = nullptr);

    bool LoadAttrValues(qint32 idWeighing, TWeightingAttribTypeValueList& list, bool withDeleted) {
        return m_service.LoadAttrValues(idWeighing, list, withDeleted);
    }
    bool LoadNotepads(qint32 idNotepad, qint32 idScale, TItemNotepadList& list) {
        return m_service.LoadNotepads(idNotepad, idScale, list);
    }
    void SaveNotepad(bool oneOnly, TItemNotepad& notepad, TResultRec& result) {
        m_service.SaveNotepad(oneOnly, notepad, result);
    }

    // Flags the weighing deleted; when that succeeded and its scale keeps
    // deleted weighings in its CSV files, those files get the weighing's
    // line marked "removed" and its own file becomes "<base>_del.csv". The
    // deletion stands either way; a CSV failure is a warning in InfoMessage
    // (and LastCsvResult), never hidden.
    void DeleteWeighing(qint32 idWeighing, TResultRec& result);
    // What the CSV handling of the last deletion reported.
    const TResultRec& LastCsvResult() const { return m_csvResult; }

private:
    TManagerWeightingList();
    void HandleDeletedCsv(TCustomScaleWeighing& copy, const TResultRec& loaded);

    TServiceWeightingList m_service;
    std::unique_ptr<TDataSourceWeightingList> m_dataSource;
    std::unique_ptr<TWeightingSearcher> m_searcher;
    TResultRec m_csvResult;

    static TManagerWeightingList* s_instance;
};
