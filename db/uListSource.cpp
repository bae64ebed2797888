/*
 * Fills a grid model from the blocks a background loader delivers. Start empties the model and
 * hands the statement to the loader; OnBlock appends each block between the model's insert calls,
 * and the first block also settles which result column each grid column reads. OnFinished ends the
 * loading state and drops the partial rows of a failed load.
 */
#include "uListSource.h"

TListSource::TListSource(QList<TGridColumn> columns, QStringList fields, QObject* parent)
    : TGridDataSource(std::move(columns), parent), FFields(std::move(fields)), FLoader(this) {
    FRowColumn.fill(-1, FFields.size());
    connect(&FLoader, &TListLoader::BlockReady, this, &TListSource::OnBlock);
    connect(&FLoader, &TListLoader::Finished, this, &TListSource::OnFinished);
}

bool TListSource::Start(const TListStatement& statement, QString* error) {
    Clear();
    if (!FLoader.Start(statement, error))
        return false;
    SetLoading(true);
    return true;
}

void TListSource::Clear() {
    FLoader.Cancel();
    beginResetModel();
    FRows.Clear();
    FRowCount = 0;
    FRowColumn.fill(-1, FFields.size());
    endResetModel();
    SetLoading(false);
}

void TListSource::OnBlock(const TListBlockPtr& block) {
    if (!block || block->RowCount() == 0)
        return;
    const bool first = FRows.BlockCount() == 0;
    // The range is inclusive and counts from the old total: with 200 rows held, a block of 100
    // announces rows 200 to 299. FRowCount therefore changes only after this call.
    beginInsertRows(QModelIndex(), FRowCount, FRowCount + block->RowCount() - 1);
    FRows.Append(block);
    if (first)
        MapFields();
    FRowCount = FRows.RowCount();
    endInsertRows();
}

void TListSource::OnFinished(bool ok, const QString& error) {
    if (!ok) {
        beginResetModel();
        FRows.Clear();
        FRowCount = 0;
        endResetModel();
    }
    SetLoading(false);
    emit LoadFinished(ok, error);
}

void TListSource::MapFields() {
    // An empty field name maps to -1, a grid column without a result column.
    for (int column = 0; column < FFields.size(); ++column)
        FRowColumn[column] = FFields.at(column).isEmpty() ? -1 : FRows.ColumnOf(FFields.at(column));
}

QVariant TListSource::Value(int row, int column) const {
    if (row < 0 || row >= FRowCount || column < 0 || column >= FRowColumn.size())
        return {};
    return FRows.Value(row, FRowColumn.at(column));
}

qint64 TListSource::IntegerAt(int row, int column) const {
    if (row < 0 || row >= FRowCount || column < 0 || column >= FRowColumn.size())
        return 0;
    return FRows.Integer(row, FRowColumn.at(column));
}
