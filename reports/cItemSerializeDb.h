#pragma once

#include "cItemDBBase.h"
#include "uResultRec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;
class TConnectionFb;
class TRecordSave;

// One row of the object store (table SERIALIZATION): a root that names a
// stored object, a property row, or the head of a stored list and its
// entries. Template roots carry the menu, date-change, e-mail and total
// flags; their weighing type is read from the root's "IdWeightingType" row.
class TItemSerializeDb : public TItemDBBase {
    Q_OBJECT
public:
    explicit TItemSerializeDb(QObject* parent = nullptr);

    qint32 IdParent() const { return idParent_; }
    QString ValueStr() const { return valueStr_; }
    QString ItemType() const { return itemType_; }
    bool IsList() const { return isList_; }
    bool IsDefault() const { return isDefault_; }
    bool IsChangeable() const { return isChangeable_; }
    QString EmailAddress() const { return emailAddress_; }
    bool EmailDaily() const { return emailDaily_; }
    bool EmailWeekly() const { return emailWeekly_; }
    bool EmailMonthly() const { return emailMonthly_; }
    bool IsTotal() const { return isTotal_; }
    qint32 IdWeightingType() const { return idWeightingType_; }

    void SetIdParent(qint32 value) { idParent_ = value; }
    void SetValueStr(const QString& value) { valueStr_ = value; }
    void SetItemType(const QString& value) { itemType_ = value; }
    void SetIsList(bool value) { isList_ = value; }
    void SetIdWeightingType(qint32 value) { idWeightingType_ = value; }
    // These mark the row modified only when the value changes.
    void SetIsDefault(bool value);
    void SetIsChangeable(bool value);
    void SetEmailAddress(const QString& value);
    void SetEmailDaily(bool value);
    void SetEmailWeekly(bool value);
    void SetEmailMonthly(bool value);
    void SetIsTotal(bool value);
    // A template root's name is its value too: a rename changes both.
    void Rename(const QString& name);

    void Clear() override;
    void Assign(const TItemSerializeDb& other);

private:
    template <typename T> void Change(T& field, const T& value) {
        if (field != value)
            SetIsModified(true);
        field = value;
    }

    qint32 idParent_ = 0;
    QString valueStr_;
    QString itemType_;
    bool isList_ = false;
    bool isDefault_ = false;
    bool isChangeable_ = false;
    QString emailAddress_;
    bool emailDaily_ = false;
    bool emailWeekly_ = false;
    bool emailMonthly_ = false;
    bool isTotal_ = false;
    qint32 idWeightingType_ = 0;
};

using TItemSerializeDbPtr = std::shared_ptr<TItemSerializeDb>;
using TItemSerializeDbList = QList<TItemSerializeDbPtr>;

// One published property of an object with its value.
struct TItemProperty {
    QString Name;
    QVariant Value;
};

// An entry of a stored list and the key it is stored under.
struct TSerializedEntry {
    QObject* Object = nullptr;
    QString Key;
};

// What an object is stored as: the item type of every row, the properties
// of the object and of its list entries that are written (in this order),
// and the class name the list row carries. Stored names stay what rows
// written by earlier versions hold.
struct TSerializeLayout {
    QString ItemType;
    QString ListClassName;
    QStringList ObjectProperties;
    QStringList EntryProperties;
};

// The object store over SERIALIZATION: rows through SERIALIZATION_SELECT
// and SERIALIZATION_INSERT_UPDATE, a whole object (root, property rows, a
// list row, entry rows with their property rows) in one transaction.
//
// Property values are texts: integers in decimal, Booleans "True"/"False",
// date-times as days since 1899-12-30 with "." as the decimal mark (read
// with "." or ","), texts as they are.
class TServiceSerializeDB {
public:
    // connection null: the shared one. Everything is a no-op (loads empty,
    // saves failed without text) while it is closed.
    explicit TServiceSerializeDB(TConnectionFb* connection = nullptr);

    static constexpr const char* ReportTemplateType = "ReportTemplate";
    static constexpr const char* ListRowName = "LIST";

    // The live rows of an item type under a parent (0: the roots); sort 0
    // by upper-case name, 1 by ID. False when the query failed (logged).
    bool LoadRows(const QString& itemType, qint32 parentId, TItemSerializeDbList& list, int sortType);

    // One row in its own transaction; Value is the row's ID on success.
    void SaveRow(TItemSerializeDb& row, TResultRec& result);

    // Writes an object as a new root named name. Every row is checked: the
    // first that fails rolls the whole object back. Entries whose class and
    // key repeat an earlier entry are stored once (the first), so a stored
    // list never loses its rows to a duplicate key.
    void SaveObject(const QString& name, bool isDefault, bool isChangeable, const TSerializeLayout& layout,
                    const QObject* object, const QList<TSerializedEntry>& entries, TResultRec& result);

    // Reads a stored object back into object (when given) and entries: each
    // stored entry sets the properties of the first entry of the same class
    // and key and is told its place in the stored list. Rows that match no
    // property, or whose text does not convert, are skipped.
    using TPositionSetter = std::function<void(QObject& entry, int position)>;
    void LoadObject(const TSerializeLayout& layout, qint32 rootId, const QList<TSerializedEntry>& entries,
                    QObject* object, const TPositionSetter& setPosition);

    // Saves the modified roots of list in one transaction. A failing row
    // rolls back all: Value is its index and every row keeps its ID and
    // modified flag.
    void SaveRoots(const TItemSerializeDbList& list, TResultRec& result);

    // The published, writable properties of an object in declaration order
    // (inherited first).
    static QList<TItemProperty> GetProperties(const QObject& object);

    static QString ValueText(const QVariant& value);
    // Sets a property from its stored text; false when there is no such
    // writable property or the text does not convert.
    static bool SetPropertyFromText(QObject& object, const QString& name, const QString& text);
    static double ToDayNumber(const QDateTime& value);
    static QDateTime FromDayNumber(double days);

private:
    TConnectionFb* Connection() const;
    bool WriteRow(TItemSerializeDb& row, TRecordSave& save, qint32 failIndex);
    void SaveProperties(const QObject& source, const QStringList& names, const TItemSerializeDb& parent,
                        const QString& itemType, TRecordSave& save);

    TConnectionFb* connection_;
};
