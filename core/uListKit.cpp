/*
 * Provides a table model for lists and a proxy that filters and sorts them. TGridDataSource
 * combines Value, RowCount and RowState with its column descriptions to answer Qt's roles, and
 * publishes those descriptions through header roles. TListFilterProxy learns a column's filter
 * kind from such a header role and reads cells through model roles, so it does not depend on the
 * concrete source class. An edit passes from setData to SetValue, and only an accepted one sets
 * FModified and notifies the views.
 */
#include "uListKit.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

QVariant TListRowStyles::Background(TRowState state) {
    switch (state) {
    case TRowState::Deleted:
        return DeletedBackground();
    case TRowState::Modified:
        return ModifiedBackground();
    case TRowState::Normal:
        break;
    }
    // The invalid variant leaves a normal row to the view's own background.
    return {};
}

// ---------------------------------------------------------------------------

TGridDataSource::TGridDataSource(QList<TGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), FColumns(std::move(columns)) {}

// The comparison is case-sensitive and the first match wins; -1 means there is no such column.
int TGridDataSource::ColumnByName(const QString& name) const {
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Name == name)
            return i;
    return -1;
}

void TGridDataSource::SetReadOnly(bool readOnly) {
    if (FReadOnly == readOnly)
        return;
    FReadOnly = readOnly;
    // The flags of the cells depend on FReadOnly, so the views are told that the whole grid
    // changed. An empty grid has no valid corner indexes to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TGridDataSource::SetLoading(bool loading) {
    if (FLoading == loading)
        return;
    FLoading = loading;
    emit LoadingChanged(loading);
}

// A reset makes views read everything again and invalidates persistent indexes, so selection and
// current cell are lost. For a single row NotifyRowChanged is the gentler way.
void TGridDataSource::Refresh() {
    beginResetModel();
    endResetModel();
}

int TGridDataSource::rowCount(const QModelIndex& parent) const {
    // A flat table: cells have no children, so a valid parent must give 0.
    return parent.isValid() ? 0 : RowCount();
}

int TGridDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FColumns.size();
}

QVariant TGridDataSource::data(const QModelIndex& index, int role) const {
    // The upper bounds matter for an index kept from before the rows became fewer.
    if (!index.isValid() || index.row() >= RowCount() || index.column() >= FColumns.size())
        return {};
    const TGridColumn& column = FColumns[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = Value(index.row(), index.column());
        // Keeps a missing number blank instead of letting it be formatted as 0.
        if (value.isNull())
            return QString();
        switch (column.Kind) {
        case TColumnKind::Check:
            return QVariant(); // the check box says it
        case TColumnKind::Number: {
            bool ok = false;
            const double number = value.toDouble(&ok);
            // A text in a number column is shown as it stands.
            if (!ok)
                return value.toString();
            // Negative Decimals means up to 15 significant digits and no fixed places; with
            // Decimals 2 the value 3.5 is shown as 3.50, using the locale's decimal separator.
            return column.Decimals < 0 ? QLocale().toString(number, 'g', 15)
                                       : QLocale().toString(number, 'f', column.Decimals);
        }
        case TColumnKind::DateTime:
            return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
        case TColumnKind::Text:
            break;
        }
        return value.toString();
    }
    // The raw value without formatting, which is also what the proxy's lessThan sorts by.
    case Qt::EditRole:
        return Value(index.row(), index.column());
    case Qt::CheckStateRole:
        if (column.Kind != TColumnKind::Check)
            return {};
        return Value(index.row(), index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (column.Kind == TColumnKind::Number)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        return TListRowStyles::Background(RowState(index.row()));
    case ListKit::RowStateRole:
        return static_cast<int>(RowState(index.row()));
    default:
        return {};
    }
}

bool TGridDataSource::setData(const QModelIndex& index, const QVariant& value, int role) {
    // flags() covers the invalid index, the read-only grid, the column and the row in one test, so
    // an edit made by code obeys the same rules as one made in the view.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const TGridColumn& column = FColumns[index.column()];
    QVariant stored = value;
    if (role == Qt::CheckStateRole) {
        if (column.Kind != TColumnKind::Check)
            return false;
        // A partially checked state is stored as false.
        stored = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    }
    // A refused value leaves FModified alone and sends no signal.
    if (!SetValue(index.row(), index.column(), stored))
        return false;
    FModified = true;
    // The whole row: its style may have changed with the value.
    NotifyRowChanged(index.row());
    return true;
}

