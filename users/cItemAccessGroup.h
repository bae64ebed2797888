#pragma once

#include "cItemDBBase.h"

#include <QList>

// One membership row: a user in an access group. Name is the member's full
// name.
class TUserAccessGroup : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(qint32 IdUser READ IdUser WRITE SetIdUser)
    Q_PROPERTY(qint32 IdGroup READ IdGroup WRITE SetIdGroup)
public:
    explicit TUserAccessGroup(QObject* parent = nullptr);

    qint32 IdUser() const { return m_idUser; }
    qint32 IdGroup() const { return m_idGroup; }
    void SetIdUser(qint32 value);
    void SetIdGroup(qint32 value);

    void Assign(const TUserAccessGroup& source);

private:
    qint32 m_idUser = 0;
    qint32 m_idGroup = 0;
};

// The level (7 no access, 8 read only, 9 own rows, 10 full) of one right in
// one group. Name is the right's name.
class TAccessType : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(qint32 IdStatus READ IdStatus WRITE SetIdStatus)
    Q_PROPERTY(qint32 IdGroup READ IdGroup WRITE SetIdGroup)
    Q_PROPERTY(qint32 IdRight READ IdRight WRITE SetIdRight)
public:
    explicit TAccessType(QObject* parent = nullptr);

    qint32 IdStatus() const { return m_idStatus; }
    qint32 IdGroup() const { return m_idGroup; }
    qint32 IdRight() const { return m_idRight; }
    void SetIdStatus(qint32 value);
    void SetIdGroup(qint32 value);
    void SetIdRight(qint32 value);

    void Assign(const TAccessType& source);

private:
    qint32 m_idStatus = 7;
    qint32 m_idGroup = 0;
    qint32 m_idRight = 0;
};

// An access group (an item of dictionary 1) with its members and the levels
// of its rights. Owns both lists.
class TAccessGroup : public TItemDBBase {
    Q_OBJECT
public:
    explicit TAccessGroup(QObject* parent = nullptr);
    ~TAccessGroup() override;

    QList<TUserAccessGroup*>& Members() { return m_members; }
    const QList<TUserAccessGroup*>& Members() const { return m_members; }
    QList<TAccessType*>& Rights() { return m_rights; }
    const QList<TAccessType*>& Rights() const { return m_rights; }

    // A new group's ID reaches its member and right rows, so they are saved
    // with it in the same transaction.
    void SetId(qint32 value) override;

    // Base fields and deep copies of both lists.
    void Assign(const TAccessGroup& source);
    void ClearMembers();
    void ClearRights();

    bool HasMember(qint32 idUser) const;
    // The row of a right; nullptr when the group lists none.
    TAccessType* FindRight(qint32 idRight) const;

private:
    QList<TUserAccessGroup*> m_members;
    QList<TAccessType*> m_rights;
};
