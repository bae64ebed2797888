/*
 * Stores the properties of Qt objects as a tree of database rows and reads them back. Under a root
 * row lie the object's property rows and, when there are entries, one list row; under that lies a
 * row per entry with its own property rows. Saving reads properties through the meta-object, turns
 * them into text and writes parents before children, because a child carries its parent's id.
 * Loading walks the same tree and assigns the text to existing objects; it creates none. The
 * layout names the item type, the list class and the properties to save, so both directions need
 * the same layout.
 */
#include "cItemSerializeDb.h"

#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerUsers.h"
#include "uMessageTexts.h"
#include "uRecordSave.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcSerialize, "vagomir.reports.serialize")

const QDateTime& DayZero() {
    // Day numbers count from here, the same zero point as OLE Automation dates.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

constexpr double kMsPerDay = 86400000.0;

// Gives 0 when there is no current user.
qint32 CurrentUserId() {
    const TUser* user = TManagerUsers::GetInstance()->CurrentUser();
    return user ? user->Id() : 0;
}

// Null, zero and negative values all count as false.
bool BoolOf(const QVariant& value) {
    return !value.isNull() && value.toInt() > 0;
}

// A class name cannot contain a line break, so the separator keeps different pairs of class and
// key from running together into one identity.
QString EntryIdentity(const QObject& object, const QString& key) {
    return QString::fromLatin1(object.metaObject()->className()) + QLatin1Char('\n') + key;
}

} // namespace

TItemSerializeDb::TItemSerializeDb(QObject* parent) : TItemDBBase(parent) {}

void TItemSerializeDb::SetIsDefault(bool value) {
    Change(isDefault_, value);
}
void TItemSerializeDb::SetIsChangeable(bool value) {
    Change(isChangeable_, value);
}
void TItemSerializeDb::SetEmailAddress(const QString& value) {
    Change(emailAddress_, value);
}
void TItemSerializeDb::SetEmailDaily(bool value) {
    Change(emailDaily_, value);
}
void TItemSerializeDb::SetEmailWeekly(bool value) {
    Change(emailWeekly_, value);
}
void TItemSerializeDb::SetEmailMonthly(bool value) {
    Change(emailMonthly_, value);
}
void TItemSerializeDb::SetIsTotal(bool value) {
    Change(isTotal_, value);
}
// Keeps the stored value equal to the name, as SaveObject does when it creates a root row.
void TItemSerializeDb::Rename(const QString& name) {
    SetName(name);
    Change(valueStr_, name);
}

void TItemSerializeDb::Clear() {
    TItemDBBase::Clear();
    idParent_ = 0;
    valueStr_.clear();
    itemType_.clear();
    isList_ = false;
    isDefault_ = false;
    isChangeable_ = false;
    emailAddress_.clear();
    emailDaily_ = false;
    emailWeekly_ = false;
    emailMonthly_ = false;
    isTotal_ = false;
    idWeightingType_ = 0;
    // An emptied row has nothing to save, so the flag is lowered after all the fields are reset.
    SetIsModified(false);
}

void TItemSerializeDb::Assign(const TItemSerializeDb& other) {
    AssignBase(other);
    idParent_ = other.idParent_;
    valueStr_ = other.valueStr_;
    itemType_ = other.itemType_;
    isList_ = other.isList_;
    isDefault_ = other.isDefault_;
    isChangeable_ = other.isChangeable_;
    emailAddress_ = other.emailAddress_;
    emailDaily_ = other.emailDaily_;
    emailWeekly_ = other.emailWeekly_;
    emailMonthly_ = other.emailMonthly_;
    isTotal_ = other.isTotal_;
    idWeightingType_ = other.idWeightingType_;
}

TServiceSerializeDB::TServiceSerializeDB(TConnectionFb* connection) : connection_(connection) {}

// Falls back to shared instance 0 when no connection was given. The state is checked on each call,
// so a connection that drops later gives null from then on.
TConnectionFb* TServiceSerializeDB::Connection() const {
    TConnectionFb* connection = connection_ ? connection_ : TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected() ? connection : nullptr;
}

