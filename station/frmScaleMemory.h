#pragma once

#include <QDateTime>
#include <QString>

class TCustomScaleWeighing;

// What a scale window keeps from one opening to the next in the database's
// CONFIGURATION table, one row per scale and value.
class TScaleWindowMemory {
public:
    // Tabs as stored: 0 weighing, 1 counting, 3 preview.
    enum Mode { ModeWeighing = 0, ModeCounting = 1, ModePreview = 3, ModeNone = -1 };

    static QString GrossKey(qint32 scaleId) { return QStringLiteral("LAST_WGT_GROSS_VALUE_%1").arg(scaleId); }
    static QString DateKey(qint32 scaleId) {
        return QStringLiteral("LAST_WGT_DATE_LOCAL_VALUE_%1").arg(scaleId);
    }
    static QString ModeKey(qint32 scaleId) {
        return QStringLiteral("LAST_WEIGHING_MODE_SCALE_%1").arg(scaleId);
    }

    // The gross of the last weighing; false (value untouched) when the row
    // cannot be read.
    static bool LoadLastGross(qint32 scaleId, double& value);
    // The time of the last weighing and the no-weighing alert rule stored
    // with it. False (values untouched) when the row cannot be read.
    static bool LoadLastWeighing(qint32 scaleId, QDateTime& lastDate, qint32& lastAlertId);
    // The stored tab; ModeNone when unreadable or not one of 0, 1, 3.
    static Mode LoadLastMode(qint32 scaleId);

    static bool SaveLastGross(qint32 scaleId, double value);
    static bool SaveLastWeighing(qint32 scaleId, const QDateTime& lastDate, qint32 lastAlertId);
    static bool SaveLastMode(qint32 scaleId, Mode mode);

    // The remembered values of the constant attributes of the weighing's
    // type, and the two texts an OMK-formula indicator left for the scale.
    static void LoadRememberedValues(TCustomScaleWeighing& scale);
    static bool SaveRememberedValues(TCustomScaleWeighing& scale);
};
