/*
 * Holds the copy and change rules of an element type, its attributes and their values. Copying
 * works on the fields directly, while the setters compare first and mark the object modified on a
 * difference. An element type owns separate attribute objects and passes its own ID down to them.
 */
#include "cItemElementType.h"

TElemAttribType::TElemAttribType() = default;

void TElemAttribType::CopyFrom(const TElemAttribType& source) {
    TAttributeType::CopyFrom(source);
    idElementType_ = source.idElementType_;
    idAttributeType_ = source.idAttributeType_;
}

void TElemAttribType::CopyFromAttributeType(const TAttributeType& source) {
    TAttributeType::CopyFrom(source);
}

void TElemAttribType::AssignFromAttribType(const TElemAttribType& source) {
    SetIdElementType(source.IdElementType());
    SetIdAttributeType(source.IdAttributeType());
    SetIdDataType(source.IdDataType());
    SetIdKind(source.IdKind());
    SetName(source.Name());
    // Has to come last: setters mark changes, and a freshly prepared value must not look edited.
    SetIsModified(false);
}

void TElemAttribType::SetIdElementType(qint32 value) {
    Change(idElementType_, value);
}
void TElemAttribType::SetIdAttributeType(qint32 value) {
    Change(idAttributeType_, value);
}

TElemAttribTypeValue::TElemAttribTypeValue() = default;

bool TElemAttribTypeValue::SameValue(const QVariant& a, const QVariant& b) {
    // Null is settled before the comparison, so Null against an empty text or 0 is a change.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

void TElemAttribTypeValue::SetAttrValue(const QVariant& value) {
    if (SameValue(attrValue_, value))
        return;
    attrValue_ = value;
    // The value and the flag are both set before the callback, so a handler already sees the new
    // state. Setting the same value again never reaches it.
    SetIsModified(true);
    if (OnValueChanged)
        OnValueChanged(this);
}

void TElemAttribTypeValue::SetAttrValueRTF(const QVariant& value) {
    if (SameValue(attrValueRtf_, value))
        return;
    attrValueRtf_ = value;
    SetIsModified(true);
}

TElementType::TElementType() = default;

void TElementType::CopyFrom(const TElementType& source) {
    AssignBase(source);
    isActive_ = source.isActive_;
    attributes_.clear();
    for (const TElemAttribTypePtr& attribute : source.attributes_) {
        // A new object per attribute keeps later edits of the copy away from the source.
        auto copy = std::make_shared<TElemAttribType>();
        copy->CopyFrom(*attribute);
        attributes_.append(copy);
    }
    isOrderChanged_ = false;
}

void TElementType::SetId(qint32 value) {
    TItemDBBase::SetId(value);
    for (const TElemAttribTypePtr& attribute : attributes_)
        attribute->SetIdElementType(value);
    SetIsModified(true);
}

void TElementType::SetIsActive(bool value) {
    if (isActive_ == value)
        return;
    isActive_ = value;
    SetIsModified(true);
}
