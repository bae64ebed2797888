/*
 * Describes the result columns of the weighings list to the grid and answers cells, IDs and row
 * states from the loaded rows. ColumnNames is the one list the rest follows: BuildColumns derives
 * each column's kind and filter from its name, and the constructor hands the same list to
 * TListSource and indexes it for Column. The positions of ID, IS_DELETED and IS_MODIFIED are
 * looked up once there, and IdAt and RowState read through them.
 */
#include "cDataSourceWeightingList.h"

#include "uExceptionHandler.h"

namespace {

QList<TGridColumn> BuildColumns() {
    QList<TGridColumn> columns;
    for (const QString& name : TDataSourceWeightingList::ColumnNames()) {
        TGridColumn column;
        column.Name = name;
        column.Caption = name;
        column.Filter = TFilterKind::Contains;
        // The name alone decides the kind, and the first match wins. IS_DELETED becomes a check
        // column with a flag filter, EDIT_DATE and DATE_WGT_1 become date columns, and VALUE_NET
        // becomes a summed number. A name that fits none, such as ALIBI_NBR, keeps the default
        // kind.
        if (name.startsWith(QLatin1String("IS_")) || name == QLatin1String("SERIES_ACTIVE")) {
            column.Kind = TColumnKind::Check;
            column.Filter = TFilterKind::Flag;
        } else if (name.endsWith(QLatin1String("_DATE")) || name.startsWith(QLatin1String("DATE_"))) {
            column.Kind = TColumnKind::DateTime;
        } else if (name.startsWith(QLatin1String("VALUE_"))) {
            column.Kind = TColumnKind::Number;
            column.Sum = TSumKind::Sum;
        }
        columns << column;
    }
    return columns;
}

} // namespace

const QStringList& TDataSourceWeightingList::ColumnNames() {
    // Built on the first call and kept, so the returned reference stays valid for callers.
    static const QStringList names = [] {
        QStringList list = {"ID",          "NAME",          "WEIGHT_NBR",        "CREATION_DATE",
                            "ID_AUTHOR",   "ID_EDITOR",     "EDIT_DATE",         "IS_MODIFIED",
                            "IS_DELETED",  "ID_SCALE",      "ID_WEIGHTING_TYPE", "ID_UNIT",
                            "VALUE_NET",   "VALUE_GROSS",   "VALUE_TARE",        "VALUE_REAL",
                            "ALIBI_NBR",   "ALIBI_NBR_2",   "IS_HAND_TARE",      "ID_WEIGHTING_SERIES",
                            "SERIES_NAME", "SERIES_ACTIVE", "WEIGHING_IDENT",    "WEIGHING_KIND",
                            "HAND_STATUS", "ID_ERP",        "DATE_WGT_1",        "DATE_WGT_2",
                            "VALUE_WGT_1", "VALUE_WGT_2"};
        // Adds 50 names at indexes 30 to 79; the 12 names after them take 80 to 91.
        for (int n = 400; n <= 449; ++n)
            list << QStringLiteral("CUSTOM_%1").arg(n);
        list << QStringList{"CUSTOM_1", "CUSTOM_3",  "CUSTOM_4",  "CUSTOM_5",  "CUSTOM_6", "CUSTOM_8",
                            "CUSTOM_9", "CUSTOM_10", "CUSTOM_14", "CUSTOM_17", "INT_8",    "INT_9"};
        return list;
    }();
    return names;
}

TDataSourceWeightingList::TDataSourceWeightingList(QObject* parent)
    : TListSource(BuildColumns(), ColumnNames(), parent) {
    const QStringList& names = ColumnNames();
    for (int i = 0; i < names.size(); ++i)
        m_columnByName.insert(names.at(i), i);
    m_idColumn = Column(QStringLiteral("ID"));
    m_deletedColumn = Column(QStringLiteral("IS_DELETED"));
    m_modifiedColumn = Column(QStringLiteral("IS_MODIFIED"));
    SetReadOnly(true);
    // Failures the grid's window tells still reach the exceptions log.
    connect(this, &TListSource::LoadFinished, this, [](bool ok, const QString& error) {
        if (!ok)
            TExceptionLog::Write(error, QStringLiteral("EDatabaseError"),
                                 QStringLiteral("TDataSourceWeightingList.Load"));
    });
}

int TDataSourceWeightingList::Column(const QString& name) const {
    // The keys are stored as ColumnNames spells them, in upper case, so " value_net " is trimmed
    // and raised to find index 12. A name added there in lower case would not be found.
    return m_columnByName.value(name.trimmed().toUpper(), -1);
}

QVariant TDataSourceWeightingList::ValueAt(int row, const QString& column) const {
    return Value(row, Column(column));
}

qint32 TDataSourceWeightingList::IdAt(int row) const {
    return qint32(IntegerAt(row, m_idColumn));
}

int TDataSourceWeightingList::RowOfId(qint32 id) const {
    // Scans from the top and stops at the first match, so the cost grows with the number of rows.
    for (int row = 0; row < RowCount(); ++row)
        if (IdAt(row) == id)
            return row;
    return -1;
}

void TDataSourceWeightingList::SetCaption(const QString& column, const QString& caption) {
    const int index = Column(column);
    if (index < 0)
        return;
    m_captions.insert(index, caption);
    emit headerDataChanged(Qt::Horizontal, index, index);
}

QVariant TDataSourceWeightingList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_captions.contains(section))
        return m_captions.value(section);
    return TGridDataSource::headerData(section, orientation, role);
}

TRowState TDataSourceWeightingList::RowState(int row) const {
    // Deleted is tested first, so a weighing both edited and deleted shows as deleted.
    if (IntegerAt(row, m_deletedColumn) > 0)
        return TRowState::Deleted;
    if (IntegerAt(row, m_modifiedColumn) > 0)
        return TRowState::Modified;
    return TRowState::Normal;
}
