#pragma once

#include "cItemAttributeType.h"

#include <QVariant>
#include <functional>

// One attribute of one element type. Id is the link row's ID; Name, data type
// and kind repeat the attribute type so that editors need no second look-up.
class TElemAttribType : public TAttributeType {
    Q_OBJECT
    Q_PROPERTY(qint32 IdElementType READ IdElementType WRITE SetIdElementType)
    Q_PROPERTY(qint32 IdAttributeType READ IdAttributeType WRITE SetIdAttributeType)

public:
    TElemAttribType();

    void CopyFrom(const TElemAttribType& source);
    // Takes over the attribute type's definition (its ID included); the
    // caller sets the link fields afterwards.
    void CopyFromAttributeType(const TAttributeType& source);
    // Prepares an empty value object for this attribute: link fields, data
    // type, kind and name through the setters, then not modified.
    void AssignFromAttribType(const TElemAttribType& source);

    qint32 IdElementType() const { return idElementType_; }
    qint32 IdAttributeType() const { return idAttributeType_; }
    void SetIdElementType(qint32 value);
    void SetIdAttributeType(qint32 value);

private:
    qint32 idElementType_ = 0;
    qint32 idAttributeType_ = 0;
};

// The value of one attribute on one element, edited through the property
// names "AttrValue" and "AttrValueRTF".
class TElemAttribTypeValue : public TElemAttribType {
    Q_OBJECT
    Q_PROPERTY(QVariant AttrValue READ AttrValue WRITE SetAttrValue)
    Q_PROPERTY(QVariant AttrValueRTF READ AttrValueRTF WRITE SetAttrValueRTF)

public:
    TElemAttribTypeValue();

    QVariant AttrValue() const { return attrValue_; }
    QVariant AttrValueRTF() const { return attrValueRtf_; }
    // Stores a different value, marks modified and fires OnValueChanged.
    void SetAttrValue(const QVariant& value);
    void SetAttrValueRTF(const QVariant& value);

    std::function<void(TElemAttribTypeValue*)> OnValueChanged;

    // Null equals only Null; other values compare as values (5 equals 5.0).
    static bool SameValue(const QVariant& a, const QVariant& b);

private:
    QVariant attrValue_;
    QVariant attrValueRtf_;
};

using TElemAttribTypePtr = std::shared_ptr<TElemAttribType>;
using TElemAttribTypeList = QList<TElemAttribTypePtr>;
using TElemAttribTypeValuePtr = std::shared_ptr<TElemAttribTypeValue>;
using TElemAttribTypeValueList = QList<TElemAttribTypeValuePtr>;

// An element type (product, customer, vehicle ...) with its attributes in
// display order. The type owns its attribute objects.
class TElementType : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)

public:
    TElementType();

    // Base fields, active flag and new copies of the attributes; a copy starts
    // with IsOrderChanged false.
    void CopyFrom(const TElementType& source);

    // Hands the ID to every attribute, so that attributes saved after a new
    // type in the same transaction are linked to it; always marks modified.
    void SetId(qint32 value) override;

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool value);

    TElemAttribTypeList& Attributes() { return attributes_; }
    const TElemAttribTypeList& Attributes() const { return attributes_; }

    bool IsOrderChanged() const { return isOrderChanged_; }
    void SetIsOrderChanged(bool value) { isOrderChanged_ = value; }

private:
    bool isActive_ = true;
    TElemAttribTypeList attributes_;
    bool isOrderChanged_ = false;
};

using TElementTypePtr = std::shared_ptr<TElementType>;
using TElementTypeList = QList<TElementTypePtr>;
