/*
 * Joins compiled-in root folders and relative paths by plain concatenation, adding no separator.
 */
#include "TestPaths.h"

QString TestPaths::Source(const QString& relative) {
    return QStringLiteral(VAGOMIR_SOURCE_DIR) + relative;
}

QString TestPaths::Binary(const QString& relative) {
    return QStringLiteral(VAGOMIR_BINARY_DIR) + relative;
}
