/*
 * Declares two light data holders: a row for element lists and a row read by the element import.
 * Neither owns child lists.
 */
#pragma once

#include "cItemDBBase.h"

#include <QList>
#include <QVariant>
#include <memory>

// One row of an element list (list window, combos, searcher).
class TElement : public TItemDBBase {
    Q_OBJECT
public:
    TElement();

    bool IsActive() const { return m_isActive; }
    qint32 IdElementType() const { return m_idElementType; }
    QString Code() const { return m_code; }
    QVariant CustomValue() const { return m_customValue; }
    QVariant CustomValue1() const { return m_customValue1; }

    void SetIsActive(bool value);
    void SetIdElementType(qint32 value);
    // Unlike SetIsActive and SetIdElementType, this setter and the two for custom values leave the
    // modified flag alone, so filling them does not make the row look edited.
    void SetCode(const QString& value) { m_code = value; }
    void SetCustomValue(const QVariant& value) { m_customValue = value; }
    void SetCustomValue1(const QVariant& value) { m_customValue1 = value; }

private:
    bool m_isActive = true;
    qint32 m_idElementType = 0;
    QString m_code;
    QVariant m_customValue;
    QVariant m_customValue1;
};

// One item row read from the outside item table by the element import.
class TElementToImport : public TItemDBBase {
    Q_OBJECT
public:
    TElementToImport();

    // Plain public fields: writing them does not mark the item modified, and both thresholds start
    // at 0.
    QString Code;
    QString TypeText;
    QString LayoutName;
    double ThresholdMin = 0;
    double ThresholdMax = 0;
};

using TElementPtr = std::shared_ptr<TElement>;
using TElementList = QList<TElementPtr>;
