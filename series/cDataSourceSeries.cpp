/*
 * Sets up the column table of the series grid. The order of the entries must match TColumn, so an
 * entry moved here needs its number moved there; the creation date has an empty setter.
 */
#include "cDataSourceSeries.h"

using namespace TDataSourceColumns;

TDataSourceSeries::TDataSourceSeries(TWeighingSeriesList* list, QObject* parent)
    : TDataSourceList<TWeighingSeries>(
          list,
          {TBaseColumns<TWeighingSeries>::Id(),
           TBaseColumns<TWeighingSeries>::Name(),
           BoolColumn<TWeighingSeries>("IsEnabled", &TWeighingSeries::IsEnabled,
                                       &TWeighingSeries::SetIsEnabled),
           {"CreationDate", [](const TWeighingSeries& i) { return QVariant(i.DateAuthor()); }, {}},
           TBaseColumns<TWeighingSeries>::IsModified(),
           TBaseColumns<TWeighingSeries>::IsDeleted(),
           TBaseColumns<TWeighingSeries>::IdAuthor()},
          parent) {}
