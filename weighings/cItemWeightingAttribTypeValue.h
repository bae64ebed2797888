#pragma once

#include "cItemWeightingType.h"

#include <QVariant>
#include <functional>

// The value of one attribute of one weighing. AttrValue is Null (a null
// QVariant) when empty; its kind depends on the data type (see
// uAttributeDataType.h): a number, a date, a time, a text, a yes/no value,
// or the ID of a dictionary item or an element (whose display text is
// ValueItemText). Formatted text keeps its plain text in AttrValue and the
// rich text in AttrValueRTF.
class TWeightingAttribTypeValue : public TWeightingAttribType {
    Q_OBJECT
    Q_PROPERTY(QString ShortName READ ShortName)
    Q_PROPERTY(QVariant AttrValue READ AttrValue WRITE SetAttrValue)
    Q_PROPERTY(QVariant AttrValueRTF READ AttrValueRTF WRITE SetAttrValueRTF)
    Q_PROPERTY(QString AttrValueAsString READ AttrValueAsString)
    Q_PROPERTY(QString ValueItemText READ ValueItemText WRITE SetValueItemText)

public:
    // Type 27 values of this attribute show three decimals instead of four.
    static constexpr qint32 ThreeDecimalAttributeType = 62;

    TWeightingAttribTypeValue();

    // The attribute-type part of the weighing type's attribute, then not
    // modified (a fresh, empty value).
    void AssignFromAttribType(const TWeightingAttribType& attribType);
    // The attribute-type part, both values, the element ID and the item text.
    void CopyFrom(const TWeightingAttribTypeValue& source);

    // The name, or its first 18 characters and "..." when it is longer than 21.
    QString ShortName() const;
    QVariant AttrValue() const { return m_attrValue; }
    QVariant AttrValueRTF() const { return m_attrValueRtf; }
    QString AttrValueAsString() const;
    QString ValueItemText() const { return m_valueItemText; }
    qint32 IdElementValue() const { return m_idElementValue; }

    // An equal value changes nothing; otherwise marks modified and, for an
    // attribute that carries a tare, tells OnValueChanged.
    void SetAttrValue(const QVariant& value);
    void SetAttrValueRTF(const QVariant& value);
    void SetValueItemText(const QString& value) { m_valueItemText = value; }
    void SetIdElementValue(qint32 value) { m_idElementValue = value; }

    // Shared text rules, also used for history rows.
    static QString FormatValue(qint32 dataType, qint32 idAttributeType, const QVariant& value,
                               const QString& itemText);

    std::function<void(TWeightingAttribTypeValue* sender)> OnValueChanged;

private:
    QVariant m_attrValue;
    QVariant m_attrValueRtf;
    QString m_valueItemText;
    qint32 m_idElementValue = 0;
};

using TWeightingAttribTypeValuePtr = std::shared_ptr<TWeightingAttribTypeValue>;
using TWeightingAttribTypeValueList = QList<TWeightingAttribTypeValuePtr>;
