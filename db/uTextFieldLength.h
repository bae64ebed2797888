#pragma once

#include <span>

// How many characters each stored text field holds: the one table the
// editors limit their input to, the saves check a value against before any
// write, and a database test compares with the columns the schema declares.
// A value longer than its field is refused, never stored shortened.
namespace TextFieldLength {

// Attribute values of elements and weighings: short text (VALUE_TEXT_100);
// also the codes, barcodes and address lines element imports store as such.
constexpr int ShortText = 100;
// Long text, and the plain text of formatted text (VALUE_TEXT_500).
constexpr int LongText = 500;
// A weighing's identifier (the two-pass search key).
constexpr int WeighingIdent = 50;
// A series' name, as the scale window's series text gives it.
constexpr int SeriesName = 100;
// An element's name.
constexpr int ElementName = 255;

// A table column or procedure parameter that holds one of the fields above.
struct TColumn {
    const char* Relation;
    const char* Field;
    int Length;
};
// Every column and parameter each length above is the size of.
std::span<const TColumn> Columns();

} // namespace TextFieldLength
