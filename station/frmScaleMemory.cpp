#include "frmScaleMemory.h"

#include "cItemConfigDb.h"
#include "cManagerDbSettings.h"

namespace {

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
