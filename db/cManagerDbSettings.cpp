/*
 * Reads and writes small settings as database rows, each found by a text key and offering text,
 * integer, float and date-time fields. The typed methods build the key, often with a scale ID in
 * it, pick the field and hand a TItemConfigDb to service_, which does the database access. They
 * check the connection first, while the plain row access and the weighing-number calls go straight
 * to the service. Only SaveRememberedAttributes opens a transaction on connection_, because it
 * writes several rows that belong together.
 */
#include "cManagerDbSettings.h"

#include "cConnectionFb.h"
#include "uHelpFunctions.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace {

TManagerDbSettings* gInstance = nullptr;

const QString kAlertKey = QStringLiteral("ALERT_NO_WGT_ACTIVE");
const QString kLastElemTypeKey = QStringLiteral("LAST_ELEM_TYPE_SEND_TO_IND_IDX");

// Names the row field that carries a value; Int and Bool both end up in ValueInt, Bool as 1 or 0.
enum class TColumn { Int, Float, DateTime, Bool, Text };

// ValueFromItem and FillFromValue both choose the field through this mapping, so a type moved to
// another group here would no longer find the values already stored. Type 28 gives Float, for
// example, and a type not listed, such as 99, gives Text.
TColumn ColumnOf(qint32 idDataType) {
    switch (idDataType) {
    case 11:
    case 16:
    case 21:
        return TColumn::Int;
    case 12:
    case 27:
    case 28:
        return TColumn::Float;
    case 13:
    case 14:
    case 15:
        return TColumn::DateTime;
    case 19:
        return TColumn::Bool;
    default:
        return TColumn::Text;
    }
}

// Times are kept on the day the stored date-times count from.
const QDate kTimeOnlyDate(1899, 12, 30);

} // namespace

TManagerDbSettings* TManagerDbSettings::GetInstance() {
    if (!gInstance)
        gInstance = new TManagerDbSettings();
    return gInstance;
}

void TManagerDbSettings::ReleaseInstance() {
    delete gInstance;
    gInstance = nullptr;
}

// Without an argument the shared connection is used. service_ is built from connection_, which
// works because connection_ is declared first in the class; with the two members swapped it would
// receive an uninitialised pointer.
TManagerDbSettings::TManagerDbSettings(TConnectionFb* connection)
    : connection_(connection ? connection : TConnectionFb::GetInstance()), service_(connection_) {}

bool TManagerDbSettings::IsConnected() const {
    return connection_->IsConnected();
}

bool TManagerDbSettings::LoadConfigDb(TItemConfigDb& item) {
    TResultRec result;
    service_.SelectConfig(item, result);
    return result.IsOk;
}

bool TManagerDbSettings::SaveConfigDb(const TItemConfigDb& item) {
    TResultRec result;
    service_.InsertUpdateConfig(item, result);
    return result.IsOk;
}

// Both exits with false come before the loop, so a failed read leaves the two copies as they were,
// flags included.
bool TManagerDbSettings::LoadAlertNoWgtSettings(TAlertNoWgtSettings& current, TAlertNoWgtSettings& edit) {
    if (!IsConnected())
        return false;
    TItemConfigDb item(kAlertKey);
    TResultRec result;
    service_.SelectConfig(item, result);
    if (!result.IsOk)
        return false;
    for (TAlertNoWgtSettings* settings : {&current, &edit}) {
        settings->Receiver = item.ValueStr;
        settings->Active = item.ValueInt > 0;
        settings->IsModified = false;
    }
    return true;
}

