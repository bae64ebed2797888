#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The data type of an attribute is the ID of an item of system dictionary 4.
// It decides how a value is held in AttrValue and which value column of the
// element and weighing value tables stores it. IDs 23, 25 and 26 lie in
// between but are weight units, never data types.
namespace TAttributeDataType {

constexpr qint32 Integer = 11;
constexpr qint32 Number2 = 12;
constexpr qint32 Date = 13;
constexpr qint32 DateTime = 14;
constexpr qint32 Time = 15;
constexpr qint32 DictionaryItem = 16;
constexpr qint32 ShortText = 17;
constexpr qint32 LongText = 18;
constexpr qint32 YesNo = 19;
constexpr qint32 Files = 20;
constexpr qint32 Element = 21;
constexpr qint32 Pictures = 22;
constexpr qint32 FormattedText = 24;
constexpr qint32 Number4 = 27;
constexpr qint32 Number1 = 28;

// True for the codes the program handles (11-22, 24, 27, 28).
bool IsKnown(qint32 code);

// Dictionary items (16) and elements (21) refer to another list; IdKind names
// it (dictionary ID resp. element-type ID). For every other code IdKind is
// neither read from nor written to the database.
bool UsesKind(qint32 code);

// Reference types, yes/no, the value-less files and pictures and formatted
// text cannot take part in a uniqueness test; every other code (0 too) can.
bool CanBeUnique(qint32 code);

// The value column that stores a value of this code in the element and
// weighing value tables ("value_integer", ...); empty for files, pictures and
// unknown codes. Formatted text also writes its plain text to value_text_500.
QString StorageColumn(qint32 code);

// The value as it is written to its storage column: numbers rounded to the
// code's decimals, texts trimmed (never cut: a text longer than its column
// is refused before the save), references written only when above 0; Null
// when there is nothing to store.
QVariant StorageValue(qint32 code, const QVariant& value);

// A text a value is written as, exactly, and the length of the column it
// goes to (0: a text blob without a limit).
struct TStoredText {
    QString Text;
    int MaxLength = 0;
};
// The texts the element and weighing saves write for a value of this code:
// short and long text trimmed; formatted text its RTF and the RTF's plain
// text, or without RTF its trimmed plain text. None for a Null value or a
// code that is not text. What a save checks before it writes is this.
QList<TStoredText> StoredTexts(qint32 code, const QVariant& value, const QVariant& rtf);

} // namespace TAttributeDataType
