/*
 * Builds lines of separated values: CsvLine passes the values through CsvField, which adds quotes
 * on request or when BreaksRow finds a need.
 */
#include "uCsv.h"

namespace {

// An empty separator is skipped because every string contains the empty string.
bool BreaksRow(const QString& value, QStringView separator) {
    return (!separator.isEmpty() && value.contains(separator)) || value.contains(QLatin1Char('"')) ||
           value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
}

} // namespace

QString CsvField(const QString& value, QStringView separator, bool always) {
    if (!always && !BreaksRow(value, separator))
        return value;
    QString quoted = value;
    // Doubling comes before the outer quotes are added, which must stay single.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvLine(const QStringList& values, QStringView separator, bool always) {
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += separator;
        line += CsvField(values.at(i), separator, always);
    }
    return line;
}