bool TManagerDbSettings::SaveAlertNoWgtSettings(const TAlertNoWgtSettings& edit,
                                                TAlertNoWgtSettings& current) {
    if (!IsConnected())
        return false;
    if (!edit.IsModified)
        return true;
    TItemConfigDb item(kAlertKey);
    item.ValueStr = edit.Receiver;
    item.ValueInt = edit.Active ? 1 : 0;
    TResultRec result;
    service_.InsertUpdateConfig(item, result);
    if (!result.IsOk)
        return false;
    // The current settings change only after the row was written, so they do not run ahead of the
    // database. The edit copy is const here and keeps its IsModified flag; unless the caller
    // clears it, the next save writes the row again.
    current.Receiver = edit.Receiver;
    current.Active = edit.Active;
    current.IsModified = false;
    return true;
}

// Hands out the two stored texts by position in the list, not by exact attribute type. With the
// types 12, 401, 430 and 440, the value of type 401 gets ValueStr, 430 gets ValueStr2, and the
// loop ends before 440. A failed read changes no value.
void TManagerDbSettings::LoadFormulaAttributes(qint32 scaleId, qint32 idMeasurer,
                                               const QList<TConfigAttributeValue*>& values) {
    if (idMeasurer != kOmkFormulaMeasurer || !IsConnected())
        return;
    TItemConfigDb item(QStringLiteral("OMK_FORMULA_SCALE_%1").arg(scaleId));
    TResultRec result;
    service_.SelectConfig(item, result);
    if (!result.IsOk)
        return;
    int given = 0;
    for (TConfigAttributeValue* value : values) {
        if (!value || value->IdAttributeType() < 400 || value->IdAttributeType() > 449)
            continue;
        value->SetAttrValue(given == 0 ? item.ValueStr : item.ValueStr2);
        if (++given == 2)
            break;
    }
}

bool TManagerDbSettings::SaveFormulaValues(qint32 scaleId, const QString& value1, const QString& value2) {
    if (!IsConnected())
        return false;
    // The key must stay the same as in LoadFormulaAttributes; for scale 7 both use
    // OMK_FORMULA_SCALE_7.
    TItemConfigDb item(QStringLiteral("OMK_FORMULA_SCALE_%1").arg(scaleId));
    item.ValueStr = value1;
    item.ValueStr2 = value2;
    TResultRec result;
    service_.InsertUpdateConfig(item, result);
    return result.IsOk;
}

// Scale 3, weighing type 2 and attribute type 110 give CONST_SCL_3_WGT_TYPE_2_ATTR_TYPE_110. Rows
// are found by this exact text, so a changed pattern would cut off the values already stored.
QString TManagerDbSettings::RememberedKey(qint32 scaleId, qint32 idWeightingType, qint32 idAttributeType) {
    return QStringLiteral("CONST_SCL_%1_WGT_TYPE_%2_ATTR_TYPE_%3")
        .arg(scaleId)
        .arg(idWeightingType)
        .arg(idAttributeType);
}

QVariant TManagerDbSettings::ValueFromItem(qint32 idDataType, const TItemConfigDb& item) {
    switch (ColumnOf(idDataType)) {
    case TColumn::Int:
        return item.ValueInt;
    case TColumn::Float:
        return item.ValueFloat2;
    case TColumn::Bool:
        return item.ValueInt > 0;
    // The row holds a full date-time: type 13 takes its date, type 15 its time and type 14 the
    // whole. An invalid date-time gives an empty QDate or QTime, so the variant still has the type
    // that belongs to the attribute.
    case TColumn::DateTime:
        if (idDataType == 13)
            return item.ValueDateTime.isValid() ? QVariant(item.ValueDateTime.date()) : QVariant(QDate());
        if (idDataType == 15)
            return item.ValueDateTime.isValid() ? QVariant(item.ValueDateTime.time()) : QVariant(QTime());
        return item.ValueDateTime;
    case TColumn::Text:
        break;
    }
    return item.ValueStr;
}

