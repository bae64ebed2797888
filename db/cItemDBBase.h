#pragma once

#include "uBaseControlBind.h"

#include <QDateTime>
#include <QString>

class QSqlQuery;
class QSqlRecord;

// Base of every stored entity: the common columns ID, NAME, IS_DELETED,
// CREATION_DATE, ID_AUTHOR, EDIT_DATE, ID_EDITOR and the modified flag.
//
// Setters store a value and raise IsModified only on a real change. A parent
// that owns child rows overrides SetId to hand its new ID to the children, so
// children saved after it in the same transaction carry the parent's ID.
//
// Rows with IDs 1 to 300 ship with every database; ask
// THelpFunctions::IsDeletableId (or CanBeDeleted) before deleting one.
//
// List saves (one transaction, rows in list order, only modified rows): before
// the save the service takes CaptureSaveState() of every row; when the save is
// rolled back it calls RestoreSaveState() on each row so the objects get their
// pre-save IDs back (children follow through SetId) and keep their modified
// flags, and a retry stores them again. Rows lose their modified flags only
// when the transaction they were written in commits (see uRecordSave.h).
class TItemDBBase : public TBaseControlBind {
    Q_OBJECT
    Q_PROPERTY(qint32 Id READ Id WRITE SetId)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(bool IsDeleted READ IsDeleted WRITE SetIsDeleted)
    Q_PROPERTY(QDateTime DateAuthor READ DateAuthor WRITE SetDateAuthor)
    Q_PROPERTY(qint32 IdAuthor READ IdAuthor)
    Q_PROPERTY(QDateTime DateEditor READ DateEditor)
    Q_PROPERTY(qint32 IdEditor READ IdEditor)
    Q_PROPERTY(bool IsModified READ IsModified)
public:
    // A new record: ID 0, both dates now, modified (so the next save writes it).
    explicit TItemDBBase(QObject* parent = nullptr);
    // A new record with an ID and a name, modified (simple lookup items).
    TItemDBBase(qint32 id, const QString& name, QObject* parent = nullptr);
    ~TItemDBBase() override;

    qint32 Id() const { return m_id; }
    QString Name() const { return m_name; }
    bool IsDeleted() const { return m_isDeleted; }
    QDateTime DateAuthor() const { return m_dateAuthor; }
    qint32 IdAuthor() const { return m_idAuthor; }
    QDateTime DateEditor() const { return m_dateEditor; }
    qint32 IdEditor() const { return m_idEditor; }
    bool IsModified() const { return m_isModified; }

    // Marks modified only when the value differs.
    virtual void SetId(qint32 value);
    // Compares the trimmed text with the stored name and, when they differ,
    // stores the text as given (untrimmed).
    virtual void SetName(const QString& value);
    virtual void SetIsDeleted(bool value);
    void SetDateAuthor(const QDateTime& value);

    // Stamped by the database; stored without touching IsModified.
    void SetIdAuthor(qint32 value) { m_idAuthor = value; }
    void SetDateEditor(const QDateTime& value) { m_dateEditor = value; }
    void SetIdEditor(qint32 value) { m_idEditor = value; }
    void SetIsModified(bool value) { m_isModified = value; }

    // False for the built-in rows (IDs 1 to 300).
    bool CanBeDeleted() const;

    // Copies the eight common fields, IsModified included. Descendants' own
    // Assign calls this first.
    void AssignBase(const TItemDBBase& source);
    // ID 0, empty name, not deleted, dates now, authors 0 and NOT modified.
    virtual void Clear();

    // Reads the common columns by name from the query's current row, without
    // the setters (IsModified unchanged). NAME only when withName. Does
    // nothing and answers false when the query is not on a row. Missing
    // columns keep their values; NULL numbers read as 0, NULL dates as invalid.
    bool LoadBaseFields(const QSqlQuery& query, bool withName = true);
    void LoadBaseFields(const QSqlRecord& record, bool withName = true);

    // What a rolled-back list save must give back to the object.
    struct TSaveState {
        qint32 Id = 0;
        bool IsModified = false;
    };
    TSaveState CaptureSaveState() const { return {m_id, m_isModified}; }
    // Back to the captured ID through SetId (so children follow), then the
    // captured modified flag.
    void RestoreSaveState(const TSaveState& state);

protected:
    qint32 m_id = 0;
    QString m_name;
    bool m_isDeleted = false;
    QDateTime m_dateAuthor;
    qint32 m_idAuthor = 0;
    QDateTime m_dateEditor;
    qint32 m_idEditor = 0;
    bool m_isModified = true;
};
