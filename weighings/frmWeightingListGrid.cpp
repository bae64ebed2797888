/*
 * Builds the column list of the weighings grid and turns the rows of a source model into what its
 * cells show. Rows match the source one to one, while columns are found by field name:
 * MapSourceColumns fills FMapped, and Raw reads a source cell through it. Value then replaces IDs
 * with names from the tables that ReloadLookups fills, so that has to run before names can appear.
 * The data method answers the roles for weights, colours and fonts itself and leaves the rest to
 * the base class. Checked rows are not stored in the source but kept here in FChecked by weighing
 * ID.
 */
#include "frmWeightingListGrid.h"

#include "cItemUser.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightingTypes.h"
#include "frmWeightingListExport.h"
#include "uHelpFunctions.h"

#include <QColor>
#include <QFont>
#include <QLocale>

namespace {

using D = TDataSourceWeightingListView;
using L = D::TLookup;

// A check column gets the Flag filter whatever filter was passed in; a caller that wants another
// one has to set it on the result, as BuildColumns does for the column of checked rows.
D::TColumnDef Def(const char* name, const char* field, const QString& caption,
                  TColumnKind kind = TColumnKind::Text, bool hidden = false, L lookup = L::None,
                  TFilterKind filter = TFilterKind::BeginsWith) {
    D::TColumnDef def;
    def.Grid.Name = QString::fromLatin1(name);
    def.Grid.Caption = caption;
    def.Grid.Kind = kind;
    def.Grid.Hidden = hidden;
    def.Grid.Filter = kind == TColumnKind::Check ? TFilterKind::Flag : filter;
    def.Field = QString::fromLatin1(field);
    def.Lookup = lookup;
    return def;
}

// IsWeight makes the data method format the cell with the decimals of the row's scale, in place of
// the general number format.
D::TColumnDef Weight(const char* name, const char* field, const QString& caption, bool hidden) {
    D::TColumnDef def = Def(name, field, caption, TColumnKind::Number, hidden);
    def.IsWeight = true;
    def.FooterSum = true;
    def.FooterAvg = true;
    return def;
}

// A stored 0 counts as set; only Null or a missing value does not.
bool IsSet(const QVariant& value) {
    return !value.isNull() && value.isValid();
}

} // namespace

