#pragma once

#include "uResultRec.h"

#include <QString>

class TCustomScaleWeighing;

// Whether every text a weighing save would write can be stored: the
// identifier, the series text and each text attribute value, exactly as the
// save writes them, against the database's character set and the field's
// length (uTextFieldLength.h). Asked at the entry of the save, before any
// write: a text that cannot be stored refuses the whole weighing, which
// stays in the window to be corrected. Nothing is cut or replaced.
namespace WeighingTextCheck {

// IsOk when every text can be stored in a database of fbCharSet; otherwise
// Info is the reason, naming the field and the characters or the limit.
TResultRec Check(const TCustomScaleWeighing& scale, const QString& seriesText, const QString& fbCharSet);

// The series text as the save writes it (trimmed).
QString StoredSeriesText(const QString& seriesText);

} // namespace WeighingTextCheck
