#pragma once

#include "cItemCustomScale.h"
#include "cItemWeighting.h"
#include "cItemWeightingAttribTypeValue.h"

// The runtime scale with the weighing it is taking and that weighing's
// attribute values. The scale layer does not know weighing records, so the
// pair lives here, above both.
class TCustomScaleWeighing : public TCustomScale {
    Q_OBJECT
public:
    explicit TCustomScaleWeighing(QObject* parent = nullptr) : TCustomScale(parent) {}

    TCustomWeighting WeightingItem;
    TWeightingAttribTypeValueList ListAttributeValues;

    // The first value of that attribute type, or nullptr.
    TWeightingAttribTypeValuePtr FindAttributeValue(qint32 idAttributeType) const;
    // The weighing or any of its values is modified.
    bool IsAnythingModified() const;
    // Weights, alibi and dates back to zero, every value Null with ID 0 and
    // not modified, no photos.
    void ClearCurrentWeighing();
};