QList<D::TColumnDef> TDataSourceWeightingListView::BuildColumns(bool useStatus) {
    QList<TColumnDef> defs;
    if (useStatus) {
        // The empty field name maps to no source column; the cell's value comes from FChecked
        // instead.
        TColumnDef check =
            Def("column_CUSTOM_CHECK", "", QString(), TColumnKind::Check, false, L::CheckedRow);
        check.Grid.Editable = true;
        check.Grid.Filter = TFilterKind::None;
        check.Grid.Sortable = false;
        defs << check;
    }
    defs << Def("columnID", "ID", tr("ID"), TColumnKind::Number, true, L::None, TFilterKind::None)
         << Def("columnNbr", "WEIGHT_NBR", tr("Weighing number"), TColumnKind::Text, false, L::None,
                TFilterKind::Contains)
         << Def("columnDate", "CREATION_DATE", tr("Date"), TColumnKind::DateTime)
         << Def("columnAuthor", "ID_AUTHOR", tr("Operator"), TColumnKind::Text, false, L::User)
         << Def("columnScale", "ID_SCALE", tr("Scale"), TColumnKind::Text, false, L::Scale)
         << Def("columnWeightingType", "ID_WEIGHTING_TYPE", tr("Weighing type"), TColumnKind::Text, false,
                L::WeighingType)
         << Def("columnWeighingIdent", "WEIGHING_IDENT", tr("ID"), TColumnKind::Text, true, L::None,
                TFilterKind::Contains)
         << Weight("columnValueGross", "VALUE_GROSS", tr("Gross"), false)
         << Weight("columnValueTare", "VALUE_TARE", tr("Tare"), false)
         << Weight("columnValueNet", "VALUE_NET", tr("Net"), false)
         << Def("columnAlibiNbr", "ALIBI_NBR", tr("Alibi nbr"), TColumnKind::Number, true)
         << Def("columnAlibiNbr2", "ALIBI_NBR_2", tr("Alibi 2 nbr"), TColumnKind::Number, true)
         << Def("columnIdUnit", "ID_UNIT", tr("Unit"), TColumnKind::Text, false, L::Unit)
         << Def("columnIsModified", "IS_MODIFIED", QString(), TColumnKind::Number, true)
         << Def("columnEditDate", "EDIT_DATE", QString(), TColumnKind::DateTime, true)
         << Def("columnIsHandTare", "IS_HAND_TARE", QString(), TColumnKind::Number, true)
         << Def("columnSeriesName", "SERIES_NAME", tr("Series"), TColumnKind::Text, true, L::None,
                TFilterKind::Contains)
         << Def("columnSeriesIsActive", "SERIES_ACTIVE", tr("Active series"), TColumnKind::Check, true)
         << Def("columnHandStatus", "HAND_STATUS", QString(), TColumnKind::Number, true)
         << Def("columnWgtDate1", "DATE_WGT_1", tr("Date 1"), TColumnKind::DateTime, true)
         << Def("columnWgtDate2", "DATE_WGT_2", tr("Date 2"), TColumnKind::DateTime, true);
    TColumnDef first = Weight("columnWgtVale1", "VALUE_WGT_1", tr("Weighing 1"), true);
    TColumnDef second = Weight("columnWgtVale2", "VALUE_WGT_2", tr("Weighing 2"), true);
    TColumnDef real = Weight("columnValueReal", "VALUE_REAL", QString(), true);
    // This weight keeps the scale's decimals but asks for no footer figures.
    real.FooterSum = real.FooterAvg = false;
    defs << first << second
         << Def("columnIdErp", "ID_ERP", tr("ERP"), TColumnKind::Text, true, L::ErpMark, TFilterKind::None)
         << real << Def("columnValueCustomInt2", "CUSTOM_INT_2", QString(), TColumnKind::Number, true)
         << Def("columnValueCustomFloat1", "CUSTOM_FLOAT_1", QString(), TColumnKind::Number, true)
         << Def("columnWeightingKind", "WEIGHING_KIND", tr("Weighing kind"), TColumnKind::Text, false,
                L::Kind)
         << Def("columnIsDeleted", "IS_DELETED", tr("Deleted"), TColumnKind::Check);

    // The order of this list is the order of the columns: first the 50 types 400 to 449, then 6, 9
    // and 10.
    QList<qint32> customTypes;
    for (qint32 id = 400; id <= 449; ++id)
        customTypes << id;
    customTypes << 6 << 9 << 10;
    TManagerElemAttribTypes* attributes = TManagerElemAttribTypes::GetInstance();
    for (qint32 id : customTypes) {
        const TAttributeTypePtr type = attributes->GetAttributeTypeById(id);
        // A type that is unknown, inactive or deleted gets no column, so the number of columns
        // depends on the attribute settings at the time of the call.
        if (!type || !type->IsActive() || type->IsDeleted())
            continue;
        // The grid name and the source field both carry the type's ID: type 405 becomes
        // column_CUSTOM_405 and reads the field CUSTOM_405.
        const QByteArray name = "column_CUSTOM_" + QByteArray::number(id);
        const QByteArray field = "CUSTOM_" + QByteArray::number(id);
        TColumnDef def = Def(name.constData(), field.constData(), type->Name(), TColumnKind::Text, false,
                             id == 400 && useStatus ? L::Status : L::None);
        def.FooterSum = type->IsSum();
        def.FooterAvg = type->IsAvg();
        defs << def;
    }
    return defs;
}

// The base class is built before FDefs exists, so the lambda takes the grid part of each
// definition from the parameter. FMapped starts with -1 for each column, so cells can be asked for
// before a source is set and simply come out empty.
TDataSourceWeightingListView::TDataSourceWeightingListView(const QList<TColumnDef>& columns, QObject* parent)
    : TGridDataSource(
          [&columns] {
              QList<TGridColumn> grid;
              for (const TColumnDef& def : columns)
                  grid << def.Grid;
              return grid;
          }(),
          parent),
      FDefs(columns) {
    for (int i = 0; i < FDefs.size(); ++i)
        FMapped << -1;
}

