#pragma once

#include "cItemConfigDb.h"
#include "cServiceSetting.h"
#include "uResultRec.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>

class TConnectionFb;

// What the database settings need of one attribute value of a scale's
// weighing in progress. The weighing side implements it; SetAttrValue also
// shows the value in the editor bound to it.
class TConfigAttributeValue {
public:
    virtual ~TConfigAttributeValue() = default;
    virtual qint32 IdAttributeType() const = 0;
    // Data type of the value's attribute type (11 integer, 12/27/28 real,
    // 13 date, 14 date-time, 15 time, 16 dictionary item, 19 Boolean,
    // 21 element, anything else text).
    virtual qint32 IdDataType() const = 0;
    virtual qint32 IdWeightingType() const = 0;
    virtual bool IsConstant() const = 0;
    // A null QVariant is "no value".
    virtual QVariant AttrValue() const = 0;
    virtual QString AttrValueAsString() const = 0;
    virtual void SetAttrValue(const QVariant& value) = 0;
};

// The no-weighing alert as the settings hold it.
struct TAlertNoWgtSettings {
    QString Receiver;
    bool Active = false;
    bool IsModified = false;
};

// Settings that all workstations of an installation share, and small values
// kept per scale, in the database's CONFIGURATION table (the workstation's
// own settings are in settings.tkv, see TManagerSettings).
class TManagerDbSettings {
public:
    static constexpr qint32 kOmkFormulaMeasurer = 76;
    static constexpr qint32 kRememberedTextLength = 250;

    static TManagerDbSettings* GetInstance();
    static void ReleaseInstance();

    explicit TManagerDbSettings(TConnectionFb* connection = nullptr);

    TServiceSetting& ServiceSetting() { return service_; }

    // Plain row access by key.
    bool LoadConfigDb(TItemConfigDb& item);
    bool SaveConfigDb(const TItemConfigDb& item);

    // "ALERT_NO_WGT_ACTIVE": receivers in ValueStr, 1 active / 0 not in
    // ValueInt. Load fills both the current settings and the edit copy and
    // clears their flags; false without a connection (nothing changes).
    bool LoadAlertNoWgtSettings(TAlertNoWgtSettings& current, TAlertNoWgtSettings& edit);
    // Writes the edit copy when it is flagged modified, then takes it over
    // into the current settings. Unflagged: writes nothing and answers true.
    bool SaveAlertNoWgtSettings(const TAlertNoWgtSettings& edit, TAlertNoWgtSettings& current);

    // The last two fields of an OMK-formula indicator (type 76) per scale:
    // given to the first two values with attribute type 400..449.
    void LoadFormulaAttributes(qint32 scaleId, qint32 idMeasurer,
                               const QList<TConfigAttributeValue*>& values);
    bool SaveFormulaValues(qint32 scaleId, const QString& value1, const QString& value2);

    // Remembered values of constant attributes per scale and weighing type.
    // A key without a row gives the empty value of the data type; a read that
    // fails leaves the attribute as it was (so a later save cannot store a
    // blank in place of the remembered value) and is reported in the result.
    TResultRec LoadRememberedAttributes(qint32 scaleId, qint32 idWeightingType,
                                        const QList<TConfigAttributeValue*>& values);
    // Every constant value of the list in one transaction; any error rolls
    // all of them back and is reported.
    TResultRec SaveRememberedAttributes(qint32 scaleId, qint32 idWeightingType,
                                        const QList<TConfigAttributeValue*>& values);
    // One value by its own weighing type, as text (the text editor's save).
    TResultRec SaveRememberedAttribute(qint32 scaleId, const TConfigAttributeValue& value);
    static QString RememberedKey(qint32 scaleId, qint32 idWeightingType, qint32 idAttributeType);

    qint32 GetLastElemTypeSendToIndIdx();
    bool SetLastElemTypeSendToIndIdx(qint32 value);
    // 0 for scale IDs of 0 or below, without asking the database.
    qint32 GetScaleProductId(qint32 scaleId);
    bool SetScaleProductId(qint32 scaleId, qint32 productId);

    // Which channel packs 1 to 4 of a multi-channel scale are switched on
    // ("SCALE_PACK_CHANNELS_<id>"). A scale without a row has all four on.
    // False without a connection or when the row could not be read or
    // written (active is then left as it was).
    static constexpr size_t StoredChannelPacks = 4;
    bool LoadScalePackChannels(qint32 scaleId, std::array<bool, StoredChannelPacks>& active);
    bool SaveScalePackChannels(qint32 scaleId, const std::array<bool, StoredChannelPacks>& active);

    void GetNextWeighingNbr(TResultRec& result);
    void SetNextWeighingNbr(qint32 number, TResultRec& result);

private:
    bool IsConnected() const;
    qint32 ReadInt(const QString& key);
    bool WriteInt(const QString& key, qint32 value);
    static void FillFromValue(const TConfigAttributeValue& value, TItemConfigDb& item);
    static QVariant ValueFromItem(qint32 idDataType, const TItemConfigDb& item);

    TConnectionFb* connection_;
    TServiceSetting service_;
};