// Sets just the one field that fits the data type; the other fields keep what the new
// TItemConfigDb started with.
void TManagerDbSettings::FillFromValue(const TConfigAttributeValue& value, TItemConfigDb& item) {
    const QVariant v = value.AttrValue();
    if (v.isNull())
        return; // a cleared row: no remembered value
    switch (ColumnOf(value.IdDataType())) {
    case TColumn::Int:
        item.ValueInt = v.toInt();
        break;
    case TColumn::Float:
        item.ValueFloat2 = v.toDouble();
        break;
    case TColumn::Bool:
        item.ValueInt = v.toBool() ? 1 : 0;
        break;
    case TColumn::DateTime:
        // The type held by the variant decides here, not the attribute's data type. A bare date is
        // stored as the start of its day, and a bare time such as 14:30 as 1899-12-30 14:30;
        // ValueFromItem drops the added half again.
        if (v.typeId() == QMetaType::QDate)
            item.ValueDateTime = v.toDate().startOfDay();
        else if (v.typeId() == QMetaType::QTime)
            item.ValueDateTime = QDateTime(kTimeOnlyDate, v.toTime());
        else
            item.ValueDateTime = v.toDateTime();
        break;
    case TColumn::Text:
        // Text beyond 250 characters is cut off, so a longer value comes back shortened.
        item.ValueStr = value.AttrValueAsString().left(kRememberedTextLength);
        break;
    }
}

// Reads one row per constant attribute and goes on after an error, so one bad row does not cost
// the others their values. The error texts are joined with line breaks, and IsOk is true only when
// none was collected, which includes a list without constant attributes.
TResultRec TManagerDbSettings::LoadRememberedAttributes(qint32 scaleId, qint32 idWeightingType,
                                                        const QList<TConfigAttributeValue*>& values) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    if (scaleId <= 0 || idWeightingType <= 0 || !IsConnected())
        return result;
    QStringList failed;
    for (TConfigAttributeValue* value : values) {
        if (!value || !value->IsConstant() || value->IdAttributeType() <= 0)
            continue;
        TItemConfigDb item(RememberedKey(scaleId, idWeightingType, value->IdAttributeType()));
        TResultRec read;
        service_.SelectConfig(item, read);
        if (!read.IsOk) {
            // An error without a text is reported by its key, so the message still shows which
            // value is affected.
            failed.append(read.Info.isEmpty() ? item.KeyField : read.Info);
            continue;
        }
        value->SetAttrValue(ValueFromItem(value->IdDataType(), item));
    }
    result.IsOk = failed.isEmpty();
    result.Info = failed.join('\n');
    return result;
}

TResultRec TManagerDbSettings::SaveRememberedAttributes(qint32 scaleId, qint32 idWeightingType,
                                                        const QList<TConfigAttributeValue*>& values) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    if (scaleId <= 0 || idWeightingType <= 0 || !IsConnected())
        return result;
    // Opened after the checks above, so that each way out from here on ends in Rollback or Commit.
    if (!connection_->BeginTransaction())
        return result;
    for (TConfigAttributeValue* value : values) {
        // The same filter as in LoadRememberedAttributes, so the rows written are the ones a load
        // asks for.
        if (!value || !value->IsConstant() || value->IdAttributeType() <= 0)
            continue;
        TItemConfigDb item(RememberedKey(scaleId, idWeightingType, value->IdAttributeType()));
        FillFromValue(*value, item);
        TResultRec write;
        service_.InsertUpdateConfig(item, write); // joins the transaction
        // The first error ends the loop: if the third value fails, the rows of the first two are
        // taken back as well. Leaving without the rollback would keep the transaction open.
        if (!write.IsOk) {
            connection_->Rollback();
            result.Info = write.Info;
            return result;
        }
    }
    result.IsOk = connection_->Commit();
    if (!result.IsOk)
        qCWarning(lcDb) << "Remembered values were not stored.";
    return result;
}

