#pragma once

#include "cItemCustomScale.h"
#include "cItemWeighting.h"
#include "cItemWeightingAttribTypeValue.h"

#include <QList>

class TCustomElement;

// The runtime scale with the weighing it is taking and that weighing's
// attribute values. The scale layer does not know weighing records, so the
// pair lives here, above both.
class TCustomScaleWeighing : public TCustomScale {
    Q_OBJECT
public:
    explicit TCustomScaleWeighing(QObject* parent = nullptr) : TCustomScale(parent) {}

    TCustomWeighting WeightingItem;
    TWeightingAttribTypeValueList ListAttributeValues;
    // A series name the station numbered (the next number of its prefix
    // when it was offered) for a series not stored yet. The save that first
    // stores a weighing under it takes the number inside its transaction,
    // the next free one when another station took it meanwhile, and leaves
    // the name it stored here with NumberedSeriesStored set.
    QString NumberedSeriesName;
    bool NumberedSeriesStored = false;

    // The weighing always carries the scale's ID.
    void SetId(qint32 value) override;

    // The scale's settings and MinGross, the weighing and a copy of every
    // attribute value.
    void CopyFrom(const TCustomScaleWeighing& source);
    // The list becomes copies of the source's values, in its order.
    void CopyAttributeValuesFrom(const TCustomScaleWeighing& source);
    void ClearWeighingPhotos();

    // The first value of that attribute type (deleted ones too), or nullptr.
    TWeightingAttribTypeValuePtr FindAttributeValue(qint32 idAttributeType) const;
    // The first value whose name is exactly text (case and blanks count);
    // nullptr for a blank text or when none is.
    TWeightingAttribTypeValuePtr FindAttributeValueByName(const QString& text) const;
    // Every live value whose attribute type is not excluded takes the value
    // of the element's first live value of the same attribute type, or Null
    // when the element has none (through the setter, so tare handling
    // follows).
    void FillAttributesFromElement(const TCustomElement& element, const QList<qint32>& excludedTypes);
    // The weighing or any of its values is modified.
    bool IsAnythingModified() const;
    // Weights, alibi and dates back to zero, every value Null with ID 0 and
    // not modified, no photos.
    void ClearCurrentWeighing();
};
