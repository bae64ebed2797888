/*
 * Turns an attribute's data type code into storage decisions: whether the code exists, which
 * column takes its value and in what form the value goes there. StorageColumn and StorageValue are
 * parallel switches over the same codes, so a code added to one needs its case in the other.
 * StoredTexts trims as StorageValue does, so a length check measures the text that is really
 * written. The functions share no state and can be called in any order.
 */
#include "uAttributeDataType.h"

#include "uHelpFunctions.h"
#include "uResultRec.h"
#include "uTextFieldLength.h"

#include <cmath>

namespace TAttributeDataType {

bool IsKnown(qint32 code) {
    // The first test is a range, so it relies on Integer to Pictures staying contiguous; the codes
    // after the gap are named singly.
    return (code >= Integer && code <= Pictures) || code == FormattedText || code == Number4 ||
           code == Number1;
}

bool UsesKind(qint32 code) {
    return code == DictionaryItem || code == Element;
}

bool CanBeUnique(qint32 code) {
    switch (code) {
    case DictionaryItem:
    case YesNo:
    case Files:
    case Element:
    case Pictures:
    case FormattedText:
        return false;
    default:
        return true;
    }
}

QString StorageColumn(qint32 code) {
    switch (code) {
    case Integer:
        return QStringLiteral("value_integer");
    case Number2:
    case Number4:
    case Number1:
        return QStringLiteral("value_float");
    case Date:
        return QStringLiteral("value_date");
    case DateTime:
        return QStringLiteral("value_datetime");
    case Time:
        return QStringLiteral("value_time");
    case DictionaryItem:
        return QStringLiteral("value_id_dict_item");
    case ShortText:
        return QStringLiteral("value_text_100");
    case LongText:
        return QStringLiteral("value_text_500");
    case YesNo:
        return QStringLiteral("value_boolean");
    case Element:
        return QStringLiteral("value_id_element");
    case FormattedText:
        return QStringLiteral("value_rtf");
    default:
        return QString();
    }
}

namespace {

// Scales, rounds to a whole number and scales back: 2.346 with 2 decimals becomes 234.6, then 235,
// then 2.35. Halves go away from zero, so -0.25 with 1 decimal gives -0.3. A value that is no
// number becomes Null, not 0.
QVariant Rounded(const QVariant& value, int decimals) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return NullVariant();
    const double factor = std::pow(10.0, decimals);
    return QVariant(std::round(number * factor) / factor);
}

QVariant Reference(const QVariant& value) {
    bool ok = false;
    const qint32 id = value.toInt(&ok);
    return ok && id > 0 ? QVariant(id) : NullVariant();
}

QVariant TrimmedText(const QVariant& value) {
    return QVariant(value.toString().trimmed());
}

} // namespace

QVariant StorageValue(qint32 code, const QVariant& value) {
    // Null must be caught before the switch, because the conversions below would make a value of
    // it: toBool would turn a missing answer into a stored 0.
    if (value.isNull())
        return NullVariant();
    switch (code) {
    case Integer: {
        bool ok = false;
        const qint32 number = value.toInt(&ok);
        // Without the ok test a text such as "12a" would be stored as 0.
        return ok ? QVariant(number) : NullVariant();
    }
    case Number2:
        return Rounded(value, 2);
    case Number4:
        return Rounded(value, 4);
    case Number1:
        return Rounded(value, 1);
    case Date:
        return QVariant(value.toDate());
    case DateTime:
        return QVariant(value.toDateTime());
    case Time:
        // A date-time gives up its date here and keeps the time of day.
        return value.typeId() == QMetaType::QDateTime ? QVariant(value.toDateTime().time())
                                                      : QVariant(value.toTime());
    case DictionaryItem:
    case Element:
        return Reference(value);
    case ShortText:
    case LongText:
        return TrimmedText(value);
    case YesNo:
        return QVariant(value.toBool() ? 1 : 0);
    case FormattedText:
        return QVariant(value.toString().trimmed());
    default:
        return NullVariant();
    }
}

QList<TStoredText> StoredTexts(qint32 code, const QVariant& value, const QVariant& rtf) {
    switch (code) {
    case ShortText:
        // Null gives no entry at all, while a blank text gives one entry with an empty text.
        if (value.isNull())
            return {};
        return {{value.toString().trimmed(), TextFieldLength::ShortText}};
    case LongText:
        if (value.isNull())
            return {};
        return {{value.toString().trimmed(), TextFieldLength::LongText}};
    case FormattedText:
        // RTF that is not blank wins: value is then ignored and the plain text is derived from the
        // RTF. Null or blank RTF falls through to value.
        if (const QString rtfText = rtf.isNull() ? QString() : rtf.toString().trimmed(); !rtfText.isEmpty())
            return {{rtfText, 0},
                    {THelpFunctions::RtfToPlainText(rtfText, false), TextFieldLength::LongText}};
        if (value.isNull())
            return {};
        return {{value.toString().trimmed(), TextFieldLength::LongText}};
    default:
        return {};
    }
}

} // namespace TAttributeDataType