// The whole exchange runs inside one model reset, so views never see the new rows with the old
// column mapping. Links to the former source are cut first, or its signals would go on changing
// this model.
void TDataSourceWeightingListView::SetSource(QAbstractItemModel* source) {
    beginResetModel();
    for (const QMetaObject::Connection& connection : FConnections)
        disconnect(connection);
    FConnections.clear();
    FSource = source;
    if (source) {
        FConnections << connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                                [this] { beginResetModel(); })
                     << connect(source, &QAbstractItemModel::modelReset, this,
                                [this] {
                                    // After a reset the source may have other columns and other
                                    // rows, so the mapping is built anew and the checks are
                                    // dropped before views may read again.
                                    MapSourceColumns();
                                    FChecked.clear();
                                    endResetModel();
                                })
                     << connect(source, &QAbstractItemModel::dataChanged, this,
                                [this](const QModelIndex& from, const QModelIndex& to) {
                                    // The change is widened to the full width of the rows, because
                                    // one source field can affect many cells: IS_DELETED colours
                                    // the whole row, and ID_SCALE sets the decimals of its
                                    // weights.
                                    if (columnCount() > 0)
                                        emit dataChanged(index(from.row(), 0),
                                                         index(to.row(), columnCount() - 1));
                                })
                     << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                [this](const QModelIndex&, int first, int last) {
                                    // Row numbers are passed on unchanged, as both models count
                                    // the same rows.
                                    beginInsertRows(QModelIndex(), first, last);
                                })
                     << connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); })
                     << connect(source, &QAbstractItemModel::rowsRemoved, this,
                                [this] {
                                    // Removed rows are reported as a full reset rather than as a
                                    // range, so views also lose their selection and current cell.
                                    beginResetModel();
                                    endResetModel();
                                })
                     << connect(source, &QObject::destroyed, this, [this] {
                            beginResetModel();
                            // Without a source RowCount is 0 and Raw returns empty values, so
                            // nothing reaches for the destroyed model.
                            FSource = nullptr;
                            endResetModel();
                        });
    }
    if (auto* grid = qobject_cast<TGridDataSource*>(source)) {
        FConnections << connect(grid, &TGridDataSource::LoadingChanged, this, &TGridDataSource::SetLoading);
        // The signal only tells of later changes, so the present state is copied as well. Any
        // other kind of model counts as fully loaded.
        SetLoading(grid->IsLoading());
    } else {
        SetLoading(false);
    }
    MapSourceColumns();
    endResetModel();
}

void TDataSourceWeightingListView::MapSourceColumns() {
    FSourceColumns.clear();
    if (FSource) {
        // A source that loads lazily is read whole: filters and sums need every row.
        while (FSource->canFetchMore(QModelIndex()))
            FSource->fetchMore(QModelIndex());
        for (int column = 0; column < FSource->columnCount(); ++column) {
            // A column can be found by its technical name, its shown caption or its edit header,
            // all in lower case. The first entry for a name stays, so when two columns share one,
            // the left one wins.
            for (int role : {int(ListKit::ColumnNameRole), int(Qt::DisplayRole), int(Qt::EditRole)}) {
                const QString name = FSource->headerData(column, Qt::Horizontal, role).toString().toLower();
                if (!name.isEmpty() && !FSourceColumns.contains(name))
                    FSourceColumns.insert(name, column);
            }
        }
    }
    for (int i = 0; i < FDefs.size(); ++i)
        FMapped[i] = SourceColumn(FDefs[i].Field);
    // These fields are looked up apart from the grid's own columns, since the row's ID, decimals
    // and colours must work whichever columns the grid was given.
    FIdColumn = SourceColumn(QStringLiteral("ID"));
    FScaleColumn = SourceColumn(QStringLiteral("ID_SCALE"));
    FDeletedColumn = SourceColumn(QStringLiteral("IS_DELETED"));
    FModifiedColumn = SourceColumn(QStringLiteral("IS_MODIFIED"));
    FCreatedColumn = SourceColumn(QStringLiteral("CREATION_DATE"));
    FEditedColumn = SourceColumn(QStringLiteral("EDIT_DATE"));
}

// Returns -1 for an empty or unknown field. Raw accepts that and gives an empty value, so a query
// lacking a field leaves its column blank.
int TDataSourceWeightingListView::SourceColumn(const QString& field) const {
    return field.isEmpty() ? -1 : FSourceColumns.value(field.toLower(), -1);
}