// The list is emptied first and also stays empty on failure, so a caller that ignores the return
// value cannot tell an error from a parent without children.
bool TServiceSerializeDB::LoadRows(const QString& itemType, qint32 parentId, TItemSerializeDbList& list,
                                   int sortType) {
    list.clear();
    TConnectionFb* connection = Connection();
    if (!connection)
        return false;
    QSqlQuery query(connection->Connection());
    // The rows are read once from first to last, so the query need not keep earlier ones for going
    // back.
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from SERIALIZATION_SELECT(:ITEM_TYPE_IN, :ID_IN, :SORT_TYPE)"));
    query.bindValue(QStringLiteral(":ITEM_TYPE_IN"), itemType);
    query.bindValue(QStringLiteral(":ID_IN"), parentId);
    query.bindValue(QStringLiteral(":SORT_TYPE"), sortType);
    if (!connection->Exec(query)) {
        qCWarning(lcSerialize) << "SERIALIZATION_SELECT" << query.lastError().text();
        return false;
    }
    while (query.next()) {
        auto row = std::make_shared<TItemSerializeDb>();
        row->LoadBaseFields(query);
        row->SetIdParent(query.value(QStringLiteral("ID_PARENT")).toInt());
        row->SetValueStr(query.value(QStringLiteral("VALUE_STR")).toString());
        row->SetItemType(query.value(QStringLiteral("ITEM_TYPE")).toString());
        row->SetIsList(BoolOf(query.value(QStringLiteral("IS_LIST"))));
        bool isNumber = false;
        // The column holds text: " 12 " gives 12, while an empty or non-numeric value gives 0.
        const int idType =
            query.value(QStringLiteral("ID_WEIGHTING_TYPE_STR")).toString().trimmed().toInt(&isNumber);
        row->SetIdWeightingType(isNumber ? idType : 0);
        row->SetIsDefault(BoolOf(query.value(QStringLiteral("IS_DEFAULT"))));
        row->SetIsChangeable(BoolOf(query.value(QStringLiteral("IS_CHANGEABLE"))));
        row->SetEmailAddress(query.value(QStringLiteral("EMAIL_ADDRESS")).toString());
        row->SetEmailDaily(BoolOf(query.value(QStringLiteral("EMAIL_DAILY"))));
        row->SetEmailWeekly(BoolOf(query.value(QStringLiteral("EMAIL_WEEKLY"))));
        row->SetEmailMonthly(BoolOf(query.value(QStringLiteral("EMAIL_MONTHLY"))));
        row->SetIsTotal(BoolOf(query.value(QStringLiteral("IS_TOTAL"))));
        // SaveRoots skips rows that are not modified, so a freshly loaded row has to start with
        // the flag down, whatever the setters above did to it.
        row->SetIsModified(false);
        list.append(row);
    }
    // next() returns false at the end of the rows and on an error alike; lastError tells them
    // apart. A partly read list is dropped instead of passing for a complete one.
    if (query.lastError().isValid()) {
        qCWarning(lcSerialize) << "SERIALIZATION_SELECT" << query.lastError().text();
        list.clear();
        return false;
    }
    return true;
}

// Writes one row within the caller's save and does nothing once that save is no longer open.
// failIndex is handed on with a failure so that the caller can tell which row it concerns.
// SaveObject reads the row's id after this call to link the children.
bool TServiceSerializeDB::WriteRow(TItemSerializeDb& row, TRecordSave& save, qint32 failIndex) {
    if (!save.IsOpen())
        return false;
    QSqlQuery query(save.Connection().Connection());
    const bool prepared = query.prepare(QStringLiteral(
        "execute procedure SERIALIZATION_INSERT_UPDATE(:ID, :IS_DELETED, :ID_USER, :ITEM_TYPE, "
        ":IS_LIST, :VALUE_STR, :NAME, :ID_PARENT, :IS_DEFAULT, :IS_CHANGEABLE, :EMAIL_ADDRESS, :EMAIL_DAILY, "
        ":EMAIL_WEEKLY, :EMAIL_MONTHLY, :IS_TOTAL)"));
    query.bindValue(QStringLiteral(":ID"), row.Id());
    query.bindValue(QStringLiteral(":IS_DELETED"), row.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), CurrentUserId());
    query.bindValue(QStringLiteral(":ITEM_TYPE"), row.ItemType());
    query.bindValue(QStringLiteral(":IS_LIST"), row.IsList() ? 1 : 0);
    query.bindValue(QStringLiteral(":VALUE_STR"), row.ValueStr());
    query.bindValue(QStringLiteral(":NAME"), row.Name());
    // A row without a parent is stored with a typed null instead of 0. On loading, the null
    // converts back to 0, which is how SaveRoots recognises a root.
    query.bindValue(QStringLiteral(":ID_PARENT"),
                    row.IdParent() > 0 ? QVariant(row.IdParent()) : QVariant(QMetaType::fromType<int>()));
    query.bindValue(QStringLiteral(":IS_DEFAULT"), row.IsDefault() ? 1 : 0);
    query.bindValue(QStringLiteral(":IS_CHANGEABLE"), row.IsChangeable() ? 1 : 0);
    query.bindValue(QStringLiteral(":EMAIL_ADDRESS"), row.EmailAddress());
    query.bindValue(QStringLiteral(":EMAIL_DAILY"), row.EmailDaily() ? 1 : 0);
    query.bindValue(QStringLiteral(":EMAIL_WEEKLY"), row.EmailWeekly() ? 1 : 0);
    query.bindValue(QStringLiteral(":EMAIL_MONTHLY"), row.EmailMonthly() ? 1 : 0);
    query.bindValue(QStringLiteral(":IS_TOTAL"), row.IsTotal() ? 1 : 0);
    // Binding after a failed prepare sends nothing to the database; the error is reported here,
    // before anything is executed.
    if (!prepared) {
        save.Fail(query.lastError().text(), failIndex);
        return false;
    }
    const QString exists = FormatMessageText(strtxtServiceSerializeDb001(), {row.Name()});
    return save.ExecInsertUpdate(query, row, exists, failIndex);
}

