/*
 * Holds the value of one attribute of a weighing and turns it into display text according to its
 * data type. Plain value and rich text are kept as variants, and the setters fold the different
 * forms of "empty" into one Null before they compare, store and mark the object modified.
 * Formatting is a static function that works on its arguments alone, so it can serve values that
 * live outside such an object.
 */
#include "cItemWeightingAttribTypeValue.h"

#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace {

bool IsNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

// Dates count only after the zero day (a zero date means "no date").
QDateTime AsDateTime(const QVariant& value) {
    // A bare date becomes the start of that day. A bare time is placed on the zero day, so 08:30
    // becomes 1899-12-30 08:30 and its time part can be read back unchanged.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.metaType().id() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    return value.toDateTime();
}

bool AfterZeroDay(const QDateTime& value) {
    // The comparison is strict: 1899-12-30 00:00 itself counts as no date, one minute later counts
    // as a date.
    return value.isValid() && value > QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

} // namespace

TWeightingAttribTypeValue::TWeightingAttribTypeValue()
    : m_attrValue(NullVariant()), m_attrValueRtf(NullVariant()) {}

void TWeightingAttribTypeValue::AssignFromAttribType(const TWeightingAttribType& attribType) {
    // Replaces the type part only; a value, rich text or item text already held stays, so the
    // object should be new.
    TWeightingAttribType::CopyFrom(attribType);
    SetIsModified(false);
}

// Members are written directly, so OnValueChanged is not called. The handler itself is not copied
// either; a copy that must report tare changes needs its own.
void TWeightingAttribTypeValue::CopyFrom(const TWeightingAttribTypeValue& source) {
    TWeightingAttribType::CopyFrom(source);
    m_attrValue = source.m_attrValue;
    m_attrValueRtf = source.m_attrValueRtf;
    m_idElementValue = source.m_idElementValue;
    m_valueItemText = source.m_valueItemText;
}

QString TWeightingAttribTypeValue::ShortName() const {
    const QString name = Name();
    // The result never exceeds 21 characters: a name of 21 is shown whole, one of 22 becomes 18
    // characters plus three dots.
    return name.size() <= 21 ? name : name.left(18) + QStringLiteral("...");
}

QString TWeightingAttribTypeValue::AttrValueAsString() const {
    return FormatValue(IdDataType(), IdAttributeType(), m_attrValue, m_valueItemText);
}

QString TWeightingAttribTypeValue::FormatValue(qint32 dataType, qint32 idAttributeType, const QVariant& value,
                                               const QString& itemText) {
    // Tested before the type, so a dictionary item or element without an ID shows nothing even if
    // an item text is left over.
    if (IsNull(value))
        return QString();
    namespace D = TAttributeDataType;
    const QLocale locale = QLocale::system();
    switch (dataType) {
    case D::Integer:
        return QString::number(THelpFunctions::VarToIntDef(value));
    case D::Number2:
        return THelpFunctions::FloatToStrDec(2, THelpFunctions::VarToFloatAny(value, 0));
    case D::Number4:
        return THelpFunctions::FloatToStrDec(idAttributeType == ThreeDecimalAttributeType ? 3 : 4,
                                             THelpFunctions::VarToFloatAny(value, 0));
    case D::Number1:
        return THelpFunctions::FloatToStrDec(1, THelpFunctions::VarToFloatAny(value, 0));
    case D::Date: {
        const QDateTime date = AsDateTime(value);
        return AfterZeroDay(date) ? locale.toString(date.date(), QLocale::ShortFormat) : QString();
    }
    case D::DateTime: {
        const QDateTime date = AsDateTime(value);
        return AfterZeroDay(date) ? THelpFunctions::DateTimeToShortStr(date) : QString();
    }
    case D::Time: {
        const QDateTime time = AsDateTime(value);
        // Midnight counts as "no time" and gives an empty text; 00:00:01 is shown.
        return time.isValid() && time.time() > QTime(0, 0) ? locale.toString(time.time(), QLocale::LongFormat)
                                                           : QString();
    }
    case D::DictionaryItem:
    case D::Element:
        return itemText;
    case D::ShortText:
    case D::LongText:
    case D::FormattedText:
        return value.toString();
    case D::YesNo:
        // Numbers above zero mean yes, so 1 and 5 read the same, as do 0 and -1 on the other side.
        return THelpFunctions::VarToIntDef(value) > 0 ? strtxtBoolAsTextTrue() : strtxtBoolAsTextFalse();
    default:
        return QString();
    }
}

void TWeightingAttribTypeValue::SetAttrValue(const QVariant& value) {
    // Null is compared separately from real values, so going from Null to 0 is a change while
    // going from one form of Null to another is not.
    const bool bothNull = IsNull(value) && IsNull(m_attrValue);
    if (bothNull || (!IsNull(value) && !IsNull(m_attrValue) && value == m_attrValue))
        return;
    m_attrValue = IsNull(value) ? NullVariant() : value;
    SetIsModified(true);
    // The handler runs after the value and the flag are set, so it reads the new state. If it sets
    // the same value again, the early return above ends the round.
    if (HasTare() && OnValueChanged)
        OnValueChanged(this);
}

// Same comparison as SetAttrValue, but a change of the rich text does not call OnValueChanged.
void TWeightingAttribTypeValue::SetAttrValueRTF(const QVariant& value) {
    const bool bothNull = IsNull(value) && IsNull(m_attrValueRtf);
    if (bothNull || (!IsNull(value) && !IsNull(m_attrValueRtf) && value == m_attrValueRtf))
        return;
    m_attrValueRtf = IsNull(value) ? NullVariant() : value;
    SetIsModified(true);
}
