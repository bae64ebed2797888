/*
 * Builds three editable grids from tables of columns: elements, scales and line groups. Each
 * column bundles its header with a reader and an optional writer; the shared base finds the column
 * by position and calls them on the row object, so a new column needs no change in the base. The
 * rows live in a list held by reference, which must outlive the grid. Inserts, deletes and reloads
 * go through the base so that the views hear of them, while rows changed directly need
 * RowsChanged.
 */
#include "cDataSourceSendElemToInd.h"

#include <QRegularExpression>

namespace {

using TField = TDataSourceSendToInd::TField;
using TRow = TElementSendToInd;

TGridColumn Column(const char* name, const QString& caption, TColumnKind kind, bool editable, bool hidden,
                   TFilterKind filter = TFilterKind::None, int maxLength = 0) {
    TGridColumn c;
    c.Name = QString::fromLatin1(name);
    c.Caption = caption;
    c.Kind = kind;
    c.Editable = editable;
    c.Hidden = hidden;
    c.Filter = filter;
    c.MaxLength = maxLength;
    return c;
}

// The columns every list shows the same way.
TField IdField(const char* name) {
    // The null writer makes the column read-only: SetValue refuses when there is none.
    return {Column(name, TDataSourceSendToInd::tr("ID"), TColumnKind::Number, false, true),
            [](const TRow& r) { return r.Id(); }, nullptr};
}
TField ModifiedField(const char* name) {
    return {Column(name, TDataSourceSendToInd::tr("Modified"), TColumnKind::Check, false, true),
            [](const TRow& r) { return r.IsModified(); }, nullptr};
}
TField AuthorField(const char* name) {
    return {Column(name, TDataSourceSendToInd::tr("Author"), TColumnKind::Number, false, true),
            [](const TRow& r) { return r.IdAuthor(); }, nullptr};
}
TField ActiveField(const char* name, const QString& caption) {
    return {Column(name, caption, TColumnKind::Check, true, false), [](const TRow& r) { return r.IsActive; },
            [](TRow& r, const QVariant& v) {
                r.SetIsActive(v.toBool());
                return true;
            }};
}
TField NameField(const char* name, const QString& caption) {
    return {Column(name, caption, TColumnKind::Text, false, false, TFilterKind::Contains),
            [](const TRow& r) { return r.Name(); }, nullptr};
}
TField CustomNameField(const char* name, const QString& caption) {
    return {Column(name, caption, TColumnKind::Text, true, false, TFilterKind::Contains,
                   TServiceElemToInd::CustomNameLength),
            [](const TRow& r) { return r.CustomName; },
            [](TRow& r, const QVariant& v) {
                // Cut first and trimmed afterwards, so leading spaces use up part of the limit;
                // the stored name is never longer than CustomNameLength.
                r.SetCustomName(v.toString().left(TServiceElemToInd::CustomNameLength).trimmed());
                return true;
            }};
}

// A column without a value, where the window draws its row buttons.
TField ButtonsField(const char* name) {
    TGridColumn column = Column(name, QString(), TColumnKind::Text, false, false);
    // The cells are empty, so there is nothing to sort by.
    column.Sortable = false;
    return {column, [](const TRow&) { return QVariant(); }, nullptr};
}

} // namespace

// The base is constructed before FFields exists, so its headers are taken from the parameter
// through the static ColumnsOf.
TDataSourceSendToInd::TDataSourceSendToInd(TElementSendList& list, const QList<TField>& fields,
                                           QObject* parent)
    : TGridDataSource(ColumnsOf(fields), parent), FList(list), FFields(fields) {}

QList<TGridColumn> TDataSourceSendToInd::ColumnsOf(const QList<TField>& fields) {
    QList<TGridColumn> columns;
    for (const TField& field : fields)
        columns.append(field.Column);
    return columns;
}

int TDataSourceSendToInd::RowCount() const {
    return static_cast<int>(FList.size());
}

QVariant TDataSourceSendToInd::Value(int row, int column) const {
    // The position in the field list is the column number, so each subclass must list its fields
    // in the order of its TColumn.
    return FFields.at(column).Get(*FList.at(static_cast<size_t>(row)));
}

bool TDataSourceSendToInd::SetValue(int row, int column, const QVariant& value) {
    const TField& field = FFields.at(column);
    // An empty std::function throws when called, so the writer is tested first; a false from the
    // writer itself means the value was refused.
    return field.Set && field.Set(*FList.at(static_cast<size_t>(row)), value);
}

TRowState TDataSourceSendToInd::RowState(int row) const {
    const TElementSendToInd& item = *FList.at(static_cast<size_t>(row));
    // Checked first: a row both deleted and modified is shown as deleted.
    if (item.IsDeleted())
        return TRowState::Deleted;
    return item.IsModified() ? TRowState::Modified : TRowState::Normal;
}