void TServiceSerializeDB::SaveRow(TItemSerializeDb& row, TResultRec& result) {
    TRecordSave save(result, Connection(), {});
    // The id is handed back after both the write and the commit succeed, so result.Value is not
    // set here for a row that was not saved.
    if (WriteRow(row, save, row.Id()) && save.Commit(row.Id()))
        result.Value = row.Id();
}

void TServiceSerializeDB::SaveProperties(const QObject& source, const QStringList& names,
                                         const TItemSerializeDb& parent, const QString& itemType,
                                         TRecordSave& save) {
    // The rows follow the order in which the object declares its properties, not the order of
    // names. A name the object does not offer is skipped without an error.
    for (const TItemProperty& property : GetProperties(source)) {
        if (!names.contains(property.Name))
            continue;
        TItemSerializeDb row;
        row.Clear();
        row.SetName(property.Name);
        row.SetValueStr(ValueText(property.Value));
        row.SetItemType(itemType);
        row.SetIdParent(parent.Id());
        // Nothing is returned, so the caller learns of a failed write through the state of save.
        if (!WriteRow(row, save, 0))
            return;
    }
}

// Writes the whole tree through a single TRecordSave and commits once at the end. The saved root
// is a new row built here, and its id reaches result.Value after a successful commit.
void TServiceSerializeDB::SaveObject(const QString& name, bool isDefault, bool isChangeable,
                                     const TSerializeLayout& layout, const QObject* object,
                                     const QList<TSerializedEntry>& entries, TResultRec& result) {
    TRecordSave save(result, Connection(), {});
    TItemSerializeDb root;
    root.Clear();
    root.SetName(name);
    root.SetValueStr(name);
    root.SetItemType(layout.ItemType);
    root.SetIsDefault(isDefault);
    root.SetIsChangeable(isChangeable);
    if (!WriteRow(root, save, 0))
        return;
    if (object)
        SaveProperties(*object, layout.ObjectProperties, root, layout.ItemType, save);
    if (!entries.isEmpty()) {
        TItemSerializeDb listRow;
        listRow.Clear();
        listRow.SetName(QString::fromLatin1(ListRowName));
        listRow.SetValueStr(layout.ListClassName);
        listRow.SetIsList(true);
        listRow.SetItemType(layout.ItemType);
        listRow.SetIdParent(root.Id());
        // The result is not tested here, because the loop below asks save.IsOpen() before each
        // entry.
        WriteRow(listRow, save, 0);
        QSet<QString> written;
        for (const TSerializedEntry& entry : entries) {
            if (!save.IsOpen())
                break;
            // Entries without an object are skipped, and so is a repeated pair of class and key:
            // of two entries of one class with key 5, the first is stored. LoadObject would give
            // the stored row to the first one as well.
            if (!entry.Object || written.contains(EntryIdentity(*entry.Object, entry.Key)))
                continue;
            written.insert(EntryIdentity(*entry.Object, entry.Key));
            TItemSerializeDb entryRow;
            entryRow.Clear();
            entryRow.SetName(QString::fromLatin1(entry.Object->metaObject()->className()));
            entryRow.SetValueStr(entry.Key);
            entryRow.SetItemType(layout.ItemType);
            entryRow.SetIdParent(listRow.Id());
            if (WriteRow(entryRow, save, 0))
                SaveProperties(*entry.Object, layout.EntryProperties, entryRow, layout.ItemType, save);
        }
    }
    if (save.Commit(0))
        result.Value = root.Id();
}