TResultRec TManagerDbSettings::SaveRememberedAttribute(qint32 scaleId, const TConfigAttributeValue& value) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    if (scaleId <= 0 || value.IdWeightingType() <= 0 || !value.IsConstant() || value.IdAttributeType() <= 0 ||
        !IsConnected())
        return result;
    TItemConfigDb item(RememberedKey(scaleId, value.IdWeightingType(), value.IdAttributeType()));
    item.ValueStr = value.AttrValueAsString().left(kRememberedTextLength);
    // A single row needs no transaction of its own, and the service reports straight into the
    // caller's result.
    service_.InsertUpdateConfig(item, result);
    return result;
}

// A 0 can mean a stored 0, a missing row, a failed read or no connection; callers cannot tell
// these apart.
qint32 TManagerDbSettings::ReadInt(const QString& key) {
    if (!IsConnected())
        return 0;
    TItemConfigDb item(key);
    TResultRec result;
    service_.SelectConfig(item, result);
    return result.IsOk ? item.ValueInt : 0;
}

bool TManagerDbSettings::WriteInt(const QString& key, qint32 value) {
    if (!IsConnected())
        return false;
    TItemConfigDb item(key);
    item.ValueInt = value;
    TResultRec result;
    service_.InsertUpdateConfig(item, result);
    return result.IsOk;
}

qint32 TManagerDbSettings::GetLastElemTypeSendToIndIdx() {
    return ReadInt(kLastElemTypeKey);
}

bool TManagerDbSettings::SetLastElemTypeSendToIndIdx(qint32 value) {
    return WriteInt(kLastElemTypeKey, value);
}

qint32 TManagerDbSettings::GetScaleProductId(qint32 scaleId) {
    if (scaleId <= 0)
        return 0;
    return ReadInt(QStringLiteral("SCL_%1_PROD_ID").arg(scaleId));
}

// The key must match the one in GetScaleProductId, which is SCL_5_PROD_ID for scale 5. The product
// ID is not checked, and a stored 0 reads back like a missing row.
bool TManagerDbSettings::SetScaleProductId(qint32 scaleId, qint32 productId) {
    if (scaleId <= 0)
        return false;
    return WriteInt(QStringLiteral("SCL_%1_PROD_ID").arg(scaleId), productId);
}

namespace {

QString PackChannelsKey(qint32 scaleId) {
    return QStringLiteral("SCALE_PACK_CHANNELS_%1").arg(scaleId);
}

} // namespace

// Packs 1 to 3 are "1"/"0" in the three text columns, pack 4 is 1/-1 in the
// number column; an empty text or a 0 (no row) reads as switched on.
bool TManagerDbSettings::LoadScalePackChannels(qint32 scaleId, std::array<bool, StoredChannelPacks>& active) {
    if (!IsConnected())
        return false;
    TItemConfigDb item(PackChannelsKey(scaleId));
    if (!LoadConfigDb(item))
        return false;
    const auto on = [](const QString& text) { return text.isEmpty() || text == QLatin1String("1"); };
    // The texts "1", "0" and an empty one with the number -1 give on, off, on, off. Numbers other
    // than 0 and 1 count as off.
    active = {on(item.ValueStr), on(item.ValueStr2), on(item.ValueStr3),
              item.ValueInt == 0 || item.ValueInt == 1};
    return true;
}

bool TManagerDbSettings::SaveScalePackChannels(qint32 scaleId,
                                               const std::array<bool, StoredChannelPacks>& active) {
    if (!IsConnected())
        return false;
    const auto text = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    TItemConfigDb item(PackChannelsKey(scaleId));
    item.ValueStr = text(active[0]);
    item.ValueStr2 = text(active[1]);
    item.ValueStr3 = text(active[2]);
    // Switched off is stored as -1 because a 0 would load as switched on.
    item.ValueInt = active[3] ? 1 : -1;
    return SaveConfigDb(item);
}

void TManagerDbSettings::GetNextWeighingNbr(TResultRec& result) {
    service_.SelectNextWeighingNbr(result);
}

void TManagerDbSettings::SetNextWeighingNbr(qint32 number, TResultRec& result) {
    service_.SaveNextWeighingNbr(number, result);
}