int TDataSourceSendToInd::AppendRow(std::unique_ptr<TElementSendToInd> row) {
    // The count before the insertion is the new row's position: with 5 rows it is 5.
    const int position = RowCount();
    beginInsertRows({}, position, position);
    FList.push_back(std::move(row));
    endInsertRows();
    SetModified(true);
    return position;
}

void TDataSourceSendToInd::DeleteRow(int row) {
    if (row < 0 || row >= RowCount())
        return;
    // The row is only marked, so the row count holds and a repaint of that row is enough.
    FList.at(static_cast<size_t>(row))->SetIsDeleted(true);
    NotifyRowChanged(row);
    SetModified(true);
}

void TDataSourceSendToInd::RowsChanged() {
    // Covers changed values only; added or replaced rows need AppendRow or Reload. An empty list
    // has no last row to name, so nothing is sent.
    if (RowCount() > 0)
        emit dataChanged(index(0, 0), index(RowCount() - 1, columnCount() - 1));
}

void TDataSourceSendToInd::Reload(const std::function<void()>& load) {
    // load runs inside the reset, so views do not read a half-filled list. It should fill the list
    // directly: AppendRow would announce an insertion in the middle of the reset.
    beginResetModel();
    load();
    endResetModel();
    SetModified(false);
}

// ---------------------------------------------------------------------------

QString TDataSourceSendElemToInd::NormalizedCode(const QVariant& typed) {
    bool ok = false;
    const qlonglong number = typed.toString().trimmed().toLongLong(&ok);
    // Zero, negative numbers and text that does not parse become "0000"; "7" gives "0007" and
    // "12345" stays as it is, since the padding does not cut.
    return QString::number(ok && number > 0 ? number : 0).rightJustified(4, QLatin1Char('0'));
}

TDataSourceSendElemToInd::TDataSourceSendElemToInd(TElementSendList& list, QObject* parent)
    : TDataSourceSendToInd(
          list,
          {IdField("columnElemID"),
           ActiveField("columnElemIsActive", tr("Active")),
           NameField("columnElemName", tr("Name")),
           {Column("columnElemCode", tr("Number"), TColumnKind::Text, true, false, TFilterKind::Contains, 10),
            [](const TRow& r) { return r.CustomCode; },
            [](TRow& r, const QVariant& v) {
                // This column refuses no value, as NormalizedCode turns unusable text into "0000".
                r.SetCustomCode(NormalizedCode(v));
                return true;
            }},
           CustomNameField("columnNameCustom", tr("Custom name")),
           ModifiedField("columnElemIsModified"),
           AuthorField("columnElemAuthorID"),
           ButtonsField("columnElemBtn")},
          parent) {}

TDataSourceSendScaleToInd::TDataSourceSendScaleToInd(TElementSendList& list, QObject* parent)
    : TDataSourceSendToInd(list,
                           {IdField("columnScaleID"),
                            ActiveField("columnScaleIsActive", tr("Active")),
                            NameField("columnScaleName", tr("Scale name")),
                            {Column("columnScaleLineNr", tr("Line nr."), TColumnKind::Number, true, false),
                             [](const TRow& r) { return r.LineNr; },
                             [](TRow& r, const QVariant& v) {
                                 // Digits only; an emptied cell is line 0.
                                 const QString text = v.toString().trimmed();
                                 // The limit of 9 digits keeps toInt from overflowing: 999999999
                                 // still fits an int, while some 10-digit numbers would not.
                                 if (!QRegularExpression(QStringLiteral("^\\d{0,9}$")).match(text).hasMatch())
                                     return false;
                                 r.SetLineNr(text.toInt());
                                 return true;
                             }},
                            ModifiedField("columnScaleIsModified"),
                            AuthorField("columnScaleAuthorID")},
                           parent) {}

TDataSourceSendGroupToInd::TDataSourceSendGroupToInd(TElementSendList& list, QObject* parent)
    : TDataSourceSendToInd(list,
                           {IdField("columnGroupID"),
                            CustomNameField("columnGroupName", tr("Name")),
                            {Column("columnGroupLines", tr("Line nr."), TColumnKind::Text, true, false,
                                    TFilterKind::Contains, 255),
                             [](const TRow& r) { return r.LinesNr; },
                             [](TRow& r, const QVariant& v) {
                                 // Digits and commas only.
                                 const QString text = v.toString().trimmed();
                                 // Only the characters are checked, not the form: "1,2,5", "3,,4"
                                 // and an empty text pass, while "1;2" and "1, 2" with its inner
                                 // space are refused.
                                 if (!QRegularExpression(QStringLiteral("^[\\d,]*$")).match(text).hasMatch())
                                     return false;
                                 r.SetLinesNr(text);
                                 return true;
                             }},
                            ModifiedField("columnGroupIsModified"),
                            {Column("columnGroupIsDeleted", tr("Deleted"), TColumnKind::Check, false, true),
                             [](const TRow& r) { return r.IsDeleted(); }, nullptr},
                            AuthorField("columnGroupAuthorID"),
                            ButtonsField("columnGroupBtn")},
                           parent) {}
