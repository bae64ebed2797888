/*
 * Keeps one in-memory list of series that the grid edits in place until Save writes it. The data
 * source works on series_ through a pointer, so code that replaces or empties the list calls
 * Reloaded afterwards. Methods with a TResultRec reset it first and set IsOk only on the paths
 * that succeed.
 */
#include "cManagerSeries.h"

#include "cManagerSettings.h"
#include "uHelpFunctions.h"
#include "uMasterDataAccess.h"
#include "uMessageTexts.h"

std::unique_ptr<TManagerSeries> TManagerSeries::instance_;

TManagerSeries* TManagerSeries::GetInstance() {
    if (!instance_) {
        instance_.reset(new TManagerSeries());
        TSeriesSource::Install(instance_.get());
    }
    return instance_.get();
}

void TManagerSeries::ReleaseInstance() {
    // A source installed by someone else stays. This comes before the reset, which would otherwise
    // leave a dangling pointer installed.
    if (TSeriesSource::Installed() == instance_.get())
        TSeriesSource::Install(nullptr);
    instance_.reset();
}

TManagerSeries::TManagerSeries() : dataSource_(&series_) {}

TManagerSeries::~TManagerSeries() = default;

TDataSourceSeries* TManagerSeries::GetDataSource() {
    if (ReloadNeeded) {
        service_.LoadSeries(0, false, &series_, false);
        ReloadNeeded = false;
        dataSource_.Reloaded();
    }
    dataSource_.SetModified(false);
    return &dataSource_;
}

bool TManagerSeries::LoadSeries(qint32 idIn, bool onlyActive, QList<std::shared_ptr<TItemDBBase>>& list) {
    TWeighingSeriesList series;
    const bool found = service_.LoadSeries(idIn, onlyActive, &series, false);
    // The base-class list shares the series objects; they are not copied.
    list.clear();
    for (const TWeighingSeriesPtr& item : series)
        list.append(item);
    return found;
}

bool TManagerSeries::LoadSeries(qint32 idIn, bool onlyActive, TWeighingSeriesList& list, bool onlyOne) {
    return service_.LoadSeries(idIn, onlyActive, &list, onlyOne);
}

void TManagerSeries::AppendSeries(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.Value = dataSource_.AppendRecord();
    result.IsOk = true;
}

void TManagerSeries::DeleteSeries(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const TWeighingSeriesPtr series = dataSource_.GetItem(row);
    if (!series) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    if (!TMasterDataAccess::CanModify(series->IdAuthor(), RightSeries)) {
        result.Value = row;
        result.Info = strtxtManagerAccessGroup004();
        return;
    }
    // IsOk does not depend on what DeleteRecord returns, so a built-in row left as it is also
    // counts as done.
    dataSource_.DeleteRecord(row);
    result.IsOk = true;
}

void TManagerSeries::Validate(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    for (int row = 0; row < series_.size(); ++row) {
        const TWeighingSeries& series = *series_.at(row);
        // Deleted or unchanged rows may be nameless. A changed row named only with blanks fails,
        // because the name is trimmed first.
        if (!series.IsDeleted() && series.IsModified() && series.Name().trimmed().isEmpty()) {
            result.Value = row;
            result.Info = strtxtManagerWeightingSeries001();
            return;
        }
    }
    result.IsOk = true;
}

void TManagerSeries::Save(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!dataSource_.IsModified()) {
        result.IsOk = true;
        return;
    }
    Validate(result);
    if (!result.IsOk)
        return;
    service_.SaveAllSeries(TManagerSettings::GetInstance()->Settings()->IdSeriesFormatNum(), series_, result);
    // The rows show their new IDs and flags (or, after a failure, the ones
    // they had before).
    dataSource_.DataChanged();
    // After a failure the flag stays set, so the next Save does not leave early at the check
    // above.
    if (result.IsOk)
        dataSource_.SetModified(false);
}

void TManagerSeries::Clear() {
    series_.clear();
    dataSource_.Reloaded();
    dataSource_.SetModified(false);
    // The list is now empty, so the next GetDataSource has to read it again.
    ReloadNeeded = true;
}
