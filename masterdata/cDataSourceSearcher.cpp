/*
 * Presents search results as a read-only grid over a row list that belongs to someone else. The
 * column descriptions are built once and handed to the base, and cell values are then read from
 * the list on demand. A missing list or a position outside it gives no rows or an invalid value.
 * The list must outlive this source.
 */
#include "cDataSourceSearcher.h"

namespace {

TGridColumn Column(const char* name, const QString& caption, TColumnKind kind, TFilterKind filter) {
    TGridColumn column;
    column.Name = QString::fromLatin1(name);
    column.Caption = caption;
    column.Kind = kind;
    column.Filter = filter;
    return column;
}

// The sequence returned here must match the Column enum, because GetValue picks the field by that
// number. Name is built apart for its length limit but still goes third, at index 2.
QList<TGridColumn> SearcherColumns() {
    TGridColumn id = Column("columnID", QStringLiteral("ID"), TColumnKind::Number, TFilterKind::None);
    // The ID is hidden rather than left out, so it keeps index 0 and can still be read by column.
    id.Hidden = true;
    TGridColumn name = Column("columnName", QStringLiteral("Name"), TColumnKind::Text, TFilterKind::Contains);
    name.MaxLength = 255;
    return {
        id,
        Column("columnAdditional1", QStringLiteral("Additional 1"), TColumnKind::Text, TFilterKind::Contains),
        name,
        Column("columnAdditional2", QStringLiteral("Additional 2"), TColumnKind::Text, TFilterKind::Contains),
        Column("columnAdditional3", QStringLiteral("Additional 3"), TColumnKind::Text, TFilterKind::Contains),
        Column("columnAdditional4", QStringLiteral("Additional 4"), TColumnKind::Text,
               TFilterKind::BeginsWith)};
}

} // namespace

TDataSourceSearcher::TDataSourceSearcher(const TItemSearcherList* rows, QObject* parent)
    : TGridDataSource(SearcherColumns(), parent), m_rows(rows) {
    SetReadOnly(true);
}

int TDataSourceSearcher::RowCount() const {
    // A null list counts as empty.
    return m_rows ? int(m_rows->size()) : 0;
}

TItemSearcherPtr TDataSourceSearcher::GetItem(int row) const {
    // The null test comes first because the size is read from the same pointer.
    if (!m_rows || row < 0 || row >= m_rows->size())
        return nullptr;
    return m_rows->at(row);
}

QVariant TDataSourceSearcher::GetValue(int row, int column) const {
    const TItemSearcherPtr item = GetItem(row);
    // Covers rows outside the list as well as a null entry within it.
    if (!item)
        return {};
    switch (column) {
    case ColId:
        return item->Id();
    case ColAdditional1:
        return item->Additional1();
    case ColName:
        return item->Name();
    case ColAdditional2:
        return item->Additional2();
    case ColAdditional3:
        return item->Additional3();
    case ColAdditional4:
        return item->Additional4();
    default:
        return {};
    }
}