Qt::ItemFlags TGridDataSource::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // value() yields a default column for a column out of range, where the index operator would
    // require a valid one.
    const TGridColumn& column = FColumns.value(index.column());
    if (FReadOnly || !column.Editable || !IsRowEditable(index.row()))
        return result;
    // Check columns get the checkable flag instead of the editable one, so they are toggled
    // through CheckStateRole and open no text editor.
    if (column.Kind == TColumnKind::Check)
        return result | Qt::ItemIsUserCheckable;
    return result | Qt::ItemIsEditable;
}

QVariant TGridDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range fall back to Qt's standard answer, which numbers the
    // rows.
    if (orientation != Qt::Horizontal || section < 0 || section >= FColumns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TGridColumn& column = FColumns[section];
    switch (role) {
    case Qt::DisplayRole:
        return column.Caption;
    case ListKit::ColumnNameRole:
        return column.Name;
    case ListKit::ColumnTagRole:
        return column.Tag;
    case ListKit::ColumnFilterRole:
        return static_cast<int>(column.Filter);
    case ListKit::ColumnSumRole:
        return static_cast<int>(column.Sum);
    case ListKit::ColumnSumDecimalsRole:
        return column.Decimals;
    case ListKit::ColumnSortableRole:
        return column.Sortable;
    case ListKit::ColumnHiddenRole:
        return column.Hidden;
    case ListKit::ColumnMaxLengthRole:
        return column.MaxLength;
    default:
        return {};
    }
}

// Changes the column description behind the header roles. A new filter kind affects only filters
// set afterwards, since the proxy copies the kind when it stores a filter. Roles not handled here
// are refused without a signal.
bool TGridDataSource::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                    int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= FColumns.size())
        return false;
    if (role == ListKit::ColumnTagRole) {
        FColumns[section].Tag = value.toInt();
    } else if (role == ListKit::ColumnFilterRole) {
        FColumns[section].Filter = static_cast<TFilterKind>(value.toInt());
    } else if (role == ListKit::ColumnHiddenRole) {
        FColumns[section].Hidden = value.toBool();
    } else if (role == ListKit::ColumnMaxLengthRole) {
        FColumns[section].MaxLength = value.toInt();
    } else if (role == Qt::DisplayRole || role == Qt::EditRole) {
        FColumns[section].Caption = value.toString();
    } else {
        return false;
    }
    emit headerDataChanged(orientation, section, section);
    return true;
}

// The default refuses each value, which makes setData return false: a source cannot be edited
// until it supplies its own SetValue.
bool TGridDataSource::SetValue(int, int, const QVariant&) {
    return false;
}

TRowState TGridDataSource::RowState(int) const {
    return TRowState::Normal;
}

// By default the rows set no limit, so FReadOnly and the column's Editable decide.
bool TGridDataSource::IsRowEditable(int) const {
    return true;
}

// Announces exactly one new row at the given position and marks the data as modified, since an
// added row does not pass through setData.
void TGridDataSource::NotifyRowAppended(int row) {
    beginInsertRows(QModelIndex(), row, row);
    endInsertRows();
    FModified = true;
}

void TGridDataSource::NotifyRowChanged(int row) {
    if (row < 0 || row >= rowCount() || FColumns.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, FColumns.size() - 1));
}

// ---------------------------------------------------------------------------

TListFilterProxy::TListFilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
}

// An empty text removes the column's filter, and the rows are tested again only if there was one.
// Columns are those of the source model, so sorting or hiding in a view does not shift them.
void TListFilterProxy::SetColumnFilter(int sourceColumn, const QString& text) {
    if (text.isEmpty()) {
        if (FFilters.remove(sourceColumn) > 0)
            invalidateFilter();
        return;
    }
    TFilter filter;
    if (sourceModel())
        filter.Kind = static_cast<TFilterKind>(
            sourceModel()->headerData(sourceColumn, Qt::Horizontal, ListKit::ColumnFilterRole).toInt());
    filter.Text = text;
    // Compiled once here rather than for each row. For a Flag filter the expression is not used;
    // filterAcceptsRow looks at Text instead.
    filter.Regex = LikeToRegex(PatternFor(filter.Kind, text));
    // A column of kind None takes no text filter; whatever was stored for it before stays.
    if (filter.Kind == TFilterKind::None)
        return;
    FFilters.insert(sourceColumn, filter);
    invalidateFilter();
}

