/*
 * Keeps what a run adds to its template copy and answers lookups during the layout. Names of
 * variables and datasets are upper-cased when stored and when looked up, so case does not matter.
 * A dataset and its aliases share one binding, created by whichever call comes first, so they may
 * be set in any order. The band setters change the template copy directly and return false for an
 * unknown band.
 */
#include "uReportRun.h"

void TReportRun::SetVariable(const QString& name, const QVariant& value) {
    Variables.insert(name.toUpper(), value);
}

// When neither place has the name, value is left as it was.
bool TReportRun::Variable(const QString& name, QVariant& value) const {
    const auto found = Variables.constFind(name.toUpper());
    if (found != Variables.constEnd()) {
        value = *found;
        return true;
    }
    for (const auto& variable : Report.Variables) {
        if (variable.Name.compare(name, Qt::CaseInsensitive) == 0) {
            value = variable.Value;
            return true;
        }
    }
    return false;
}

void TReportRun::SetDataset(const QString& name, const IReportDataset* dataset) {
    Datasets[name.toUpper()].Dataset = dataset;
}

bool TReportRun::AddAlias(const QString& dataset, const QString& alias) {
    const qsizetype equals = alias.indexOf(QLatin1Char('='));
    // Both sides of the sign must be present: "=COL3" and "field_97=" are refused. In
    // "field_97=COL3" the sign is at 8, which gives the key COL3 and the field field_97. A
    // repeated alias replaces the earlier field.
    if (equals <= 0 || equals == alias.size() - 1)
        return false;
    Datasets[dataset.toUpper()].FieldByAlias.insert(alias.mid(equals + 1).trimmed().toUpper(),
                                                    alias.left(equals).trimmed());
    return true;
}

void TReportRun::ClearAliases(const QString& dataset) {
    Datasets[dataset.toUpper()].FieldByAlias.clear();
}

// A binding that has aliases but no dataset yet counts as absent. The pointer leads into the hash,
// so don't keep it across a call that changes the datasets.
const TReportRun::TDatasetBinding* TReportRun::Dataset(const QString& name) const {
    const auto found = Datasets.constFind(name.toUpper());
    return found == Datasets.constEnd() || !found->Dataset ? nullptr : &*found;
}

bool TReportRun::SetBandVisible(const QString& band, bool visible) {
    auto* found = Report.FindBand(band);
    if (found)
        found->Visible = visible;
    return found;
}

bool TReportRun::SetBandRowCount(const QString& band, int rows) {
    auto* found = Report.FindBand(band);
    if (found)
        found->RowCount = rows;
    return found;
}

bool TReportRun::SetBandDataset(const QString& band, const QString& dataset) {
    auto* found = Report.FindBand(band);
    if (found)
        found->DataSet = dataset;
    return found;
}
