/*
 * Keeps the columns shared by stored records and tracks whether a record needs saving. Setters
 * that track changes compare before they write and raise the modified flag. Loading and copying
 * write the members directly, so reading a row does not mark it as changed and overrides of
 * SetId() do not run. RestoreSaveState() does go through SetId() when it undoes a failed save.
 */
#include "cItemDBBase.h"

#include "uHelpFunctions.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// A column's value, or an invalid variant when the record has no such column.
QVariant ColumnValue(const QSqlRecord& record, const char* column) {
    const int index = record.indexOf(QLatin1String(column));
    if (index < 0)
        return {};
    return record.value(index);
}

void ReadInt(const QSqlRecord& record, const char* column, qint32& target) {
    const int index = record.indexOf(QLatin1String(column));
    if (index < 0)
        return;
    target = THelpFunctions::VarToIntDef(record.value(index));
}

// A missing column leaves the target alone, whereas NULL replaces it with an invalid date.
void ReadDateTime(const QSqlRecord& record, const char* column, QDateTime& target) {
    const int index = record.indexOf(QLatin1String(column));
    if (index < 0)
        return;
    const QVariant value = record.value(index);
    target = value.isNull() ? QDateTime() : value.toDateTime();
}
} // namespace

TItemDBBase::TItemDBBase(QObject* parent) : TBaseControlBind(parent) {
    m_dateAuthor = QDateTime::currentDateTime();
    m_dateEditor = m_dateAuthor;
    m_isModified = true;
}

TItemDBBase::TItemDBBase(qint32 id, const QString& name, QObject* parent) : TItemDBBase(parent) {
    m_id = id;
    m_name = name;
}

TItemDBBase::~TItemDBBase() = default;

void TItemDBBase::SetId(qint32 value) {
    if (value == m_id)
        return;
    m_id = value;
    m_isModified = true;
}

void TItemDBBase::SetName(const QString& value) {
    if (value.trimmed() == m_name)
        return;
    m_name = value;
    m_isModified = true;
}

void TItemDBBase::SetIsDeleted(bool value) {
    if (value == m_isDeleted)
        return;
    m_isDeleted = value;
    m_isModified = true;
}

void TItemDBBase::SetDateAuthor(const QDateTime& value) {
    if (value == m_dateAuthor)
        return;
    m_dateAuthor = value;
    m_isModified = true;
}

bool TItemDBBase::CanBeDeleted() const {
    return THelpFunctions::IsDeletableId(m_id);
}

// The source's modified flag is taken over as it is, and a descendant's child rows are not told
// the new ID because SetId() is bypassed.
void TItemDBBase::AssignBase(const TItemDBBase& source) {
    m_id = source.m_id;
    m_name = source.m_name;
    m_isDeleted = source.m_isDeleted;
    m_dateAuthor = source.m_dateAuthor;
    m_idAuthor = source.m_idAuthor;
    m_dateEditor = source.m_dateEditor;
    m_idEditor = source.m_idEditor;
    m_isModified = source.m_isModified;
}

void TItemDBBase::Clear() {
    m_id = 0;
    m_name.clear();
    m_isDeleted = false;
    m_dateAuthor = QDateTime::currentDateTime();
    m_dateEditor = m_dateAuthor;
    m_idAuthor = 0;
    m_idEditor = 0;
    m_isModified = false;
}

bool TItemDBBase::LoadBaseFields(const QSqlQuery& query, bool withName) {
    if (!query.isActive() || !query.isValid())
        return false;
    LoadBaseFields(query.record(), withName);
    return true;
}

// IS_DELETED is not read here, so m_isDeleted keeps its earlier value.
void TItemDBBase::LoadBaseFields(const QSqlRecord& record, bool withName) {
    ReadInt(record, "ID", m_id);
    if (withName) {
        // An invalid variant means the column is absent and the name stays; a NULL column gives a
        // valid but null variant and empties the name.
        const QVariant name = ColumnValue(record, "NAME");
        if (name.isValid())
            m_name = name.isNull() ? QString() : name.toString();
    }
    ReadDateTime(record, "CREATION_DATE", m_dateAuthor);
    ReadInt(record, "ID_AUTHOR", m_idAuthor);
    ReadDateTime(record, "EDIT_DATE", m_dateEditor);
    ReadInt(record, "ID_EDITOR", m_idEditor);
}

// The flag must come last, since SetId() raises it when the ID changes. A new row that was given
// ID 512 goes back to 0 and then regains its captured flag.
void TItemDBBase::RestoreSaveState(const TSaveState& state) {
    SetId(state.Id);
    m_isModified = state.IsModified;
}