void TDataSourceWeightingListView::ReloadLookups() {
    FUsers.clear();
    for (const TUser* user : TManagerUsers::GetInstance()->GetUsers())
        FUsers.insert(user->Id(), user->Name());
    FScales.clear();
    FAccuracy.clear();
    for (const auto& scale : TManagerScales::GetInstance()->GetScales()) {
        FScales.insert(scale->Id(), scale->Name());
        // The decimals are held within 0 to 4: a scale set to 7 shows 4.
        FAccuracy.insert(scale->Id(), qBound(0, int(scale->Accuracy()), 4));
    }
    FWeighingTypes.clear();
    for (const auto& type : TManagerWeightingTypes::GetInstance()->GetWeightingTypes())
        FWeighingTypes.insert(type->Id(), type->Name());
    FUnits.clear();
    TManagerDictionaries* dictionaries = TManagerDictionaries::GetInstance();
    // Names are read for these unit IDs only; a row with any other unit shows an empty unit cell.
    for (qint32 unit : {23, 25, 26})
        FUnits.insert(unit, dictionaries->GetUnitName(unit));
    FKinds.clear();
    FStatuses.clear();
    TManagerSettings* settings = TManagerSettings::GetInstance();
    for (const TItemDBBase* kind : settings->ListWeighingKinds())
        FKinds.insert(kind->Id(), kind->Name());
    for (const TItemDBBase* status : settings->ListWeighingStatuses())
        FStatuses.insert(status->Id(), status->Name());
    // Any cell may hold a name or decimals that have just changed, so all rows are reported. An
    // empty grid is left out, as it has no last row to point to.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int TDataSourceWeightingListView::RowCount() const {
    return FSource ? FSource->rowCount() : 0;
}

QVariant TDataSourceWeightingListView::Raw(int row, int sourceColumn) const {
    if (!FSource || sourceColumn < 0)
        return {};
    return FSource->index(row, sourceColumn).data(Qt::EditRole);
}

// Also reaches fields that have no column in the grid, as it looks in the source's names and not
// in FMapped.
QVariant TDataSourceWeightingListView::FieldValue(int row, const QString& field) const {
    return Raw(row, SourceColumn(field));
}

// Gives 0 for a row outside the model, so callers can pass the -1 of a failed search.
qint32 TDataSourceWeightingListView::IdAt(int row) const {
    return row >= 0 && row < RowCount() ? THelpFunctions::VarToIntDef(Raw(row, FIdColumn)) : 0;
}

// Searches from the top and reads the ID of each row on the way, so a call for every row of a long
// list takes the square of the rows. Returns -1 when no row has the ID.
int TDataSourceWeightingListView::RowOfId(qint32 id) const {
    for (int row = 0; row < RowCount(); ++row)
        if (IdAt(row) == id)
            return row;
    return -1;
}

bool TDataSourceWeightingListView::IsRowDeleted(int row) const {
    return THelpFunctions::VarToIntDef(Raw(row, FDeletedColumn)) > 0;
}

// The modified flag alone is not enough: the creation and edit times must also differ in their
// short text form. A gap too small to change that text leaves the row unmarked.
bool TDataSourceWeightingListView::IsRowEdited(int row) const {
    if (THelpFunctions::VarToIntDef(Raw(row, FModifiedColumn)) <= 0)
        return false;
    return THelpFunctions::DateTimeToShortStr(Raw(row, FCreatedColumn).toDateTime()) !=
           THelpFunctions::DateTimeToShortStr(Raw(row, FEditedColumn).toDateTime());
}

// A row whose scale is not in the table, or that has none, gets 2 decimals.
int TDataSourceWeightingListView::AccuracyOf(int row) const {
    return FAccuracy.value(THelpFunctions::VarToIntDef(Raw(row, FScaleColumn)), 2);
}

// The checked state is answered first because that column has no source field and would otherwise
// end as empty at the Null test. An ID missing from its name table gives an empty text, not the
// number.
QVariant TDataSourceWeightingListView::Value(int row, int column) const {
    const TColumnDef& def = FDefs.at(column);
    if (def.Lookup == L::CheckedRow)
        return FChecked.contains(IdAt(row));
    const QVariant raw = Raw(row, FMapped.at(column));
    if (!IsSet(raw))
        return {};
    switch (def.Lookup) {
    case L::User:
        return FUsers.value(raw.toInt());
    case L::Scale:
        return FScales.value(raw.toInt());
    case L::WeighingType:
        return FWeighingTypes.value(raw.toInt());
    case L::Unit:
        return FUnits.value(raw.toInt());
    case L::Kind:
        return FKinds.value(raw.toInt());
    case L::Status: {
        bool ok = false;
        const int status = raw.toString().trimmed().toInt(&ok);
        // Only a whole number with a known status is replaced by its name, with blanks around it
        // ignored. Any other text is shown as stored, so no entry vanishes from the column.
        return ok && FStatuses.contains(status) ? FStatuses.value(status) : raw;
    }
    case L::ErpMark:
        return THelpFunctions::VarToIntDef(raw) > 0 ? QVariant(QStringLiteral("*")) : QVariant();
    case L::None:
    case L::CheckedRow:
        break;
    }
    if (def.Grid.Kind == TColumnKind::Check)
        return THelpFunctions::VarToIntDef(raw) > 0;
    return raw;
}

