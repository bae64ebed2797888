/*
 * Reads and writes what a scale window remembers. Last gross, last weighing and last tab each
 * travel in a TItemConfigDb built from a key per scale, through Load or Save, which return false
 * when there is no settings manager. Attribute values take another path: TRememberedList wraps the
 * live values of the weighing, and the settings manager works on them in place.
 */
#include "frmScaleMemory.h"

#include "cItemConfigDb.h"
#include "cItemCustomScaleWeighing.h"
#include "cManagerDbSettings.h"

#include <memory>
#include <vector>

namespace {

// The settings' view of one attribute value of the weighing in progress.
class TRememberedValue : public TConfigAttributeValue {
public:
    // Holds only a reference, so the weighing's value must outlive this object. A value set
    // through it lands directly in the weighing.
    explicit TRememberedValue(TWeightingAttribTypeValue& value) : Value(value) {}
    qint32 IdAttributeType() const override { return Value.IdAttributeType(); }
    qint32 IdDataType() const override { return Value.IdDataType(); }
    qint32 IdWeightingType() const override { return Value.IdWeightingType(); }
    bool IsConstant() const override { return Value.IsConstant(); }
    QVariant AttrValue() const override { return Value.AttrValue(); }
    QString AttrValueAsString() const override { return Value.AttrValueAsString(); }
    void SetAttrValue(const QVariant& value) override { Value.SetAttrValue(value); }

private:
    TWeightingAttribTypeValue& Value;
};

// Values owns the wrappers and Pointers is the form the settings calls take. Each wrapper is
// allocated on its own, so its address stays valid when the vector grows; storing wrappers by
// value would leave Pointers dangling.
struct TRememberedList {
    explicit TRememberedList(TCustomScaleWeighing& scale) {
        for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues) {
            Values.push_back(std::make_unique<TRememberedValue>(*value));
            Pointers.append(Values.back().get());
        }
    }
    std::vector<std::unique_ptr<TRememberedValue>> Values;
    QList<TConfigAttributeValue*> Pointers;
};

bool Load(TItemConfigDb& item) {
    TManagerDbSettings* settings = TManagerDbSettings::GetInstance();
    return settings && settings->LoadConfigDb(item);
}

bool Save(const TItemConfigDb& item) {
    TManagerDbSettings* settings = TManagerDbSettings::GetInstance();
    return settings && settings->SaveConfigDb(item);
}

} // namespace

bool TScaleWindowMemory::LoadLastGross(qint32 scaleId, double& value) {
    TItemConfigDb item(GrossKey(scaleId));
    if (!Load(item))
        return false;
    value = item.ValueFloat2;
    return true;
}

bool TScaleWindowMemory::LoadLastWeighing(qint32 scaleId, QDateTime& lastDate, qint32& lastAlertId) {
    TItemConfigDb item(DateKey(scaleId));
    if (!Load(item))
        return false;
    lastDate = item.ValueDateTime;
    lastAlertId = item.ValueInt;
    return true;
}

// The number is checked before the cast, because a row can hold anything: 3 gives ModePreview,
// while 2, which is no mode, gives ModeNone.
TScaleWindowMemory::Mode TScaleWindowMemory::LoadLastMode(qint32 scaleId) {
    TItemConfigDb item(ModeKey(scaleId));
    if (!Load(item))
        return ModeNone;
    switch (item.ValueInt) {
    case ModeWeighing:
    case ModeCounting:
    case ModePreview:
        return static_cast<Mode>(item.ValueInt);
    default:
        return ModeNone;
    }
}

bool TScaleWindowMemory::SaveLastGross(qint32 scaleId, double value) {
    TItemConfigDb item(GrossKey(scaleId));
    item.ValueFloat2 = value;
    return Save(item);
}

// Time and alert rule share one row and are written by one Save, so LoadLastWeighing gets a
// matching pair.
bool TScaleWindowMemory::SaveLastWeighing(qint32 scaleId, const QDateTime& lastDate, qint32 lastAlertId) {
    TItemConfigDb item(DateKey(scaleId));
    item.ValueDateTime = lastDate;
    item.ValueInt = lastAlertId;
    return Save(item);
}

bool TScaleWindowMemory::SaveLastMode(qint32 scaleId, Mode mode) {
    TItemConfigDb item(ModeKey(scaleId));
    item.ValueInt = mode;
    return Save(item);
}

void TScaleWindowMemory::LoadRememberedValues(TCustomScaleWeighing& scale) {
    TManagerDbSettings* settings = TManagerDbSettings::GetInstance();
    TRememberedList list(scale);
    // The weighing type is part of the lookup, so it must be set on the weighing before this call.
    // The formula texts come second and go to the same list, so they win where both set a value.
    settings->LoadRememberedAttributes(scale.Id(), scale.WeightingItem.IdWeightingType(), list.Pointers);
    settings->LoadFormulaAttributes(scale.Id(), scale.IdMeasurer(), list.Pointers);
}

bool TScaleWindowMemory::SaveRememberedValues(TCustomScaleWeighing& scale) {
    TRememberedList list(scale);
    return TManagerDbSettings::GetInstance()
        ->SaveRememberedAttributes(scale.Id(), scale.WeightingItem.IdWeightingType(), list.Pointers)
        .IsOk;
}
