/*
 * Holds weighing types with their attributes, and scales with the weighing types assigned to them.
 * Both masters own their child objects, copy them one by one and pass their own ID down whenever
 * it is set, so children follow a master that gets a new ID. Setters mark an object modified only
 * on a difference, except SetId of the two masters, which always does.
 */
#include "cItemWeightingType.h"

TWeightingAttribType::TWeightingAttribType() = default;

void TWeightingAttribType::CopyFrom(const TWeightingAttribType& source) {
    TAttributeType::CopyFrom(source);
    idAttributeType_ = source.idAttributeType_;
    idWeightingType_ = source.idWeightingType_;
    hasTare_ = source.hasTare_;
    isConstant_ = source.isConstant_;
    isUnique_ = source.isUnique_;
    isRequired_ = source.isRequired_;
}

void TWeightingAttribType::SetIdAttributeType(qint32 value) {
    Change(idAttributeType_, value);
}
void TWeightingAttribType::SetIdWeightingType(qint32 value) {
    Change(idWeightingType_, value);
}
void TWeightingAttribType::SetIsConstant(bool value) {
    Change(isConstant_, value);
}
void TWeightingAttribType::SetIsUnique(bool value) {
    Change(isUnique_, value);
}
void TWeightingAttribType::SetIsRequired(bool value) {
    Change(isRequired_, value);
}

TWeightingType::TWeightingType() = default;

void TWeightingType::CopyFrom(const TWeightingType& source) {
    AssignBase(source);
    isActive_ = source.isActive_;
    // The order flag travels with the copy, so a reordering not saved yet is still known there.
    isOrderChanged_ = source.isOrderChanged_;
    attributes_.clear();
    for (const TWeightingAttribTypePtr& attribute : source.attributes_) {
        auto copy = std::make_shared<TWeightingAttribType>();
        copy->CopyFrom(*attribute);
        attributes_.append(copy);
    }
}

void TWeightingType::ResetIdsForCopy() {
    // Only the attributes' own row IDs are cleared in the loop. Their link to the weighing type is
    // cleared by SetId(0) below, which hands the 0 to each of them. IdAttributeType stays, so the
    // copy uses the same attribute definitions.
    for (const TWeightingAttribTypePtr& attribute : attributes_) {
        attribute->SetId(0);
        attribute->SetIsModified(true);
    }
    SetId(0);
    SetIsModified(true);
}

void TWeightingType::SetId(qint32 value) {
    TItemDBBase::SetId(value);
    // The children keep the link in a field of their own; without this loop they would still point
    // to the previous ID.
    for (const TWeightingAttribTypePtr& attribute : attributes_)
        attribute->SetIdWeightingType(value);
    SetIsModified(true);
}

void TWeightingType::SetIsActive(bool value) {
    if (isActive_ == value)
        return;
    isActive_ = value;
    SetIsModified(true);
}

TWeightingForScale::TWeightingForScale() = default;

void TWeightingForScale::CopyFrom(const TWeightingForScale& source) {
    AssignBase(source);
    idWeightingType_ = source.idWeightingType_;
    idScale_ = source.idScale_;
    isActive_ = source.isActive_;
    isDefault_ = source.isDefault_;
    isSeries_ = source.isSeries_;
    isDouble_ = source.isDouble_;
}

void TWeightingForScale::AssignFromWeightingType(const TWeightingType& weightingType) {
    AssignBase(weightingType);
    // AssignBase brought the type's ID along, but this row is an assignment with an ID of its own.
    // A type with ID 7 gives Id 0 and IdWeightingType 7. The scale is not touched here, so the
    // caller sets it.
    SetId(0);
    SetIsModified(true);
    idWeightingType_ = weightingType.Id();
    isActive_ = weightingType.IsActive();
    // Written directly, not through SetIsDefault, as the other two flags are.
    isDefault_ = false;
    isSeries_ = false;
    isDouble_ = false;
}

void TWeightingForScale::SetIdWeightingType(qint32 value) {
    Change(idWeightingType_, value);
}
void TWeightingForScale::SetIdScale(qint32 value) {
    Change(idScale_, value);
}
void TWeightingForScale::SetIsActive(bool value) {
    Change(isActive_, value);
}
void TWeightingForScale::SetIsSeries(bool value) {
    Change(isSeries_, value);
}
void TWeightingForScale::SetIsDouble(bool value) {
    Change(isDouble_, value);
}

void TWeightingForScale::SetIsDefault(bool value) {
    if (isDefault_ == value)
        return;
    isDefault_ = value;
    SetIsModified(true);
    // Fires only when the flag goes from off to on. A handler can therefore switch other defaults
    // off through this same setter without being called again. The scale ID is passed as it stands
    // now, so it has to be set before the default.
    if (value && OnDefaultChanged)
        OnDefaultChanged(this, idScale_);
}

TScaleWeighting::TScaleWeighting() = default;

void TScaleWeighting::CopyFrom(const TScaleWeighting& source) {
    AssignBase(source);
    isActive_ = source.isActive_;
    weightings_.clear();
    for (const TWeightingForScalePtr& weighting : source.weightings_) {
        auto copy = std::make_shared<TWeightingForScale>();
        copy->CopyFrom(*weighting);
        weightings_.append(copy);
    }
}

void TScaleWeighting::AssignFromScale(const TItemDBBase& scale, bool isActive) {
    // Takes the scale's own ID without going through the loop in SetId; assignments already in the
    // list keep their scale ID.
    AssignBase(scale);
    isActive_ = isActive;
}

void TScaleWeighting::SetId(qint32 value) {
    TItemDBBase::SetId(value);
    for (const TWeightingForScalePtr& weighting : weightings_)
        weighting->SetIdScale(value);
    SetIsModified(true);
}

void TScaleWeighting::SetIsActive(bool value) {
    if (isActive_ == value)
        return;
    isActive_ = value;
    SetIsModified(true);
}