// Filters on an exact value read under the given role, while displayText is merely what
// ColumnFilter returns. The value must be valid, because that is how filterAcceptsRow tells this
// filter from a text filter.
void TListFilterProxy::SetColumnValueFilter(int sourceColumn, const QVariant& value, int role,
                                            const QString& displayText) {
    TFilter filter;
    filter.Text = displayText;
    filter.Value = value;
    filter.Role = role;
    FFilters.insert(sourceColumn, filter);
    invalidateFilter();
}

QString TListFilterProxy::ColumnFilter(int sourceColumn) const {
    return FFilters.value(sourceColumn).Text;
}

void TListFilterProxy::ClearColumnFilters() {
    if (FFilters.isEmpty())
        return;
    FFilters.clear();
    invalidateFilter();
}

// For Contains, "ab" becomes "%ab%", but a leading percent sign leaves the text as typed, so "%ab"
// finds values ending in ab. For BeginsWith, "ab" becomes "ab%"; a text with a wildcard of its
// own, such as "a_c", is taken unchanged and must then match the whole value.
QString TListFilterProxy::PatternFor(TFilterKind kind, const QString& text) {
    if (text.isEmpty())
        return {};
    switch (kind) {
    case TFilterKind::Contains:
        return text.startsWith(QLatin1Char('%')) ? text : QLatin1Char('%') + text + QLatin1Char('%');
    case TFilterKind::BeginsWith:
        return text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_')) ? text
                                                                                  : text + QLatin1Char('%');
    case TFilterKind::None:
    case TFilterKind::Flag:
        break;
    }
    return {};
}

bool TListFilterProxy::MatchesLike(const QString& value, const QString& pattern) {
    return LikeToRegex(pattern).match(value).hasMatch();
}

// Translates a LIKE pattern character by character: "a_c%" matches like a.c.* in a regular
// expression. Other characters are escaped, so a typed dot or bracket stands for itself.
QRegularExpression TListFilterProxy::LikeToRegex(const QString& pattern) {
    QString expression;
    expression.reserve(pattern.size() * 2 + 4);
    for (const QChar ch : pattern) {
        if (ch == QLatin1Char('%'))
            expression += QStringLiteral(".*");
        else if (ch == QLatin1Char('_'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(ch));
    }
    // LIKE compares the whole value, hence the anchors. The dot option lets a percent sign span
    // line breaks in a cell.
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

// A row must pass every stored filter; the first one that fails rejects it. Each filter is tested
// as a value, flag or text filter, in that order.
bool TListFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QAbstractItemModel* model = sourceModel();
    for (auto it = FFilters.cbegin(); it != FFilters.cend(); ++it) {
        const QModelIndex cell = model->index(sourceRow, it.key(), sourceParent);
        if (it->Value.isValid()) {
            // Compared as strings, so a number 5 in the cell matches a filter value "5".
            if (model->data(cell, it->Role).toString() != it->Value.toString())
                return false;
            continue;
        }
        if (it->Kind == TFilterKind::Flag) {
            const QVariant state = model->data(cell, Qt::CheckStateRole);
            // A source that offers no check state is judged by its raw value as a boolean.
            const bool ticked =
                state.isValid() ? state.toInt() == Qt::Checked : model->data(cell, Qt::EditRole).toBool();
            // The filter text "1" asks for ticked rows, any other text for unticked ones.
            if (ticked != (it->Text == QLatin1String("1")))
                return false;
            continue;
        }
        if (!it->Regex.match(model->data(cell, Qt::DisplayRole).toString()).hasMatch())
            return false;
    }
    return true;
}

bool TListFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = sourceModel()->data(left, Qt::EditRole);
    const QVariant b = sourceModel()->data(right, Qt::EditRole);
    // Empty cells first, then by value: numbers as numbers, texts as the
    // language sorts them.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    const auto isNumber = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        // Booleans count as numbers, so false sorts before true.
        case QMetaType::Bool:
            return true;
        default:
            return false;
        }
    };
    if (isNumber(a) && isNumber(b))
        return a.toDouble() < b.toDouble();
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime();
    // Reached by texts and by mixed types, such as a number beside a text. Lower-casing both sides
    // makes values that differ only in case count as equal.
    return QString::localeAwareCompare(a.toString().toLower(), b.toString().toLower()) < 0;
}
