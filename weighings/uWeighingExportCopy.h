#pragma once

#include "cItemAttributeType.h"
#include "cItemCustomScaleWeighing.h"
#include "uResultRec.h"

#include <QString>

// What every per-weighing export starts from: its own copy of the weighing
// and the list of export columns, and the header and value text of a column.
namespace WeighingExport {

// Whether the export has a weighing to write: a station without database
// exports the weighing it holds; otherwise only a stored one (ID above 0).
inline bool HasWeighing(qint32 idWeighing, bool withoutDb) {
    return withoutDb || idWeighing > 0;
}

// The copy an export works on: for an ID below 1 everything the window's
// scale holds; otherwise the scale's settings with the stored weighing and
// its deleted values loaded. Then the product columns are prepared. False
// with the reason in result.Info when the weighing could not be read.
bool BuildCopy(const TCustomScaleWeighing& scale, qint32 idWeighing, TCustomScaleWeighing& copy,
               TResultRec& result);

// The start of an export of one weighing from a scale window: true with the
// copy built when it goes on; false when it ends here, successfully when
// there is nothing to write or the export is off (configured false), with
// the reason when the weighing could not be read.
bool BeginExport(const TCustomScaleWeighing& scale, qint32 idWeighing, bool withoutDb, bool configured,
                 TCustomScaleWeighing& copy, TResultRec& result);

// columns when given, else the attribute-export settings read into own.
// Nullptr with the reason in result.Info when they could not be read.
const TExportAttributeTypeList* Columns(const TExportAttributeTypeList* columns,
                                        TExportAttributeTypeList& own, TResultRec& result);

// The header of a column in files and sheets: a system column's name, else
// the name of the weighing's value of that type, else the column's name.
QString HeaderText(const TCustomScaleWeighing& source, const TExportAttributeType& column);
// The decimals an attribute value is written with; -1 for a value that is
// not a decimal number.
int NumberDecimals(const TWeightingAttribTypeValue& value);
// A number as files write it: fixed decimals (half away from zero), no
// thousands separator, the export's decimal mark (the settings').
QString NumberText(double value, int decimals);
// Whether the weighing has something for the column: a system column
// always, an attribute column when the weighing has a value of that type.
bool HasValue(const TCustomScaleWeighing& source, const TExportAttributeType& column);
// The column's text for the weighing as a label shows it: dates in the
// scale's export date format, weights with its accuracy, an attribute's
// first value as text (empty when it has none).
QString ValueText(const TCustomScaleWeighing& source, const TExportAttributeType& column);
// The column's text in a data file: as ValueText, but weights and decimal
// numbers as NumberText writes them, so a program reading the file takes
// them as numbers.
QString FileValueText(const TCustomScaleWeighing& source, const TExportAttributeType& column);

} // namespace WeighingExport
