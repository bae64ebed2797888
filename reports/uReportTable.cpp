/*
 * Keeps typed rows in stored order and reads them through view_, a list of the stored row indexes
 * that pass the filter. Single values are written through Convert, which yields the column's type
 * or null, and Sort orders the stored rows with Compare on that basis. Sort, ReplaceRows and
 * SetFilter rebuild the view. AppendRow only extends it and SetStoredValue leaves it alone, so
 * after values change under a filter the view keeps its old choice of rows until one of those
 * three runs.
 */
#include "uReportTable.h"

#include "uHelpFunctions.h"
#include "uReportTexts.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>

void TReportTable::Clear() {
    columns_.clear();
    rows_.clear();
    view_.clear();
    filter_ = nullptr;
}

int TReportTable::AddColumn(const QString& name, TReportColumnType type, int size) {
    if (HasColumn(name))
        return -1;
    TReportColumn column;
    column.Name = name;
    column.Type = type;
    column.Size = size;
    column.Label = name;
    columns_.append(column);
    // Rows already stored get a null cell, so that every row stays as long as columns_.
    // StoredValue checks an index against columns_ only and then reads the row with it.
    for (auto& row : rows_)
        row.append(QVariant());
    return int(columns_.size()) - 1;
}

int TReportTable::ColumnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TReportTable::AppendRow() {
    rows_.append(QVector<QVariant>(columns_.size()));
    // A new row is in the view until the filter is evaluated again: its
    // values are written after it was appended.
    view_.append(int(rows_.size()) - 1);
    return int(rows_.size()) - 1;
}

QVariant TReportTable::StoredValue(int storedRow, int column) const {
    // An index outside the table reads as null, so the -1 that ColumnIndex returns for an unknown
    // name can be passed straight in.
    if (storedRow < 0 || storedRow >= rows_.size() || column < 0 || column >= columns_.size())
        return QVariant();
    return rows_[storedRow][column];
}

void TReportTable::SetStoredValue(int storedRow, int column, const QVariant& value) {
    if (storedRow < 0 || storedRow >= rows_.size() || column < 0 || column >= columns_.size())
        return;
    rows_[storedRow][column] = Convert(value, columns_[column]);
}

void TReportTable::SetStoredValue(int storedRow, const QString& column, const QVariant& value) {
    SetStoredValue(storedRow, ColumnIndex(column), value);
}

QVariant TReportTable::At(int row, const QString& column) const {
    return At(row, ColumnIndex(column));
}

void TReportTable::ReplaceRows(const TReportTable& source) {
    // Cells are taken over by position without Convert, so both tables must agree in number, order
    // and type of columns. The old view may hold indexes past the new rows, hence the rebuild.
    rows_ = source.rows_;
    RebuildView();
}

void TReportTable::CopyStructure(const TReportTable& source) {
    // Clear drops the filter along with the rows, so a filter has to be set again afterwards.
    Clear();
    columns_ = source.columns_;
}

void TReportTable::SetFilter(TRowPredicate predicate) {
    filter_ = std::move(predicate);
    RebuildView();
}

void TReportTable::RebuildView() {
    view_.clear();
    view_.reserve(rows_.size());
    for (int i = 0; i < rows_.size(); ++i) {
        // The predicate gets a stored row index and has to read with StoredValue: view_ is still
        // being filled while it runs, so At would see a partial view.
        if (!filter_ || filter_(*this, i))
            view_.append(i);
    }
}

