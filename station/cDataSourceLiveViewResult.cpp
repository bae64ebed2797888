/*
 * Shows a borrowed list of preview rows as a read-only table of texts whose columns follow the
 * view mode. Each column is a key plus a function that formats one row, and ColumnsOf picks the
 * list for the mode; header, column count and cells read that same list and so stay in step. The
 * model keeps only a pointer to the rows, so the list must outlive it, and a change to the rows
 * has to be followed by Refresh.
 */
#include "cDataSourceLiveViewResult.h"

#include <functional>

namespace {

struct TResultColumn {
    const char* Name;
    std::function<QString(const TItemLiveViewPreview&)> Text;
};

TResultColumn Real(const char* name, double TItemLiveViewPreview::*field, int decimals) {
    // Captures the member pointer, so the function can read whichever row it is given later; with
    // 4 decimals 12.5 becomes "12.5000".
    return {name, [field, decimals](const TItemLiveViewPreview& r) {
                return QString::number(r.*field, 'f', decimals);
            }};
}
TResultColumn Whole(const char* name, qint32 TItemLiveViewPreview::*field) {
    return {name, [field](const TItemLiveViewPreview& r) { return QString::number(r.*field); }};
}
TResultColumn Text(const char* name, QString TItemLiveViewPreview::*field) {
    return {name, [field](const TItemLiveViewPreview& r) { return r.*field; }};
}

using P = TItemLiveViewPreview;

// Both lists are built on the first call and kept, so the returned reference stays valid. Modes 0
// to 2 share the 6 columns of perScale; mode 3 gives the 17 of perLine.
const QList<TResultColumn>& ColumnsOf(int mode) {
    static const QList<TResultColumn> perScale = {
        Text("OperatorName", &P::OperatorName), Text("ScaleName", &P::ScaleName),
        Text("ProductName", &P::ProductName),   Real("HourAvg", &P::HourAvg, 4),
        Real("SumNet", &P::SumNet, 4),          Whole("WgtAmount", &P::WgtAmount)};
    static const QList<TResultColumn> perLine = {
        Whole("LineNr", &P::LineNr),         Text("ProductName", &P::ProductName),
        Whole("WgtAmount", &P::WgtAmount),   Real("SumNet", &P::SumNet, 4),
        Whole("CountLow", &P::CountLow),     Whole("CountOk", &P::CountOk),
        Whole("CountHigh", &P::CountHigh),   Real("AvgLow", &P::AvgLow, 4),
        Real("AvgOk", &P::AvgOk, 4),         Real("AvgHigh", &P::AvgHigh, 4),
        Real("AvgAll", &P::AvgAll, 4),       Real("PercentLow", &P::PercentLow, 2),
        Real("PercentOk", &P::PercentOk, 2), Real("PercentHigh", &P::PercentHigh, 2),
        Real("MinValue", &P::MinValue, 3),   Real("MaxValue", &P::MaxValue, 3),
        Real("StdDev", &P::StdDev, 4)};
    return mode == 3 ? perLine : perScale;
}

} // namespace

TDataSourceLiveViewResult::TDataSourceLiveViewResult(const TItemLiveViewPreviewList* rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows) {}

bool TDataSourceLiveViewResult::SetViewMode(int mode) {
    if (mode < 0 || mode > 3)
        return false;
    // The column count can jump from 6 to 17, so the mode changes inside a reset; views must not
    // keep indexes made for the old columns.
    beginResetModel();
    m_mode = mode;
    endResetModel();
    return true;
}

QStringList TDataSourceLiveViewResult::ColumnNames() const {
    QStringList names;
    for (const TResultColumn& column : ColumnsOf(m_mode))
        names << QString::fromLatin1(column.Name);
    return names;
}

// A full reset also covers added or removed rows, but views lose their selection and current cell.
void TDataSourceLiveViewResult::Refresh() {
    beginResetModel();
    endResetModel();
}

int TDataSourceLiveViewResult::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
}

int TDataSourceLiveViewResult::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ColumnsOf(m_mode).size());
}

QString TDataSourceLiveViewResult::CellText(int row, int column) const {
    const QList<TResultColumn>& columns = ColumnsOf(m_mode);
    // The range is tested before the entry itself, so at(row) only sees a valid row; a null entry
    // shows as a blank row.
    if (!m_rows || row < 0 || row >= m_rows->size() || column < 0 || column >= columns.size() ||
        !m_rows->at(row))
        return QString();
    return columns.at(column).Text(*m_rows->at(row));
}

QVariant TDataSourceLiveViewResult::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return CellText(index.row(), index.column());
}

QVariant TDataSourceLiveViewResult::headerData(int section, Qt::Orientation orientation, int role) const {
    const QList<TResultColumn>& columns = ColumnsOf(m_mode);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns.size())
        return QVariant();
    return QString::fromLatin1(columns.at(section).Name);
}
