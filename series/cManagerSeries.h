#pragma once

#include "cDataSourceSeries.h"
#include "cServiceSeries.h"
#include "uSeriesSource.h"

#include <memory>

// The editable list of series behind the series list window, and the
// series lists of other windows (it is the installed TSeriesSource).
// Edits live in the list until Save.
class TManagerSeries : public TSeriesSource {
public:
    static TManagerSeries* GetInstance();
    static void ReleaseInstance();
    ~TManagerSeries() override;

    // Set at first; the list window sets it to read the list again.
    bool ReloadNeeded = true;

    TServiceSeries& Service() { return service_; }

    // Reads the list when ReloadNeeded (unsaved edits go), clears the
    // source's modified flag and hands the source out.
    TDataSourceSeries* GetDataSource();
    const TWeighingSeriesList& Series() const { return series_; }

    // TSeriesSource: the service's list of series for other windows.
    bool LoadSeries(qint32 idIn, bool onlyActive, QList<std::shared_ptr<TItemDBBase>>& list) override;
    bool LoadSeries(qint32 idIn, bool onlyActive, TWeighingSeriesList& list, bool onlyOne);

    // Appends an open series; Value is its row.
    void AppendSeries(TResultRec& result);
    // Marks the series of the row deleted when the user may change the
    // series' rows (right 48); a built-in series stays as it is.
    void DeleteSeries(int row, TResultRec& result);
    // Every series kept and changed needs a name: Value is the first row
    // without one.
    void Validate(TResultRec& result);
    // Writes the changed series, all or nothing, with the numbering format
    // of the settings.
    void Save(TResultRec& result);
    bool IsModified() const { return dataSource_.IsModified(); }
    // Empties the list (the window closed).
    void Clear();

    static constexpr qint32 RightSeries = 48;

private:
    TManagerSeries();

    TServiceSeries service_;
    TWeighingSeriesList series_;
    TDataSourceSeries dataSource_;

    static std::unique_ptr<TManagerSeries> instance_;
};