QVariant TReportTable::Convert(const QVariant& value, const TReportColumn& column) {
    if (value.isNull() || !value.isValid())
        return QVariant();
    bool ok = true;
    switch (column.Type) {
    case TReportColumnType::Integer: {
        if (value.typeId() == QMetaType::QString) {
            // A text goes by way of a double, so one that reads as 2.5 is stored as 3; llround
            // takes halves away from zero.
            const double number = THelpFunctions::StrToFloatAnySep(value.toString().trimmed(), 0, &ok);
            return ok ? QVariant(qint64(std::llround(number))) : QVariant();
        }
        const qint64 number = value.toLongLong(&ok);
        if (!ok) {
            const double d = value.toDouble(&ok);
            return ok ? QVariant(qint64(std::llround(d))) : QVariant();
        }
        return QVariant(number);
    }
    case TReportColumnType::Decimal: {
        const double number = value.typeId() == QMetaType::QString
                                  ? THelpFunctions::StrToFloatAnySep(value.toString().trimmed(), 0, &ok)
                                  : value.toDouble(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case TReportColumnType::Text: {
        // Fifteen significant digits keep binary rounding noise out of the text: the double sum of
        // 0.1 and 0.2 becomes "0.3".
        QString text = value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 15)
                                                           : value.toString();
        // A text that is too long is cut, not refused: with Size 3, "ABCD" is stored as "ABC".
        // Size 0 sets no limit.
        if (column.Size > 0 && text.size() > column.Size)
            text.truncate(column.Size);
        return text;
    }
    case TReportColumnType::Date: {
        const QDate date =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case TReportColumnType::DateTime: {
        const QDateTime at = value.toDateTime();
        return at.isValid() ? QVariant(at) : QVariant();
    }
    case TReportColumnType::Time: {
        const QTime time =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        return time.isValid() ? QVariant(time) : QVariant();
    }
    }
    return QVariant();
}

int TReportTable::Compare(const QVariant& a, const QVariant& b, const TReportColumn& column) {
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    // Two nulls are equal and a null is below any value. Sort reverses the result for a descending
    // key, so nulls come last there.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column.Type) {
    case TReportColumnType::Integer:
        return sign(a.toLongLong(), b.toLongLong());
    case TReportColumnType::Decimal:
        return sign(a.toDouble(), b.toDouble());
    case TReportColumnType::Text:
        // As numbers "9" comes before "10", as plain texts after it. When neither text can be read
        // as a number, the plain comparison below decides.
        if (column.NumericText) {
            bool aOk = false;
            bool bOk = false;
            const double x = THelpFunctions::StrToFloatAnySep(a.toString().trimmed(), 0, &aOk);
            const double y = THelpFunctions::StrToFloatAnySep(b.toString().trimmed(), 0, &bOk);
            if (aOk && bOk)
                return sign(x, y);
            if (aOk != bOk)
                return aOk ? 1 : -1; // an empty or unreadable text before any number
        }
        return a.toString().compare(b.toString(), Qt::CaseInsensitive);
    case TReportColumnType::Date:
        return sign(a.toDate(), b.toDate());
    case TReportColumnType::DateTime:
        return sign(a.toDateTime(), b.toDateTime());
    case TReportColumnType::Time:
        return sign(a.toTime(), b.toTime());
    }
    return 0;
}

bool TReportTable::Sort(const QString& spec, QString* error) {
    struct TKey {
        int Column;
        bool Descending;
    };
    QList<TKey> keys;
    for (const QString& part : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString name = part.trimmed();
        bool descending = false;
        const int colon = name.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            // Only the first letter of the mode counts: "DN" and "d" both sort descending,
            // anything else, an empty mode included, ascending.
            const QString mode = name.mid(colon + 1).trimmed().toUpper();
            descending = mode.startsWith(QLatin1Char('D'));
            name = name.left(colon).trimmed();
        }
        if (name.isEmpty())
            continue;
        const int column = ColumnIndex(name);
        if (column < 0) {
            if (error)
                *error = ReportTexts::NoSortColumn(name);
            // All keys are resolved before a row is moved, so a refused spec leaves the order as
            // it was.
            return false;
        }
        keys.append({column, descending});
    }
    if (keys.isEmpty())
        return true;
    // The first key that differs decides, later keys only break ties. Rows equal in all keys must
    // give false, as the algorithm requires of its comparison, and then keep their earlier order.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const QVector<QVariant>& x, const QVector<QVariant>& y) {
        for (const TKey& key : keys) {
            const int c = Compare(x[key.Column], y[key.Column], columns_[key.Column]);
            if (c != 0)
                return key.Descending ? c > 0 : c < 0;
        }
        return false;
    });
    // The rows themselves have moved, so the indexes in view_ no longer stand for the rows that
    // passed the filter.
    RebuildView();
    return true;
}

QStringList TReportTable::FieldNames() const {
    QStringList names;
    names.reserve(columns_.size());
    for (const TReportColumn& column : columns_)
        names << column.Name;
    return names;
}

bool TReportTable::Value(int row, const QString& field, QVariant& value) const {
    return ValueAt(row, ColumnIndex(field), value);
}

// False means that the field does not exist; a row outside the view still returns true, with a
// null value.
bool TReportTable::ValueAt(int row, int field, QVariant& value) const {
    if (field < 0 || field >= columns_.size())
        return false;
    value = (row >= 0 && row < view_.size()) ? StoredValue(view_[row], field) : QVariant();
    return true;
}
