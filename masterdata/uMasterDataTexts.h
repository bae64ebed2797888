#pragma once

#include "uMessageTexts.h"

#include <QString>

namespace TMasterDataTexts {

// Puts an item's name in place of the text's "%s"; nothing else in the
// text or the name is read as a format.
QString FormatNamed(const QString& text, const QString& itemName);

} // namespace TMasterDataTexts
