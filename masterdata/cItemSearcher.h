#pragma once

#include "cItemDBBase.h"

#include <QList>
#include <QString>

#include <memory>

// One row of the search dialog: the base fields (ID and name) and up to four
// more texts whose meaning depends on what is searched (a contractor's code,
// address, post code and town and tax number; a package's tare; a first
// pass's date and gross weight).
class TItemSearcher : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(QString Additional1 READ Additional1 WRITE SetAdditional1)
    Q_PROPERTY(QString Additional2 READ Additional2 WRITE SetAdditional2)
    Q_PROPERTY(QString Additional3 READ Additional3 WRITE SetAdditional3)
    Q_PROPERTY(QString Additional4 READ Additional4 WRITE SetAdditional4)
public:
    TItemSearcher() = default;

    QString Additional1() const { return m_additional1; }
    QString Additional2() const { return m_additional2; }
    QString Additional3() const { return m_additional3; }
    QString Additional4() const { return m_additional4; }
    // Mark modified only on a real change.
    void SetAdditional1(const QString& value) { Change(m_additional1, value); }
    void SetAdditional2(const QString& value) { Change(m_additional2, value); }
    void SetAdditional3(const QString& value) { Change(m_additional3, value); }
    void SetAdditional4(const QString& value) { Change(m_additional4, value); }

private:
    void Change(QString& field, const QString& value);

    QString m_additional1;
    QString m_additional2;
    QString m_additional3;
    QString m_additional4;
};

using TItemSearcherPtr = std::shared_ptr<TItemSearcher>;
using TItemSearcherList = QList<TItemSearcherPtr>;
