#include "cItemCustomScaleWeighing.h"

#include "uResultRec.h"

TWeightingAttribTypeValuePtr TCustomScaleWeighing::FindAttributeValue(qint32 idAttributeType) const {
    for (const TWeightingAttribTypeValuePtr& value : ListAttributeValues) {
        if (value->IdAttributeType() == idAttributeType)
            return value;
    }
    return nullptr;
}

bool TCustomScaleWeighing::IsAnythingModified() const {
    if (WeightingItem.IsModified())
        return true;
    for (const TWeightingAttribTypeValuePtr& value : ListAttributeValues) {
        if (value->IsModified())
            return true;
    }
    return false;
}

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
        value->SetIsModified(false);
    }
    WeightingItem.Photos.clear();
}
