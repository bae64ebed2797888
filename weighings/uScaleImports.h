#pragma once

#include "uScaleImportSources.h"

#include <QString>

class TCustomScaleWeighing;

// The PLC's and the measuring cameras' values into a weighing's attributes.

namespace ScaleImports {

// PLC registers 0 to 9 into the live attribute values of types 430 to 439,
// as decimal text; the number of values set. Nothing without a scale or a
// PLC, or while the scale does not import from its PLC.
qint32 ApplyPlcValues(const IPlcRegisterSource* plc, TCustomScaleWeighing* scale);

// The measuring cameras' readings into attributes 429 (camera 1) and 430
// (camera 2), their calibrated values into 431 and 432 (4 decimals), and
// attribute 433 less both calibrated values into 434 (1 decimal), which is
// also returned in text (empty when there is no 434). Each reading taken is
// cleared in its module.
void ApplyLCameraValues(ICameraReadingSource* camera1, ICameraReadingSource* camera2, QString& text,
                        TCustomScaleWeighing* scale);

} // namespace ScaleImports