// An id of 0 or less leaves the objects untouched. Properties and entries without a stored row
// keep their present values, so the caller should set defaults before loading.
void TServiceSerializeDB::LoadObject(const TSerializeLayout& layout, qint32 rootId,
                                     const QList<TSerializedEntry>& entries, QObject* object,
                                     const TPositionSetter& setPosition) {
    if (rootId <= 0)
        return;
    TItemSerializeDbList children;
    LoadRows(layout.ItemType, rootId, children, 1);
    TItemSerializeDbPtr listRow;
    for (const TItemSerializeDbPtr& child : children) {
        // A list row under another class name goes to SetPropertyFromText like a plain property,
        // which refuses names the object does not have. If several rows match, the last one is
        // used.
        if (child->IsList() && child->ValueStr() == layout.ListClassName)
            listRow = child;
        else if (object)
            SetPropertyFromText(*object, child->Name(), child->ValueStr());
    }
    if (!listRow || entries.isEmpty())
        return;
    TItemSerializeDbList stored;
    LoadRows(layout.ItemType, listRow->Id(), stored, 1);
    for (int position = 0; position < stored.size(); ++position) {
        const TItemSerializeDb& row = *stored[position];
        for (const TSerializedEntry& entry : entries) {
            // Class and key must both match, the same pair that EntryIdentity compares on saving.
            if (!entry.Object || entry.Key != row.ValueStr() ||
                QString::fromLatin1(entry.Object->metaObject()->className()) != row.Name())
                continue;
            // Positions count stored rows from 0, including rows that match no entry. If the
            // second of three rows is unknown, the other two entries receive 0 and 2.
            if (setPosition)
                setPosition(*entry.Object, position);
            TItemSerializeDbList properties;
            LoadRows(layout.ItemType, row.Id(), properties, 1);
            for (const TItemSerializeDbPtr& property : properties)
                SetPropertyFromText(*entry.Object, property->Name(), property->ValueStr());
            break; // the first entry of a key takes the stored row
        }
    }
}

// Handles modified root rows and leaves out child rows. The first failed write returns before the
// commit, and its index in the list is passed on as the failure index.
void TServiceSerializeDB::SaveRoots(const TItemSerializeDbList& list, TResultRec& result) {
    TRecordSave save(result, Connection(), {});
    for (int index = 0; index < list.size(); ++index) {
        TItemSerializeDb& row = *list[index];
        if (!row.IsModified() || row.IdParent() != 0)
            continue;
        if (!WriteRow(row, save, index))
            return;
    }
    save.Commit(0);
}

QList<TItemProperty> TServiceSerializeDB::GetProperties(const QObject& object) {
    QList<TItemProperty> properties;
    const QMetaObject* meta = object.metaObject();
    // propertyCount includes inherited properties. Read-only ones are left out because loading
    // could not set them, and objectName because it belongs to QObject itself.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable() || !property.isStored() || property.name() == QByteArray("objectName"))
            continue;
        properties.append({QString::fromLatin1(property.name()), property.read(&object)});
    }
    return properties;
}

double TServiceSerializeDB::ToDayNumber(const QDateTime& value) {
    if (!value.isValid())
        return 0;
    // Rebuilding the value from its date and time drops any time zone, so the number describes the
    // clock time as displayed. Noon on the day after day zero is 129600000 ms, which gives 1.5.
    const QDateTime local(value.date(), value.time());
    return static_cast<double>(DayZero().msecsTo(local)) / kMsPerDay;
}

QDateTime TServiceSerializeDB::FromDayNumber(double days) {
    // 0 is what ToDayNumber writes for an invalid date, so it reads back as invalid; day zero
    // itself at midnight therefore cannot be stored.
    if (days == 0 || !std::isfinite(days))
        return {};
    // A fraction of a day is seldom exact in binary, so rounding is needed; cutting off could land
    // one millisecond early.
    return DayZero().addMSecs(std::llround(days * kMsPerDay));
}

QString TServiceSerializeDB::ValueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        // 17 significant digits are enough to restore a double exactly, and QString::number writes
        // a decimal point whatever the locale.
        return QString::number(ToDayNumber(value.toDateTime()), 'g', 17);
    default:
        return value.toString();
    }
}

// The property's declared type decides how the text is read. An unknown name, a read-only
// property, an unsupported type or unreadable text gives false and leaves the property as it was.
bool TServiceSerializeDB::SetPropertyFromText(QObject& object, const QString& name, const QString& text) {
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return false;
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable())
        return false;
    QVariant value;
    bool ok = true;
    switch (property.typeId()) {
    case QMetaType::Bool:
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            value = true;
        else if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            value = false;
        else
            ok = false;
        break;
    case QMetaType::Int:
        // An empty text does not count as 0: toInt reports failure and nothing is written.
        value = text.trimmed().toInt(&ok);
        break;
    case QMetaType::Double:
    case QMetaType::QDateTime: {
        // Older rows carry the decimal mark of the machine that wrote them.
        QString number = text.trimmed();
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        const double parsed = number.toDouble(&ok);
        if (property.typeId() == QMetaType::Double)
            value = parsed;
        else
            value = FromDayNumber(parsed);
        break;
    }
    case QMetaType::QString:
        value = text;
        break;
    default:
        ok = false;
    }
    // write is reached after a successful conversion, and its own result becomes the answer.
    return ok && property.write(&object, value);
}
