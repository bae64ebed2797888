/*
 * Fills in a name by replacing the first "%s" only; a text without one is returned unchanged.
 */
#include "uMasterDataTexts.h"

namespace TMasterDataTexts {

QString FormatNamed(const QString& text, const QString& itemName) {
    QString result = text;
    const qsizetype at = result.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        result.replace(at, 2, itemName);
    return result;
}

} // namespace TMasterDataTexts