bool TDataSourceWeightingListView::SetValue(int row, int column, const QVariant& value) {
    // The check column is the only one that takes edits; the weighing data itself is never written
    // from here.
    if (FDefs.at(column).Lookup != L::CheckedRow)
        return false;
    SetChecked(row, value.toBool());
    return true;
}

void TDataSourceWeightingListView::SetChecked(int row, bool checked) {
    const qint32 id = IdAt(row);
    // Checks are kept by ID, so a row without a valid one cannot be checked. In return a check
    // stays with its weighing when rows are inserted above it.
    if (id <= 0)
        return;
    if (checked)
        FChecked.insert(id);
    else
        FChecked.remove(id);
    NotifyRowChanged(row);
}

void TDataSourceWeightingListView::SetCheckedIds(const QSet<qint32>& ids) {
    // The set is taken over whole, without a test whether its IDs occur in the source; an ID with
    // no row just has no cell to show it.
    FChecked = ids;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TDataSourceWeightingListView::ClearChecked() {
    SetCheckedIds({});
}

QVariant TDataSourceWeightingListView::StyleBackground(int style) {
    switch (style) {
    case 1:
        return QColor(0xC6, 0xEF, 0xCE);
    case 2:
        return QColor(0xC5, 0xD9, 0xF1);
    case 3:
        return QColor(0xF4, 0xC7, 0xC3);
    case 4:
        return QColor(0xFF, 0xF2, 0xA8);
    case 5:
        return QColor(0xF8, 0xCB, 0xE6);
    // Style 0 and unknown numbers give an empty value, which leaves the view's own background.
    default:
        return {};
    }
}

QVariant TDataSourceWeightingListView::data(const QModelIndex& index, int role) const {
    // The row is tested against the source's present count, so an index left over from a longer
    // list gives an empty value instead of reading past the end.
    if (!index.isValid() || index.row() >= RowCount() || index.column() >= FDefs.size())
        return {};
    const TColumnDef& def = FDefs.at(index.column());
    switch (role) {
    case RawValueRole:
        // For the column of checked rows there is nothing raw in the source, so its state is
        // returned instead.
        return def.Lookup == L::CheckedRow ? Value(index.row(), index.column())
                                           : Raw(index.row(), FMapped.at(index.column()));
    case TWeightingListExport::NumberTextRole:
        if (def.IsWeight) {
            const QVariant raw = Raw(index.row(), FMapped.at(index.column()));
            // QString::number ignores the regional settings: 32000.5 with 2 decimals gives
            // 32000.50 here, while the display role below may add group separators and another
            // decimal mark.
            if (IsSet(raw))
                return QString::number(THelpFunctions::VarToFloatAny(raw, 0), 'f', AccuracyOf(index.row()));
        }
        return {};
    case Qt::DisplayRole:
        if (def.IsWeight) {
            const QVariant raw = Raw(index.row(), FMapped.at(index.column()));
            // A missing weight shows as an empty cell, so it can be told from a weighed 0.
            if (!IsSet(raw))
                return QString();
            return QLocale().toString(THelpFunctions::VarToFloatAny(raw, 0), 'f', AccuracyOf(index.row()));
        }
        break;
    case Qt::ForegroundRole:
        // The order matters for a row that is both deleted and edited: it shows red, not blue.
        if (IsRowDeleted(index.row()))
            return QColor(Qt::red);
        if (IsRowEdited(index.row()))
            return QColor(Qt::blue);
        return {};
    case Qt::FontRole:
        if (IsRowDeleted(index.row())) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        // The style number is read from the column's header data, so a highlight applies to the
        // whole column and not to single rows.
        return StyleBackground(headerData(index.column(), Qt::Horizontal, ListKit::ColumnTagRole).toInt());
    default:
        break;
    }
    return TGridDataSource::data(index, role);
}
