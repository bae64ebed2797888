/*
 * Pairs the database columns and procedure parameters for stored text with the length constants of
 * the header.
 */
#include "uTextFieldLength.h"

namespace TextFieldLength {

std::span<const TColumn> Columns() {
    // Static storage keeps the array alive after the return, so the span stays valid for its
    // callers. A value that passes through a procedure has a row for the parameter too:
    // WEIGHING_IDENT stands under WEIGHTINGS and WEIGHTING_INSERT_UPDATE, both with 50.
    static const TColumn columns[] = {
        {"WEIGHT_ATTR_VALUES", "VALUE_TEXT_100", ShortText},
        {"WEIGHT_ATTR_VALUES", "VALUE_TEXT_500", LongText},
        {"ELEMENT_ATTR_VALUES", "VALUE_TEXT_100", ShortText},
        {"ELEMENT_ATTR_VALUES", "VALUE_TEXT_500", LongText},
        {"WEIGHTINGS", "WEIGHING_IDENT", WeighingIdent},
        {"WEIGHTING_INSERT_UPDATE", "WEIGHING_IDENT", WeighingIdent},
        {"WEIGHTING_SERIES", "NAME", SeriesName},
        {"WEIGHTING_INSERT_UPDATE", "ID_TEXT_SERIES", SeriesName},
        {"ELEMENTS", "NAME", ElementName},
        {"ELEMENT_IMPORT_DATA", "ELEM_CODE", ShortText},
        {"ELEMENT_IMPORT_DATA", "ELEM_TYPE_TXT", ShortText},
        {"ELEMENT_IMPORT_DATA", "ELEM_NAME", ElementName},
        {"ELEMENT_IMPORT_DATA", "ELEM_LAYOUT_NAME", ShortText},
        {"EWEIGHING_IMPORT_DATA", "ELEM_CODE", ShortText},
        {"EWEIGHING_IMPORT_DATA", "ELEM_NAME", ElementName},
        {"EWEIGHING_IMPORT_DATA", "BARCODE", ShortText},
        {"EWEIGHING_IMPORT_DATA", "ELEM_ADDRESS", ShortText},
        {"EWEIGHING_IMPORT_DATA", "ELEM_POST", ShortText},
    };
    return columns;
}

} // namespace TextFieldLength
