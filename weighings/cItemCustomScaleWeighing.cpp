/*
 * Copies, searches, fills and clears the weighing a scale is taking and its attribute values. The
 * values are shared pointers in ListAttributeValues, and the find methods hand out those same
 * pointers, so a change made through one shows up in IsAnythingModified.
 */
#include "cItemCustomScaleWeighing.h"

#include "cItemCustomElement.h"
#include "uResultRec.h"

void TCustomScaleWeighing::SetId(qint32 value) {
    TCustomScale::SetId(value);
    WeightingItem.SetIdScale(value);
}

void TCustomScaleWeighing::CopyFrom(const TCustomScaleWeighing& source) {
    TCustomScale::CopyFrom(source);
    WeightingItem.CopyFrom(source.WeightingItem);
    CopyAttributeValuesFrom(source);
}

void TCustomScaleWeighing::CopyAttributeValuesFrom(const TCustomScaleWeighing& source) {
    ListAttributeValues.clear();
    for (const TWeightingAttribTypeValuePtr& value : source.ListAttributeValues) {
        // A new object for each value, so later edits here do not reach the source's values.
        auto copy = std::make_shared<TWeightingAttribTypeValue>();
        copy->CopyFrom(*value);
        ListAttributeValues.append(copy);
    }
}

void TCustomScaleWeighing::ClearWeighingPhotos() {
    WeightingItem.Photos.clear();
}

TWeightingAttribTypeValuePtr TCustomScaleWeighing::FindAttributeValue(qint32 idAttributeType) const {
    for (const TWeightingAttribTypeValuePtr& value : ListAttributeValues) {
        if (value->IdAttributeType() == idAttributeType)
            return value;
    }
    return nullptr;
}

TWeightingAttribTypeValuePtr TCustomScaleWeighing::FindAttributeValueByName(const QString& text) const {
    // Without this, an empty text would match the first value that has no name.
    if (text.trimmed().isEmpty())
        return nullptr;
    for (const TWeightingAttribTypeValuePtr& value : ListAttributeValues) {
        if (value->Name() == text)
            return value;
    }
    return nullptr;
}

void TCustomScaleWeighing::FillAttributesFromElement(const TCustomElement& element,
                                                     const QList<qint32>& excludedTypes) {
    for (const TWeightingAttribTypeValuePtr& value : ListAttributeValues) {
        if (value->IsDeleted() || excludedTypes.contains(value->IdAttributeType()))
            continue;
        // Starts as Null for each value, so an attribute the element lacks is cleared instead of
        // keeping what an earlier element gave it.
        QVariant found = NullVariant();
        for (const auto& elementValue : element.AttrValues()) {
            if (!elementValue->IsDeleted() && elementValue->IdAttributeType() == value->IdAttributeType()) {
                found = elementValue->AttrValue();
                break;
            }
        }
        value->SetAttrValue(found);
    }
}

// Stops at the first modified record; the scale's own settings are not looked at.
bool TCustomScaleWeighing::IsAnythingModified() const {
    if (WeightingItem.IsModified())
        return true;
    for (const TWeightingAttribTypeValuePtr& value : ListAttributeValues) {
        if (value->IsModified())
            return true;
    }
    return false;
}

// Empties the values in place: the list keeps its entries, ready to be filled for the next
// weighing.
void TCustomScaleWeighing::ClearCurrentWeighing() {
    WeightingItem.SetAlibiNbr(0);
    WeightingItem.AlibiNbr2 = 0;
    WeightingItem.SetValueGross(0);
    WeightingItem.SetValueTare(0);
    WeightingItem.SetValueNet(0);
    WeightingItem.SetValueReal(0);
    WeightingItem.WeighingDate = QDateTime();
    WeightingItem.CustomDateTime1 = QDateTime();
    for (const TWeightingAttribTypeValuePtr& value : ListAttributeValues) {
        value->SetAttrValue(NullVariant());
        value->SetAttrValueRTF(NullVariant());
        value->SetValueItemText(QString());
        value->SetIdElementValue(0);
        value->SetId(0);
        // Comes after the setters, so a change they recorded does not leave the value marked as
        // modified.
        value->SetIsModified(false);
    }
    ClearWeighingPhotos();
}
